#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What the record card's macros send and read, without the card: the previous-record query
// (code 43) and its answer, the set-value text, and the answers of the declension and
// company-lookup services.
class cardMacros
{
public:
    // One query as the engine reads it, compact with its keys in order; depFid -1 leaves out
    // the dependency, an empty dependency value is sent as "-1".
    static QString PrevValueQuery(int objectId, const QString &tableName, int recordId,
                                  int sourceFid, int resultFid, int depFid,
                                  const QString &depValue);

    struct queryAnswer
    {
        int resultFid = -1;
        QString value;
        // Set when the engine failed; the parts after it are not read.
        QString error;
    };
    // The parts of a code 43 answer up to and including the first error; parts without a
    // value are passed over.
    static QList<queryAnswer> PrevValueAnswers(const QString &text);

    // The value text with every "[name]" of the names replaced by its value.
    static QString SetValueText(QString value, const QHash<QString, QString> &named);

    enum declension { Declined, Missing, Failed };
    // A declension answer: Declined with the text under key (Missing for a JSON null), or
    // Failed with the service's message, or the answer itself when it is no JSON object (what
    // a failed call brings).
    static declension ReadDeclension(const QString &answer, const QString &key, QString *text);

    // The keys of the company macro's result fields, in the order they are filled.
    static QStringList CompanyKeys();
    // The values of the first suggestion by result key; empty when nothing was found.
    static QHash<QString, QString> CompanyValues(const QString &answer);
    // Whether the text is a JSON object (a service answer rather than a transport error).
    static bool IsJsonObject(const QString &text);
};
