// Recalculation in the real main window over real project folders: the designer page's entry
// points (which the page's "Recalc" and "Recalc for date" call) with their question, overlay
// and failure box, the busy guard, and the opening-day backup and recalculation.
#include "app/mainwindow.h"
#include "app/settings.h"
#include "core/const.h"
#include "core/logger.h"
#include "core/translator.h"
#include "designer/objectrecalc.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "storage/sqlitecipherdriver.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Shop");
QStringList threadWarnings;

void catchThreadWarnings(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text.contains(QLatin1String("does not belong to the calling thread")))
        threadWarnings << text;
}

QString today()
{
    return QDate::currentDate().toString("yyyyMMdd");
}

QString backupFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("Backup");
}

QStringList backups()
{
    return QDir(backupFolder()).entryList({Project + "_*.tbase"}, QDir::Files, QDir::Name);
}

// Orders (1): Name, Amount, Client (link to Clients), Due (Date), then the fields to recompute.
QJsonArray orders(const QJsonArray &computed)
{
    QJsonArray fields{field(1, 1, "Name"), field(2, 2, "Amount"),
                      field(3, 10, "Client", {{"oid", 2}}), field(4, 3, "Due")};
    for (const QJsonValue &value : computed)
        fields << value;
    return QJsonArray{object(1, "Orders", fields),
                      object(2, "Clients", QJsonArray{field(1, 2, "Rate")})};
}

QJsonObject calc(int id, const QString &name, const QString &formula, int decimals = 2)
{
    return field(id, 24, name, {{"fla", formula}, {"dec", decimals}});
}

// Orders with `count` records: Amount i % 50, Client (i % clients) + 1, Due today + i % 30;
// Clients with Rate (c % 10) + 1.
QStringList tables(int count, int clients = 1000)
{
    const qint64 day = QDate::currentDate().toJulianDay();
    return {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT, f2 REAL default 0, "
            "f3 INTEGER, f4 INTEGER default 0, f5 REAL default 0, f6 REAL default 0, "
            "f7 TEXT default \"\")",
            "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 REAL default 0)",
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO t2 (f0, f1) SELECT i, (i %% 10) + 1 FROM n")
                .arg(clients)
                .replace("%%", "%"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO t1 (f0, f1, f2, f3, f4) SELECT i, 'R' || i, "
                           "i %% 50, (i %% %2) + 1, %3 + (i %% 30) FROM n")
                .arg(count)
                .arg(clients)
                .arg(day)
                .replace("%%", "%")};
}
} // namespace

class tst_RecalcWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recalcOfTwentyThousandRecords();
    void busyRunKeepsChangesOut();
    void recalcForAChosenDate();
    void recalcForADateWithNothingToAsk();
    void failingRecordShowsTheFailure();
    void openingDay_data();
    void openingDay();
    void failedOpeningDayRecalcRepeats();

private:
    void open();
    QVariant value(const QString &sql);
    // The long message box's text, closed, when one comes up during act.
    QString longBoxDuring(const std::function<void()> &act);
    // Selects object 1 in the designer's navigation list and picks a "More" menu entry.
    void pickMoreEntry(const QString &action);

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
    std::unique_ptr<MainWindow> m_window;
    sdiObjects *m_page = nullptr;
};

void tst_RecalcWindow::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_RecalcWindow::init()
{
    QDir(root()).removeRecursively();
    QDir(backupFolder()).removeRecursively();
    QFile::remove(backupFolder());
    QFile::remove(Settings::GetGlobalIniPath());
}

void tst_RecalcWindow::cleanup()
{
    m_window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
}

void tst_RecalcWindow::open()
{
    m_window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
    m_window = openProjectWindow(Project);
    QVERIFY(m_window);
    m_page = m_window->findChild<sdiObjects *>();
    QVERIFY(m_page);
}

QVariant tst_RecalcWindow::value(const QString &sql)
{
    QSqlQuery query(*m_window->GetDB(false));
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("<no row>");
    return query.value(0);
}

QString tst_RecalcWindow::longBoxDuring(const std::function<void()> &act)
{
    QString text;
    whenModal("longMessageBox", [&text](QDialog *box) {
        if (auto *edit = box->findChild<QTextEdit *>("textEdit"))
            text = edit->toPlainText();
        box->reject();
    });
    act();
    return text;
}

void tst_RecalcWindow::pickMoreEntry(const QString &action)
{
    QCOMPARE(showDesigner(*m_window), m_page);
    auto *list = m_page->findChild<QListWidget *>("listObjForm");
    QVERIFY(list);
    QListWidgetItem *object = nullptr;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == 1)
            object = list->item(row);
    }
    QVERIFY(object);
    list->setCurrentItem(object);
    auto *more = m_page->findChild<QToolButton *>("btnOFMore");
    QVERIFY(more && more->isEnabled() && more->menu());
    QAction *entry = nullptr;
    for (QAction *candidate : more->menu()->actions()) {
        if (candidate->objectName() == action)
            entry = candidate;
    }
    QVERIFY(entry && entry->isVisible());
    entry->trigger();
}

void tst_RecalcWindow::recalcOfTwentyThousandRecords()
{
    const int count = 20000;
    QVERIFY(execute(Project, tables(count)));
    QVERIFY(writeStructure(
        Project,
        structure(orders({calc(6, "Gross", "[Total]+1"), calc(5, "Total", "[Amount]*[Client.Rate]"),
                          field(7, 25, "Age", {{"df1", "4"}, {"df2", "~today"}, {"perd", 3}})}))));
    // Today's tasks are done: the run below is the only one.
    writeProperties(Project, {{"td", today()}});
    open();

    threadWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchThreadWarnings);
    QStringList titles;
    int ticks = 0;
    auto *title = m_window->findChild<QLabel *>("labelTitle");
    QVERIFY(title);
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        ++ticks;
        if (titles.isEmpty() || titles.constLast() != title->text())
            titles << title->text();
    });
    watch.start(5);
    // The overlay lets queued events through, so a short run may finish before the wait.
    QSignalSpy finished(m_page->Recalc(), &objectRecalc::Finished);
    boxAnswerer answerer({"Yes"});
    pickMoreEntry("actRecalc");
    QVERIFY(!finished.isEmpty() || finished.wait(120000));
    watch.stop();
    qInstallMessageHandler(previous);

    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(answerer.seen, QStringList{"Recalc|20000 records will be updated. Fields with ~today "
                                        "will be recalculated on current date. Continue?"});
    QVERIFY2(titles.contains("Processing field 1 of 3"), qPrintable(titles.join(", ")));
    // The event loop ran while the worker did.
    QVERIFY(ticks > 1);
    QVERIFY(threadWarnings.isEmpty());
    QVERIFY(!m_window->IsProgressVisible() || !m_page->RecalcRunning());

    // Every value by hand.
    QSqlQuery query(*m_window->GetDB(false));
    QVERIFY(query.exec("SELECT f0, f2, f3, f4, f5, f6, f7 FROM t1"));
    const QString format = m_useful->DateFormat();
    const QString now = QDate::currentDate().toString(format);
    QHash<qint64, QString> ages;
    int rows = 0;
    while (query.next()) {
        ++rows;
        const double rate = (query.value(2).toInt() - 1) % 1000 + 1;
        const double total = query.value(1).toDouble() * (int(rate) % 10 + 1);
        QCOMPARE(query.value(4).toDouble(), total);
        QCOMPARE(query.value(5).toDouble(), total + 1);
        const qint64 due = query.value(3).toLongLong();
        if (!ages.contains(due)) {
            bool error = false;
            QStringList errors;
            ages.insert(
                due, m_useful->CalcPeriod(
                         Translator::instance() ? Translator::instance()->CurrentLanguage() : "en",
                         QDate::fromJulianDay(due).toString(format) + "-" + now, Enums::PD_Days,
                         QString(), &error, &errors, QString()));
        }
        QCOMPARE(query.value(6).toString(), ages.value(due));
    }
    QCOMPARE(rows, count);
}

void tst_RecalcWindow::busyRunKeepsChangesOut()
{
    QVERIFY(execute(Project, tables(20000)));
    QVERIFY(writeStructure(Project, structure(orders({calc(5, "Total", "[Amount]*[Client.Rate]"),
                                                      calc(6, "Gross", "[Total]+1")}))));
    writeProperties(Project, {{"td", today()}});
    open();
    QSignalSpy finished(m_page->Recalc(), &objectRecalc::Finished);
    boxAnswerer answerer({"Yes", "OK", "OK"});
    m_page->recalcObjects(1);
    QVERIFY(m_page->RecalcRunning());
    // No structure change, second run or archive import until the end.
    QVERIFY(!m_page->saveStructure());
    QCOMPARE(m_page->SaveError(), QString("A recalculation is running."));
    // The import first: the second run's message box turns the event loop, which may let the
    // run end before the import is tried.
    m_window->Import(QDir(root()).filePath("other.tbase"));
    QVERIFY(!m_window->findChild<QWidget *>("sdiBases") ||
            !m_window->findChild<QWidget *>("sdiBases")->isVisible());
    m_page->recalcObjects(1);
    QVERIFY(!finished.isEmpty() || finished.wait(120000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(answerer.seen.value(1), QString("Information|A recalculation is already running."));
    QVERIFY(!m_page->RecalcRunning());
    QVERIFY(m_page->saveStructure());
    // The archive waited for the end and is imported now (this one is no archive at all).
    QTRY_COMPARE(answerer.seen.value(2), Const::AppName() + "|The archive is corrupted");
    QVERIFY(m_window->findChild<QWidget *>("sdiBases")->isVisible());
}

void tst_RecalcWindow::recalcForAChosenDate()
{
    QVERIFY(execute(Project, tables(10, 3)));
    QVERIFY(writeStructure(Project, structure(orders({calc(5, "Left", "[Due]-[~today]", 0)}))));
    writeProperties(Project, {{"td", today()}});
    open();
    const QDate chosen = QDate::currentDate().addDays(-10);
    whenModal("modalRecalcToday", [chosen](QDialog *dialog) {
        dialog->findChild<QCalendarWidget *>("calendarWidget")->setSelectedDate(chosen);
        dialog->findChild<QToolButton *>("ctrl_Recalc")->click();
    });
    QSignalSpy finished(m_page->Recalc(), &objectRecalc::Finished);
    boxAnswerer answerer({"Yes"});
    pickMoreEntry("actRecalcForDate");
    QVERIFY(!finished.isEmpty() || finished.wait(20000));
    QCOMPARE(answerer.seen,
             QStringList{QStringLiteral("Recalc|10 records will be updated. Fields with ~today "
                                        "will be recalculated on %1. Continue?")
                             .arg(chosen.toString(m_useful->DateFormat()))});
    // Due is today + i % 30: ten days after the chosen one, and i more.
    QCOMPARE(value("SELECT f5 FROM t1 WHERE f0 = 4").toInt(), 14);
}

// Without records the designer asks nothing; Recalc still hands the day over and closes.
void tst_RecalcWindow::recalcForADateWithNothingToAsk()
{
    QVERIFY(execute(Project, tables(1, 3) << "DELETE FROM t1"));
    QVERIFY(writeStructure(Project, structure(orders({calc(5, "Left", "[Due]-[~today]", 0)}))));
    writeProperties(Project, {{"td", today()}});
    open();
    bool closed = false;
    whenModal("modalRecalcToday", [&closed](QDialog *dialog) {
        const QPointer<QDialog> guard(dialog);
        dialog->findChild<QToolButton *>("ctrl_Recalc")->click();
        QTRY_VERIFY(!guard || !guard->isVisible());
        closed = true;
    });
    boxAnswerer answerer({});
    pickMoreEntry("actRecalcForDate");
    QTRY_VERIFY(closed);
    QTest::qWait(50);
    QCOMPARE(answerer.seen, QStringList());
    QVERIFY(!m_page->RecalcRunning());
}

void tst_RecalcWindow::failingRecordShowsTheFailure()
{
    QVERIFY(execute(Project, tables(10, 3) << "UPDATE t1 SET f2 = 0 WHERE f0 = 3"
                                           << "UPDATE t1 SET f5 = -1, f6 = -1"));
    QVERIFY(writeStructure(Project, structure(orders({calc(5, "Ratio", "100/[Amount]"),
                                                      calc(6, "Twice", "[Amount]*2")}))));
    writeProperties(Project, {{"td", today()}});
    open();
    QSignalSpy finished(m_page->Recalc(), &objectRecalc::Finished);
    boxAnswerer answerer({"Yes"});
    const QString text = longBoxDuring([&] {
        m_page->recalcObjects(1);
        QVERIFY(!finished.isEmpty() || finished.wait(20000));
    });
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY2(text.startsWith("Database update failed.\n\n"), qPrintable(text));
    QVERIFY2(text.contains("Object Orders, Field: Ratio, record: R3)"), qPrintable(text));
    QCOMPARE(value("SELECT COUNT(*) FROM t1 WHERE f5 = -1").toInt(), 10);
    QCOMPARE(value("SELECT f6 FROM t1 WHERE f0 = 4").toDouble(), 8.0);
}

void tst_RecalcWindow::openingDay_data()
{
    QTest::addColumn<int>("autoArchive");
    QTest::addColumn<int>("newestAge"); // days; -1 none
    QTest::addColumn<bool>("backupMade");
    QTest::newRow("daily") << 1 << -1 << true;
    QTest::newRow("daily, made yesterday") << 1 << 1 << true;
    QTest::newRow("weekly, six days old") << 2 << 6 << false;
    QTest::newRow("weekly, seven days old") << 2 << 7 << true;
    QTest::newRow("monthly without any") << 3 << -1 << true;
    QTest::newRow("none") << 0 << -1 << false;
}

void tst_RecalcWindow::openingDay()
{
    QFETCH(int, autoArchive);
    QFETCH(int, newestAge);
    QFETCH(bool, backupMade);
    QVERIFY(execute(Project, tables(10, 3)));
    QVERIFY(writeStructure(Project, structure(orders({calc(5, "Left", "[Due]-[~today]", 0)}))));
    writeProperties(Project, {{"AutoArchive", autoArchive}});
    QStringList expected;
    if (newestAge >= 0) {
        QVERIFY(QDir().mkpath(backupFolder()));
        const QString name = Project + "_" +
                             QDate::currentDate().addDays(-newestAge).toString("yyyy-MM-dd") +
                             ".tbase";
        QFile old(QDir(backupFolder()).filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly));
        expected << name;
    }
    if (backupMade)
        expected << Project + "_" + QDate::currentDate().toString("yyyy-MM-dd") + ".tbase";
    expected.sort();

    open();
    QCOMPARE(backups(), expected);
    QCOMPARE(value("SELECT f5 FROM t1 WHERE f0 = 4").toInt(), 4);
    QCOMPARE(QSettings(folder(Project) + "/Tirn6_1.ini", QSettings::IniFormat)
                 .value("Properties/td")
                 .toString(),
             today());

    // The second opening of the day does nothing of it.
    QSqlQuery(*m_window->GetDB(false)).exec("UPDATE t1 SET f5 = 99");
    open();
    QCOMPARE(backups(), expected);
    QCOMPARE(value("SELECT f5 FROM t1 WHERE f0 = 4").toInt(), 99);
}

void tst_RecalcWindow::failedOpeningDayRecalcRepeats()
{
    QVERIFY(execute(Project, tables(10, 3) << "UPDATE t1 SET f2 = 0 WHERE f0 = 3"));
    QVERIFY(writeStructure(Project,
                           structure(orders({calc(5, "Left", "[Due]-[~today]+100/[Amount]", 0)}))));
    writeProperties(Project, {{"AutoArchive", 1}});
    const QString errorFile = folder(Project) + "/error.txt";

    const QString first = longBoxDuring([this] { open(); });
    QVERIFY2(first.startsWith("Database update failed.\n\n"), qPrintable(first));
    QVERIFY2(first.contains("record: R3)"), qPrintable(first));
    QCOMPARE(backups().size(), 1);
    QVERIFY(!QSettings(folder(Project) + "/Tirn6_1.ini", QSettings::IniFormat)
                 .contains("Properties/td"));
    QFile file(errorFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains("record: R3)"));
    file.close();

    // The next opening that day recalculates again, without a second backup.
    QSqlQuery(*m_window->GetDB(false)).exec("UPDATE t1 SET f2 = 1 WHERE f0 = 3");
    const QString second = longBoxDuring([this] { open(); });
    QVERIFY(second.isEmpty());
    QCOMPARE(backups().size(), 1);
    QCOMPARE(value("SELECT f5 FROM t1 WHERE f0 = 3").toInt(), 103);
    QCOMPARE(QSettings(folder(Project) + "/Tirn6_1.ini", QSettings::IniFormat)
                 .value("Properties/td")
                 .toString(),
             today());

    // A backup that cannot be written adds a block to the error file; the opening goes on.
    m_window.reset();
    QVERIFY(QDir(backupFolder()).removeRecursively());
    QFile blocker(backupFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings(folder(Project) + "/Tirn6_1.ini", QSettings::IniFormat).remove("Properties/td");
    open();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains("Auto backup failed: "));
}

QTEST_MAIN(tst_RecalcWindow)
#include "tst_recalcwindow.moc"
