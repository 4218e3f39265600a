#pragma once

#include "derafixture.h"

#include "model/omfieldlinkfield.h"
#include "model/omformlink.h"
#include "model/omformres.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"

#include <QDate>

// Clients (1) of regions (3) with their sales (2) of products (4) made by makers (5) of
// countries (9), and visits (6) under contracts (7) that belong to clients. Object 8 has no
// records.
namespace resultShop {

constexpr int Clients = 1;
constexpr int Sales = 2;
constexpr int Regions = 3;
constexpr int Products = 4;
constexpr int Makers = 5;
constexpr int Visits = 6;
constexpr int Contracts = 7;
constexpr int Empty = 8;
constexpr int Countries = 9;
// The first day of the sales; they fall on Day, Day + 100 ... Day + 300.
constexpr int Day = 2459000;

inline omField *named(omField *field, const QString &name)
{
    field->name = name;
    return field;
}

inline void addLink(omObject *object, int id, int target, const QString &name)
{
    testStructure::AddLink(object, id, target);
    named(omObject::FindField(object, id), name);
}

// The model only: objects, fields and their names.
inline void addModel(testStructure &structure)
{
    omObject *clients = structure.AddObject(Clients);
    named(testStructure::AddField(clients, Enums::FT_String, 1), QStringLiteral("Name"));
    named(testStructure::AddField(clients, Enums::FT_Number, 2), QStringLiteral("Limit"));
    addLink(clients, 3, Regions, QStringLiteral("Region"));
    named(testStructure::AddField(clients, Enums::FT_Date, 4), QStringLiteral("Joined"));

    omObject *sales = structure.AddObject(Sales);
    addLink(sales, 1, Clients, QStringLiteral("Client"));
    named(testStructure::AddField(sales, Enums::FT_Number, 2), QStringLiteral("Amount"));
    named(testStructure::AddField(sales, Enums::FT_Date, 3), QStringLiteral("Day"));
    named(testStructure::AddField(sales, Enums::FT_String, 4), QStringLiteral("Kind"));
    addLink(sales, 5, Products, QStringLiteral("Product"));

    named(testStructure::AddField(structure.AddObject(Regions), Enums::FT_String, 1),
          QStringLiteral("Title"));
    omObject *products = structure.AddObject(Products);
    named(testStructure::AddField(products, Enums::FT_String, 1), QStringLiteral("Title"));
    addLink(products, 2, Makers, QStringLiteral("Maker"));
    omObject *makers = structure.AddObject(Makers);
    named(testStructure::AddField(makers, Enums::FT_String, 1), QStringLiteral("Name"));
    addLink(makers, 2, Countries, QStringLiteral("Country"));
    named(testStructure::AddField(structure.AddObject(Countries), Enums::FT_String, 1),
          QStringLiteral("Name"));

    omObject *contracts = structure.AddObject(Contracts);
    addLink(contracts, 1, Clients, QStringLiteral("Client"));
    named(testStructure::AddField(contracts, Enums::FT_String, 2), QStringLiteral("Code"));
    named(testStructure::AddField(contracts, Enums::FT_Date, 3), QStringLiteral("Signed"));
    omObject *visits = structure.AddObject(Visits);
    addLink(visits, 1, Contracts, QStringLiteral("Contract"));
    named(testStructure::AddField(visits, Enums::FT_Number, 2), QStringLiteral("Hours"));
    auto *client = static_cast<omFieldLinkField *>(
        named(testStructure::AddField(visits, Enums::FT_FieldLink, 3), QStringLiteral("Client")));
    client->linkFid = 1;
    client->linkedFid = 1;

    named(testStructure::AddField(structure.AddObject(Empty), Enums::FT_String, 1),
          QStringLiteral("Name"));
}

inline bool insertAll(const deraFixture &f, const QString &table, const QStringList &columns,
                      const QList<QVariantList> &rows)
{
    for (const QVariantList &row : rows) {
        if (!f.insert(table, columns, row))
            return false;
    }
    return true;
}

// Four clients: Ann and Bob buy and have contracts, Cid and Dan do neither.
inline bool build(deraFixture &f)
{
    addModel(f.structure);
    if (!f.createTables().isEmpty())
        return false;
    const QVariant none(QVariant::Int);
    return insertAll(f, QStringLiteral("t3"), {QStringLiteral("f1")}, {{"North"}, {"South"}}) &&
           insertAll(f, QStringLiteral("t1"),
                     {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                      QStringLiteral("f4")},
                     {{"Ann", 100, 1, Day + 100},
                      {"Bob", 50, 2, Day + 200},
                      {"Cid", 0, none, 0},
                      {"Dan", 0, -1, 0}}) &&
           insertAll(f, QStringLiteral("t9"), {QStringLiteral("f1")}, {{"Norway"}}) &&
           insertAll(f, QStringLiteral("t5"), {QStringLiteral("f1"), QStringLiteral("f2")},
                     {{"Acme", 1}, {"Zenith", 1}}) &&
           insertAll(f, QStringLiteral("t4"), {QStringLiteral("f1"), QStringLiteral("f2")},
                     {{"Bolt", 1}, {"Nut", 2}}) &&
           insertAll(f, QStringLiteral("t2"),
                     {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                      QStringLiteral("f4"), QStringLiteral("f5")},
                     {{1, 10, Day + 100, "A", 1},
                      {1, 5.5, Day + 200, "B", 2},
                      {2, 7, Day + 150, "A", 2},
                      {2, 1.4, Day + 300, "A", 1},
                      {1, 1.4, Day + 250, "f0", 1},
                      {-1, 3, Day + 100, "A", 1}}) &&
           insertAll(f, QStringLiteral("t7"),
                     {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3")},
                     {{1, "C1", Day + 100}, {2, "C2", Day + 200}}) &&
           insertAll(f, QStringLiteral("t6"), {QStringLiteral("f1"), QStringLiteral("f2")},
                     {{1, 2.5}, {1, 1}, {2, 4}});
}

inline omFormRes *addForm(testStructure &structure, int id, int objectId,
                          int resultType = Enums::FRT_Total)
{
    auto *form = new omFormRes(id, QStringLiteral("Form %1").arg(id), objectId);
    form->resultType = resultType;
    structure.AddForm(form);
    return form;
}

inline omFormResResField *addColumn(omFormRes *form, const QString &name, int decimals,
                                    int total = Enums::TV_None)
{
    auto *column = new omFormResResField;
    column->id = form->resFields.size() + 1;
    column->name = name;
    column->decimals = decimals;
    column->total = total;
    form->resFields << QSharedPointer<omFormResResField>(column);
    return column;
}

inline omFormResResFieldCalc *addCalc(omFormResResField *column, int objectId, int linkFieldId,
                                      int sumFieldId, const QString &condition = QString(),
                                      const QString &dateField = QString(), bool plus = true)
{
    auto *calc = new omFormResResFieldCalc;
    calc->objectId = objectId;
    calc->linkFieldId = linkFieldId;
    calc->sumFieldId = sumFieldId;
    calc->condition = condition;
    calc->dateField = dateField;
    calc->plus = plus;
    column->calcs << QSharedPointer<omFormResResFieldCalc>(calc);
    return calc;
}

inline omFormResPostCalc *addPostCalc(omFormRes *form, const QString &name, const QString &formula,
                                      int decimals, int total = Enums::TV_None)
{
    auto *column = new omFormResPostCalc;
    column->id = form->postCalcs.size() + 1;
    column->name = name;
    column->formula = formula;
    column->decimals = decimals;
    column->total = total;
    form->postCalcs << QSharedPointer<omFormResPostCalc>(column);
    return column;
}

// Serves a batch; *current is the record the batch had made current when it answered.
inline QList<engineAnswer> batchNotingRecord(deraFixture &f, Enums::RCode code,
                                             const QString &payload, int *current)
{
    QList<engineAnswer> answers;
    f.engine.RunBatch(code, payload.split(Str::Sep1(), Qt::SkipEmptyParts),
                      [&answers, &f, current](int answered, const QByteArray &data, int) {
                          answers << engineAnswer{answered, QString::fromUtf8(data)};
                          *current = f.engine.CurrentRecordId();
                      });
    return answers;
}

// A date as the user types it in the program's date format of the tests.
inline QString dateText(int day)
{
    return QDate::fromJulianDay(day).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace resultShop
