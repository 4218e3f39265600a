#pragma once

#include "core/enums.h"
#include "structure/structurestore.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class objectRecalc;
class ContextMenu;
class QAction;
class QBoxLayout;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSplitter;
class QToolButton;
class SmartPlainTextEdit;
class modalEmailNotifyForm;
class modalBalanceForm;
class modalHtmlForm;
class modalSMSForm;
class modalResultForm;
class modalLinkForm;
class omForm;
class omFormBal;
class omFormBalField;
class omFormBalObj;
class omFormChild;
class omFormEmailField;
class omFormEmailNotify;
class omFormLink;
class omFormLinkField;
class omFormRes;
class omFormResField;
class omFormResPostCalc;
class omFormResResField;
class omFormResResFieldCalc;
class omFormSMS;
class omObject;
class omObjLinkField;
class omOperation;
class propMacro;
class QTableWidget;
class QTableWidgetItem;
struct detailRow;
struct formLine;
class structureFile;
class windowHost;

namespace Ui {
class sdiObjects;
}

// The designer page. It holds the open project's structure for the whole program (its
// structure store), loads it from the structure file or a server's login answer, checks it,
// and writes it back after every change.
class sdiObjects : public QWidget, public structureStore
{
    Q_OBJECT
public:
    explicit sdiObjects(windowHost *window, QWidget *parent = nullptr);
    ~sdiObjects() override;

    // Stores the six splitters of the page in the open project's settings.
    void SaveSplitters();
    // Applies the splitter states of the open project's settings.
    void readSplitters();
    // Re-applies the interface's button style and icon size after they changed.
    void AdjustButtons();
    void enableOFButtons(bool enable);
    void setLabelShadow(QLabel *label);

    // Loads a local project: opens its database through the main window, then reads its
    // structure file, repairs and checks it. ok stays as it was when the database does not
    // open, is false once it is open and true after a complete load. True also for a project
    // without structure file (a new, empty project).
    bool LoadStructure(const QString &project, bool *ok, bool reportDbErrors);
    // Loads the structure of a server's login answer: the structure text, the ids the user
    // may see and the ids with document templates, both joined by ",".
    bool LoadStructure(const QString &structure, const QString &allowedIds,
                       const QString &templateIds);

    // Rebuilds the navigation and operation lists, selects the element with the id (else the
    // first) and shows the objects tab, or the operations tab.
    void Refresh(int id, bool clearFilters, bool showOperations);
    void addObjItem(const omObject *object, bool select);
    void addFormItem(int id, Enums::FormType type, bool tableView, const QString &text,
                     bool select);
    // The first item whose id is id; null for -1 or none.
    static QListWidgetItem *findListWidgetItem(QListWidget *list, int id);
    bool containsTildaToday(const omObject *object) const;
    // Moves the named loose files of the project's "_files" folder into the folders of the
    // object and record whose File field holds their name; returns how many were moved.
    int ArrangeFiles(const QString &name, const QStringList &files);

    // What went wrong in the last failed save beyond the general message; may be empty.
    QString SaveError() const { return m_saveError; }
    // Shows "Error save structure" with what SaveError() adds.
    void ReportSaveFailure();
    // Replaces the writer of the structure file (tests put in one that fails).
    void SetStructureFile(std::unique_ptr<structureFile> file);

    void fixPaintFields();
    void fixFLinkInnerLinks();
    void processOFTemplates(const QString &project);
    bool validateDBTables();
    void createLinkIndexes();
    void checkCompositeFields(const QString &project);
    void checkFieldLinkFields(const QString &project);

    // Recalculation of the stored values of an object's Calculation and Period fields: with
    // today's date, or with a date the user picks, for "~today". Each asks first.
    void recalcObjects(int objectId);
    void recalcObjectsForDate(int objectId);
    // While a recalculation runs the structure must not change.
    bool RecalcRunning() const;

    // Read-only rows of the detail panes: a caption at (row, 0), a value at (row, 1). The
    // widgets are children of the page and live until their grid is emptied.
    QLabel *createLabel(const QString &text, int indent);
    QLineEdit *createReadonlyLineEdit(const QString &text, const QString &accessibleName);
    // A value line with a button that selects the element targetId; disabled for -1.
    QHBoxLayout *createReadonlyGoto(const QString &text, int targetId);
    SmartPlainTextEdit *createReadonlyTextEdit(const QString &text);
    void clearBoxLayout(QBoxLayout *layout);
    // Empties the object page, or the form page, after the last element was deleted.
    void clearOFDetail();

    // The column lists of the form pages: the columns whose field the object still has,
    // the first selected.
    void showFormLinkFields(int objectId, const QList<omFormLinkField *> &columns);
    void showFormResFields(int objectId, const QList<omFormResField *> &fields);
    // Also the service-field lines of the form.
    void showFormEmailNotifyFields(int objectId, omFormEmailNotify *form);
    // Property rows of one column kind after row lastRow of the page's column grid; return
    // the last row used.
    int appendFormLinkFieldProperties(int lastRow, omFormLinkField *column, omObject *object);
    int appendFormResFieldProperties(int lastRow, omFormResField *field, omObject *object);
    int appendFormEmailNotifyFieldProperties(int lastRow, omFormEmailField *field,
                                             omObject *object);
    // The child tabs, result columns, final calculations and balance objects of the form
    // pages.
    void showFormLinkChildren(omFormLink *form, int childObjectId);
    void showFormResResFields(omFormRes *form, const QString &selectName);
    void showFormResPostCalcs(omFormRes *form, int row);
    void showFormBalanceFieldsObjects(omFormBal *form, bool showFirstTab);
    void showFormResResFieldCalcs(int resultType, omFormResResField *column, int row);
    // The rows of a balance filter field's kind after row; returns the last row used.
    int appendFormBalFilterProperties(int row, omFormBalField *filter);
    // The items of a table row, one per column (null for an empty cell), taken out of it;
    // and put into a row, selected or not.
    static QList<QTableWidgetItem *> takeTableRow(QTableWidget *table, int row);
    static void setTableRow(QTableWidget *table, int row, const QList<QTableWidgetItem *> &items,
                            bool select);
    // Swaps the rows' items and leaves the moved row, now at to, selected.
    static void swapTableRows(QTableWidget *table, int from, int to);
    objectRecalc *Recalc() const { return m_recalc; }
    // Shows the operation in the operation panel; empties it for null.
    void showMacroDetail(omOperation *macro);
    // A drop below the last operation keeps the order.
    void moveMacroToEnd();

    // The ready-made objects by name, and the countries their flags stand for, in English
    // and translated.
    QHash<QString, omObject *> embeddedObjects;
    QStringList embeddedCountries;
    QStringList embeddedCountryTitles;
    void initEmbeddedObjects();
    windowHost *m_window;
    Ui::sdiObjects *ui = nullptr;

    // The object or form selected in the navigation list, -1 for none.
    int selectedOFId = -1;
    // Prefixed name of the last selected field, where the next editor starts.
    QString selectedFieldName;
    // Selection handlers return at once while a list is refilled.
    bool refillingLists = false;
    // The operation selected in the operations list, -1 for none.
    int selectedMacroId = -1;

    QToolButton *btnOFCreate = nullptr;
    QToolButton *btnOFEdit = nullptr;
    QToolButton *btnOFMore = nullptr;
    QToolButton *btnOFTemplates = nullptr;
    QToolButton *btnMacroCreate = nullptr;
    QToolButton *btnMacroEdit = nullptr;
    QToolButton *btnMacroCopy = nullptr;
    QToolButton *btnInitialAdd = nullptr;
    QToolButton *btnInitialEdit = nullptr;
    QToolButton *btnInitialUp = nullptr;
    QToolButton *btnInitialDown = nullptr;
    QToolButton *btnChildAdd = nullptr;
    QToolButton *btnChildEdit = nullptr;
    QToolButton *btnChildUp = nullptr;
    QToolButton *btnChildDown = nullptr;
    QToolButton *btnResFieldAdd = nullptr;
    QToolButton *btnResFieldEdit = nullptr;
    QToolButton *btnResFieldUp = nullptr;
    QToolButton *btnResFieldDown = nullptr;
    QToolButton *btnResCalcAdd = nullptr;
    QToolButton *btnResCalcEdit = nullptr;
    QToolButton *btnPostCalcAdd = nullptr;
    QToolButton *btnPostCalcEdit = nullptr;
    QToolButton *btnPostCalcUp = nullptr;
    QToolButton *btnPostCalcDown = nullptr;
    QToolButton *btnBalObjAdd = nullptr;
    QToolButton *btnBalObjEdit = nullptr;

    ContextMenu *menuOF = nullptr;
    QMenu *menuForms = nullptr;
    ContextMenu *menuInitialRecords = nullptr;
    ContextMenu *menuFormLinkChildren = nullptr;
    ContextMenu *menuResultFields = nullptr;
    ContextMenu *menuResultCalcs = nullptr;
    ContextMenu *menuPostCalcs = nullptr;
    ContextMenu *menuBalanceObjects = nullptr;
    ContextMenu *menuMacros = nullptr;
    QAction *actDeleteOF = nullptr;
    QAction *actCopyForm = nullptr;
    QAction *actRecalc = nullptr;
    QAction *actRecalcForDate = nullptr;
    // The operation's property panel.
    propMacro *macroPanel = nullptr;

    // Set while a designer dialog is shown modally: the main window then ignores an archive
    // handed over by a second start of the program.
    bool dialogOpen = false;

public slots:
    // Writes the structure into the current project's folder; emits StructChanged() when it
    // was written and read back. The caller reports a failure.
    bool saveStructure();

public slots:
    // Navigation list.
    void selectedOFChanged();
    void structureFilterPrefixChanged(const QString &text);
    void fieldFilterPrefixChanged(const QString &text);
    void filterStructEdited();
    void filterFieldEdited();
    void gotoForm();
    void gotoSourceClicked();
    void formGotoObjClicked();
    void tabObjFieldsClicked(int index);
    void tabObjMacroClicked(int index);
    void OFContextMenu(const QPoint &pos);

    // Objects and forms.
    void btnCreateClicked();
    void editOF();
    void openTemplates();
    // The template manager has closed: which objects and forms have templates now.
    void dlgTemplatesFinished();
    void copyForm();
    void deleteOFClicked();
    void moveObjForm(int row);
    void recalcObj_Full();
    void recalcObj_ForDate();
    void createObjList();
    void createForm(Enums::FormType formType, bool fT_LinkTable);
    void createLinkForm(bool table);
    void createResultForm();
    void createBalanceForm();
    void createHtmlForm();
    void createSMSForm();
    void createEmailNotifyForm();
    // A new form (also a copy), and a changed one, with the column last selected in its
    // editor; the HTML and SMS-mailing editors hand back the form alone.
    void saveForm(omForm *form, const QString &lastFieldName);
    void saveForm(omForm *form);
    void saveEditedForm(omForm *form, const QString &lastFieldName);
    void saveEditedForm(omForm *form);
    // Makes the link object between a new SMS-mailing form's message and recipient objects,
    // with its table, unless the two are linked already; false (with the reason shown) when it
    // is needed and cannot be made.
    bool saveFormSMSSystemObj(omFormSMS *form);
    // Gives a new SMS-mailing form the service fields of the link object that joins its two
    // objects already, adding those it lacks to it and its table; false (with the reason shown)
    // when they cannot be added.
    bool attachSMSLinkObject(omFormSMS *form, omObject *link);
    // True once the object is taken into the structure; false when it was refused.
    bool saveObj(const omObject &obj, QString lastFieldName);
    bool saveEditedObj(const omObject &obj, QString lastFieldName);
    void deleteOF();
    void showObjDetail(omObject *object, bool showFields);
    void clearObjDetail();
    void showObjFields();
    void showFormDetail(omForm *form);
    void clearGridLayout(QGridLayout *layout);
    void selectedFieldChanged();

    // Initial records.
    void selectedObjInitialRecordChanged();
    void addObjInitialRecord();
    void editObjInitialRecord();
    void moveObjInitialRecordUp();
    void moveObjInitialRecordDown();
    void deleteObjInitialRecord();
    void objInitialRecordContextMenu(const QPoint &pos);

    // Form details.
    void tabFormLinkClicked(int index);
    void selectedFormLinkFieldChanged();
    void selectedFormLinkChildChanged();
    void addFormLinkChild();
    void editFormLinkChild();
    void moveFormLinkChildUp();
    void moveFormLinkChildDown();
    void deleteFormLinkChild();
    void formLinkChildContextMenu(const QPoint &pos);
    void selectedFormResultFieldChanged();
    void selectedResultFieldChanged();
    void selectedResultCalcChanged();
    void addFormResultField();
    void editFormResultField();
    void moveFormResultFieldUp();
    void moveFormResultFieldDown();
    void deleteFormResultField();
    void formResultFieldContextMenu(const QPoint &pos);
    void addFormResultCalc();
    void editFormResultCalc();
    void deleteFormResultCalc();
    void formResultCalcContextMenu(const QPoint &pos);
    void addFormResultPostCalc();
    void editFormResultPostCalc();
    void moveFormResultPostCalcUp();
    void moveFormResultPostCalcDown();
    void deleteFormResultPostCalc();
    void formResultPostCalcContextMenu(const QPoint &pos);
    void selectedFormBalObjChanged();
    void selectedFormBalFilterChanged();
    void addFormBalanceObj();
    void editFormBalanceObj();
    void deleteFormBalanceObj();
    void formBalanceObjContextMenu(const QPoint &pos);
    void selectedFormEmailNotifyFieldChanged();
    // What the element dialogs of the form pages save. A new child tab and a new result
    // column pass to the form; of the others the page stores a copy.
    void saveFormLinkChild(omFormChild *tab, bool edit);
    void saveFormResultField(omFormResResField *column, bool edit);
    void saveFormResultCalc(int columnId, omFormResResFieldCalc *calc, int row);
    void saveFormResultPostCalc(omFormResPostCalc *calc, int row);
    void saveFormBalObject(omFormBalObj *object, int index);

    // Operations.
    void selectedMacroChanged();
    void createMacroClicked();
    void editMacroClicked();
    void copyMacroClicked();
    void deleteMacro();
    void moveMacro(int row);
    void macroContextMenu(const QPoint &pos);
    void macroGotoObjFormClicked(int objFormId);
    void createMacro(Enums::MacroType macroType, QLocale::Language lang = QLocale::AnyLanguage);
    void setupMacroSetValue(bool edit = false, bool copy = false);
    void setupMacroRunMacro(bool edit = false, bool copy = false);
    void setupMacroCase(bool edit = false, bool copy = false,
                        QLocale::Language lang = QLocale::AnyLanguage);
    void setupMacroDadataINN(bool edit = false, bool copy = false);
    void setupMacroDataFromPrevRec(bool edit = false, bool copy = false);
    void setupMacroURLEncoding(bool edit = false, bool copy = false);
    // What an operation editor saves: a changed operation replaces its stored one, a new one
    // (it carries its new id) is added.
    void saveMacro(omOperation *macro, bool edit);

    // Copies a ready-made object with the chosen records (template field id to value) into
    // the project as saveName, or adds the records that are new to the object of that name.
    void addEmbeddedObject(QString eoName, QString saveName, QList<QHash<int, QString>> records);

public slots:
    // A card of an object's initial record returns its values ("field id||,value" items);
    // idx is the record's row, -1 for a new one.
    void objInitialRecord_ModalResult(int idx, QStringList fieldsList);

signals:
    void StructChanged();
    void OpenModal(int objId, QHash<int, QString> fidsValues = {}, int idx = -1);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createButtons();
    void translateUi();
    void createMenus();
    void setupControls();
    void connectSignalsToSlots();
    void adjustSplitter(QSplitter *splitter, Qt::Orientation orientation);
    QList<QSplitter *> keptSplitters() const;
    QString splitterKey(const QSplitter *splitter) const;
    QList<QToolButton *> allButtons() const;
    // Selects the element, clearing the filters first when it is filtered out.
    void gotoElement(int id);
    // Runs a designer dialog window-modally; dialogOpen holds until it closes.
    void openDesignerDialog(QDialog *dialog);
    void writeAdminLog(const QString &message) const;
    // The editor of a form kind, connected to the slot that stores what it saves.
    modalBalanceForm *makeBalanceFormEditor(bool edit);
    modalEmailNotifyForm *makeEmailFormEditor(bool edit, bool copy);
    modalHtmlForm *makeHtmlFormEditor(bool edit);
    modalSMSForm *makeSMSFormEditor(bool edit);
    modalLinkForm *makeLinkFormEditor(bool edit, bool copy, bool table);
    modalResultForm *makeResultFormEditor(bool edit, bool copy);
    void editForm(const omForm *form);
    bool validateObjDeletion(omObject *obj);
    bool validateFormDeletion(omForm *form);
    bool confirmDeletion(const QString &title, const QString &text);
    // Gives the element folder of one prefixed name the other; true when there is no such
    // folder. Only direct children of the project folder are touched.
    bool renameElementFolder(const QString &from, const QString &to);
    // Takes the element off the navigation order and list and writes the file; puts both
    // back when the file cannot be written.
    bool removeElement(int id, const std::function<void()> &takeOff,
                       const std::function<void()> &putBack);

    // Places read-only rows after row lastRow of the grid; returns the last row used.
    int placeRows(QGridLayout *grid, int lastRow, const QList<detailRow> &rows);
    // Keeps the rows of a property grid at its top.
    void addBottomSpacer(QGridLayout *grid, int row);
    void applyFormLines(const QList<formLine> &lines);
    void fillColumnList(QListWidget *list, QGridLayout *grid, int objectId,
                        const QList<int> &fieldIds);
    void clearFormDetail(QWidget *page);
    // The form shown on the page when it is of that kind, else null.
    omFormLink *currentListForm() const;
    omFormRes *currentResultForm() const;
    omFormBal *currentBalanceForm() const;
    // The selected result column of the current result form; id gets its id, -1 without
    // a selection.
    omFormResResField *selectedResultColumn(int *id) const;
    // The index of the selected balance object, -1 for none.
    int selectedBalanceObject() const;
    // Stores a link field once its column exists; shows why it could not.
    bool addLinkField(omObject *object, std::unique_ptr<omObjLinkField> link);
    // The link a child tab needs to the object of the child list it depends on.
    bool addDependencyLink(omObject *child, const omFormChild &tab);
    // The link object of two objects with its table, unless they are linked already.
    bool addLinkObject(int first, int second);
    void moveFormLinkChild(int step);
    void moveResultRow(QTableWidget *table, int step);
    void moveInitialRecord(int step);
    // Opens the editor of the kind, for the selected operation when editing or copying.
    void setupMacro(Enums::MacroType type, bool edit, bool copy, QLocale::Language lang);
    // Black and upright for an active operation, "#aaa" and italic for an inactive one.
    static void paintMacroItem(QListWidgetItem *item, bool active);
    // A new object from the template, with its table and the records; false when nothing
    // was added.
    bool addEmbeddedCopy(const omObject &source, const QString &name, const QStringList &flags,
                         const QList<QHash<int, QString>> &records);
    // The flag pictures of the named countries that "_resource" does not hold yet.
    void copyFlags(const QStringList &names);
    // Opens the menu over a cell of the sending table.
    void popupTableMenu(QMenu *menu, const QPoint &pos);

    bool saveInto(const QString &folder);
    QString projectFolder(const QString &project) const;

    std::unique_ptr<structureFile> m_file;
    objectRecalc *m_recalc = nullptr;
    QString m_saveError;
};
