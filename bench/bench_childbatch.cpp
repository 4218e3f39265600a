// Times a batch of ten child cards, the invisible cards that make the initial child records of a
// new main record, through the real main window and its engine, from the list-form view's
// request until the ten records are stored. Against ten plain INSERTs, each in a transaction
// of its own as the engine writes them, into the same table of a database beside the
// project's (the window keeps the project's database to itself). Also prints the batches and
// requests the cards sent.
#include "benchcard.h"
#include "projectfixture.h"
#include "runtime/workwindow.h"

#include <QCommandLineParser>
#include <QSqlQuery>
#include <QToolButton>

#include <cstdio>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("BenchBatch");
constexpr int Clients = 1;
constexpr int Calls = 2;
constexpr int ClientList = 10;
constexpr int Children = 10;

// "Clients" with one client; "Calls", its child records, with ten initial records; the list
// form "Client list".
bool makeProject()
{
    const QJsonObject shown{{"tab", 1}, {"d", 1}};
    QJsonObject calls =
        object(Calls, "Calls",
               QJsonArray{field(1, Enums::FT_String, "Text", shown),
                          field(2, Enums::FT_Object, "Client",
                                QJsonObject{{"oid", Clients}, {"in_link", true}, {"tab", 1}})});
    QJsonArray initial;
    for (int i = 1; i <= Children; ++i)
        initial.append(
            QJsonArray{QJsonObject{{"fid", 1}, {"val", QStringLiteral("call %1").arg(i)}}});
    calls.insert("IR", initial);
    QJsonObject json =
        structure(QJsonArray{object(Clients, "Clients",
                                    QJsonArray{field(1, Enums::FT_String, "Name", shown)}),
                             calls},
                  QJsonArray{QJsonObject{
                      {"t", 1}, {"id", ClientList}, {"n", "Client list"}, {"oid", Clients}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,10");
    json.insert("OO", objects);
    return writeStructure(Project, json) &&
           execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT)",
                             "INSERT INTO t1 (f1) VALUES ('Ann')",
                             "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT, "
                             "f2 INTEGER)"});
}

// The plain way: the same ten records, each INSERT committed on its own.
bool plainInserts(QSqlDatabase db, int client)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO t2 (f1, f2) VALUES (?, ?)")))
        return false;
    for (int i = 1; i <= Children; ++i) {
        if (!db.transaction())
            return false;
        query.addBindValue(QStringLiteral("call %1").arg(i));
        query.addBindValue(client);
        if (!query.exec() || !db.commit())
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    benchSupport::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("9"));
    benchSupport::readOptions(
        parser, app, QStringLiteral("A batch of ten child cards against ten plain inserts"),
        {runsOption});
    const int runs = benchSupport::atLeast(parser, runsOption, 1);

    const benchSupport::windowSetUp setUp;
    if (!makeProject()) {
        std::fprintf(stderr, "cannot build the project\n");
        return 1;
    }

    int status = 0;
    {
        MainWindow window;
        if (!benchSupport::openProject(window, Project))
            return 1;
        if (!benchSupport::openDatabase(QStringLiteral("base"),
                                        folder(Project) + QStringLiteral("/plain.tdb")))
            return 1;
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("base"));
        QSqlQuery(base).exec(QStringLiteral(
            "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT, f2 INTEGER)"));
        benchCard::countingEngine *counts = benchCard::countRequests(&window);

        window.findChild<QToolButton *>(QStringLiteral("tool_%1").arg(ClientList))->click();
        auto *view = qobject_cast<workWindow *>(window.formWindows.value(ClientList));
        if (!view) {
            std::fprintf(stderr, "the list form does not open\n");
            return 1;
        }
        benchSupport::waitFor([] { return false; }, 500);
        const auto stored = [&window] {
            return benchSupport::rowCount(*window.GetDB(false), QStringLiteral("t2"));
        };

        std::printf("%d child cards against %d plain inserts, %d runs, medians in ms (wall "
                    "clock / processor)\n",
                    Children, Children, runs);
        benchSupport::timings cardTimes, plainTimes;
        int batches = 0;
        int requests = 0;
        for (int run = 0; run <= runs; ++run) {
            const qlonglong before = stored();
            counts->batches = 0;
            counts->requests = 0;
            benchSupport::stopwatch watch;
            // The request a list-form view makes after its new main record was saved.
            emit view->OpenModalSubBatch({Calls}, Clients, 1);
            if (!benchSupport::waitFor([&] { return stored() >= before + Children; }, 60000)) {
                std::fprintf(stderr, "the child cards stored %lld of %d records\n",
                             stored() - before, Children);
                status = 2;
                break;
            }
            const benchSupport::timing batch = watch.read();
            batches = counts->batches;
            requests = counts->requests;
            // The cards delete themselves once finished.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            watch.restart();
            if (!plainInserts(base, 1)) {
                std::fprintf(stderr, "the plain inserts failed\n");
                status = 2;
                break;
            }
            const benchSupport::timing inserts = watch.read();
            // The first run warms both.
            if (run == 0)
                continue;
            cardTimes.add(batch);
            plainTimes.add(inserts);
        }
        if (!cardTimes.isEmpty()) {
            std::printf("%-14s %19s\n", "child cards", qPrintable(cardTimes.medians(8)));
            std::printf("%-14s %19s\n", "plain inserts", qPrintable(plainTimes.medians(8)));
            std::printf("ratio %.1f, per card %.1f ms, %d batches and %d requests per batch of "
                        "cards\n",
                        cardTimes.wallMedian() / plainTimes.wallMedian(),
                        cardTimes.wallMedian() / Children, batches, requests);
        }
        window.closeDialogs();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("base"));
    QDir(root()).removeRecursively();
    return status;
}
