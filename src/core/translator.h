#pragma once

#include "core/usingleton.h"

#include <QAtomicInt>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QStringList>

class QIODevice;
class QTranslator;

// Translates English keys into the interface language from the built-in language files
// ":/lang/lang/<code>.lng". A key that a table does not hold translates to itself.
class Translator : public QObject, public uSingleton<Translator>
{
    Q_OBJECT
public:
    explicit Translator(const QString &langCode, QObject *parent = nullptr);
    ~Translator() override;

    static Translator *instance() { return s_pInstance; }

    // Resets the language list and the tables and reads the current language's table.
    void LoadLanguages();
    QString CurrentLanguage() const { return m_current; }
    void SetCurrentLanguage(const QString &code) { m_current = code; }
    QStringList Languages() const { return m_languages; }

    // Qt's own texts (file dialogs, standard buttons) in the current language, from the
    // translations that Qt ships; a language that Qt has none for leaves them in English.
    // Call on the application's thread.
    void LoadQtTranslation();
    // The base names of Qt's translation files for a language code, the first to load wins
    // ("qtbase_de", "qt_de"); empty for English and for a code the program does not know.
    static QStringList QtTranslationNames(const QString &code);

    static QString Tr(const QString &key);
    // An empty code means the current language; an unlisted code returns the key.
    static QString Tr(const QString &key, const QString &langCode);

    // Reads one language file into the table; a missing file leaves it unchanged.
    static void loadLanguage(QHash<QString, QString> &table, const QString &code);
    // Reads the "key|text" lines of an open language file into the table.
    static void readLanguage(QIODevice *device, QHash<QString, QString> &table);

    // For tests: while on, every key that the table of a language other than English lacks
    // is noted (English shows most keys as they are).
    void SetRecordMissing(bool on);
    QStringList MissingKeys() const;
    void ClearMissingKeys();

private:
    QString translate(const QString &key, const QString &langCode);
    QString found(const QHash<QString, QString> &table, const QString &key, const QString &code);

    QStringList m_languages;
    QString m_current;
    QHash<QString, QHash<QString, QString>> m_tables;
    // Worker threads word numbers and dates too; a table read on first use must not be
    // inserted while another thread looks up a word.
    QReadWriteLock m_lock;
    QTranslator *m_qtTranslator = nullptr;
    QAtomicInt m_recordMissing;
    mutable QMutex m_missingLock;
    QSet<QString> m_missing;
};

// Sources that translate keys outside any QObject say `using trKeys::tr;` (or trKey): one
// definition, so the files of a library can be compiled together.
namespace trKeys {
inline QString tr(const char *key)
{
    return Translator::Tr(QString::fromUtf8(key));
}
// The same, for classes whose own tr would shadow it.
inline QString trKey(const char *key)
{
    return Translator::Tr(QString::fromUtf8(key));
}
} // namespace trKeys
