// Times a batch of ten child cards, the invisible cards that make the initial child records of a
// new main record, through the real main window and its engine, from the list-form view's
// request until the ten records are stored. Against ten plain INSERTs, each in a transaction
// of its own as the engine writes them, into the same table of a database beside the
// project's (the window keeps the project's database to itself). Also prints the batches and
// requests the cards sent.
#include "benchcard.h"
#include "core/logger.h"
#include "formulas/usefulfunctions.h"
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

// Lets events through until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A batch of ten child cards against ten plain inserts"));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Timed runs."),
                                        QStringLiteral("n"), QStringLiteral("9"));
    parser.addOption(runsOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    Q_INIT_RESOURCE(tirn);
    usefulFunctions useful(nullptr, QLocale::c());
    logger log;
    benchSupport::registerDriver();
    QDir(root()).removeRecursively();
    if (!makeProject()) {
        std::fprintf(stderr, "cannot build the project\n");
        return 1;
    }

    int status = 0;
    {
        MainWindow window;
        if (!benchCard::openProject(window, Project))
            return 1;
        if (!benchSupport::openDatabase(QStringLiteral("base"),
                                        folder(Project) + QStringLiteral("/plain.tdb")))
            return 1;
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("base"));
        QSqlQuery(base).exec(QStringLiteral(
            "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT, f2 INTEGER)"));
        auto engine = std::make_unique<benchCard::countingEngine>(&window);
        benchCard::countingEngine *counts = engine.get();
        window.Dispatcher()->SetEngine(std::move(engine));

        window.findChild<QToolButton *>(QStringLiteral("tool_%1").arg(ClientList))->click();
        auto *view = qobject_cast<workWindow *>(window.formWindows.value(ClientList));
        if (!view) {
            std::fprintf(stderr, "the list form does not open\n");
            return 1;
        }
        waitFor([] { return false; }, 500);
        const auto stored = [&window] {
            return benchSupport::rowCount(*window.GetDB(false), QStringLiteral("t2"));
        };

        std::printf("%d child cards against %d plain inserts, %d runs, medians in ms (wall "
                    "clock / processor)\n",
                    Children, Children, runs);
        QVector<double> cardWall, cardCpu, plainWall, plainCpu;
        int batches = 0;
        int requests = 0;
        for (int run = 0; run <= runs; ++run) {
            const qlonglong before = stored();
            counts->batches = 0;
            counts->requests = 0;
            QElapsedTimer clock;
            clock.start();
            double cpu = benchSupport::cpuMs();
            // The request a list-form view makes after its new main record was saved.
            emit view->OpenModalSubBatch({Calls}, Clients, 1);
            if (!waitFor([&] { return stored() >= before + Children; }, 60000)) {
                std::fprintf(stderr, "the child cards stored %lld of %d records\n",
                             stored() - before, Children);
                status = 2;
                break;
            }
            const double batchWall = clock.nsecsElapsed() / 1e6;
            const double batchCpu = benchSupport::cpuMs() - cpu;
            batches = counts->batches;
            requests = counts->requests;
            // The cards delete themselves once finished.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            clock.restart();
            cpu = benchSupport::cpuMs();
            if (!plainInserts(base, 1)) {
                std::fprintf(stderr, "the plain inserts failed\n");
                status = 2;
                break;
            }
            const double insertsWall = clock.nsecsElapsed() / 1e6;
            const double insertsCpu = benchSupport::cpuMs() - cpu;
            // The first run warms both.
            if (run == 0)
                continue;
            cardWall << batchWall;
            cardCpu << batchCpu;
            plainWall << insertsWall;
            plainCpu << insertsCpu;
        }
        if (!cardWall.isEmpty()) {
            const auto pair = [](const QVector<double> &wall, const QVector<double> &cpu) {
                return QStringLiteral("%1 / %2")
                    .arg(benchSupport::median(wall), 8, 'f', 1)
                    .arg(benchSupport::median(cpu), 8, 'f', 1);
            };
            std::printf("%-14s %19s\n", "child cards", qPrintable(pair(cardWall, cardCpu)));
            std::printf("%-14s %19s\n", "plain inserts", qPrintable(pair(plainWall, plainCpu)));
            std::printf("ratio %.1f, per card %.1f ms, %d batches and %d requests per batch of "
                        "cards\n",
                        benchSupport::median(cardWall) / benchSupport::median(plainWall),
                        benchSupport::median(cardWall) / Children, batches, requests);
        }
        window.closeDialogs();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("base"));
    QDir(root()).removeRecursively();
    return status;
}
