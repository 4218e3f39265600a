#pragma once

#include "core/enums.h"
#include "core/officesuites.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QStringList>

// The rules of document templates that need no window: which names may name a template or a
// sub-folder, which kinds the detected suites can make and open, and what the server's list of
// an element's templates (answer 19) says.
class templateRules
{
public:
    // A name that stays inside its folder: not empty, not "." or "..", and without "/", "\",
    // ":" or a control character.
    static bool IsSafeName(const QString &name);

    // One entry of the template name dialog's type list.
    struct kind
    {
        int value = 0;
        QString product;
        QString icon;
        QString extension;
        Enums::TemplateType type = Enums::TT_Unknown;
    };
    // The kinds the suites can make, in the list's order: Word, Excel, Outlook, Writer, Calc.
    static QList<kind> Kinds(const officeSuites &suites);
    // The name patterns of the templates the suites open; empty when nothing was detected.
    static QStringList UsablePatterns(const officeSuites &suites);
    // Whether a suite opens a template of the file name's suffix.
    static bool UsableSuffix(const QString &fileName, const officeSuites &suites);

    // The server's list of an element's templates.
    struct serverList
    {
        // False when the answer is for another element, malformed or lists nothing.
        bool valid = false;
        // The stamp "yyyyMMddHHmmss" of each (sub-folder, file name); empty sub-folder: the
        // templates folder itself.
        QMap<QPair<QString, QString>, QString> stamps;
        // File names by sub-folder: all listed, and those a suite opens.
        QMultiHash<QString, QString> all;
        QMultiHash<QString, QString> usable;
    };
    // "id||;" then entries "name:stamp[:sub-folder]" joined by "||:"; a zero byte ends it.
    // Entries of another shape or with a name that could leave the folder are skipped.
    static serverList ParseServerList(const QByteArray &answer, int elementId,
                                      const officeSuites &suites);
    // Whether a local copy stays: the server lists it, and it was modified at its stamp or
    // exactly an hour off (a daylight-saving shift); a stamp that reads as no time keeps it.
    static bool KeepLocalCopy(const serverList &list, const QString &subFolder,
                              const QString &fileName, const QDateTime &modified);
};
