#pragma once

#include "runtime/arealistselect.h"

#include <QHash>

// The multiple-choice list of the record picker: a check box per row and one in the header
// that ticks or unticks every row of the page.
class areaListSelectMulti : public areaListSelect
{
    Q_OBJECT
public:
    areaListSelectMulti(windowHost *host, const omObject *object, bool recordButtons,
                        QWidget *parent = nullptr);

    // Record id to first-column text of the ticked rows; of the current row when none is
    // ticked.
    QHash<int, QString> GetCheckedRecIdsNames() const;
};
