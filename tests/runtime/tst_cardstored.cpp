// What the record card stores is what the user entered: typed dates, links that Condition
// fields set, texts with runs of double quotes and cleared links, through the real card over
// a project folder, read back from the database.
#include "../core/lineeditfades.h"
#include "cardwindow.h"
#include "app/settings.h"
#include "projectfixture.h"
#include "runtime/card/formmodal.h"
#include "runtime/workwindow.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Stored");
constexpr int Clients = 1;
constexpr int Orders = 2;
constexpr int Visits = 3;
const QString Pink = QStringLiteral("255, 170, 170");
const QString Quotes = QStringLiteral("a\"\"\"b");

enum OrderField {
    Code = 1,
    Qty,
    Client,
    Manager,
    Label,
    Rush,
    Day,
    Memo,
    Due,
    Owner,
    Bulk,
    Keeper,
};

// "Clients": a name and a city, three records. "Orders": a unique code, a quantity, two links
// to clients, a composite over the first link's name and city, a calendar date, a typed date,
// a text, and a hidden link; Condition fields set the links from the quantity, to the
// manager's record or to a client by name. "Visits": a link and a composite over its shown
// text and its city, one record.
void makeProject()
{
    const auto shown = [](QJsonObject extra = QJsonObject()) {
        extra.insert("tab", 1);
        extra.insert("d", 1);
        return extra;
    };
    const auto assign = [&shown](const QString &condition, const QString &target,
                                 const QString &value) {
        return shown({{"cond", condition}, {"ass_to", target}, {"ass_val", value}});
    };
    QJsonObject json = structure(QJsonArray{
        object(Clients, "Clients",
               QJsonArray{field(1, Enums::FT_String, "Name", shown()),
                          field(2, Enums::FT_String, "City", shown())}),
        object(Orders, "Orders",
               QJsonArray{
                   field(Code, Enums::FT_String, "Code", shown({{"unq", "1"}})),
                   field(Qty, Enums::FT_Number, "Qty", shown({{"dec", 0}})),
                   field(Client, Enums::FT_Object, "Client", shown({{"oid", Clients}})),
                   field(Manager, Enums::FT_Object, "Manager", shown({{"oid", Clients}})),
                   field(Label, Enums::FT_Composite, "Label",
                         shown({{"fla", "[Client.Name] / [Client.City]"}})),
                   field(Rush, Enums::FT_Condition, "Rush",
                         assign("[Qty]>5", "[Client]", "[Manager]")),
                   field(Day, Enums::FT_Date, "Day", shown()),
                   field(Memo, Enums::FT_Text, "Memo", shown({{"lc", 2}})),
                   field(Due, Enums::FT_Date, "Due", shown({{"v", 1}})),
                   field(Owner, Enums::FT_Object, "Owner",
                         QJsonObject{{"tab", 1}, {"d", 3}, {"oid", Clients}}),
                   field(Bulk, Enums::FT_Condition, "Bulk", assign("[Qty]>100", "[Client]", "Cid")),
                   field(Keeper, Enums::FT_Condition, "Keeper",
                         assign("[Qty]>5", "[Owner]", "[Manager]")),
               }),
        object(Visits, "Visits",
               QJsonArray{field(1, Enums::FT_Object, "Client", shown({{"oid", Clients}})),
                          field(2, Enums::FT_Composite, "Label",
                                shown({{"fla", "[Client] / [Client.City]"}}))})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                              "INSERT INTO t1 (f1, f2) VALUES ('Ann', 'Paris'), ('Bob', 'Rome'), "
                              "('Cid', 'Oslo')",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, "
                              "f3 INTEGER, f4 INTEGER, f5 TEXT, f7 TEXT, f8 TEXT, f9 TEXT, "
                              "f10 INTEGER)",
                              "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 TEXT)",
                              "INSERT INTO t3 (f1, f2) VALUES (1, 'Ann / Paris')"}));
}

QWidget *control(formModal *card, const QString &name)
{
    return card->findChild<QWidget *>(name);
}

void typeInto(QWidget *edit, const QString &text)
{
    QVERIFY(edit);
    edit->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->selectAll();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit))
        spin->selectAll();
    QTest::keyClicks(edit, text);
}

// A click into the calendar date, where the user would put it, then the keys and Tab.
void typeDay(formModal *card, const QString &keys, double clickAt = 0.5)
{
    QWidget *edit = control(card, QStringLiteral("ctrlDateCalendar_%1").arg(Day))->focusProxy();
    QVERIFY(edit);
    const QPoint at(int(edit->width() * clickAt), edit->height() / 2);
    QWidget *target = edit->childAt(at) ? edit->childAt(at) : edit;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(edit, at));
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Tab);
}

QString shownText(formModal *card, int fid)
{
    return card->getControlValue(fid, false, false, true, true, false);
}

void save(formModal *card)
{
    QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
}

QString day(int year, int month, int dayOfMonth)
{
    return QString::number(QDate(year, month, dayOfMonth).toJulianDay());
}
} // namespace

class tst_CardStored : public cardWindowTest
{
    Q_OBJECT
public:
    tst_CardStored() : cardWindowTest(Project) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void addEditAndCopy();
    void typedDates_data();
    void typedDates();
    void unreadableTypedDateIsRefused();
    void clearedLinkLeavesNoText();
    void untouchedTextIsNotSentBack();

private:
    workWindow *objectWindow(int objectId);
    // Selects the record whose first column shows the text.
    void selectRecord(workWindow *window, const QString &code);
};

void tst_CardStored::initTestCase()
{
    setUpOnce();
}

void tst_CardStored::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    makeProject();
}

void tst_CardStored::cleanup()
{
    closeWindow();
}

void tst_CardStored::cleanupTestCase()
{
    waitForLineEditFades();
}

workWindow *tst_CardStored::objectWindow(int objectId)
{
    m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(objectId))->click();
    auto *window = qobject_cast<workWindow *>(m_window->formWindows.value(objectId));
    if (window)
        (void)QTest::qWaitFor([window] { return window->isVisible(); }, TIRN_TRY_MS);
    return window;
}

void tst_CardStored::selectRecord(workWindow *window, const QString &code)
{
    auto *table = window->findChild<QTableView *>();
    QVERIFY(table);
    QModelIndex cell;
    QTRY_VERIFY([&] {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 0).data().toString() == code)
                cell = table->model()->index(row, 0);
        }
        return cell.isValid();
    }());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(cell).center());
    QTRY_COMPARE(table->currentIndex().row(), cell.row());
}

// The whole road: a new order whose client a condition takes from the manager, an edit that
// sets the client by name and leaves the text alone, and a copy that must change its unique
// code; every value read back from the database.
void tst_CardStored::addEditAndCopy()
{
    openPlainWindow();
    workWindow *window = objectWindow(Orders);
    QVERIFY(window);
    const QString columns = QStringLiteral("SELECT f1, f2, f3, f4, f5, f7, f8, f9, f10 FROM t2 ");

    withCard(
        [&](formModal *card) {
            typeInto(control(card, QStringLiteral("edit_%1").arg(Code)), "A-1");
            pickRecord(card, Manager, "Bob");
            typeInto(card->findChild<QAbstractSpinBox *>(QStringLiteral("dspin_%1").arg(Qty)), "6");
            QTRY_COMPARE(shownText(card, Label), QStringLiteral("Bob / Rome"));
            typeInto(control(card, QStringLiteral("text_%1").arg(Memo)), Quotes);
            typeDay(card, "05.06.2026");
            typeInto(control(card, QStringLiteral("ctrlDateString_%1").arg(Due))
                         ->findChild<QLineEdit *>(),
                     "07.08.2026");
            save(card);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { window->findChild<QToolButton *>("btn_Create")->click(); });
    QCOMPARE(dbValue(columns + "WHERE f0 == 1"),
             QStringLiteral("A-1|6|2|2|Bob / Rome|%1|%2|%3|2")
                 .arg(day(2026, 6, 5), Quotes, day(2026, 8, 7)));

    // Another quantity: the client is looked up by name; the text goes back untouched.
    selectRecord(window, "A-1");
    withCard(
        [&](formModal *card) {
            QCOMPARE(card->mode, 2);
            QCOMPARE(card->findChild<QPlainTextEdit *>()->toPlainText(), Quotes);
            typeInto(card->findChild<QAbstractSpinBox *>(QStringLiteral("dspin_%1").arg(Qty)),
                     "200");
            QTRY_COMPARE(shownText(card, Label), QStringLiteral("Cid / Oslo"));
            save(card);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { window->findChild<QToolButton *>("btn_Edit")->click(); });
    QCOMPARE(dbValue(columns + "WHERE f0 == 1"),
             QStringLiteral("A-1|200|3|2|Cid / Oslo|%1|%2|%3|2")
                 .arg(day(2026, 6, 5), Quotes, day(2026, 8, 7)));

    // A copy keeps every value but must not keep the code.
    boxAnswerer boxes({});
    selectRecord(window, "A-1");
    withCard(
        [&](formModal *card) {
            QCOMPARE(card->mode, 3);
            auto *code =
                qobject_cast<QLineEdit *>(control(card, QStringLiteral("edit_%1").arg(Code)));
            save(card);
            QTRY_VERIFY(code->styleSheet().contains(Pink));
            QVERIFY(card->isVisible());
            QCOMPARE(dbValue("SELECT COUNT(*) FROM t2"), QStringLiteral("1"));
            typeInto(code, "A-2");
            save(card);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { window->findChild<QToolButton *>("btn_Copy")->click(); });
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.join('\n')));
    QCOMPARE(dbValue(columns + "WHERE f0 == 2"),
             QStringLiteral("A-2|200|3|2|Cid / Oslo|%1|%2|%3|2")
                 .arg(day(2026, 6, 5), Quotes, day(2026, 8, 7)));
    QCOMPARE(dbValue(columns + "WHERE f0 == 1"),
             QStringLiteral("A-1|200|3|2|Cid / Oslo|%1|%2|%3|2")
                 .arg(day(2026, 6, 5), Quotes, day(2026, 8, 7)));
}

void tst_CardStored::typedDates_data()
{
    QTest::addColumn<double>("clickAt");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    QTest::newRow("clicked at the start") << 0.05 << "05.06.2026" << day(2026, 6, 5);
    QTest::newRow("clicked in the middle") << 0.5 << "05.06.2026" << day(2026, 6, 5);
    QTest::newRow("clicked at the end") << 0.95 << "05.06.2026" << day(2026, 6, 5);
    QTest::newRow("digits only") << 0.5 << "31122026" << day(2026, 12, 31);
    QTest::newRow("leap day") << 0.5 << "29.02.2028" << day(2028, 2, 29);
    // Refused: Save explains and nothing is stored until the date is put right.
    QTest::newRow("31 February") << 0.5 << "31.02.2026"
                                 << "";
    QTest::newRow("29 February of a common year") << 0.5 << "29.02.2027"
                                                  << "";
    QTest::newRow("year left out") << 0.5 << "05.06"
                                   << "";
}

void tst_CardStored::typedDates()
{
    QFETCH(double, clickAt);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    openPlainWindow();
    workWindow *window = objectWindow(Orders);
    QVERIFY(window);
    boxAnswerer boxes({"OK"});
    withCard(
        [&](formModal *card) {
            // The card gives its first field the focus a moment after it is built; a user
            // comes later than that.
            QTRY_VERIFY_WITH_TIMEOUT(firstFocusGiven(card), 20000);
            typeInto(control(card, QStringLiteral("edit_%1").arg(Code)), "D");
            typeDay(card, keys, clickAt);
            save(card);
            if (!stored.isEmpty()) {
                QTRY_VERIFY(closedCard(card));
                return;
            }
            QTRY_COMPARE(boxes.seen.size(), 1);
            QCOMPARE(boxes.seen.first().section('|', 1),
                     QStringLiteral("The date of field \"Day\" is incomplete or does not exist."));
            QVERIFY(card->isVisible());
            QWidget *date = control(card, QStringLiteral("ctrlDateCalendar_%1").arg(Day));
            QVERIFY(date->styleSheet().contains(Pink));
            QVERIFY(date->isAncestorOf(card->focusWidget()));
            QCOMPARE(dbValue("SELECT COUNT(*) FROM t2"), QStringLiteral("0"));
            // Put right, the mark goes and the date is saved.
            typeDay(card, "28.02.2026");
            QVERIFY(!date->styleSheet().contains(Pink));
            save(card);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { window->findChild<QToolButton *>("btn_Create")->click(); });
    QCOMPARE(dbValue("SELECT f7 FROM t2 WHERE f0 == 1"),
             stored.isEmpty() ? day(2026, 2, 28) : stored);
    QCOMPARE(boxes.seen.size(), stored.isEmpty() ? 1 : 0);
}

// A typed date that reads as no date was saved as no date at all; Save now explains.
void tst_CardStored::unreadableTypedDateIsRefused()
{
    openPlainWindow();
    workWindow *window = objectWindow(Orders);
    QVERIFY(window);
    boxAnswerer boxes({"OK"});
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY_WITH_TIMEOUT(firstFocusGiven(card), 20000);
            typeInto(control(card, QStringLiteral("edit_%1").arg(Code)), "D");
            QWidget *due = control(card, QStringLiteral("ctrlDateString_%1").arg(Due));
            typeInto(due->findChild<QLineEdit *>(), "31.02.2026");
            save(card);
            QTRY_COMPARE(boxes.seen.size(), 1);
            QCOMPARE(boxes.seen.first().section('|', 1),
                     QStringLiteral("The date of field \"Due\" is incomplete or does not exist."));
            QVERIFY(due->styleSheet().contains(Pink));
            QCOMPARE(dbValue("SELECT COUNT(*) FROM t2"), QStringLiteral("0"));
            typeInto(due->findChild<QLineEdit *>(), "28.02.2026");
            QVERIFY(!due->styleSheet().contains(Pink));
            save(card);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { window->findChild<QToolButton *>("btn_Create")->click(); });
    QCOMPARE(dbValue("SELECT f9 FROM t2 WHERE f0 == 1"), day(2026, 2, 28));
    QCOMPARE(boxes.seen.size(), 1);
}

// A cleared link shows nothing, and nothing that reads its text (a composite, the picker's
// parameters, macros) finds the old one.
void tst_CardStored::clearedLinkLeavesNoText()
{
    openPlainWindow();
    // The window warns that composites know no link by its own name; the card shows its text.
    boxAnswerer boxes({"OK"});
    workWindow *window = objectWindow(Visits);
    QVERIFY(window);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("\"Client\""), qPrintable(boxes.seen.first()));
    selectRecord(window, "Ann");
    withCard(
        [&](formModal *card) {
            QCOMPARE(shownText(card, 2), QStringLiteral("Ann / Paris"));
            auto *link =
                control(card, QStringLiteral("ctrlObjSet_1"))->findChild<QLineEdit *>("lineEdit");
            auto *clear = link->findChild<QToolButton *>();
            QVERIFY(clear);
            QTest::mouseClick(clear, Qt::LeftButton);
            QCOMPARE(link->text(), QString());
            QCOMPARE(shownText(card, 1), QString());
            QTRY_COMPARE(shownText(card, 2), QStringLiteral(" / "));
            save(card);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { window->findChild<QToolButton *>("btn_Edit")->click(); });
    QCOMPARE(dbValue("SELECT f1, f2 FROM t3 WHERE f0 == 1"), QStringLiteral("-1| / "));
    QCOMPARE(boxes.seen.size(), 1);
}

// A text the user did not touch stays out of the save, so that no peer can change it on the
// way; one the user typed goes.
void tst_CardStored::untouchedTextIsNotSentBack()
{
    QVERIFY(execute(Project, {"INSERT INTO t2 (f1, f2, f8) VALUES ('T-1', '1', 'a\"\"\"b ')"}));
    openWindow(false);
    workWindow *window = objectWindow(Orders);
    QVERIFY(window);
    for (const QString &typed : {QString(), QStringLiteral("c")}) {
        m_log.clear();
        selectRecord(window, "T-1");
        withCard(
            [&](formModal *card) {
                typeInto(card->findChild<QAbstractSpinBox *>(QStringLiteral("dspin_%1").arg(Qty)),
                         "2");
                if (!typed.isEmpty()) {
                    auto *memo = card->findChild<QPlainTextEdit *>();
                    memo->setFocus();
                    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
                    QTest::keyClicks(memo, typed);
                }
                save(card);
                QTRY_VERIFY(closedCard(card));
            },
            [&] { window->findChild<QToolButton *>("btn_Edit")->click(); });
        const QStringList saves =
            m_log.filter(QRegularExpression(QStringLiteral("^%1:").arg(Enums::RC_Edit)));
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().contains(QStringLiteral("||,a\"\"")), !typed.isEmpty());
        // Untouched, even the blank the card would trim stays.
        QCOMPARE(dbValue("SELECT f2, f8 FROM t2 WHERE f0 == 1"),
                 typed.isEmpty() ? QStringLiteral("2|a\"\"\"b ") : QStringLiteral("2|a\"\"\"b c"));
    }
}

QTEST_MAIN(tst_CardStored)
#include "tst_cardstored.moc"
