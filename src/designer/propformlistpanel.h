#pragma once

#include "designer/propformpanel.h"

#include <functional>

class QComboBox;
class QSpinBox;

// The base of the list-form and result-form panels, whose fields are columns of every type:
// the Number and Calculation pages with their filter and its two initial conditions, the
// go-to target of an Object-link field and the filter's initial value of the Switch,
// Combination and Object-link pages.
class propFormListPanel : public propFormPanel
{
    Q_OBJECT
public slots:
    void numberFilterTypeChanged() { numericFilterChanged(numberPage); }
    void calcFilterTypeChanged() { numericFilterChanged(calcPage); }
    void numberCondFirstChanged(int index) { operatorChanged(numberPage, index, true); }
    void numberCondSecondChanged(int index) { operatorChanged(numberPage, index, false); }
    void numberCondValue1Changed(int value) { valueChanged(numberPage, value, true); }
    void numberCondValue2Changed(int value) { valueChanged(numberPage, value, false); }
    void calcCondFirstChanged(int index) { operatorChanged(calcPage, index, true); }
    void calcCondSecondChanged(int index) { operatorChanged(calcPage, index, false); }
    void calcCondValue1Changed(int value) { valueChanged(calcPage, value, true); }
    void calcCondValue2Changed(int value) { valueChanged(calcPage, value, false); }
    void radioFilterInitialEdited(QString text) { writeText(Enums::FT_Switch, text); }
    void combiFilterInitialEdited(QString text) { writeText(Enums::FT_Combination, text); }
    void objFilterInitialValueEdited(QString text) { writeText(Enums::FT_Object, text); }
    void objGotoChanged(int index);

protected:
    // The filter row of the Number or the Calculation page and its two initial conditions
    // with their labels.
    struct numericPage
    {
        QPushButton *no = nullptr, *below = nullptr, *tab = nullptr, *hidden = nullptr;
        QLabel *title = nullptr, *andLabel = nullptr;
        QComboBox *first = nullptr, *second = nullptr;
        QSpinBox *firstValue = nullptr, *secondValue = nullptr;
    };
    // Where the current field keeps one condition; null where it has none.
    struct fieldCondition
    {
        int *op = nullptr, *value = nullptr;
    };

    propFormListPanel(QWidget *parent, sdiObjects *designer, const omForm *form);

    // The controls the slots above work on; fills the operator choices.
    void setNumericPages(const numericPage &number, const numericPage &calc);
    const numericPage &numberControls() const { return numberPage; }
    const numericPage &calcControls() const { return calcPage; }
    // The filter's initial value of the type's page: its line and where a field of the kind
    // keeps it.
    template <class Kind>
    void setFilterText(Enums::FormFieldType type, QLineEdit *line, QString Kind::*member)
    {
        filterTexts.insert(type, {line, [member](omFormField *field) -> QString * {
                                      auto *kind = qobject_cast<Kind *>(field);
                                      return kind ? &(kind->*member) : nullptr;
                                  }});
    }
    // The go-to choice of the Object-link page.
    void setGotoBox(QComboBox *box);
    // Connects the controls set above to the slots above.
    void connectListPages();

    // Shows the filter's initial value of the current field on the type's line.
    void loadFilterText(Enums::FormFieldType type);
    // Whether the inner field of the current Link-to-field field can be shown: there is one
    // and the form's object still has the Link-to-field field.
    bool showsInner(const omFormField *inner) const;
    // Fills the go-to choice with the targets of the object the current Object-link field
    // links to and chooses the field's own target where it is one of them.
    void fillGotoBox();
    // Enables the page's conditions with the current field's filter and shows them; where a
    // choice changes, its slot runs and writes back the same values.
    void loadConditions(const numericPage &page);

    // The current field's first or second condition.
    virtual fieldCondition conditionOf(bool first) const = 0;
    // Where the current field keeps its go-to target; null for a field of another kind.
    virtual int *gotoTarget() const = 0;

private:
    struct filterText
    {
        QLineEdit *line;
        std::function<QString *(omFormField *)> member;
    };

    static void enableConditions(const numericPage &page, bool on);
    void numericFilterChanged(const numericPage &page);
    void operatorChanged(const numericPage &page, int index, bool first);
    void valueChanged(const numericPage &page, int value, bool first);
    void writeText(Enums::FormFieldType type, const QString &text);

    numericPage numberPage;
    numericPage calcPage;
    QComboBox *gotoChoice = nullptr;
    QHash<int, filterText> filterTexts;
};
