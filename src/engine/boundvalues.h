#pragma once

#include <QString>

#include <string>
#include <vector>

class bulkStatement;

// Values gathered for a statement: texts kept in UTF-8, the database's own encoding, whole
// numbers, and no value. Adding keeps the room of values cleared before.
class boundValues
{
public:
    void clear();
    int size() const { return int(m_values.size()); }
    void addNull();
    void addWhole(qint64 number);
    // A text of well-formed UTF-8.
    void addUtf8(const char *text, int size);
    // No value for a null text; in a column of whole numbers (`whole`) a text that is one as
    // the database writes it goes as that number, as the column would store it anyway.
    void add(const QString &value, bool whole);
    void append(const boundValues &other);
    // Binds `count` values from `from` on, to the statement's parameters from 0; the texts
    // stay where they are until values are added again.
    void bind(bulkStatement *statement, int from, int count) const;

private:
    enum class kind : char { Null, Text, Whole };
    struct value
    {
        kind what;
        int size;
        // The text's offset, or the number.
        qint64 at;
    };
    std::string m_bytes;
    std::vector<value> m_values;
};
