#include "app/optionschoices.h"

#include "core/enums.h"
#include "core/str2.h"
#include "core/translator.h"

#include <QMap>

QList<optionsChoices::language> optionsChoices::Languages()
{
    return {{QStringLiteral("ru"), QLocale::Russian, QStringLiteral("Russia.png")},
            {QStringLiteral("en"), QLocale::English, QStringLiteral("United Kingdom.png")},
            {QStringLiteral("by"), QLocale::Belarusian, QStringLiteral("Belarus.png")},
            {QStringLiteral("ua"), QLocale::Ukrainian, QStringLiteral("Ukraine.png")},
            {QStringLiteral("kz"), QLocale::Kazakh, QStringLiteral("Kazakhstan.png")},
            {QStringLiteral("uz"), QLocale::Uzbek, QStringLiteral("Uzbekistan.png")},
            {QStringLiteral("uzl"), QLocale::Uzbek, QStringLiteral("Uzbekistan.png")},
            {QStringLiteral("de"), QLocale::German, QStringLiteral("Germany.png")},
            {QStringLiteral("fr"), QLocale::French, QStringLiteral("France.png")},
            {QStringLiteral("es"), QLocale::Spanish, QStringLiteral("Spain.png")},
            {QStringLiteral("esl"), QLocale::Spanish, QStringLiteral("Spain.png")},
            {QStringLiteral("ro"), QLocale::Romanian, QStringLiteral("Romania.png")},
            {QStringLiteral("lt"), QLocale::Lithuanian, QStringLiteral("Lithuania.png")},
            {QStringLiteral("pl"), QLocale::Polish, QStringLiteral("Poland.png")},
            {QStringLiteral("cn"), QLocale::Chinese, QStringLiteral("China.png")}};
}

QString optionsChoices::LanguageName(const language &item)
{
    if (item.code == QLatin1String("en"))
        return QStringLiteral("English");
    // The two Uzbek scripts are told apart by each one's own word for the language.
    if (item.code == QLatin1String("uz") || item.code == QLatin1String("uzl"))
        return Translator::Tr(QStringLiteral("Uzbek"), item.code);
    if (item.code == QLatin1String("esl"))
        return QStringLiteral("Latin American Spanish");
    return Str2::LocaleLangName(item.locale);
}

QString optionsChoices::FlagPath(const language &item)
{
    return QStringLiteral(":/emb/img/emb/countries/") + item.flag;
}

QList<int> optionsChoices::MapIds()
{
    return {Enums::Map_Yandex, Enums::Map_Google, Enums::Map_Bing, Enums::Map_MapQuest};
}

QString optionsChoices::MapIcon(int id)
{
    switch (id) {
    case Enums::Map_Yandex:
        return QStringLiteral(":/map/img/map/yandex.png");
    case Enums::Map_Google:
        return QStringLiteral(":/map/img/map/google.png");
    case Enums::Map_Bing:
        return QStringLiteral(":/map/img/map/bing.png");
    case Enums::Map_MapQuest:
        return QStringLiteral(":/map/img/map/mapquest.png");
    default:
        return QString();
    }
}

QList<int> optionsChoices::MapTypesFromNames(const QStringList &ticked)
{
    QMap<int, QString> names;
    for (const int id : MapIds())
        names.insert(id, Str2::MapName(Enums::MapType(id)));
    const QStringList chosen =
        ticked.isEmpty() ? QStringList{names.value(Enums::Map_Google)} : ticked;
    QList<int> ids;
    for (const QString &name : chosen) {
        int found = 0;
        // In ascending id order, the first service of that name.
        for (auto it = names.cbegin(); it != names.cend() && !found; ++it) {
            if (it.value() == name)
                found = it.key();
        }
        ids << found;
    }
    return ids;
}

QStringList optionsChoices::DateFormats(const QString &separator)
{
    return {QStringLiteral("dd%1MM%1yyyy").arg(separator),
            QStringLiteral("MM%1dd%1yyyy").arg(separator),
            QStringLiteral("yyyy%1MM%1dd").arg(separator)};
}

QList<int> optionsChoices::ProxyTypes()
{
    // QNetworkProxy::NoProxy, HttpProxy, Socks5Proxy.
    return {NoProxy, 3, 1};
}

QString optionsChoices::ProxyTypeName(int type)
{
    switch (type) {
    case 3:
        return QStringLiteral("HTTP");
    case 1:
        return QStringLiteral("SOCKS5");
    default:
        return Translator::Tr(QStringLiteral("no"));
    }
}
