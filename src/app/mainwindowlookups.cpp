// Lookups in the open project's structure, and the services built on them that many windows
// share: the request of one field's value, the display text of a stored value, full names
// of linked fields and column alignment.
#include "app/mainwindow.h"

#include "core/str.h"
#include "app/eventeater.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "engine/fielddisplay.h"
#include "model/omfieldlinkfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

namespace {
constexpr int AlignLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;

QString item(const QString &table, int fid)
{
    return table + Str::Sep5() + QString::number(fid);
}

// A link object between objects a and b is read as "a_b", the smaller id first.
QString requestTable(const omObject *object)
{
    if (object->type == Enums::OT_Link) {
        const QList<omObjLinkField *> links = omObject::FindInnerLinks(object);
        const int a = links.at(0)->objectId;
        const int b = links.at(1)->objectId;
        return QStringLiteral("%1_%2").arg(qMin(a, b)).arg(qMax(a, b));
    }
    return QString::number(object->id);
}

bool isLinkType(const omField *field)
{
    return field->type == Enums::FT_Object || field->type == Enums::FT_FieldLink;
}

} // namespace

omObject *MainWindow::FindObj(int id) const
{
    return objectsPage ? objectsPage->FindObj(id) : nullptr;
}

QList<omObject *> MainWindow::GetObjects() const
{
    return objectsPage ? objectsPage->Objects() : QList<omObject *>();
}

omForm *MainWindow::FindForm(int id) const
{
    return objectsPage ? objectsPage->FindForm(id) : nullptr;
}

omOperation *MainWindow::FindOperation(int id) const
{
    return objectsPage ? objectsPage->FindOperation(id) : nullptr;
}

omObject *MainWindow::FindLinkObj(int first, int second) const
{
    return objectsPage ? objectsPage->FindLinkObj(first, second) : nullptr;
}

omObject *MainWindow::FindObjByName(const QString &name, bool prefixed) const
{
    return objectsPage ? objectsPage->FindObjByName(name, prefixed) : nullptr;
}

omForm *MainWindow::FindFormByName(const QString &name, bool prefixed) const
{
    return objectsPage ? objectsPage->FindFormByName(name, prefixed) : nullptr;
}

QList<omForm *> MainWindow::GetForms() const
{
    return objectsPage ? objectsPage->formList : QList<omForm *>();
}

QList<omOperation *> MainWindow::GetMacros() const
{
    return objectsPage ? objectsPage->macroList : QList<omOperation *>();
}

QList<int> MainWindow::GetOrder() const
{
    return objectsPage ? objectsPage->ofOrder : QList<int>();
}

QList<int> MainWindow::GetOrderMacro() const
{
    return objectsPage ? objectsPage->macroOrder : QList<int>();
}

QList<int> MainWindow::GetOFTemplates() const
{
    return objectsPage ? objectsPage->ofTemplates : QList<int>();
}

QHash<QString, QString> *MainWindow::GetConstants() const
{
    return objectsPage ? &objectsPage->projectConstants : nullptr;
}

QStringList MainWindow::ConstantNames() const
{
    const QHash<QString, QString> *constants = GetConstants();
    return constants ? constants->keys() : QStringList();
}

QHash<QString, omObject *> MainWindow::GetEmbeddedObjects() const
{
    return objectsPage ? objectsPage->embeddedObjects : QHash<QString, omObject *>();
}

QFont MainWindow::GetFont() const
{
    QFont font(settings->fontFamily, settings->fontSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QFontMetrics MainWindow::GetFontMetrics() const
{
    return QFontMetrics(GetFont());
}

omField *MainWindow::shownField(const omObject *obj, const omField *field, omObjLinkField **link,
                                omObject **linked) const
{
    const auto *fieldLink = dynamic_cast<const omFieldLinkField *>(field);
    auto *through =
        fieldLink ? dynamic_cast<omObjLinkField *>(omObject::FindField(obj, fieldLink->linkFid))
                  : nullptr;
    omObject *target = through ? FindObj(through->objectId) : nullptr;
    if (link)
        *link = through;
    if (linked)
        *linked = target;
    return target ? omObject::FindField(target, fieldLink->linkedFid) : nullptr;
}

int MainWindow::linkStepLimit() const
{
    return objectsPage ? objectsPage->objList.size() + 1 : 1;
}

QString MainWindow::GetFieldRequest(omObject *obj, omField *field, QString prefix) const
{
    return fieldRequest(obj, field, prefix, 0);
}

QString MainWindow::fieldRequest(omObject *obj, omField *field, QString acc, int steps) const
{
    if (!obj || !field || steps > linkStepLimit())
        return acc;
    if (obj->type == Enums::OT_Link && omObject::FindInnerLinks(obj).size() != 2)
        return acc;
    const QString table = requestTable(obj);
    const auto separate = [&acc] {
        if (!acc.isEmpty())
            acc += Str::Sep4();
    };

    switch (field->type) {
    case Enums::FT_Object: {
        const int linkedId = static_cast<omObjLinkField *>(field)->objectId;
        omObject *linked = FindObj(linkedId);
        if (!linked)
            return QString();
        separate();
        // The system object is read as the stored value only.
        if (linked->id == 0)
            return acc + item(table, field->id);
        omField *display = omObject::GetFirstField(linked);
        if (!display)
            return acc;
        acc += item(table, field->id);
        if (obj->type == Enums::OT_List && isLinkType(display))
            return fieldRequest(linked, display, acc, steps + 1);
        return acc + Str::Sep4() + item(QString::number(linkedId), display->id);
    }
    case Enums::FT_FieldLink: {
        omObjLinkField *link = nullptr;
        omObject *linked = nullptr;
        omField *shown = shownField(obj, field, &link, &linked);
        if (!linked)
            return QString();
        separate();
        acc += item(table, link->id);
        if (!shown)
            return acc;
        if (isLinkType(shown))
            return fieldRequest(linked, shown, acc, steps + 1);
        return acc + Str::Sep4() + item(QString::number(link->objectId), shown->id);
    }
    case Enums::FT_Hint:
        return QString();
    default:
        separate();
        return acc + item(table, field->id);
    }
}

QString MainWindow::GetFormattedValueForField(QString value, const omObject *obj, omField *field,
                                              bool zeroAsEmpty, bool removeGroupSeparators) const
{
    return fieldDisplay::Format(objectsPage, value, obj, field, zeroAsEmpty, removeGroupSeparators);
}

omField *MainWindow::GetFLinkInnerField(const omObject *obj, omField *field) const
{
    return fieldDisplay::InnerField(objectsPage, obj, field);
}

int MainWindow::GetFieldAlignment(const omObject *obj, omField *field) const
{
    if (!field)
        return AlignLeftCentred;
    if (field->type == Enums::FT_Object) {
        omObject *linked = FindObj(static_cast<omObjLinkField *>(field)->objectId);
        return linked ? omObject::GetFieldAlignment(field, linked) : AlignLeftCentred;
    }
    if (field->type == Enums::FT_FieldLink) {
        omField *shown = shownField(obj, field, nullptr, nullptr);
        if (!shown)
            return AlignLeftCentred;
        const auto *shownLink = dynamic_cast<omObjLinkField *>(shown);
        return omObject::GetFieldAlignment(shown,
                                           shownLink ? FindObj(shownLink->objectId) : nullptr);
    }
    return omObject::GetFieldAlignment(field, nullptr);
}

QString MainWindow::GetObjLinkFullName(omField *field, QString prefix) const
{
    return objLinkFullName(field, prefix, 0);
}

QString MainWindow::objLinkFullName(omField *field, QString prefix, int steps) const
{
    const auto *link = dynamic_cast<omObjLinkField *>(field);
    if (!link || link->objectId == -1 || steps > linkStepLimit())
        return QString();
    omObject *linked = FindObj(link->objectId);
    omField *display = omObject::GetFirstField(linked);
    if (!display)
        return QString();
    QString text = prefix + field->PrefixedName() + Str::Dot();
    if (display->type == Enums::FT_Object) {
        text += display->PrefixedName();
        omField *next =
            omObject::GetFirstField(FindObj(static_cast<omObjLinkField *>(display)->objectId));
        if (!next)
            return QString();
        text += Str::Dot();
        if (next->type == Enums::FT_Object)
            return objLinkFullName(next, text, steps + 1);
        return text + next->PrefixedName();
    }
    if (display->type == Enums::FT_FieldLink)
        return fLinkFullName(linked, display, text, steps + 1);
    return text + display->PrefixedName();
}

QString MainWindow::GetFLinkFullName(const omObject *obj, omField *field, QString prefix) const
{
    return fLinkFullName(obj, field, prefix, 0);
}

QString MainWindow::fLinkFullName(const omObject *obj, omField *field, QString prefix,
                                  int steps) const
{
    const auto *fieldLink = dynamic_cast<omFieldLinkField *>(field);
    if (!fieldLink || fieldLink->linkFid == -1 || fieldLink->linkedFid == -1 ||
        steps > linkStepLimit())
        return QString();
    omObjLinkField *link = nullptr;
    omObject *linked = nullptr;
    omField *shown = shownField(obj, field, &link, &linked);
    if (!shown)
        return QString();
    QString text = prefix + link->PrefixedName() + Str::Dot();
    if (shown->type == Enums::FT_Object) {
        const omField *display =
            omObject::GetFirstField(FindObj(static_cast<omObjLinkField *>(shown)->objectId));
        if (!display)
            return QString();
        return text + shown->PrefixedName() + Str::Dot() + display->PrefixedName();
    }
    if (shown->type == Enums::FT_FieldLink)
        return fLinkFullName(linked, shown, text, steps + 1);
    return text + shown->PrefixedName();
}

QList<omField *> MainWindow::FindLinksToObject(omObject *obj, int objId, bool withFieldLinks) const
{
    QList<omField *> result;
    if (!obj)
        return result;
    for (omField *field : qAsConst(obj->fields)) {
        if (field->type == Enums::FT_Object) {
            if (static_cast<omObjLinkField *>(field)->objectId == objId)
                result.append(field);
            continue;
        }
        if (!withFieldLinks || field->type != Enums::FT_FieldLink)
            continue;
        const auto *shown =
            dynamic_cast<omObjLinkField *>(shownField(obj, field, nullptr, nullptr));
        if (shown && shown->objectId == objId)
            result.append(field);
    }
    return result;
}

QObject *MainWindow::GetListEventFilter() const
{
    return eater;
}
