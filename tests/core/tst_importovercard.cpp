// A second start of the real program hands an archive over while the user edits a record in a
// card that a double click in an object window's list opened. The card keeps its edits, and
// the import follows once the card is closed and the list's handler has returned.
#include "app/mainwindow.h"
#include "app/singleapplication.h"
#include "privateipc.h"
#include "projectfixture.h"
#include "projects/modalimport.h"
#include "projects/sdibases.h"
#include "projectwindow.h"
#include "runtime/recordcard.h"
#include "runtime/workwindow.h"
#include "windowtesthome.h"

#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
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

// The names in the project's database file, read on a connection of their own.
QString storedNames()
{
    QString names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), "check");
        db.setDatabaseName(folder(Project) + QStringLiteral("/Tirn6_1.tdb"));
        QSqlQuery query(db);
        if (db.open() && query.exec("SELECT group_concat(f1, ' ') FROM t1") && query.next())
            names = query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return names;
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

private:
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
    QVERIFY(QTest::qWaitFor([&clients] { return clients->CurrentRecordId() != -1; }));
    QTableView *table = clients->findChild<QTableView *>();
    QVERIFY(table);

    // What the user does inside the card's own loop, one step per tick.
    const QString archive = elsewhere.filePath(QStringLiteral("handed.tbase"));
    QProcess secondStart;
    secondStart.setWorkingDirectory(elsewhere.path());
    secondStart.setStandardOutputFile(QProcess::nullDevice());
    secondStart.setStandardErrorFile(QProcess::nullDevice());
    // Under the leak checker the second start's own exit would be judged too; this test asks
    // only that it handed the path over.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    secondStart.setProcessEnvironment(environment);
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
            secondStart.start(QStringLiteral(TIRN_PROGRAM), {archive});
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

int main(int argc, char *argv[])
{
    privateIpc ipc;
    SingleApplication app(argc, argv, Key);
    tst_ImportOverCard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importovercard.moc"
