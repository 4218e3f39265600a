#pragma once

#include "designer/store/structurestore.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class windowHost;
class objectRecalc;
class omObject;
class structureFile;

// The designer page. It holds the open project's structure for the whole program (its
// structure store), loads it from the structure file or a server's login answer, checks it,
// and writes it back after every change.
class sdiObjects : public QWidget, public structureStore
{
    Q_OBJECT
public:
    explicit sdiObjects(windowHost *window, QWidget *parent = nullptr);
    ~sdiObjects() override;

    void SaveSplitters() {}
    void AdjustButtons() {}

    // Loads a local project: opens its database through the main window, then reads its
    // structure file, repairs and checks it. ok stays as it was when the database does not
    // open, is false once it is open and true after a complete load. True also for a project
    // without structure file (a new, empty project).
    bool LoadStructure(const QString &project, bool *ok, bool reportDbErrors);
    // Loads the structure of a server's login answer: the structure text, the ids the user
    // may see and the ids with document templates, both joined by ",".
    bool LoadStructure(const QString &structure, const QString &allowedIds,
                       const QString &templateIds);

    // Selects the element with the id (else the first) and shows the objects tab, or the
    // operations tab.
    void Refresh(int id, bool clearFilters, bool operations);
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
    void checkCompositeFields(const QString &project);
    void checkFieldLinkFields(const QString &project);

    // Recalculation of the stored values of an object's Calculation and Period fields: with
    // today's date, or with a date the user picks, for "~today". Each asks first.
    void recalcObjects(int objectId);
    void recalcObjectsForDate(int objectId);
    // While a recalculation runs the structure must not change.
    bool RecalcRunning() const;
    objectRecalc *Recalc() const { return m_recalc; }

    QHash<QString, omObject *> embeddedObjects;
    windowHost *m_window;
    // Set while a designer dialog is shown modally: the main window then ignores an archive
    // handed over by a second start of the program.
    bool dialogOpen = false;

public slots:
    // Writes the structure into the current project's folder; emits StructChanged() when it
    // was written and read back. The caller reports a failure.
    bool saveStructure();

public slots:
    // A card of an object's initial record returns its values ("field id||,value" items);
    // idx is the record's row, -1 for a new one.
    void objInitialRecord_ModalResult(int idx, QStringList fieldsList);

signals:
    void StructChanged();
    void OpenModal(int objId, QHash<int, QString> fidsValues = {}, int idx = -1);

private:
    bool saveInto(const QString &folder);
    QString projectFolder(const QString &project) const;

    std::unique_ptr<structureFile> m_file;
    objectRecalc *m_recalc = nullptr;
    QString m_saveError;
};
