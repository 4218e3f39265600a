// A project worked on through the server, end to end on loopback: the main window with its
// real worker on its own thread, the stand-in server and relay, the user's clicks.
#include "app/mainwindow.h"
#include "app/settings.h"
#include "core/const.h"
#include "core/requestdispatcher.h"
#include "network/dtlsassociation.h"
#include "network/fileframe.h"
#include "network/networker.h"
#include "network/smshelper.h"
#include "network/yandex.h"
#include "fileitemclicks.h"
#include "projectfixture.h"
#include "runtime/arealistbase.h"
#include "runtime/detail/filelistcore.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/workwindow.h"
#include "widgets/modalnetworkjournal.h"
#include "runtime/card/formmodal.h"
#include "runtime/recordcard.h"
#include "widgets/ctrlfile.h"
#include "standinengine.h"
#include "standinfileport.h"
#include "standinmanager.h"
#include "standinrelay.h"
#include "windowtesthome.h"
#include "workerharness.h"
#include "../network/davserver.h"
#include "httpsstandin.h"
#include "core/err.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/sms/viewformsms.h"
#include "widgets/panelprogress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTimer>
#include <QPointer>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <functional>
#include <memory>
#include <utility>

#include <signal.h>
#include <sys/resource.h>

using namespace projectFixture;

namespace {
constexpr int Records = 7;
constexpr int ServedPageSize = 5;
constexpr int EmailForm = 3;
constexpr int MailingForm = 10;
const QDateTime LogoTime(QDate(2024, 2, 3), QTime(4, 5, 6));

// A served project with an SMS mailing: message 1 goes to three contacts through the "smsru"
// gateway, the third one without a phone.
bool makeMailProject(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "mail");
        db.setDatabaseName(folder + "/Tirn6_1.tdb");
        ok = db.open();
        QSqlQuery query(db);
        for (const char *statement :
             {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT)",
              "INSERT INTO t1 (f1, f2, f3) VALUES ('smsru', 'api_id=A, test=1', 'pw')",
              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
              "INSERT INTO t2 (f1, f2) VALUES ('Ready', 'x')",
              "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 INTEGER)",
              "INSERT INTO t3 (f1, f2, f3) VALUES ('Ann', '+100', 1), ('Bob', '+200', 1), "
              "('Cid', NULL, 1)",
              "CREATE TABLE t2_3 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 TEXT, "
              "f4 INTEGER, f5 TEXT, f6 TEXT)",
              "INSERT INTO t2_3 (f1, f2, f3) VALUES (1, 1, 'one'), (1, 2, 'two'), (1, 3, 'three')"})
            ok = ok && query.exec(QString::fromLatin1(statement));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("mail");
    const QJsonObject shown{{"d", 1}, {"tab", 1}};
    QJsonObject deliveries =
        object(4, "Deliveries",
               QJsonArray{field(1, Enums::FT_Object, "Message", {{"oid", 2}, {"in_link", true}}),
                          field(2, Enums::FT_Object, "Contact",
                                {{"oid", 3}, {"in_link", true}, {"d", 1}}),
                          field(3, Enums::FT_String, "Text", {{"d", 1}}),
                          field(4, Enums::FT_Date, "Sent on", {{"d", 1}}),
                          field(5, Enums::FT_Time, "At", {{"d", 1}}),
                          field(6, Enums::FT_String, "Result", {{"d", 1}})});
    deliveries.insert("t", Enums::OT_Link);
    const QJsonObject mailing{{"t", 5},       {"id", MailingForm}, {"n", "Mailing"},
                              {"oid", 2},     {"ttf", 2},          {"roid", 3},
                              {"rpfid", 2},   {"rgfid", 3},        {"textFid", 3},
                              {"dateFid", 4}, {"timeFid", 5},      {"resFid", 6}};
    QJsonObject json = structure(
        QJsonArray{object(1, "SMS gateways",
                          QJsonArray{field(1, Enums::FT_String, "Name", shown),
                                     field(2, Enums::FT_String, "Parameters", shown),
                                     field(3, Enums::FT_String, "Password",
                                           {{"d", 1}, {"tab", 1}, {"sub", Enums::ST_Password}})}),
                   object(2, "Messages",
                          QJsonArray{field(1, Enums::FT_String, "Title", shown),
                                     field(2, Enums::FT_String, "Template", shown)}),
                   object(3, "Contacts",
                          QJsonArray{field(1, Enums::FT_String, "Name", shown),
                                     field(2, Enums::FT_String, "Phone", shown),
                                     field(3, Enums::FT_Object, "Gateway",
                                           {{"d", 1}, {"tab", 1}, {"oid", 1}})}),
                   deliveries},
        QJsonArray{mailing});
    // The served structure names the objects' order: the mailing finds its link object by it.
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4");
    json.insert("OO", objects);
    return ok && tirnZip::ZipFile(folder + "/Tirn6_1.tst",
                                  QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// Every distinct title the progress overlay shows, as it shows it.
class titleRecorder : public QObject
{
public:
    explicit titleRecorder(QWidget *window)
    {
        connect(&m_poll, &QTimer::timeout, this, [this, window] {
            const auto *label = window->findChild<QLabel *>(QStringLiteral("labelTitle"));
            if (label && label->isVisible() && !label->text().isEmpty() &&
                (titles.isEmpty() || titles.last() != label->text()))
                titles << label->text();
        });
        m_poll.start(2);
    }
    QStringList titles;

private:
    QTimer m_poll;
};

// The question at the opening of a copy whose edit has not gone back.
const QString OfferToSend = QStringLiteral(
    "Confirmation|The changed file a.pdf was not sent to the server. Send it now?");

// The server's message boxes: windows of their own, without parent.
QList<QMessageBox *> serverBoxes()
{
    QList<QMessageBox *> boxes;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->objectName() == QLatin1String("serverMessage"))
            boxes << box;
    }
    return boxes;
}

QByteArray notice(int action, const QString &time, int objId, const QString &recKey,
                  const QString &user)
{
    const QJsonObject json{{"action", QString::number(action)},
                           {"time", time},
                           {"objId", QString::number(objId)},
                           {"recKey", recKey},
                           {"user", user}};
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// The login answer's file storage; for the cloud disk its address and authorisation, and the
// folder "files".
QString storageText(int type, const QString &address = QStringLiteral("http://h"),
                    const QString &authorisation = QStringLiteral("Basic x"))
{
    const QJsonObject json{{"n", "files"},
                           {"t", type},
                           {"yu", QString::fromLatin1(address.toUtf8().toBase64())},
                           {"ya", QString::fromLatin1(authorisation.toUtf8().toBase64())},
                           {"yd", "files"}};
    return QString::fromLatin1(
        qCompress(QJsonDocument(json).toJson(QJsonDocument::Compact)).toBase64());
}
// Answers each message box as the user does: a click on the button of the given text ("OK"
// for the plain box), in order; records each box as its title, "|" and its text. A box beyond
// the answers gets Escape, so that a test never hangs.
class boxClicks : public QObject
{
public:
    explicit boxClicks(const QStringList &answers) : m_answers(answers)
    {
        connect(&m_poll, &QTimer::timeout, this, &boxClicks::poll);
        m_poll.start(10);
    }

    QStringList seen;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_last)
            return;
        m_last = box;
        seen << box->windowTitle() + QLatin1Char('|') + box->text();
        const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        QAbstractButton *button =
            answer == QLatin1String("OK") ? box->button(QMessageBox::Ok) : nullptr;
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *candidate : buttons) {
            if (!button && !answer.isEmpty() && candidate->text() == answer)
                button = candidate;
        }
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    }

    QStringList m_answers;
    QTimer m_poll;
    QPointer<QMessageBox> m_last;
};

// A record card as far as the main window's file operations see it.
class fileCard : public recordCard
{
public:
    void HandleAnswer(int, const QByteArray &) override {}
    void SetMainObjRecId(int, int) override {}
    void Init(int, bool, bool, bool, QHash<int, QString>) override {}
    void InitWithValues(QHash<int, QString>) override {}
    void ProcessDefaults(bool, QHash<int, QString>) override {}
    void LoadData() override {}
    void OpenMultiFileDialog() override {}
    int RecordId() const override { return 5; }
    bool ShowsOwnInnerLinks() const override { return false; }
    void UploadFileReady(const QStringList &done, const QStringList &refused) override
    {
        uploaded = done;
        failed = refused;
        ++uploads;
    }
    void CheckFilesExistReady(const QStringList &names) override
    {
        existing = names;
        ++checks;
    }
    QStringList uploaded;
    QStringList failed;
    QStringList existing;
    int uploads = 0;
    int checks = 0;
};

// The files the desktop was asked to open.
class openedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// A work window as far as downloads and deletes see it.
class fileWindow : public workWindow
{
public:
    void HandleAnswer(int, const QByteArray &) override {}
    void LoadData(int, bool) override {}
    void Clear() override {}
    int CurrentRecordId() const override { return -1; }
    void AfterAddEdit(bool, int, int) override {}
    void DownloadFilesReady(bool thumbsFlag, bool templateFlag) override
    {
        ++ready;
        thumbs = thumbsFlag;
        forTemplate = templateFlag;
    }
    int ready = 0;
    bool thumbs = false;
    bool forTemplate = false;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The stand-in answers from the test's own thread, which a loaded machine keeps busy for
// seconds while windows are built: the worker keeps the program's own waits, which that does
// not overrun. Where the server is to fall silent, short waits notice it within seconds; the
// heartbeats still give the thread several seconds before the connection counts as lost.
// The relay wait counts the whole DTLS handshake with the stand-ins, a few round trips through
// that thread: on a loaded machine under the sanitizers it has taken longer than the program's
// ten seconds, and the window then rightly says it cannot connect. Here it is as generous as the
// tests' condition waits (a test whose server is silent from the start sets its own).
netWorkerParams workerParams(quint16 relayPort, bool silenceComes)
{
    const netWorkerParams fast = workerHarness::FastParams(relayPort);
    if (silenceComes) {
        netWorkerParams params = fast;
        params.requestWaitMs = 2000;
        params.confirmedWaitMs = 2000;
        params.heartbeatMs = 1000;
        params.relayWaitMs = TIRN_TRY_MS;
        return params;
    }
    netWorkerParams params;
    params.relayAddresses = fast.relayAddresses;
    params.relayUdpPort = fast.relayUdpPort;
    params.relayWaitMs = TIRN_TRY_MS;
    return params;
}
} // namespace

class tst_NetworkWork : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensThroughTheServer();
    void refusedLoginAsksAgain_data();
    void refusedLoginAsksAgain();
    void cancelWhileConnecting();
    void silenceBeforeLogin_data();
    void silenceBeforeLogin();
    void relayRefusalIsShownAsText();
    void silenceAfterLogin_data();
    void silenceAfterLogin();
    void keptWindowsAfterCancel();
    void cardSavingWhenTheConnectionBreaks();
    void mailingAfterCancel();
    void mailingAnsweredWhileTheUserDecides();
    void workUnderWayAtRestoreOrQuit_data();
    void workUnderWayAtRestoreOrQuit();
    void workUnderWayWhenTheServerEnds_data();
    void workUnderWayWhenTheServerEnds();
    void answersCrossBetweenWindows_data();
    void answersCrossBetweenWindows();
    void mixedRunsWithAnswersInRandomOrder();
    void editedCopyAfterCancel();
    void oversizedEditedCopyStays();
    void fileChangesAfterCancel_data();
    void fileChangesAfterCancel();
    void serverFetchThatFails_data();
    void serverFetchThatFails();
    void sentEditIsFetchedAnew();
    void unsentEditSurvivesARestart();
    void serverMessages();
    void changeNoticesFillTheJournal();
    void emptyJournal();
    void emailNotificationThroughTheServer();
    void filesThroughTheRelay_data();
    void filesThroughTheRelay();
    void filesOverTheFilePort();
    void uploadsAndChecks();
    void uploadedBytesAndNames_data();
    void uploadedBytesAndNames();
    void cardFilesOverTheFilePort_data();
    void cardFilesOverTheFilePort();
    void fileAnswersThatFail_data();
    void fileAnswersThatFail();
    void hostileDownloadAnswers_data();
    void hostileDownloadAnswers();
    void downloadQueueRules();
    void localDownloadEndsAtOnce();
    void fileOverASlowLine();
    void fileOpenedWhileItsThumbnailLoads();
    void closingWithAnUploadUnderWay_data();
    void closingWithAnUploadUnderWay();

private:
    // The window, shown and initialised, whose workers reach the stand-in; with short waits
    // when the test has set m_silenceComes.
    void openWindow(bool throughRelay = false, bool log = false);
    // Opens "Shop" from the projects page, as the user does.
    void openFromProjectList();
    // Opens "Shop" and waits until the login has completed.
    bool connected();
    // The server falls silent; the user answers "Cancel" to the interrupted connection.
    void loseConnectionAndCancel();
    // Connects with the files on the server's drive, opens the Scans window and there the
    // record's file "a.pdf" as the user does; returns the local copy the desktop was asked to
    // open, empty when it was not. `served` is the file on the server.
    QString openedScanCopy(const QByteArray &original, QString *served);
    // The file list of the Scans window's panel that shows the name, once it does.
    QListWidget *scanFiles(const QString &name);
    bool isConnected() const;
    workWindow *openClients();
    // Serves the mailing project with `mail`, its gateway answering every message with
    // "sent", connects and opens the mailing view with its three recipients.
    viewFormSMS *openMailing(standinEngine *mail, httpsStandIn *gateway);
    // Starts the mailing with a gateway that keeps its answer to the first message; true once
    // the gateway has that message.
    bool sendToAHoldingGateway(viewFormSMS *view, httpsStandIn *gateway);
    // Shows the mailing view again, loaded, between runs.
    bool showMailing(viewFormSMS *view);
    // In the window on top: a new record through its card, typed and saved as the user does;
    // the card, once Save was clicked.
    QPointer<QDialog> saveNewRecord(const QString &name);
    int servedCount() const;

    windowTestHome m_home;
    QTemporaryDir m_server;
    standinEngine m_served;
    std::unique_ptr<standinManager> m_manager;
    std::unique_ptr<standinRelay> m_relay;
    std::unique_ptr<standinFilePort> m_files;
    std::unique_ptr<MainWindow> m_window;
    // The server is to fall silent in this test.
    bool m_silenceComes = false;
    // The worker's relay wait instead of the generous one, for a connection that must give up.
    int m_relayWaitMs = 0;
};

void tst_NetworkWork::initTestCase()
{
    QVERIFY(m_home.setUp());
    QVERIFY(m_server.isValid());
    const QString served = m_server.filePath("Served");
    QVERIFY(QDir().mkpath(served + "/pictures"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "served");
        db.setDatabaseName(served + "/Tirn6_1.tdb");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"));
        QVERIFY(query.exec("CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)"));
        for (int i = 1; i <= Records; ++i)
            QVERIFY(query.exec(QStringLiteral("INSERT INTO t1 (f1) VALUES ('Client %1')").arg(i)));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("served");
    // Form 3 notifies by e-mail about a client; it is not on the tool bar.
    const QJsonObject notify{{"t", 6},
                             {"id", EmailForm},
                             {"n", "Notify"},
                             {"oid", 1},
                             {"FF", QJsonArray{QJsonObject{{"id", 1}, {"t", 1}, {"l", 1}}}},
                             {"tabs", "1"}};
    QJsonObject shop = structure(
        QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name", {{"d", 1}, {"tab", 1}})}),
                   object(2, "Scans",
                          QJsonArray{field(1, 1, "Name", {{"d", 1}, {"tab", 1}}),
                                     field(2, Enums::FT_File, "Scan", {{"d", 1}, {"tab", 1}})})},
        QJsonArray{notify});
    QJsonObject objects = shop.value("OO").toObject();
    objects.insert("seq", "1,2");
    shop.insert("OO", objects);
    QVERIFY(tirnZip::ZipFile(served + "/Tirn6_1.tst",
                             QString::fromUtf8(QJsonDocument(shop).toJson(QJsonDocument::Compact))));
    QSettings(served + "/Tirn6_1.ini", QSettings::IniFormat)
        .setValue("Properties/PageSize", ServedPageSize);
    QVERIFY2(m_served.Open(served), qPrintable(m_served.Project().ErrorText()));
    m_served.grantLocks = true;
    QVERIFY(makeMailProject(m_server.filePath("Mail")));

    QFile logo(served + "/pictures/logo.png");
    QVERIFY(logo.open(QIODevice::WriteOnly));
    logo.write(QByteArray("picture bytes"));
    logo.close();
    QVERIFY(logo.open(QIODevice::ReadWrite));
    QVERIFY(logo.setFileTime(LogoTime, QFileDevice::FileModificationTime));
    logo.close();
}

void tst_NetworkWork::init()
{
    windowTestHome::clear();
    m_silenceComes = false;
    m_relayWaitMs = 0;
    writeProperties("Shop", {{"Type", 3}, {"Login", "anna"}, {"Dw", qCompress(QByteArray("secret"))}});
    m_manager = std::make_unique<standinManager>(DtlsAssociation::DefaultPreSharedKey());
    m_served.Serve(m_manager.get());
    m_manager->SetCredentials("anna", "secret");
    QVERIFY(m_manager->Start());
    m_relay = std::make_unique<standinRelay>(m_manager.get(), DtlsAssociation::DefaultPreSharedKey());
    QVERIFY(m_relay->Start());
    // Each test starts with no files on the server's drive.
    QDir(m_server.filePath("files")).removeRecursively();
    m_files = std::make_unique<standinFilePort>(m_server.filePath("files"));
    QVERIFY(m_files->Start());
    m_relay->SetAnswerChanges({{"FP", QString::number(m_files->Port())}});
}

void tst_NetworkWork::cleanup()
{
    // A test that failed half-way leaves no record behind for the next one.
    QSqlQuery(m_served.Project().Database()).exec("DELETE FROM t2");
    // Nor a mailing's results or records.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "mailreset");
        db.setDatabaseName(m_server.filePath("Mail") + "/Tirn6_1.tdb");
        if (db.open()) {
            QSqlQuery query(db);
            query.exec("UPDATE t2_3 SET f4 = NULL, f5 = NULL, f6 = NULL");
            query.exec("DELETE FROM t2 WHERE f0 > 1");
            query.exec("DELETE FROM t3 WHERE f0 > 3");
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("mailreset");
    m_window.reset();
    m_relay.reset();
    m_manager.reset();
    m_files.reset();
    windowTestHome::closeDatabase();
}

void tst_NetworkWork::openWindow(bool throughRelay, bool log)
{
    log = log || qEnvironmentVariableIsSet("NETLOG");
    if (log)
        QSettings(Settings::GetGlobalIniPath(), QSettings::IniFormat).setValue("log", 1);
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1366, 768);
    m_window->show();
    m_window->Init(QString());
    const quint16 port = m_relay->HelloPort();
    const bool silenceComes = m_silenceComes;
    const int relayWaitMs = m_relayWaitMs;
    m_window->SetWorkerFactory(
        [port, throughRelay, log, silenceComes, relayWaitMs](const QString &name) -> QObject * {
            netWorkerParams params = workerParams(port, silenceComes);
            if (relayWaitMs > 0)
                params.relayWaitMs = relayWaitMs;
            params.skipLan = throughRelay;
            params.log = log;
            return new netWorker(name, params);
        });
}

void tst_NetworkWork::openFromProjectList()
{
    QTest::mouseClick(m_window->findChild<QToolButton *>("toolProjects"), Qt::LeftButton);
    auto *list = m_window->findChild<QListWidget *>("listBases");
    QTRY_VERIFY(list && list->isVisible());
    const QList<QListWidgetItem *> items = list->findItems("Shop", Qt::MatchContains);
    QCOMPARE(items.size(), 1);
    const QRect rect = list->visualItemRect(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

bool tst_NetworkWork::isConnected() const
{
    const auto *work = m_window->findChild<QToolButton *>("toolWork");
    return m_window->CurrentProject() == QLatin1String("Shop") && !m_window->IsProgressVisible() &&
           work->isVisible() && work->isEnabled() && m_window->Dispatcher()->Worker();
}

bool tst_NetworkWork::connected()
{
    openFromProjectList();
    // The handshakes alone may take up to the worker's relay wait.
    if (QTest::qWaitFor([this] { return isConnected(); }, 2 * TIRN_TRY_MS))
        return true;
    // Say what the window shows instead, so that a failure on a busy machine can be read.
    const auto *work = m_window->findChild<QToolButton *>("toolWork");
    QWidget *modal = QApplication::activeModalWidget();
    const auto *box = qobject_cast<QMessageBox *>(modal);
    qWarning() << "not connected: project" << m_window->CurrentProject() << "progress"
               << m_window->IsProgressVisible() << "work" << work->isVisible() << work->isEnabled()
               << "worker" << (m_window->Dispatcher()->Worker() != nullptr) << "modal"
               << (modal ? modal->metaObject()->className() : "none")
               << (box ? box->text() : QString());
    return false;
}

workWindow *tst_NetworkWork::openClients()
{
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_1"), Qt::LeftButton);
    auto *window = qobject_cast<workWindow *>(m_window->formWindows.value(1));
    if (window && !QTest::qWaitFor(
                      [this, window] {
                          return window->CurrentRecordId() != -1 &&
                                 !m_window->IsProgressVisible() &&
                                 !m_window->Dispatcher()->IsWaiting();
                      },
                      30000)) {
        qWarning() << "open clients:" << window->CurrentRecordId()
                   << m_window->IsProgressVisible() << m_window->Dispatcher()->IsWaiting();
        return nullptr;
    }
    return window;
}

bool tst_NetworkWork::sendToAHoldingGateway(viewFormSMS *view, httpsStandIn *gateway)
{
    httpsStandIn::answer held;
    held.body = "100\n2017-1";
    held.hold = true;
    gateway->SetAnswer("/smsru", held);
    QTest::mouseClick(view->findChild<QToolButton *>("ctrl_Send"), Qt::LeftButton);
    return QTest::qWaitFor([gateway] { return gateway->requests.size() == 1; }, TIRN_TRY_MS);
}

viewFormSMS *tst_NetworkWork::openMailing(standinEngine *mail, httpsStandIn *gateway)
{
    if (!mail->Open(m_server.filePath("Mail"))) {
        qWarning() << mail->Project().ErrorText();
        return nullptr;
    }
    // Only what the test itself sends and saves is found afterwards.
    QSqlQuery query(mail->Project().Database());
    if (!query.exec("UPDATE t2_3 SET f4 = NULL, f5 = NULL, f6 = NULL") ||
        !query.exec("DELETE FROM t2 WHERE f0 > 1") || !query.exec("DELETE FROM t3 WHERE f0 > 3"))
        return nullptr;
    mail->Serve(m_manager.get());
    if (!gateway->StartPlain())
        return nullptr;
    httpsStandIn::answer sent;
    sent.body = "100\n2017-1";
    gateway->SetAnswer("/smsru", sent);
    if (!Settings::WriteKey(Settings::GetGlobalIniPath(), "SmsUrl_smsru",
                            gateway->Address() + "/smsru?"))
        return nullptr;
    openWindow();
    if (!connected())
        return nullptr;
    m_window->openSdiForm(MailingForm, 1, QString(), false);
    auto *view = qobject_cast<viewFormSMS *>(m_window->formWindows.value(MailingForm));
    auto *recipients = view ? view->findChild<avSublistEqual *>() : nullptr;
    const bool loaded = recipients && QTest::qWaitFor(
                                          [&] {
                                              return recipients->Table()->rowCount() == 3 &&
                                                     !m_window->IsProgressVisible() &&
                                                     !m_window->Dispatcher()->IsWaiting();
                                          },
                                          TIRN_TRY_MS);
    return loaded ? view : nullptr;
}

bool tst_NetworkWork::showMailing(viewFormSMS *view)
{
    auto *recipients = view->findChild<avSublistEqual *>();
    // The recipients come last in the view's load; till then Send still shows the last state.
    QSignalSpy filled(recipients->Table()->model(), &QAbstractItemModel::rowsInserted);
    m_window->openSdiForm(MailingForm, 1, QString(), false);
    return QTest::qWaitFor(
        [&] {
            return !filled.isEmpty() && recipients->Table()->rowCount() == 3 &&
                   !m_window->IsProgressVisible() &&
                   !m_window->Dispatcher()->IsWaiting() &&
                   view->findChild<QToolButton *>("ctrl_Send")->isEnabled();
        },
        TIRN_TRY_MS);
}

QPointer<QDialog> tst_NetworkWork::saveNewRecord(const QString &name)
{
    QToolButton *create = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            create = nullptr;
            const QList<QToolButton *> buttons =
                m_window->findChildren<QToolButton *>("btn_Create");
            for (QToolButton *button : buttons) {
                if (button->isVisible() && button->isEnabled())
                    create = button;
            }
            return create && !m_window->IsProgressVisible();
        },
        TIRN_TRY_MS);
    if (!shown)
        return nullptr;
    QTest::mouseClick(create, Qt::LeftButton);
    QPointer<QDialog> card;
    QToolButton *save = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                card = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                save = card ? card->findChild<QToolButton *>("ctrl_Save") : nullptr;
                return card && card->isVisible() && save && save->isEnabled();
            },
            TIRN_TRY_MS))
        return nullptr;
    QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), name);
    QTest::mouseClick(save, Qt::LeftButton);
    return card;
}

int tst_NetworkWork::servedCount() const
{
    QSqlQuery query(m_served.Project().Database());
    return query.exec("SELECT COUNT(*) FROM t1") && query.next() ? query.value(0).toInt() : -1;
}

void tst_NetworkWork::opensThroughTheServer()
{
    m_manager->SetResourceFolder(m_server.filePath("Served/pictures"));
    const QString page = "<p>Welcome to <b>Shop</b></p>";
    m_manager->SetLoginExtras(
        {{"P", QString::fromLatin1(qCompress(page.toUtf8()).toBase64())},
         {"UserData", "city||,Riga||:broken||:role||,clerk"}});
    // Each answer a little late, so that every title stays long enough to be seen.
    standinFaults slow;
    slow.delayMs = 150;
    m_manager->SetFaults(slow);
    const QString logFile = QDir(QCoreApplication::applicationDirPath()).filePath("tlog.txt");
    QFile::remove(logFile);
    openWindow(false, true);
    titleRecorder recorder(m_window.get());
    boxAnswerer answerer({});
    openFromProjectList();
    QTRY_VERIFY(isConnected());
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(recorder.titles.contains("Connecting to project Shop..."));
    QVERIFY(recorder.titles.contains("Downloading resources... logo.png"));
    QCOMPARE(m_manager->ResourceRequests(), QStringList{"logo.png"});

    const QFileInfo copy(folder("Shop") + "/_resource/~logo.png");
    QVERIFY(copy.exists());
    QCOMPARE(copy.lastModified(), LogoTime);
    auto *work = m_window->findChild<QToolButton *>("toolWork");
    QCOMPARE(work->property("iconSource").toString(), QStringLiteral(":/tool/img/tool/lan.png"));
    QCOMPARE(work->text(), QStringLiteral("anna"));
    QVERIFY(m_window->findChild<QToolButton *>("tool_1"));
    auto *promo = m_window->findChild<QTextBrowser *>("htmlDetail");
    QVERIFY(promo && promo->isVisible());
    QCOMPARE(promo->toPlainText(), QStringLiteral("Welcome to Shop"));
    QCOMPARE(m_window->UserData(),
             (QHash<QString, QString>{{"city", "Riga"}, {"role", "clerk"}}));
    QCOMPARE(m_window->PageSize(), ServedPageSize);
    QCOMPARE(m_window->windowTitle(), "Shop - " + Const::AppName());
    QVERIFY(!m_window->WorkLocal(false));
    // The worker's packets carry the id the login gave it, and the password is never logged.
    QCOMPARE(m_manager->ForeignIds(), 0);
    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    QVERIFY(logged.contains("MW:CTDb"));
    QVERIFY(!logged.contains("secret"));

    m_manager->SetFaults(standinFaults());
    workWindow *clients = openClients();
    QVERIFY(clients);
    auto *table = clients->findChild<areaListBase *>()->Table();
    QCOMPARE(table->model()->rowCount(), ServedPageSize);

    // A record saved in its card goes to the server's database.
    const int before = servedCount();
    QTest::mouseClick(clients->findChild<QToolButton *>("btn_Create"), Qt::LeftButton);
    QPointer<QDialog> card;
    QTRY_VERIFY((card = qobject_cast<QDialog *>(QApplication::activeModalWidget())) &&
                card->isVisible());
    auto *save = card->findChild<QToolButton *>("ctrl_Save");
    QTRY_VERIFY(save->isEnabled());
    auto *name = card->findChild<QLineEdit *>("edit_1");
    QVERIFY(name);
    QTest::keyClicks(name, "Added over the wire");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(!card || !card->isVisible());
    QTRY_COMPARE(servedCount(), before + 1);
    QSqlQuery query(m_served.Project().Database());
    QVERIFY(query.exec("SELECT f1 FROM t1 ORDER BY f0 DESC LIMIT 1") && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("Added over the wire"));
    QSqlQuery cleanupQuery(m_served.Project().Database());
    QVERIFY(cleanupQuery.exec(QStringLiteral("DELETE FROM t1 WHERE f0 > %1").arg(Records)));
}

void tst_NetworkWork::refusedLoginAsksAgain_data()
{
    QTest::addColumn<bool>("enter");
    QTest::newRow("new credentials") << true;
    QTest::newRow("cancelled") << false;
}

void tst_NetworkWork::refusedLoginAsksAgain()
{
    QFETCH(bool, enter);
    m_manager->SetCredentials("anna", "better");
    openWindow();
    bool asked = false;
    whenModal("modalLogin", [&](QDialog *dialog) {
        asked = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Connection to server project: Shop"));
        QCOMPARE(dialog->findChild<QLineEdit *>("editLogin")->text(), QStringLiteral("anna"));
        if (enter) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>("editPassword"), "better");
            QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
        }
    });
    openFromProjectList();
    QTRY_VERIFY(asked);
    if (enter) {
        QTRY_VERIFY(isConnected());
        QCOMPARE(m_manager->Logins().size(), 2);
        QCOMPARE(m_manager->Logins().last().value("Password").toString(), QStringLiteral("better"));
        QCOMPARE(m_manager->Goodbyes(), 0);
    } else {
        QTRY_COMPARE(m_manager->Goodbyes(), 1);
        QTRY_VERIFY(m_window->findChild<QTextBrowser *>("htmlDetail")->isVisible());
        QVERIFY(!m_window->IsProgressVisible());
        QVERIFY(!m_window->Dispatcher()->Worker());
        QTest::qWait(300);
        QCOMPARE(m_manager->Goodbyes(), 1);
    }
}

void tst_NetworkWork::cancelWhileConnecting()
{
    m_manager->SetSilent(true);
    openWindow();
    boxAnswerer answerer({});
    openFromProjectList();
    QTRY_VERIFY(m_window->IsProgressVisible());
    auto *cancel = m_window->findChild<QPushButton *>("btnCancel");
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(m_window->findChild<QTextBrowser *>("htmlDetail")->isVisible());
    QVERIFY(!m_window->Dispatcher()->Worker());
    // Nothing more comes: no box, no goodbye.
    QTest::qWait(3000);
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(m_manager->Goodbyes(), 0);
}

void tst_NetworkWork::silenceBeforeLogin_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("retry") << "Retry";
    QTest::newRow("close") << "Close";
}

void tst_NetworkWork::silenceBeforeLogin()
{
    QFETCH(QString, answer);
    m_silenceComes = true;
    m_relayWaitMs = netWorkerParams().relayWaitMs;
    m_manager->SetSilent(true);
    openWindow();
    boxAnswerer answerer({answer});
    answerer.onBox = [this] { m_manager->SetSilent(false); };
    openFromProjectList();
    // The worker gives up after its relay waits, ten seconds each, and the login's.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, 4 * TIRN_TRY_MS);
    QCOMPARE(answerer.seen.first(), QStringLiteral("Error|Cannot connect to project Shop"));
    if (answer == QLatin1String("Retry")) {
        QTRY_VERIFY_WITH_TIMEOUT(isConnected(), 2 * TIRN_TRY_MS);
        QCOMPARE(m_manager->Logins().size(), 1);
    } else {
        QTRY_VERIFY(m_window->findChild<QListWidget *>("listBases")->isVisible());
        QVERIFY(!m_window->Dispatcher()->Worker());
        QCOMPARE(m_window->windowTitle(), Const::AppName());
    }
}

void tst_NetworkWork::relayRefusalIsShownAsText()
{
    m_relay->SetAnswerChanges({{"V", "<b>9</b>"}});
    openWindow();
    openFromProjectList();
    QPointer<QMessageBox> box;
    QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
    QCOMPARE(box->windowTitle(), QStringLiteral("Connection impossible"));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QVERIFY(box->text().contains("<b>9</b>"));
    QVERIFY(box->text().contains("Shop"));
    QVERIFY(m_window->findChild<QTextBrowser *>("htmlDetail")->isVisible());
    QVERIFY(!m_window->Dispatcher()->Worker());
    box->accept();
}

void tst_NetworkWork::silenceAfterLogin_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("restore") << "Restore";
    QTest::newRow("cancel") << "Cancel";
}

void tst_NetworkWork::silenceAfterLogin()
{
    QFETCH(QString, answer);
    m_silenceComes = true;
    openWindow();
    QVERIFY(connected());
    workWindow *clients = openClients();
    QVERIFY(clients);
    auto *table = clients->findChild<areaListBase *>()->Table();
    QCOMPARE(table->model()->rowCount(), ServedPageSize);

    const QPointer<QTableView> list = table;
    boxAnswerer answerer({answer});
    answerer.onBox = [this] { m_manager->SetSilent(false); };
    m_manager->SetSilent(true);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, 60000);
    QCOMPARE(answerer.seen.first(),
             QStringLiteral("Alert|Connection with the project Shop interrupted."));
    if (answer == QLatin1String("Restore")) {
        // Emptied at once; rebuilt with the navigation once the login has completed.
        QTRY_VERIFY(!list || list->model()->rowCount() == 0);
        QTRY_VERIFY(isConnected());
        QCOMPARE(m_manager->Logins().size(), 2);
    } else {
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!m_window->IsProgressVisible());
        QVERIFY(!m_window->Dispatcher()->Worker());
        // The window still answers the user: the projects page opens.
        QTest::mouseClick(m_window->findChild<QToolButton *>("toolProjects"), Qt::LeftButton);
        QTRY_VERIFY(m_window->findChild<QListWidget *>("listBases")->isVisible());
    }
}

void tst_NetworkWork::loseConnectionAndCancel()
{
    boxClicks clicks({"Cancel"});
    m_manager->SetSilent(true);
    QTRY_COMPARE_WITH_TIMEOUT(clicks.seen.size(), 1, 60000);
    QCOMPARE(clicks.seen.first(),
             QStringLiteral("Alert|Connection with the project Shop interrupted."));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!m_window->Dispatcher()->Worker());
    QVERIFY(!m_window->IsProgressVisible());
}

// Cancel keeps what the windows show; every request the user makes then is refused with a
// message, and none leaves the window covered.
void tst_NetworkWork::keptWindowsAfterCancel()
{
    m_silenceComes = true;
    openWindow();
    QVERIFY(connected());
    workWindow *clients = openClients();
    QVERIFY(clients);
    QTableView *table = clients->findChild<areaListBase *>()->Table();
    QCOMPARE(table->model()->rowCount(), ServedPageSize);
    const int shownRecord = clients->CurrentRecordId();
    loseConnectionAndCancel();

    const QString refused =
        QStringLiteral(
            "%1|The connection with the project has ended; the windows keep what they showed. Open "
            "the project again to go on working.")
            .arg(Const::AppName());
    const QList<std::pair<QString, std::function<void()>>> steps = {
        {"another record",
         [&] {
             const QRect row = table->visualRect(table->model()->index(2, 0));
             QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
         }},
        {"next page",
         [&] {
             auto *next = clients->findChild<QToolButton *>("btn_Next");
             QVERIFY(next && next->isEnabled());
             QTest::mouseClick(next, Qt::LeftButton);
         }},
        {"another object",
         [&] { QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton); }},
    };
    for (const auto &step : steps) {
        boxClicks clicks({"OK"});
        step.second();
        QTRY_VERIFY2(!clicks.seen.isEmpty(), qPrintable(step.first));
        QTRY_VERIFY2(!QApplication::activeModalWidget(), qPrintable(step.first));
        QVERIFY2(!m_window->IsProgressVisible(), qPrintable(step.first));
        QVERIFY2(!m_window->Dispatcher()->IsWaiting(), qPrintable(step.first));
        QCOMPARE(clicks.seen.first(), refused);
    }
    // The list still shows the first page as it was loaded.
    QCOMPARE(table->model()->rowCount(), ServedPageSize);
    QVERIFY(shownRecord != -1);
}

// A record card saving when the server falls silent: after Cancel its wait ends with the
// message later requests get, its cover goes and the card stays open to be saved again.
void tst_NetworkWork::cardSavingWhenTheConnectionBreaks()
{
    m_silenceComes = true;
    openWindow();
    QVERIFY(connected());
    workWindow *clients = openClients();
    QVERIFY(clients);
    QTest::mouseClick(clients->findChild<QToolButton *>("btn_Create"), Qt::LeftButton);
    QPointer<QDialog> card;
    QTRY_VERIFY((card = qobject_cast<QDialog *>(QApplication::activeModalWidget())) &&
                card->isVisible());
    auto *save = card->findChild<QToolButton *>("ctrl_Save");
    QTRY_VERIFY(save->isEnabled());
    QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), "Never saved");
    auto *cover = card->findChild<panelProgress *>();
    QVERIFY(cover);

    boxClicks clicks({"Cancel", "OK"});
    m_manager->SetSilent(true);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(cover->IsShown());
    QTRY_COMPARE_WITH_TIMEOUT(clicks.seen.size(), 2, 60000);
    QCOMPARE(clicks.seen.first(),
             QStringLiteral("Alert|Connection with the project Shop interrupted."));
    QCOMPARE(clicks.seen.at(1), Const::AppName() + "|" + Err::NotConnected());
    QTRY_VERIFY(!cover->IsShown());
    QVERIFY(card && card->isVisible());
    QVERIFY(save->isEnabled());
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(!m_window->Dispatcher()->IsWaiting());
    card->reject();
    QTRY_VERIFY(!card || !card->isVisible());
}

// A mailing sent after Cancel: the first recipient's message goes out, its result cannot be
// stored, and the mailing ends there with one message naming that recipient.
void tst_NetworkWork::mailingAfterCancel()
{
    m_silenceComes = true;
    standinEngine mail;
    QVERIFY2(mail.Open(m_server.filePath("Mail")), qPrintable(mail.Project().ErrorText()));
    mail.Serve(m_manager.get());
    // The manager must not keep this engine past the test, also when a check fails.
    const auto served = qScopeGuard([this] { m_served.Serve(m_manager.get()); });
    httpsStandIn gateway;
    QVERIFY(gateway.StartPlain());
    gateway.SetAnswer("/smsru", {200, "100\n2017-1"});
    QVERIFY(Settings::WriteKey(Settings::GetGlobalIniPath(), "SmsUrl_smsru",
                               gateway.Address() + "/smsru?"));
    openWindow();
    QVERIFY(connected());
    m_window->openSdiForm(MailingForm, 1, QString(), false);
    auto *view = qobject_cast<viewFormSMS *>(m_window->formWindows.value(MailingForm));
    QVERIFY(view);
    auto *recipients = view->findChild<avSublistEqual *>();
    QTRY_VERIFY(recipients->Table()->rowCount() == 3 && !m_window->IsProgressVisible() &&
                !m_window->Dispatcher()->IsWaiting());
    auto *send = view->findChild<QToolButton *>("ctrl_Send");
    QVERIFY(send->isEnabled());
    loseConnectionAndCancel();

    boxClicks clicks({"OK"});
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_VERIFY(!view->IsSending() && !clicks.seen.isEmpty() && !QApplication::activeModalWidget());
    QCOMPARE(gateway.requests.size(), 1);
    QCOMPARE(clicks.seen,
             QStringList{Const::AppName() + "|" + Err::NotConnected() +
                         "\n\nThe mailing has stopped: a result of sending could not be stored. "
                         "These recipients may have received their message, but it is not "
                         "recorded: +100"});
    QVERIFY(send->isEnabled());
    QVERIFY(!view->findChild<QToolButton *>("ctrl_Stop")->isEnabled());
    QSqlQuery query(mail.Project().Database());
    QVERIFY(query.exec("SELECT COUNT(*) FROM t2_3 WHERE f4 IS NOT NULL OR f6 IS NOT NULL") &&
            query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

// The gateway answers while the user decides about the lost connection: the mailing's result
// asked for then ends with Cancel as the requests made before, naming the recipient.
void tst_NetworkWork::mailingAnsweredWhileTheUserDecides()
{
    m_silenceComes = true;
    standinEngine mail;
    httpsStandIn gateway;
    const auto served = qScopeGuard([this] { m_served.Serve(m_manager.get()); });
    viewFormSMS *view = openMailing(&mail, &gateway);
    QVERIFY(view);
    httpsStandIn::answer late;
    late.body = "100\n2017-1";
    late.hold = true;
    gateway.SetAnswer("/smsru", late);
    auto *helper = view->findChild<SMSHelper *>();
    QVERIFY(helper);
    QTest::mouseClick(view->findChild<QToolButton *>("ctrl_Send"), Qt::LeftButton);
    QTRY_COMPARE(gateway.requests.size(), 1);
    m_manager->SetSilent(true);
    QMessageBox *alert = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (alert = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) &&
            alert->isVisible(),
        60000);
    QCOMPARE(alert->text(), QStringLiteral("Connection with the project Shop interrupted."));
    gateway.Release();
    QTRY_VERIFY(!helper->IsSending());
    QVERIFY(view->IsSending());

    boxClicks clicks({"Cancel", "OK"});
    QTRY_COMPARE(clicks.seen.size(), 2);
    QTRY_VERIFY(!view->IsSending() && !QApplication::activeModalWidget());
    QCOMPARE(clicks.seen.at(1),
             Const::AppName() + "|" + Err::NotConnected() +
                 "\n\nThe mailing has stopped: a result of sending could not be stored. These "
                 "recipients may have received their message, but it is not recorded: +100");
    QCOMPARE(gateway.requests.size(), 1);
    QVERIFY(view->findChild<QToolButton *>("ctrl_Send")->isEnabled());
}

void tst_NetworkWork::workUnderWayAtRestoreOrQuit_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("answer");
    QTest::newRow("a card saving, Restore") << "card" << "Restore";
    QTest::newRow("a card saving, Quit") << "card" << "Quit";
    QTest::newRow("a mailing, Restore") << "mailing" << "Restore";
    QTest::newRow("a mailing, Quit") << "mailing" << "Quit";
    QTest::newRow("a message with the gateway, Restore") << "gateway" << "Restore";
    QTest::newRow("a message with the gateway, Quit") << "gateway" << "Quit";
}

// Restore and Quit empty the windows and close the cards: first the user is told, once per
// window, what may not have reached the server.
void tst_NetworkWork::workUnderWayAtRestoreOrQuit()
{
    QFETCH(QString, work);
    QFETCH(QString, answer);
    m_silenceComes = true;
    standinEngine mail;
    httpsStandIn gateway;
    const auto served = qScopeGuard([this] { m_served.Serve(m_manager.get()); });
    const QString lost =
        Const::AppName() + "|The connection with the project was lost before the server answered.";
    QString told;
    QPointer<QDialog> card;
    QPointer<viewFormSMS> view;
    boxClicks clicks({answer, "OK"});
    if (work == QLatin1String("card")) {
        openWindow();
        QVERIFY(connected());
        QVERIFY(openClients());
        m_manager->SetSilent(true);
        card = saveNewRecord("Never saved");
        QVERIFY(card);
        told = lost + "\n\nRecord \"Never saved\" of \"Clients\" may not have been saved: look "
                      "for it before you enter it again.";
    } else {
        view = openMailing(&mail, &gateway);
        QVERIFY(view);
        if (work == QLatin1String("gateway")) {
            // Nothing is asked of the server when the connection goes.
            QVERIFY(sendToAHoldingGateway(view, &gateway));
            QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting());
            m_manager->SetSilent(true);
        } else {
            m_manager->SetSilent(true);
            QTest::mouseClick(view->findChild<QToolButton *>("ctrl_Send"), Qt::LeftButton);
        }
        told = lost + "\n\nThe mailing has stopped: a result of sending could not be stored. "
                      "These recipients may have received their message, but it is not "
                      "recorded: +100";
    }
    QTRY_COMPARE_WITH_TIMEOUT(clicks.seen.size(), 2, 60000);
    QCOMPARE(clicks.seen.first(),
             QStringLiteral("Alert|Connection with the project Shop interrupted."));
    QCOMPARE(clicks.seen.at(1), told);
    m_manager->SetSilent(false);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!card || !card->isVisible());
    if (work != QLatin1String("card")) {
        // Quit closes the project's windows.
        QVERIFY(!view || !view->IsSending());
        QCOMPARE(gateway.requests.size(), 1);
    }
    if (answer == QLatin1String("Restore"))
        QTRY_VERIFY(isConnected());
    else
        QTRY_VERIFY(m_window->findChild<QListWidget *>("listBases")->isVisible());
    if (work == QLatin1String("gateway")) {
        // The attempt was dropped: no result goes to the project, no next message goes out.
        QVERIFY(!view || !view->IsSending());
        QCOMPARE(gateway.requests.size(), 1);
        QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting());
        QSqlQuery query(mail.Project().Database());
        QVERIFY(query.exec("SELECT COUNT(*) FROM t2_3 WHERE f6 IS NOT NULL") && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }
    QCOMPARE(clicks.seen.size(), 2);
}

void tst_NetworkWork::workUnderWayWhenTheServerEnds_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("a card saving, the administrator disconnects") << "card" << QByteArray("16||;");
    QTest::newRow("a message with the gateway, the server's time-out")
        << "gateway" << QByteArray("18||;");
}

// The server ends the connection itself while work is under way: the windows are emptied as
// after a lost connection, and first the user is told what may not have been stored.
void tst_NetworkWork::workUnderWayWhenTheServerEnds()
{
    QFETCH(QString, work);
    QFETCH(QByteArray, message);
    standinEngine mail;
    httpsStandIn gateway;
    const auto served = qScopeGuard([this] {
        m_manager->HoldAnswers({});
        m_served.Serve(m_manager.get());
    });
    const QString lost =
        Const::AppName() + "|The connection with the project was lost before the server answered.";
    QString told;
    QPointer<QDialog> card;
    QPointer<viewFormSMS> view;
    if (work == QLatin1String("card")) {
        openWindow();
        QVERIFY(connected());
        QVERIFY(openClients());
        m_manager->HoldAnswers({Enums::RC_Add});
        card = saveNewRecord("Never saved");
        QVERIFY(card);
        QTRY_VERIFY(m_manager->HeldCount() > 0);
        told = lost + "\n\nRecord \"Never saved\" of \"Clients\" may not have been saved: look "
                      "for it before you enter it again.";
    } else {
        view = openMailing(&mail, &gateway);
        QVERIFY(view);
        QVERIFY(sendToAHoldingGateway(view, &gateway));
        told = lost + "\n\nThe mailing has stopped: a result of sending could not be stored. "
                      "These recipients may have received their message, but it is not "
                      "recorded: +100";
    }
    boxClicks clicks({"OK"});
    m_manager->Push(3, message);
    QTRY_COMPARE_WITH_TIMEOUT(clicks.seen.size(), 1, 60000);
    QCOMPARE(clicks.seen.first(), told);
    QTRY_VERIFY(!card || !card->isVisible());
    QVERIFY(!view || !view->IsSending());
    QTRY_COMPARE(serverBoxes().size(), 1);
    serverBoxes().first()->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(serverBoxes().size(), 0);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(clicks.seen.size(), 1);
    if (work == QLatin1String("gateway")) {
        QCOMPARE(gateway.requests.size(), 1);
        QSqlQuery query(mail.Project().Database());
        QVERIFY(query.exec("SELECT COUNT(*) FROM t2_3 WHERE f6 IS NOT NULL") && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }
}

void tst_NetworkWork::answersCrossBetweenWindows_data()
{
    // The stand-in keeps back the answers to requests of this code until the other windows
    // have had theirs.
    QTest::addColumn<int>("held");
    QTest::newRow("the mailing's result stored last") << int(Enums::RC_SMSResult);
    QTest::newRow("the list answered last") << int(Enums::RC_List);
    QTest::newRow("the card's save answered last") << int(Enums::RC_Add);
}

// A mailing runs while the user opens a list and saves a record there: whichever window the
// server answers first, every answer reaches the window that asked, every cover goes and the
// mailing and the record are stored.
void tst_NetworkWork::answersCrossBetweenWindows()
{
    QFETCH(int, held);
    standinEngine mail;
    httpsStandIn gateway;
    const auto served = qScopeGuard([this] { m_served.Serve(m_manager.get()); });
    viewFormSMS *view = openMailing(&mail, &gateway);
    QVERIFY(view);
    m_manager->HoldAnswers({held});
    QTest::mouseClick(view->findChild<QToolButton *>("ctrl_Send"), Qt::LeftButton);
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    QPointer<QDialog> card;
    if (held != Enums::RC_List) {
        card = saveNewRecord("Crossed");
        QVERIFY(card);
    }
    QTRY_VERIFY(m_manager->HeldCount() > 0);
    // The other windows get on meanwhile.
    if (held != Enums::RC_SMSResult)
        QTRY_VERIFY(!view->IsSending());
    if (held == Enums::RC_SMSResult)
        QTRY_VERIFY(!card || !card->isVisible());
    m_manager->HoldAnswers({});
    m_manager->ReleaseHeld();
    QTRY_VERIFY(!view->IsSending());
    QTRY_VERIFY(!m_window->IsProgressVisible() && !QApplication::activeModalWidget());
    if (held == Enums::RC_List) {
        card = saveNewRecord("Crossed");
        QVERIFY(card);
    }
    // The list shows the saved record.
    QTRY_VERIFY(!card || !card->isVisible());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(gateway.requests.size(), 2);
    QSqlQuery query(mail.Project().Database());
    QVERIFY(query.exec("SELECT COUNT(*) FROM t2_3 WHERE f6 IS NOT NULL") && query.next());
    QCOMPARE(query.value(0).toInt(), 3);
    QVERIFY(query.exec("SELECT COUNT(*) FROM t2 WHERE f1 = 'Crossed'") && query.next());
    QCOMPARE(query.value(0).toInt(), 1);
}

// Twenty runs of a mailing, a list opened and a record saved against a server that answers
// in random order: no cover stays up, no mailing stalls, everything is stored.
void tst_NetworkWork::mixedRunsWithAnswersInRandomOrder()
{
    standinEngine mail;
    httpsStandIn gateway;
    const auto served = qScopeGuard([this] { m_served.Serve(m_manager.get()); });
    viewFormSMS *view = openMailing(&mail, &gateway);
    QVERIFY(view);
    m_manager->SetCrossingAnswers(40);
    QSqlQuery query(mail.Project().Database());
    for (int run = 1; run <= 20; ++run) {
        const QString name = QStringLiteral("Run %1").arg(run);
        QVERIFY2(query.exec("UPDATE t2_3 SET f4 = NULL, f5 = NULL, f6 = NULL"), qPrintable(name));
        QVERIFY2(run == 1 || showMailing(view), qPrintable(name));
        const int sent = gateway.requests.size();
        QTest::mouseClick(view->findChild<QToolButton *>("ctrl_Send"), Qt::LeftButton);
        // Now this list, now that one.
        QTest::mouseClick(m_window->findChild<QToolButton *>(run % 2 ? "tool_2" : "tool_3"),
                          Qt::LeftButton);
        const QPointer<QDialog> card = saveNewRecord(name);
        QVERIFY2(card, qPrintable(name));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return !view->IsSending() && (!card || !card->isVisible()) &&
                                !m_window->IsProgressVisible() &&
                                !QApplication::activeModalWidget();
                     },
                     TIRN_TRY_MS),
                 qPrintable(name));
        QVERIFY(query.exec("SELECT group_concat(f6, ' / ') FROM t2_3") && query.next());
        QVERIFY2(gateway.requests.size() == sent + 2,
                 qPrintable(name + ": " + query.value(0).toString()));
        QVERIFY(query.exec("SELECT COUNT(*) FROM t2_3 WHERE f6 IS NOT NULL") && query.next());
        QVERIFY2(query.value(0).toInt() == 3, qPrintable(name));
        QVERIFY(query.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM t2 WHERE f1 = '%1') + "
                                          "(SELECT COUNT(*) FROM t3 WHERE f1 = '%1')")
                               .arg(name)) &&
                query.next());
        QVERIFY2(query.value(0).toInt() == 1, qPrintable(name));
    }
}

// A copy of an attached file edited after Cancel cannot go back: the user is told, the overlay
// goes and the edited copy stays.
QString tst_NetworkWork::openedScanCopy(const QByteArray &original, QString *served)
{
    QSqlQuery query(m_served.Project().Database());
    if (!query.exec("DELETE FROM t2") ||
        !query.exec("INSERT INTO t2 (f1, f2) VALUES ('scanned', 'a.pdf')") ||
        !query.exec("SELECT MAX(f0) FROM t2") || !query.next())
        return QString();
    const QString recText = query.value(0).toString();
    *served = m_files->FilePath("Shop", "2", recText, "a.pdf");
    if (!writeBytes(*served, original))
        return QString();
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    if (!connected())
        return QString();
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    auto *scans = qobject_cast<workWindow *>(m_window->formWindows.value(2));
    auto *panel = scans ? scans->findChild<areaDetail *>() : nullptr;
    QListWidget *list = panel ? fileListOf(panel, "a.pdf") : nullptr;
    if (!list || !QTest::qWaitFor([this] { return !m_window->IsProgressVisible(); }, 30000))
        return QString();
    panel->FileList()->WatchDelayMs = 50;
    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    const QString copy = folder("Shop") + "/_files/2/" + recText + "/a.pdf";
    const bool shown =
        openFileItem(list, "a.pdf") &&
        QTest::qWaitFor([&] { return !opened.urls.isEmpty() && !m_window->IsProgressVisible(); },
                        30000);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    if (!shown || opened.urls != QList<QUrl>{QUrl::fromLocalFile(copy)})
        return QString();
    // The panel watches the opened copy a moment after it opened it.
    const auto *watcher = panel->FileList()->findChild<QFileSystemWatcher *>();
    return QTest::qWaitFor([&] { return watcher && watcher->files().contains(copy); }, 30000)
               ? copy
               : QString();
}

void tst_NetworkWork::editedCopyAfterCancel()
{
    m_silenceComes = true;
    const QByteArray original("%PDF first version");
    QString served;
    const QString copy = openedScanCopy(original, &served);
    QVERIFY(!copy.isEmpty());
    const int requests = m_files->Requests().size();
    loseConnectionAndCancel();

    boxClicks clicks({"OK"});
    const QByteArray edited("%PDF edited version");
    QVERIFY(writeBytes(copy, edited));
    QTRY_COMPARE(clicks.seen.size(), 1);
    QCOMPARE(clicks.seen.first(),
             Const::AppName() +
                 QStringLiteral("|The changed file a.pdf was not sent to the server; "
                                "the edited copy stays on this computer."));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!m_window->IsProgressVisible());
    QCOMPARE(fileBytes(copy), edited);
    QCOMPARE(fileBytes(served), original);
    QCOMPARE(m_files->Requests().size(), requests);
    QVERIFY(QSqlQuery(m_served.Project().Database()).exec("DELETE FROM t2"));
}

// An edited copy larger than any file the program attaches would make a frame that the file
// port refuses: it is not sent, it stays here, and the user is told why.
void tst_NetworkWork::oversizedEditedCopyStays()
{
    const QByteArray original("%PDF first version");
    QString served;
    const QString copy = openedScanCopy(original, &served);
    QVERIFY(!copy.isEmpty());
    const int requests = m_files->Requests().size();

    boxClicks clicks({"OK"});
    QByteArray edited(int(fileFrame::MaxFile + 1), 'x');
    edited.replace(0, 4, "%PDF");
    QVERIFY(writeBytes(copy, edited));
    QTRY_COMPARE(clicks.seen.size(), 1);
    QCOMPARE(clicks.seen.first(),
             Const::AppName() +
                 QStringLiteral("|The changed file a.pdf was not sent to the server; the edited "
                                "copy stays on this computer.\nThe file is too large and cannot "
                                "be uploaded."));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!m_window->IsProgressVisible());
    QCOMPARE(QFileInfo(copy).size(), fileFrame::MaxFile + 1);
    QCOMPARE(fileBytes(served), original);
    QCOMPARE(m_files->Requests().size(), requests);
    QVERIFY(QSqlQuery(m_served.Project().Database()).exec("DELETE FROM t2"));
}

QListWidget *tst_NetworkWork::scanFiles(const QString &name)
{
    return fileListOf(
        [this]() -> QWidget * {
            QWidget *scans = m_window->formWindows.value(2);
            return scans ? scans->findChild<areaDetail *>() : nullptr;
        },
        name);
}

void tst_NetworkWork::fileChangesAfterCancel_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<QString>("action");
    QTest::newRow("server's drive, delete") << int(Enums::FS_Local) << "delete";
    QTest::newRow("server's drive, open") << int(Enums::FS_Local) << "open";
    QTest::newRow("cloud disk, delete") << int(Enums::FS_Cloud) << "delete";
    QTest::newRow("cloud disk, rename") << int(Enums::FS_Cloud) << "rename";
}

// After Cancel the record cannot follow a deleted or renamed file: the operation is refused
// with the message every request then gets, before the file is touched anywhere. A file of
// the server cannot be fetched: the copy here is not opened as if it were current.
void tst_NetworkWork::fileChangesAfterCancel()
{
    QFETCH(int, storage);
    QFETCH(QString, action);
    m_silenceComes = true;
    const bool onCloud = storage == Enums::FS_Cloud;
    davServer cloud;
    if (onCloud)
        QVERIFY2(cloud.Start(), qPrintable(cloud.Error()));
    QSqlQuery query(m_served.Project().Database());
    QVERIFY(query.exec("INSERT INTO t2 (f1, f2) VALUES ('scanned', 'a.pdf')"));
    QVERIFY(query.exec("SELECT MAX(f0) FROM t2") && query.next());
    const QString recText = query.value(0).toString();
    const QByteArray kept("%PDF kept there");
    const QString there = onCloud ? cloud.RootFile("files/2/" + recText + "/a.pdf")
                                  : m_files->FilePath("Shop", "2", recText, "a.pdf");
    QVERIFY(writeBytes(there, kept));
    const QByteArray local("%PDF copy here");
    const QString copy = folder("Shop") + "/_files/2/" + recText + "/a.pdf";
    QVERIFY(writeBytes(copy, local));
    m_manager->SetLoginExtras(
        {{"Storage", onCloud ? storageText(storage, cloud.Address(), davServer::Authorisation())
                             : storageText(storage)}});
    openWindow();
    QVERIFY(connected());
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    QListWidget *list = scanFiles("a.pdf");
    QVERIFY(list);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    loseConnectionAndCancel();
    const int requests = m_files->Requests().size();
    if (onCloud)
        cloud.ClearLog();

    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    boxClicks clicks({"OK"});
    if (action == QLatin1String("rename")) {
        // No file list offers renaming: the window's slot is reached only through the signal.
        auto *panel = m_window->formWindows.value(2)->findChild<areaDetail *>();
        emit panel->YandexRename(2, recText.toInt(), 2, QStringLiteral("a.pdf"),
                                 QStringLiteral("b.pdf"));
    } else if (action == QLatin1String("open")) {
        QVERIFY(openFileItem(list, "a.pdf"));
    } else {
        QVERIFY(chooseFromFileMenu(list, "a.pdf", "Delete"));
    }
    QTRY_COMPARE(clicks.seen.size(), 1);
    QCOMPARE(clicks.seen.first(),
             QStringLiteral(
                 "%1|The connection with the project has ended; the windows keep what they "
                 "showed. Open the project again to go on working.")
                 .arg(Const::AppName()));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(opened.urls.isEmpty());
    QCOMPARE(fileBytes(there), kept);
    QCOMPARE(fileBytes(copy), local);
    QCOMPARE(list->findItems("a.pdf", Qt::MatchExactly).size(), 1);
    QCOMPARE(m_files->Requests().size(), requests);
    if (onCloud)
        QCOMPARE(cloud.Requests(), QStringList());
    QVERIFY(query.exec("SELECT f2 FROM t2 WHERE f0 = " + recText) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("a.pdf"));
    QVERIFY(query.exec("DELETE FROM t2"));
}

void tst_NetworkWork::serverFetchThatFails_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << "-3" << "The file a.pdf could not be downloaded whole.";
    QTest::newRow("not found") << "-1" << "File not found";
    QTest::newRow("disk full") << QString() << "The file a.pdf could not be written.";
}

// A fetch that fails tells the user and opens nothing: the older copy here is not opened as if
// it were current, and stays as it was. The next opening fetches.
void tst_NetworkWork::serverFetchThatFails()
{
    QFETCH(QString, error);
    QFETCH(QString, message);
    QSqlQuery query(m_served.Project().Database());
    QVERIFY(query.exec("INSERT INTO t2 (f1, f2) VALUES ('scanned', 'a.pdf')"));
    QVERIFY(query.exec("SELECT MAX(f0) FROM t2") && query.next());
    const QString recText = query.value(0).toString();
    const QByteArray current("%PDF current version");
    QVERIFY(writeBytes(m_files->FilePath("Shop", "2", recText, "a.pdf"), current));
    const QByteArray older("%PDF older");
    const QString copy = folder("Shop") + "/_files/2/" + recText + "/a.pdf";
    QVERIFY(writeBytes(copy, older));
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    QListWidget *list = scanFiles("a.pdf");
    QVERIFY(list);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    if (!error.isEmpty())
        m_files->SetAnswerChanges({{"error", error}});
    // A full disk: no file of this process may grow beyond a few bytes.
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    if (error.isEmpty()) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 8;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    auto clicks = std::make_unique<boxClicks>(QStringList{"OK"});
    const bool shown = openFileItem(list, "a.pdf");
    const bool told = QTest::qWaitFor([&] { return !clicks->seen.isEmpty(); }, 20000);
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(shown && told);
    QCOMPARE(clicks->seen, QStringList{Const::AppName() + QLatin1Char('|') + message});
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(opened.urls.isEmpty());
    QCOMPARE(fileBytes(copy), older);

    m_files->SetAnswerChanges({});
    clicks = std::make_unique<boxClicks>(QStringList());
    QVERIFY(openFileItem(list, "a.pdf"));
    QTRY_COMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QCOMPARE(fileBytes(copy), current);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(clicks->seen.isEmpty());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(query.exec("DELETE FROM t2"));
}

// Once an edit has gone back, the next opening fetches the file again: a colleague's later
// change is what opens, not hidden behind the copy here.
void tst_NetworkWork::sentEditIsFetchedAnew()
{
    const QByteArray original("%PDF first version");
    QString served;
    const QString copy = openedScanCopy(original, &served);
    QVERIFY(!copy.isEmpty());
    const QByteArray edited("%PDF edited version");
    QVERIFY(writeBytes(copy, edited));
    QTRY_COMPARE(fileBytes(served), edited);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    const int requests = m_files->Requests().size();

    const QByteArray colleagues("%PDF a colleague's version");
    QVERIFY(writeBytes(served, colleagues));
    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    QVERIFY(openFileItem(scanFiles("a.pdf"), "a.pdf"));
    QTRY_COMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(fileBytes(copy), colleagues);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_files->Requests().size(), requests + 1);
    QCOMPARE(m_files->Requests().last().value("code").toString(), QStringLiteral("1"));
    QVERIFY(QSqlQuery(m_served.Project().Database()).exec("DELETE FROM t2"));
}

// An edit the server refused is still known as one after the program starts again over the
// same folder: it is opened as it is, not replaced by the server's file.
void tst_NetworkWork::unsentEditSurvivesARestart()
{
    const QByteArray original("%PDF first version");
    QString served;
    const QString copy = openedScanCopy(original, &served);
    QVERIFY(!copy.isEmpty());
    m_files->SetAnswerChanges({{"error", "-3"}});
    const QByteArray edited("%PDF edited version");
    {
        boxClicks clicks({"OK"});
        QVERIFY(writeBytes(copy, edited));
        QTRY_COMPARE(clicks.seen.size(), 1);
        QCOMPARE(clicks.seen.first(),
                 Const::AppName() +
                     QStringLiteral("|The changed file a.pdf was not sent to the server; "
                                    "the edited copy stays on this computer."));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    m_files->SetAnswerChanges({});
    const int requests = m_files->Requests().size();

    m_window.reset();
    openWindow();
    QVERIFY(connected());
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    QListWidget *list = scanFiles("a.pdf");
    QVERIFY(list);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    // Offered to be sent; declined, it opens as it is.
    boxClicks clicks({"No"});
    QVERIFY(openFileItem(list, "a.pdf"));
    QTRY_COMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(clicks.seen, QStringList{OfferToSend});
    QCOMPARE(fileBytes(copy), edited);
    QCOMPARE(m_files->Requests().size(), requests);
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(QSqlQuery(m_served.Project().Database()).exec("DELETE FROM t2"));
}

void tst_NetworkWork::serverMessages()
{
    openWindow();
    QVERIFY(connected());
    const int confirmed = m_manager->ConfirmationsReceived();
    m_manager->Push(3, "7||;First <b>news</b>");
    m_manager->Push(3, "7||;Second news");
    QTRY_COMPARE(serverBoxes().size(), 1);
    // Both messages have reached the worker once it has confirmed them.
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->ConfirmationsReceived() >= confirmed + 2, 20000);
    QTest::qWait(500);
    QCOMPARE(serverBoxes().size(), 1);
    QMessageBox *first = serverBoxes().first();
    QCOMPARE(first->windowTitle(), QStringLiteral("Message from server"));
    QCOMPARE(first->text(), QStringLiteral("First <b>news</b>"));
    QCOMPARE(first->textFormat(), Qt::PlainText);

    // The administrator's disconnection takes place at once; its box waits for the first.
    m_manager->Push(3, "16||; Bye ");
    QTRY_VERIFY(!m_window->Dispatcher()->Worker());
    QTRY_COMPARE(m_manager->Goodbyes(), 1);
    QTRY_COMPARE(m_window->windowTitle(), Const::AppName());
    QCOMPARE(serverBoxes().size(), 1);
    QTest::mouseClick(first->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_COMPARE(serverBoxes().size(), 1);
    QCOMPARE(serverBoxes().first()->text(),
             QStringLiteral("You are disconnected from the server by the administrator\nBye"));
    serverBoxes().first()->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(serverBoxes().size(), 0);

    // The server's time-out with no words of its own.
    QVERIFY(connected());
    m_manager->Push(3, "18||;");
    QTRY_COMPARE(serverBoxes().size(), 1);
    QCOMPARE(serverBoxes().first()->text(), QStringLiteral("\nProject will be closed."));
    QVERIFY(!m_window->Dispatcher()->Worker());
    serverBoxes().first()->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(serverBoxes().size(), 0);
}

void tst_NetworkWork::changeNoticesFillTheJournal()
{
    openWindow();
    QVERIFY(connected());
    workWindow *clients = openClients();
    QVERIFY(clients);
    auto *refresh = clients->findChild<QToolButton *>("btn_Refresh");
    auto *journalButton = clients->findChild<QToolButton *>("btn_Journal");
    QVERIFY(journalButton->isVisible());
    QVERIFY(!journalButton->isEnabled());

    m_manager->Push(23, notice(9, "2024.05.01 10:00:00", 1, "Client 8", "bob"));
    m_manager->Push(23, notice(10, "2024.05.01 11:00:00", 1, "Client 2", "eve"));
    m_manager->Push(23, notice(11, "2024.05.01 09:00:00", 1, "Client 3", "bob"));
    QTRY_COMPARE(m_window->Journal().size(), 3);
    QTRY_VERIFY(refresh->isEnabled() && journalButton->isEnabled());

    bool shown = false;
    whenModal("modalNetworkJournal", [&](QDialog *dialog) {
        shown = true;
        auto *table = dialog->findChild<QTableWidget *>("tbl_Journal");
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnCount(), 5);
        const QStringList first{table->item(0, 0)->text(), table->item(0, 1)->text(),
                                table->item(0, 2)->text(), table->item(0, 3)->text()};
        QCOMPARE(first, (QStringList{"2024.05.01 11:00:00", "Editing", "eve", "Client 2"}));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Creation"));
        QCOMPARE(table->item(2, 1)->text(), QStringLiteral("Deletion"));
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Close"), Qt::LeftButton);
    });
    QTest::mouseClick(journalButton, Qt::LeftButton);
    QTRY_VERIFY(shown);

    // The next load starts a new journal.
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_VERIFY(m_window->Journal().isEmpty());
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());
    QVERIFY(!journalButton->isEnabled());
}

void tst_NetworkWork::emailNotificationThroughTheServer()
{
    openWindow();
    QVERIFY(connected());
    m_window->openSdiForm(EmailForm, -1, QString(), false);
    auto *view = qobject_cast<workWindow *>(m_window->formWindows.value(EmailForm));
    QVERIFY(view);
    QTRY_VERIFY(view->CurrentRecordId() == 1 && !m_window->IsProgressVisible() &&
                !m_window->Dispatcher()->IsWaiting());
    auto *send = view->findChild<QToolButton *>("btn_Send");
    QVERIFY(send && send->isVisible());

    // The first row's own detail has been served.
    const auto detailServed = [this] {
        for (const auto &request : qAsConst(m_served.received)) {
            if (request.second.startsWith("1||;D||;1||;"))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(detailServed());
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());

    // Handed over without waiting for the server, and told as accepted at once.
    boxAnswerer boxes({QStringLiteral("OK")});
    m_served.received.clear();
    QTest::mouseClick(send, Qt::LeftButton);
    QVERIFY(!m_window->Dispatcher()->IsWaiting());
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("Email notification accepted for sending."),
             qPrintable(boxes.seen.first()));
    QTRY_VERIFY(!m_served.received.isEmpty());
    QCOMPARE(m_served.received.size(), 1);
    QCOMPARE(m_served.received.first().first, int(Enums::RC_EmailNotify));
    QCOMPARE(m_served.received.first().second, QByteArray("3||;1"));

    // A change of the list's object lets the journal be opened.
    auto *journalButton = view->findChild<QToolButton *>("btn_Journal");
    QVERIFY(journalButton->isVisible());
    m_manager->Push(23, notice(10, "2024.05.01 11:00:00", 1, "Client 2", "eve"));
    QTRY_VERIFY(journalButton->isEnabled());
    bool shown = false;
    whenModal("modalNetworkJournal", [&](QDialog *dialog) {
        shown = true;
        QCOMPARE(dialog->findChild<QTableWidget *>("tbl_Journal")->rowCount(), 1);
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Close"), Qt::LeftButton);
    });
    QTest::mouseClick(journalButton, Qt::LeftButton);
    QTRY_VERIFY(shown);
}

void tst_NetworkWork::emptyJournal()
{
    openWindow();
    modalNetworkJournal dialog(changeJournal(), m_window.get());
    auto *table = dialog.findChild<QTableWidget *>("tbl_Journal");
    QCOMPARE(table->rowCount(), 0);
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, (QStringList{"Time", "Action", "User", "Record", QString()}));
}

void tst_NetworkWork::filesThroughTheRelay_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addColumn<int>("storage");
    QTest::addColumn<bool>("files");
    QTest::newRow("relay, server's drive") << true << 1 << false;
    QTest::newRow("relay, cloud disk") << true << 2 << true;
    QTest::newRow("local network, server's drive") << false << 1 << true;
}

void tst_NetworkWork::filesThroughTheRelay()
{
    QFETCH(bool, relay);
    QFETCH(int, storage);
    QFETCH(bool, files);
    m_manager->SetLoginExtras({{"Storage", storageText(storage)}});
    openWindow(relay);
    QVERIFY(connected());
    QCOMPARE(m_window->WorkViaMidder(), relay);
    QCOMPARE(m_window->CanWorkWithFiles(), files);
    // The login answer's storage reaches the cloud client.
    QCOMPARE(m_window->FileStorageKind(), storage);
    QCOMPARE(m_window->CloudClient()->Folder(),
             storage == Enums::FS_Cloud ? QStringLiteral("/files/") : QStringLiteral("/"));
    QCOMPARE(m_window->findChild<QToolButton *>("toolWork")->property("iconSource").toString(),
             relay ? QStringLiteral(":/tool/img/tool/net.png")
                   : QStringLiteral(":/tool/img/tool/lan.png"));
}

// The Scans window's panel over the file port: a double click fetches the record's file and
// opens it; the opened copy, edited, goes back; "Delete" from its menu removes it there and
// empties the record's field.
void tst_NetworkWork::filesOverTheFilePort()
{
    QSqlQuery query(m_served.Project().Database());
    QVERIFY(query.exec("INSERT INTO t2 (f1, f2) VALUES ('scanned', 'a.pdf')"));
    QVERIFY(query.exec("SELECT MAX(f0) FROM t2") && query.next());
    const QString recText = query.value(0).toString();
    const QByteArray original("%PDF first version");
    const QString served = m_files->FilePath("Shop", "2", recText, "a.pdf");
    QVERIFY(writeBytes(served, original));
    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    auto *scans = qobject_cast<workWindow *>(m_window->formWindows.value(2));
    QVERIFY(scans);
    auto *panel = scans->findChild<areaDetail *>();
    QVERIFY(panel);
    QListWidget *list = nullptr;
    QTRY_VERIFY((list = panel->findChild<QListWidget *>("ctrlFile_0")) && list->count() == 1 &&
                list->item(0)->text() == QLatin1String("a.pdf"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    panel->FileList()->WatchDelayMs = 50;
    QVERIFY(openFileItem(list, "a.pdf"));
    const QString copy = folder("Shop") + "/_files/2/" + recText + "/a.pdf";
    QTRY_COMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QCOMPARE(fileBytes(copy), original);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    const QJsonObject asked = m_files->Requests().value(0);
    QCOMPARE(asked.value("code").toString(), QStringLiteral("1"));
    QCOMPARE(asked.value("db").toString(), QStringLiteral("Shop"));
    QCOMPARE(asked.value("objId").toString(), QStringLiteral("2"));
    QCOMPARE(asked.value("rid").toString(), recText);
    QCOMPARE(asked.value("fn").toString(), QStringLiteral("a.pdf"));
    QCOMPARE(asked.value("th").toString(), QStringLiteral("0"));
    QVERIFY(!(QFileInfo(copy).permissions() & QFileDevice::WriteOther));

    // The user edits the local copy; it goes back to the server.
    const auto *watcher = panel->FileList()->findChild<QFileSystemWatcher *>();
    QVERIFY(watcher);
    QTRY_VERIFY_WITH_TIMEOUT(watcher->files().contains(copy), 20000);
    const QByteArray edited("%PDF edited version");
    QVERIFY(writeBytes(copy, edited));
    QTRY_COMPARE(fileBytes(served), edited);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_files->Requests().last().value("code").toString(), QStringLiteral("3"));

    // "Delete" from the item's menu, answered Yes, removes it there and empties the field.
    {
        boxAnswerer boxes({"Yes"});
        QVERIFY(chooseFromFileMenu(list, "a.pdf", "Delete"));
        QCOMPARE(boxes.seen.size(), 1);
    }
    QTRY_VERIFY(!QFile::exists(served));
    QTRY_VERIFY(query.exec("SELECT f2 FROM t2 WHERE f0 = " + recText) && query.next() &&
                query.value(0).toString().isEmpty());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_files->Requests().last().value("code").toString(), QStringLiteral("4"));
    QVERIFY(!QFile::exists(copy));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(query.exec("DELETE FROM t2"));
}

void tst_NetworkWork::uploadsAndChecks()
{
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    QTemporaryDir local;
    const QString first = local.filePath("one.txt");
    const QString missing = local.filePath("two.txt");
    const QString third = local.filePath("three.txt");
    QVERIFY(writeBytes(first, "1"));
    QVERIFY(writeBytes(third, "3"));
    fileCard card;
    m_window->UploadFiles(&card, 12, 5, {first, missing, third});
    QTRY_COMPARE(card.uploads, 1);
    QCOMPARE(card.uploaded, (QStringList{first, third}));
    QVERIFY(card.failed.isEmpty());
    QCOMPARE(m_files->Requests().size(), 2);
    QCOMPARE(fileBytes(m_files->FilePath("Shop", "12", "5", "three.txt")), QByteArray("3"));
    QVERIFY(!m_window->IsProgressVisible());

    // Two operations asked at once run one after the other.
    m_window->CheckFiles(&card, 12, 5, {"one.txt", "gone.txt", "three.txt"});
    m_files->SetAnswerChanges({{"error", "-2"}});
    m_window->UploadFiles(&card, 12, 5, {first});
    QTRY_COMPARE(card.uploads, 2);
    QCOMPARE(card.checks, 1);
    QCOMPARE(card.existing, (QStringList{"one.txt", "three.txt"}));
    QVERIFY(card.uploaded.isEmpty());
    QCOMPARE(card.failed, QStringList{first});

    m_files->SetAnswerChanges({{"exist", "a::b"}});
    m_window->CheckFiles(&card, 12, 5, {"a", "b"});
    QTRY_COMPARE(card.checks, 2);
    QCOMPARE(card.existing, (QStringList{"a", "b"}));
}

void tst_NetworkWork::uploadedBytesAndNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Every byte value, so that the base64 holds '+' and '/' as well as padding.
    QByteArray all;
    for (int i = 0; i < 3 * 256 + 1; ++i)
        all.append(char(i % 256));
    QTest::newRow("every byte") << "all.bin" << all;
    QTest::newRow("empty file") << "empty.txt" << QByteArray();
    QTest::newRow("name to escape") << QString::fromUtf8("say \"hi\" \\ \t é.txt")
                                    << QByteArray("text\n");
}

void tst_NetworkWork::uploadedBytesAndNames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    QTemporaryDir local;
    const QString path = local.filePath(name);
    QVERIFY(writeBytes(path, bytes));
    fileCard card;
    m_window->UploadFiles(&card, 12, 5, {path});
    QTRY_COMPARE(card.uploads, 1);
    QCOMPARE(card.uploaded, QStringList{path});
    QCOMPARE(m_files->Requests().size(), 1);
    QCOMPARE(m_files->Requests().first().value("fn").toString(), name);
    QCOMPARE(m_files->Requests().first().value("objId").toString(), QStringLiteral("12"));
    const QString served = m_files->FilePath("Shop", "12", "5", name);
    QVERIFY(QFile::exists(served));
    QCOMPARE(fileBytes(served), bytes);
}

// A record card with a new file: the server is asked whether the name exists, the record is
// saved and the file uploaded. A refused upload is reported, the card closes, and the record
// names the file it named before, not one the server does not have.
void tst_NetworkWork::cardFilesOverTheFilePort_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("replacing");
    QTest::newRow("new record, uploaded") << QString() << false;
    QTest::newRow("new record, refused") << QStringLiteral("-3") << false;
    QTest::newRow("replacing a file, uploaded") << QString() << true;
    QTest::newRow("replacing a file, refused") << QStringLiteral("-3") << true;
}

void tst_NetworkWork::cardFilesOverTheFilePort()
{
    QFETCH(QString, error);
    QFETCH(bool, replacing);
    QSqlQuery query(m_served.Project().Database());
    QString rec = QStringLiteral("-1");
    if (replacing) {
        QVERIFY(query.exec("INSERT INTO t2 (f1, f2) VALUES ('scanned', 'old.pdf')"));
        QVERIFY(query.exec("SELECT MAX(f0) FROM t2") && query.next());
        rec = query.value(0).toString();
        QVERIFY(writeBytes(m_files->FilePath("Shop", "2", rec, "old.pdf"), "%PDF old"));
    }
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    QTemporaryDir local;
    const QString path = local.filePath("scan.pdf");
    QVERIFY(writeBytes(path, "%PDF scan"));
    formModal::ChooseFiles = [path](QWidget *, const QString &, const QString &, const QString &,
                                    bool) { return QStringList{path}; };
    if (!error.isEmpty())
        m_files->SetAnswerChanges({{"error", error}});
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    auto *scans = qobject_cast<workWindow *>(m_window->formWindows.value(2));
    QVERIFY(scans);
    QToolButton *button = nullptr;
    const char *buttonName = replacing ? "btn_Edit" : "btn_Create";
    QTRY_VERIFY((button = scans->findChild<areaListBase *>()->findChild<QToolButton *>(buttonName)) &&
                button->isEnabled() && !m_window->IsProgressVisible() &&
                (!replacing || scans->CurrentRecordId() == rec.toInt()));
    QPointer<formModal> card;
    QString told;
    bool acted = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QMessageBox *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = box->text();
            box->close();
            return;
        }
        auto *shown = qobject_cast<formModal *>(QApplication::activeModalWidget());
        if (!shown || acted || !shown->findChild<QToolButton *>("ctrl_Save")->isEnabled())
            return;
        acted = true;
        card = shown;
        QTest::mouseClick(shown->findChild<ctrlFile *>("ctrlFile_2")->findChild<QPushButton *>(),
                          Qt::LeftButton);
        if (!replacing)
            QTest::keyClicks(shown->findChild<QLineEdit *>("edit_1"), "scanned");
        QTest::mouseClick(shown->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
    });
    poll.start(20);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(acted && !card);
    if (!error.isEmpty())
        QTRY_COMPARE(told, QStringLiteral("Error when uploading files: \n- scan.pdf"));
    QTRY_VERIFY(!m_window->IsProgressVisible() && !m_window->Dispatcher()->IsWaiting());
    poll.stop();
    formModal::ChooseFiles = nullptr;
    m_files->SetAnswerChanges({});
    const QList<QJsonObject> requests = m_files->Requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).value("code").toString(), QStringLiteral("2"));
    QCOMPARE(requests.at(0).value("objId").toString(), QStringLiteral("2"));
    QCOMPARE(requests.at(0).value("rid").toString(), rec);
    QCOMPARE(requests.at(0).value("fn").toString(), QStringLiteral("scan.pdf"));
    QCOMPARE(requests.at(1).value("code").toString(), QStringLiteral("3"));
    QVERIFY(query.exec("SELECT f0, f1, f2 FROM t2") && query.next());
    QCOMPARE(query.value(1).toString(), QStringLiteral("scanned"));
    const QString before = replacing ? QStringLiteral("old.pdf") : QString();
    QCOMPARE(query.value(2).toString(), error.isEmpty() ? QStringLiteral("scan.pdf") : before);
    rec = query.value(0).toString();
    QVERIFY(!query.next());
    QCOMPARE(requests.at(1).value("rid").toString(), rec);
    if (error.isEmpty())
        QCOMPARE(fileBytes(m_files->FilePath("Shop", "2", rec, "scan.pdf")), QByteArray("%PDF scan"));
    QVERIFY(query.exec("DELETE FROM t2"));
}

void tst_NetworkWork::fileAnswersThatFail_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("error");
    QTest::newRow("no answer") << int(standinFilePort::Answer::Silent) << QString();
    QTest::newRow("half a frame") << int(standinFilePort::Answer::Truncated) << QString();
    QTest::newRow("not JSON") << int(standinFilePort::Answer::NotJson) << QString();
    QTest::newRow("impossible size") << int(standinFilePort::Answer::ImpossibleSize) << QString();
    QTest::newRow("refused") << int(standinFilePort::Answer::Normal) << QString("-3");
    QTest::newRow("no file port") << -1 << QString();
}

// Every operation ends: the window gets its failure result, the overlay goes, and the next
// operation works.
void tst_NetworkWork::fileAnswersThatFail()
{
    QFETCH(int, answer);
    QFETCH(QString, error);
    if (answer == -1)
        m_relay->SetAnswerChanges({{"FP", "0"}});
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    m_window->SetFileTimeouts(2000, 700);
    auto answerer = std::make_unique<boxAnswerer>(QStringList());
    if (answer >= 0)
        m_files->SetAnswer(standinFilePort::Answer(answer));
    if (!error.isEmpty())
        m_files->SetAnswerChanges({{"error", error}});
    const QString served = m_files->FilePath("Shop", "12", "5", "keep.txt");
    QVERIFY(writeBytes(served, "kept"));
    QTemporaryDir local;
    const QString path = local.filePath("up.txt");
    QVERIFY(writeBytes(path, "up"));

    fileCard card;
    m_window->UploadFiles(&card, 12, 5, {path});
    QTRY_COMPARE(card.uploads, 1);
    QVERIFY(card.uploaded.isEmpty());
    QCOMPARE(card.failed, QStringList{path});
    QVERIFY(!m_window->IsProgressVisible());

    if (error.isEmpty()) {
        m_window->CheckFiles(&card, 12, 5, {"keep.txt"});
        QTRY_COMPARE(card.checks, 1);
        QVERIFY(card.existing.isEmpty());
    }

    // A failed delete keeps the record's field: "Delete" from the menu of the Scans window's
    // panel, answered Yes, brings the failure's box after the question.
    QSqlQuery query(m_served.Project().Database());
    QVERIFY(query.exec("INSERT INTO t2 (f1, f2) VALUES ('scanned', 'b.pdf')"));
    QVERIFY(query.exec("SELECT MAX(f0) FROM t2") && query.next());
    const QString recText = query.value(0).toString();
    QVERIFY(writeBytes(m_files->FilePath("Shop", "2", recText, "b.pdf"), "b"));
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    QVERIFY(qobject_cast<workWindow *>(m_window->formWindows.value(2)));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QListWidget *panelFiles = fileListOf(
        [this]() -> QWidget * {
            QWidget *scans = m_window->formWindows.value(2);
            return scans ? scans->findChild<areaDetail *>() : nullptr;
        },
        "b.pdf");
    QVERIFY(panelFiles);
    answerer = std::make_unique<boxAnswerer>(QStringList{"Yes"});
    QVERIFY(chooseFromFileMenu(panelFiles, "b.pdf", "Delete"));
    QTRY_VERIFY(answerer->seen.size() > 1 && !m_window->IsProgressVisible());
    QTest::qWait(200);
    QVERIFY(query.exec("SELECT f2 FROM t2 WHERE f0 = " + recText) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("b.pdf"));
    QVERIFY(query.exec("DELETE FROM t2"));

    QVERIFY(QFile::exists(served));
    m_files->SetAnswer(standinFilePort::Answer::Normal);
    m_files->SetAnswerChanges({});
    if (answer == -1)
        return;
    // An answer that must come has a loaded machine's time.
    m_window->SetFileTimeouts(TIRN_TRY_MS, TIRN_TRY_MS);
    m_window->UploadFiles(&card, 12, 5, {path});
    QTRY_COMPARE(card.uploads, 2);
    QCOMPARE(card.uploaded, QStringList{path});
}

void tst_NetworkWork::hostileDownloadAnswers_data()
{
    QTest::addColumn<QJsonObject>("changes");
    QTest::newRow("climbing name") << QJsonObject{{"fn", "../../x"}};
    QTest::newRow("absolute name") << QJsonObject{{"fn", "/tmp/x"}};
    QTest::newRow("other object") << QJsonObject{{"objId", "13"}};
    QTest::newRow("other record") << QJsonObject{{"rid", "6"}};
}

void tst_NetworkWork::hostileDownloadAnswers()
{
    QFETCH(QJsonObject, changes);
    QVERIFY(writeBytes(m_files->FilePath("Shop", "12", "5", "a.pdf"), "bytes"));
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    m_files->SetAnswerChanges(changes);
    const QStringList before = QDir(folder("Shop")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    m_window->DownloadFiles(m_window.get(), {"12|||5|||a.pdf"}, false, false);
    QTRY_VERIFY(m_files->Requests().size() == 1 && !m_window->IsProgressVisible());
    QCOMPARE(QDir(folder("Shop")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(!QFile::exists(folder("Shop") + "/_files/12/5/a.pdf"));
    QVERIFY(!QFile::exists(QDir(folder("Shop")).absoluteFilePath("../../x")));
}

void tst_NetworkWork::downloadQueueRules()
{
    for (const char *name : {"a.pdf", "b.pdf", "c.pdf", "~~c.pdf"})
        QVERIFY(writeBytes(m_files->FilePath("Shop", "12", "5", name), name));
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    fileWindow window;
    fileWindow *clients = &window;
    // Answers in pieces are read whole, once.
    m_files->SetAnswer(standinFilePort::Answer::Split);
    // A malformed item stops that download; the next one works.
    m_window->DownloadFiles(clients, {"12|||5"}, false, false);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(m_files->Requests().isEmpty());
    QCOMPARE(window.ready, 0);
    // The same window asks again while its download runs: its new items follow.
    m_window->DownloadFiles(clients, {"12|||5|||a.pdf", "12|||5|||b.pdf"}, false, false);
    m_window->DownloadFiles(clients, {"12|||5|||c.pdf"}, true, false);
    QTRY_VERIFY(QFile::exists(folder("Shop") + "/_files/12/5/c.pdf") &&
                !m_window->IsProgressVisible());
    QCOMPARE(fileBytes(folder("Shop") + "/_files/12/5/a.pdf"), QByteArray("a.pdf"));
    QVERIFY(!QFile::exists(folder("Shop") + "/_files/12/5/b.pdf"));
    QCOMPARE(m_files->Requests().size(), 2);
    QCOMPARE(m_files->Requests().at(1).value("th").toString(), QStringLiteral("1"));
    QCOMPARE(window.ready, 1);
    QVERIFY(window.thumbs);
}

void tst_NetworkWork::localDownloadEndsAtOnce()
{
    openWindow();
    QVERIFY(!m_window->Dispatcher()->Worker());
    fileWindow window;
    m_window->DownloadFiles(&window, {"12|||5|||a.pdf"}, true, true);
    QCOMPARE(window.ready, 1);
    QVERIFY(window.thumbs && window.forTemplate);
    QCOMPARE(m_files->Connections(), 0);
}

// A large file whose answer comes over a slow line outlasts the answer's deadline several times
// and opens, for its bytes keep coming.
void tst_NetworkWork::fileOverASlowLine()
{
    QSqlQuery query(m_served.Project().Database());
    QVERIFY(query.exec("INSERT INTO t2 (f1, f2) VALUES ('scanned', 'big.pdf')"));
    QVERIFY(query.exec("SELECT MAX(f0) FROM t2") && query.next());
    const QString recText = query.value(0).toString();
    QByteArray bytes(2 * 1024 * 1024, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    QVERIFY(writeBytes(m_files->FilePath("Shop", "2", recText, "big.pdf"), bytes));
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    // The trickle lasts twice the answer's deadline; a pause between slices stays far within
    // it, also on a loaded machine.
    m_window->SetFileTimeouts(2000,
                              standinFilePort::TrickleSlices * standinFilePort::TrickleMs / 2);
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    QListWidget *list = scanFiles("big.pdf");
    QVERIFY(list);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    boxAnswerer boxes({});
    m_files->SetAnswer(standinFilePort::Answer::Trickle);
    QVERIFY(openFileItem(list, "big.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(!opened.urls.isEmpty() || !boxes.seen.isEmpty(), 60000);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.join('\n')));
    const QString copy = folder("Shop") + "/_files/2/" + recText + "/big.pdf";
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QVERIFY(fileBytes(copy) == bytes);
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

// The user opens an image while the panel still fetches its thumbnail, which the server does
// not have: the thumbnail's failure leaves its place to the loading icon, and the image opens.
void tst_NetworkWork::fileOpenedWhileItsThumbnailLoads()
{
    QSqlQuery query(m_served.Project().Database());
    QVERIFY(query.exec("INSERT INTO t2 (f1, f2) VALUES ('scanned', 'photo.png')"));
    QVERIFY(query.exec("SELECT MAX(f0) FROM t2") && query.next());
    const QString recText = query.value(0).toString();
    const QByteArray image("PNG of the photo");
    QVERIFY(writeBytes(m_files->FilePath("Shop", "2", recText, "photo.png"), image));
    m_manager->SetLoginExtras({{"Storage", storageText(Enums::FS_Local)}});
    openWindow();
    QVERIFY(connected());
    m_files->Hold();
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    QListWidget *list = scanFiles("photo.png");
    QVERIFY(list);
    QTRY_VERIFY(!m_files->Requests().isEmpty());
    QCOMPARE(m_files->Requests().first().value("th").toString(), QStringLiteral("1"));
    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    boxAnswerer boxes({});
    QVERIFY(openFileItem(list, "photo.png"));
    m_files->Release();
    QTRY_VERIFY(!opened.urls.isEmpty() || !boxes.seen.isEmpty());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(boxes.seen, QStringList());
    const QString copy = folder("Shop") + "/_files/2/" + recText + "/photo.png";
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QCOMPARE(fileBytes(copy), image);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_files->Requests().size(), 2);
    QCOMPARE(m_files->Requests().at(1).value("th").toString(), QStringLiteral("0"));
}

void tst_NetworkWork::closingWithAnUploadUnderWay_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("waits for it") << false;
    QTest::newRow("stops it") << true;
}

// The program is closed while an edited copy goes back and the server has not answered yet: the
// user is asked first. No leaves the upload under its overlay until its answer comes; Yes ends
// it, and as nothing says the edit arrived, the next run opens the copy as it is and fetches
// nothing over it.
void tst_NetworkWork::closingWithAnUploadUnderWay()
{
    QFETCH(bool, stop);
    QString served;
    const QString copy = openedScanCopy("%PDF first version", &served);
    QVERIFY(!copy.isEmpty());
    m_files->Hold();
    const int requests = m_files->Requests().size();
    const QByteArray edited("%PDF edited version");
    QVERIFY(writeBytes(copy, edited));
    QTRY_COMPARE(m_files->Requests().size(), requests + 1);
    QCOMPARE(m_files->Requests().last().value("code").toString(), QStringLiteral("3"));
    auto boxes = std::make_unique<boxAnswerer>(
        QStringList{stop ? QStringLiteral("Yes") : QStringLiteral("No")});
    QCloseEvent event;
    QApplication::sendEvent(m_window.get(), &event);
    QCOMPARE(boxes->seen, QStringList{QStringLiteral("Confirmation|A changed file is still being "
                                                    "sent. Stop sending and close the program?")});
    QCOMPARE(event.isAccepted(), stop);
    if (!stop) {
        QVERIFY(m_window->IsProgressVisible());
        m_files->Release();
        QTRY_VERIFY(!m_window->IsProgressVisible());
        QCOMPARE(boxes->seen.size(), 1);
        QVERIFY(QSqlQuery(m_served.Project().Database()).exec("DELETE FROM t2"));
        return;
    }
    m_files->Release();
    boxes.reset();
    m_window.reset();
    openWindow();
    QVERIFY(connected());
    QTest::mouseClick(m_window->findChild<QToolButton *>("tool_2"), Qt::LeftButton);
    QListWidget *list = scanFiles("a.pdf");
    QVERIFY(list);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // The copy cut off is offered to be sent at its next opening; it goes, nothing is fetched
    // over it, and it opens as it is.
    QVERIFY(writeBytes(served, "%PDF first version"));
    const int before = m_files->Requests().size();
    openedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    boxClicks clicks({"Yes"});
    QVERIFY(openFileItem(list, "a.pdf"));
    QTRY_COMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(clicks.seen, QStringList{OfferToSend});
    QTRY_COMPARE(fileBytes(served), edited);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_files->Requests().size(), before + 1);
    QCOMPARE(m_files->Requests().last().value("code").toString(), QStringLiteral("3"));
    QCOMPARE(fileBytes(copy), edited);
    QCOMPARE(clicks.seen.size(), 1);
    QVERIFY(QSqlQuery(m_served.Project().Database()).exec("DELETE FROM t2"));
}

QTEST_MAIN(tst_NetworkWork)
#include "tst_networkwork.moc"
