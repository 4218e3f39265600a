// List pages and record cards asked for from the main window: served by the local engine, and
// carried by the network worker on its own thread to the stand-in server over loopback DTLS.
// Prints the median latency of each road and their ratio.
//
//   bench_network [requests]    (default 1000, half list pages, half record cards)
#include "app/mainwindow.h"
#include "benchstandin.h"
#include "benchsupport.h"
#include "core/answerhandler.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "network/networker.h"
#include "projectfixture.h"
#include "workerharness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

using namespace projectFixture;

namespace {
constexpr int Records = 2000;
constexpr int PageSize = 50;

// Stands where an object window stands: it asks, and its answer ends the wait.
class asker : public QWidget, public answerHandler
{
public:
    explicit asker(MainWindow *window) : m_window(window) { setObjectName("formSdi1"); }

    // Milliseconds from the request to its answer; -1 when none came in time.
    double Ask(Enums::RCode code, const QString &text)
    {
        QEventLoop loop;
        m_loop = &loop;
        m_answered = false;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        m_window->Dispatcher()->sendRequest(this, code, text.toUtf8(), true);
        if (!m_answered)
            loop.exec();
        m_loop = nullptr;
        return m_answered ? clock.nsecsElapsed() / 1e6 : -1;
    }

    void HandleAnswer(int, const QByteArray &) override
    {
        m_answered = true;
        m_window->ResetWaitUrgentCode();
        if (m_loop)
            m_loop->quit();
    }

private:
    MainWindow *m_window;
    QEventLoop *m_loop = nullptr;
    bool m_answered = false;
};

bool makeProject(const QString &name)
{
    QStringList statements{"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL)", "BEGIN"};
    for (int i = 1; i <= Records; ++i)
        statements << QStringLiteral("INSERT INTO t1 (f1, f2) VALUES ('Client %1', %2)")
                          .arg(i)
                          .arg(i * 1.5);
    statements << "COMMIT";
    if (!execute(name, statements))
        return false;
    QJsonObject json = structure(QJsonArray{
        object(1, "Clients",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}, {"tab", 1}}),
                          field(2, Enums::FT_Number, "Credit", {{"d", 1}, {"tab", 1}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1");
    json.insert("OO", objects);
    writeProperties(name, {{"PageSize", PageSize}});
    return writeStructure(name, json);
}

QString listRequest(int page)
{
    return QStringList{"1", "L", "t1", "1||.0||:1||.1||:1||.2", QString(),
                       QStringLiteral("%1||,%2").arg(PageSize).arg(page * PageSize), "0:1:ASC"}
        .join(Str::Sep2());
}

QString cardRequest(int recordId)
{
    return QStringList{"1", "t1", "1", QStringLiteral("%1||:1||:2").arg(recordId)}.join(
        Str::Sep2());
}

// Runs the requests through the window as it works now; the median of each kind.
bool measure(MainWindow *window, int requests, double *listMs, double *cardMs)
{
    asker requester(window);
    QVector<double> lists;
    QVector<double> cards;
    for (int i = 0; i < requests; ++i) {
        const bool list = i % 2 == 0;
        const double ms = list ? requester.Ask(Enums::RC_List, listRequest(i % (Records / PageSize)))
                               : requester.Ask(Enums::RC_ReadModal, cardRequest(1 + i % Records));
        if (ms < 0) {
            std::fprintf(stderr, "request %d got no answer\n", i);
            return false;
        }
        (list ? lists : cards) << ms;
    }
    *listMs = benchSupport::upperMedian(lists);
    *cardMs = benchSupport::upperMedian(cards);
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int requests = argc > 1 ? qMax(2, atoi(argv[1])) : 1000;
    benchSupport::registerDriver();
    usefulFunctions useful;
    logger log;
    QDir(root()).removeRecursively();
    QTemporaryDir server;
    if (!makeProject("Shop")) {
        std::fprintf(stderr, "cannot make the project\n");
        return 1;
    }
    const QString served = server.filePath("Served");
    benchSupport::copyProject("Shop", served);

    benchSupport::standinServer stand;
    if (!stand.serve(served))
        return 1;
    if (!stand.start()) {
        std::fprintf(stderr, "cannot start the stand-in\n");
        return 1;
    }
    writeProperties("Net", {{"Type", 3}, {"Login", "anna"}});

    double localList = 0;
    double localCard = 0;
    double netList = 0;
    double netCard = 0;
    double roundTrip = 0;
    {
        MainWindow window;
        window.Init(QString());
        if (!window.LoadProject("Shop") || !measure(&window, requests, &localList, &localCard))
            return 1;
    }
    QSqlDatabase::removeDatabase("db");
    {
        MainWindow window;
        window.Init(QString());
        const quint16 port = stand.relay.HelloPort();
        window.SetWorkerFactory([port](const QString &name) -> QObject * {
            return new netWorker(name, workerHarness::FastParams(port));
        });
        window.LoadProject("Net");
        QElapsedTimer wait;
        wait.start();
        while (window.CurrentProject() != QLatin1String("Net") || window.IsProgressVisible()) {
            if (wait.elapsed() > 20000) {
                std::fprintf(stderr, "no login\n");
                return 1;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // One loopback round trip, near enough: the smallest card request there is.
        asker requester(&window);
        QVector<double> trips;
        for (int i = 0; i < 50; ++i)
            trips << requester.Ask(Enums::RC_ReadModal,
                                   QStringList{"1", "t1", "1", "1||:1"}.join(Str::Sep2()));
        roundTrip = benchSupport::upperMedian(trips);
        if (!measure(&window, requests, &netList, &netCard))
            return 1;
    }
    std::printf("%d requests, page size %d, %d records\n", requests, PageSize, Records);
    std::printf("%-12s %10s %10s %8s\n", "", "local ms", "server ms", "ratio");
    std::printf("%-12s %10.3f %10.3f %8.2f\n", "list page", localList, netList,
                localList > 0 ? netList / localList : 0.0);
    std::printf("%-12s %10.3f %10.3f %8.2f\n", "record card", localCard, netCard,
                localCard > 0 ? netCard / localCard : 0.0);
    std::printf("small request round trip %.3f ms; aim: server <= 2 x local + round trip\n",
                roundTrip);
    QDir(root()).removeRecursively();
    return 0;
}
