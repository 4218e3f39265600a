#include "cardwindow.h"
#include "../core/lineeditfades.h"
#include "app/settings.h"
#include "projectfixture.h"
#include "runtime/card/formmodal.h"
#include "runtime/workwindow.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Typing");
constexpr int Sheets = 1;
constexpr int Rings = 2;
const QList<int> AllTabs{1, 2, 3, 4, 5, 6, 7, 8};

enum SheetField {
    Name = 1,
    Qty,
    Hidden,
    Follower,
    From,
    To,
    Span,
    ByFrom,
    ByTo,
    MemoFrom,
    MemoTo,
    At,
    Kind,
    Summary,
    Echo,
    No,
    Early,
    Note,
};

// "Sheets": a number feeding a hidden calculation with a visible dependent and an automatic
// number counted within it; a calendar date and a text date with a period over both and a group
// naming each and a condition naming the calendar date; a time and a switch feeding a hidden composite that a copy field shows.
// "Rings": two hidden calculations that feed each other, so their values change on every pass.
void makeProject()
{
    const auto shown = [](QJsonObject extra = QJsonObject()) {
        extra.insert("tab", 1);
        extra.insert("d", 1);
        return extra;
    };
    const auto hidden = [](QJsonObject extra) {
        extra.insert("tab", 1);
        extra.insert("d", 3);
        return extra;
    };
    const auto calc = [](const QString &formula) {
        return QJsonObject{{"fla", formula}, {"dec", 0}, {"sc", true}};
    };
    const auto group = [&shown](const QString &condition) {
        return shown({{"col", "yellow"}, {"cnd_bg", condition}});
    };
    QJsonObject json = structure(QJsonArray{
        object(Sheets, "Sheets",
               QJsonArray{
                   field(Name, Enums::FT_String, "Name", shown()),
                   field(Qty, Enums::FT_Number, "Qty", shown({{"dec", 0}})),
                   field(Hidden, Enums::FT_Calculation, "Hidden", hidden(calc("[Qty]*2"))),
                   field(Follower, Enums::FT_Calculation, "Follower", shown(calc("[Hidden]+1"))),
                   field(From, Enums::FT_Date, "From", shown()),
                   field(To, Enums::FT_Date, "To", shown({{"v", 1}})),
                   field(Span, Enums::FT_Period, "Span",
                         shown({{"df1", QString::number(To)}, {"df2", QString::number(From)}})),
                   field(ByFrom, Enums::FT_Group, "ByFrom", group("[From]=05.03.2026")),
                   field(ByTo, Enums::FT_Group, "ByTo", group("[To]=20.03.2026")),
                   field(MemoFrom, Enums::FT_String, "MemoFrom", shown({{"gr", ByFrom}})),
                   field(MemoTo, Enums::FT_String, "MemoTo", shown({{"gr", ByTo}})),
                   field(At, Enums::FT_Time, "At", shown()),
                   field(Kind, Enums::FT_Switch, "Kind", shown({{"var", "x,y"}})),
                   field(Summary, Enums::FT_Composite, "Summary", hidden({{"fla", "[At] [Kind]"}})),
                   field(Echo, Enums::FT_String, "Echo", shown({{"copy", "[Summary]"}})),
                   field(No, Enums::FT_Number, "No",
                         shown({{"ni", 1}, {"max_dep", Hidden}, {"dec", 0}})),
                   field(Early, Enums::FT_Condition, "Early",
                         shown({{"cond", "[From]=05.03.2026"},
                                {"ass_to", "[Note]"},
                                {"ass_val", "early"}})),
                   field(Note, Enums::FT_String, "Note", shown()),
               }),
        object(Rings, "Rings",
               QJsonArray{field(1, Enums::FT_String, "Name", shown()),
                          field(2, Enums::FT_Number, "Qty", shown({{"dec", 0}})),
                          field(3, Enums::FT_Calculation, "Left", hidden(calc("[Right]+[Qty]"))),
                          field(4, Enums::FT_Calculation, "Right", hidden(calc("[Left]+1")))})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    const int day = QDate(2026, 3, 10).toJulianDay();
    QVERIFY(execute(
        Project,
        {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT, f4 TEXT, f5 TEXT, "
         "f6 TEXT, f7 TEXT, f10 TEXT, f11 TEXT, f12 TEXT, f13 TEXT, f14 TEXT, f15 TEXT, "
         "f16 TEXT, f18 TEXT)",
         QStringLiteral("INSERT INTO t1 (f1, f2, f3, f4, f5, f6, f12, f13, f14, f15, f16) VALUES "
                        "('one', '1', '2', '3', %1, %1, '0800', 'x', '08:00 x', '08:00 x', '1')")
             .arg(day),
         "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT, f4 TEXT)",
         "INSERT INTO t2 (f1, f2, f3, f4) VALUES ('ring', '1', '0', '0')"}));
}

int cardBatches(const QStringList &log)
{
    int batches = 0;
    for (const QString &line : log) {
        if (line.startsWith(QString::number(Enums::RC_ReadModal) + ':'))
            ++batches;
    }
    return batches;
}

QString styleOf(formModal *card, int fid)
{
    return card->findChild<QWidget *>(QStringLiteral("FieldWidget_%1").arg(fid))->styleSheet();
}

void typeNumber(formModal *card, int fid, const QString &text)
{
    auto *spin = card->findChild<QAbstractSpinBox *>(QStringLiteral("dspin_%1").arg(fid));
    QVERIFY(spin);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
}
} // namespace

class tst_CardTyping : public cardWindowTest
{
    Q_OBJECT
public:
    tst_CardTyping() : cardWindowTest(Project) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void hiddenCalculationFeedsItsDependents();
    void datesUpdateTheirDependents();
    void hiddenCompositeReportsInEditMode_data();
    void hiddenCompositeReportsInEditMode();
    void ringOfHiddenCalculationsEnds();

private:
    void withCard(int objectId, int recordId, const std::function<void(formModal *)> &act);
    QString shown(formModal *card, int fid) const;
};

void tst_CardTyping::initTestCase()
{
    setUpOnce();
}

void tst_CardTyping::init()
{
    startFresh(makeProject);
}

void tst_CardTyping::cleanup()
{
    closeWindow();
}

void tst_CardTyping::cleanupTestCase()
{
    waitForLineEditFades();
}

QString tst_CardTyping::shown(formModal *card, int fid) const
{
    return card->getControlValue(fid, false, false, true, true, false);
}

// Opens the record of the object in its card (-1: a new one), lets act work on it and closes it
// again.
void tst_CardTyping::withCard(int objectId, int recordId,
                              const std::function<void(formModal *)> &act)
{
    openWindow(false);
    workWindow *window = objectWindow(Sheets);
    QVERIFY(window);
    cardWindowTest::withCard(
        act, [&] { emit window->OpenModal(-1, objectId, recordId, AllTabs, 1, false, -1); });
}

void tst_CardTyping::hiddenCalculationFeedsItsDependents()
{
    // A new record: its automatic number is asked again whenever the hidden calculation changes.
    boxAnswerer boxes({"OK", "OK", "OK", "OK"});
    withCard(Sheets, -1, [&](formModal *card) {
        QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), "two");
        int batches = cardBatches(m_log);
        typeNumber(card, Qty, "1");
        QTRY_COMPARE(shown(card, Follower), QStringLiteral("3"));
        QTest::qWait(50);
        QCOMPARE(cardBatches(m_log), batches + 1);
        batches = cardBatches(m_log);
        typeNumber(card, Qty, "24");
        QTRY_COMPARE(shown(card, Follower), QStringLiteral("49"));
        QTest::qWait(50);
        // Two keys are two changes, one batch each.
        QCOMPARE(cardBatches(m_log), batches + 2);
        QVERIFY2(m_log.last().endsWith(QStringLiteral("||,%1||,48").arg(Hidden)), qPrintable(m_log.last()));
        QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
        QTRY_VERIFY(closedCard(card));
    });
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.join('\n') + m_log.join('\n')));
    QCOMPARE(dbValue("SELECT f1, f2, f3, f4, f16 FROM t1 WHERE f0 == 2"),
             QStringLiteral("two|24|48|49|1"));
}

void tst_CardTyping::datesUpdateTheirDependents()
{
    const QString yellow = QStringLiteral("QWidget#FieldWidget_%1 {background-color: yellow; }");
    withCard(Sheets, 1, [&](formModal *card) {
        QCOMPARE(styleOf(card, MemoFrom), QString());
        QCOMPARE(styleOf(card, MemoTo), QString());
        const QString spanBefore = shown(card, Span);
        QCOMPARE(shown(card, Note), QString());
        // A date put into the calendar date reaches the period and the condition, not the
        // group naming it.
        auto *calendar = card->findChild<QWidget *>(QStringLiteral("ctrlDateCalendar_%1").arg(From))
                             ->findChild<QLineEdit *>("dateEdit");
        calendar->setFocus();
        calendar->selectAll();
        QTest::keyClicks(calendar, "05.03.2026");
        const QString spanPicked = shown(card, Span);
        QVERIFY2(spanPicked != spanBefore, qPrintable(spanBefore + '/' + spanPicked));
        QCOMPARE(shown(card, Note), QStringLiteral("early"));
        QCOMPARE(styleOf(card, MemoFrom), QString());
        // A date typed into the text date reaches both.
        auto *typed = card->findChild<QWidget *>(QStringLiteral("ctrlDateString_%1").arg(To))
                          ->findChild<QLineEdit *>();
        typed->setFocus();
        typed->selectAll();
        QTest::keyClicks(typed, "20.03.2026");
        QVERIFY2(shown(card, Span) != spanPicked, qPrintable(shown(card, Span)));
        QCOMPARE(styleOf(card, MemoTo), yellow.arg(MemoTo));
        QCOMPARE(styleOf(card, MemoFrom), QString());
    });
}

void tst_CardTyping::hiddenCompositeReportsInEditMode_data()
{
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("summary");
    QTest::newRow("time") << true << "09:30 x";
    QTest::newRow("switch") << false << "08:00 y";
}

void tst_CardTyping::hiddenCompositeReportsInEditMode()
{
    QFETCH(bool, time);
    QFETCH(QString, summary);
    withCard(Sheets, 1, [&](formModal *card) {
        QCOMPARE(shown(card, Echo), QStringLiteral("08:00 x"));
        if (time) {
            card->findChild<QWidget *>(QStringLiteral("ctrlTimeValue_%1").arg(At))
                ->findChild<QTimeEdit *>()
                ->setTime(QTime(9, 30));
        } else {
            const auto buttons = card->findChildren<QPushButton *>(
                QStringLiteral("radio_%1").arg(Kind));
            QCOMPARE(buttons.size(), 2);
            QTest::mouseClick(buttons.last(), Qt::LeftButton);
        }
        QTRY_COMPARE(shown(card, Echo), summary);
        QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
        QTRY_VERIFY(closedCard(card));
    });
    QCOMPARE(dbValue("SELECT f14, f15 FROM t1 WHERE f0 == 1"), summary + '|' + summary);
}

void tst_CardTyping::ringOfHiddenCalculationsEnds()
{
    withCard(Rings, 1, [&](formModal *card) {
        typeNumber(card, 2, "5");
        // Still answering: the next keys land and Save works.
        auto *name = card->findChild<QLineEdit *>("edit_1");
        name->setFocus();
        QTest::keyClicks(name, "s");
        QCOMPARE(name->text(), QStringLiteral("rings"));
        QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
        QTRY_VERIFY(closedCard(card));
    });
    const QStringList saved = dbValue("SELECT f1, f2, f3, f4 FROM t2 WHERE f0 == 1").split('|');
    QCOMPARE(saved.mid(0, 2), (QStringList{"rings", "5"}));
    // The ring ran a bounded number of passes: each one adds Qty + 1 to Left.
    bool number = false;
    const int left = saved.value(2).toInt(&number);
    QVERIFY2(number && left > 0 && left < 1000, qPrintable(saved.join('|')));
    const int right = saved.value(3).toInt(&number);
    QVERIFY2(number && right > 0 && right < 1000, qPrintable(saved.join('|')));
}

QTEST_MAIN(tst_CardTyping)
#include "tst_cardtyping.moc"
