#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The choices the settings dialog offers, and how its answers turn into stored values.
class optionsChoices
{
public:
    struct language
    {
        QString code;
        QLocale::Language locale;
        // File in ":/emb/img/emb/countries/".
        QString flag;
    };
    // The interface languages in the order they are listed.
    static QList<language> Languages();
    // How a language is listed: its own name, with three that the locale data cannot name.
    static QString LanguageName(const language &item);
    static QString FlagPath(const language &item);

    // Map services in the order they are listed.
    static QList<int> MapIds();
    static QString MapIcon(int id);
    // The stored "MT": the ids of the ticked names in list order; none ticked gives the
    // service of id 1 alone, and a name no service has gives 0.
    static QList<int> MapTypesFromNames(const QStringList &ticked);

    // The date formats offered, with the locale's date separator.
    static QStringList DateFormats(const QString &separator);

    // Proxy types as listed, with their QNetworkProxy::ProxyType numbers.
    static QList<int> ProxyTypes();
    static QString ProxyTypeName(int type);
    static constexpr int NoProxy = 2;
};
