#pragma once

#include "fuzzcommon.h"

#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

// What must hold for any model element a reader made, however odd its input: the element
// written to the structure file and read back is the same element, and a copy is the same.
namespace fuzz {

// Shows both elements when they differ, so that a broken invariant says where.
inline bool sameJson(const QJsonObject &actual, const QJsonObject &expected)
{
    if (actual == expected)
        return true;
    std::fprintf(stderr, "written: %s\nreread:  %s\n",
                 QJsonDocument(expected).toJson(QJsonDocument::Compact).constData(),
                 QJsonDocument(actual).toJson(QJsonDocument::Compact).constData());
    return false;
}

// The element without the empty objects in its lists: an element a writer cannot write (a
// link-to-field column without its inner column) comes out empty, and readers skip it.
inline QJsonValue withoutEmptyElements(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray kept;
        for (const QJsonValue &item : value.toArray()) {
            if (!(item.isObject() && item.toObject().isEmpty()))
                kept.append(withoutEmptyElements(item));
        }
        return kept;
    }
    if (value.isObject()) {
        QJsonObject kept;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            kept.insert(it.key(), withoutEmptyElements(it.value()));
        return kept;
    }
    return value;
}

inline QJsonObject withoutEmptyElements(const QJsonObject &element)
{
    return withoutEmptyElements(QJsonValue(element)).toObject();
}

inline int intOf(const QJsonObject &element, const char *key)
{
    const QLatin1String name(key);
    return element.contains(name) ? element.value(name).toInt() : -1;
}

// The way the structure reader makes a form from its element.
inline std::unique_ptr<omForm> formFromJson(const QJsonObject &element)
{
    std::unique_ptr<omForm> form(
        omForm::createForm(Enums::FormType(intOf(element, "t")), intOf(element, "id"),
                           element.value(QLatin1String("n")).toString(), intOf(element, "oid")));
    if (form)
        form->LoadJson(element);
    return form;
}

// An element read from the older XML may shed, on its first write, what the structure file
// cannot hold (a balance filter field without an id); converted says so. After that, what is
// written reads back the same.
// An object without fields reads no initial records: one read from a damaged file whose field
// elements were all unreadable sheds its records on the first write.
inline bool shedsRecords(const omObject &object)
{
    return object.fields.isEmpty() && !object.initialRecords.isEmpty();
}

// The object's element as a reader gives it back.
inline QJsonObject readBackJson(omObject &object)
{
    QJsonObject element = object.ToJsonObject();
    if (shedsRecords(object))
        element.remove(QLatin1String("IR"));
    return element;
}

inline void checkObject(omObject &object, bool converted = false)
{
    FUZZ_CHECK(object.fields.size() == object.fieldIds.size());
    converted = converted || shedsRecords(object);
    QJsonObject written = object.ToJsonObject();
    omObject copy(object);
    FUZZ_CHECK(sameJson(copy.ToJsonObject(), written));
    for (int round = converted ? 0 : 1; round < 2; ++round) {
        omObject reread(-1, QString(), -1);
        reread.LoadJson(written);
        const QJsonObject again = reread.ToJsonObject();
        if (round == 1)
            FUZZ_CHECK(sameJson(again, written));
        written = again;
    }
}

// A result form read back may raise its next result-column id (a stored 1 becomes the highest
// column id plus one); it never lowers it. Gives the element without that id.
inline QJsonObject withoutNextResultId(const QJsonObject &written, const QJsonObject &reread)
{
    QJsonObject results = reread.value(QLatin1String("RF")).toObject();
    const QLatin1String key("nrfid");
    FUZZ_CHECK(results.value(key).toInt() >= written.value(QLatin1String("RF"))[key].toInt());
    results.remove(key);
    QJsonObject element = reread;
    element.insert(QLatin1String("RF"), results);
    return element;
}

// List and result forms are never saved without columns, and their readers stop at an empty
// column list; one read from a damaged file whose columns were all unreadable is normalised
// like an element converted from the older XML.
inline bool withoutColumns(const omForm &form, const QJsonObject &written)
{
    return (form.type == Enums::FormT_List || form.type == Enums::FormT_Result) &&
           withoutEmptyElements(written).value(QLatin1String("FF")).toArray().isEmpty();
}

// A list form always shows its first column. When its first column is one the writer cannot
// write, the next read skips it and the column after it becomes the first, shown from then on.
inline bool leadsWithUnwritableColumn(const omForm &form, const QJsonObject &written)
{
    const QJsonArray columns = written.value(QLatin1String("FF")).toArray();
    return form.type == Enums::FormT_List && !columns.isEmpty() && columns.first().isObject() &&
           columns.first().toObject().isEmpty();
}

inline void checkForm(omForm &form, bool converted = false)
{
    QJsonObject written = form.ToJsonObject();
    FUZZ_CHECK(!written.isEmpty());
    // Columns a writer cannot write come out as empty elements, which the next read skips but
    // which still count as columns for it; only the read after that stops at the empty list.
    const bool columnless = withoutColumns(form, written);
    int round = columnless ? -1 : converted || leadsWithUnwritableColumn(form, written) ? 0 : 1;
    for (; round < 2; ++round) {
        const std::unique_ptr<omForm> reread = formFromJson(written);
        FUZZ_CHECK(reread);
        const QJsonObject again = reread->ToJsonObject();
        const QJsonObject expected = withoutEmptyElements(written);
        if (round == 1 && form.type == Enums::FormT_Result)
            FUZZ_CHECK(sameJson(withoutNextResultId(written, again),
                                withoutNextResultId(written, expected)));
        else if (round == 1)
            FUZZ_CHECK(sameJson(again, expected));
        written = again;
    }
}

inline void checkMacro(omOperation &macro)
{
    const QJsonObject written = macro.ToJsonObject();
    const std::unique_ptr<omOperation> reread(omOperation::createMacro(macro.type));
    FUZZ_CHECK(reread);
    reread->LoadJson(written);
    FUZZ_CHECK(sameJson(reread->ToJsonObject(), written));
    const std::unique_ptr<omOperation> copy(omOperation::createMacro(&macro));
    FUZZ_CHECK(copy && sameJson(copy->ToJsonObject(), written));
}

} // namespace fuzz
