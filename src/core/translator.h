#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

// Translates English keys into the interface language from the built-in language files.
class Translator : public QObject
{
    Q_OBJECT
public:
    explicit Translator(const QString &langCode, QObject *parent = nullptr);
    ~Translator() override;

    static Translator *instance() { return s_instance; }

    void LoadLanguages();
    QString CurrentLanguage() const { return m_current; }
    void SetCurrentLanguage(const QString &code) { m_current = code; }
    QStringList Languages() const { return m_languages; }

    static QString Tr(const QString &key);
    static QString Tr(const QString &key, const QString &langCode);

private:
    static Translator *s_instance;
    QString m_current;
    QStringList m_languages;
    QHash<QString, QHash<QString, QString>> m_tables;
};
