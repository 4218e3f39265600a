#include "widgets/safelinks.h"

#include <QDesktopServices>
#include <QUrl>

bool safeLinks::IsSafe(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

bool safeLinks::Open(const QUrl &url)
{
    return IsSafe(url) && QDesktopServices::openUrl(url);
}
