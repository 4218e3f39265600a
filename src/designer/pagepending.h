#pragma once

#include "designer/pagefield.h"

// The page of field types whose own page is not built yet: name, prefix and tooltip.
class pagePending : public pageField
{
    Q_OBJECT
public:
    pagePending(Enums::FieldType type, QWidget *parent);

    void Load(omField *field, QStringList detailTabs = {});
};
