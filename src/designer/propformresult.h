#pragma once

#include "designer/propformlistpanel.h"

class omFormRes;
class omFormResField;

namespace Ui {
class propFormResult;
}

// The field property panel of the result-form designer: one page per kind of field, each
// writing straight into the field it shows. Loading a field writes nothing new into it.
class propFormResult : public propFormListPanel
{
    Q_OBJECT
public:
    // Pages of the stacked widget, by index.
    enum Page : int {
        PageEmpty = 0,
        PageString,
        PageNumber,
        PageDate,
        PageRadio,
        PageCombi,
        PageObjLink,
        PageCalc,
        PageComposite
    };

    // form: the dialog's working copy, whose object the fields belong to.
    propFormResult(QWidget *parent, sdiObjects *designer, omFormRes *form);
    ~propFormResult() override;

    // Shows the page of the field's kind filled from it; a Link-to-field field shows its inner
    // field, which becomes current. Null shows the empty page and lets go of the field.
    void LoadField(omFormResField *field);

    omFormResField *CurrentField() const;

public slots:
    void objFilterTypeChanged();
    void numberTotalChanged();
    void calcTotalChanged();

protected:
    fieldCondition conditionOf(bool first) const override;
    int *gotoTarget() const override;

private:
    // The total buttons of the Number or the Calculation page.
    struct totalButtons
    {
        QPushButton *bottom, *row, *none;
    };
    totalButtons numberTotals() const;
    totalButtons calcTotals() const;

    void setupControls();
    void translateUi();
    void updateLabelWidthes();
    void connectSignalsToSlots();
    void addPages();
    void loadNumeric(const totalButtons &totals, const numericPage &controls);
    void loadObjLink();
    void loadFieldLink();
    void numericTotalChanged(const totalButtons &totals);

    Ui::propFormResult *ui;
};
