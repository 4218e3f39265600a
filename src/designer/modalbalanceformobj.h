#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QHash>

#include <memory>

class QComboBox;
class QLabel;
class ctrlColor;
class omFormBal;
class omFormBalObj;
class omObject;
class sdiObjects;

namespace Ui {
class modalBalanceFormObj;
}

// One balance object of a balance form: the source object and its link to the main record,
// the date, income or expense field, the fields that fill the form's extra columns and the
// colour of its rows. Hands the result back through SaveBalObj; Cancel sends nothing.
class modalBalanceFormObj : public sizeSavingDialog
{
    Q_OBJECT
public:
    // editIdx: the balance object's place in the form, -1 for a new one.
    modalBalanceFormObj(sdiObjects *designer, omFormBal *form, int editIdx);
    ~modalBalanceFormObj() override;

    // Loads a copy of the stored balance object; the stored one is not changed.
    void Init(omFormBalObj *stored);

signals:
    void SaveBalObj(omFormBalObj *balObj, int editIdx);

public slots:
    void objChanged(int idx);
    void dateIndexChanged(int idx);
    void incomeIndexChanged(int idx);
    void expenseIndexChanged(int idx);
    void objColorChanged(QString color);
    void save();

private:
    QComboBox *createCombobox(const QString &name, Enums::FieldType type, const omObject *source);
    QLabel *createLabel(const QString &text);
    QSize comboIconSize() const;
    void clearLayout();

    Ui::modalBalanceFormObj *ui;
    sdiObjects *designer;
    omFormBal *form;
    std::unique_ptr<omFormBalObj> balObj;
    int editIdx;
    QString colorText;
    ctrlColor *colorControl = nullptr;
    QComboBox *boxDate = nullptr;
    QComboBox *boxIncome = nullptr;
    QComboBox *boxExpense = nullptr;
    // Extra column id to the combo of its source field.
    QHash<int, QComboBox *> extraBoxes;
};
