#include "runtime/html/htmlpage.h"

#include <QStringList>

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
} // namespace htmlPage
