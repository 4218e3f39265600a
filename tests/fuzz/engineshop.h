#pragma once

#include "resultfixture.h"

#include "model/omhintfield.h"

// The project the engine target runs on: the shop of the engine tests, and beside it what the
// other request codes need to get past their first checks, taken from the engine tests that
// serve them. Ids:
//   5 goods, 7 makers, 9 countries, 20 goods-makers (t5_7)           the shop
//   10 orders, 12 clients with a link back, 14 notes, 32 (t10_12)      record writes
//   30 numbers (f3 without a column), 31 empty numbers                  record-card data
//   33 items of every kind a CSV file fills                             CSV import
//   40 clients with a hint, 41 cities, 45 SMS gateways, 46 numbered     hints, SMS, macros
//   60 parents with composites (f2 without a column), 61 children       composites
//   form 50: a result form over the makers; form 51: their list form     result pages
namespace engineShop {

inline omField *named(omField *field, const QString &name)
{
    field->name = name;
    return field;
}

inline void addRecordObjects(testStructure &s)
{
    omObject *orders = s.AddObject(10);
    testStructure::AddField(orders, Enums::FT_String, 1);
    testStructure::AddField(orders, Enums::FT_Number, 2);
    testStructure::AddLink(orders, 3, 12);
    static_cast<omObjLinkField *>(omObject::FindField(orders, 3))->backLinkFid = 5;
    testStructure::AddField(orders, Enums::FT_Label, 4);
    omObject *clients = s.AddObject(12);
    testStructure::AddField(clients, Enums::FT_String, 1);
    testStructure::AddLink(clients, 5, 10);
    testStructure::AddLink(clients, 6, 14);
    testStructure::AddField(s.AddObject(14), Enums::FT_String, 1);
    omObject *pairs = s.AddObject(32, Enums::OT_Link);
    testStructure::AddLink(pairs, 1, 10, true);
    testStructure::AddLink(pairs, 2, 12, true);
    testStructure::AddField(pairs, Enums::FT_Number, 3);
}

inline void addMiscObjects(testStructure &s)
{
    named(testStructure::AddField(s.AddObject(41), Enums::FT_String, 1), "Title");
    omObject *clients = s.AddObject(40);
    named(testStructure::AddField(clients, Enums::FT_String, 1), "Name");
    named(testStructure::AddField(clients, Enums::FT_Date, 2), "Born");
    named(testStructure::AddField(clients, Enums::FT_Time, 3), "Calls");
    testStructure::AddLink(clients, 4, 41);
    named(clients->fields.last(), "City");
    static_cast<omStringField *>(
        named(testStructure::AddField(clients, Enums::FT_String, 5), "Secret"))
        ->subtype = Enums::ST_Password;
    static_cast<omNumberField *>(
        named(testStructure::AddField(clients, Enums::FT_Number, 6), "Debt"))
        ->decimals = 2;
    static_cast<omHintField *>(named(testStructure::AddField(clients, Enums::FT_Hint, 7), "Note"))
        ->formula = QStringLiteral("[Name]: [Born] [Calls], [City.Title], [Debt], [Mix] [Secret]");
    named(testStructure::AddField(clients, Enums::FT_Combination, 8), "Mix");

    omObject *gateways = s.AddObject(45);
    named(testStructure::AddField(gateways, Enums::FT_String, 1), "Name");
    named(testStructure::AddField(gateways, Enums::FT_String, 2), "Parameters");
    named(testStructure::AddField(gateways, Enums::FT_String, 3), "Password");
    testStructure::AddField(gateways, Enums::FT_Date, 4);
    testStructure::AddField(gateways, Enums::FT_Time, 5);
    testStructure::AddField(gateways, Enums::FT_String, 6);
    omObject *numbered = s.AddObject(46);
    testStructure::AddField(numbered, Enums::FT_Number, 1);
    testStructure::AddLink(numbered, 2, 41);
}

inline void addCardObjects(testStructure &s)
{
    omObject *numbers = s.AddObject(30);
    testStructure::AddField(numbers, Enums::FT_Number, 1);
    testStructure::AddLink(numbers, 2, 7);
    testStructure::AddField(s.AddObject(31), Enums::FT_Number, 1);
}

inline void addComposites(testStructure &s)
{
    testStructure::AddField(s.AddObject(60), Enums::FT_Composite, 1);
    omObject *children = s.AddObject(61);
    testStructure::AddLink(children, 1, 60);
    testStructure::AddField(children, Enums::FT_String, 2);
    testStructure::AddField(children, Enums::FT_Number, 3);
    testStructure::AddLink(children, 4, 9);
    testStructure::AddField(children, Enums::FT_String, 6);
}

// Fields the model has but the database lacks, so that reading them fails.
inline void addFieldsWithoutColumns(testStructure &s)
{
    testStructure::AddField(s.FindObj(30), Enums::FT_Number, 3);
    testStructure::AddField(s.FindObj(45), Enums::FT_String, 9);
    testStructure::AddField(s.FindObj(46), Enums::FT_Number, 3);
    testStructure::AddField(s.FindObj(60), Enums::FT_Composite, 2);
    testStructure::AddField(s.FindObj(61), Enums::FT_String, 5);
}

// R sums the price of a maker's goods from 2 on up to the end of the period, S the amounts of
// its goods-maker links; P doubles R, and the post-condition keeps the rows where R passes 1.
inline void addForms(testStructure &s)
{
    omFormRes *form = resultShop::addForm(s, 50, 7, Enums::FRT_ForPeriod);
    omFormResResField *r = resultShop::addColumn(form, QStringLiteral("R"), 2, Enums::TV_Bottom);
    r->periodType = Enums::CP_UntilEnd;
    resultShop::addCalc(r, 5, 3, 2, QStringLiteral("[Field 2]>=2"), QStringLiteral("[Field 6]"));
    resultShop::addCalc(resultShop::addColumn(form, QStringLiteral("S"), 1), 20, 2, 3);
    resultShop::addPostCalc(form, QStringLiteral("P"), QStringLiteral("[R]*2"), 1,
                            Enums::TV_Bottom);
    form->postCondition = QStringLiteral("[R]>1");
    s.AddForm(new omFormLink(51, QStringLiteral("Makers"), 7));
}

inline bool addRecords(const deraFixture &f)
{
    using resultShop::insertAll;
    const QVariant none(QVariant::Int);
    return insertAll(
               f, QStringLiteral("t10"), {"f0", "f1", "f3"},
               {{1, "First", 40}, {2, "Second", 41}, {3, "Third", 40}, {4, "Fourth", none}}) &&
           insertAll(f, QStringLiteral("t12"), {"f0", "f1", "f5"},
                     {{40, "Ann", 3}, {41, "Bob", 2}}) &&
           insertAll(f, QStringLiteral("t10_12"), {"f1", "f2"},
                     {{1, 40}, {3, 40}, {3, 41}, {2, 41}}) &&
           insertAll(f, QStringLiteral("t30"), {"f1", "f2"},
                     {{41, 1}, {5, 2}, {7, none}, {9, ""}, {3, "-1"}, {4, 2}, {8, 1}}) &&
           insertAll(f, QStringLiteral("t5"), {"f0", "f1"}, {{8, "x\"\"\"\"y"}}) &&
           insertAll(f, QStringLiteral("t7"), {"f1", "f2"},
                     {{"Acme", "Paris"}, {"Nowhere", none}}) &&
           insertAll(f, QStringLiteral("t41"), {"f1"}, {{"Paris"}}) &&
           insertAll(f, QStringLiteral("t40"), {"f1", "f2", "f3", "f4", "f5", "f6", "f8"},
                     {{"Ann", 2459000, "0905", 1, "pw", 1.5, "#a##b#"},
                      {"Bob", 0, "", none, "", 0, ""}}) &&
           insertAll(f, QStringLiteral("t45"), {"f1", "f2", "f3"},
                     {{"gw1", "p1", "s1"}, {"gw2", "p2", "s2"}}) &&
           insertAll(f, QStringLiteral("t46"), {"f1", "f2"}, {{10, 1}, {20, 2}, {30, 1}}) &&
           insertAll(f, QStringLiteral("t60"), {"f1"}, {{"old"}, {"old"}, {"old"}}) &&
           insertAll(f, QStringLiteral("t61"), {"f1", "f2", "f3", "f4", "f6"},
                     {{1, "A", 2.5, 1, "2.50"},
                      {1, "B", 10, none, "1,000"},
                      {1, "C", 0.1 + 0.2, 2, "x"},
                      {3, "Say \"hi\"", 1, 1, ""}});
}

inline bool build(deraFixture &f)
{
    if (!f.buildShop())
        return false;
    addRecordObjects(f.structure);
    f.structure.AddCsvObject(33);
    addMiscObjects(f.structure);
    addCardObjects(f.structure);
    addComposites(f.structure);
    if (!f.createTables().isEmpty())
        return false;
    addFieldsWithoutColumns(f.structure);
    addForms(f.structure);
    return addRecords(f);
}

} // namespace engineShop
