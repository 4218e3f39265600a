#pragma once

#include "listformproject.h"

// A project of orders whose list forms keep sums and composite texts of their lines, and of
// projects paired with workers, products and the project's own elements through link objects.
namespace chainProject {
using namespace projectFixture;
using listFormProject::column;
using listFormProject::listForm;
const QString Project = QStringLiteral("Chain");
constexpr int Elements = 0;
constexpr int Products = 1;
constexpr int Orders = 2;
constexpr int Lines = 3;
constexpr int Workers = 4;
constexpr int Notes = 5;
constexpr int Memos = 6;
constexpr int Projects = 9;
constexpr int ProjectWorkers = 10;
constexpr int ProjectProducts = 11;
constexpr int ProjectElements = 12;
constexpr int OrderList = 20;
constexpr int OrdersAgain = 21;
constexpr int ProjectList = 30;

inline QJsonObject linkObject(int id, const QString &name, const QJsonArray &fields)
{
    QJsonObject json = object(id, name, fields);
    json.insert("t", Enums::OT_Link);
    return json;
}

// Order 1 has the lines A (10) and B (20), order 2 the line X (7); project 1 has no links.
inline void makeProject()
{
    QVERIFY(execute(Project,
                    {"CREATE TABLE t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                     "CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                     "INSERT INTO t1 (f1) VALUES ('Pen'), ('Ink')",
                     "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 TEXT, f4 REAL, "
                     "f5 TEXT)",
                     "INSERT INTO t2 (f1, f2, f3, f4, f5) VALUES ('first', 0, '', 0, 'a.txt'), "
                     "('second', 7, 'X.', 14, '')",
                     "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, f3 REAL, "
                     "f4 TEXT)",
                     "INSERT INTO t3 (f1, f2, f3, f4) VALUES ('A', 1, 10, 'scan.png'), "
                     "('B', 1, 20, ''), ('X', 2, 7, '')",
                     "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                     "INSERT INTO t4 (f1) VALUES ('Ann'), ('Bob')",
                     "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                     "CREATE TABLE t6 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                     "CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                     "INSERT INTO t9 (f1) VALUES ('Apollo')",
                     "CREATE TABLE t4_9 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 TEXT)",
                     "CREATE TABLE t1_9 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER)",
                     "CREATE TABLE t0_9 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER)"}));
    const auto toOrder = [](int id, bool inner) {
        return field(id, Enums::FT_Object, "Order",
                     {{"oid", Orders}, {"in_link", inner}, {"d", 1}});
    };
    const auto toProject = [](int id) {
        return field(id, Enums::FT_Object, "Project",
                     {{"oid", Projects}, {"in_link", true}, {"d", 1}});
    };
    const QJsonObject total = column(2, Enums::FT_Number, {{"c_oid", Lines}, {"c_fid", 3}});
    const QJsonArray orderChildren{
        QJsonObject{{"n", "Lines"}, {"c_oid", Lines}, {"rel", 1}, {"ctrl", 1}},
        QJsonObject{{"n", "Notes"}, {"c_oid", Notes}, {"rel", 1}, {"ctrl", 1}}};
    const QJsonArray projectChildren{
        QJsonObject{{"n", "Workers"}, {"c_oid", Workers}, {"rel", 2}, {"ctrl", 1}},
        QJsonObject{{"n", "Products"}, {"c_oid", Products}, {"rel", 2}, {"ctrl", 1}},
        QJsonObject{{"n", "Elements"}, {"c_oid", Elements}, {"rel", 2}, {"ctrl", 1}}};
    QJsonObject json = structure(
        QJsonArray{
            object(Elements, "~Objects and forms",
                   QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}),
            object(Products, "Products",
                   QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}),
            object(
                Orders, "Orders",
                QJsonArray{field(1, Enums::FT_String, "Title", {{"d", 1}, {"tab", 1}}),
                           field(2, Enums::FT_Number, "Total", {{"d", 1}, {"tab", 1}, {"dec", 2}}),
                           field(3, Enums::FT_Composite, "Summary", {{"d", 1}, {"tab", 1}}),
                           field(4, Enums::FT_Calculation, "Double",
                                 {{"d", 1}, {"tab", 1}, {"fla", "[Total]*2"}, {"dec", 2}}),
                           field(5, Enums::FT_File, "Doc", {{"d", 1}, {"tab", 1}})}),
            object(Lines, "Lines",
                   QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}, {"tab", 1}}),
                              toOrder(2, true),
                              field(3, Enums::FT_Number, "Amount", {{"d", 1}, {"dec", 2}}),
                              field(4, Enums::FT_File, "Scan", {{"d", 1}})}),
            object(Workers, "Workers", QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}),
            object(Notes, "Notes",
                   QJsonArray{field(1, Enums::FT_String, "Text", {{"d", 1}}), toOrder(2, true)}),
            object(Memos, "Memos",
                   QJsonArray{field(1, Enums::FT_String, "Text", {{"d", 1}}), toOrder(2, false)}),
            object(Projects, "Projects",
                   QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}),
            linkObject(ProjectWorkers, "Project workers",
                       QJsonArray{field(1, Enums::FT_Object, "Worker",
                                        {{"oid", Workers}, {"in_link", true}, {"d", 1}}),
                                  toProject(2), field(3, Enums::FT_String, "Role", {{"d", 1}})}),
            linkObject(ProjectProducts, "Project products",
                       QJsonArray{field(1, Enums::FT_Object, "Product",
                                        {{"oid", Products}, {"in_link", true}, {"d", 1}}),
                                  toProject(2), field(3, Enums::FT_Label, "Note")}),
            linkObject(ProjectElements, "Project elements",
                       QJsonArray{field(1, Enums::FT_Object, "Element",
                                        {{"oid", Elements}, {"in_link", true}, {"d", 1}}),
                                  toProject(2)})},
        QJsonArray{listForm(OrderList, "Orders", Orders,
                            QJsonArray{column(1, Enums::FT_String), total,
                                       column(3, Enums::FT_Composite,
                                              {{"c_oid", Lines},
                                               {"fla", "[Name], "},
                                               {"post_fla", "[Del(2)]."}})},
                            {{"tabs", "1"}, {"etabs", "1"}, {"btn", "4"}, {"CC", orderChildren}}),
                   listForm(OrdersAgain, "Orders again", Orders, QJsonArray{total}),
                   listForm(ProjectList, "Projects", Projects,
                            QJsonArray{column(1, Enums::FT_String)}, {{"CC", projectChildren}})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,5,6,9,10,11,12");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}
} // namespace chainProject
