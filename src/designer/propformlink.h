#pragma once

#include "designer/propformlistpanel.h"

#include <QMultiMap>
#include <QString>

class QPushButton;
class omFormLink;
class omFormLinkField;
class omObject;

namespace Ui {
class propFormLink;
}

// The column property panel of the list-form designer: one page per group of column types,
// each writing straight into the column it shows. Whether the column is kept is the
// designer dialog's decision.
class propFormLink : public propFormListPanel
{
    Q_OBJECT
public:
    // Pages of the stacked widget, by index.
    enum Page : int {
        PageEmpty = 0,
        PageString,
        PageText,
        PageNumber,
        PageDate,
        PageRadio,
        PageCombi,
        PageObjLink,
        PageComposite,
        PageCalc,
        PageFile
    };

    propFormLink(QWidget *parent, sdiObjects *designer, omFormLink *form);
    ~propFormLink() override;

    // Shows the page of the column's type filled from it; inner: the column is the inner
    // one of a Link-to-field column.
    void LoadField(omFormLinkField *column, bool inner);
    // The objects the form's child lists reach, by their display text.
    void SetChildObjects(QMultiMap<QString, omObject *> children);

    omFormLinkField *CurrentColumn() const;

public slots:
    void stringInitialEdited(QString text);
    void combiConditionChanged();
    // Number, Calculation, Date, Object-link and Composite pages (propformlinkpages.cpp).
    void numberSumObjectChanged(int index);
    void numberSumFieldChanged(int index);
    void numberIsTotalChanged();
    void calcIsTotalChanged();
    void dateFilterTypeChanged();
    void dateInitialLowerChanged();
    void dateInitialUpperChanged();
    void objFilterTypeChanged();
    void objInitialValueEdited(QString text);
    void objFilterByEmptyChanged();
    void compositeChildObjectChanged(int index);
    void compositeFormulaChanged();
    void compositePostFormulaEdited(QString text);

protected:
    fieldCondition conditionOf(bool first) const override;
    int *gotoTarget() const override;

private:
    void setupControls();
    void translateUi();
    void updateLabelWidthes();
    void connectSignalsToSlots();
    void addPages();
    void loadString();
    void loadCombi();
    void loadFieldLink();
    void setupPages();
    void translatePages();
    void connectPages();
    void loadNumber();
    void loadCalc();
    // The total of the Number or the Calculation page, then its conditions.
    void loadTotal(QLabel *label, QPushButton *yes, QPushButton *no, const numericPage &page,
                   bool inner);
    void loadDate();
    void loadObjLink();
    void loadComposite();
    void dateBoundChanged(bool lower);
    QList<QLayout *> pageLayouts() const;

    Ui::propFormLink *ui;
    QMultiMap<QString, omObject *> childObjects;
    // The column loaded is the inner one of a Link-to-field column.
    bool innerColumn = false;
};
