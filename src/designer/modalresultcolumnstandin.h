#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

#include <memory>

class omFormResResField;
class windowHost;

namespace Ui {
class modalResultColumnStandIn;
}

// A plain editor of one result column of a result form: prefix, name, decimals, whether the
// list shows it, its total and its date or period mode. It stands in for the result-column
// editor that is not there yet and hands the column back through SaveResultField.
class modalResultColumnStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existing: the prefixed names the name is marked for. A new dialog works on a new
    // column of its own (id -1).
    modalResultColumnStandIn(windowHost *window, QStringList existing,
                             Enums::FormResultType resultType, bool edit);
    ~modalResultColumnStandIn() override;

    // From now on the dialog works on the stored column itself.
    void Init(omFormResResField *column);

signals:
    // Emitted once by Save; a new column passes to the receiver.
    void SaveResultField(omFormResResField *column, bool edit);

public slots:
    void save();

private:
    void markName();

    Ui::modalResultColumnStandIn *ui;
    QStringList existing;
    bool edit;
    std::unique_ptr<omFormResResField> created;
    omFormResResField *column;
};
