#pragma once

#include "engine/projectstructure.h"
#include "model/projectinfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class structureReader;

// The open project's structure in memory: project information, objects, forms, operations,
// string constants, the navigation orders and the id counters.
//
// Ownership is shared: the store holds every element it lists through a std::shared_ptr, and
// an element that leaves the lists (replaced by an edited copy, removed, cleared) is not
// deleted but kept until the store goes, because windows keep the plain pointers the lookups
// hand out. A holder that must outlive the store takes a share with Share().
// Change the lists through the functions below, so that the store owns what it lists.
class structureStore : public projectStructure
{
public:
    structureStore();
    ~structureStore() override;
    structureStore(const structureStore &) = delete;
    structureStore &operator=(const structureStore &) = delete;

    QList<omObject *> Objects() const override { return objList; }
    QList<omForm *> Forms() const override { return formList; }
    QList<omOperation *> Macros() const override { return macroList; }

    // The store takes the element; index -1 appends.
    void AddObject(omObject *object, int index = -1);
    void AddForm(omForm *form, int index = -1);
    void AddMacro(omOperation *macro, int index = -1);
    // The replacement takes the old element's place; false (replacement not taken) when the
    // old one is not listed.
    bool ReplaceObject(omObject *old, omObject *replacement);
    bool ReplaceForm(omForm *old, omForm *replacement);
    bool ReplaceMacro(omOperation *old, omOperation *replacement);
    // Takes the element off its list; it stays valid.
    bool RemoveObject(omObject *object);
    bool RemoveForm(omForm *form);
    bool RemoveMacro(omOperation *macro);

    // Empties the whole structure; the counters start again at 1.
    void clearStruct();
    // What closing the project database empties: the objects and the constants.
    void ClearObjectsAndConstants();
    // Replaces the structure by what the reader read; the reader keeps nothing.
    void TakeRead(structureReader &reader);

    // Keeps the counters above every id in use and at least 1, so that no new element can
    // take an id that is already used (the system object has id 0).
    void FixCounters();

    // A share in an element the store holds or held; null for one it never held.
    template <typename T> std::shared_ptr<T> Share(T *element) const
    {
        const std::shared_ptr<QObject> owner = ownerOf(element);
        return owner ? std::shared_ptr<T>(owner, element) : std::shared_ptr<T>();
    }
    // How many elements left the lists and are kept for their holders.
    int RetiredCount() const { return m_retired.size(); }

    omOperation *FindOperation(int id) const { return FindMacro(id); }
    // Case-sensitive; prefixed compares prefix followed by name.
    omObject *FindObjByName(const QString &name, bool prefixed) const;
    omForm *FindFormByName(const QString &name, bool prefixed) const;
    QList<omForm *> FindObjForms(int objectId) const;
    // The list forms with an equal-link child tab on one of the objects, once per such tab.
    QList<omForm *> FindEqualLinkForms(int first, int second) const;
    QStringList getExistingOFNames() const;
    // The prefixed names of the project's operations, in list order.
    QStringList getExistingMacroNames() const;

    projectInfo projInfo;
    int nextOFId = 1;
    QList<omObject *> objList;
    QList<int> ofTemplates;
    QHash<QString, QString> projectConstants;
    QList<omForm *> formList;
    QList<int> ofOrder;
    QList<int> macroOrder;
    int nextMacroId = 1;
    QList<omOperation *> macroList;

private:
    void own(QObject *element);
    void retire(QObject *element);
    template <typename T> void retireAll(QList<T *> &list);
    template <typename T> void addTo(QList<T *> &list, T *element, int index);
    template <typename T> bool replaceIn(QList<T *> &list, T *old, T *replacement);
    template <typename T> bool removeFrom(QList<T *> &list, T *element);
    std::shared_ptr<QObject> ownerOf(const QObject *element) const;

    QHash<const QObject *, std::shared_ptr<QObject>> m_owned;
    QHash<const QObject *, std::shared_ptr<QObject>> m_retired;
};
