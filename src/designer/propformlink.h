#pragma once

#include <QMultiMap>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class omFormLink;
class omFormLinkField;
class omFormLinkTotalField;
class omObject;
class sdiObjects;

namespace Ui {
class propFormLink;
}

// The column property panel of the list-form designer: one page per group of column types,
// each writing straight into the column it shows. Whether the column is kept is the
// designer dialog's decision.
class propFormLink : public QWidget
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
    // Shows the empty page; the current column stays.
    void LoadEmpty();
    // The objects the form's child lists reach, by their display text.
    void SetChildObjects(QMultiMap<QString, omObject *> children);

    int CurrentPage() const;
    omFormLinkField *CurrentColumn() const { return current; }

public slots:
    void fieldSetInList();
    void fieldSetHidden();
    void fieldSetNoFilter();
    void fieldSetFilterBelow();
    void fieldSetFilterOnTab();
    void fieldSetHiddenFilter();
    void stringInitialEdited(QString text);
    void radioFilterInitialEdited(QString text);
    void combiFilterInitialEdited(QString text);
    void combiConditionChanged();
    // Number, Calculation, Date, Object-link and Composite pages (propformlinkpages.cpp).
    void numberFilterTypeChanged();
    void numberSumObjectChanged(int index);
    void numberSumFieldChanged(int index);
    void numberIsTotalChanged();
    void numberCondFirstChanged(int index);
    void numberCondSecondChanged(int index);
    void numberCondValue1Changed(int value);
    void numberCondValue2Changed(int value);
    void calcFilterTypeChanged();
    void calcIsTotalChanged();
    void calcCondFirstChanged(int index);
    void calcCondSecondChanged(int index);
    void calcCondValue1Changed(int value);
    void calcCondValue2Changed(int value);
    void dateFilterTypeChanged();
    void dateInitialLowerChanged();
    void dateInitialUpperChanged();
    void objFilterTypeChanged();
    void objInitialValueEdited(QString text);
    void objFilterInitialValueEdited(QString text);
    void objGotoChanged(int index);
    void objFilterByEmptyChanged();
    void compositeChildObjectChanged(int index);
    void compositeFormulaChanged();
    void compositePostFormulaEdited(QString text);

private:
    void setupControls();
    void translateUi();
    void updateLabelWidthes();
    void connectSignalsToSlots();
    void setFilter(int placement);
    // Shows the page and checks its "In list" and placement buttons from the column.
    void loadCommon(int page);
    void loadString();
    void loadText();
    void loadRadio();
    void loadCombi();
    void loadFile();
    void loadFieldLink();
    // The controls of the total and the initial conditions of the Number or Calculation page.
    struct totalControls
    {
        QLabel *totalLabel, *initialLabel, *andLabel;
        QPushButton *yes, *no, *below, *tab, *hidden;
        QComboBox *op1, *op2;
        QSpinBox *value1, *value2;
    };
    totalControls numberControls() const;
    totalControls calcControls() const;
    void setupPages();
    void translatePages();
    void connectPages();
    void loadNumber(bool inner);
    void loadCalc(bool inner);
    void loadTotal(const totalControls &controls, bool inner);
    void loadDate();
    void loadObjLink();
    void loadComposite();
    // Writes the placement the buttons show; returns it.
    int placementFrom(QPushButton *below, QPushButton *tab, QPushButton *hidden);
    void totalFilterTypeChanged(const totalControls &controls);
    void conditionChanged(QComboBox *op, QSpinBox *value, bool first);
    void conditionValueChanged(QSpinBox *box, int value, bool first);
    void dateBoundChanged(bool lower);
    QList<QLayout *> pageLayouts() const;

    Ui::propFormLink *ui;
    omFormLinkField *current = nullptr;
    sdiObjects *designer;
    omFormLink *form;
    QMultiMap<QString, omObject *> childObjects;
    bool loading = false;
};
