#pragma once

#include "engine/projectstructure.h"
#include "model/projectinfo.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

class omForm;
class omObject;
class omOperation;
class windowHost;

// The designer page over the open project's structure. It holds the project's objects, forms
// and macros and owns them.
class sdiObjects : public QWidget, public projectStructure
{
    Q_OBJECT
public:
    explicit sdiObjects(windowHost *window, QWidget *parent = nullptr);
    ~sdiObjects() override;

    void SaveSplitters() {}
    void AdjustButtons() {}

    QList<omObject *> Objects() const override { return objects; }
    QList<omForm *> Forms() const override { return forms; }
    QList<omOperation *> Macros() const override { return macros; }

    // Loads a local project: opens its database through the main window, then reads its
    // structure file. fallBack stays as it was when the database does not open, is false
    // once it is open and true again after a complete load. Messages show only for a
    // structure that cannot be read, and for the database with showErrors.
    bool LoadStructure(const QString &name, bool *fallBack, bool showErrors);
    // Empties the structure and deletes its elements.
    void clearStruct();
    // Empties the object list (deleting the objects) and the string constants.
    void ClearObjectsAndConstants();

    omOperation *FindOperation(int id) const { return FindMacro(id); }
    omObject *FindObjByName(const QString &name, bool prefixed) const;
    omForm *FindFormByName(const QString &name, bool prefixed) const;

    // Selects the element with the id (else the first) and shows the objects tab, or the
    // operations tab.
    void Refresh(int id, bool clearFilters, bool operations);
    // Moves the named loose files of the project's "_files" folder into the folders of the
    // object and record whose File field holds their name; returns how many were moved.
    int ArrangeFiles(const QString &name, const QStringList &files);

    // The open project's structure; the lists own their elements.
    QList<omObject *> objects;
    QList<omForm *> forms;
    QList<omOperation *> macros;
    QList<int> ofOrder;
    QList<int> macroOrder;
    QList<int> ofTemplates;
    QHash<QString, QString> projectConstants;
    QHash<QString, omObject *> embeddedObjects;
    projectInfo projInfo;
    int nextOFId = 0;
    int nextMacroId = 0;

public slots:
    // A card of an object's initial record returns its values ("field id||,value" items);
    // idx is the record's row, -1 for a new one.
    void objInitialRecord_ModalResult(int idx, QStringList fieldsList);

signals:
    void StructChanged();
    void OpenModal(int objId, QHash<int, QString> fidsValues, int idx);

private:
    windowHost *m_window;
};
