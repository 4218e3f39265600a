#pragma once

#include "formulas/exporthelper.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class TextFunc;
class omCompositeField;
class omObject;

// A changed formula of one Composite field applied to the object's stored records: the values
// of the names the formula reads are taken from each record (following the catalogue's path
// codes into linked records), written the way the formula reads them and evaluated without
// the record card's own rules. Nothing here touches a window; every part may run on a worker
// thread while the project structure stays unchanged. Tables are named as the model names them
// (omObject::TableName), so a link object's records are read and written in its own table.
class CompositeRewrite
{
public:
    enum Outcome { Done, Cancelled, Failed };
    // Told after each record; returning false cancels the rewrite.
    using Progress = std::function<bool(int done, int total)>;

    CompositeRewrite(const omObject &object, int fieldId, ExportHelper::ObjectFinder findObject);
    CompositeRewrite(const CompositeRewrite &) = delete;
    CompositeRewrite &operator=(const CompositeRewrite &) = delete;

    // False when the object has no Composite field with that id.
    bool IsValid() const { return m_field != nullptr; }
    // The object's table (a link object has its own); empty when it has none.
    QString Table() const { return m_table; }
    QString Formula() const;
    const ExportHelper &Catalogue() const { return m_catalogue; }
    // The catalogue names the formula reads, in catalogue order.
    const QStringList &ReadNames() const { return m_readNames; }

    // Stored values by catalogue name in the form the formula reads them; names the formula
    // does not read are left out.
    QHash<QString, QString> ValueTable(const QHash<QString, QString> &stored) const;
    // The same for a record given as field id to stored value (the object's own fields).
    QHash<QString, QString> ValueTable(const QHash<int, QString> &record) const;
    // The text of one record. Constants are the project's string constants; they win over a
    // field of the same name.
    QString Evaluate(TextFunc &words, const QHash<QString, QString> &constants,
                     const QHash<QString, QString> &valueTable) const;

    // The stored values of the names the formula reads for one record, by catalogue name.
    bool ReadRecord(const QSqlDatabase &db, qint64 recordId, QHash<QString, QString> *stored,
                    QString *error) const;
    // Writes the new text into every record in one transaction with a TextFunc of its own.
    // The connection must belong to the calling thread. Unless the outcome is Done, every
    // record keeps its old text; error then says what went wrong.
    Outcome Apply(const QSqlDatabase &db, const QHash<QString, QString> &constants,
                  const Progress &progress, QString *error) const;

private:
    class Reader;

    QString displayValue(const omField *field, const QString &stored) const;

    int m_objectId;
    QString m_table;
    // The table of every object a read name passes through, by object id.
    QHash<int, QString> m_tables;
    const omCompositeField *m_field = nullptr;
    ExportHelper m_catalogue;
    QStringList m_names;
    QStringList m_functionItems;
    QStringList m_readNames;
    // The field of each read name, in the same order.
    QVector<const omField *> m_readFields;
    QString m_dateFormat;
};
