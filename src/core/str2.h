#pragma once

#include <QLocale>
#include <QString>

// Display names and codes derived from enumerations and system values.
class Str2
{
public:
    // Interface language code for a system language; "en" for languages without a file.
    static QString LangCode(QLocale::Language language);
    // The language's name for itself, first letter upper-cased.
    static QString LocaleLangName(QLocale::Language language);
    // Content language of the news panel for an interface language: "ru" or "en".
    static QString GetNearestLang(const QString &code);
};
