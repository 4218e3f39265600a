#pragma once

#include "core/enums.h"

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QLabel;
class QStackedWidget;
class omField;
class omForm;
class omFormField;
class sdiObjects;

// The base of the form designers' field property panels: a stack of pages, one per kind of
// field, each writing straight into the field it shows. It keeps that field, shows a page with
// its "In list" and filter rows checked from the field and writes the user's choice of those
// rows back.
class propFormPanel : public QWidget
{
    Q_OBJECT
public:
    // The buttons of a page's "In list" and filter rows; null where the page has none.
    struct rowButtons
    {
        QPushButton *show = nullptr, *hide = nullptr;
        QPushButton *no = nullptr, *below = nullptr, *tab = nullptr, *hidden = nullptr;
        // The page's own slots write the placement; its filter buttons are left to them.
        bool ownFilter = false;
    };
    // How a translated placeholder reaches the line's tooltip.
    enum placeholderTip {
        PT_None,
        // The tooltip reads the placeholder.
        PT_Placeholder,
        // The placeholder, a line break, then the line's own translated tooltip.
        PT_Joined
    };

    ~propFormPanel() override;

    // Checks the rows for a field with the in-list flag and filter placement; a row the page
    // lacks is passed over, and a placement without its button checks "no" where there is one.
    static void CheckRows(const rowButtons &buttons, bool inList, int filter);
    // The placement the checked buttons show; none checked is no filter.
    static int CheckedPlacement(QPushButton *below, QPushButton *tab, QPushButton *hidden);

    // Shows the empty page; the field loaded last stays the edited one.
    void LoadEmpty();
    // The index of the page shown.
    int CurrentPage() const;

public slots:
    void fieldSetInList() { setInList(true); }
    void fieldSetHidden() { setInList(false); }
    void fieldSetNoFilter() { placeFilter(Enums::Filter_No); }
    void fieldSetFilterBelow() { placeFilter(Enums::Filter_Below); }
    void fieldSetFilterOnTab() { placeFilter(Enums::Filter_Tab); }
    void fieldSetHiddenFilter() { placeFilter(Enums::Filter_Hidden); }

protected:
    // form: the dialog's working copy, whose object the fields belong to.
    propFormPanel(QWidget *parent, sdiObjects *designer, const omForm *form);

    // The stack of pages and its empty page; each page with the rows it has.
    void setPages(QStackedWidget *stack, QWidget *empty);
    void addRows(QWidget *page, const rowButtons &buttons);
    // Connects the rows of every page to the slots above.
    void connectRows();
    // The line that takes the filter's initial value on the pages of fields of the type: it is
    // enabled only while the field has a filter.
    void addFilterLine(Enums::FormFieldType type, QLineEdit *line);
    // The page that shows fields of the type, with its rows; fill, where given, shows the rest
    // of the current field after them. A type whose fill picks the page itself has none.
    void addPage(Enums::FormFieldType type, QWidget *page, const rowButtons &buttons,
                 std::function<void()> fill = {});
    // Makes the field current and shows the page of its type filled from it; no field or a
    // type without a page shows the empty page.
    void showField(omFormField *field);
    // Shows the page with its rows and filter line set from the current field.
    void showPage(QWidget *page);
    // Checks the page's rows for the in-list flag and placement.
    void checkPageRows(QWidget *page, bool inList, int filter);

    // Writes the placement into the current field; a panel whose field is of its own kind
    // writes there instead.
    virtual void placeFilter(int placement);
    void setInList(bool inList);
    // Writes the placement the checked buttons show into the current field and returns it.
    int placementFrom(QPushButton *below, QPushButton *tab, QPushButton *hidden);

    // Connects the clicks of every button to the slot.
    template <class Panel>
    void connectClicks(std::initializer_list<QPushButton *> buttons, void (Panel::*slot)())
    {
        auto *panel = static_cast<Panel *>(this);
        for (QPushButton *button : buttons)
            connect(button, &QPushButton::clicked, panel, slot);
    }
    // Keeps what is typed into the line in the member of the current field when it is of the
    // kind.
    template <class Kind> void bindText(QLineEdit *line, QString Kind::*member)
    {
        connect(line, &QLineEdit::textEdited, this, [this, member](const QString &text) {
            if (auto *field = qobject_cast<Kind *>(current))
                field->*member = text;
        });
    }
    // Translates the texts of every label but the kept ones and of every button.
    void translateTexts(const QList<QLabel *> &kept = {});
    // Translates a placeholder that is not empty.
    static void translatePlaceholder(QLineEdit *line, placeholderTip tip);

    // The field with the id of the form's object, or null.
    const omField *objectField(int fieldId) const;

    omFormField *current = nullptr;
    sdiObjects *designer;
    const omForm *form;
    // Set while a page is filled, so that the boxes it fills write nothing back.
    bool loading = false;

private:
    struct typePage
    {
        QWidget *page;
        std::function<void()> fill;
    };

    QStackedWidget *stack = nullptr;
    QWidget *emptyPage = nullptr;
    QHash<QWidget *, rowButtons> pageRows;
    QHash<int, QLineEdit *> filterLines;
    QHash<int, typePage> typePages;
};
