#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Reads the answers the record card receives: the code 6 batch answers and the save result.
class cardAnswer
{
public:
    using item = QPair<int, QString>;

    // One answer of a code 6 batch.
    struct part
    {
        // False when the answer is not a messages part and a data part joined by "||m;".
        bool wellFormed = false;
        // The engine's or server's messages; empty on success.
        QString messages;
        // The sub-code, -1 when the data part has fewer than two fields.
        int subCode = -1;
        // The data part's fields after the sub-code, empty fields kept.
        QStringList fields;
    };

    // The batch's answers in order, empty parts dropped.
    static QList<part> SplitBatch(const QString &text);
    // The sub-codes of the answers that are well formed and carry data, in order.
    static QList<int> SubCodes(const QList<part> &parts);
    // Items "field||+value" joined by "||:"; an item that is not exactly one such pair is
    // skipped.
    static QList<item> Values(const QString &field);

    enum saveKind { Saved, Clashes, Failed };
    struct saveResult
    {
        saveKind kind = Failed;
        // Saved: the record id (for an added record the new one).
        int recordId = -1;
        // Clashes: the automatic-number fields and their new numbers.
        QList<item> numbers;
        // Failed: the text to show.
        QString message;
    };
    // Codes 9 and 10: clashes "field||.value" joined by "||,", a record id, or a failure (a
    // negative number or any other text).
    static saveResult ParseSave(const QString &text);
};
