#include "core/serveranswers.h"

#include "core/str.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
QString textOf(const QJsonObject &object, const QString &key)
{
    return object.value(key).toVariant().toString();
}

// Times that differ by exactly an hour are one time read across a daylight-saving change.
bool sameTime(const QDateTime &local, const QDateTime &server)
{
    const qint64 diff = qAbs(local.secsTo(server));
    return diff == 0 || diff == 3600;
}
} // namespace

loginAnswer loginAnswer::Parse(const QByteArray &json)
{
    loginAnswer answer;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    const QJsonObject object = doc.object();
    if (doc.isNull() || doc.isEmpty() || object.isEmpty())
        return answer;
    answer.valid = true;
    if (object.contains(QStringLiteral("CID"))) {
        answer.hasClientId = true;
        answer.clientId = quint8(textOf(object, QStringLiteral("CID")).toUInt() & 0xFF);
    }
    if (object.contains(QStringLiteral("PageSize"))) {
        answer.hasPageSize = true;
        answer.pageSize = textOf(object, QStringLiteral("PageSize")).toInt();
    }
    if (object.contains(QStringLiteral("Storage"))) {
        answer.hasStorage = true;
        answer.storage = textOf(object, QStringLiteral("Storage"));
    }
    answer.structure = QString::fromUtf8(
        QByteArray::fromBase64(textOf(object, QStringLiteral("Struct")).toLatin1()));
    answer.allowedForms = textOf(object, QStringLiteral("AllowedForms"));
    answer.templates = textOf(object, QStringLiteral("Templates"));
    if (object.contains(QStringLiteral("UserData"))) {
        answer.hasUserData = true;
        answer.userData = textOf(object, QStringLiteral("UserData"));
    }
    if (object.contains(QStringLiteral("P"))) {
        answer.hasPage = true;
        const QByteArray bytes = textOf(object, QStringLiteral("P")).toUtf8();
        if (!bytes.isEmpty())
            answer.page = qUncompress(QByteArray::fromBase64(bytes));
    }
    if (object.contains(QStringLiteral("Resources"))) {
        answer.hasResources = true;
        answer.resources = QString::fromUtf8(
            QByteArray::fromBase64(textOf(object, QStringLiteral("Resources")).toLatin1()));
    }
    return answer;
}

QHash<QString, QString> ParseUserData(const QString &text)
{
    QHash<QString, QString> data;
    const QStringList items = text.split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList pair = item.split(Str::Sep4());
        if (pair.size() == 2)
            data.insert(pair.at(0), pair.at(1));
    }
    return data;
}

serverMessage serverMessage::Parse(const QByteArray &data)
{
    serverMessage message;
    const QStringList fields = QString::fromUtf8(data).split(Str::Sep2());
    if (fields.size() != 2)
        return message;
    message.valid = true;
    message.subCode = fields.at(0);
    message.text = fields.at(1);
    return message;
}

bool ParseChangeNotice(const QByteArray &data, journalRecord *record)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    const QJsonObject object = doc.object();
    if (doc.isNull() || doc.isEmpty() || object.isEmpty() ||
        !object.contains(QStringLiteral("action")))
        return false;
    record->action = textOf(object, QStringLiteral("action")).toInt();
    record->time = textOf(object, QStringLiteral("time"));
    record->objId = textOf(object, Str::TagObjId()).toInt();
    record->recKey = textOf(object, QStringLiteral("recKey"));
    record->user = textOf(object, QStringLiteral("user"));
    return true;
}

bool serverMessageQueue::Offer(const message &m)
{
    if (m_messages.isEmpty()) {
        m_messages.append(m);
        return true;
    }
    if (!CanIgnore(m.kind))
        m_messages.append(m);
    return false;
}

bool serverMessageQueue::CanIgnore(int kind) const
{
    for (const message &open : m_messages) {
        if (open.kind <= kind)
            return true;
    }
    return false;
}

bool serverMessageQueue::Closed(message *next)
{
    if (!m_messages.isEmpty())
        m_messages.removeFirst();
    if (m_messages.isEmpty())
        return false;
    *next = m_messages.first();
    return true;
}

namespace serverResources {
bool IsSafeName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")) ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    return !QFileInfo(name).isAbsolute();
}

QHash<QString, QDateTime> Parse(const QString &list)
{
    QHash<QString, QDateTime> times;
    const QStringList items = list.split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList fields = item.split(Str::Sep4(), Qt::SkipEmptyParts);
        if (fields.size() != 2 || !IsSafeName(fields.at(0)))
            continue;
        times.insert(fields.at(0),
                     QDateTime::fromString(fields.at(1), QStringLiteral("yyyyMMddHHmmss")));
    }
    return times;
}

QStringList Plan(const QDir &folder, const QHash<QString, QDateTime> &times)
{
    QStringList fetch;
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        const QString name = it.key();
        const QString copy = folder.filePath(Str::SysPrefix() + name);
        const QString own = folder.filePath(name);
        if (QFileInfo::exists(copy) && QFileInfo(copy).size() == 0)
            QFile::remove(copy);
        if (QFileInfo::exists(own) && QFileInfo(own).size() == 0)
            QFile::remove(own);
        if (QFileInfo::exists(copy)) {
            if (!sameTime(QFileInfo(copy).lastModified(), it.value()))
                fetch << name;
        } else if (QFileInfo::exists(own)) {
            QFile::copy(own, copy);
        } else {
            fetch << name;
        }
    }
    std::sort(fetch.begin(), fetch.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return fetch;
}
} // namespace serverResources
