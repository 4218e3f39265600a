#pragma once

#include "core/enums.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ContextMenu;
class ctrlColor;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QLayout;
class QPlainTextEdit;
class QVBoxLayout;
class omField;
class omObject;
class sdiObjects;

// The base of the field property pages. It keeps the edited field, its object and the
// prefixed names of the object's fields, runs the rows most pages share (name, prefix,
// display, tab, new line, tooltip, filter, group) on widgets the page hands over, and owns
// the formula helper menu of the pages' formula and copy editors.
class pageField : public QWidget
{
    Q_OBJECT
public:
    // How a typed text is stored.
    enum TextClean {
        TC_AsTyped,
        TC_Trimmed,
        // Trimmed, inner runs of white space reduced to one blank.
        TC_Simplified,
        // Formula editors: without any "&", then trimmed.
        TC_Formula,
    };
    // Which parts of the formula helper show besides the editing entries, as a mask.
    enum HelperParts {
        HP_Edit = 0,
        HP_Today = 1,
        HP_CalcNumber = 2,
        HP_CalcDate = 4,
        HP_CompositeNumber = 8,
        HP_CompositeDate = 16,
        HP_String = 32,
        HP_Calc = HP_Today | HP_CalcNumber | HP_CalcDate,
        HP_Composite = HP_CompositeNumber | HP_CompositeDate | HP_String,
    };

    // A row of choice buttons, each with the stored value it stands for.
    using choiceRow = QList<QPair<QAbstractButton *, int>>;

    // The common rows as a page builds them; rows a page lacks stay empty or null. A page
    // that writes display or filter itself sets the own flags and connects those buttons.
    struct commonRows
    {
        QLineEdit *name = nullptr;
        QLineEdit *prefix = nullptr;
        choiceRow display;
        bool ownDisplay = false;
        // "1" to "8".
        QList<QAbstractButton *> tabs;
        QAbstractButton *newLine = nullptr;
        QAbstractButton *sameLine = nullptr;
        QLineEdit *tooltip = nullptr;
        choiceRow filter;
        bool ownFilter = false;
        QComboBox *group = nullptr;
        // Title and label of the group section, enabled with the combo box.
        QList<QWidget *> groupSection;
    };

    pageField(Enums::FieldType type, QWidget *parent);
    ~pageField() override;

    void SetObject(omObject *object, sdiObjects *designer, QStringList existing);
    // Gives the row labels marked "fix" one common width, that of the longest text.
    void updateLabelWidthes(QVBoxLayout *layout);

    static QString CleanText(const QString &text, TextClean clean);

    // One entry of an id combo box; a type above 0 gives the entry that type's icon.
    struct idEntry
    {
        QString text;
        int id = -1;
        int type = 0;
    };
    enum IdComboFlag {
        // By text in character-code order; of two equal texts the later one stays.
        IC_Sorted = 1,
        // No empty entry when nothing else is listed.
        IC_EmptyOnlyWithEntries = 2,
        // Entries show the icon of their field type.
        IC_Icons = 4,
        // A last entry "~today", its data the same text.
        IC_Today = 8,
    };
    // An id combo box: an empty entry with -1, then the entries with their ids.
    static void FillIdCombo(QComboBox *box, const QList<QPair<QString, int>> &entries);
    static void FillIdCombo(QComboBox *box, QList<idEntry> entries, int flags);
    // The object's fields of the types in field order, the excluded id left out.
    static QList<idEntry> FieldEntries(const omObject *object, const QList<Enums::FieldType> &types,
                                       int excluded = -1);
    // Selects the entry whose data reads as the text, else the first entry; false for none.
    static bool SelectData(QComboBox *box, const QString &data);
    // Selects the empty entry, then the entry of the id when there is one.
    static void SelectId(QComboBox *box, int id);
    // The buttons of a row in one exclusive group keyed by their values.
    static QButtonGroup *MakeChoiceGroup(QObject *owner, const choiceRow &buttons);
    // Checks the button of the value; with none the row keeps its choice.
    static void CheckChoice(QButtonGroup *group, int value);
    // A prefix edit as wide as its text (of "Z" when empty) and a margin.
    static void FitPrefixEdit(QWidget *edit, const QString &text);
    // A decimals spin box as wide as two digits and a margin.
    static void FitDecimalsSpin(QWidget *spin);
    // Gives the row labels (accessible description "fix") under the layouts one width: that
    // of the longest text, the first found of equal ones, followed by "..".
    static void EqualLabelWidths(const QList<QLayout *> &layouts);
    // Enables or disables every widget of a property row at once.
    static void EnableAll(const QList<QWidget *> &widgets, bool on);

    // Opens the formula helper over the editor at pos (editor coordinates), the parts of the
    // mask shown; lowered, it opens half a text line below pos.
    void ShowFormulaHelper(QWidget *editor, const QPoint &pos, int parts, bool lowered = false);

    Enums::FieldType fieldType;
    omField *editedField = nullptr;
    sdiObjects *designerPage = nullptr;
    omObject *ownerObject = nullptr;
    QStringList existingNames;
    bool loading = false;

signals:
    void FieldNameEdited(QString name);
    void PrefixEdited(QLineEdit *lineEditName, const QString &prefix);
    void FieldSetDisplayList();
    void FieldSetDisplayTab();
    void FieldSetDisplayHidden();
    void FieldSetTab1();
    void FieldSetTab2();
    void FieldSetTab3();
    void FieldSetTab4();
    void FieldSetTab5();
    void FieldSetTab6();
    void FieldSetTab7();
    void FieldSetTab8();
    void FieldSetNewLine();
    void FieldSetSameLine();
    void TooltipEdited(QString text);
    void FieldSetNoFilter();
    void FieldSetFilterBelow();
    void FieldSetFilterOnTab();
    void ApplyCompositeFormula(int fieldId);

public slots:
    void fieldNameEdited(QString name);
    void prefixChanged(const QString &prefix);
    // Hands the prefix and the page's name edit to the host, which checks and stores both.
    void prefixEdited(const QString &prefix);
    void fieldGroupChanged(int idx);
    void updateGroupBoxes();
    // Formula helper.
    void editContextMenu(QPoint pos);
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void insertSquareBrackets();
    void insertTildaToday();
    void insertFunction();
    // The formula helper of the editors set by setHelperEditors.
    void textContextMenu(QPoint pos);

protected:
    // Takes the page's common rows: sets the prefix validator and connects them.
    void setCommonRows(const commonRows &rows);
    // The wheel eater on the page's inner layout, and its combo boxes' list settings.
    void setupInnerLayout(QLayout *layout);
    // Translates the texts of the page's labels and buttons, the tab numbers left alone.
    void translateTexts();
    // Name, prefix, display, tab, new line and tooltip from the field.
    void loadCommonTop(omField *field);
    // Filter and group; call with the loading flag set.
    void loadCommonBottom();
    // Gives a field that still bears its type's name the proposed one, or the first of it
    // followed by " 1", " 2"... that no field of the object bears with the field's prefix.
    // The panel stores the name; the page's list of names follows.
    void autoName(QLineEdit *nameEdit, const QString &proposed);
    // Tab buttons 2 to 8 show the titles of the object's detail tabs 2 to 8 as tool tips.
    void setTabTooltips(const QStringList &detailTabs);
    // The "When field changed, copy its value" edit: its hint and the formula helper's
    // editing entries as its context menu.
    void setupCopyEdit(QLineEdit *edit);

    // Editors whose context menu is the formula helper with the parts of the mask; of several,
    // the menu acts on the one with the keyboard focus and opens none without it.
    void setHelperEditors(const QList<QPlainTextEdit *> &editors, int parts);
    // The colour ("col") of the Label, Paint and Group pages: shows the field's colour; a name that
    // is no colour clears the control. Call with the loading flag set: the control announces what
    // it shows.
    void loadColor(ctrlColor *control);
    // Stores the colour the control names, unless the page is loading.
    void storeColor(const QString &color);

    commonRows common;
    QButtonGroup *displayGroup = nullptr;
    QButtonGroup *tabGroup = nullptr;
    QButtonGroup *lineGroup = nullptr;
    QButtonGroup *filterGroup = nullptr;

private:
    void initFormulaHelper();
    ContextMenu *addFunctionMenu(const QString &title, const QStringList &names);
    void insertText(const QString &text);
    QString selectedText() const;

    ContextMenu *helperMenu = nullptr;
    ContextMenu *compositeNumberMenu = nullptr;
    ContextMenu *calcNumberMenu = nullptr;
    ContextMenu *stringMenu = nullptr;
    ContextMenu *compositeDateMenu = nullptr;
    ContextMenu *calcDateMenu = nullptr;
    QAction *calcNumberAction = nullptr;
    QAction *calcDateAction = nullptr;
    QAction *compositeNumberAction = nullptr;
    QAction *compositeDateAction = nullptr;
    QAction *stringAction = nullptr;
    QAction *todayAction = nullptr;
    QPointer<QWidget> targetEditor;
    QList<QPointer<QPlainTextEdit>> helperEditors;
    int helperParts = HP_Edit;
};
