#include "core/translator.h"

#include <QFile>
#include <QTextStream>

Translator::Translator(const QString &langCode, QObject *parent)
    : QObject(parent), m_current(langCode)
{
    s_pInstance = this;
}

Translator::~Translator()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void Translator::LoadLanguages()
{
    m_languages = QStringList{QStringLiteral("en"),  QStringLiteral("ru"), QStringLiteral("by"),
                              QStringLiteral("kz"),  QStringLiteral("uz"), QStringLiteral("uzl"),
                              QStringLiteral("de"),  QStringLiteral("fr"), QStringLiteral("es"),
                              QStringLiteral("esl"), QStringLiteral("ua"), QStringLiteral("ro"),
                              QStringLiteral("lt"),  QStringLiteral("pl"), QStringLiteral("cn")};
    QWriteLocker locker(&m_lock);
    m_tables.clear();
    if (m_languages.contains(m_current))
        loadLanguage(m_tables[m_current], m_current);
}

QString Translator::Tr(const QString &key)
{
    return Tr(key, QString());
}

QString Translator::Tr(const QString &key, const QString &langCode)
{
    return s_pInstance ? s_pInstance->translate(key, langCode) : key;
}

QString Translator::translate(const QString &key, const QString &langCode)
{
    const QString code = langCode.isEmpty() ? m_current : langCode.toLower();
    if (!m_languages.contains(code))
        return key;
    {
        QReadLocker reader(&m_lock);
        const auto table = m_tables.constFind(code);
        if (table != m_tables.constEnd())
            return table->value(key, key);
    }
    QWriteLocker writer(&m_lock);
    auto table = m_tables.find(code);
    if (table == m_tables.end()) {
        table = m_tables.insert(code, {});
        loadLanguage(*table, code);
    }
    return table->value(key, key);
}

void Translator::loadLanguage(QHash<QString, QString> &table, const QString &code)
{
    QFile file(QStringLiteral(":/lang/lang/%1.lng").arg(code));
    if (file.open(QIODevice::ReadOnly))
        readLanguage(&file, table);
}

void Translator::readLanguage(QIODevice *device, QHash<QString, QString> &table)
{
    QTextStream in(device);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList parts = line.split(QLatin1Char('|'));
        // Anything but "key|text" (lines of dashes, notes) is ignored.
        if (parts.size() == 2)
            table.insert(parts.at(0), parts.at(1).trimmed());
    }
}
