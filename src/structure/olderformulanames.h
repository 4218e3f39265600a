#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QIODevice;
class QJsonObject;

// The names older versions gave to formula functions, and their current names, from the
// table ":/lang/lang/reverse.lng". Formulas of an older structure are rewritten with it on
// import, so that they call functions that still exist.
class olderFormulaNames
{
public:
    using Table = QList<QPair<QString, QString>>;

    // The program's table, read once.
    static const Table &Shipped();
    // Lines "old|new" as pairs with "(" after both names; other lines are skipped. The pair
    // "MonthNumber" to "Month", without parentheses, comes last.
    static Table Read(QIODevice *device);
    // The function name of each function item ("[name(argument)]"), and of each call around a
    // field reference outside the items ("name([field])") or around such a call at any depth
    // ("name(name([field]))"), that is an old name of the table becomes its new name, once. Nothing
    // else changes: other text outside the items, field references, arguments and the texts of
    // conditional items are the user's own.
    static QString Rewrite(const QString &formula, const Table &table);
    // Rewrites the text of every "fla" and "post_fla" key at any depth of the JSON element.
    static QJsonObject RewriteElement(const QJsonObject &element, const Table &table);
};
