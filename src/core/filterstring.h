#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QStringList>

// The text in which filter panels hand their conditions to their window and the window to the
// engine: items of key "||," field id "||." value text, joined by "||:". Also the value texts
// the panels make from what the user typed or picked, and the panels' small request and answer
// payloads (filter values, code 8; tag lists, code 30).
class filterString
{
public:
    // Filter key to "field id||.value text"; one key may occur several times.
    using Filter = QMultiHash<QString, QString>;

    // The type number, or type, "||." and kind for a kinded key (Tags strings).
    static QString Key(int type, int kind = 0);
    static QString Value(int fieldId, const QString &text);

    // The filter string of a list request: every entry of every filter in turn, then, when
    // recordToSelect is not -1, the item that places the page on that record.
    static QString Build(const QList<Filter> &filters, int recordToSelect);

    // Value texts. Empty means "no entry".
    static QString TextValue(const QString &typed);
    // The typed tags: trimmed, split at "," with empty pieces dropped, each trimmed.
    static QStringList Tags(const QString &typed);
    static QString TagsValue(const QStringList &tags);
    // Day numbers (or empty halves) of a period.
    static QString DateValue(const QString &beginDay, const QString &endDay);
    static QString NumberValue(const QString &first, const QString &second);
    static QString CombinationValue(bool logic, const QString &stored);

    // The texts carry no escape: a typed value holding a separator would add items of its own,
    // and one ending in a bar would make the batch separator with the separator after it.
    static bool HoldsSeparator(const QString &typed);

    // A preset object-link text with the user's data put in: a text naming it ("[~user.key]")
    // is emptied in local work; in network work the user's value of the first mark's key
    // replaces every mark of that key. *send is false when no lookup is to be sent.
    static QString PresetLinkText(const QString &text, bool local,
                                  const QHash<QString, QString> &userData, bool *send);
    // Puts the user's data into a text: every "[~user.key]" of the first mark's key (any case)
    // becomes the user's value of that key, or nothing when the data lacks it. False, the text
    // unchanged, when there is no whole mark.
    static bool PutUserData(QString *text, const QHash<QString, QString> &userData);
    // One lookup of request 8. The engine reads the text as a double-quoted literal, so its
    // quotes are doubled here, after the user's data went in.
    static QString ValueRequest(int fieldId, int objectId, int firstFieldId, const QString &text);
    // One panel's part of a code-8 answer: field id and record id of every well-formed entry.
    static QList<QPair<int, int>> FilterDataAnswer(const QString &part);
    // A code-30 answer: the key field id and the tags; false when it is not two pieces or the
    // field id is not a number.
    static bool TagAnswer(const QString &answer, int *fieldId, QString *tags);
};
