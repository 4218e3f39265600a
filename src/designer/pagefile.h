#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pageFile;
}

// The property page of File fields: the common rows only, with the titles of the object's
// detail tabs on the tab buttons.
class pageFile : public pageField
{
    Q_OBJECT
public:
    explicit pageFile(QWidget *parent);
    ~pageFile() override;

    void Load(omField *field, QStringList detailTabs);

private:
    void setupControls();

    Ui::pageFile *ui;
};
