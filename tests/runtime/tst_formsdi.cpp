#include "core/err.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "detailtext.h"
#include "engine/dera.h"
#include "engine/projectstructure.h"
#include "formulas/usefulfunctions.h"
#include "network/packetudp.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "requestlog.h"
#include "runtime/arealist.h"
#include "runtime/ctrlfilter.h"
#include "runtime/sdi/formsdi.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QSplitterHandle>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Sdi");
constexpr int Cities = 3;
constexpr int Clients = 5;
constexpr int Plain = 7;
constexpr int ParisClients = 11;
constexpr int Formulas = 13;
constexpr int LooseLink = 15;
constexpr int Pairs = 17;
constexpr int NowhereClients = 19;
constexpr int Records = 1200;

// The project's objects as the engine sees them: those of the main window.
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

private:
    const MainWindow *m_window;
};

// The network worker of served work, on the GUI thread: it serves each request with an
// engine of its own over the project's database and hands every answer to the main window's
// queue a little later, the way answers arrive from a server.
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

    int served = 0;
    int refusedCode = 0;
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

// Cities Paris, Rome and Oslo; 1,200 clients "client 0001" on, client n in city (n % 3) + 1,
// with an amount, a day and a note. The clients' list has a name filter and a city filter
// below it and a note filter on a tab; Plain has no filter.
void makeProject()
{
    QStringList statements{"CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "INSERT INTO t3 (f1) VALUES ('Paris'), ('Rome'), ('Oslo')",
                           "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, "
                           "f3 INTEGER, f4 INTEGER, f5 TEXT)",
                           "CREATE TABLE t7 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "INSERT INTO t7 (f1) VALUES ('one'), ('two')"};
    QStringList values;
    for (int i = 1; i <= Records; ++i)
        values << QStringLiteral("('client %1', %2, %3, %4, 'note %5')")
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(i * 1.5)
                      .arg(QDate(2024, 1, 1).addDays(i).toJulianDay())
                      .arg(i % 3 + 1)
                      .arg(i % 10);
    statements << QStringLiteral("INSERT INTO t5 (f1, f2, f3, f4, f5) VALUES ") + values.join(", ");
    statements << "CREATE TABLE t11 AS SELECT * FROM t5"
               << "CREATE TABLE t19 AS SELECT * FROM t5"
               << "CREATE TABLE t13 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT, f4 TEXT)"
               << "INSERT INTO t13 (f1, f2) VALUES ('first', 'hidden')"
               << "CREATE TABLE t3_7 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 TEXT)"
               << "INSERT INTO t3_7 (f1, f2, f3) VALUES (2, 1, 'pair'), (1, 3, 'second')";
    QVERIFY(execute(Project, statements));
    // A link object with one link only.
    QJsonObject linkObject =
        object(LooseLink, "Loose",
               QJsonArray{field(1, Enums::FT_Object, "Side",
                                {{"tab", 1}, {"oid", Cities}, {"in_link", true}})});
    linkObject.insert("t", Enums::OT_Link);
    // Plain records paired with cities.
    QJsonObject pairs =
        object(Pairs, "Pairs",
               QJsonArray{field(1, Enums::FT_Object, "Plain",
                                {{"tab", 1}, {"oid", Plain}, {"in_link", true}, {"d", 1}}),
                          field(2, Enums::FT_Object, "City",
                                {{"tab", 1}, {"oid", Cities}, {"in_link", true}, {"d", 1}}),
                          field(3, Enums::FT_String, "Remark", {{"tab", 1}, {"d", 1}})});
    pairs.insert("t", Enums::OT_Link);
    QJsonObject json = structure(QJsonArray{
        object(Cities, "Cities",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}})}),
        object(Clients, "Clients",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}, {"f", 1}}),
                          field(2, Enums::FT_Number, "Amount", {{"tab", 1}, {"d", 1}}),
                          field(3, Enums::FT_Date, "Day", {{"tab", 1}, {"d", 1}}),
                          field(4, Enums::FT_Object, "City",
                                {{"tab", 1}, {"d", 1}, {"oid", Cities}, {"f", 1}}),
                          field(5, Enums::FT_String, "Note", {{"tab", 1}, {"d", 2}, {"f", 3}})}),
        object(Plain, "Plain",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}})}),
        object(
            ParisClients, "Paris clients",
            QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}, {"f", 1}}),
                       field(2, Enums::FT_Number, "Amount", {{"tab", 1}, {"d", 1}}),
                       field(3, Enums::FT_Date, "Day", {{"tab", 1}, {"d", 1}}),
                       field(4, Enums::FT_Object, "City",
                             {{"tab", 1}, {"d", 1}, {"oid", Cities}, {"f", 1}, {"ini", "Paris"}}),
                       field(5, Enums::FT_String, "Note", {{"tab", 1}, {"d", 2}, {"f", 3}})}),
        object(NowhereClients, "Nowhere clients",
               QJsonArray{
                   field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}, {"f", 1}}),
                   field(4, Enums::FT_Object, "City",
                         {{"tab", 1}, {"d", 1}, {"oid", Cities}, {"f", 1}, {"ini", "Atlantis"}})}),
        object(Formulas, "Formulas",
               QJsonArray{
                   field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}}),
                   field(2, Enums::FT_String, "Secret", {{"tab", 1}, {"sub", 6}}),
                   field(3, Enums::FT_Composite, "Label", {{"tab", 1}, {"fla", "[Name] [Secret]"}}),
                   field(4, Enums::FT_Composite, "Other", {{"tab", 1}, {"fla", "[Gone] [Name]"}})}),
        linkObject, pairs});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,5,7,11,13,15,17,19");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

int count(const QString &where)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE ") + where) || !q.next())
        return -1;
    return q.value(0).toInt();
}
} // namespace

class tst_FormSdi : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openedAtARecord();
    void typedFilterReloadsPageOne();
    void unchangedApplySendsNothing();
    void selectionAsksForTheDetailOnly();
    void changeNoticeLightsRefresh();
    void hiddenWindowTakesItsAnswer();
    void windowWithoutFilters();
    void splitterMemory();
    void presetLinkFilterFirst_data();
    void presetLinkFilterFirst();
    void presetNamingNoRecordStillLists();
    void refusedPresetsStillList();
    void longNameKeepsTheListReadable();
    void compositeWarningOnce();
    void looseLinkObjectRefused();
    void linkObjectListsItsRecords();

private:
    formSdi *open(int objectId, int recId, bool warn = false);
    QTableView *table(formSdi *window) const;
    QString detail(formSdi *window, int fieldId) const;

    std::unique_ptr<requestLog> m_log;
};

void tst_FormSdi::initTestCase()
{
    setUpOnce();
    remakeProjects(makeProject);
}

void tst_FormSdi::init()
{
    QVERIFY(openWindow(Project, QStringLiteral("dd.MM.yyyy")));
    m_log = requestLog::ofEvery<formSdi>();
}

void tst_FormSdi::cleanup()
{
    m_log.reset();
    closeWindow();
}

formSdi *tst_FormSdi::open(int objectId, int recId, bool warn)
{
    m_window->openSdiForm(objectId, recId, QString(), warn);
    return qobject_cast<formSdi *>(m_window->formWindows.value(objectId));
}

QTableView *tst_FormSdi::table(formSdi *window) const
{
    return window->findChild<areaList *>()->Table();
}

QString tst_FormSdi::detail(formSdi *window, int fieldId) const
{
    return detailText(window, fieldId);
}

void tst_FormSdi::openedAtARecord()
{
    formSdi *window = open(Clients, 42, true);
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("formSdi_5"));
    QCOMPARE(m_log->sent.size(), 1);
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_List));
    const QStringList parts = m_log->sent.at(0).second.split(Str::Sep1());
    QCOMPARE(parts.size(), 2);
    QVERIFY2(parts.at(0).startsWith("5||;L||;t5||;5||.0||:"), qPrintable(parts.at(0)));
    const QStringList list = parts.at(0).split(Str::Sep2());
    QVERIFY2(list.at(4).endsWith("100||,42||.-1"), qPrintable(list.at(4)));
    QVERIFY2(parts.at(1).startsWith("5||;D||;||;"), qPrintable(parts.at(1)));

    QCOMPARE(window->CurrentRecordId(), 42);
    QCOMPARE(window->findChild<areaList *>()->GetCurrentRecId(), 42);
    QCOMPARE(table(window)->model()->rowCount(), 500);
    QCOMPARE(detail(window, 1), QStringLiteral("client 0042"));
    QCOMPARE(detail(window, 2), QStringLiteral("63"));
    QCOMPARE(detail(window, 3), QDate(2024, 1, 1).addDays(42).toString("dd.MM.yyyy"));
    QCOMPARE(detail(window, 4), QStringLiteral("Paris"));
    QCOMPARE(detail(window, 5), QStringLiteral("note 2"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

void tst_FormSdi::typedFilterReloadsPageOne()
{
    formSdi *window = open(Clients, 42);
    m_log->sent.clear();
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("filterString_1"));
    QVERIFY(name);
    QTest::keyClicks(name, "client 01");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(m_log->sent.size(), 1);
    const QString filter =
        m_log->sent.at(0).second.split(Str::Sep1()).value(0).split(Str::Sep2()).value(4);
    QVERIFY2(!filter.contains("100||,"), qPrintable(filter));
    const int expected = count("f1 LIKE '%client 01%'");
    QVERIFY(expected > 0);
    QCOMPARE(table(window)->model()->rowCount(), expected);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec("SELECT f0 FROM t5 WHERE f1 LIKE '%client 01%' ORDER BY f0"));
    for (int row = 0; q.next(); ++row)
        QCOMPARE(table(window)->model()->index(row, 0).data(Qt::UserRole).toInt(),
                 q.value(0).toInt());
    QCOMPARE(window->findChild<areaList *>()->Paging().Page(), 1);
}

void tst_FormSdi::unchangedApplySendsNothing()
{
    formSdi *window = open(Clients, -1);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_log->sent.clear();
    auto *apply = window->findChild<ctrlFilter *>("ctrlFilterBelow")
                      ->findChild<QToolButton *>(QStringLiteral("btn_Apply"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QTest::mouseClick(apply, Qt::LeftButton);
    QVERIFY(m_log->sent.isEmpty());
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

void tst_FormSdi::selectionAsksForTheDetailOnly()
{
    formSdi *window = open(Clients, -1);
    QCOMPARE(window->CurrentRecordId(), 1);
    m_log->sent.clear();
    QTableView *view = table(window);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(m_log->sent.size(), 1);
    QVERIFY2(m_log->sent.at(0).second.startsWith("5||;D||;2||;"),
             qPrintable(m_log->sent.at(0).second));
    QVERIFY(!m_log->sent.at(0).second.contains(Str::Sep1()));
    QCOMPARE(window->CurrentRecordId(), 2);
    QCOMPARE(detail(window, 1), QStringLiteral("client 0002"));
}

void tst_FormSdi::changeNoticeLightsRefresh()
{
    formSdi *window = open(Clients, -1);
    auto *refresh = window->findChild<QToolButton *>(QStringLiteral("btn_Refresh"));
    QVERIFY(refresh);
    QVERIFY(!refresh->isEnabled());
    const int rows = table(window)->model()->rowCount();
    window->HandleAnswer(Enums::RC_ChangeNotice, QByteArray());
    QVERIFY(refresh->isEnabled());
    QCOMPARE(table(window)->model()->rowCount(), rows);
    window->LoadData(window->CurrentRecordId(), false);
    QVERIFY(!refresh->isEnabled());
}

// A served answer that comes once the user has turned to the designer finds the window hidden:
// it is taken all the same, so that it ends the overlay and the wait of its request.
void tst_FormSdi::hiddenWindowTakesItsAnswer()
{
    formSdi *window = open(Clients, -1);
    QVERIFY(window);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    delayedWorker worker(m_window.get());
    worker.hold = true;
    m_window->Dispatcher()->SetWorker(&worker);
    m_window->Dispatcher()->SetWorkLocal([] { return false; });
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("filterString_1"));
    QVERIFY(name);
    QTest::keyClicks(name, "client 01");
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(m_window->IsProgressVisible());
    QVERIFY(m_window->Dispatcher()->IsWaiting());
    auto *structure = m_window->findChild<QAction *>(QStringLiteral("action_Structure"));
    QVERIFY(structure);
    structure->trigger();
    QVERIFY(window->isHidden());
    QTRY_COMPARE(worker.served, 1);
    worker.release();
    QTRY_VERIFY(!m_window->IsProgressVisible() && !m_window->Dispatcher()->IsWaiting());
    const int expected = count("f1 LIKE '%client 01%'");
    QVERIFY(expected > 0);
    QCOMPARE(table(window)->model()->rowCount(), expected);
    m_window->Dispatcher()->SetWorker(nullptr);
}

void tst_FormSdi::windowWithoutFilters()
{
    formSdi *window = open(Plain, -1);
    QCOMPARE(m_log->sent.size(), 1);
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_List));
    QVERIFY(!window->findChild<QTabWidget *>(QStringLiteral("tabFilter")));
    auto *lower = window->findChild<QSplitter *>(QStringLiteral("splitterListFilter"));
    QCOMPARE(lower->handleWidth(), 0);
    QCOMPARE(lower->widget(1)->maximumHeight(), 0);
    QVERIFY(!lower->handle(1)->isEnabled());
    QCOMPARE(table(window)->model()->rowCount(), 2);
    QCOMPARE(detail(window, 1), QStringLiteral("one"));
}

void tst_FormSdi::splitterMemory()
{
    formSdi *window = open(Clients, -1);
    auto *split = window->findChild<QSplitter *>(QStringLiteral("splitterList_Detail"));
    auto *list = window->findChild<areaList *>();
    const int detailWidth = split->sizes().at(1);
    QVERIFY(detailWidth > 0);
    QTest::keyClick(list, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(split->sizes().at(1), 0);
    QTest::keyClick(list, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(split->sizes().at(1), detailWidth);

    split->setSizes({700, 300});
    window->saveSplitters();
    const QByteArray state = split->saveState();
    QCOMPARE(m_window->GetSplitterState("formSdi_5_splitterList_Detail"), state);
    QVERIFY(!m_window->GetSplitterState("formSdi_5_splitterListFilter").isEmpty());
    // The states are in the project's settings file for the next main window.
    cleanup();
    init();
    QCOMPARE(m_window->GetSplitterState("formSdi_5_splitterList_Detail"), state);
}

void tst_FormSdi::presetLinkFilterFirst_data()
{
    QTest::addColumn<bool>("queued");
    QTest::newRow("local engine") << false;
    QTest::newRow("answers through the queue") << true;
}

void tst_FormSdi::presetLinkFilterFirst()
{
    QFETCH(bool, queued);
    std::unique_ptr<delayedWorker> worker;
    if (queued) {
        worker = std::make_unique<delayedWorker>(m_window.get());
        m_window->Dispatcher()->SetWorker(worker.get());
        m_window->Dispatcher()->SetWorkLocal([] { return false; });
    }
    formSdi *window = open(ParisClients, 42, true);
    QVERIFY(window);
    if (queued) {
        // Nothing has come back yet: the overlay covers the window.
        QCOMPARE(m_log->sent.size(), 1);
        QVERIFY(m_window->IsProgressVisible());
    }
    QTRY_COMPARE(m_log->sent.size(), 2);
    // The local engine answers inside the request, so there the log holds the list request,
    // sent from the answer, before the filter-value request it notes last.
    const int first = queued ? 0 : 1;
    QCOMPARE(m_log->sent.at(first).first, int(Enums::RC_FilterData));
    QCOMPARE(m_log->sent.at(1 - first).first, int(Enums::RC_List));
    const QString list = m_log->sent.at(1 - first).second.split(Str::Sep1()).value(0);
    QVERIFY2(list.startsWith("11||;L||;t11||;11||.0||:"), qPrintable(list));
    const QString filter = list.split(Str::Sep2()).value(4);
    QVERIFY2(filter.contains("4||.1"), qPrintable(filter));
    QVERIFY2(filter.endsWith("100||,42||.-1"), qPrintable(filter));

    QTRY_COMPARE(table(window)->model()->rowCount(), Records / 3);
    QTRY_COMPARE(detail(window, 1), QStringLiteral("client 0042"));
    QCOMPARE(window->findChild<areaList *>()->GetCurrentRecId(), 42);
    QCOMPARE(detail(window, 4), QStringLiteral("Paris"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_log->sent.size(), 2);
    if (queued) {
        QCOMPARE(worker->served, 2);
        m_window->Dispatcher()->SetWorker(nullptr);
    }
}

void tst_FormSdi::presetNamingNoRecordStillLists()
{
    formSdi *window = open(NowhereClients, -1);
    QVERIFY(window);
    QTRY_COMPARE(m_log->sent.size(), 2);
    QList<int> codes;
    for (const auto &request : qAsConst(m_log->sent))
        codes << request.first;
    std::sort(codes.begin(), codes.end());
    QCOMPARE(codes, (QList<int>{int(Enums::RC_List), int(Enums::RC_FilterData)}));
    // The filter stays empty, so every client is listed.
    QTRY_VERIFY(table(window)->model()->rowCount() > 0);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTest::qWait(20);
    QCOMPARE(m_log->sent.size(), 2);
}

// A server that refuses the presets' lookup: after the error box every client is listed.
void tst_FormSdi::refusedPresetsStillList()
{
    delayedWorker worker(m_window.get());
    worker.refusedCode = Enums::RC_FilterData;
    m_window->Dispatcher()->SetWorker(&worker);
    m_window->Dispatcher()->SetWorkLocal([] { return false; });
    boxAnswerer answers({QStringLiteral("OK")});
    formSdi *window = open(ParisClients, -1);
    QVERIFY(window);
    QTRY_COMPARE(answers.seen.size(), 1);
    QVERIFY2(answers.seen.first().endsWith(Err::WrongRequest()), qPrintable(answers.seen.first()));
    QTRY_COMPARE(m_log->sent.size(), 2);
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_FilterData));
    QCOMPARE(m_log->sent.at(1).first, int(Enums::RC_List));
    const QString list = m_log->sent.at(1).second.split(Str::Sep1()).value(0);
    const QString filter = list.split(Str::Sep2()).value(4);
    QVERIFY2(!filter.contains("4||."), qPrintable(filter));
    QTRY_VERIFY(table(window)->model()->rowCount() > 0);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_window->Dispatcher()->SetWorker(nullptr);
}

// A name of 10,000 characters takes no more than its share of the list: the other columns stay
// in sight, and the whole name is in the cell's tooltip.
void tst_FormSdi::longNameKeepsTheListReadable()
{
    const QString name(10000, QLatin1Char('x'));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.prepare("UPDATE t5 SET f1 = ? WHERE f0 = 2"));
    q.addBindValue(name);
    QVERIFY(q.exec());
    m_window->resize(1366, 768);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    formSdi *window = open(Clients, -1);
    QVERIFY(window);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTableView *list = table(window);
    QCOMPARE(list->model()->index(1, 0).data().toString(), name);
    const int cap = PaintDelegate::ColumnWidthCap(list);
    QVERIFY(cap < list->viewport()->width());
    QVERIFY2(list->columnWidth(0) <= cap, qPrintable(QString::number(list->columnWidth(0))));
    QHeaderView *header = list->horizontalHeader();
    const int last = list->model()->columnCount() - 2;
    QVERIFY2(header->sectionViewportPosition(last) + list->columnWidth(last) <=
                 list->viewport()->width(),
             qPrintable(QString::number(header->sectionViewportPosition(last))));

    const QRect cell = list->visualRect(list->model()->index(1, 0));
    QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list->viewport(), &help);
    // As much of the name as a screen can show, in lines that wrap.
    QTRY_VERIFY(!QToolTip::text().isEmpty());
    QCOMPARE(QToolTip::text(), PaintDelegate::TipText(name));
    QString shown = QToolTip::text();
    shown.remove(QChar(0x200B));
    QVERIFY(shown.contains(name.left(PaintDelegate::TipLimit) + QChar(0x2026)));
    // A short name fits its cell and needs no tooltip.
    QToolTip::hideText();
    const QRect shortCell = list->visualRect(list->model()->index(0, 0));
    QHelpEvent shortHelp(QEvent::ToolTip, shortCell.center(),
                         list->viewport()->mapToGlobal(shortCell.center()));
    QApplication::sendEvent(list->viewport(), &shortHelp);
    QVERIFY(!QToolTip::text().contains("client 0001"));
}

void tst_FormSdi::compositeWarningOnce()
{
    boxAnswerer answers({QStringLiteral("OK")});
    formSdi *window = open(Formulas, -1);
    QVERIFY(window);
    QTRY_COMPARE(answers.seen.size(), 1);
    const QString text = answers.seen.at(0);
    QVERIFY2(text.contains("\"Label\" formula contains an unknown field <b>\"Secret\"</b>"),
             qPrintable(text));
    QVERIFY2(text.contains("\"Other\" formula contains an unknown field <b>\"Gone\"</b>"),
             qPrintable(text));
    QVERIFY(!text.contains("\"Name\"</b>"));
    // Reloads and a second opening tell nothing more.
    window->LoadData(-1, false);
    open(Plain, -1);
    open(Formulas, -1);
    QTest::qWait(50);
    QCOMPARE(answers.seen.size(), 1);
}

void tst_FormSdi::looseLinkObjectRefused()
{
    boxAnswerer answers({QStringLiteral("OK")});
    m_window->openSdiForm(LooseLink, -1, QString(), false);
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY2(answers.seen.at(0).contains("\"Loose\""), qPrintable(answers.seen.at(0)));
    QVERIFY(!m_window->formWindows.contains(LooseLink));
    QVERIFY(m_log->sent.isEmpty());
}

// Plain records paired with cities: the list shows both sides of each pair and its remark,
// and the detail follows the selection.
void tst_FormSdi::linkObjectListsItsRecords()
{
    boxAnswerer answers({QStringLiteral("OK")});
    formSdi *window = open(Pairs, -1);
    QVERIFY(window);
    QCOMPARE(m_log->sent.size(), 1);
    QVERIFY2(m_log->sent.at(0).second.startsWith("17||;L||;t3_7||;17||.0||:"),
             qPrintable(m_log->sent.at(0).second));
    QTest::qWait(50);
    QVERIFY2(answers.seen.isEmpty(), qPrintable(answers.seen.join('\n')));
    QAbstractItemModel *model = table(window)->model();
    QCOMPARE(model->rowCount(), 2);
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    QCOMPARE(rows, (QStringList{"two|Paris|pair", "one|Oslo|second"}));
    QCOMPARE(window->CurrentRecordId(), 1);
    QCOMPARE(detail(window, 3), QStringLiteral("pair"));

    table(window)->setFocus();
    QTest::keyClick(table(window), Qt::Key_Down);
    QCOMPARE(window->CurrentRecordId(), 2);
    QCOMPARE(m_log->sent.size(), 2);
    QVERIFY2(m_log->sent.at(1).second.startsWith("17||;D||;2||;"),
             qPrintable(m_log->sent.at(1).second));
    QCOMPARE(detail(window, 3), QStringLiteral("second"));
}

QTEST_MAIN(tst_FormSdi)
#include "tst_formsdi.moc"
