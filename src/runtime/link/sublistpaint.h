#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class ExportHelper;
class omField;
class omObject;
class omPaintField;
class windowHost;

// The row colours of a sub-list from its object's Paint fields: which fields the conditions
// read (each one more column of the list request, after the shown ones) and the colour of a
// row from those fields' values. A Paint field whose conditions name an unknown field, or
// compare a Number with something that is no number, is left out.
class sublistPaint
{
public:
    using FieldKey = QPair<int, int>; // (object id, field id)

    sublistPaint(const omObject *object, const windowHost *host);
    ~sublistPaint();
    sublistPaint(const sublistPaint &) = delete;
    sublistPaint &operator=(const sublistPaint &) = delete;

    // The fields the conditions read, once each, and their column requests in that order.
    QList<FieldKey> dataFields;
    QStringList dataRequests;
    // The usable Paint fields in field order, and their condition items.
    QList<omPaintField *> paintFields;
    QHash<int, QStringList> conditions;

    // The field of a data field; null when its object or field is gone.
    omField *DataField(const FieldKey &key) const;
    // The colour of a row from its data values: the first Paint field all of whose items hold
    // decides, also when it has no colour (then the row keeps its own). Empty for none.
    QString RowColour(const QHash<FieldKey, QString> &rowValues) const;

private:
    bool usable(const QString &item) const;
    void addDataField(const QString &name);

    const omObject *m_object;
    const windowHost *m_host;
    std::unique_ptr<ExportHelper> m_catalogue;
    QLocale m_locale;
};
