#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class omFormRes;
class omFormResField;
class sdiObjects;

namespace Ui {
class propFormResult;
}

// The field property panel of the result-form designer: one page per kind of field, each
// writing straight into the field it shows. Loading a field writes nothing new into it.
class propFormResult : public QWidget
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
    // Shows the empty page; the current field stays.
    void LoadEmpty();

    int CurrentPage() const;
    omFormResField *CurrentField() const { return current; }

public slots:
    void fieldSetInList();
    void fieldSetHidden();
    void fieldSetNoFilter();
    void fieldSetFilterBelow();
    void fieldSetFilterOnTab();
    void fieldSetHiddenFilter();
    void objFilterTypeChanged();
    void numberFilterTypeChanged();
    void numberTotalChanged();
    void numberCondFirstChanged(int idx);
    void numberCondSecondChanged(int idx);
    void numberCondValue1Changed(int value);
    void numberCondValue2Changed(int value);
    void calcFilterTypeChanged();
    void calcTotalChanged();
    void calcCondFirstChanged(int idx);
    void calcCondSecondChanged(int idx);
    void calcCondValue1Changed(int value);
    void calcCondValue2Changed(int value);
    void radioFilterInitialEdited(QString initial);
    void combiFilterInitialEdited(QString initial);
    void objGotoChanged(int idx);
    void objFilterInitialValueEdited(QString initial);

private:
    // The controls of the Number or the Calculation page.
    struct numericControls
    {
        QPushButton *bottom, *row, *totalNo;
        QPushButton *below, *tab, *hidden;
        QLabel *initial, *andLabel;
        QComboBox *first, *second;
        QSpinBox *firstValue, *secondValue;
    };
    numericControls numberControls() const;
    numericControls calcControls() const;

    void setupControls();
    void translateUi();
    void updateLabelWidthes();
    void connectSignalsToSlots();
    // Shows the page and checks its "In list" and filter buttons from the current field.
    void loadCommon(int page);
    void loadNumeric(int page, const numericControls &controls);
    void loadObjLink();
    void loadFieldLink();
    void setFilter(int placement);
    void numericFilterChanged(const numericControls &controls);
    void numericTotalChanged(const numericControls &controls);
    void conditionChanged(QComboBox *box, QSpinBox *value, int idx, bool first);
    void conditionValueChanged(QSpinBox *box, int value, bool first);

    Ui::propFormResult *ui;
    omFormResField *current = nullptr;
    sdiObjects *designer;
    omFormRes *form;
    bool loading = false;
};
