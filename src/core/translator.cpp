#include "core/translator.h"

#include "core/textdecoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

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

QStringList Translator::QtTranslationNames(const QString &code)
{
    // The program's codes that differ from Qt's; the Latin-script Spanish and Uzbek files
    // share Qt's one catalogue of the language.
    static const QHash<QString, QString> qtCodes{{QStringLiteral("ru"), QStringLiteral("ru")},
                                                 {QStringLiteral("by"), QStringLiteral("be")},
                                                 {QStringLiteral("kz"), QStringLiteral("kk")},
                                                 {QStringLiteral("uz"), QStringLiteral("uz")},
                                                 {QStringLiteral("uzl"), QStringLiteral("uz")},
                                                 {QStringLiteral("de"), QStringLiteral("de")},
                                                 {QStringLiteral("fr"), QStringLiteral("fr")},
                                                 {QStringLiteral("es"), QStringLiteral("es")},
                                                 {QStringLiteral("esl"), QStringLiteral("es")},
                                                 {QStringLiteral("ua"), QStringLiteral("uk")},
                                                 {QStringLiteral("ro"), QStringLiteral("ro")},
                                                 {QStringLiteral("lt"), QStringLiteral("lt")},
                                                 {QStringLiteral("pl"), QStringLiteral("pl")},
                                                 {QStringLiteral("cn"), QStringLiteral("zh_CN")}};
    const QString qtCode = qtCodes.value(code);
    if (qtCode.isEmpty())
        return {};
    // Some languages come only in the older catalogue that holds all of Qt's texts.
    return {QStringLiteral("qtbase_") + qtCode, QStringLiteral("qt_") + qtCode};
}

void Translator::LoadQtTranslation()
{
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator);
        delete m_qtTranslator;
        m_qtTranslator = nullptr;
    }
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const QString &name : QtTranslationNames(m_current)) {
        auto *qt = new QTranslator(this);
        if (qt->load(name, folder)) {
            QCoreApplication::installTranslator(qt);
            m_qtTranslator = qt;
            return;
        }
        delete qt;
    }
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
            return found(*table, key, code);
    }
    QWriteLocker writer(&m_lock);
    auto table = m_tables.find(code);
    if (table == m_tables.end()) {
        table = m_tables.insert(code, {});
        loadLanguage(*table, code);
    }
    return found(*table, key, code);
}

QString Translator::found(const QHash<QString, QString> &table, const QString &key,
                          const QString &code)
{
    const auto entry = table.constFind(key);
    if (entry != table.constEnd())
        return *entry;
    if (m_recordMissing.loadRelaxed() && code != QLatin1String("en")) {
        QMutexLocker locker(&m_missingLock);
        m_missing.insert(key);
    }
    return key;
}

void Translator::SetRecordMissing(bool on)
{
    m_recordMissing.storeRelaxed(on ? 1 : 0);
}

QStringList Translator::MissingKeys() const
{
    QMutexLocker locker(&m_missingLock);
    QStringList keys = m_missing.values();
    keys.sort();
    return keys;
}

void Translator::ClearMissingKeys()
{
    QMutexLocker locker(&m_missingLock);
    m_missing.clear();
}

void Translator::loadLanguage(QHash<QString, QString> &table, const QString &code)
{
    QFile file(QStringLiteral(":/lang/lang/%1.lng").arg(code));
    if (file.open(QIODevice::ReadOnly))
        readLanguage(&file, table);
}

void Translator::readLanguage(QIODevice *device, QHash<QString, QString> &table)
{
    for (const QString &line : textDecoder::ReadLines(device, nullptr)) {
        const QStringList parts = line.split(QLatin1Char('|'));
        // Anything but "key|text" (lines of dashes, notes) is ignored.
        if (parts.size() == 2)
            table.insert(parts.at(0), parts.at(1).trimmed());
    }
}
