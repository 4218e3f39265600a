#pragma once

#include "engine/boundvalues.h"
#include "engine/csvbytereader.h"
#include "storage/bulkstatement.h"
#include "storage/transactionguard.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <map>
#include <memory>
#include <optional>

class Dera;
class omField;
class omObject;
class QFile;
class QSqlError;

// One import: the file's columns, the lookups it keeps and the transaction it writes in.
// Records are written as they are read; the transaction is kept only when the whole file was
// read and written. Reading and matching the rows, converting their cells and writing them
// live in files of their own.
class csvImport
{
public:
    csvImport(Dera *engine, const omObject *object, const QString &table, int mode);

    QString run(QFile *file, const QString &codecName, QChar separator);

private:
    struct column
    {
        int position;
        const omField *field;
        QString name;
    };
    // A linked object's record ids by the text of its first field.
    struct linkLookup
    {
        const omObject *linked = nullptr;
        int textFieldId = -1;
        // The field the list shows a link by; a cell holds its value in the shown form.
        const omField *display = nullptr;
        QHash<QString, QString> idOfText;
        // The same ids by the UTF-8 of a text, when a trimmed cell is its own key (the linked
        // field holds text); a text missing here is looked for as above.
        bool keyedByCell = false;
        QHash<QByteArray, QString> idOfUtf8;
    };

    // The values stored in a column as the database compares them with a text: numbers by
    // their value, anything else by its text. No value equals nothing.
    class storedValues
    {
    public:
        void add(const QVariant &stored);
        // A text written into the column, as the column keeps it.
        void add(const QString &text, bool numeric);
        bool contains(const QString &text, bool numeric) const;

    private:
        QSet<double> m_numbers;
        QSet<QString> m_texts;
    };

    // The pairs of linked record ids stored in a link object's table.
    class storedPairs
    {
    public:
        void add(const QVariant &first, const QVariant &second);
        bool contains(const QString &first, const QString &second) const;

    private:
        QSet<QPair<double, double>> m_pairs;
    };

    // The prepared statements of one import by their shape: whether a record is inserted or
    // updates the stored ones, and the columns it writes. A file's records mostly share one.
    class statementCache
    {
    public:
        explicit statementCache(const QSqlDatabase &db) : m_db(db) {}

        // The statement of the shape; its text is made only for a shape not seen before.
        template <typename MakeText> bulkStatement *get(const QString &shapeKey, MakeText makeText)
        {
            auto found = m_statements.find(shapeKey);
            if (found == m_statements.end())
                found = m_statements
                            .emplace(shapeKey, std::make_unique<bulkStatement>(m_db, makeText()))
                            .first;
            return found->second.get();
        }
        void clear() { m_statements.clear(); }

    private:
        QSqlDatabase m_db;
        std::map<QString, std::unique_ptr<bulkStatement>> m_statements;
    };

    // Reading and matching rows.
    bool readLookups();
    bool readKeys();
    bool leftOut(bool stored, bool *insert) const;
    bool ordinaryRecord(const csvByteReader::record &cells);
    bool linkObjectRecord(const QStringList &cells);
    // The id of the record of the link's object whose text is `text`, creating that record
    // when there is none; empty when the column is not written. False after a failure.
    bool linkedId(const omField *field, const QString &text, const QString &stored, QString *id);
    // The same for a cell of the record read; false after a failure.
    bool linkedId(const omField *field, const csvByteReader::record &cells, int position,
                  QString *id);
    // Keeps the id of a key for the cells that are their own key.
    static void keepUtf8Key(linkLookup *lookup, const QString &key, const QString &id);

    // Converting values.
    // Adds the cell as its field stores it to the values.
    void addPrepared(const csvByteReader::record &cells, int position, const omField *field);
    QString prepared(const QString &cell, const omField *field) const;
    // A number cell with the decimals; false when it does not read as a number.
    bool storedNumber(const QString &cell, int decimals, QString *stored) const;
    // A link cell as the linked record's first field stores it; a text that does not read as
    // that field's value stays as it is.
    QString linkedStored(const QString &cell, const omField *display) const;
    // A linked record's stored value in the form a link cell is compared in: numbers with the
    // decimals the list shows them with, day numbers as whole numbers, other texts trimmed.
    static QString linkKey(const QString &stored, const omField *display);
    // Whether a trimmed cell is its own key for links shown by the field: it holds text.
    static bool cellIsOwnKey(const omField *display);
    // The key a link cell finds its linked record by.
    QString keyOf(const linkLookup &lookup, const QString &cell) const
    {
        return linkKey(linkedStored(cell, lookup.display), lookup.display);
    }
    // Whether a column holds whole numbers (dates and links).
    static bool wholeColumn(const omField *field);

    // Writing.
    // Writes the record just read: an insert of its written columns, or an update of them
    // where the condition holds. False after a failure.
    bool write(bool insert, const QString &where, const QStringList &whereValues);
    bool flush();
    // Binds `count` values from `from` on and runs the statement.
    bool run(bulkStatement *statement, const boundValues &bound, int from, int count);
    static QString shapeKey(const QVector<int> &shape, const QString &kind);
    QStringList columnNames(const QVector<int> &shape) const;
    // Undoes what the import wrote, keeping the linked records it made; false when they could
    // not be kept, with the reason.
    bool abandon(QString *error);
    void fail(const QString &message) const;
    // The database's own words for a failure, else Qt's.
    static QString errorText(const QSqlError &error);

    Dera *e;
    const omObject *object;
    QString table;
    int mode;
    QString dateFormat;
    QLocale locale;
    QList<column> columns;
    QHash<int, linkLookup> lookups;
    int keyFieldId = -1;
    QString keyCondition;
    int keyPosition = -1;
    bool keyNumeric = false;
    storedValues storedKeys;
    storedPairs storedLinks;
    std::optional<TransactionGuard> transaction;
    statementCache statements;
    // Linked records made while reading, to be made again when the import is undone.
    struct madeRecord
    {
        QString table;
        int fieldId;
        qlonglong id;
        QString text;
    };
    QList<madeRecord> made;
    // What the record being read writes: indexes into the columns, and the values.
    QVector<int> written;
    boundValues values;
    // Inserts of records that write the same columns, gathered to go in together: one
    // statement for many records costs the database far less than one for each.
    QVector<int> pendingWritten;
    boundValues pending;
    int pendingRows = 0;
    int batchRows = 1;
};
