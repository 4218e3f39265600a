#include "structure/servicemacrorules.h"

#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omoperation.h"

#include <algorithm>

QList<omField *> serviceMacroRules::TextSources(const omObject *object)
{
    return omObject::FindFieldsByTypes(object, {Enums::FT_String, Enums::FT_Composite});
}

QList<omField *> serviceMacroRules::StringFields(const omObject *object)
{
    return omObject::FindFieldsByTypes(object, {Enums::FT_String});
}

QList<omField *> serviceMacroRules::StringFieldsByName(const omObject *object)
{
    QList<omField *> fields = StringFields(object);
    // QString's operator< compares UTF-16 code units, case-sensitively.
    std::stable_sort(fields.begin(), fields.end(), [](const omField *a, const omField *b) {
        return a->PrefixedName() < b->PrefixedName();
    });
    return fields;
}

secretEntry::secretEntry(const QString &stored)
    : m_stored(stored), m_mask(omOperation::MaskedSecret(stored))
{}

QString secretEntry::Edited(const QString &text, int start, int length)
{
    // Undo can bring the mask back: the field is then untouched again and keeps the secret.
    if (!m_mask.isEmpty() && text == m_mask) {
        m_touched = false;
        return text;
    }
    const bool first = !m_touched;
    m_touched = true;
    if (!first || m_mask.isEmpty())
        return text;
    // The edit replaced a part of the mask around the selection: what it left of the mask on
    // either side goes, what was typed stays. A deletion leaves nothing.
    start = qBound(0, start, m_mask.size());
    length = qBound(0, length, m_mask.size() - start);
    int head = 0;
    while (head < start && head < text.size() && m_mask.at(head) == text.at(head))
        ++head;
    const int after = m_mask.size() - start - length;
    int tail = 0;
    while (tail < after && tail < text.size() - head &&
           m_mask.at(m_mask.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    const int typed = text.size() - head - tail;
    // Shorter than what the mask kept around the edit: something was deleted.
    if (head < start || tail < after || typed <= 0)
        return QString();
    return text.mid(head, typed);
}

QString secretEntry::Value(const QString &text) const
{
    // The mask stands for the stored secret and is never a secret itself.
    if (!m_touched || (!m_mask.isEmpty() && text.trimmed() == m_mask))
        return m_stored;
    return text.trimmed();
}
