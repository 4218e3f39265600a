#include "structure/structurestore.h"

#include "model/omform.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "storage/structurereader.h"

#include <algorithm>

namespace {
template <typename T> T *findByName(const QList<T *> &items, const QString &name, bool prefixed)
{
    for (T *item : items) {
        if ((prefixed ? item->PrefixedName() : item->name) == name)
            return item;
    }
    return nullptr;
}

template <typename T> int nextAfter(const QList<T *> &items, int counter)
{
    int next = std::max(counter, 1);
    for (const T *item : items)
        next = std::max(next, item->id + 1);
    return next;
}
} // namespace

structureStore::structureStore() = default;

// The shared pointers delete what nobody else shares.
structureStore::~structureStore() = default;

std::shared_ptr<QObject> structureStore::ownerOf(const QObject *element) const
{
    const std::shared_ptr<QObject> owner = m_owned.value(element);
    return owner ? owner : m_retired.value(element);
}

void structureStore::own(QObject *element)
{
    if (!element || m_owned.contains(element))
        return;
    std::shared_ptr<QObject> owner = m_retired.take(element);
    m_owned.insert(element, owner ? owner : std::shared_ptr<QObject>(element));
}

void structureStore::retire(QObject *element)
{
    if (!element)
        return;
    std::shared_ptr<QObject> owner = m_owned.take(element);
    // An element someone put on a list directly is kept all the same.
    if (!owner && !m_retired.contains(element))
        owner.reset(element);
    if (owner)
        m_retired.insert(element, owner);
}

template <typename T> void structureStore::retireAll(QList<T *> &list)
{
    for (T *element : qAsConst(list))
        retire(element);
    list.clear();
}

template <typename T> void structureStore::addTo(QList<T *> &list, T *element, int index)
{
    own(element);
    list.insert(index < 0 ? list.size() : std::min(index, int(list.size())), element);
}

void structureStore::AddObject(omObject *object, int index)
{
    addTo(objList, object, index);
}

void structureStore::AddForm(omForm *form, int index)
{
    addTo(formList, form, index);
}

void structureStore::AddMacro(omOperation *macro, int index)
{
    addTo(macroList, macro, index);
}

template <typename T> bool structureStore::replaceIn(QList<T *> &list, T *old, T *replacement)
{
    const int at = list.indexOf(old);
    if (at < 0 || !replacement)
        return false;
    list[at] = replacement;
    own(replacement);
    retire(old);
    return true;
}

template <typename T> bool structureStore::removeFrom(QList<T *> &list, T *element)
{
    if (!list.removeOne(element))
        return false;
    retire(element);
    return true;
}

bool structureStore::ReplaceObject(omObject *old, omObject *replacement)
{
    return replaceIn(objList, old, replacement);
}

bool structureStore::ReplaceForm(omForm *old, omForm *replacement)
{
    return replaceIn(formList, old, replacement);
}

bool structureStore::ReplaceMacro(omOperation *old, omOperation *replacement)
{
    return replaceIn(macroList, old, replacement);
}

bool structureStore::RemoveObject(omObject *object)
{
    return removeFrom(objList, object);
}

bool structureStore::RemoveForm(omForm *form)
{
    return removeFrom(formList, form);
}

bool structureStore::RemoveMacro(omOperation *macro)
{
    return removeFrom(macroList, macro);
}

void structureStore::clearStruct()
{
    projInfo = projectInfo();
    ClearObjectsAndConstants();
    retireAll(formList);
    retireAll(macroList);
    ofOrder.clear();
    macroOrder.clear();
    ofTemplates.clear();
    nextOFId = 1;
    nextMacroId = 1;
}

void structureStore::ClearObjectsAndConstants()
{
    retireAll(objList);
    projectConstants.clear();
}

void structureStore::TakeRead(structureReader &reader)
{
    clearStruct();
    for (omObject *object : reader.TakeObjects())
        AddObject(object);
    for (omForm *form : reader.TakeForms())
        AddForm(form);
    for (omOperation *macro : reader.TakeMacros())
        AddMacro(macro);
    ofOrder = reader.Order();
    macroOrder = reader.MacroOrder();
    projectConstants = reader.Constants();
    projInfo = reader.Info();
    nextOFId = reader.NextId();
    nextMacroId = reader.NextMacroId();
    FixCounters();
}

void structureStore::FixCounters()
{
    nextOFId = nextAfter(formList, nextAfter(objList, nextOFId));
    nextMacroId = nextAfter(macroList, nextMacroId);
}

omObject *structureStore::FindObjByName(const QString &name, bool prefixed) const
{
    return findByName(objList, name, prefixed);
}

omForm *structureStore::FindFormByName(const QString &name, bool prefixed) const
{
    return findByName(formList, name, prefixed);
}

QList<omForm *> structureStore::FindObjForms(int objectId) const
{
    QList<omForm *> forms;
    for (omForm *form : formList) {
        if (form->objectId == objectId)
            forms.append(form);
    }
    return forms;
}

QList<omForm *> structureStore::FindEqualLinkForms(int first, int second) const
{
    QList<omForm *> forms;
    for (omForm *form : formList) {
        if (form->type != Enums::FormT_List)
            continue;
        const auto *list = static_cast<const omFormLink *>(form);
        for (const omFormChild *child : list->children) {
            if (child->relation == Enums::Rel_Equal &&
                (child->childObjectId == first || child->childObjectId == second))
                forms.append(form);
        }
    }
    return forms;
}

QStringList structureStore::getExistingMacroNames() const
{
    QStringList names;
    for (const omOperation *macro : macroList)
        names << macro->PrefixedName();
    return names;
}

QStringList structureStore::getExistingOFNames() const
{
    QStringList names;
    for (const omObject *object : objList)
        names << object->PrefixedName();
    for (const omForm *form : formList)
        names << form->PrefixedName();
    return names;
}
