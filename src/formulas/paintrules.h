#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ExportHelper;
class conditionEvaluator;
class omField;
class omObject;
class omPaintField;

// The row colours of a record list from its object's Paint fields, the same in every list
// that shows the object's records. Each Paint field is a rule: a colour and condition items,
// all of which must hold. The fields the items name are the keys; each key adds a column to
// the list request, after the shown ones, so every answer row carries the key values. A row
// takes the colour of the first rule that holds, and stays as it is when that rule has no
// colour. A rule that names a field its items cannot read, or compares a Number with
// something that is no number, is left out.
class paintRules
{
public:
    using FieldKey = QPair<int, int>; // (object id, field id)

    struct Services
    {
        std::function<omObject *(int)> findObject;
        // The column request of a field of an object.
        std::function<QString(omObject *, omField *)> fieldRequest;
        // Numbers in the rows are shown in this locale.
        QLocale locale = QLocale::c();
        // A Number item whose value names a catalogued field compares with that field's value
        // in the same row; the field's column is asked for too. Off, the name is no number
        // and the rule is left out.
        bool fieldOperands = false;
    };

    paintRules(const omObject *object, Services services);
    ~paintRules();
    paintRules(const paintRules &) = delete;
    paintRules &operator=(const paintRules &) = delete;

    // The keys, each once, in the order the rules first name them, and their column requests.
    const QList<FieldKey> &Keys() const { return m_keys; }
    const QStringList &ExtraRequests() const { return m_extraRequests; }
    int KeyCount() const { return m_keys.size(); }
    // The field whose value the key's column carries.
    omField *KeyField(int key) const;
    // The usable rules in field order.
    QList<omPaintField *> Rules() const { return m_rules; }

    // The colour of a row from its key values (formatted with zeros as numbers); an item
    // whose key has no value fails. Empty for none.
    QString RowColourByKey(const QHash<FieldKey, QString> &values) const;
    // The same from the values in key order; a row with another number of values is broken
    // and takes no colour.
    QString RowColour(const QStringList &values) const;

private:
    bool usable(const QString &item) const;
    // The catalogued field a Number item names as its value, -1 for none.
    int operandField(const QString &name, const QString &value) const;
    bool matches(const QString &item, const conditionEvaluator &evaluator,
                 const QHash<FieldKey, QString> &values) const;
    void addKey(const QString &name);

    const omObject *m_object;
    Services m_services;
    std::unique_ptr<ExportHelper> m_catalogue;
    QList<omPaintField *> m_rules;
    QList<QStringList> m_items;
    QList<FieldKey> m_keys;
    QList<omField *> m_keyFields;
    QStringList m_extraRequests;
};
