// An SMS mailing through its view in the real main window against the same work done plainly:
//  - adding recipients: the view's chain (fields, add, row for each recipient) against one
//    INSERT ... SELECT;
//  - sending: the view's loop through the gateway client to the local stand-in gateway against
//    a bare QNetworkAccessManager loop with one UPDATE per reply.
// The stand-in answers in this process, so its processor time is on both sides alike.
//
//   bench_sms [--recipients n] [--runs n] [--only adding|sending]
#include "../tests/network/httpsstandin.h"
#include "app/settings.h"
#include "benchsupport.h"
#include "benchwindow.h"
#include "network/smsgateways.h"
#include "network/smshelper.h"
#include "projectfixture.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/sms/viewformsms.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTableWidget>
#include <QTime>
#include <QToolButton>

#include <cstdio>
#include <memory>

using namespace projectFixture;

namespace {
QString gatewayAddress;
const QString Ours = QStringLiteral("SmsOurs");
const QString Plain = QStringLiteral("SmsPlain");
constexpr int Mailing = 10;
// Message 1 gets the recipients added; message 2 has them ready to send.
constexpr int Adding = 1;
constexpr int Sending = 2;
const QString AddedRows = QStringLiteral("SELECT f1, f2, f3, f4, f5, f6 FROM t2_3 WHERE f1 = 1 "
                                         "ORDER BY f2");
// The minute of the time field may turn between the two sides: it is left out.
const QString SentRows = QStringLiteral("SELECT f1, f2, f3, f4, f6 FROM t2_3 WHERE f1 = 2 "
                                        "ORDER BY f2");

bool makeProject(const QString &name, int recipients)
{
    QDir(folder(name)).removeRecursively();
    QStringList contacts;
    QStringList ready;
    for (int i = 1; i <= recipients; ++i) {
        contacts << QStringLiteral("('Name %1', '+7900%2', 1)").arg(i).arg(i, 7, 10, QLatin1Char('0'));
        ready << QStringLiteral("(2, %1, 'Text %1')").arg(i);
    }
    if (!execute(name,
                 {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT)",
                  "INSERT INTO t1 (f1, f2, f3) VALUES ('smsru', 'api_id=A, test=1', 'pw')",
                  "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                  "INSERT INTO t2 (f1, f2) VALUES ('Greeting', 'Hi [Name]'), ('Ready', 'x')",
                  "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f3 TEXT, f4 INTEGER)",
                  "INSERT INTO t3 (f1, f3, f4) VALUES " + contacts.join(", "),
                  "CREATE TABLE t2_3 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 TEXT, "
                  "f4 INTEGER, f5 TEXT, f6 TEXT)",
                  "INSERT INTO t2_3 (f1, f2, f3) VALUES " + ready.join(", ")}))
        return false;
    const QJsonObject shown{{"d", 1}, {"tab", 1}};
    QJsonObject deliveries = object(
        4, "Deliveries",
        QJsonArray{field(1, Enums::FT_Object, "Message", {{"oid", 2}, {"in_link", true}}),
                   field(2, Enums::FT_Object, "Contact", {{"oid", 3}, {"in_link", true}, {"d", 1}}),
                   field(3, Enums::FT_String, "Text", {{"d", 1}}),
                   field(4, Enums::FT_Date, "Sent on", {{"d", 1}}),
                   field(5, Enums::FT_Time, "At", {{"d", 1}}),
                   field(6, Enums::FT_String, "Result", {{"d", 1}})});
    deliveries.insert("t", Enums::OT_Link);
    const QJsonObject form{{"t", 5},       {"id", Mailing},   {"n", "Mailing"}, {"oid", 2},
                           {"ttf", 2},     {"roid", 3},       {"rpfid", 3},     {"rgfid", 4},
                           {"textFid", 3}, {"dateFid", 4},    {"timeFid", 5},   {"resFid", 6}};
    const QJsonObject json = structure(
        QJsonArray{object(1, "SMS gateways",
                          QJsonArray{field(1, Enums::FT_String, "Name", shown),
                                     field(2, Enums::FT_String, "Parameters", shown),
                                     field(3, Enums::FT_String, "Password", shown)}),
                   object(2, "Messages",
                          QJsonArray{field(1, Enums::FT_String, "Title", shown),
                                     field(2, Enums::FT_String, "Template", shown)}),
                   object(3, "Contacts",
                          QJsonArray{field(1, Enums::FT_String, "Name", shown),
                                     field(3, Enums::FT_String, "Phone", shown),
                                     field(4, Enums::FT_Object, "Gateway",
                                           {{"d", 1}, {"tab", 1}, {"oid", 1}})}),
                   deliveries},
        QJsonArray{form});
    return writeStructure(name, json);
}

QString databaseFile(const QString &name)
{
    return folder(name) + QStringLiteral("/Tirn6_1.tdb");
}

struct oursRun
{
    double cpuMs = -1;
    QStringList rows;
};

// The run's time and the rows it stored, when its work finished.
void finish(oursRun &run, bool done, double spent, QSqlDatabase db, const QString &rows)
{
    if (!done)
        return;
    run.cpuMs = spent;
    run.rows = benchSupport::storedRows(db, rows);
}

// The view of the mailing form on the message, its recipients loaded.
viewFormSMS *openView(MainWindow *window, int message, int recipients)
{
    window->openSdiForm(Mailing, message, QString(), false);
    auto *view = qobject_cast<viewFormSMS *>(window->formWindows.value(Mailing));
    if (!view)
        return nullptr;
    auto *list = view->findChild<avSublistEqual *>();
    const int expected = message == Sending ? recipients : 0;
    if (!list ||
        !benchSupport::waitFor(
            [&] { return list->Table()->rowCount() == expected && !window->IsProgressVisible(); },
            120000))
        return nullptr;
    return view;
}

// Our side: the main window over a new project of the recipients, the mailing open on the
// message; the window and its connection go with it.
class mailingWindow
{
public:
    mailingWindow(int message, int recipients)
    {
        if (!makeProject(Ours, recipients))
            return;
        m_window = std::make_unique<MainWindow>();
        if (benchSupport::openProject(*m_window, Ours))
            m_view = openView(m_window.get(), message, recipients);
    }
    ~mailingWindow()
    {
        if (!m_window)
            return;
        m_window->closeDialogs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("db"));
    }
    MainWindow *window() const { return m_window.get(); }
    // Null when the project, the window or the view did not open.
    viewFormSMS *view() const { return m_view; }

private:
    std::unique_ptr<MainWindow> m_window;
    viewFormSMS *m_view = nullptr;
};

// The plain side: a new project of the recipients, its database on a connection of its own
// that goes with it.
class plainDatabase
{
public:
    explicit plainDatabase(int recipients)
    {
        if (makeProject(Plain, recipients) &&
            benchSupport::openDatabase(QStringLiteral("plain"), databaseFile(Plain)))
            m_db = QSqlDatabase::database(QStringLiteral("plain"));
    }
    ~plainDatabase()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    }
    // Not open when the project or the database did not open.
    QSqlDatabase db() const { return m_db; }

private:
    QSqlDatabase m_db;
};

// The picker's answer handed to the view as the picker hands it: every contact at once.
oursRun addOurs(int recipients)
{
    oursRun run;
    const mailingWindow ours(Adding, recipients);
    viewFormSMS *view = ours.view();
    if (!view)
        return run;
    QHash<int, QString> picked;
    for (int i = 1; i <= recipients; ++i)
        picked.insert(i, QStringLiteral("Name %1").arg(i));
    auto *list = view->findChild<avSublistEqual *>();
    MainWindow *window = ours.window();
    const double start = benchSupport::cpuMs();
    QMetaObject::invokeMethod(view, "equalLinkSelectMulti", Q_ARG(int, 0),
                              QArgument<QHash<int, QString>>("QHash<int,QString>", picked));
    const bool done = benchSupport::waitFor(
        [&] { return list->Table()->rowCount() == recipients && !window->IsProgressVisible(); },
        600000);
    const double spent = benchSupport::cpuMs() - start;
    finish(run, done, spent, *window->GetDB(false), AddedRows);
    return run;
}

oursRun addPlain(int recipients)
{
    oursRun run;
    const plainDatabase plain(recipients);
    QSqlDatabase db = plain.db();
    if (!db.isOpen())
        return run;
    QSqlQuery query(db);
    const double start = benchSupport::cpuMs();
    const bool ok =
        query.exec("INSERT INTO t2_3 (f1, f2, f3) SELECT 1, f0, 'Hi ' || f1 FROM t3 ORDER BY f0");
    const double spent = benchSupport::cpuMs() - start;
    finish(run, ok, spent, db, AddedRows);
    return run;
}

oursRun sendOurs(int recipients)
{
    oursRun run;
    const mailingWindow ours(Sending, recipients);
    viewFormSMS *view = ours.view();
    auto *send = view ? view->findChild<QToolButton *>(QStringLiteral("ctrl_Send")) : nullptr;
    if (!send || !send->isEnabled())
        return run;
    const double start = benchSupport::cpuMs();
    send->click();
    const bool done = benchSupport::waitFor([&] { return !view->IsSending(); }, 600000);
    const double spent = benchSupport::cpuMs() - start;
    finish(run, done, spent, *ours.window()->GetDB(false), SentRows);
    return run;
}

// One GET at a time, as the view sends; each reply stored by one UPDATE.
oursRun sendPlain(int recipients)
{
    oursRun run;
    const plainDatabase plain(recipients);
    QSqlDatabase db = plain.db();
    if (!db.isOpen())
        return run;
    // The stand-in's address, as the settings give it to the view.
    const smsGatewayTable table =
        smsGatewayTable::Build({{QStringLiteral("smsru"), gatewayAddress}});
    SMSHelper decoder(table, false, nullptr);
    QNetworkAccessManager manager;
    QSqlQuery update(db);
    const double start = benchSupport::cpuMs();
    QSqlQuery read(db);
    read.setForwardOnly(true);
    bool ok = read.exec("SELECT t2_3.f0, t3.f3, t2_3.f3, t1.f2, t1.f3 FROM t2_3 "
                        "JOIN t3 ON t3.f0 = t2_3.f2 JOIN t1 ON t1.f0 = t3.f4 "
                        "WHERE t2_3.f1 = 2 ORDER BY t2_3.f0");
    QList<QStringList> queue;
    while (ok && read.next())
        queue << QStringList{read.value(0).toString(), read.value(1).toString(),
                             read.value(2).toString(), read.value(3).toString(),
                             read.value(4).toString()};
    read.finish();
    ok = ok && update.prepare("UPDATE t2_3 SET f4 = ?, f5 = ?, f6 = ? WHERE f0 = ?");
    for (const QStringList &row : qAsConst(queue)) {
        if (!ok)
            break;
        const SMSHelper::outgoing out = SMSHelper::Prepare(
            table, QStringLiteral("smsru"), row.at(1), row.at(2), row.at(3), row.at(4));
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(out.address)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const QString result =
            QStringLiteral("smsru: ") +
            (reply->error() == QNetworkReply::NoError
                 ? decoder.DecodeGatewayResult(QStringLiteral("smsru"),
                                               QString::fromUtf8(reply->readAll()))
                 : reply->errorString());
        reply->deleteLater();
        update.addBindValue(QDate::currentDate().toJulianDay());
        update.addBindValue(QTime::currentTime().toString(QStringLiteral("HHmm")));
        update.addBindValue(result);
        update.addBindValue(row.at(0).toInt());
        ok = update.exec();
    }
    const double spent = benchSupport::cpuMs() - start;
    update.finish();
    finish(run, ok, spent, db, SentRows);
    return run;
}

// Checks that both sides store alike, then times them; false when a side fails or they differ.
bool compare(const char *what, int runs, oursRun (*ours)(int), oursRun (*plain)(int),
             int recipients)
{
    const oursRun checkOurs = ours(recipients);
    const oursRun checkPlain = plain(recipients);
    if (checkOurs.cpuMs < 0 || checkPlain.cpuMs < 0) {
        std::fprintf(stderr, "%s: a side did not finish\n", what);
        return false;
    }
    if (!benchSupport::sameStoredRows(what, checkOurs.rows, checkPlain.rows))
        return false;
    QVector<double> oursMs;
    QVector<double> plainMs;
    for (int i = 0; i < runs; ++i) {
        const oursRun a = ours(recipients);
        const oursRun b = plain(recipients);
        if (a.cpuMs < 0 || b.cpuMs < 0) {
            std::fprintf(stderr, "%s: a side did not finish\n", what);
            return false;
        }
        oursMs << a.cpuMs;
        plainMs << b.cpuMs;
    }
    const double o = benchSupport::median(oursMs);
    const double p = benchSupport::median(plainMs);
    std::printf("%-22s %12.2f %12.2f %10.1f\n", what, o, p, p > 0 ? o / p : 0.0);
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    benchSupport::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption recipientsOption = benchSupport::numberOption(
        QStringLiteral("recipients"), QStringLiteral("Recipients of the mailing."),
        QStringLiteral("1000"));
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("5"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Only \"adding\" or only \"sending\"."),
                                        QStringLiteral("part"));
    benchSupport::readOptions(parser, app, QStringLiteral("SMS mailing view against plain work"),
                              {recipientsOption, runsOption, onlyOption});
    const int recipients = benchSupport::atLeast(parser, recipientsOption, 1);
    const int runs = benchSupport::atLeast(parser, runsOption, 1);

    const benchSupport::windowSetUp setUp;

    httpsStandIn gateway;
    if (!gateway.StartPlain()) {
        std::fprintf(stderr, "cannot start the stand-in gateway\n");
        return 1;
    }
    gateway.SetAnswer("/smsru", {200, "100\n2017-1"});
    gatewayAddress = gateway.Address() + QStringLiteral("/smsru?");
    const QString ini = Settings::GetGlobalIniPath();
    QFile::remove(ini);
    if (!Settings::WriteKey(ini, "SmsUrl_smsru", gatewayAddress) ||
        !Settings::WriteKey(ini, "SmsTimeout", 30)) {
        std::fprintf(stderr, "cannot write the settings\n");
        return 1;
    }

    std::printf("%d recipients, median of %d runs, processor time\n", recipients, runs);
    std::printf("%-22s %12s %12s %10s\n", "", "view ms", "plain ms", "ratio");
    const QString only = parser.value(onlyOption);
    const bool ok =
        (only == QLatin1String("sending") ||
         compare("adding recipients", runs, addOurs, addPlain, recipients)) &&
        (only == QLatin1String("adding") || compare("sending", runs, sendOurs, sendPlain, recipients));
    QDir(root()).removeRecursively();
    QFile::remove(ini);
    return ok ? 0 : 1;
}
