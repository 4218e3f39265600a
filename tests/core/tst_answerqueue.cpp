#include "fakewindow.h"

#include "core/requestdispatcher.h"
#include "app/mainwindow.h"

#include <QMessageBox>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {
// The network worker as the main window sees it: the real slot names, its own thread.
class FakeWorker : public QObject
{
    Q_OBJECT
public:
    QStringList Requests()
    {
        QMutexLocker locker(&m_lock);
        return m_requests;
    }
    int Cleared()
    {
        QMutexLocker locker(&m_lock);
        return m_cleared;
    }
    void SetNext(const packetUdp &p)
    {
        QMutexLocker locker(&m_lock);
        m_next = p;
    }

public slots:
    void request(Enums::RCode code, QByteArray data, bool wait)
    {
        QMutexLocker locker(&m_lock);
        m_requests
            << QStringLiteral("%1:%2:%3").arg(int(code)).arg(QString::fromUtf8(data)).arg(wait);
    }
    void clearConnectionParams()
    {
        QMutexLocker locker(&m_lock);
        ++m_cleared;
    }
    void sendNext()
    {
        packetUdp p;
        {
            QMutexLocker locker(&m_lock);
            p = m_next;
        }
        emit AddToQueue(p);
    }

signals:
    void AddToQueue(packetUdp p);

private:
    QMutex m_lock;
    QStringList m_requests;
    int m_cleared = 0;
    packetUdp m_next;
};
} // namespace

class tst_AnswerQueue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void requestsReachTheWorker();
    void queue_data();
    void queue();
    void refusedVersionShowsAllowedVersionsAndStartPage();
    void serverTextIsShownAsPlainText();
    void failureBoxLetsTheAnswerReturn();

private:
    void arrive(const packetUdp &p);
    void run(const QString &step);

    MainWindow *window = nullptr;
    QThread *thread = nullptr;
    FakeWorker *worker = nullptr;
    FakeWindow *view = nullptr;
    QTimer *boxCloser = nullptr;
    QStringList events;
    QStringList boxTexts;
    QList<Qt::TextFormat> boxFormats;
};

void tst_AnswerQueue::init()
{
    events.clear();
    boxTexts.clear();
    boxFormats.clear();
    window = new MainWindow;
    thread = new QThread;
    worker = new FakeWorker;
    worker->moveToThread(thread);
    thread->start();

    requestDispatcher *dispatcher = window->Dispatcher();
    dispatcher->SetWorker(worker);
    dispatcher->SetCurrentObjectId(7);
    connect(worker, &FakeWorker::AddToQueue, window, &MainWindow::addToQueue);
    connect(dispatcher, &requestDispatcher::LoginAnswer, this, [this] { events << "login"; });
    connect(dispatcher, &requestDispatcher::ServerMessage, this,
            [this](const QByteArray &data) { events << "message:" + QString::fromUtf8(data); });
    connect(dispatcher, &requestDispatcher::ChangeNotice, this,
            [this](const QByteArray &data) { events << "notice:" + QString::fromUtf8(data); });
    connect(dispatcher, &requestDispatcher::AuthorisationDemand, this,
            [this] { events << "auth"; });
    connect(dispatcher, &requestDispatcher::ErrorAnswer, this,
            [this](const QString &text) { events << "error:" + text; });

    view = new FakeWindow(QStringLiteral("viewFormLink_7"), &events);
    connect(view, SIGNAL(RequestData(Enums::RCode, QByteArray)), window,
            SLOT(sendRequest(Enums::RCode, QByteArray)));
    connect(view, SIGNAL(RequestData(Enums::RCode, QByteArray, bool)), window,
            SLOT(sendRequest(Enums::RCode, QByteArray, bool)));

    // Error boxes are modal: note what each shows and close it.
    boxCloser = new QTimer;
    boxCloser->setInterval(5);
    connect(boxCloser, &QTimer::timeout, this, [this] {
        const auto boxes = window->findChildren<QMessageBox *>(QStringLiteral("answerError"));
        for (QMessageBox *box : boxes) {
            if (!box->isVisible())
                continue;
            boxTexts << box->text();
            boxFormats << box->textFormat();
            box->done(QMessageBox::Ok);
        }
    });
    boxCloser->start();
}

void tst_AnswerQueue::cleanup()
{
    delete boxCloser;
    delete view;
    thread->quit();
    thread->wait();
    delete worker;
    delete thread;
    delete window;
}

void tst_AnswerQueue::arrive(const packetUdp &p)
{
    worker->SetNext(p);
    QMetaObject::invokeMethod(worker, "sendNext", Qt::BlockingQueuedConnection);
    QCoreApplication::processEvents();
}

// Steps: "ask:<code>" (waits), "tell:<code>" (does not wait), "reset", and
// "<code>[/<sub-code>]:<data>" for a packet the worker receives.
void tst_AnswerQueue::run(const QString &step)
{
    const int colon = step.indexOf(QLatin1Char(':'));
    const QString head = step.left(colon);
    const QByteArray data = step.mid(colon + 1).toUtf8();
    if (step == QLatin1String("reset")) {
        window->ResetWaitUrgentCode();
    } else if (head == QLatin1String("ask")) {
        view->Ask(Enums::RCode(data.toInt()), "q");
    } else if (head == QLatin1String("tell")) {
        view->AskWithoutWaiting(Enums::RCode(data.toInt()), "q");
    } else {
        const QStringList codes = head.split(QLatin1Char('/'));
        arrive(packetUdp(qint8(codes.at(0).toInt()), qint8(codes.value(1).toInt()), 1, 0, data));
    }
}

void tst_AnswerQueue::requestsReachTheWorker()
{
    run(QStringLiteral("ask:4"));
    run(QStringLiteral("tell:8"));
    QTRY_COMPARE(worker->Requests(), QStringList({"4:q:1", "8:q:0"}));
    QCOMPARE(window->Dispatcher()->Requester(), view);
}

void tst_AnswerQueue::queue_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    const QString here = QStringLiteral("23:{\"action\":\"1\",\"objId\":\"7\"}");
    const QString elsewhere = QStringLiteral("23:{\"action\":\"1\",\"objId\":\"5\"}");
    const QString page = QStringLiteral("viewFormLink_7 4:page");

    QTest::newRow("awaited passes, others dropped, notice after reset")
        << QStringList{"ask:4", "8:vals", here, "4:page", "reset"}
        << QStringList{page, "notice:" + here.mid(3)};
    QTest::newRow("notice of another object is removed")
        << QStringList{"ask:4", "8:vals", elsewhere, "4:page", "reset"} << QStringList{page};
    QTest::newRow("walk that ends early does not deliver the notice")
        << QStringList{"ask:4", here, "2:{}", "reset"} << QStringList{"login"};
    QTest::newRow("login answer ends the wait")
        << QStringList{"ask:4", "2:{}", "8:vals"} << QStringList{"login", "viewFormLink_7 8:vals"};
    QTest::newRow("disconnect by the administrator at once")
        << QStringList{"ask:4", "3:16||;bye"} << QStringList{"message:16||;bye"};
    QTest::newRow("ordinary server message waits")
        << QStringList{"ask:4", "3:2||;hello", "4:page", "reset"}
        << QStringList{page, "message:2||;hello"};
    QTest::newRow("server notice waits, then shows")
        << QStringList{"ask:4", "37:Maintenance", "4:page", "reset"}
        << QStringList{page, "error:Maintenance"};
    QTest::newRow("relayed packet counts by its sub-code")
        << QStringList{"ask:4", "106/4:page"} << QStringList{page};
    QTest::newRow("not waiting: answers pass")
        << QStringList{"tell:8", "8:vals", "5:picker"} << QStringList{"viewFormLink_7 8:vals"};
    QTest::newRow("malformed server message stays, walk goes on")
        << QStringList{"tell:8", "3:a||;b||;c", "8:vals"} << QStringList{"viewFormLink_7 8:vals"};
    QTest::newRow("failure ends the wait and shows")
        << QStringList{"ask:4", "-116:", "8:vals"}
        << QStringList{"error:Unknown error -116", "viewFormLink_7 8:vals"};
    QTest::newRow("authorisation demand ends the wait")
        << QStringList{"ask:4", "-100:", "8:vals"} << QStringList{"auth", "viewFormLink_7 8:vals"};
}

void tst_AnswerQueue::queue()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    for (const QString &step : steps)
        run(step);
    QCOMPARE(events, expected);
}

void tst_AnswerQueue::refusedVersionShowsAllowedVersionsAndStartPage()
{
    run(QStringLiteral("-103:6.1.4, 6.1.5"));
    QTRY_COMPARE(boxTexts,
                 QStringList{"Your version of the program is forbidden to connect. Allowed "
                             "versions: 6.1.4, 6.1.5"});
    QTRY_COMPARE(worker->Cleared(), 1);
    auto *promo = window->findChild<QWidget *>(QStringLiteral("sdiPromo"));
    QVERIFY(promo && !promo->isHidden());
}

void tst_AnswerQueue::serverTextIsShownAsPlainText()
{
    const QString link = QStringLiteral("<a href=\"http://example.invalid\">Update now</a>");
    run(QStringLiteral("22:") + link);
    QTRY_COMPARE(boxTexts, QStringList{link});
    QCOMPARE(boxFormats, QList<Qt::TextFormat>{Qt::PlainText});
}

// The box that shows a failure must not hold the answer that brought it: answers behind it,
// and the windows waiting for them, go on while the user reads.
void tst_AnswerQueue::failureBoxLetsTheAnswerReturn()
{
    boxCloser->stop();
    // A box with a loop of its own would hang the test: this ends it and says so.
    bool nested = false;
    QTimer guard;
    connect(&guard, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && QThread::currentThread()->loopLevel() > 0) {
            nested = true;
            box->done(QMessageBox::Ok);
        }
    });
    guard.start(10);

    run(QStringLiteral("ask:4"));
    run(QStringLiteral("-116:"));
    run(QStringLiteral("8:vals"));
    QVERIFY(!nested);
    QCOMPARE(events, QStringList({"error:Unknown error -116", "viewFormLink_7 8:vals"}));
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->objectName(), QStringLiteral("answerError"));
    QCOMPARE(box->text(), QStringLiteral("Unknown error -116"));

    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(tst_AnswerQueue)
#include "tst_answerqueue.moc"
