#include "fakewindow.h"

#include "core/enums2.h"
#include "core/err.h"
#include "core/requestdispatcher.h"
#include "core/requestengine.h"
#include "core/serveranswers.h"
#include "core/str.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <QSignalSpy>
#include <QTest>

#include <utility>

namespace {
// Serves each part as "<part>!" and answers the batch as the engine does.
class FakeEngine : public requestEngine
{
public:
    explicit FakeEngine(QStringList *log) : m_log(log) {}

    void RunBatch(Enums::RCode code, const QStringList &requests, const Responder &respond) override
    {
        m_log->append(
            QStringLiteral("batch %1 [%2]").arg(int(code)).arg(requests.join(QLatin1Char(','))));
        if (whileServing)
            std::exchange(whileServing, nullptr)();
        QStringList answers;
        for (const QString &part : requests)
            answers << part + QLatin1Char('!');
        respond(code, answers.join(Str::Sep1()).toUtf8(), 0);
    }

    void ProcessRequest(Enums::RCode code, const QByteArray &data,
                        const Responder &respond) override
    {
        m_log->append(QStringLiteral("single %1 [%2]").arg(int(code)).arg(QString::fromUtf8(data)));
        if (code == Enums::RC_FilterData)
            respond(code, data + "!", 0);
    }

    // Runs once inside the next batch, as a long request lets events through.
    std::function<void()> whileServing;

private:
    QStringList *m_log;
};

// Stands where the main window stands: forwards a window's signal with the window as sender.
class Relay : public QObject
{
    Q_OBJECT
public:
    explicit Relay(requestDispatcher *dispatcher) : m_dispatcher(dispatcher) {}
public slots:
    void sendRequest(Enums::RCode rcode, QByteArray data, bool wait = true)
    {
        m_dispatcher->sendRequest(sender(), rcode, data, wait);
    }

private:
    requestDispatcher *m_dispatcher;
};

// The network worker as the dispatcher reaches it: by the name of its slot.
class FakeWorker : public QObject
{
    Q_OBJECT
public slots:
    void request(Enums::RCode, QByteArray, bool) {}
};
} // namespace

class tst_RequestDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void localAnswerArrivesBeforeEmissionReturns();
    void batchDropsEmptyParts();
    void singleRequestGoesWhole();
    void nextRequestFromInsideHandleAnswer();
    void requestWhileServingWaits();
    void routing_data();
    void routing();
    void mainWindowCodes_data();
    void mainWindowCodes();
    void failureTexts_data();
    void failureTexts();
    void deletedRequesterIsNeverCalled();
    void requesterRules();
    void nothingSentWithoutWorker_data();
    void nothingSentWithoutWorker();
    void unansweredAtTheLoss_data();
    void unansweredAtTheLoss();
    void failureNoteJoinsTheMessage();
    void crossingAnswers_data();
    void crossingAnswers();
    void sameCodeByNumber_data();
    void sameCodeByNumber();
    void requestWhileTheUserDecides_data();
    void requestWhileTheUserDecides();
    void loginAnswerKeys();
    void userData_data();
    void userData();
    void serverMessageQueue_data();
    void serverMessageQueue();
    void changeNotices_data();
    void changeNotices();
    void resourceNames_data();
    void resourceNames();
    void resourcePlan();

private:
    FakeWindow *connectedWindow(const QString &name);

    QStringList log;
    requestDispatcher *dispatcher = nullptr;
    FakeEngine *engine = nullptr;
    Relay *relay = nullptr;
    bool local = true;
};

void tst_RequestDispatcher::init()
{
    log.clear();
    local = true;
    dispatcher = new requestDispatcher;
    auto fake = std::make_unique<FakeEngine>(&log);
    engine = fake.get();
    dispatcher->SetEngine(std::move(fake));
    dispatcher->SetWorkLocal([this] { return local; });
    relay = new Relay(dispatcher);
}

void tst_RequestDispatcher::cleanup()
{
    delete relay;
    delete dispatcher;
}

FakeWindow *tst_RequestDispatcher::connectedWindow(const QString &name)
{
    auto *window = new FakeWindow(name, &log, relay);
    connect(window, SIGNAL(RequestData(Enums::RCode, QByteArray)), relay,
            SLOT(sendRequest(Enums::RCode, QByteArray)));
    connect(window, SIGNAL(RequestData(Enums::RCode, QByteArray, bool)), relay,
            SLOT(sendRequest(Enums::RCode, QByteArray, bool)));
    return window;
}

void tst_RequestDispatcher::localAnswerArrivesBeforeEmissionReturns()
{
    FakeWindow *window = connectedWindow(QStringLiteral("formSdi_7"));
    window->Ask(Enums::RC_List, "7||;L");
    QCOMPARE(log, QStringList({"batch 4 [7||;L]", "formSdi_7 4:7||;L!"}));
    QCOMPARE(dispatcher->RequesterKind(), int(Enums2::VT_Sdi));
    QVERIFY(dispatcher->IsWaiting());
}

void tst_RequestDispatcher::batchDropsEmptyParts()
{
    FakeWindow *window = connectedWindow(QStringLiteral("formModal_7"));
    window->Ask(Enums::RC_ReadModal, "a|||||||||b");
    QCOMPARE(log, QStringList({"batch 6 [a,b]", "formModal_7 6:a!|||b!"}));
}

void tst_RequestDispatcher::singleRequestGoesWhole()
{
    FakeWindow *window = connectedWindow(QStringLiteral("viewFormLink_2"));
    window->Ask(Enums::RC_FilterData, "a|||b");
    window->Ask(Enums::RC_Tags, "t");
    QCOMPARE(log, QStringList({"single 8 [a|||b]", "viewFormLink_2 8:a|||b!", "single 30 [t]"}));
}

void tst_RequestDispatcher::nextRequestFromInsideHandleAnswer()
{
    FakeWindow *window = connectedWindow(QStringLiteral("formSdi_1"));
    window->onAnswer = [window](int code) {
        if (code == Enums::RC_List)
            window->Ask(Enums::RC_FilterData, "f");
    };
    window->Ask(Enums::RC_List, "L");
    QCOMPARE(log, QStringList({"batch 4 [L]", "formSdi_1 4:L!", "single 8 [f]", "formSdi_1 8:f!"}));
}

// Requests that windows send while the engine serves a long one wait until it has ended and
// then run in order, each answered to its own window; a window closed meanwhile is not told.
void tst_RequestDispatcher::requestWhileServingWaits()
{
    FakeWindow *importer = connectedWindow(QStringLiteral("formSdi_1"));
    FakeWindow *other = connectedWindow(QStringLiteral("formSdi_2"));
    FakeWindow *closed = connectedWindow(QStringLiteral("viewForm_3"));
    engine->whileServing = [&] {
        other->Ask(Enums::RC_List, "L");
        closed->Ask(Enums::RC_FilterData, "f");
        delete closed;
        log << QStringLiteral("import goes on");
    };
    importer->Ask(Enums::RC_ImportCsv, "I");
    QCOMPARE(log, QStringList({"batch 13 [I]", "import goes on", "formSdi_1 13:I!", "batch 4 [L]",
                               "formSdi_2 4:L!", "single 8 [f]"}));
    QVERIFY(!dispatcher->Requester());
}

void tst_RequestDispatcher::routing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kinds"); // which of the kinds 1 to 4 receive it
    const QString toSdiSelectForm = QStringLiteral("12.4");
    for (int code : {4, 8, 11, 13, 14, 15, 16, 17, 18, 19, 20, 24, 30, 42})
        QTest::addRow("%d", code) << code << toSdiSelectForm;
    QTest::addRow("5") << 5 << QStringLiteral(".2..");
    for (int code : {6, 9, 10, 43})
        QTest::addRow("%d", code) << code << QStringLiteral("1.34");
    for (int code : {25, 40})
        QTest::addRow("%d", code) << code << QStringLiteral("1..4");
    for (int code : {26, 27, 28, 29, 33, 34, 39, 41})
        QTest::addRow("%d", code) << code << QStringLiteral("...4");
}

void tst_RequestDispatcher::routing()
{
    QFETCH(int, code);
    QFETCH(QString, kinds);
    FakeWindow window(QStringLiteral("any"), &log);
    QSignalSpy errors(dispatcher, &requestDispatcher::ErrorAnswer);
    for (int kind = 0; kind <= 4; ++kind) {
        log.clear();
        dispatcher->SetRequester(&window, kind);
        dispatcher->Response(code, "x");
        const bool expected = kind > 0 && kinds.at(kind - 1) != QLatin1Char('.');
        QCOMPARE(log.size(), expected ? 1 : 0);
    }
    QCOMPARE(errors.count(), 0);
}

void tst_RequestDispatcher::mainWindowCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("login") << 2 << "login";
    QTest::newRow("server message") << 3 << "message";
    QTest::newRow("resource") << 12 << "resource 0";
    QTest::newRow("changed resource") << 44 << "resource 1";
    QTest::newRow("change notice") << 23 << "notice";
    QTest::newRow("relay file") << 46 << "files";
    QTest::newRow("authorisation") << -100 << "auth";
    QTest::newRow("access not set") << -101 << "refused";
    QTest::newRow("version refused") << -103 << "refused";
    QTest::newRow("relayed wrapper") << 106 << "";
    QTest::newRow("worker packet") << 110 << "";
    for (int code : {7, 21, 22, 31, 32, 35, 36, 37, 38, 45, 47, 99, -1, -106, -116})
        QTest::addRow("error %d", code) << code << "error";
}

void tst_RequestDispatcher::mainWindowCodes()
{
    QFETCH(int, code);
    QFETCH(QString, outcome);
    QStringList seen;
    connect(dispatcher, &requestDispatcher::LoginAnswer, this, [&] { seen << "login"; });
    connect(dispatcher, &requestDispatcher::ServerMessage, this, [&] { seen << "message"; });
    connect(dispatcher, &requestDispatcher::ResourceFile, this,
            [&](const QByteArray &, bool changed) {
                seen << QStringLiteral("resource %1").arg(changed);
            });
    connect(dispatcher, &requestDispatcher::ChangeNotice, this, [&] { seen << "notice"; });
    connect(dispatcher, &requestDispatcher::FilesOperationResult, this, [&] { seen << "files"; });
    connect(dispatcher, &requestDispatcher::AuthorisationDemand, this, [&] { seen << "auth"; });
    connect(dispatcher, &requestDispatcher::ConnectionRefused, this, [&] { seen << "refused"; });
    connect(dispatcher, &requestDispatcher::ErrorAnswer, this, [&] { seen << "error"; });

    // Every kind of requester is there to take it: none of these reaches a window.
    FakeWindow window(QStringLiteral("viewForm_1"), &log);
    for (int kind = 1; kind <= 4; ++kind) {
        dispatcher->SetRequester(&window, kind);
        dispatcher->Response(code, "x");
    }
    QVERIFY(log.isEmpty());
    QCOMPARE(seen,
             outcome.isEmpty() ? QStringList() : QStringList({outcome, outcome, outcome, outcome}));
}

void tst_RequestDispatcher::failureTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty -116") << -116 << QByteArray() << "Unknown error -116";
    QTest::newRow("empty -106") << -106 << QByteArray() << "Delete record error";
    QTest::newRow("text wins") << -106 << QByteArray("Record is locked") << "Record is locked";
    QTest::newRow("unlock answer") << 22 << QByteArray("Locked by ann") << "Locked by ann";
    QTest::newRow("unknown positive") << 7 << QByteArray() << "Unknown error 7";
}

void tst_RequestDispatcher::failureTexts()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(QString, shown);
    QSignalSpy errors(dispatcher, &requestDispatcher::ErrorAnswer);
    dispatcher->Response(code, data);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), shown);
}

void tst_RequestDispatcher::deletedRequesterIsNeverCalled()
{
    auto *window = connectedWindow(QStringLiteral("formSdi_3"));
    window->Ask(Enums::RC_List, "L");
    log.clear();
    delete window;
    QSignalSpy errors(dispatcher, &requestDispatcher::ErrorAnswer);
    dispatcher->Response(Enums::RC_List, "late");
    QVERIFY(log.isEmpty());
    QCOMPARE(errors.count(), 0);
}

void tst_RequestDispatcher::requesterRules()
{
    FakeWindow *view = connectedWindow(QStringLiteral("viewFormLink_4"));
    FakeWindow *card = connectedWindow(QStringLiteral("formModal_9"));
    FakeWindow *dialog = connectedWindow(QStringLiteral("modalSMSOne"));
    local = false; // nothing is answered: only the bookkeeping is looked at

    view->Ask(Enums::RC_List, "L");
    QCOMPARE(dispatcher->Requester(), view);
    QCOMPARE(dispatcher->RequesterKind(), int(Enums2::VT_Form));

    // A card's unlock that expects no answer leaves the view as the requester.
    card->AskWithoutWaiting(Enums::RC_Unlock, "9");
    QCOMPARE(dispatcher->Requester(), view);
    dispatcher->Response(Enums::RC_List, "page");
    QCOMPARE(log.last(), QStringLiteral("viewFormLink_4 4:page"));

    // A window of no known prefix becomes the requester under the kind before it.
    dialog->Ask(Enums::RC_ReadSMS, "s");
    QCOMPARE(dispatcher->Requester(), dialog);
    QCOMPARE(dispatcher->RequesterKind(), int(Enums2::VT_Form));

    // The main window's own requests have no sender and change nothing.
    dispatcher->sendRequest(nullptr, Enums::RC_Resource, "r", false);
    QCOMPARE(dispatcher->Requester(), dialog);

    card->Ask(Enums::RC_ReadModal, "c");
    QCOMPARE(dispatcher->Requester(), card);
    QCOMPARE(dispatcher->RequesterKind(), int(Enums2::VT_Modal));
}

void tst_RequestDispatcher::nothingSentWithoutWorker_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("wait");
    QTest::addColumn<int>("failure");
    QTest::newRow("a list page") << "formSdi_1" << int(Enums::RC_List) << true << -4;
    QTest::newRow("a card's record") << "formModal_9" << int(Enums::RC_ReadModal) << true << -6;
    QTest::newRow("a hint, not waited for")
        << "viewFormLink_2" << int(Enums::RC_FieldHint) << false << -42;
    QTest::newRow("a card's unlock") << "formModal_9" << int(Enums::RC_Unlock) << false << 0;
    QTest::newRow("the main window's own") << QString() << int(Enums::RC_Resource) << true << 0;
}

// With neither the local engine nor a worker, a window's request ends at once: the window
// hears that it failed and the user is told why; requests that expect no answer end quietly.
void tst_RequestDispatcher::nothingSentWithoutWorker()
{
    QFETCH(QString, window);
    QFETCH(int, code);
    QFETCH(bool, wait);
    QFETCH(int, failure);
    local = false;
    QSignalSpy errors(dispatcher, &requestDispatcher::ErrorAnswer);
    FakeWindow *asker = nullptr;
    if (window.isEmpty()) {
        dispatcher->sendRequest(nullptr, Enums::RCode(code), "r", wait);
    } else {
        asker = connectedWindow(window);
        if (wait)
            asker->Ask(Enums::RCode(code), "r");
        else
            asker->AskWithoutWaiting(Enums::RCode(code), "r");
        QCOMPARE(asker->failures, failure ? QList<int>{failure} : QList<int>());
    }
    QVERIFY(log.isEmpty());
    QCOMPARE(errors.count(), failure ? 1 : 0);
    if (failure)
        QCOMPARE(errors.at(0).at(0).toString(), Err::NotConnected());
    QVERIFY(!dispatcher->IsWaiting());
    // Without a worker no answer can be queued either.
    dispatcher->addToQueue(Enums::RC_List, 1, "L");
    QVERIFY(log.isEmpty());
}

void tst_RequestDispatcher::unansweredAtTheLoss_data()
{
    QTest::addColumn<bool>("kept");
    QTest::newRow("windows kept after the loss") << true;
    QTest::newRow("project closed") << false;
}

// The windows whose requests the worker had not answered when the connection ended hear that
// they failed, as a request made afterwards would; answered or closed windows are not told.
void tst_RequestDispatcher::unansweredAtTheLoss()
{
    QFETCH(bool, kept);
    local = false;
    bool ended = false;
    dispatcher->SetConnectionEnded([&ended] { return ended; });
    FakeWorker worker;
    dispatcher->SetWorker(&worker);
    FakeWindow *answered = connectedWindow(QStringLiteral("viewFormLink_4"));
    FakeWindow *card = connectedWindow(QStringLiteral("formModal_9"));
    FakeWindow *view = connectedWindow(QStringLiteral("viewForm_5"));
    FakeWindow *closed = connectedWindow(QStringLiteral("formSdi_6"));
    answered->Ask(Enums::RC_List, "L");
    dispatcher->Response(Enums::RC_List, "page");
    card->Ask(Enums::RC_Add, "a");
    // A card's unlock expects no answer.
    card->AskWithoutWaiting(Enums::RC_Unlock, "u");
    closed->Ask(Enums::RC_List, "L");
    delete closed;
    view->Ask(Enums::RC_SMSResult, "r");
    // The network work ends as it does at the loss.
    dispatcher->ClearQueue();
    dispatcher->SetWorker(nullptr);
    QVERIFY(card->failures.isEmpty() && view->failures.isEmpty());

    QStringList requesters;
    QSignalSpy errors(dispatcher, &requestDispatcher::ErrorAnswer);
    connect(dispatcher, &requestDispatcher::ErrorAnswer, this,
            [&] { requesters << dispatcher->Requester()->objectName(); });
    ended = kept;
    dispatcher->EndUnanswered();
    QCOMPARE(card->failures, kept ? QList<int>{-Enums::RC_Add} : QList<int>());
    QCOMPARE(view->failures, kept ? QList<int>{-Enums::RC_SMSResult} : QList<int>());
    QVERIFY(answered->failures.isEmpty());
    QCOMPARE(errors.count(), kept ? 2 : 0);
    for (const QList<QVariant> &error : qAsConst(errors))
        QCOMPARE(error.at(0).toString(), Err::NotConnected());
    // The main window ends a card's wait through the requester.
    QCOMPARE(requesters, kept ? QStringList({"formModal_9", "viewForm_5"}) : QStringList());
    QVERIFY(!dispatcher->IsWaiting());

    // Each is ended once.
    ended = true;
    dispatcher->EndUnanswered();
    QCOMPARE(errors.count(), kept ? 2 : 0);

    // A new connection owes nothing of the last one.
    dispatcher->SetWorker(&worker);
    view->Ask(Enums::RC_List, "L");
    dispatcher->ClearQueue();
    dispatcher->SetWorker(&worker);
    dispatcher->SetWorker(nullptr);
    dispatcher->EndUnanswered();
    QCOMPARE(errors.count(), kept ? 2 : 0);
}

// What the failed window adds is said in the same message as the failure, once.
void tst_RequestDispatcher::failureNoteJoinsTheMessage()
{
    local = false;
    FakeWindow *view = connectedWindow(QStringLiteral("viewForm_5"));
    QSignalSpy errors(dispatcher, &requestDispatcher::ErrorAnswer);
    view->note = QStringLiteral("Not recorded: +100");
    view->Ask(Enums::RC_SMSResult, "r");
    view->note = QStringLiteral("Not recorded: +200");
    dispatcher->Response(Enums::RC_DeleteFailed, "The server refused.");
    view->Ask(Enums::RC_SMSResult, "r");
    QCOMPARE(errors.count(), 3);
    QCOMPARE(errors.at(0).at(0).toString(), Err::NotConnected() + "\n\nNot recorded: +100");
    QCOMPARE(errors.at(1).at(0).toString(),
             QStringLiteral("The server refused.\n\nNot recorded: +200"));
    QCOMPARE(errors.at(2).at(0).toString(), Err::NotConnected());
    QCOMPARE(view->failures,
             (QList<int>{-Enums::RC_SMSResult, Enums::RC_DeleteFailed, -Enums::RC_SMSResult}));
}

void tst_RequestDispatcher::loginAnswerKeys()
{
    QVERIFY(!loginAnswer::Parse("not json").valid);
    QVERIFY(!loginAnswer::Parse("{}").valid);
    const QJsonObject json{
        {"CID", "513"},
        {"PageSize", "40"},
        {"Struct", QString::fromLatin1(QByteArray("{\"ver\":\"6.1\"}").toBase64())},
        {"P", QString::fromLatin1(qCompress(QByteArray("<p>Hi</p>")).toBase64())},
        {"Resources", QString::fromLatin1(QByteArray("a.png||,20240101000000").toBase64())}};
    const loginAnswer answer = loginAnswer::Parse(QJsonDocument(json).toJson());
    QVERIFY(answer.valid);
    QVERIFY(answer.hasClientId);
    // Only the low eight bits travel in the packets.
    QCOMPARE(int(answer.clientId), 1);
    QCOMPARE(answer.pageSize, 40);
    QCOMPARE(answer.structure, QStringLiteral("{\"ver\":\"6.1\"}"));
    QVERIFY(answer.hasPage);
    QCOMPARE(answer.page, QByteArray("<p>Hi</p>"));
    QCOMPARE(answer.resources, QStringLiteral("a.png||,20240101000000"));
    QVERIFY(!answer.hasStorage && !answer.hasUserData);

    const loginAnswer bare = loginAnswer::Parse(R"({"P":""})");
    QVERIFY(bare.valid && bare.hasPage && bare.page.isEmpty() && !bare.hasResources &&
            !bare.hasClientId && !bare.hasPageSize);
}

void tst_RequestDispatcher::userData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("two") << "a||,1||:b||,2" << QStringList{"a=1", "b=2"};
    QTest::newRow("later key wins, broken and empty items skipped")
        << "a||,1||:||:x||:y||,1||,2||:a||," << QStringList{"a="};
    QTest::newRow("empty value kept") << "k||," << QStringList{"k="};
}

void tst_RequestDispatcher::userData()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pairs);
    const QHash<QString, QString> data = ParseUserData(text);
    QStringList got;
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        got << it.key() + QLatin1Char('=') + it.value();
    got.sort();
    QCOMPARE(got, pairs);
}
void tst_RequestDispatcher::crossingAnswers_data()
{
    // Each window asks once, in this order: a mailing view stores a result (40), a list opens
    // (4), a record card saves (9). Answers arrive in the order given, under their codes;
    // "-n" fails request n. Each window records what reached it.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("seen");
    const QString sms = QStringLiteral("viewForm_10 40:a40");
    const QString list = QStringLiteral("formSdi_1 4:a4");
    const QString card = QStringLiteral("formModal_1 9:a9");
    QTest::newRow("in the order asked") << QList<int>{40, 4, 9} << QStringList{sms, list, card};
    QTest::newRow("last first") << QList<int>{9, 4, 40} << QStringList{card, list, sms};
    QTest::newRow("the mailing last") << QList<int>{4, 9, 40} << QStringList{list, card, sms};
    QTest::newRow("the card's save fails first")
        << QList<int>{-9, 40, 4} << QStringList{"formModal_1 failed -9", sms, list};
    QTest::newRow("the mailing's store fails while the card waits")
        << QList<int>{4, -40, 9} << QStringList{list, "viewForm_10 failed -40", card};
    QTest::newRow("an import's own failure code")
        << QList<int>{int(Enums::RC_ImportFailed), 40, 9}
        << QStringList{"formSdi_1 failed -107", sms, card};
}

// In network work answers of several windows cross: each reaches the window whose request it
// answers, whatever the order and whichever window asked last.
void tst_RequestDispatcher::crossingAnswers()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, seen);
    local = false;
    FakeWorker worker;
    dispatcher->SetWorker(&worker);
    FakeWindow *mailing = connectedWindow(QStringLiteral("viewForm_10"));
    FakeWindow *list = connectedWindow(QStringLiteral("formSdi_1"));
    FakeWindow *card = connectedWindow(QStringLiteral("formModal_1"));
    connect(dispatcher, &requestDispatcher::ErrorAnswer, this,
            [this](const QString &, QObject *window) {
                auto *failed = qobject_cast<FakeWindow *>(window);
                QVERIFY(failed && !failed->failures.isEmpty());
                log << QStringLiteral("%1 failed %2")
                           .arg(window->objectName())
                           .arg(failed->failures.last());
            });
    mailing->Ask(Enums::RC_SMSResult, "r");
    const bool import = answers.first() == Enums::RC_ImportFailed;
    list->Ask(import ? Enums::RC_ImportCsv : Enums::RC_List, "L");
    card->Ask(Enums::RC_Add, "c");
    quint8 number = 0;
    for (int code : qAsConst(answers))
        dispatcher->addToQueue(code, ++number, "a" + QByteArray::number(code));
    QCOMPARE(log, seen);
}

void tst_RequestDispatcher::sameCodeByNumber_data()
{
    // Two windows ask for a list page each; the worker numbers the requests 5 and 6.
    QTest::addColumn<QList<int>>("numbers"); // the answers' numbers, in the order they arrive
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("in order") << QList<int>{5, 6}
                              << QStringList{"formSdi_1 4:page 5", "viewForm_2 4:page 6"};
    QTest::newRow("crossed") << QList<int>{6, 5}
                             << QStringList{"viewForm_2 4:page 6", "formSdi_1 4:page 5"};
    QTest::newRow("a late answer of neither")
        << QList<int>{3, 5, 6}
        << QStringList{"viewForm_2 4:page 3", "formSdi_1 4:page 5", "viewForm_2 4:page 6"};
}

// Answers of one code for two windows find their window by the worker's number; one under a
// number no window awaits goes by the requester.
void tst_RequestDispatcher::sameCodeByNumber()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, seen);
    local = false;
    FakeWorker worker;
    dispatcher->SetWorker(&worker);
    FakeWindow *list = connectedWindow(QStringLiteral("formSdi_1"));
    FakeWindow *view = connectedWindow(QStringLiteral("viewForm_2"));
    list->Ask(Enums::RC_List, "L");
    view->Ask(Enums::RC_List, "L");
    dispatcher->RequestNumbered(5);
    dispatcher->RequestNumbered(6);
    for (int number : qAsConst(numbers)) {
        dispatcher->addToQueue(Enums::RC_List, quint8(number),
                               "page " + QByteArray::number(number));
        // Each window ends its wait once it has its page, as the windows do.
        dispatcher->ResetWaitUrgentCode();
    }
    QCOMPARE(log, seen);
}

void tst_RequestDispatcher::requestWhileTheUserDecides_data()
{
    QTest::addColumn<QString>("decision");
    QTest::addColumn<QStringList>("messages");
    const QString note = QStringLiteral("\n\nNot recorded: +100");
    QTest::newRow("cancel") << "cancel"
                            << QStringList{Err::NotConnected(), Err::NotConnected() + note};
    QTest::newRow("restore or quit") << "clear" << QStringList{"Lost." + note};
    QTest::newRow("the project closes") << "close" << QStringList();
}

// A request made while the box about the lost connection is open, or while the project closes,
// is neither served nor told at once; it ends as the user decides, with those left unanswered.
void tst_RequestDispatcher::requestWhileTheUserDecides()
{
    QFETCH(QString, decision);
    QFETCH(QStringList, messages);
    local = false;
    bool ended = false;
    dispatcher->SetConnectionEnded([&ended] { return ended; });
    FakeWorker worker;
    dispatcher->SetWorker(&worker);
    FakeWindow *list = connectedWindow(QStringLiteral("formSdi_1"));
    FakeWindow *mailing = connectedWindow(QStringLiteral("viewForm_10"));
    list->Ask(Enums::RC_List, "L");
    dispatcher->ClearQueue();
    dispatcher->SetWorker(nullptr);

    QSignalSpy errors(dispatcher, &requestDispatcher::ErrorAnswer);
    mailing->note = QStringLiteral("Not recorded: +100");
    mailing->Ask(Enums::RC_SMSResult, "r");
    QVERIFY(mailing->failures.isEmpty());
    QCOMPARE(errors.count(), 0);

    if (decision == QLatin1String("cancel")) {
        ended = true;
        dispatcher->EndUnanswered();
    } else if (decision == QLatin1String("clear")) {
        dispatcher->EndUnansweredBeforeClearing(QStringLiteral("Lost."));
    } else {
        dispatcher->EndUnanswered();
    }
    const bool told = decision != QLatin1String("close");
    QCOMPARE(mailing->failures, told ? QList<int>{-Enums::RC_SMSResult} : QList<int>());
    // Before the windows are emptied only work that may not be stored is told of.
    QCOMPARE(list->failures, told ? QList<int>{-Enums::RC_List} : QList<int>());
    QStringList shown;
    for (const QList<QVariant> &error : qAsConst(errors))
        shown << error.at(0).toString();
    QCOMPARE(shown, messages);
    QVERIFY(!dispatcher->IsWaiting());
}

void tst_RequestDispatcher::serverMessageQueue_data()
{
    // Steps: "o<kind>" offers a message (shown now: "+", waits: "w", dropped: "-"), "c" closes
    // the open box (shows the next: its kind, none: "0").
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("two ordinary: the second is dropped") << QStringList{"o2", "o2", "c"} << "+-0";
    QTest::newRow("ordinary open, then a disconnection waits")
        << QStringList{"o2", "o1", "c", "c"} << "+w10";
    QTest::newRow("disconnection open drops everything")
        << QStringList{"o1", "o2", "o1", "c"} << "+--0";
    QTest::newRow("one waiting disconnection drops the next")
        << QStringList{"o2", "o1", "o1", "o2", "c", "c"} << "+w--10";
}

void tst_RequestDispatcher::serverMessageQueue()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, outcome);
    ::serverMessageQueue queue;
    QString got;
    for (const QString &step : steps) {
        if (step.startsWith('o')) {
            const int kind = step.mid(1).toInt();
            const int before = queue.Size();
            if (queue.Offer({kind, "t", "m"}))
                got += '+';
            else
                got += queue.Size() > before ? 'w' : '-';
        } else {
            ::serverMessageQueue::message next;
            got += queue.Closed(&next) ? QString::number(next.kind) : QStringLiteral("0");
        }
    }
    QCOMPARE(got, outcome);
    QVERIFY(queue.IsEmpty());
}

void tst_RequestDispatcher::changeNotices_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("record");
    QTest::newRow("whole") << QByteArray(R"({"action":"10","time":"t1","objId":"5","recKey":"K","user":"u"})")
                           << "10|t1|5|K|u";
    QTest::newRow("numbers as numbers") << QByteArray(R"({"action":9,"objId":3})") << "9||3||";
    QTest::newRow("without action") << QByteArray(R"({"time":"t1","objId":"5"})") << QString();
    QTest::newRow("not json") << QByteArray("23") << QString();
    QTest::newRow("empty object") << QByteArray("{}") << QString();
}

void tst_RequestDispatcher::changeNotices()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, record);
    journalRecord parsed;
    const bool ok = ParseChangeNotice(data, &parsed);
    QCOMPARE(ok, !record.isEmpty());
    if (ok)
        QCOMPARE(QStringList({QString::number(parsed.action), parsed.time,
                              QString::number(parsed.objId), parsed.recKey, parsed.user})
                     .join('|'),
                 record);
}

void tst_RequestDispatcher::resourceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "logo.png" << true;
    QTest::newRow("dots inside") << "a.b.png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("folder") << "sub/logo.png" << false;
    QTest::newRow("backslash") << "sub\\logo.png" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("parent inside") << "a..png" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
}

void tst_RequestDispatcher::resourceNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(serverResources::IsSafeName(name), safe);
    const QHash<QString, QDateTime> times =
        serverResources::Parse(name + "||,20240101000000||:ok.png||,20240101000000");
    QCOMPARE(times.contains(name), safe);
    QVERIFY(times.contains("ok.png"));
}

void tst_RequestDispatcher::resourcePlan()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    const QDateTime server(QDate(2024, 3, 4), QTime(10, 0, 0));
    const auto write = [&folder](const QString &name, const QByteArray &bytes,
                                 const QDateTime &time) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    write("~hour.png", "x", server.addSecs(-3600));
    write("~same.png", "x", server);
    write("~older.png", "x", server.addSecs(-60));
    write("own.png", "own bytes", server.addDays(-5));
    write("~empty.png", "", server);
    write("Zed.png", "", server);
    const QHash<QString, QDateTime> times{{"hour.png", server},  {"same.png", server},
                                          {"older.png", server}, {"own.png", server},
                                          {"empty.png", server}, {"Zed.png", server},
                                          {"new.png", server}};
    // One at a time, in case-insensitive order: what is missing, empty or out of date.
    QCOMPARE(serverResources::Plan(folder, times),
             (QStringList{"empty.png", "new.png", "older.png", "Zed.png"}));
    QFile copy(folder.filePath("~own.png"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("own bytes"));
    QVERIFY(!folder.exists("~empty.png"));
    QVERIFY(!folder.exists("Zed.png"));
}

QTEST_GUILESS_MAIN(tst_RequestDispatcher)
#include "tst_requestdispatcher.moc"
