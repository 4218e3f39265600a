#include "core/answerhandler.h"
#include "core/filterstring.h"
#include "core/logger.h"
#include "core/str.h"
#include "lineeditfades.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "runtime/ctrlfilter.h"
#include "runtime/filtercontrols.h"
#include "runtime/selectobjform.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/filtertagslist.h"
#include "widgets/tabfilter.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Filters");
constexpr int Clients = 1;
constexpr int Items = 2;
constexpr int Plain = 3;
constexpr int Single = 4;
const QString Pink = QStringLiteral("rgb(255, 170, 170)");

qint64 day(int y, int m, int d)
{
    return QDate(y, m, d).toJulianDay();
}

// Clients with a name holding double quotes; Items with a filter of every kind below the
// list (5 String, 6 Tags, 7 Date, 8 Switch, 9 Object, 10 Combination) and on the tab (11 Text,
// 12 Object of the objects and forms, 13 Object preset to the quoted client, 14 Object preset
// to the user's data); Plain without filters.
void makeProject()
{
    const QJsonObject below{{"f", 1}};
    const auto with = [](QJsonObject json, const QJsonObject &more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            json.insert(it.key(), it.value());
        return json;
    };
    const QJsonArray items{
        field(5, Enums::FT_String, "Name", below),
        field(6, Enums::FT_String, "Tags", with(below, {{"sub", 8}})),
        field(7, Enums::FT_Date, "Day", below),
        field(8, Enums::FT_Switch, "State", with(below, {{"var", "new,done"}, {"p_in", "state"}})),
        field(9, Enums::FT_Object, "Client", with(below, {{"oid", Clients}})),
        field(10, Enums::FT_Combination, "Colours",
              with(below, {{"var", "a,b,c"}, {"logic", true}})),
        field(11, Enums::FT_Text, "Notes", {{"f", 3}}),
        field(12, Enums::FT_Object, "Kind", {{"f", 3}, {"oid", 0}}),
        field(13, Enums::FT_Object, "Buyer",
              {{"f", 3}, {"oid", Clients}, {"ini", "Acme \"Best\""}}),
        field(14, Enums::FT_Object, "Mine", {{"f", 3}, {"oid", Clients}, {"ini", "[~user.name]"}}),
    };
    QJsonObject json = structure(QJsonArray{
        object(Clients, "Clients", QJsonArray{field(1, Enums::FT_String, "Name")}),
        object(Items, "Items", items),
        object(Plain, "Plain", QJsonArray{field(1, Enums::FT_String, "Name")}),
        object(Single, "Single", QJsonArray{field(1, Enums::FT_String, "Name", {{"f", 1}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(
        Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                  "INSERT INTO t1 (f1) VALUES ('Acme \"Best\"'), ('Globex'), ('Initech')",
                  "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f5 TEXT, f6 TEXT, f7 INTEGER, f8 TEXT, "
                  "f9 INTEGER, f10 TEXT, f11 TEXT, f12 INTEGER, f13 INTEGER, f14 INTEGER)",
                  QStringLiteral("INSERT INTO t2 (f5, f6, f7, f8, f9, f10, f11) VALUES "
                                 "('abc', 'Red', %1, 'new', 1, '#a##b#', 'note one'), "
                                 "('xABCx', 'red,blue', %2, 'done', 2, '#a#', NULL), "
                                 "(' abc ', NULL, %3, 'done', NULL, '#b##c#', 'other note'), "
                                 "('other', NULL, NULL, NULL, -1, NULL, 'none'), "
                                 "('x abc y', NULL, %4, 'new', 3, '#a##b##c#', NULL)")
                      .arg(day(2024, 3, 1))
                      .arg(day(2024, 3, 10))
                      .arg(day(2024, 2, 1))
                      .arg(day(2024, 4, 1)),
                  "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                  "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
}

// Stands in for the object window: its two panels (the second on a filter tab), request 8
// before the first list, tag answers handed on, and a list request on every Apply.
class panelHost : public QWidget, public answerHandler
{
    Q_OBJECT
public:
    panelHost(MainWindow *window, const omObject *object, QList<passParam> params = {})
        : QWidget(window)
    {
        setObjectName(QStringLiteral("formSdi_%1").arg(object->id));
        auto *layout = new QVBoxLayout(this);
        lower = new ctrlFilter(window, object, Enums::Filter_Below, true, params);
        tab = new tabFilter(QSize(20, 20), this);
        upper = new ctrlFilter(window, object, Enums::Filter_Tab, false, params);
        tab->AddCtrlFilter(upper);
        layout->addWidget(tab);
        layout->addWidget(lower);
        for (ctrlFilter *panel : {lower, upper}) {
            connect(panel, &ctrlFilter::RequestData, this, &panelHost::RequestData);
            connect(panel, &ctrlFilter::ApplyClicked, this, [this] { askList(); });
        }
        // Recorded before it leaves: a local answer comes back inside the emission.
        connect(this, &panelHost::RequestData, this,
                [this](Enums::RCode code, QByteArray data) { sent << qMakePair(int(code), data); });
        // The main window's slot has a third argument with a default.
        connect(this, SIGNAL(RequestData(Enums::RCode, QByteArray)), window,
                SLOT(sendRequest(Enums::RCode, QByteArray)));
    }

    void Start()
    {
        QStringList parts;
        for (ctrlFilter *panel : {lower, upper}) {
            if (!panel->GetFilterRequest().isEmpty())
                parts << panel->GetFilterRequest();
        }
        if (!parts.isEmpty())
            emit RequestData(Enums::RC_FilterData, parts.join(Str::Sep1()).toUtf8());
    }

    QString FilterString() const { return filterString::Build({lower->filter, upper->filter}, -1); }

    // As the object window does: the panel that did not apply is collected too.
    void askList()
    {
        lower->CollectFilters(false);
        upper->CollectFilters(false);
        const QString list =
            QStringList{QString::number(Items), "L",       "t2",     "2||.0||:2||.5",
                        FilterString(),         QString(), QString()}
                .join(Str::Sep2());
        emit RequestData(Enums::RC_List, list.toUtf8());
    }

    void HandleAnswer(int code, const QByteArray &data) override
    {
        answers << qMakePair(code, data);
        if (code == Enums::RC_FilterData) {
            for (const QByteArray &part : usefulFunctions::s_pInstance->Split(data, "|||")) {
                lower->FillData(part);
                upper->FillData(part);
            }
            lower->CollectFilters(true);
        } else if (code == Enums::RC_Tags) {
            lower->TagResponse(data);
            upper->TagResponse(data);
        }
    }

    // The ids of the last list answer.
    QList<int> ListIds() const
    {
        for (int i = answers.size() - 1; i >= 0; --i) {
            if (answers.at(i).first != Enums::RC_List)
                continue;
            const QStringList parts = QString::fromUtf8(answers.at(i).second).split(Str::Sep2());
            QList<int> ids;
            if (parts.size() < 5)
                return ids;
            for (const QString &row : parts.at(4).split(Str::Sep3(), Qt::SkipEmptyParts))
                ids << row.section(Str::Sep4(), 0, 0).toInt();
            std::sort(ids.begin(), ids.end());
            return ids;
        }
        return {QList<int>{-100}};
    }

    ctrlFilter *lower;
    ctrlFilter *upper;
    tabFilter *tab;
    QList<QPair<int, QByteArray>> sent;
    QList<QPair<int, QByteArray>> answers;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
};

QList<int> query(const QString &where)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QList<int> ids;
    if (!q.exec(QStringLiteral("SELECT f0 FROM t2 WHERE ") + where))
        return {-200};
    while (q.next())
        ids << q.value(0).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QStringList items(const QString &text)
{
    QStringList list = text.split(Str::Sep3(), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

template <typename T> T *child(QWidget *panel, const QString &name)
{
    return panel->findChild<T *>(name);
}

void apply(ctrlFilter *panel)
{
    QTest::mouseClick(child<QToolButton>(panel, "btn_Apply"), Qt::LeftButton);
}

bool pink(QWidget *widget)
{
    return widget->styleSheet().contains(Pink);
}
} // namespace

using action = std::function<void(panelHost &)>;
Q_DECLARE_METATYPE(action)

class tst_CtrlFilter : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void valueTexts_data();
    void valueTexts();
    void dateCompletedOnApply();
    void periodBackwardsIsRefused();
    void returnTwiceAndEnterCount();
    void clearEmptiesAndEmitsNothing();
    void separatorsAreRefused_data();
    void separatorsAreRefused();
    void hostileTextsReachTheEngine_data();
    void hostileTextsReachTheEngine();
    void panelWithoutFields();
    void switchPresetFromParameter_data();
    void switchPresetFromParameter();
    void presetLinkLookedUp();
    void tagPickerThroughEngine();
    void objectsAndFormsPicker();
    void scrollBarByRows();

private:
    std::unique_ptr<panelHost> openHost(int objectId = Items, QList<passParam> params = {});
};

void tst_CtrlFilter::initTestCase()
{
    setUpOnce();
}

void tst_CtrlFilter::init()
{
    openFresh(Project, makeProject);
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
}

void tst_CtrlFilter::cleanupTestCase()
{
    waitForLineEditFades();
}

void tst_CtrlFilter::cleanup()
{
    closeWindow();
}

std::unique_ptr<panelHost> tst_CtrlFilter::openHost(int objectId, QList<passParam> params)
{
    auto host = std::make_unique<panelHost>(m_window.get(), m_window->FindObj(objectId), params);
    host->resize(900, 600);
    host->show();
    return host;
}

void tst_CtrlFilter::valueTexts_data()
{
    QTest::addColumn<action>("act");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("where");

    QTest::newRow("string") << action([](panelHost &h) {
        QTest::keyClicks(child<QLineEdit>(h.lower, "filterString_5"), "abc");
    }) << "1||,5||.ABC"
                            << "f5 LIKE '%abc%'";
    QTest::newRow("string with blanks kept") << action([](panelHost &h) {
        QTest::keyClicks(child<QLineEdit>(h.lower, "filterString_5"), " abc ");
    }) << "1||,5||. ABC "
                                             << "f5 LIKE '% abc %'";
    QTest::newRow("tags") << action([](panelHost &h) {
        auto *tags = child<ctrlFilterStringTags>(h.lower, "ctrlFilterStringTags_6");
        QTest::keyClicks(tags->LineEdit(), " red,,Blue ");
    }) << "1||.8||,6||.RED,BLUE"
                          << "f6 LIKE '%red%' OR f6 LIKE '%blue%'";
    QTest::newRow("date begin only") << action([](panelHost &h) {
        QTest::keyClicks(child<QLineEdit>(h.lower, "begin_7"), "02.03.2024");
    }) << QStringLiteral("3||,7||.%1;").arg(day(2024, 3, 2))
                                     << QStringLiteral("f7 >= %1").arg(day(2024, 3, 2));
    QTest::newRow("date end only") << action([](panelHost &h) {
        QTest::keyClicks(child<QLineEdit>(h.lower, "end_7"), "10.03.2024");
    }) << QStringLiteral("3||,7||.;%1").arg(day(2024, 3, 10))
                                   << QStringLiteral("f7 <= %1").arg(day(2024, 3, 10));
    QTest::newRow("date both")
        << action([](panelHost &h) {
               QTest::keyClicks(child<QLineEdit>(h.lower, "begin_7"), "01.03.2024");
               QTest::keyClicks(child<QLineEdit>(h.lower, "end_7"), "01.04.2024");
           })
        << QStringLiteral("3||,7||.%1;%2").arg(day(2024, 3, 1)).arg(day(2024, 4, 1))
        << QStringLiteral("f7 BETWEEN %1 AND %2").arg(day(2024, 3, 1)).arg(day(2024, 4, 1));
    QTest::newRow("empty link") << action([](panelHost &h) {
        auto *link = child<ctrlObjSet>(h.lower, "ctrlObjSet_9");
        QTest::mouseClick(link->findChild<QPushButton *>("obj_Empty"), Qt::LeftButton);
    }) << "10||,9||.-1"
                                << "f9 IS NULL OR f9 = -1";
    QTest::newRow("linked record")
        << action([](panelHost &h) { h.lower->linkObjSelect(9, 2, "Globex"); }) << "10||,9||.2"
        << "f9 = 2";
    QTest::newRow("combination, all ticked must match") << action([](panelHost &h) {
        child<ctrlCombi>(h.lower, "ctrlCombi_10")->SetCombination({"a", "b"});
    }) << "21||,10||.1||+#a##b#"
                                                        << "f10 LIKE '%#a#%' AND f10 LIKE '%#b#%'";
    QTest::newRow("switch") << action([](panelHost &h) {
        auto *box = child<QComboBox>(h.lower, "radio_8");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
    }) << "8||,8||.done"
                            << "f8 = 'done'";
    QTest::newRow("text on the tab") << action([](panelHost &h) {
        h.tab->show();
        QTest::keyClicks(child<QLineEdit>(h.upper, "filterString_11"), "note");
        apply(h.upper);
    }) << "4||,11||.NOTE"
                                     << "f11 LIKE '%note%'";
}

void tst_CtrlFilter::valueTexts()
{
    QFETCH(action, act);
    QFETCH(QString, expected);
    QFETCH(QString, where);
    auto host = openHost();
    act(*host);
    QSignalSpy applied(host->lower, &ctrlFilter::ApplyClicked);
    apply(host->lower);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(items(host->FilterString()), items(expected));
    QVERIFY(!host->ListIds().isEmpty());
    QCOMPARE(host->ListIds(), query(where));
}

void tst_CtrlFilter::dateCompletedOnApply()
{
    auto host = openHost();
    auto *begin = child<QLineEdit>(host->lower, "begin_7");
    QTest::keyClicks(begin, "5.3");
    apply(host->lower);
    const QDate completed(QDate::currentDate().year(), 3, 5);
    QCOMPARE(begin->text(), completed.toString("dd.MM.yyyy"));
    QCOMPARE(host->lower->filter.values("3"),
             QStringList{QStringLiteral("7||.%1;").arg(completed.toJulianDay())});
}

void tst_CtrlFilter::periodBackwardsIsRefused()
{
    auto host = openHost();
    QTest::keyClicks(child<QLineEdit>(host->lower, "filterString_5"), "abc");
    apply(host->lower);
    const auto before = host->lower->filter;
    const int requests = host->sent.size();

    auto *begin = child<QLineEdit>(host->lower, "begin_7");
    auto *end = child<QLineEdit>(host->lower, "end_7");
    QTest::keyClicks(begin, "10.03.2024");
    QTest::keyClicks(end, "01.03.2024");
    QSignalSpy applied(host->lower, &ctrlFilter::ApplyClicked);
    apply(host->lower);
    QCOMPARE(applied.count(), 0);
    QVERIFY(pink(begin));
    QVERIFY(pink(end));
    QCOMPARE(host->lower->filter, before);
    QCOMPARE(host->sent.size(), requests);

    // Editing either edit takes both marks away.
    QTest::keyClick(end, Qt::Key_Backspace);
    QVERIFY(!pink(begin));
    QVERIFY(!pink(end));

    // A date that cannot be completed marks only its own edit.
    begin->clear();
    end->clear();
    QTest::keyClicks(begin, "99.99");
    apply(host->lower);
    QVERIFY(pink(begin));
    QVERIFY(!pink(end));
    QCOMPARE(applied.count(), 0);
}

void tst_CtrlFilter::returnTwiceAndEnterCount()
{
    auto host = openHost();
    auto *edit = child<QLineEdit>(host->lower, "filterString_5");
    QSignalSpy applied(host->lower, &ctrlFilter::ApplyClicked);
    QSignalSpy twice(host->lower, &ctrlFilter::DblEnter);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.last().first().toBool(), false);
    QCOMPARE(twice.count(), 0);
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(applied.count(), 2);
    QCOMPARE(applied.last().first().toBool(), false);
    QCOMPARE(twice.count(), 1);

    // A change is no double Enter, however many came before.
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(applied.last().first().toBool(), true);
    QCOMPARE(twice.count(), 1);

    // The count never wraps: after 200 presses the unchanged filter still gives DblEnter.
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(twice.count(), 201);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(twice.count(), 202);
}

void tst_CtrlFilter::clearEmptiesAndEmitsNothing()
{
    auto host = openHost();
    host->tab->show();
    QTest::keyClicks(child<QLineEdit>(host->lower, "filterString_5"), "abc");
    QTest::keyClicks(child<ctrlFilterStringTags>(host->lower, "ctrlFilterStringTags_6")->LineEdit(),
                     "red");
    QTest::keyClicks(child<QLineEdit>(host->lower, "begin_7"), "01.03.2024");
    QTest::keyClicks(child<QLineEdit>(host->lower, "end_7"), "02.03.2024");
    child<QComboBox>(host->lower, "radio_8")->setCurrentIndex(1);
    host->lower->linkObjSelect(9, 2, "Globex");
    child<ctrlCombi>(host->lower, "ctrlCombi_10")->SetCombination({"a"});
    QTest::keyClicks(child<QLineEdit>(host->upper, "filterString_11"), "note");
    apply(host->lower);
    apply(host->upper);
    QCOMPARE(host->lower->filter.size(), 6);
    QCOMPARE(host->upper->filter.size(), 1);

    QSignalSpy lowerApplied(host->lower, &ctrlFilter::ApplyClicked);
    QSignalSpy upperApplied(host->upper, &ctrlFilter::ApplyClicked);
    const int requests = host->sent.size();
    QTest::mouseClick(child<QToolButton>(host->lower, "btn_Clear"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(host->upper, "btn_Clear"), Qt::LeftButton);
    QCOMPARE(lowerApplied.count() + upperApplied.count(), 0);
    QCOMPARE(host->sent.size(), requests);
    for (const char *name : {"filterString_5", "begin_7", "end_7"})
        QCOMPARE(child<QLineEdit>(host->lower, name)->text(), QString());
    QCOMPARE(child<QLineEdit>(host->upper, "filterString_11")->text(), QString());
    QCOMPARE(child<ctrlFilterStringTags>(host->lower, "ctrlFilterStringTags_6")->GetValue(),
             QString());
    QCOMPARE(child<QComboBox>(host->lower, "radio_8")->currentIndex(), 0);
    QCOMPARE(child<ctrlObjSet>(host->lower, "ctrlObjSet_9")->recId, -1);
    QCOMPARE(child<ctrlCombi>(host->lower, "ctrlCombi_10")->GetValueForDB(), QString());
    // The filter stays in force until the next Apply.
    QCOMPARE(host->lower->filter.size(), 6);

    apply(host->lower);
    QCOMPARE(lowerApplied.count(), 1);
    QCOMPARE(lowerApplied.first().first().toBool(), true);
    QVERIFY(host->lower->filter.isEmpty());
    QCOMPARE(host->ListIds(), query("1"));
}

void tst_CtrlFilter::separatorsAreRefused_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::newRow("id list smuggled into a string") << "filterString_5"
                                                    << "x||:102||,5||.-1";
    QTest::newRow("separator in the tags") << "tags"
                                           << "red||:1||,5||.x";
    // With the separator after it, a last bar would make the batch separator.
    QTest::newRow("bar at the end") << "filterString_5"
                                    << "abc|";
    QTest::newRow("bar alone") << "filterString_5"
                               << "|";
    QTest::newRow("bar ending the last tag") << "tags"
                                             << "red, |";
}

void tst_CtrlFilter::separatorsAreRefused()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    auto host = openHost();
    QLineEdit *line =
        edit == "tags"
            ? child<ctrlFilterStringTags>(host->lower, "ctrlFilterStringTags_6")->LineEdit()
            : child<QLineEdit>(host->lower, edit);
    QTest::keyClicks(line, typed);
    QSignalSpy applied(host->lower, &ctrlFilter::ApplyClicked);
    const int requests = host->sent.size();
    QTest::keyClick(line, Qt::Key_Return);
    apply(host->lower);
    QCOMPARE(applied.count(), 0);
    QCOMPARE(host->sent.size(), requests);
    QVERIFY(pink(line));
    QCOMPARE(line->toolTip(), filterControls::SeparatorsMessage());
    QVERIFY(host->lower->filter.isEmpty());

    // Typing takes the mark away; a plain text applies again.
    QTest::keyClick(line, Qt::Key_Home);
    for (int i = 0; i < typed.size(); ++i)
        QTest::keyClick(line, Qt::Key_Delete);
    QVERIFY(!pink(line));
    QCOMPARE(line->toolTip(), QString());
    QTest::keyClicks(line, "x|y");
    apply(host->lower);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(host->sent.size(), requests + 1);
}

void tst_CtrlFilter::hostileTextsReachTheEngine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("semicolon and quote") << "O'Brien; Sons";
    QTest::newRow("percent and double quotes") << "50% \"off\"";
    QTest::newRow("bar inside") << "a|b";
    QTest::newRow("bar first") << "|lead";
    QTest::newRow("batch separator look-alike kept apart") << "x| |y";
}

// Texts the filter string does not refuse reach the engine whole: the list holds the record
// of exactly that name, and no error comes.
void tst_CtrlFilter::hostileTextsReachTheEngine()
{
    QFETCH(QString, typed);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.prepare("INSERT INTO t2 (f5) VALUES (?)"));
    q.addBindValue(typed);
    QVERIFY(q.exec());
    const int id = q.lastInsertId().toInt();
    auto host = openHost();
    boxAnswerer boxes({});
    QTest::keyClicks(child<QLineEdit>(host->lower, "filterString_5"), typed);
    apply(host->lower);
    QCOMPARE(host->FilterString(), "1||,5||." + typed.toUpper());
    QCOMPARE(host->ListIds(), QList<int>{id});
    QVERIFY(boxes.seen.isEmpty());
}

void tst_CtrlFilter::panelWithoutFields()
{
    auto host = openHost(Plain);
    for (ctrlFilter *panel : {host->lower, host->upper}) {
        QVERIFY(panel->IsEmpty(true));
        QVERIFY(panel->IsEmpty(false));
        QCOMPARE(panel->GetFilterRequest(), QString());
        QVERIFY(panel->filter.isEmpty());
    }
    QCOMPARE(host->FilterString(), QString());
    QCOMPARE(filterString::Build({host->lower->filter, host->upper->filter}, 40),
             QStringLiteral("100||,40||.-1"));
}

void tst_CtrlFilter::switchPresetFromParameter_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("matching variant") << "done" << 2 << QStringList{"8||.done"};
    QTest::newRow("no such variant") << "gone" << 0 << QStringList();
    QTest::newRow("case differs") << "Done" << 0 << QStringList();
}

void tst_CtrlFilter::switchPresetFromParameter()
{
    QFETCH(QString, value);
    QFETCH(int, index);
    QFETCH(QStringList, entries);
    // The last parameter of the name wins; another name is ignored.
    auto host = openHost(Items, {{"state", Enums::FT_Switch, "new"},
                                 {"other", Enums::FT_Switch, "new"},
                                 {"state", Enums::FT_Object, value}});
    QCOMPARE(child<QComboBox>(host->lower, "radio_8")->currentIndex(), index);
    // Collected at construction, without a signal.
    QCOMPARE(host->lower->filter.values("8"), entries);
}

void tst_CtrlFilter::presetLinkLookedUp()
{
    auto host = openHost();
    // The user's mark in local work empties its control and asks nothing.
    QCOMPARE(host->lower->GetFilterRequest(), QString());
    QCOMPARE(host->upper->GetFilterRequest(), QStringLiteral("13;1;1;Acme \"\"Best\"\""));
    auto *mine = child<ctrlObjSet>(host->upper, "ctrlObjSet_14");
    QCOMPARE(mine->findChild<QLineEdit *>("lineEdit")->text(), QString());

    host->Start();
    QCOMPARE(host->sent.first().first, int(Enums::RC_FilterData));
    QCOMPARE(host->answers.first().first, int(Enums::RC_FilterData));
    auto *buyer = child<ctrlObjSet>(host->upper, "ctrlObjSet_13");
    QCOMPARE(buyer->recId, 1);
    QCOMPARE(buyer->findChild<QLineEdit *>("lineEdit")->text().left(4), QStringLiteral("Acme"));
    // The host collects on the answer and the list follows with the preset filter in it.
    QCOMPARE(host->upper->filter.values("10"), QStringList{"13||.1"});
    QCOMPARE(host->sent.last().first, int(Enums::RC_List));
    QCOMPARE(host->ListIds(), query("f13 = 1"));
}

void tst_CtrlFilter::tagPickerThroughEngine()
{
    auto host = openHost();
    auto *tags = child<ctrlFilterStringTags>(host->lower, "ctrlFilterStringTags_6");
    QTest::keyClicks(tags->LineEdit(), "red");
    QTest::mouseClick(tags->findChild<QPushButton *>("obj_Tags"), Qt::LeftButton);
    QCOMPARE(host->sent.last().first, int(Enums::RC_Tags));
    QCOMPARE(host->sent.last().second, QByteArray("6;2;6"));
    QCOMPARE(host->answers.last().first, int(Enums::RC_Tags));
    QCOMPARE(host->answers.last().second, QByteArray("6||;Red||:red||:blue"));

    auto *dialog = qobject_cast<filterTagsList *>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto *list = dialog->findChild<QListWidget *>("listWidget");
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->item(row)->text().toLower();
    QCOMPARE(shown, (QStringList{"blue", "red"}));

    QTest::keyClicks(dialog->findChild<QLineEdit *>("editFilter"), "bl");
    QCOMPARE(list->count(), 1);
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + 40, row.center().y()));
    dialog->resize(500, 420);
    QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(tags->LineEdit()->text(), QStringLiteral("blue"));
    QCOMPARE(m_window->GetSavedFormSize("filterTagsList"), QSize(500, 420));

    // Cancel leaves the line alone.
    QTest::mouseClick(tags->findChild<QPushButton *>("obj_Tags"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    list->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
    QCOMPARE(tags->LineEdit()->text(), QStringLiteral("blue"));

    // The panel applies the picked tags only on Apply.
    apply(host->lower);
    QCOMPARE(items(host->FilterString()), QStringList{"1||.8||,6||.BLUE"});
    QCOMPARE(host->ListIds(), query("f6 LIKE '%blue%'"));
}

void tst_CtrlFilter::objectsAndFormsPicker()
{
    auto host = openHost();
    host->tab->show();
    auto *kind = child<ctrlObjSet>(host->upper, "ctrlObjSet_12");
    QTest::mouseClick(kind->findChild<QPushButton *>("obj_icon"), Qt::LeftButton);
    auto *picker = qobject_cast<selectObjForm *>(QApplication::activeModalWidget());
    QVERIFY(picker);
    auto *table = picker->findChild<QTableWidget *>("tbl_List");
    QVERIFY(table->rowCount() >= 2);
    // Two entries ticked: the control takes the first one.
    for (int r : {1, 0})
        table->item(r, 0)->setCheckState(Qt::Checked);
    const int firstId = table->item(0, 1)->data(Qt::UserRole).toInt();
    const QString firstName = table->item(0, 1)->text();
    QTest::mouseClick(picker->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(kind->recId, firstId);
    QCOMPARE(kind->findChild<QLineEdit *>("lineEdit")->text(), firstName);
    apply(host->upper);
    QCOMPARE(host->upper->filter.values("10").contains(QStringLiteral("12||.%1").arg(firstId)),
             true);
}

void tst_CtrlFilter::scrollBarByRows()
{
    auto single = openHost(Single);
    QCOMPARE(child<QScrollArea>(single->lower, "scrollArea")->verticalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOff);

    // With more rows the contents follow the scroll area's width shortly after a resize.
    auto host = openHost();
    auto *scroll = child<QScrollArea>(host->lower, "scrollArea");
    QCOMPARE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    host->resize(700, 600);
    auto *contents = child<QWidget>(host->lower, "scrollWidgetContents");
    const auto expected = [scroll] {
        const QScrollBar *bar = scroll->verticalScrollBar();
        return scroll->width() - (bar->isVisible() ? bar->width() + 2 : 0);
    };
    QTRY_COMPARE(contents->width(), expected());
    host->resize(800, 600);
    QTRY_COMPARE(contents->width(), expected());
}

QTEST_MAIN(tst_CtrlFilter)
#include "tst_ctrlfilter.moc"
