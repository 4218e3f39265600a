#include "core/translator.h"

Translator *Translator::s_instance = nullptr;

Translator::Translator(const QString &langCode, QObject *parent)
    : QObject(parent), m_current(langCode)
{
    s_instance = this;
}

Translator::~Translator()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void Translator::LoadLanguages()
{
    m_languages.clear();
    m_tables.clear();
}

QString Translator::Tr(const QString &key)
{
    return key;
}

QString Translator::Tr(const QString &key, const QString &)
{
    return key;
}
