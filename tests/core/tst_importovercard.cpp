// A second start of the real program hands an archive over while the user edits a record in a
// card that a double click in an object window's list opened. The card keeps its edits, and
// the import follows once the card is closed and the list's handler has returned. Handed over
// during a recalculation, the archive waits for its end; handed over while a project opens, it
// waits until the opening has ended.
#include "app/mainwindow.h"
#include "app/singleapplication.h"
#include "designer/objectrecalc.h"
#include "designer/sdiobjects.h"
#include "privateipc.h"
#include "projectfixture.h"
#include "projects/modalimport.h"
#include "projects/sdibases.h"
#include "projectwindow.h"
#include "runtime/recordcard.h"
#include "runtime/workwindow.h"
#include "windowtesthome.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Handed");
const QString Key = QStringLiteral("Tirn6_1");
constexpr int Clients = 1;

// "Clients" with a name, and the records Ann and Bob.
void makeProject()
{
    const QJsonObject shown{{"tab", 1}, {"d", 1}};
    QVERIFY(writeStructure(
        Project, structure(QJsonArray{object(
                     Clients, "Clients", QJsonArray{field(1, Enums::FT_String, "Name", shown)})})));
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "INSERT INTO t1 (f1) VALUES ('Ann'), ('Bob')"}));
}

// The values of a column of the project's database file, read on a connection of their own.
QString stored(const QString &column)
{
    QString values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), "check");
        db.setDatabaseName(folder(Project) + QStringLiteral("/Tirn6_1.tdb"));
        QSqlQuery query(db);
        if (db.open() &&
            query.exec(QStringLiteral("SELECT group_concat(%1, ' ') FROM t1").arg(column)) &&
            query.next())
            values = query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return values;
}

QString storedNames()
{
    return stored(QStringLiteral("f1"));
}

QString storedValues()
{
    return stored(QStringLiteral("CAST(f3 AS INTEGER)"));
}
} // namespace

class tst_ImportOverCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void archiveWaitsForTheCard_data();
    void archiveWaitsForTheCard();
    void archiveWaitsForTheRecalculation();
    void archivesWaitForTheOpening();

private:
    // Starts the real program with the archive, to hand it over to this copy.
    void startSecond(QProcess &second, const QString &archive);

    windowTestHome home;
    QTemporaryDir elsewhere;
    std::unique_ptr<MainWindow> window;
};

void tst_ImportOverCard::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(home.setUp());
    QVERIFY(elsewhere.isValid());
    // A real archive of a small project, so that the import ends in its dialog.
    const QString source = elsewhere.filePath(QStringLiteral("source"));
    QVERIFY(QDir().mkpath(source));
    QVERIFY(tirnZip::ZipFile(source + QStringLiteral("/Tirn6_1.tst"),
                             QStringLiteral("{\"ver\":\"6.1\",\"pname\":\"Handed over\"}")));
    tirnZip zip;
    QString error;
    QVERIFY(zip.ZipFolder(source, elsewhere.filePath(QStringLiteral("handed.tbase")),
                          QStringLiteral("Handed over"), error));
    const QString also = elsewhere.filePath(QStringLiteral("also"));
    QVERIFY(QDir().mkpath(also));
    QVERIFY(tirnZip::ZipFile(also + QStringLiteral("/Tirn6_1.tst"),
                             QStringLiteral("{\"ver\":\"6.1\",\"pname\":\"Also handed\"}")));
    QVERIFY(zip.ZipFolder(also, elsewhere.filePath(QStringLiteral("also.tbase")),
                          QStringLiteral("Also handed"), error));
}

void tst_ImportOverCard::init()
{
    windowTestHome::clear();
    makeProject();
}

void tst_ImportOverCard::cleanup()
{
    if (window)
        window->closeDialogs();
    window.reset();
    windowTestHome::closeDatabase();
}

void tst_ImportOverCard::archiveWaitsForTheCard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("names");

    QTest::newRow("card saved") << "ctrl_Save"
                                << "Ann Bob Jr";
    QTest::newRow("card cancelled") << "ctrl_Cancel"
                                    << "Ann Bob";
}

void tst_ImportOverCard::archiveWaitsForTheCard()
{
    QFETCH(QString, button);
    QFETCH(QString, names);

    window = openProjectWindow(Project);
    QVERIFY(window);
    auto *bases = window->findChild<sdiBases *>();
    QSignalSpy offered(bases, &sdiBases::ImportRequested);
    window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(Clients))->click();
    QPointer<workWindow> clients = qobject_cast<workWindow *>(window->formWindows.value(Clients));
    QVERIFY(clients);
    QVERIFY(QTest::qWaitFor([&clients] { return clients->CurrentRecordId() != -1; }, TIRN_TRY_MS));
    QTableView *table = clients->findChild<QTableView *>();
    QVERIFY(table);

    // What the user does inside the card's own loop, one step per tick.
    const QString archive = elsewhere.filePath(QStringLiteral("handed.tbase"));
    QProcess secondStart;
    QPointer<QDialog> card;
    QString shownAfterHandOver;
    bool cardOpenAfterHandOver = false;
    int step = 0;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        auto *modal = qobject_cast<recordCard *>(QApplication::activeModalWidget());
        switch (step) {
        case 0: {
            auto *save = modal ? modal->findChild<QToolButton *>("ctrl_Save") : nullptr;
            if (!save || !save->isEnabled())
                return;
            card = modal;
            // The loaded name is selected for typing over: go to its end first.
            auto *name = card->findChild<QLineEdit *>("edit_1");
            QTest::keyClick(name, Qt::Key_End);
            QTest::keyClicks(name, " Jr");
            startSecond(secondStart, archive);
            ++step;
            return;
        }
        case 1:
            // The second start ends once this copy has taken the path.
            if (secondStart.state() != QProcess::NotRunning)
                return;
            ++step;
            return;
        default:
            // A few ticks for the handed path to arrive.
            if (++step < 10)
                return;
            user.stop();
            cardOpenAfterHandOver = card && card->isVisible();
            if (!card)
                return;
            shownAfterHandOver = card->findChild<QLineEdit *>("edit_1")->text();
            QTest::mouseClick(card->findChild<QToolButton *>(button), Qt::LeftButton);
        }
    });
    user.start(20);

    // The second record, from inside an event loop as in the program: the card opens from the
    // list's double-click handler, window-modal, and the user then acts on it.
    const QPoint bob = table->visualRect(table->model()->index(1, 0)).center();
    QTimer::singleShot(0, table, [table, bob] {
        // The view takes a double click as one on the cell it was pressed on.
        QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, bob);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, bob);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, bob);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!user.isActive(), 60000);

    QCOMPARE(secondStart.exitStatus(), QProcess::NormalExit);
    QCOMPARE(secondStart.exitCode(), 0);
    QVERIFY(cardOpenAfterHandOver);
    QCOMPARE(shownAfterHandOver, QStringLiteral("Bob Jr"));
    // A loaded machine starts the second copy slowly, and the import waits on a timer.
    QTRY_COMPARE_WITH_TIMEOUT(offered.size(), 1, 30000);
    QCOMPARE(offered.first().first().toString(), archive);
    QTRY_VERIFY(window->findChild<modalImport *>() &&
                window->findChild<modalImport *>()->isVisible());
    QCOMPARE(window->findChild<modalImport *>()->findChild<QLineEdit *>("editName")->text(),
             QStringLiteral("Handed over"));
    QVERIFY(bases->isVisible());
    // The object window went after its handler had returned.
    QTRY_VERIFY_WITH_TIMEOUT(!clients, 30000);
    QCOMPARE(storedNames(), names);
}

void tst_ImportOverCard::startSecond(QProcess &second, const QString &archive)
{
    second.setWorkingDirectory(elsewhere.path());
    second.setStandardOutputFile(QProcess::nullDevice());
    second.setStandardErrorFile(QProcess::nullDevice());
    // Under the leak checker the second start's own exit would be judged too; these tests ask
    // only that it handed the path over.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(TIRN_PROGRAM), {archive});
}

void tst_ImportOverCard::archiveWaitsForTheRecalculation()
{
    // Clients with Count and Twice = [Count]*2; today's opening tasks are done.
    const QJsonObject shown{{"tab", 1}, {"d", 1}};
    QVERIFY(writeStructure(
        Project, structure(QJsonArray{object(Clients, "Clients",
                                             QJsonArray{field(1, Enums::FT_String, "Name", shown),
                                                        field(2, Enums::FT_Number, "Count", shown),
                                                        field(3, Enums::FT_Calculation, "Twice",
                                                              {{"fla", "[Count]*2"}})})})));
    QVERIFY(execute(Project,
                    {"ALTER TABLE t1 ADD COLUMN f2 REAL DEFAULT 0",
                     "ALTER TABLE t1 ADD COLUMN f3 REAL DEFAULT 0", "UPDATE t1 SET f2 = f0 + 1"}));
    writeProperties(Project, {{"td", QDate::currentDate().toString("yyyyMMdd")}});
    window = openProjectWindow(Project);
    QVERIFY(window);
    auto *bases = window->findChild<sdiBases *>();
    QSignalSpy offered(bases, &sdiBases::ImportRequested);

    // The run stays queued behind a task that holds the only thread of the pool.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore started;
    QSemaphore release;
    pool->setMaxThreadCount(1);
    pool->start([&] {
        started.release();
        release.acquire();
    });
    started.acquire();
    struct restore
    {
        QThreadPool *pool;
        int threads;
        QSemaphore &release;
        ~restore()
        {
            if (release.available() == 0)
                release.release();
            pool->waitForDone();
            pool->setMaxThreadCount(threads);
        }
    } restorePool{pool, threads, release};

    // The designer's More menu: Recalc, and Yes to its question.
    window->findChild<QAction *>(QStringLiteral("action_Structure"))->trigger();
    auto *page = window->findChild<sdiObjects *>();
    QVERIFY(page && page->isVisible());
    auto *list = page->findChild<QListWidget *>(QStringLiteral("listObjForm"));
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == Clients)
            list->setCurrentRow(row);
    }
    auto *more = page->findChild<QToolButton *>(QStringLiteral("btnOFMore"));
    QVERIFY(more && more->isEnabled() && more->menu());
    QAction *recalc = nullptr;
    for (QAction *action : more->menu()->actions()) {
        if (action->objectName() == QLatin1String("actRecalc"))
            recalc = action;
    }
    QVERIFY(recalc && recalc->isVisible());
    QSignalSpy finished(page->Recalc(), &objectRecalc::Finished);
    boxAnswerer answerer({"Yes", "OK"});
    recalc->trigger();
    QVERIFY(page->RecalcRunning());

    const QString archive = elsewhere.filePath(QStringLiteral("handed.tbase"));
    QProcess secondStart;
    startSecond(secondStart, archive);
    QVERIFY(secondStart.waitForStarted(30000));
    // It ends once this copy has taken the path, which is then on its way to the window.
    QTRY_VERIFY_WITH_TIMEOUT(secondStart.state() == QProcess::NotRunning, 60000);
    QCOMPARE(secondStart.exitStatus(), QProcess::NormalExit);
    QCOMPARE(secondStart.exitCode(), 0);
    QCoreApplication::sendPostedEvents();
    QVERIFY(page->RecalcRunning());
    QCOMPARE(offered.size(), 0);
    QVERIFY(!bases->isVisible());

    // Once the run has ended, the archive is imported: its dialog shows.
    release.release();
    QVERIFY(!finished.isEmpty() || finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(offered.size(), 1, 30000);
    QCOMPARE(offered.first().first().toString(), archive);
    QTRY_VERIFY(window->findChild<modalImport *>() &&
                window->findChild<modalImport *>()->isVisible());
    QVERIFY(bases->isVisible());
    // The run wrote its values before the project closed.
    QCOMPARE(storedValues(), QStringLiteral("4 6"));
}

// Two archives handed over while the opening of the day waits for its recalculation: the
// project opens whole, then each archive is offered in turn.
void tst_ImportOverCard::archivesWaitForTheOpening()
{
    // Clients with Count, Twice = [Count]*2, Due and Left = [Due]-[~today]; the day's opening
    // tasks are still to do.
    const QJsonObject shown{{"tab", 1}, {"d", 1}};
    QVERIFY(writeStructure(
        Project,
        structure(QJsonArray{object(
            Clients, "Clients",
            QJsonArray{field(1, Enums::FT_String, "Name", shown),
                       field(2, Enums::FT_Number, "Count", shown),
                       field(3, Enums::FT_Calculation, "Twice", {{"fla", "[Count]*2"}}),
                       field(4, Enums::FT_Date, "Due", shown),
                       field(5, Enums::FT_Calculation, "Left",
                             {{"fla", "[Due]-[~today]"}, {"dec", 0}})})})));
    QVERIFY(execute(Project, {"ALTER TABLE t1 ADD COLUMN f2 REAL DEFAULT 0",
                              "ALTER TABLE t1 ADD COLUMN f3 REAL DEFAULT 0",
                              "ALTER TABLE t1 ADD COLUMN f4 INTEGER DEFAULT 0",
                              "ALTER TABLE t1 ADD COLUMN f5 REAL DEFAULT 0",
                              QStringLiteral("UPDATE t1 SET f2 = f0 + 1, f4 = %1 + f0")
                                  .arg(QDate::currentDate().toJulianDay())}));
    window = std::make_unique<MainWindow>();
    window->resize(1366, 768);
    window->show();
    window->Init(QString());
    auto *bases = window->findChild<sdiBases *>();
    QSignalSpy offered(bases, &sdiBases::ImportRequested);

    // The run stays queued behind a task that holds the only thread of the pool.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore started;
    QSemaphore release;
    pool->setMaxThreadCount(1);
    pool->start([&] {
        started.release();
        release.acquire();
    });
    started.acquire();
    struct restore
    {
        QThreadPool *pool;
        int threads;
        QSemaphore &release;
        ~restore()
        {
            if (release.available() == 0)
                release.release();
            pool->waitForDone();
            pool->setMaxThreadCount(threads);
        }
    } restorePool{pool, threads, release};

    // Inside the opening's wait: the two second starts, one after the other, then the run.
    const QString first = elsewhere.filePath(QStringLiteral("handed.tbase"));
    const QString second = elsewhere.filePath(QStringLiteral("also.tbase"));
    QProcess firstStart;
    QProcess secondStart;
    int step = 0;
    // A start that was not taken opens a window of its own and never ends: the opening is then
    // let go, so that the test fails instead of waiting for ever.
    const QDeadlineTimer patience(120000);
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        if (patience.hasExpired()) {
            user.stop();
            release.release();
            return;
        }
        switch (step) {
        case 0:
            startSecond(firstStart, first);
            ++step;
            return;
        case 1:
            // A start ends once this copy has taken its path, which is then on its way.
            if (firstStart.state() != QProcess::NotRunning)
                return;
            startSecond(secondStart, second);
            ++step;
            return;
        default:
            if (secondStart.state() != QProcess::NotRunning)
                return;
            user.stop();
            release.release();
        }
    });
    user.start(20);
    QVERIFY(window->LoadProject(Project));

    // Both were handed over during the opening, which ended without importing.
    QVERIFY(!user.isActive());
    for (QProcess *start : {&firstStart, &secondStart}) {
        QCOMPARE(start->state(), QProcess::NotRunning);
        QCOMPARE(start->exitStatus(), QProcess::NormalExit);
        QCOMPARE(start->exitCode(), 0);
    }
    QCOMPARE(offered.size(), 0);
    QCOMPARE(window->CurrentProject(), Project);
    auto *clients = window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(Clients));
    QVERIFY(clients && clients->isVisible());
    QVERIFY(!bases->isVisible());
    QVERIFY(!window->IsProgressVisible());
    QCOMPARE(storedValues(), QStringLiteral("4 6"));
    QCOMPARE(stored(QStringLiteral("CAST(f5 AS INTEGER)")), QStringLiteral("1 2"));
    QCOMPARE(QSettings(folder(Project) + QStringLiteral("/Tirn6_1.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("Properties/td"))
                 .toString(),
             QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));

    // Then the first archive, and once its dialog is closed, the second.
    QTRY_COMPARE_WITH_TIMEOUT(offered.size(), 1, 30000);
    QCOMPARE(offered.first().first().toString(), first);
    modalImport *dialog = nullptr;
    QTRY_VERIFY((dialog = window->findChild<modalImport *>()) && dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>("editName")->text(), QStringLiteral("Handed over"));
    QVERIFY(bases->isVisible());
    QCOMPARE(offered.size(), 1);
    QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(offered.size(), 2, 30000);
    QCOMPARE(offered.at(1).first().toString(), second);
    QTRY_VERIFY(window->findChildren<modalImport *>().size() == 1 &&
                (dialog = window->findChild<modalImport *>()) && dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>("editName")->text(), QStringLiteral("Also handed"));
    // The projects page stayed as it was: no project opened in between.
    QVERIFY(bases->isVisible());
    QCOMPARE(window->CurrentProject(), QString());
    QCOMPARE(storedNames(), QStringLiteral("Ann Bob"));
}

int main(int argc, char *argv[])
{
    privateIpc ipc;
    SingleApplication app(argc, argv, Key);
    tst_ImportOverCard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importovercard.moc"
