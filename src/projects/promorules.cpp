#include "projects/promorules.h"

#include "core/str2.h"
#include "widgets/webpictures.h"

#include <QUrl>

bool promoRules::CacheIsOf(const QVariant &lastUpdate, qint64 day)
{
    bool ok = false;
    const qint64 stored = lastUpdate.toString().trimmed().toLongLong(&ok);
    return ok && stored == day;
}

QString promoRules::AttemptLanguage(const QString &lang, int attempt)
{
    return attempt >= 2 ? Str2::GetNearestLang(lang) : lang;
}

bool promoRules::IsFetchable(const QUrl &url)
{
    return webPictures::IsFetchable(url);
}

QString promoRules::PictureFileName(const QUrl &url)
{
    return webPictures::FileName(url);
}
