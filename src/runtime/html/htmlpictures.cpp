#include "runtime/html/htmlpictures.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QUrl>

namespace htmlPage {
bool IsOutsideLink(const QString &link)
{
    static const QStringList starts{QStringLiteral("http://"), QStringLiteral("https://"),
                                    QStringLiteral("www."), QStringLiteral("file://")};
    for (const QString &start : starts) {
        if (link.startsWith(start, Qt::CaseSensitive))
            return true;
    }
    return false;
}

QString ResourceName(const QString &source)
{
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

bool IsFetchable(const QString &source)
{
    const QUrl url(source, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString CacheName(const QString &source)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha256).toHex());
}
} // namespace htmlPage
