#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

#include <memory>

class omFormResResField;
class windowHost;

namespace Ui {
class modalResultFormField;
}

// The editor of one result column of a result form: name and prefix, decimals, whether the
// list shows it, its total and, in forms computed for a date or a period, the column's date
// or period mode. It works on a column of its own, or after Init on the form's column, and
// hands it back through SaveResultField.
class modalResultFormField : public sizeSavingDialog
{
    Q_OBJECT
public:
    // taken: the prefixed names already in use in the form; resultType: the form's
    // calculation mode; edit is handed back with the column.
    modalResultFormField(windowHost *window, QStringList taken, Enums::FormResultType resultType,
                         bool edit);
    ~modalResultFormField() override;

    // Edit mode: from now on the dialog works on the form's column itself.
    void Init(omFormResResField *column);

signals:
    // Emitted once, by a successful Save; a new column passes to the receiver.
    void SaveResultField(omFormResResField *field, bool edit);

public slots:
    void save();

private:

    Ui::modalResultFormField *ui;
    QStringList taken;
    bool edit;
    std::unique_ptr<omFormResResField> created;
    omFormResResField *column;
    // The prefixed name the edited column was loaded with; Save keeps it.
    QString ownName;
};
