#pragma once

#include <QString>
#include <QVariantList>

class QSqlQuery;

// A piece of SQL with its positional parameters ("?") in the order they occur. Values reach the
// database only as bound parameters; the text holds nothing but checked names and fixed words.
class sqlClause
{
public:
    sqlClause() = default;
    explicit sqlClause(const QString &text, const QVariantList &values = QVariantList());

    // "table.f" and the field id: a column as conditions and joins name it.
    static QString Column(const QString &table, int fieldId);
    // "?, ?, ..." for a list of that many values.
    static QString Placeholders(int count);
    // A record id as the database compares it best: a number when it reads as one.
    static QVariant RecordKey(const QString &value);

    bool isEmpty() const { return text.isEmpty(); }
    // Appends the other clause's text and values after this one's.
    sqlClause &operator+=(const sqlClause &other);
    // The text with a word before it, values unchanged; "" stays "".
    sqlClause prefixed(const QString &word) const;
    // Prepares the text on the query and binds the values in order.
    bool prepare(QSqlQuery &query) const;

    QString text;
    QVariantList values;
};
