#pragma once

#include "core/err.h"
#include "core/requestdispatcher.h"
#include "app/mainwindow.h"
#include "engine/dera.h"
#include "engine/projectstructure.h"
#include "network/packetudp.h"
#include "projectfixture.h"
#include "requestlog.h"
#include "runtime/link/viewformlink.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QTest>
#include <QTimer>

// A project of orders for the list-form tests, its list forms, and the helpers that serve a
// view's requests.
namespace listFormProject {
using namespace projectFixture;
const QString Project = QStringLiteral("ListForms");
constexpr int Products = 1;
constexpr int Orders = 2;
constexpr int Clients = 3;
constexpr int Lines = 4;
constexpr int Cities = 5;
constexpr int OrderProducts = 6;
constexpr int OrderList = 20;
constexpr int TablePlan = 22;
constexpr int Plain = 23;
constexpr int NoDetailFields = 24;
constexpr int ObjectsAndForms = 25;
constexpr int Filters = 26;
constexpr int Presets = 27;
constexpr int UserPreset = 28;

// The orders' days: 1, 5 and 3 January, 1 February and 1 March 2026.
inline int day(int month, int dayOfMonth)
{
    return int(QDate(2026, month, dayOfMonth).toJulianDay());
}

// The project's objects and forms as the engine sees them: those of the main window.
class hostStructure : public projectStructure
{
public:
    explicit hostStructure(const MainWindow *window) : m_window(window) {}
    QList<omObject *> Objects() const override
    {
        QList<omObject *> objects;
        for (int id : m_window->GetOrder()) {
            if (omObject *object = m_window->FindObj(id))
                objects << object;
        }
        return objects;
    }
    QList<omForm *> Forms() const override
    {
        QList<omForm *> forms;
        for (int id : m_window->GetOrder()) {
            if (omForm *form = m_window->FindForm(id))
                forms << form;
        }
        return forms;
    }

private:
    const MainWindow *m_window;
};

// The network worker of served work, on the GUI thread: each request is served by an engine
// of its own and every answer reaches the main window's queue a little later.
class delayedWorker : public QObject
{
    Q_OBJECT
public:
    explicit delayedWorker(MainWindow *window)
        : m_window(window), m_structure(window), m_engine(&m_structure, [window] {
              QSqlDatabase *db = window->GetDB(false);
              return db ? *db : QSqlDatabase();
          })
    {}

    int refusedCode = 0;
    // The requests served so far.
    int served = 0;
    // While set, answers wait for release() instead of their timer.
    bool hold = false;

    void release()
    {
        const QList<packetUdp> held = m_held;
        m_held.clear();
        for (const packetUdp &packet : held)
            m_window->addToQueue(packet);
    }

public slots:
    void request(Enums::RCode code, QByteArray data, bool)
    {
        // A server that refuses this code answers it with a failure.
        if (refusedCode != 0 && code == refusedCode) {
            const packetUdp packet(qint8(-code), 0, 0, 0, Err::WrongRequest().toUtf8());
            QTimer::singleShot(30, m_window,
                               [window = m_window, packet] { window->addToQueue(packet); });
            return;
        }
        ++served;
        requestDispatcher::ServeWithEngine(
            &m_engine, code, data, [this](int answerCode, const QByteArray &answer, int number) {
                const packetUdp packet(qint8(answerCode), 0, quint8(number), 0, answer);
                if (hold) {
                    m_held << packet;
                    return;
                }
                QTimer::singleShot(30, m_window,
                                   [window = m_window, packet] { window->addToQueue(packet); });
            });
    }
    void clearConnectionParams() {}

private:
    MainWindow *m_window;
    hostStructure m_structure;
    Dera m_engine;
    QList<packetUdp> m_held;
};

inline QJsonObject column(int id, int type, const QJsonObject &extra = QJsonObject())
{
    QJsonObject json = extra;
    json.insert("id", id);
    json.insert("t", type);
    json.insert("l", 1);
    return json;
}

inline QJsonObject listForm(int id, const QString &name, int objectId, const QJsonArray &columns,
                            const QJsonObject &extra = QJsonObject())
{
    QJsonObject json = extra;
    json.insert("t", 1);
    json.insert("id", id);
    json.insert("n", name);
    json.insert("oid", objectId);
    json.insert("FF", columns);
    return json;
}

// Orders with lines (child records) and products (paired through a link object); clients in
// cities. Order 1 has two lines and two products, order 2 one of each, order 3 one line.
inline void makeProject()
{
    QVERIFY(execute(
        Project,
        {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
         "INSERT INTO t1 (f1) VALUES ('Pen'), ('Ink'), ('Pad')",
         "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 INTEGER, f4 INTEGER, "
         "f5 TEXT, f6 TEXT, f8 TEXT, f9 INTEGER)",
         QStringLiteral("INSERT INTO t2 (f1, f2, f3, f4, f5, f6, f8) VALUES "
                        "('alpha', 3, %1, 1, 'new', '#red#', 'A,B'), "
                        "('beta', 7, %2, 2, 'done', '#red##green#', 'B'), "
                        "('gamma', 12, %3, 1, '', '#blue#', NULL), "
                        "('delta', 5, %4, NULL, 'new', NULL, 'C'), "
                        "('Alpine', 20, %5, -1, NULL, '#green#', NULL)")
             .arg(day(1, 1))
             .arg(day(1, 5))
             .arg(day(2, 1))
             .arg(day(3, 1))
             .arg(day(1, 3)),
         "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
         "INSERT INTO t3 (f1, f2) VALUES ('Ann', 1), ('Bob', 2)",
         "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
         "INSERT INTO t4 (f1, f2) VALUES ('a1', 1), ('a2', 1), ('b1', 2), ('c1', 3)",
         "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
         "INSERT INTO t5 (f1) VALUES ('Paris'), ('Rome')",
         "CREATE TABLE t1_2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER)",
         "INSERT INTO t1_2 (f1, f2) VALUES (1, 1), (2, 1), (3, 2)"}));
    QJsonObject pairs = object(
        OrderProducts, "Order products",
        QJsonArray{
            field(1, Enums::FT_Object, "Product", {{"oid", Products}, {"in_link", true}, {"d", 1}}),
            field(2, Enums::FT_Object, "Order", {{"oid", Orders}, {"in_link", true}, {"d", 1}})});
    pairs.insert("t", Enums::OT_Link);
    const QJsonArray orderColumns{column(1, Enums::FT_String, {{"f", 1}}),
                                  column(2, Enums::FT_Number), column(4, Enums::FT_Object)};
    const QJsonArray children{
        QJsonObject{{"n", "Lines"}, {"c_oid", Lines}, {"rel", 1}, {"ctrl", 1}},
        QJsonObject{{"n", "Products"}, {"c_oid", Products}, {"rel", 2}}};
    QJsonObject json = structure(
        QJsonArray{
            object(0, "~Objects and forms", QJsonArray{field(1, Enums::FT_String, "Name")}),
            object(Products, "Products",
                   QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}),
            object(
                Orders, "Orders",
                QJsonArray{
                    field(1, Enums::FT_String, "Title", {{"d", 1}, {"tab", 1}}),
                    field(2, Enums::FT_Number, "Amount", {{"d", 1}, {"tab", 1}}),
                    field(3, Enums::FT_Date, "Day", {{"d", 1}, {"tab", 2}}),
                    field(4, Enums::FT_Object, "Client", {{"d", 1}, {"tab", 1}, {"oid", Clients}}),
                    field(5, Enums::FT_Switch, "State", {{"d", 1}, {"var", "new,done"}}),
                    field(6, Enums::FT_Combination, "Colours",
                          {{"d", 1}, {"var", "red,green,blue"}}),
                    field(7, Enums::FT_FieldLink, "City", {{"d", 1}, {"olfid", 4}, {"fidlo", 3}}),
                    field(8, Enums::FT_String, "Tags", {{"d", 1}, {"sub", 8}}),
                    field(9, Enums::FT_Object, "Helper", {{"d", 2}, {"oid", Clients}})}),
            object(Clients, "Clients",
                   QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                              field(2, Enums::FT_Object, "City", {{"d", 1}, {"oid", Cities}}),
                              field(3, Enums::FT_FieldLink, "City name",
                                    {{"d", 1}, {"olfid", 2}, {"fidlo", 1}})}),
            object(Lines, "Lines",
                   QJsonArray{field(1, Enums::FT_String, "Item", {{"d", 1}}),
                              field(2, Enums::FT_Object, "Order",
                                    {{"d", 1}, {"oid", Orders}, {"in_link", true}})}),
            object(Cities, "Cities", QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}),
            pairs},
        QJsonArray{
            listForm(OrderList, "Order list", Orders, orderColumns,
                     {{"tabs", "1"}, {"CC", children}}),
            listForm(TablePlan, "Order plan", Orders,
                     QJsonArray{column(3, Enums::FT_Date), column(4, Enums::FT_Object),
                                column(1, Enums::FT_String)},
                     {{"view", 2},
                      {"cfid", 3},
                      {"rfid", 4},
                      {"vfid", 1},
                      {"sr", true},
                      {"etabs", "2,1"}}),
            listForm(Plain, "Plain orders", Orders, QJsonArray{column(1, Enums::FT_String)}),
            listForm(NoDetailFields, "Orders without details", Orders,
                     QJsonArray{column(1, Enums::FT_String)}, {{"tabs", "5"}, {"CC", children}}),
            listForm(ObjectsAndForms, "Elements", 0, QJsonArray{column(1, Enums::FT_String)},
                     {{"CC", QJsonArray{children.at(0)}}}),
            listForm(Filters, "Order filters", Orders,
                     QJsonArray{column(1, Enums::FT_String, {{"f", 1}}),
                                column(2, Enums::FT_Number, {{"f", 1}}),
                                column(3, Enums::FT_Date, {{"f", 1}}),
                                column(4, Enums::FT_Object, {{"f", 1}}),
                                column(5, Enums::FT_Switch, {{"f", 1}}),
                                column(6, Enums::FT_Combination, {{"f", 3}, {"logic", true}}),
                                column(7, Enums::FT_FieldLink, {{"f", 1}, {"it", 1}}),
                                column(8, Enums::FT_String, {{"f", 3}})}),
            listForm(
                Presets, "Preset orders", Orders,
                QJsonArray{column(1, Enums::FT_String),
                           column(2, Enums::FT_Number, {{"f", 1}, {"fini1_t", 2}, {"fini1_v", 5}}),
                           column(3, Enums::FT_Date, {{"f", 1}, {"f_l", "-7"}, {"f_u", "0"}}),
                           column(4, Enums::FT_Object, {{"f", 3}, {"fini", "Ann"}}),
                           column(5, Enums::FT_Switch, {{"f", 2}, {"fini", "new"}}),
                           column(9, Enums::FT_Object, {{"f", 1}, {"fini", "Bob"}})}),
            listForm(
                UserPreset, "My orders", Orders,
                QJsonArray{column(1, Enums::FT_String),
                           column(4, Enums::FT_Object, {{"f", 1}, {"fini", "[~User.Name]"}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,5,6");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    // A picture named like the Lines tab, with the leading "~" of project images.
    QDir(folder(Project)).mkpath("_resource");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder(Project) + "/_resource/~lines.png"));
}
} // namespace listFormProject
