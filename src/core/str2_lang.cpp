#include "core/str2.h"

QString Str2::LangCode(QLocale::Language language)
{
    switch (language) {
    case QLocale::Belarusian:
        return QStringLiteral("by");
    case QLocale::Chinese:
        return QStringLiteral("cn");
    case QLocale::French:
        return QStringLiteral("fr");
    case QLocale::German:
        return QStringLiteral("de");
    case QLocale::Kazakh:
        return QStringLiteral("kz");
    case QLocale::Lithuanian:
        return QStringLiteral("lt");
    case QLocale::Polish:
        return QStringLiteral("pl");
    case QLocale::Romanian:
        return QStringLiteral("ro");
    case QLocale::Russian:
        return QStringLiteral("ru");
    case QLocale::Spanish:
        return QStringLiteral("es");
    case QLocale::Ukrainian:
        return QStringLiteral("ua");
    case QLocale::Uzbek:
        return QStringLiteral("uz");
    default:
        return QStringLiteral("en");
    }
}

QString Str2::LocaleLangName(QLocale::Language language)
{
    // The locale data names English "English" or "American English" depending on the country.
    QString name = language == QLocale::English ? QStringLiteral("english")
                                                : QLocale(language).nativeLanguageName();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString Str2::GetNearestLang(const QString &code)
{
    static const QStringList russianReaders = {QStringLiteral("ru"), QStringLiteral("by"),
                                               QStringLiteral("ua"), QStringLiteral("kz"),
                                               QStringLiteral("ro")};
    return russianReaders.contains(code) ? QStringLiteral("ru") : QStringLiteral("en");
}
