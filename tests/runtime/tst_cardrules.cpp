#include "../core/lineeditfades.h"
#include "cardwindow.h"
#include "app/settings.h"
#include "buttonfaces.h"
#include "projectfixture.h"
#include "runtime/card/formmodal.h"
#include "runtime/workwindow.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Rules");
constexpr int Orders = 1;
constexpr int Mails = 2;
constexpr int People = 3;
constexpr int Ring = 4;
constexpr int MailForm = 10;
const QList<int> AllTabs{1, 2, 3, 4, 5, 6, 7, 8};
const QString Pink = QStringLiteral("255, 170, 170");

// "Orders": a capitalised Name, Qty, Price and Total on tab 1, Status on tab 2, the group
// "Extra" (Code with three digits, Memo) alone on tab 3, one more field on tab 4; the group
// "Look" colours and blocks Colour by Qty, the group "Lock" blocks the Switch Size by Qty;
// Condition fields block, ask and assign. "Mails" is the object of an e-mail notification form
// whose recipient links to "People".
void makeProject()
{
    const auto on = [](int tab, QJsonObject extra = QJsonObject()) {
        extra.insert("tab", tab);
        extra.insert("d", 1);
        return extra;
    };
    QJsonObject orders = object(
        Orders, "Orders",
        QJsonArray{
            field(1, Enums::FT_String, "Name", on(1, {{"regex", "[A-Z][a-z]+"}})),
            field(2, Enums::FT_Number, "Qty", on(1)),
            field(3, Enums::FT_Number, "Price", on(1, {{"dec", 2}})),
            field(4, Enums::FT_Number, "Total", on(1, {{"dec", 2}})),
            field(8, Enums::FT_String, "Colour", on(1, {{"gr", 21}})),
            field(10, Enums::FT_String, "Shade", on(1, {{"gr", 22}})),
            field(11, Enums::FT_Switch, "Size", on(1, {{"var", "S,M,L"}, {"gr", 23}})),
            field(7, Enums::FT_String, "Status", on(2)),
            field(5, Enums::FT_String, "Code", on(3, {{"regex", "[0-9]{3}"}, {"gr", 20}})),
            field(6, Enums::FT_String, "Memo", on(3, {{"gr", 20}})),
            field(9, Enums::FT_String, "Later", on(4)),
            field(20, Enums::FT_Group, "Extra", on(1, {{"cnd_hd", "[Status]=hide"}})),
            field(21, Enums::FT_Group, "Look",
                  on(1, {{"col", "yellow"}, {"cnd_bg", "[Qty]>5"}, {"cnd_bl", "[Qty]>50"}})),
            field(22, Enums::FT_Group, "Odd",
                  on(1, {{"col", "no such colour"}, {"cnd_bg", "[Qty]>5"}})),
            field(23, Enums::FT_Group, "Lock", on(1, {{"cnd_bl", "[Qty]>50"}})),
            field(30, Enums::FT_Condition, "Too many",
                  on(1, {{"cond", "[Qty]>100"}, {"et", 2}, {"b_m", "Too many items."}})),
            field(31, Enums::FT_Condition, "Stopped",
                  on(1, {{"cond", "[Status]=stop"}, {"et", 2}})),
            field(32, Enums::FT_Condition, "Unlucky",
                  on(1, {{"cond", "[Qty]=13"}, {"et", 3}, {"b_m", "Thirteen items?"}})),
            field(33, Enums::FT_Condition, "Price as total",
                  on(1, {{"cond", "[Qty]>5"}, {"ass_to", "[Total]"}, {"ass_val", "[Price]"}})),
        });
    orders.insert("t_d", "Main,Second,Third,Fourth");
    QJsonObject mails = object(
        Mails, "Mails",
        QJsonArray{field(1, Enums::FT_Date, "Day", on(1)), field(2, Enums::FT_Time, "At", on(1)),
                   field(3, Enums::FT_Object, "To", on(1, {{"oid", People}})),
                   field(4, Enums::FT_String, "Subject", on(1)),
                   field(5, Enums::FT_String, "Body", on(1))});
    // Four assignments that hand A and B round a ring of values for ever.
    const auto step = [&on](int id, const QString &condition, const QString &target,
                            const QString &value) {
        return field(id, Enums::FT_Condition, QStringLiteral("Step %1").arg(id),
                     on(1, {{"cond", condition}, {"ass_to", target}, {"ass_val", value}}));
    };
    QJsonObject ring = object(
        Ring, "Ring",
        QJsonArray{field(1, Enums::FT_Number, "A", on(1)), field(2, Enums::FT_Number, "B", on(1)),
                   step(3, "[A]=1", "[B]", "2"), step(4, "[B]=2", "[A]", "3"),
                   step(5, "[A]=3", "[B]", "4"), step(6, "[B]=4", "[A]", "1")});
    QJsonObject json = structure(
        QJsonArray{orders, mails,
                   object(People, "People", QJsonArray{field(1, Enums::FT_String, "Name", on(1))}),
                   ring},
        QJsonArray{QJsonObject{{"t", Enums::FormT_EmailNotify},
                               {"id", MailForm},
                               {"n", "Notices"},
                               {"oid", Mails},
                               {"dateFid", 1},
                               {"timeFid", 2},
                               {"recipientFid", 3},
                               {"subjectFid", 4},
                               {"bodyFid", 5}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,10");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(Project,
                    {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT, f4 TEXT, "
                     "f5 TEXT, f6 TEXT, f7 TEXT, f8 TEXT, f9 TEXT, f10 TEXT, f11 TEXT)",
                     "INSERT INTO t1 (f1) VALUES ('First')",
                     "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 INTEGER, "
                     "f4 TEXT, f5 TEXT)",
                     "INSERT INTO t2 (f4) VALUES ('first')",
                     "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                     "INSERT INTO t3 (f1) VALUES ('Ann')",
                     "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                     "INSERT INTO t4 (f1, f2) VALUES ('0', '0')"}));
}

int saves(const QStringList &log)
{
    int count = 0;
    for (const QString &line : log)
        count += line.startsWith(QString::number(Enums::RC_Add) + ':') ? 1 : 0;
    return count;
}

void typeNumber(formModal *card, int id, const QString &text)
{
    auto *spin = card->findChild<QAbstractSpinBox *>(QStringLiteral("dspin_%1").arg(id));
    QVERIFY(spin);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

void typeText(formModal *card, int id, const QString &text)
{
    auto *edit = card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(id));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QStringList tabTitles(formModal *card)
{
    auto *tabs = card->findChild<QTabWidget *>("tabWidget");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}
} // namespace

// Condition fields, Group fields and the checks of Save on a real project, through the card
// the main window opens.
class tst_CardRules : public cardWindowTest
{
    Q_OBJECT
public:
    tst_CardRules() : cardWindowTest(Project) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void blockingAndAskingConditions();
    void assignment();
    void groupsColourBlockAndHide();
    void switchOptionsLookAsTheyAre();
    void regularExpressions();
    void mailNotificationFields();
    void assignmentsInARingEnd();
};

void tst_CardRules::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    setUpOnce();
}

void tst_CardRules::cleanupTestCase()
{
    waitForLineEditFades();
}

void tst_CardRules::init()
{
    startFresh(makeProject);
    openWindow(false);
}

void tst_CardRules::cleanup()
{
    closeWindow();
}

void tst_CardRules::blockingAndAskingConditions()
{
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    const QString before = dbValue("SELECT COUNT(*), group_concat(f1) FROM t1");
    withCard(
        [&](formModal *card) {
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            typeText(card, 1, "Ann");
            typeText(card, 5, "123");

            // A blocking condition with a message tells it and sends nothing.
            {
                boxAnswerer boxes({"OK"});
                typeNumber(card, 2, "101");
                m_log.clear();
                save->click();
                QTRY_COMPARE(boxes.seen.size(), 1);
                QVERIFY2(boxes.seen.first().endsWith("|Too many items."),
                         qPrintable(boxes.seen.first()));
                QCOMPARE(saves(m_log), 0);
                QVERIFY(card->isVisible());
                QVERIFY(save->isEnabled());
            }
            // Without a message it blocks silently.
            {
                boxAnswerer boxes({});
                typeNumber(card, 2, "1");
                typeText(card, 7, "stop");
                m_log.clear();
                save->click();
                QTest::qWait(50);
                QVERIFY(boxes.seen.isEmpty());
                QCOMPARE(saves(m_log), 0);
                QVERIFY(card->isVisible());
            }
            // Asking: Cancel keeps the card, Save saves.
            {
                typeText(card, 7, "open");
                typeNumber(card, 2, "13");
                boxAnswerer boxes({"Cancel", "Save"});
                save->click();
                QTRY_COMPARE(boxes.seen.size(), 1);
                QCOMPARE(boxes.seen.first(), QStringLiteral("Attention|Thirteen items?"));
                QCOMPARE(saves(m_log), 0);
                QVERIFY(card->isVisible());
                QCOMPARE(dbValue("SELECT COUNT(*), group_concat(f1) FROM t1"), before);
                save->click();
                QTRY_COMPARE(boxes.seen.size(), 2);
                QTRY_VERIFY(closedCard(card));
            }
        },
        [&] { emit orders->OpenModal(-1, Orders, -1, AllTabs, 1, false, -1); });
    QCOMPARE(dbValue("SELECT f1, f2, f7 FROM t1 WHERE f0 == 2"), QStringLiteral("Ann|13|open"));
}

void tst_CardRules::assignment()
{
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    withCard(
        [&](formModal *card) {
            typeText(card, 1, "Ann");
            typeText(card, 5, "123");
            typeNumber(card, 3, "2.5");
            typeNumber(card, 2, "3");
            QCOMPARE(card->getControlValue(4, true, true, false, false, false),
                     QStringLiteral("0.00"));
            typeNumber(card, 2, "7");
            QCOMPARE(card->getControlValue(4, true, true, false, false, false),
                     QStringLiteral("2.50"));
            QVERIFY(card->changedFields.contains(4));
            card->findChild<QToolButton *>("ctrl_Save")->click();
            QTRY_VERIFY(closedCard(card));
        },
        [&] { emit orders->OpenModal(-1, Orders, -1, AllTabs, 1, false, -1); });
    QCOMPARE(dbValue("SELECT f2, f3, f4 FROM t1 WHERE f0 == 2"), QStringLiteral("7|2.50|2.50"));
}

void tst_CardRules::groupsColourBlockAndHide()
{
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    withCard(
        [&](formModal *card) {
            auto *colour = card->findChild<QWidget *>("FieldWidget_8");
            auto *shade = card->findChild<QWidget *>("FieldWidget_10");
            QVERIFY(colour && shade);
            QCOMPARE(colour->styleSheet(), QString());
            // "Odd" has a colour name that is no colour: while it holds, the row keeps what
            // it had.
            const QString red = QStringLiteral("QWidget#FieldWidget_10 {background-color: red; }");
            shade->setStyleSheet(red);

            typeNumber(card, 2, "7");
            QCOMPARE(colour->styleSheet(),
                     QStringLiteral("QWidget#FieldWidget_8 {background-color: yellow; }"));
            QVERIFY(colour->isEnabled());
            QCOMPARE(shade->styleSheet(), red);
            typeNumber(card, 2, "70");
            QVERIFY(!colour->isEnabled());
            QCOMPARE(colour->styleSheet(),
                     QStringLiteral("QWidget#FieldWidget_8 {background-color: yellow; }"));
            typeNumber(card, 2, "2");
            QCOMPARE(colour->styleSheet(), QString());
            QCOMPARE(shade->styleSheet(), QString());
            QVERIFY(colour->isEnabled());

            // Hiding every field of a tab takes the tab away; showing one brings it back in
            // its place with its title and icon.
            auto *tabs = card->findChild<QTabWidget *>("tabWidget");
            QCOMPARE(tabTitles(card), (QStringList{"Main", "Second", "Third", "Fourth"}));
            typeText(card, 7, "hide");
            QCOMPARE(tabTitles(card), (QStringList{"Main", "Second", "Fourth"}));
            QVERIFY(card->fieldsHiddenByGroups.contains(5));
            QVERIFY(card->fieldsHiddenByGroups.contains(6));
            typeText(card, 7, "shown");
            QCOMPARE(tabTitles(card), (QStringList{"Main", "Second", "Third", "Fourth"}));
            QVERIFY(!tabs->tabIcon(2).isNull());
            QVERIFY(card->fieldsHiddenByGroups.isEmpty());
            QVERIFY(!card->findChild<QWidget *>("FieldWidget_5")->isHidden());
        },
        [&] { emit orders->OpenModal(-1, Orders, -1, AllTabs, 1, false, -1); });
}

// The options of a Switch under the program's style: the chosen one stands out, the others
// look open to a click, and blocked ones look blocked.
void tst_CardRules::switchOptionsLookAsTheyAre()
{
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    withCard(
        [&](formModal *card) {
            const QList<QPushButton *> options = card->findChildren<QPushButton *>("radio_11");
            QCOMPARE(options.size(), 3);
            QPushButton *chosen = options.at(0);
            QPushButton *other = options.at(1);
            QTRY_VERIFY(chosen->isVisible() && other->isVisible());
            QVERIFY(chosen->isChecked() && !other->isChecked() && other->isEnabled());
            const int chosenFace = faceLightness(chosen);
            const int openFace = faceLightness(other);
            const int openText = darkest(other);

            typeNumber(card, 2, "70");
            QVERIFY(!other->isEnabled());
            const int blockedText = darkest(other);

            // The text of an open option is as dark as any text, a blocked one's is grey.
            QVERIFY2(blockedText - openText >= 60,
                     qPrintable(QStringLiteral("open text %1, blocked text %2")
                                    .arg(openText)
                                    .arg(blockedText)));
            QVERIFY2(qAbs(chosenFace - openFace) >= 30,
                     qPrintable(QStringLiteral("chosen face %1, open face %2")
                                    .arg(chosenFace)
                                    .arg(openFace)));
        },
        [&] { clickListButton(orders, QStringLiteral("btn_Create")); });
}

void tst_CardRules::regularExpressions()
{
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    withCard(
        [&](formModal *card) {
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            auto *tabs = card->findChild<QTabWidget *>("tabWidget");
            auto *name = card->findChild<QLineEdit *>("edit_1");
            auto *code = card->findChild<QLineEdit *>("edit_5");

            // A visible field is marked, focused and its tab shown.
            typeText(card, 1, "A");
            tabs->setCurrentIndex(1);
            m_log.clear();
            save->click();
            QVERIFY(name->styleSheet().contains(Pink));
            QCOMPARE(tabs->currentIndex(), 0);
            QTRY_COMPARE(QApplication::focusWidget(), name);
            QCOMPARE(saves(m_log), 0);

            // A field hidden by its group is told about instead.
            typeText(card, 1, "Ann");
            QVERIFY(!name->styleSheet().contains(Pink));
            typeText(card, 7, "hide");
            {
                boxAnswerer boxes({"OK"});
                save->click();
                QTRY_COMPARE(boxes.seen.size(), 1);
                QVERIFY2(boxes.seen.first().endsWith(
                             "|The value of the hidden field does not match the regular "
                             "expression."),
                         qPrintable(boxes.seen.first()));
            }
            QVERIFY(!code->styleSheet().contains(Pink));
            QCOMPARE(saves(m_log), 0);

            typeText(card, 7, "open");
            typeText(card, 5, "12");
            save->click();
            QVERIFY(code->styleSheet().contains(Pink));
            QCOMPARE(tabs->currentWidget(), card->getTabWidget(3));
            QCOMPARE(saves(m_log), 0);

            typeText(card, 5, "123");
            save->click();
            QTRY_VERIFY(closedCard(card));
        },
        [&] { emit orders->OpenModal(-1, Orders, -1, AllTabs, 1, false, -1); });
    QCOMPARE(dbValue("SELECT f1, f5, f7 FROM t1 WHERE f0 == 2"), QStringLiteral("Ann|123|open"));
}

void tst_CardRules::mailNotificationFields()
{
    workWindow *mails = objectWindow(Mails);
    QVERIFY(mails);
    withCard(
        [&](formModal *card) {
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            typeText(card, 4, "Hello");
            typeText(card, 5, "Body text");
            {
                boxAnswerer boxes({"No"});
                m_log.clear();
                save->click();
                QTRY_COMPARE(boxes.seen.size(), 1);
                QCOMPARE(boxes.seen.first(),
                         QStringLiteral("Confirmation|Fields not set: Recipient. Continue?"));
            }
            QCOMPARE(saves(m_log), 0);
            QWidget *recipient = card->findChild<QWidget *>("FieldWidget_3");
            bool marked = false;
            for (QWidget *child : recipient->findChildren<QWidget *>())
                marked = marked || child->styleSheet().contains(Pink);
            QVERIFY(marked);

            // With a recipient chosen nothing is asked.
            card->findControlSetValue(3, "1", true, true, false);
            boxAnswerer boxes({});
            save->click();
            QTRY_VERIFY(closedCard(card));
            QVERIFY(boxes.seen.isEmpty());
        },
        [&] { emit mails->OpenModal(MailForm, Mails, -1, AllTabs, 1, false, -1); });
    QCOMPARE(dbValue("SELECT f3, f4, f5 FROM t2 WHERE f0 == 2"),
             QStringLiteral("1|Hello|Body text"));
}

void tst_CardRules::assignmentsInARingEnd()
{
    workWindow *ring = objectWindow(Ring);
    QVERIFY(ring);
    withCard(
        [&](formModal *card) {
            typeNumber(card, 1, "1");
            // The ring went round a bounded number of times and the card still saves.
            const QString a = card->getControlValue(1, true, true, false, false, false);
            const QString b = card->getControlValue(2, true, true, false, false, false);
            QVERIFY2(QStringList({"1", "3"}).contains(a), qPrintable(a));
            QVERIFY2(QStringList({"2", "4"}).contains(b), qPrintable(b));
            card->findChild<QToolButton *>("ctrl_Save")->click();
            QTRY_VERIFY(closedCard(card));
            QCOMPARE(dbValue("SELECT f1, f2 FROM t4 WHERE f0 == 2"), a + '|' + b);
        },
        [&] { emit ring->OpenModal(-1, Ring, -1, AllTabs, 1, false, -1); });
}

QTEST_MAIN(tst_CardRules)
#include "tst_cardrules.moc"
