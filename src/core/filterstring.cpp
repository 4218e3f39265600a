#include "core/filterstring.h"

#include "core/str.h"

#include <QRegularExpression>

namespace {
constexpr int PositionKey = 100;
constexpr int TagAnswerPieces = 2;
constexpr int FilterDataParts = 2;

QString item(const QString &key, const QString &value)
{
    return Str::FMT3().arg(Str::Sep4(), key, value);
}
} // namespace

QString filterString::Key(int type, int kind)
{
    if (kind == 0)
        return QString::number(type);
    return Str::FMT3().arg(Str::Sep5(), QString::number(type), QString::number(kind));
}

QString filterString::Value(int fieldId, const QString &text)
{
    return Str::FMT3().arg(Str::Sep5(), QString::number(fieldId), text);
}

QString filterString::Build(const QList<Filter> &filters, int recordToSelect)
{
    QStringList items;
    for (const Filter &filter : filters) {
        for (auto it = filter.cbegin(); it != filter.cend(); ++it)
            items << item(it.key(), it.value());
    }
    if (recordToSelect != -1)
        items << item(QString::number(PositionKey), Value(recordToSelect, QStringLiteral("-1")));
    return items.join(Str::Sep3());
}

QString filterString::TextValue(const QString &typed)
{
    return typed.toUpper();
}

QStringList filterString::Tags(const QString &typed)
{
    QStringList tags;
    const QStringList pieces = typed.trimmed().split(Str::Comma(), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty())
            tags << tag;
    }
    return tags;
}

QString filterString::TagsValue(const QStringList &tags)
{
    return tags.join(Str::Comma()).toUpper();
}

QString filterString::DateValue(const QString &beginDay, const QString &endDay)
{
    if (beginDay.isEmpty() && endDay.isEmpty())
        return QString();
    return beginDay + Str::Semicolon() + endDay;
}

QString filterString::NumberValue(const QString &first, const QString &second)
{
    if (first.isEmpty() && second.isEmpty())
        return QString();
    return first + Str::Semicolon() + second;
}

QString filterString::CombinationValue(bool logic, const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    return Str::FMT3().arg(Str::Sep6(), logic ? QStringLiteral("1") : QStringLiteral("0"), stored);
}

bool filterString::HoldsSeparator(const QString &typed)
{
    // Tags are trimmed before they are joined, so blanks after a last bar do not help.
    return typed.contains(QStringLiteral("||")) || typed.trimmed().endsWith(QLatin1Char('|'));
}

bool filterString::PutUserData(QString *text, const QHash<QString, QString> &userData)
{
    const QString open = QStringLiteral("[%1.").arg(Str::TildaUser());
    const int start = text->indexOf(open, 0, Qt::CaseInsensitive);
    const int close = start < 0 ? -1 : text->indexOf(QLatin1Char(']'), start + open.size());
    if (start < 0 || close < 0)
        return false;
    const QString key = text->mid(start + open.size(), close - start - open.size());
    const QString mark = QStringLiteral("[%1.%2]").arg(Str::TildaUser(), key);
    text->replace(QRegularExpression(QRegularExpression::escape(mark),
                                     QRegularExpression::CaseInsensitiveOption),
                  userData.value(key));
    return true;
}

QString filterString::PresetLinkText(const QString &text, bool local,
                                     const QHash<QString, QString> &userData, bool *send)
{
    *send = true;
    QString result = text;
    if (result.contains(Str::TildaUser(), Qt::CaseInsensitive)) {
        if (local) {
            *send = false;
            return QString();
        }
        if (!PutUserData(&result, userData))
            *send = false;
    }
    return result;
}

QString filterString::ValueRequest(int fieldId, int objectId, int firstFieldId, const QString &text)
{
    QString quoted = text;
    quoted.replace(Str::DblQuote(), QStringLiteral("\"\""));
    return QStringList{QString::number(fieldId), QString::number(objectId),
                       QString::number(firstFieldId), quoted}
        .join(Str::Semicolon());
}

QList<QPair<int, int>> filterString::FilterDataAnswer(const QString &part)
{
    QList<QPair<int, int>> entries;
    const QStringList pieces = part.split(Str::Sep2());
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(Str::Sep3(), Qt::SkipEmptyParts);
        if (parts.size() != FilterDataParts)
            continue;
        bool fieldOk = false;
        bool recordOk = false;
        const int fieldId = parts.at(0).toInt(&fieldOk);
        const int recordId = parts.at(1).toInt(&recordOk);
        if (fieldOk && recordOk)
            entries.append({fieldId, recordId});
    }
    return entries;
}

bool filterString::TagAnswer(const QString &answer, int *fieldId, QString *tags)
{
    const QStringList pieces = answer.split(Str::Sep2());
    if (pieces.size() != TagAnswerPieces)
        return false;
    bool ok = false;
    *fieldId = pieces.at(0).toInt(&ok);
    if (!ok)
        return false;
    *tags = pieces.at(1);
    return true;
}
