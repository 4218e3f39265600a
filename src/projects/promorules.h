#pragma once

#include <QString>
#include <QVariant>

class QUrl;

// What the start page's news panel decides without a window: whether the cached news is
// today's, the language of each attempt, which pictures may be fetched and under which
// name they are kept.
class promoRules
{
public:
    // The stored "LU" (a day number, possibly empty) names that day.
    static bool CacheIsOf(const QVariant &lastUpdate, qint64 day);
    // The language asked for on that attempt (1 or 2): the second asks in the nearest
    // language the feed is written in.
    static QString AttemptLanguage(const QString &lang, int attempt);
    // Pictures come only from web addresses.
    static bool IsFetchable(const QUrl &url);
    // A picture's file in the cache, named after its address: two addresses never share a
    // file, and the name tells nothing of where it came from.
    static QString PictureFileName(const QUrl &url);
};
