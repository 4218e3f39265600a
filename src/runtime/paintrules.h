#pragma once

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ExportHelper;
class omField;
class omObject;
class omPaintField;

// The row colouring of a record list from its object's Paint fields. Each Paint field is a
// rule: a colour and conditions on field values, all of which must hold. The fields the
// conditions read are the condition keys; each key adds an extra column to the list request,
// so every answer row carries the key values after its shown cells. A row takes the colour of
// the first rule that holds.
class paintRules
{
public:
    struct Services
    {
        std::function<omObject *(int)> findObject;
        // The column request of a field of an object.
        std::function<QString(omObject *, omField *)> fieldRequest;
        // Numbers in the rows are shown in this locale.
        QLocale locale = QLocale::c();
    };

    paintRules(const omObject *object, Services services);
    ~paintRules();
    paintRules(const paintRules &) = delete;
    paintRules &operator=(const paintRules &) = delete;

    // One column request per condition key, in key order.
    const QStringList &ExtraRequests() const { return m_extraRequests; }
    int KeyCount() const { return m_keys.size(); }
    // The field whose value the key's column carries.
    omField *KeyField(int key) const;
    // The rules in field order.
    QList<omPaintField *> Rules() const { return m_rules; }

    // The colour of a row from its key values (formatted, in key order); empty for none.
    QString RowColour(const QStringList &values) const;

    // Fills catalogue with the fields Paint conditions of the object may name: its colourable
    // fields and those reached through its links.
    static void FillCatalogue(ExportHelper *catalogue, const omObject *object);

private:
    bool validCondition(const QString &condition) const;
    void addKey(int entry, const QString &name);
    bool holds(const QString &condition, const QStringList &values) const;
    int keyOfEntry(int entry) const;
    bool toNumber(const QString &text, double *number) const;

    const omObject *m_object;
    Services m_services;
    std::unique_ptr<ExportHelper> m_catalogue;
    QList<omPaintField *> m_rules;
    QList<QStringList> m_conditions;
    QList<QPair<int, int>> m_keys;
    QList<omField *> m_keyFields;
    QStringList m_extraRequests;
};
