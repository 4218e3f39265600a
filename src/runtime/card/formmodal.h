#pragma once

#include "core/enums.h"
#include "network/fileframe.h"
#include "runtime/passparam.h"
#include "runtime/recordcard.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMultiHash>
#include <QSet>
#include <QStringList>

#include <functional>

class QAbstractSpinBox;
class QBoxLayout;
class Yandex;
class cloudDeadline;
class ctrlFile;
class QLabel;
class QWidget;
class Ui_formModal;
class DadataHelper;
class ExportHelper;
class MorpherHelper;
class TextFunc;
class ctrlObjSet;
class formModalPage;
class omCalcField;
class omField;
class omForm;
class omObject;
class omRadioField;
class omTimeField;
class progressOverlay;
class windowHost;

// The record card: adds, copies or edits one record of an object. It is built at run time
// from the object's fields: one tab page per detail tab, one row per field line, one control
// per field, each control named "<prefix>_<field id>". Values travel in the stored form that
// requests and the database carry and are shown in the display form.
class formModal : public recordCard
{
    Q_OBJECT
public:
    // returnValuesOnly: Save hands the values back through ReturnValues instead of saving.
    // fileSubObject: a card for an object of single files; it is never shown.
    formModal(windowHost *host, int formId, int objId, const QList<int> &tabIds, int activeTab,
              bool hiddenAutoSave, bool returnValuesOnly, bool fileSubObject);
    ~formModal() override;

    void SetMainObjRecId(int parentObjId, int parentRecId) override;
    void Init(int recId, bool copy, bool innerLinksEditable, bool applyDefaults,
              QHash<int, QString> defaults) override;
    void InitWithValues(QHash<int, QString> values) override;
    void ProcessDefaults(bool keepSet, QHash<int, QString> given) override;
    void OpenMultiFileDialog() override;
    int RecordId() const override { return recordId; }
    bool ShowsOwnInnerLinks() const override { return innerLinksEditable; }
    // False when the card cannot be used (a file sub-object card without exactly one File
    // field): the main window then drops it.
    bool IsUsable() const override { return usable; }
    // The awaited request failed (the main window shows the message): the card is usable again.
    void AnswerFailed() override;
    // The card is closed with its save unanswered: names the record that may not be stored.
    QString UnansweredNote() override;
    void UploadFileReady(const QStringList &uploaded, const QStringList &failed) override;
    void CheckFilesExistReady(const QStringList &existing) override;

    // The file chooser: the caption, the start folder and the filter in, the chosen paths out
    // (at most one unless several). Tests put their own in; empty: the desktop's dialog.
    using fileChooser = std::function<QStringList(QWidget *parent, const QString &caption,
                                                  const QString &folder, const QString &filter,
                                                  bool several)>;
    static fileChooser ChooseFiles;
    // The cloud disk's existence check may take this long per name; each deletion after the
    // uploads may take CloudSendMs, and each upload (with its folders) as long without bytes
    // moving.
    static int CloudCheckMsPerName;
    static int CloudSendMs;
    // The largest file that may be attached; the server's file port takes no larger one.
    static constexpr qint64 MaxFileSize = fileFrame::MaxFile;

    // Reading and setting values.
    QString getWidgetValue(omField *field, QWidget *control, bool asRecordId, bool asDayNumber,
                           bool timeForDisplay, bool combiForDisplay, bool localeNumber) const;
    QString getControlValue(int fieldId, bool asRecordId, bool asDayNumber, bool timeForDisplay,
                            bool combiForDisplay, bool localeNumber) const;
    QString getFieldValue(int fieldId, bool *found, bool asRecordId, bool asDayNumber,
                          bool timeForDisplay, bool combiForDisplay, bool localeNumber,
                          bool hiddenForDisplay) const;
    void findControlSetValue(int fieldId, QString value, bool asRecordId, bool compute,
                             bool askLinkRecord);
    void prepareFValList();
    // The request for the text the link's record shows; empty when the link has no display
    // path (its chain of first fields loops or leaves the catalogue).
    QString getObjLinkAreaRequest(int fieldId, int recordId) const;

    // Lookups.
    QWidget *getTabWidget(int tabNumber) const;
    QBoxLayout *getTabLayout(int tabIndex) const;
    QBoxLayout *getScrollLayout(int tabIndex) const;
    formModalPage *getTabPage(int tabNumber) const;
    QWidget *findControl(int tabNumber, const QString &name) const;
    ctrlObjSet *findSelectCtrl(int fieldId) const;

    // Conditions, Condition fields and Group fields. The card passes (false, true); macros
    // ask with storedForm set.
    bool doesConditionMatch(const QString &condition, bool storedForm, bool ownFieldsOnly) const;
    void updateCondition(int fieldId);
    // adjust: lay the card out again when the hiding changed a tab.
    void updateGroup(int groupId, bool adjust);
    // The Condition and Group fields that name the changed field follow its value.
    void updateRulesAfterChange(int fieldId);
    // Every Condition and Group field once, after the record has loaded.
    void updateAllRules();

    // Read by the loading and saving steps and by tests.
    int mode = 1;
    int copySourceId = -1;
    QHash<int, QString> storedValues;
    QHash<int, QString> loadedValues;
    QList<int> changedFields;
    QHash<int, QString> hiddenFields;
    QHash<int, QString> hiddenFieldsAndLinks;
    QHash<int, QString> hiddenFieldPaths;
    QHash<int, QString> controlNames;
    QHash<QString, QString> namedValues;
    QList<int> plainFields;
    QList<int> linkFields;
    QList<int> fieldLinkFields;
    QList<int> periodFields;
    QList<int> uniqueFields;
    QHash<int, QString> autocompleteRequests;
    QHash<int, int> selectedRecordIds;
    QHash<int, int> loadedRecordIds;
    QStringList filesFailedToUpload;
    QWidget *focusControl = nullptr;
    // A first field that is a number box selects and takes the focus on its own.
    QAbstractSpinBox *focusSpin = nullptr;
    bool spinFocusPending = false;
    // A key or mouse button the user pressed in the card before its first focus came: that
    // focus then stays where the user put it. The watch runs only until the first focus is
    // settled.
    bool userActed = false;
    QObject *inputWatch = nullptr;
    // Requests prepared while the card is built, sent by the loading steps.
    QHash<int, QString> autogenRequests;
    QHash<int, QString> autogenDepRequests;
    QMultiHash<int, int> autogenDeps;
    QHash<int, QString> parentDisplayRequests;
    QHash<int, QString> parentDisplayPathRequests;
    QHash<int, QString> passParamRequests;
    // The fields whose values go to the record picker, in field order.
    QList<int> passParamSources;
    // Object-link field id -> the field id, "||:" and the steps to the text it shows.
    QHash<int, QString> linkDisplayPaths;
    QMultiHash<int, QString> linkedFieldRequests;
    // Computed fields and field links (formmodalcomputed.cpp, formmodalfieldlinks.cpp).
    // Dependent field id -> the names its formula, template or condition refers to.
    QHash<int, QStringList> dependencyNames;
    // Composite field id -> the function items of its template, without brackets.
    QHash<int, QStringList> functionTokens;
    QHash<QString, Enums::FieldType> nameTypes;
    // Dependent field id -> the card's own fields it reads, and the links it reads through.
    QMultiHash<int, int> ownDependencies;
    QMultiHash<int, int> linkDependencies;
    QHash<int, QString> periodTexts;
    QHash<int, QString> copySources;
    // Object field id -> the link whose record it copies.
    QHash<int, int> copiedLinkDisplays;
    // Link field id -> the text asked for by its pending record lookup.
    QHash<int, QString> linkDefaultTexts;
    // Object-link field id -> sub-code 9 requests with "#objLinkRecId#".
    QMultiHash<int, QString> fieldLinkRequests;
    // Object-link field id -> the catalogue entries its sub-code 8 requests read.
    QMultiHash<int, int> linkedFieldEntries;
    // While an edit card loads: link field id -> the linked-field entries its shown text gives,
    // and the links whose whole linked-field request that text made needless.
    QMultiHash<int, int> entriesFromLinkText;
    QList<int> linksServedByText;
    QStringList pendingRequests;
    QHash<int, bool> waitingFields;
    // Passes of waiting fields nested in the change being handled.
    int waitingPasses = 0;
    static constexpr int MaxWaitingPasses = 10;
    bool hasTextField = false;
    bool hasFileField = false;
    int fileFieldId = -1;
    QSet<int> shownTabs;
    // Active Condition fields with a condition, in the order found.
    QList<int> conditionFields;
    // Group fields with a member on a shown tab, and their members in field order.
    QList<int> groups;
    QHash<int, QList<int>> groupMembers;
    QList<int> fieldsHiddenByGroups;

    // Macros (formmodalmacros.cpp, formmodalmacroanswers.cpp).
    // Run once while the card loads.
    QList<int> openingMacros;
    // Watched field id -> the macros its edits start.
    QMultiHash<int, int> fieldMacros;
    // Run one after another, each after the one before has ended.
    QList<int> waitingMacros;
    // Their condition lacked linked values; they run again once those arrive.
    QList<int> macrosWaitingLinked;
    // Macro id -> the card's own fields its value names, and the links its names go through.
    QMultiHash<int, int> macroOwnFields;
    QMultiHash<int, int> macroLinkFields;
    // Macro id -> the names its value or condition refers to; apart from the fields' entries,
    // as a macro and a field may share an id.
    QHash<int, QStringList> macroDependencyNames;
    QStringList macroQueries;
    bool queriesFirst = false;
    QList<int> shownSuccessMessages;
    QList<int> shownFailureMessages;
    int currentMacro = -1;

    void initMacros();
    // fetchLinked: the run may first fetch the linked values its condition needs.
    void processMacro(int macroId, bool fetchLinked);
    void processWaitingMacros();
    void checkMacroDependency(int fieldId, bool);
    void macroDeraResult(const QString &result);

public slots:
    void macroClicked(int macroId);
    void macroMorpherResult(QString result, int remains);
    void macroDadataResult(QString result, QString status);
    void LoadData() override;
    void LoadNext();
    void HandleAnswer(int code, const QByteArray &data) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void saveClicked();
    void cancelClicked();
    void setFocusDelayed();
    // Ends the watch for the user's first press once the first focus and loading are over.
    void settleFirstFocus();
    void unlockIfNeeded();
    // Value changes of the controls.
    void ctrlValueChangedAuto();
    void ctrlValueEditedAuto();
    void ctrlValueEdited(int fid, Enums::FieldType type);
    void switchValueChanged();
    void timeChanged(int sn);
    void combiChanged(QString value);
    void stringDirFileEdited(int sn);
    void dateCalendarChanged(int sn, QDate date);
    void dateChanged(int sn, QString hint);
    void linkObjClicked();
    void linkObjSelect(int fieldId, int recordId, QString displayText);
    void linkObjCleared(int fid);
    void addFileClicked();
    void fileNameEdited();
    void yandexReady(int status, const QString &verb, const QString &fileName);
    void yandexTimeout();

private:
    // Attached files (formmodalfiles.cpp).
    void initFiles();
    void removeFileDuplicates();
    // The file pass of a save; true when the record save may go on now.
    bool filePass();
    // true when the record save may go on now.
    bool checkAddFiles();
    void saveFiles();
    void addFilesToStorage();
    void uploadToYandex(const QStringList &paths);
    void uploadToYandexNextFile();
    void yandexDeleteNextFile();
    void yandexEnd();
    void fileOperationResult(const QByteArray &data);
    // After an added record's save answer: its files' folder "-1" becomes the new id's.
    void moveNewRecordFolder();
    // The record's local files folder, made when missing; empty without a project folder.
    QString recordFilesPath(int recId) const;
    // The question whether files of these names are replaced; then gets the answer.
    void askReplace(const QStringList &names, const std::function<void(bool)> &then);
    // The record the files belong to: -1 until an added record is saved.
    int fileRecordId() const;
    // Drops the names, and their files to add, that the user chose not to replace.
    void dropTargets(const QStringList &names);
    // The save stops before the record is saved: the card may be saved again.
    void stopFileSave();
    // In sub-object mode, the save of the next chosen file; false when none is left.
    bool nextSubObjectRecord();
    QStringList filesToAdd;
    QStringList targetNames;
    QStringList replacedNames;
    QStringList namesPresent;
    QStringList uploadList;
    bool filePassDone = false;
    bool filesHandled = false;
    // An existence check or its question is under way.
    bool checkingFiles = false;
    QStringList pendingSubObjectPaths;
    Yandex *cloud = nullptr;
    cloudDeadline *cloudTimer = nullptr;
    int pendingChecks = 0;
    QStringList foundNames;
    QStringList cloudQueue;
    QStringList cloudUploaded;
    QStringList cloudFailed;
    QString currentUpload;
    QString currentDeletion;
    // Why the files in filesFailedToUpload did not arrive, when known.
    QString uploadFailure;
    // The uploaded file that replaces the loaded name failed: the old file stays.
    bool replacementFailed(const QString &loadedName) const;
    // Stores the File fields whose files did not arrive back as they were; true when a request
    // went, whose answer ends the save.
    bool storeFailedFilesBack(const QStringList &failedNames);

    // A line in the program log, when logging is on.
    void log(const QString &line) const;
    void translateUi();
    void selectTabs();
    void layOutTab(int tabIndex);
    void closeRow(int tabNumber, int row);
    void adjustUI();
    void checkTabsVisibility();
    void adjustContentHeight();
    void updateLabelWidthes();
    void moveLineEditCursorsToStart();
    void initExportHelper();
    void initObjLinkFields();
    void initPassParamFields();
    void initGroupFields();
    void initConditionFields();
    // The condition or group field follows the fields its names reach: own fields directly,
    // linked ones through their object-link field.
    void registerRuleNames(int ruleId, const QStringList &names);
    // The checks of Save, in this order; each is true when saving may go on.
    bool validateRegexFields();
    bool validateConditionFields();
    bool validateFormFields();
    // The steps from the link's record to the text it shows, joined by "||."; empty when they
    // cannot be found.
    QString linkDisplaySteps(omField *field) const;
    // What the record picker's filters receive from this card.
    QList<passParam> passParameters() const;
    void initAutogenRequests();
    // The initial values the form's columns give, by field id.
    QHash<int, QString> formDefaults() const;
    // Prepares the request that finds the linked record showing the text; false when the
    // linked object is missing or has no database field.
    bool addLinkDefaultRequest(omField *field, const QString &text);
    void sendBatch(const QStringList &requests);
    void endLoading(bool stepsDone);
    // Answers of a code 6 batch; each returns false when the rest of the batch is dropped.
    void handleModalBatch(const QString &text);
    bool handleLock(const QStringList &fields);
    void handleValues(const QStringList &fields);
    void handleHiddenValues(const QStringList &fields);
    bool handleLinkDisplay(const QStringList &fields);
    void handleAutofit(const QStringList &fields);
    void handleUnique(const QStringList &fields);
    void handleSaveAnswer(const QString &text, bool added);
    // A hidden card that cannot save tells which record it could not save, and why when the
    // reason is known, and closes: nobody could see it, use it or close it.
    void failHidden(const QString &reason);
    void saveReally();
    void saveEnd();
    QString getRecKeyValue() const;
    // False, with the field told and marked, when a typed value holds a request separator.
    bool checkSeparators();
    // False, with the field told and marked, when a typed date is no existing date.
    bool checkDates();
    void markField(int fid);
    // One changed value: its dependants follow; true when it sent requests.
    bool handleFieldChanging(int fid, Enums::FieldType type);
    void checkFieldDependency(int fid, bool collect);
    void processWaitingFieldsAndMacros();
    // Sends the pending requests as one batch; while loading they wait for its last step.
    bool sendPending();
    // The requests of the loading's last step: computed fields recomputed, linked values.
    QStringList recomputeAfterLoading();
    // The field-link and linked-field requests of the links that hold a record.
    QStringList linkedValueRequests();
    // The batch without the linked-field entries that the links' shown texts already give.
    QStringList leaveOutShownTexts(const QStringList &batch);
    // Takes the linked values a link's shown text gives; true when its request was left out.
    bool linkedValuesFromText(int link, const QString &text);
    void updateLinkDependents(int link);
    // Asks again for the numbers counted within the field's value; true when it found any.
    bool checkNumAutogenDependency(int fid, bool collect);
    // The card's own fields and linked fields that depend on fid, in field order.
    QList<int> dependentsOf(int fid) const;
    QList<int> inFieldOrder(QList<int> ids) const;

    // Calculated, composite, period and copy fields (formmodalcomputed.cpp).
    void initCalcFields();
    void initCompositeFields();
    void initPeriodFields();
    void initCopyFields();
    void updateCalc(int fid, bool propagate);
    void updateComposite(int fid, bool propagate);
    void updatePeriod(int fid);
    void updateCopyField(int fid, bool propagate, bool collect);
    // Asks for the record of the link's object whose first field holds the text; its answer
    // puts the record into the link. With collect the request waits in the pending ones.
    void lookUpLinkRecord(omField *field, const QString &text, bool collect);
    void registerName(int dependent, const QString &name, bool composite);
    // The card's field among names (less those in leftOut) through which a linked name such as
    // "Client.City" is reached; -1 for none.
    int linkReaching(const QString &name, const QHash<int, QString> &names,
                     const QHash<int, QString> &leftOut = {}) const;
    QString nameDefault(const QString &name) const;
    // The card's own field with that prefixed name, or -1.
    int ownFieldId(const QString &name) const;

    // Field links and linked fields (formmodalfieldlinks.cpp).
    void initFieldLinkFields();
    void initExtraFieldRequests();
    void processFieldObjDependency(const QList<int> &dependents, int linkFieldId, bool collect);
    // The items of a sub-code 8 or 9 answer; empty, with the overlay hidden, when malformed.
    QStringList linkAnswerItems(const QStringList &fields, const QString &malformed);
    bool handleLinkedFields(const QStringList &fields);
    bool handleFieldLinks(const QStringList &fields);

    // A chosen or cleared link: its dependants follow, under the overlay in network work.
    void afterLinkChange(int fid);
    int senderFieldId() const;
    // Removes the invalid-input mark of the control that sent the signal.
    void unmarkSender();
    void addChanged(int fid);

    void fillRowWidget(QWidget *row, omField *field, int tabIndex, bool readOnly, bool firstInRow);
    QWidget *createFieldControl(omField *field, bool readOnly);
    QWidget *createLineEdit(int id, bool readOnly, const QString &mask, const QString &regex,
                            bool password, bool autocomplete, const QString &placeholder);
    QWidget *createTextEdit(int id, bool readOnly, int lines);
    QWidget *createDirSelectEdit(int id, const QString &path);
    QWidget *createFileSelectEdit(int id, const QString &path);
    QWidget *createPeriodControl(int id);
    QWidget *createSelectCtrl(int id);
    QWidget *createNumberControl(int id, int decimals, double value, const QString &suffix,
                                 bool readOnly);
    QWidget *createComposite(int id);
    QWidget *createDateCtrl(int id, bool calendar, bool readOnly, const QString &hint);
    QWidget *createCalcControl(int id, const omCalcField *calc);
    QWidget *createTimeCtrl(int id, const omTimeField *time);
    QWidget *createCombi(int id, const QStringList &variants);
    QWidget *createRadio(int id, const omRadioField *radio);
    QWidget *createFileControl(int id);

    // The value of a calculation formula with the values put in, or an error.
    QString calcFormula(QString formula, int decimals, bool *error) const;
    void setCalcValue(omField *field, QWidget *control, const QString &value);

    // One kind of each macro run; true when it handed the rest of the run to an answer.
    bool runSetValue(int macroId, bool fetchLinked);
    bool runDeclension(int macroId);
    bool runCompanyLookup(int macroId);
    bool runPrevValue(int macroId, bool fetchLinked);
    void runUrlEncode(int macroId);
    // The overlay with the macro's name.
    void showMacroProgress(int macroId);
    MorpherHelper *morpherClient();
    DadataHelper *dadataClient();
    // The macros being run inside one another by run-another macros.
    QList<int> runningMacros;
    // The macro whose web-service call or code 43 query is out; the next waiting macro starts
    // after its answer.
    int macroCallOut = -1;
    MorpherHelper *morpher = nullptr;
    DadataHelper *dadata = nullptr;

    Ui_formModal *ui;
    windowHost *host;
    const omForm *form = nullptr;
    const omObject *object = nullptr;
    QString tableName;
    QList<int> tabIds;
    int activeTab;
    bool hiddenAutoSave;
    bool returnValuesOnly;
    bool fileSubObject;
    bool usable = true;

    int recordId = -1;
    int parentObjId = -1;
    int parentRecId = -1;
    int parentLinkField = -1;
    bool innerLinksEditable = false;
    // The user chose or cleared a link.
    bool linkChanged = false;
    bool locked = false;
    // Network edit: the lock is asked for and the card stays transparent until it is granted.
    bool lockPending = false;
    bool settingValues = false;
    bool userChange = false;
    // A change is being handled; changes it causes wait in waitingFields.
    bool busy = false;
    bool loading = false;
    // The first field's focus waits for the end of loading.
    bool focusAfterLoading = false;
    // The save request is out; a second one is never sent meanwhile.
    bool saving = false;
    // From the click on Save until the card closes or the save fails.
    bool saveUnderWay = false;
    bool uniquePassed = false;
    bool autoSaveStarted = false;
    bool waitingForAnswer = false;
    int loadStep = 0;
    bool step3Done = false;
    bool step4Done = false;
    bool step5Done = false;
    bool step6Done = false;
    bool step7Done = false;
    bool macroStepDone = false;
    bool finalStepDone = false;
    QStringList sentRequests;
    // The opening macros' queries are out; their answer goes on with loading.
    bool loadingMacroQueries = false;
    progressOverlay *progress = nullptr;
    // Every field the card's formulas and links can reach, built once in Init.
    ExportHelper *catalogue = nullptr;

    QHash<int, QString> fieldNames;
    QMultiHash<int, int> tabFieldIds;
    QHash<int, QList<omField *>> tabFields;
    QList<int> initialShownTabs;
    QHash<int, QWidget *> tabWidgets;
    QHash<int, QString> tabTexts;
    QHash<QString, QString> resourceImages;
    QHash<int, formModalPage *> pages;
    // Per tab number: the field ids of each row, and per row its stretch flags and types.
    QHash<int, QList<QList<int>>> rowFields;
    QHash<int, QList<QList<bool>>> rowStretch;
    QHash<int, QList<QList<Enums::FieldType>>> rowTypes;
    QMultiHash<int, QLabel *> rowLabels;
    QHash<int, QWidget *> controls;
    QHash<int, ctrlObjSet *> linkControls;
    QList<int> childTotalNumbers;
    QList<int> calcsOverChildTotals;
    TextFunc *textFunctions = nullptr;
    // Changed field id -> the Condition and Group fields that name it.
    QMultiHash<int, int> ruleDependencies;
    // A group's hiding changed which rows a tab shows.
    bool groupLayoutChanged = false;
    // How deep assignments of Condition fields have set off further ones.
    int ruleDepth = 0;
    QLocale locale;
};
