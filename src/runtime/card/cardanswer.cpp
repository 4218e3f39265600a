#include "runtime/card/cardanswer.h"

#include "core/str.h"

QList<cardAnswer::part> cardAnswer::SplitBatch(const QString &text)
{
    QList<part> parts;
    const QStringList answers = text.split(Str::Sep1(), Qt::SkipEmptyParts);
    for (const QString &answer : answers) {
        part one;
        const QStringList halves = answer.split(Str::SepM());
        one.wellFormed = halves.size() == 2;
        if (one.wellFormed) {
            one.messages = halves.at(0);
            const QStringList fields = halves.at(1).split(Str::Sep2());
            if (fields.size() >= 2) {
                bool ok = false;
                one.subCode = fields.at(0).toInt(&ok);
                if (!ok)
                    one.subCode = -1;
                one.fields = fields.mid(1);
            }
        }
        parts << one;
    }
    return parts;
}

QList<int> cardAnswer::SubCodes(const QList<part> &parts)
{
    QList<int> codes;
    for (const part &one : parts) {
        if (one.wellFormed && !one.fields.isEmpty())
            codes << one.subCode;
    }
    return codes;
}

QList<cardAnswer::item> cardAnswer::Values(const QString &field)
{
    QList<item> values;
    const QStringList items = field.split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &text : items) {
        const QStringList pair = text.split(Str::Sep6());
        bool ok = false;
        const int id = pair.value(0).toInt(&ok);
        if (pair.size() == 2 && ok)
            values << item(id, pair.at(1));
    }
    return values;
}

cardAnswer::saveResult cardAnswer::ParseSave(const QString &text)
{
    saveResult result;
    if (text.contains(Str::Sep5())) {
        result.kind = Clashes;
        const QStringList items = text.split(Str::Sep4(), Qt::SkipEmptyParts);
        for (const QString &one : items) {
            const QStringList pair = one.split(Str::Sep5(), Qt::SkipEmptyParts);
            bool ok = false;
            const int id = pair.value(0).toInt(&ok);
            if (pair.size() == 2 && ok)
                result.numbers << item(id, pair.at(1));
        }
        return result;
    }
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    if (ok && id >= 0) {
        result.kind = Saved;
        result.recordId = id;
        return result;
    }
    result.message = text;
    return result;
}
