#include "projects/promorules.h"

#include "core/str2.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringList>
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
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString promoRules::PictureFileName(const QUrl &url)
{
    static const QStringList kinds = {QStringLiteral("png"), QStringLiteral("jpg"),
                                      QStringLiteral("jpeg"), QStringLiteral("gif"),
                                      QStringLiteral("bmp")};
    QString suffix = QFileInfo(url.path()).suffix().toLower();
    if (!kinds.contains(suffix))
        suffix = QStringLiteral("png");
    const QByteArray hash =
        QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(hash) + QLatin1Char('.') + suffix;
}
