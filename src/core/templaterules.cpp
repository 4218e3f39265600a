#include "core/templaterules.h"

#include "core/res.h"
#include "core/str.h"
#include "core/str2.h"

bool templateRules::IsSafeName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QList<templateRules::kind> templateRules::Kinds(const officeSuites &suites)
{
    QList<kind> kinds;
    const QString word = QStringLiteral("Microsoft Word");
    const QString excel = QStringLiteral("Microsoft Excel");
    if (suites.wordVer > 11)
        kinds << kind{2, word, Res::TemplateIconByExtension(QStringLiteral("dotx"), false),
                      QStringLiteral(".dotx"), Enums::TT_Word};
    else if (suites.wordVer >= 1)
        kinds << kind{1, word, Res::TemplateIconByExtension(QStringLiteral("dot"), false),
                      QStringLiteral(".dot"), Enums::TT_Word};
    if (suites.excelVer > 11)
        kinds << kind{4, excel, Res::TemplateIconByExtension(QStringLiteral("xltx"), false),
                      QStringLiteral(".xltx"), Enums::TT_Excel};
    else if (suites.excelVer >= 1)
        kinds << kind{3, excel, Res::TemplateIconByExtension(QStringLiteral("xlt"), false),
                      QStringLiteral(".xlt"), Enums::TT_Excel};
    if (suites.outlookVer > 0)
        kinds << kind{7, QStringLiteral("Microsoft Outlook"),
                      Res::TemplateIconByExtension(QStringLiteral("oft"), false),
                      QStringLiteral(".oft"), Enums::TT_Outlook};
    if (suites.ooInstalled) {
        const QString family =
            suites.libreOffice ? QStringLiteral("LibreOffice") : QStringLiteral("OpenOffice");
        kinds << kind{5, family + QStringLiteral(" Writer"),
                      Res::TemplateIconByExtension(QStringLiteral("ott"), suites.libreOffice),
                      QStringLiteral(".ott"), Enums::TT_Writer};
        kinds << kind{6, family + QStringLiteral(" Calc"),
                      Res::TemplateIconByExtension(QStringLiteral("ots"), suites.libreOffice),
                      QStringLiteral(".ots"), Enums::TT_Calc};
    }
    return kinds;
}

QStringList templateRules::UsablePatterns(const officeSuites &suites)
{
    return Str2::FileType_DocTemplates(suites.wordVer, suites.excelVer, suites.outlookVer,
                                       suites.ooInstalled);
}

bool templateRules::UsableSuffix(const QString &fileName, const officeSuites &suites)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    if (suffix == QLatin1String("dot"))
        return suites.wordVer != -1;
    if (suffix == QLatin1String("dotx") || suffix == QLatin1String("dotm"))
        return suites.wordVer > 11;
    if (suffix == QLatin1String("xlt"))
        return suites.excelVer != -1;
    if (suffix == QLatin1String("xltx") || suffix == QLatin1String("xltm"))
        return suites.excelVer > 11;
    if (suffix == QLatin1String("ott") || suffix == QLatin1String("ots"))
        return suites.ooInstalled;
    if (suffix == QLatin1String("oft"))
        return suites.outlookVer > 0;
    return false;
}

templateRules::serverList templateRules::ParseServerList(const QByteArray &answer, int elementId,
                                                         const officeSuites &suites)
{
    serverList list;
    const int end = answer.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? answer : answer.left(end));
    const QStringList parts = text.split(Str::Sep2());
    bool isNumber = false;
    if (parts.size() != 2 || parts.at(0).toInt(&isNumber) != elementId || !isNumber)
        return list;
    const QStringList entries = parts.at(1).split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList pieces = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (pieces.size() != 2 && pieces.size() != 3)
            continue;
        const QString name = pieces.at(0);
        const QString subFolder = pieces.size() == 3 ? pieces.at(2) : QString();
        if (!IsSafeName(name) || (!subFolder.isEmpty() && !IsSafeName(subFolder)))
            continue;
        const QPair<QString, QString> key(subFolder, name);
        if (!list.stamps.contains(key)) {
            list.all.insert(subFolder, name);
            if (UsableSuffix(name, suites))
                list.usable.insert(subFolder, name);
        }
        list.stamps.insert(key, pieces.at(1));
    }
    list.valid = !list.stamps.isEmpty();
    return list;
}

bool templateRules::KeepLocalCopy(const serverList &list, const QString &subFolder,
                                  const QString &fileName, const QDateTime &modified)
{
    const auto found = list.stamps.constFind(qMakePair(subFolder, fileName));
    if (found == list.stamps.constEnd())
        return false;
    const QDateTime stamp = QDateTime::fromString(found.value(), QStringLiteral("yyyyMMddHHmmss"));
    if (!stamp.isValid() || !modified.isValid())
        return true;
    const qint64 seconds = qAbs(modified.msecsTo(stamp) / 1000);
    return seconds == 0 || seconds == 3600;
}
