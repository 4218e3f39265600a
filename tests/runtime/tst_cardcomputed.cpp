#include "cardwindow.h"
#include "../core/lineeditfades.h"
#include "app/settings.h"
#include "core/requestdispatcher.h"
#include "projectfixture.h"
#include "runtime/card/formmodal.h"
#include "runtime/formselect.h"
#include "runtime/workwindow.h"
#include "widgets/ctrlobjset.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Shop");
constexpr int Clients = 1;
constexpr int Orders = 2;
constexpr int People = 3;
constexpr int Items = 4;

// Field ids of "Items", one computed field per case.
enum ItemField {
    Name = 1,
    Code,
    Sum,
    Sum2,
    Note,
    Qty,
    Qty2,
    Hidden,
    Start1,
    End1,
    Start2,
    End2,
    DelBlank = 20,
    DelShort,
    Big,
    NotNumber,
    Third,
    Last,
    Zeroth,
    SplitZero,
    Fixed,
    Empty = 30,
    Unknown,
    Constant,
    NoStart,
    Negative,
    Self,
    Copy,
};

// "Clients" (Name, City, Code, Owner linking to "People"); "Orders": a link to a client, the
// client's City and Owner through Link-to-field fields, a number counted within the client,
// Qty * Price, a composite over the client's name and the number, and a period; "Items": one
// computed field per case of the table.
void makeProject()
{
    const QJsonObject shown{{"tab", 1}, {"d", 1}};
    const auto with = [&shown](QJsonObject extra) {
        for (auto it = shown.begin(); it != shown.end(); ++it)
            extra.insert(it.key(), it.value());
        return extra;
    };
    const auto text = [&](int id, const QString &name) {
        return field(id, Enums::FT_String, name, shown);
    };
    const auto date = [&](int id, const QString &name) {
        return field(id, Enums::FT_Date, name, with({{"v", 1}}));
    };
    const auto composite = [&](int id, const QString &name, const QString &formula) {
        return field(id, Enums::FT_Composite, name, with({{"fla", formula}}));
    };
    const auto calc = [&](int id, const QString &name, const QString &formula) {
        return field(id, Enums::FT_Calculation, name,
                     with({{"fla", formula}, {"dec", 2}, {"sc", true}}));
    };
    const auto period = [&](int id, const QString &name, int end, int start) {
        return field(id, Enums::FT_Period, name,
                     with({{"df1", QString::number(end)},
                           {"df2", QString::number(start)},
                           {"neg", "neg"}}));
    };
    QJsonObject json = structure(QJsonArray{
        object(Clients, "Clients",
               QJsonArray{text(1, "Name"), text(2, "City"), text(3, "Code"),
                          field(4, Enums::FT_Object, "Owner", with({{"oid", People}}))}),
        object(Orders, "Orders",
               QJsonArray{field(1, Enums::FT_Object, "Client", with({{"oid", Clients}})),
                          field(2, Enums::FT_FieldLink, "City", with({{"olfid", 1}, {"fidlo", 2}})),
                          field(3, Enums::FT_Number, "No",
                                with({{"ni", 1}, {"max_dep", 1}, {"dec", 0}})),
                          field(4, Enums::FT_Number, "Qty", with({{"dec", 0}})),
                          field(5, Enums::FT_Number, "Price", with({{"dec", 2}})),
                          calc(6, "Total", "[Qty]*[Price]"),
                          composite(7, "Label", "[Client.Name] #[No]"), date(8, "From"),
                          date(9, "To"), period(10, "Span", 9, 8),
                          field(11, Enums::FT_FieldLink, "Boss",
                                with({{"olfid", 1}, {"fidlo", 4}})),
                          field(12, Enums::FT_String, "Town", with({{"copy", "[Client.City]"}}))}),
        object(People, "People", QJsonArray{text(1, "Name")}),
        object(Items, "Items",
               QJsonArray{text(Name, "Name"), text(Code, "Code"), text(Sum, "Sum"),
                          text(Sum2, "Sum2"), text(Note, "Note"),
                          field(Qty, Enums::FT_Number, "Qty", with({{"dec", 0}})),
                          field(Qty2, Enums::FT_Number, "Qty2", with({{"dec", 0}})),
                          field(Hidden, Enums::FT_Number, "Hidden", {{"tab", 1}, {"d", 3}}),
                          date(Start1, "Start1"), date(End1, "End1"), date(Start2, "Start2"),
                          date(End2, "End2"), composite(DelBlank, "DelBlank", "[Name] [Del(1)]"),
                          composite(DelShort, "DelShort", "abc[Del(5)]def"),
                          composite(Big, "Big", "[String(Sum>100?«big»:small)]"),
                          composite(NotNumber, "NotNumber", "[String(Sum2>100?«big»:small)]"),
                          composite(Third, "Third", "[3(Code)]"),
                          composite(Last, "Last", "[-1(Code)]"),
                          composite(Zeroth, "Zeroth", "<[0(Code)]>"),
                          composite(SplitZero, "SplitZero", "[Split(Note,\"-\",0)]"),
                          composite(Fixed, "Fixed", "fixed text"),
                          calc(Empty, "Empty", "[Hidden]+2"),
                          calc(Unknown, "Unknown", "[Qty]+[Nothing]+[Qty2]"),
                          calc(Constant, "Constant", "2*3"), period(NoStart, "NoStart", End1, Start1),
                          period(Negative, "Negative", End2, Start2),
                          field(Self, Enums::FT_String, "Self", with({{"copy", "[Self]"}})),
                          field(Copy, Enums::FT_String, "Copy", with({{"copy", "[Name]"}}))})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    const int day = QDate(2026, 3, 10).toJulianDay();
    QVERIFY(execute(
        Project,
        {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT, f4 INTEGER)",
         "INSERT INTO t1 (f1, f2, f3, f4) VALUES ('Bob', 'Oslo', 'B7', 1), "
         "('Ann', 'Rome', 'A9', 2)",
         "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f3 TEXT, f4 TEXT, f5 TEXT, "
         "f6 TEXT, f7 TEXT, f8 TEXT, f9 TEXT, f10 TEXT, f12 TEXT)",
         "INSERT INTO t2 (f1, f3) VALUES (2, '4'), (1, '9')",
         "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
         "INSERT INTO t3 (f1) VALUES ('Carl'), ('Dora')",
         "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT, f4 TEXT, f5 TEXT, "
         "f6 TEXT, f7 TEXT, f8 TEXT, f9 TEXT, f10 TEXT, f11 TEXT, f12 TEXT, f20 TEXT, f21 TEXT, "
         "f22 TEXT, f23 TEXT, f24 TEXT, f25 TEXT, f26 TEXT, f27 TEXT, f28 TEXT, f30 TEXT, "
         "f31 TEXT, f32 TEXT, f33 TEXT, f34 TEXT, f35 TEXT, f36 TEXT)",
         QStringLiteral("INSERT INTO t4 (f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f27) "
                        "VALUES ('', 'AB7X', '150', 'abc', 'a-b', '3', '4', NULL, NULL, %1, %2, "
                        "%1, 'kept')")
             .arg(day)
             .arg(day + 5)}));
}

QStringList cardBatches(const QStringList &log)
{
    QStringList card;
    for (const QString &line : log) {
        if (line.startsWith(QString::number(Enums::RC_ReadModal) + ':'))
            card << line;
    }
    return card;
}
} // namespace

class tst_CardComputed : public cardWindowTest
{
    Q_OBJECT
public:
    tst_CardComputed() : cardWindowTest(Project) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void orders_data();
    void orders();
    void clearedLink();
    void editCardAsksTwice_data();
    void editCardAsksTwice();
    void computedFields_data();
    void computedFields();
    void computedFieldsFollowTyping();

};

void tst_CardComputed::initTestCase()
{
    setUpOnce();
}

void tst_CardComputed::init()
{
    startFresh(makeProject);
}

void tst_CardComputed::cleanup()
{
    closeWindow();
}

void tst_CardComputed::cleanupTestCase()
{
    waitForLineEditFades();
}

void tst_CardComputed::orders_data()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("local") << false;
    QTest::newRow("network") << true;
}

void tst_CardComputed::orders()
{
    QFETCH(bool, network);
    openWindow(network);
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    withCard(
        [&](formModal *card) {
            const auto text = [card](const char *name) {
                auto *edit = card->findChild<QLineEdit *>(name);
                return edit ? edit->text() : QStringLiteral("<none>");
            };
            const int batches = cardBatches(m_log).size();
            pickRecord(card, 1, "Ann");
            auto *link = card->findChild<QWidget *>("ctrlObjSet_1");
            QCOMPARE(link->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("Ann"));
            QTRY_COMPARE(text("edit_2"), QStringLiteral("Rome"));
            // The owner of the client is a link itself: its record's first field shows.
            QTRY_COMPARE(text("edit_11"), QStringLiteral("Dora"));
            QTRY_COMPARE(card->findChild<QAbstractSpinBox *>("dspin_3")->text(),
                         QStringLiteral("5"));
            QTRY_COMPARE(text("composite_7"), QStringLiteral("Ann #5"));
            QCOMPARE(text("edit_12"), QStringLiteral("Rome"));
            // One change sends one batch: field links, linked values and the number.
            QTRY_COMPARE(cardBatches(m_log).size(), batches + 1);
            const QString batch = cardBatches(m_log).last();
            QVERIFY2(batch.contains("1||;t1||;9||;1||:2||:2||,1||+2") &&
                         batch.contains("1||;t1||;9||;1||:2||:11||,1||+4||.3||+1") &&
                         batch.contains("1||;t1||;8||;1||:2||:") && batch.contains("||;2||;"),
                     qPrintable(batch));

            auto *qty = card->findChild<QAbstractSpinBox *>("dspin_4");
            qty->setFocus();
            qty->selectAll();
            QTest::keyClicks(qty, "3");
            auto *price = card->findChild<QAbstractSpinBox *>("dspin_5");
            price->setFocus();
            price->selectAll();
            QTest::keyClicks(price, "2.5");
            QTRY_COMPARE(text("lineCalcNum_6"), QStringLiteral("7.50"));
            QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(orders, QStringLiteral("btn_Create")); });
    QCOMPARE(dbValue("SELECT f1, f3, f6, f7, f12 FROM t2 WHERE f0 == 3"),
             QStringLiteral("2|5|7.50|Ann #5|Rome"));
}

void tst_CardComputed::clearedLink()
{
    openWindow(false);
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    withCard(
        [&](formModal *card) {
            const auto text = [card](const char *name) {
                return card->findChild<QLineEdit *>(name)->text();
            };
            auto *link = qobject_cast<ctrlObjSet *>(card->findChild<QWidget *>("ctrlObjSet_1"));
            QCOMPARE(text("edit_2"), QStringLiteral("Oslo"));
            QCOMPARE(text("composite_7"), QStringLiteral("Bob #9"));
            // The user empties the link through its line's clear button.
            auto *clear = link->findChild<QLineEdit *>("lineEdit")->findChild<QToolButton *>();
            QVERIFY(clear);
            QTRY_VERIFY(clear->isVisible());
            QTest::mouseClick(clear, Qt::LeftButton);
            QCOMPARE(text("edit_2"), QString());
            QCOMPARE(text("edit_11"), QString());
            QCOMPARE(text("composite_7"), QStringLiteral(" #9"));
            pickRecord(card, 1, "Ann");
            QTRY_COMPARE(text("edit_2"), QStringLiteral("Rome"));
            QTRY_COMPARE(text("composite_7"), QStringLiteral("Ann #9"));
            // Editing copies only once the user chose another record.
            QCOMPARE(text("edit_12"), QStringLiteral("Rome"));
        },
        [&] { doubleClickRecord(orders, 2); });
}

void tst_CardComputed::editCardAsksTwice_data()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("local") << false;
    QTest::newRow("network") << true;
}

// An edit card asks for its record, then for everything the record's links lead to in one
// batch: linked texts, autocomplete, field links and linked values, none of them twice.
void tst_CardComputed::editCardAsksTwice()
{
    QFETCH(bool, network);
    openWindow(network);
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    // The row is chosen first: only the card's own requests are counted.
    clickRecord(orders, 2);
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());
    m_log.clear();
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY2(card->findChild<QToolButton *>("ctrl_Save")->isEnabled(),
                         qPrintable(m_log.join('\n')));
            const auto text = [card](const char *name) {
                auto *edit = card->findChild<QLineEdit *>(name);
                return edit ? edit->text() : QStringLiteral("<none>");
            };
            auto *link = card->findChild<QWidget *>("ctrlObjSet_1");
            QCOMPARE(link->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("Bob"));
            QCOMPARE(text("edit_2"), QStringLiteral("Oslo"));
            QCOMPARE(text("edit_11"), QStringLiteral("Carl"));
            QCOMPARE(text("composite_7"), QStringLiteral("Bob #9"));
            QCOMPARE(text("edit_12"), QString());
            QCOMPARE(card->findChild<QAbstractSpinBox *>("dspin_3")->text(), QStringLiteral("9"));
            QTest::qWait(20);
            const QStringList batches = cardBatches(m_log);
            QCOMPARE(batches.size(), 2);
            const QStringList first = batches.at(0).mid(2).split("|||");
            QCOMPARE(first.last().section("||;", 2, 2), QStringLiteral("1"));
            QCOMPARE(first.size(), network ? 2 : 1);
            const QStringList second = batches.at(1).mid(2).split("|||");
            QStringList subCodes;
            for (const QString &request : second)
                subCodes << request.section("||;", 2, 2);
            QCOMPARE(subCodes, (QStringList{"12", "8", "9", "9"}));
            QCOMPARE(second.size(), QSet<QString>(second.begin(), second.end()).size());
            QVERIFY2(second.contains("1||;t1||;9||;1||:1||:2||,1||+2"),
                     qPrintable(batches.at(1)));
            // The client's name comes with the link's text; only the city is asked through it.
            const QStringList linked = second.filter("||;8||;").value(0).split("||:");
            QCOMPARE(linked.size(), 3);
            QVERIFY2(linked.at(2).endsWith("||,1||+2"), qPrintable(batches.at(1)));
            QVERIFY(!m_window->Dispatcher()->IsWaiting());
        },
        [&] { doubleClickRecord(orders, 2); });
}

void tst_CardComputed::computedFields_data()
{
    QTest::addColumn<int>("fid");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty name and its blank deleted") << int(DelBlank) << "";
    QTest::newRow("deletion longer than the text") << int(DelShort) << "def";
    QTest::newRow("conditional with a number") << int(Big) << "big";
    QTest::newRow("conditional with no number") << int(NotNumber) << "";
    QTest::newRow("third character") << int(Third) << "7";
    QTest::newRow("last character") << int(Last) << "X";
    QTest::newRow("character zero") << int(Zeroth) << "<>";
    QTest::newRow("split at position 0 keeps the value") << int(SplitZero) << "kept";
    QTest::newRow("composite without names") << int(Fixed) << "fixed text";
    QTest::newRow("empty number as 0") << int(Empty) << "2.00";
    QTest::newRow("formula without names in edit mode") << int(Constant) << "6.00";
    QTest::newRow("period without start") << int(NoStart) << "";
    QTest::newRow("start after end") << int(Negative) << "neg";
    QTest::newRow("copy of itself copies nothing") << int(Self) << "";
}

void tst_CardComputed::computedFields()
{
    QFETCH(int, fid);
    QFETCH(QString, shown);
    openWindow(false);
    // The window itself warns first: to its check the numbers in [Del(1)] and [Del(5)] are
    // names of fields.
    boxAnswerer boxes({"OK", "OK"});
    workWindow *items = objectWindow(Items);
    QVERIFY(items);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("\"DelBlank\" formula contains an unknown field"),
             qPrintable(boxes.seen.first()));
    withCard(
        [&](formModal *card) {
            QCOMPARE(card->getControlValue(fid, false, false, true, true, false), shown);
            // A name without a value and every name after it stay as written.
            QCOMPARE(card->findChild<QLabel *>(QStringLiteral("labelSuffix_%1").arg(Unknown))
                         ->text(),
                     QStringLiteral("3+[Nothing]+[Qty2]"));
        },
        [&] { doubleClickRecord(items, 1); });
    // The card's own box.
    QCOMPARE(boxes.seen.size(), 2);
    QVERIFY2(boxes.seen.last().endsWith("|Field Self: error in the \"Copy from\" property"),
             qPrintable(boxes.seen.last()));
}

void tst_CardComputed::computedFieldsFollowTyping()
{
    openWindow(false);
    boxAnswerer boxes({"OK", "OK"});
    workWindow *items = objectWindow(Items);
    QVERIFY(items);
    withCard(
        [&](formModal *card) {
            const auto shown = [card](int fid) {
                return card->getControlValue(fid, false, false, true, true, false);
            };
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), "Al");
            QCOMPARE(shown(DelBlank), QStringLiteral("Al"));
            QCOMPARE(shown(Copy), QStringLiteral("Al"));
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_5"), "-c");
            QCOMPARE(shown(SplitZero), QStringLiteral("kept"));
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_3"), "x");
            QCOMPARE(shown(Big), QString());
            QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { doubleClickRecord(items, 1); });
    QCOMPARE(dbValue("SELECT f1, f20, f36, f32 FROM t4 WHERE f0 == 1"),
             QStringLiteral("Al|Al|Al|6.00"));
}

QTEST_MAIN(tst_CardComputed)
#include "tst_cardcomputed.moc"
