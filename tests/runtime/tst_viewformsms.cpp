#include "../network/httpsstandin.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "core/const.h"
#include "fileitemclicks.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "listformproject.h"
#include "model/omformsms.h"
#include "network/smsgateways.h"
#include "network/smshelper.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "requestlog.h"
#include "runtime/arealist.h"
#include "runtime/ctrlfilter.h"
#include "runtime/formselect.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/sms/smsmailing.h"
#include "runtime/sms/viewformsms.h"
#include "widgets/hintwidget.h"
#include "windowtest.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("SmsMailing");
constexpr int Gateways = 1;
constexpr int Messages = 2;
constexpr int Contacts = 3;
constexpr int Deliveries = 4;
constexpr int Notes = 5;
constexpr int Mailing = 10;
constexpr int NoLink = 11;
// Messages: 1 with references, 2 without, 3 with three recipients ready to send.
constexpr int Greeting = 1;
constexpr int Plain = 2;
constexpr int Ready = 3;
const QString Accepted = QStringLiteral("smsru: 100 (Сообщение принято к отправке.)");
const QString Unknown = QStringLiteral("Outcome unknown, the message may have been sent: ");
// The gateways the stand-in answers for, by path.
const QStringList StandInGateways{"smsru", "smsc", "bytehand", "epochta", "mainsms", "unisender"};

void makeProject()
{
    QVERIFY(execute(
        Project,
        {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT)",
         "INSERT INTO t1 (f1, f2, f3) VALUES ('smsru', 'api_id=A, test=1', 'pw'), "
         "('smsc', 'login=L', 'pw')",
         "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
         "INSERT INTO t2 (f1, f2) VALUES ('Greeting', 'Hi [Name] [Born]'), "
         "('Plain', 'No \"brackets\" here'), ('Ready', 'x')",
         "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, f3 TEXT, f4 INTEGER)",
         QStringLiteral("INSERT INTO t3 (f1, f2, f3, f4) VALUES ('Ann', %1, '+100', 1), "
                        "('Bob', 0, '+200', 1), ('Cid', NULL, NULL, 1), "
                        "('Ann \"A\"', NULL, '+300', 1), ('Eve', NULL, '+400', 2)")
             .arg(QDate(2000, 2, 1).toJulianDay()),
         "CREATE TABLE t2_3 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 TEXT, "
         "f4 INTEGER, f5 TEXT, f6 TEXT)",
         "INSERT INTO t2_3 (f1, f2, f3) VALUES (3, 1, 'one'), (3, 2, 'two'), (3, 3, 'three')",
         "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    const QJsonObject shown{{"d", 1}, {"tab", 1}};
    QJsonObject deliveries = object(
        Deliveries, "Deliveries",
        QJsonArray{
            field(1, Enums::FT_Object, "Message", {{"oid", Messages}, {"in_link", true}}),
            field(2, Enums::FT_Object, "Contact", {{"oid", Contacts}, {"in_link", true}, {"d", 1}}),
            field(3, Enums::FT_String, "Text", {{"d", 1}}),
            field(4, Enums::FT_Date, "Sent on", {{"d", 1}}),
            field(5, Enums::FT_Time, "At", {{"d", 1}}),
            field(6, Enums::FT_String, "Result", {{"d", 1}})});
    deliveries.insert("t", Enums::OT_Link);
    const auto smsForm = [](int id, const QString &name, int recipients) {
        return QJsonObject{{"t", 5},       {"id", id},           {"n", name},    {"oid", Messages},
                           {"ttf", 2},     {"roid", recipients}, {"rpfid", 3},   {"rgfid", 4},
                           {"textFid", 3}, {"dateFid", 4},       {"timeFid", 5}, {"resFid", 6}};
    };
    QJsonObject json = structure(
        QJsonArray{object(Gateways, "SMS gateways",
                          QJsonArray{field(1, Enums::FT_String, "Name", shown),
                                     field(2, Enums::FT_String, "Parameters", shown),
                                     field(3, Enums::FT_String, "Password",
                                           {{"d", 1}, {"tab", 1}, {"sub", Enums::ST_Password}})}),
                   object(Messages, "Messages",
                          QJsonArray{field(1, Enums::FT_String, "Title",
                                           {{"d", 1}, {"tab", 1}, {"f", Enums::Filter_Below}}),
                                     field(2, Enums::FT_String, "Template", shown),
                                     field(3, Enums::FT_Hint, "Info",
                                           {{"d", 1}, {"fla", "[Title] to send"}})}),
                   object(Contacts, "Contacts",
                          QJsonArray{field(1, Enums::FT_String, "Name", shown),
                                     field(2, Enums::FT_Date, "Born", shown),
                                     field(3, Enums::FT_String, "Phone", shown),
                                     field(4, Enums::FT_Object, "Gateway",
                                           {{"d", 1}, {"tab", 1}, {"oid", Gateways}})}),
                   deliveries,
                   object(Notes, "Notes", QJsonArray{field(1, Enums::FT_String, "Note", shown)})},
        QJsonArray{smsForm(Mailing, "Mailing", Contacts), smsForm(NoLink, "No link", Notes)});
    QVERIFY(writeStructure(Project, json));
}
} // namespace

class tst_ViewFormSMS : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gatewayScan_data();
    void gatewayScan();
    void personalisedText();
    void formCheck_data();
    void formCheck();
    void loadChain_data();
    void loadChain();
    void gatewaysInRecordOrder();
    void addRecipients_data();
    void addRecipients();
    void addWithoutReferences();
    void sendAll();
    void stopAfterFirst();
    void droppedConnection();
    void resultNotStored_data();
    void resultNotStored();
    void sendOneRefusedDuringMailing();
    void closingAsks();
    void manyWithoutPhone();
    void deletingAMessageTakesItsRecipients();
    void filterLockedWhileSending();
    void notAcceptedAnswers_data();
    void notAcceptedAnswers();
    void recipientButtons();
    void clientGoesWithItsView();
    void hintButton();

private:
    viewFormSMS *open(int formId, int recId);
    avSublistEqual *recipients(viewFormSMS *view) const
    {
        return view->findChild<avSublistEqual *>();
    }
    QToolButton *button(viewFormSMS *view, const char *name) const
    {
        return view->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    QVariant stored(int linkRecId, int column);
    void waitIdle(viewFormSMS *view);

    std::unique_ptr<requestLog> m_log;
    httpsStandIn m_gateway;
};

void tst_ViewFormSMS::initTestCase()
{
    setUpOnce();
    remakeProjects(makeProject);
    QVERIFY(m_gateway.StartPlain());
}

void tst_ViewFormSMS::init()
{
    remakeProjects(makeProject);
    QFile::remove(Settings::GetGlobalIniPath());
    for (const QString &gateway : StandInGateways) {
        // The JSON POST gateway's address is whole; the others' queries follow it.
        QVERIFY(Settings::WriteKey(Settings::GetGlobalIniPath(), "SmsUrl_" + gateway,
                                   m_gateway.Address() + "/" + gateway +
                                       (gateway == "bytehand" ? "" : "?")));
    }
    // Long enough for a gateway that answers late on a busy machine; one test waits it out.
    QVERIFY(Settings::WriteKey(Settings::GetGlobalIniPath(), "SmsTimeout", 15));
    m_gateway.SetAnswer("/smsru", {200, "100\n2017-1"});
    m_gateway.SetAnswer("/smsc", {200, "OK - 1 SMS, ID - 1"});
    m_gateway.requests.clear();
    m_gateway.counts.clear();
    // Not openWindow: it would remove the gateway addresses just written.
    m_window = openProjectWindow(Project);
    QVERIFY(m_window);
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    m_log = requestLog::ofEvery<viewFormSMS>(m_window.get());
}

void tst_ViewFormSMS::cleanup()
{
    m_log.reset();
    closeWindow();
}

viewFormSMS *tst_ViewFormSMS::open(int formId, int recId)
{
    m_window->openSdiForm(formId, recId, QString(), false);
    return qobject_cast<viewFormSMS *>(m_window->formWindows.value(formId));
}

QVariant tst_ViewFormSMS::stored(int linkRecId, int column)
{
    QSqlQuery query(*m_window->GetDB(false));
    if (!query.exec(
            QStringLiteral("SELECT f%1 FROM t2_3 WHERE f0 = %2").arg(column).arg(linkRecId)) ||
        !query.next())
        return QVariant();
    return query.value(0);
}

void tst_ViewFormSMS::waitIdle(viewFormSMS *view)
{
    QTRY_VERIFY_WITH_TIMEOUT(!view->IsSending(), 60000);
}

void tst_ViewFormSMS::gatewayScan_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("notInService");
    QTest::addColumn<QStringList>("withoutParams");
    QTest::newRow("one of each")
        << "f0||+1||.f1||+smsru||.f2||+api_id=A||,f0||+2||.f1||+foo||.f2||+x||,"
           "f0||+3||.f1||+smsc||.f2||+"
        << QStringList{"1"} << QStringList{"foo"} << QStringList{"smsc"};
    QTest::newRow("names compare exactly")
        << "f0||+1||.f1||+SMSRU||.f2||+a||,f0||+2||.f1||+ smsru||.f2||+a" << QStringList()
        << QStringList{"SMSRU", " smsru"} << QStringList();
    QTest::newRow("broken columns are left out")
        << "f0||+4||.f1||+smsru||.f2||+a||+b||,||,f0||+5||.f1||+smsru||.f2||+p" << QStringList{"5"}
        << QStringList() << QStringList{"smsru"};
    QTest::newRow("empty answer") << "" << QStringList() << QStringList() << QStringList();
}

void tst_ViewFormSMS::gatewayScan()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, notInService);
    QFETCH(QStringList, withoutParams);
    const smsMailing::gatewayScan scan = smsMailing::ScanGateways(
        answer, smsGatewayTable::Build(), QStringLiteral("f1"), QStringLiteral("f2"));
    QCOMPARE(scan.gateways.keys(), accepted);
    QCOMPARE(scan.notInService, notInService);
    QCOMPARE(scan.withoutParams, withoutParams);
}

void tst_ViewFormSMS::personalisedText()
{
    const QMap<QString, QString> values{{"Name", "Ann \"A\""}, {"Born", ""}};
    QCOMPARE(smsMailing::Personalise("Hi [Name], [Name]! [Born][name]", values),
             QStringLiteral("Hi Ann \"A\", Ann \"A\"! [name]"));
    // A result can never add field items to the request that stores it.
    QCOMPARE(smsMailing::StorableValue("bad||:7||,x"), QStringLiteral("bad| |:7| |,x"));
    QCOMPARE(smsMailing::StorableValue("a|||b||||"), QStringLiteral("a| | |b| | | |"));
}

void tst_ViewFormSMS::formCheck_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("no template") << Mailing << "ttf"
                                 << "Field \"Template\" not set.";
    QTest::newRow("no phone") << Mailing << "rpfid"
                              << "Field \"Phone\" not set.";
    QTest::newRow("phone field gone") << Mailing << "rpfid=9"
                                      << "Object \"Contacts\" has no field \"Phone\".";
    QTest::newRow("no result field") << Mailing << "resFid"
                                     << "Service field \"Result\" not set.";
    QTest::newRow("text and result alike")
        << Mailing << "resFid=3"
        << "Service fields \"Text\" and \"Result\" refer to one field.";
    QTest::newRow("link object lacks a service field")
        << Mailing << "timeFid=9"
        << "Link object \"Deliveries\" has no service field \"Time\".";
    QTest::newRow("no link object") << NoLink << ""
                                    << "";
}

void tst_ViewFormSMS::formCheck()
{
    QFETCH(int, formId);
    QFETCH(QString, change);
    QFETCH(QString, message);
    auto *form = dynamic_cast<omFormSMS *>(m_window->FindForm(formId));
    QVERIFY(form);
    const QString key = change.section('=', 0, 0);
    const int value = change.contains('=') ? change.section('=', 1).toInt() : -1;
    if (key == "ttf")
        form->templateFid = value;
    else if (key == "rpfid")
        form->phoneFid = value;
    else if (key == "resFid")
        form->resultFid = value;
    else if (key == "timeFid")
        form->timeFid = value;
    boxAnswerer boxes({"OK"});
    viewFormSMS *view = open(formId, -1);
    QVERIFY(view);
    if (message.isEmpty()) {
        QTest::qWait(300);
        QVERIFY(boxes.seen.isEmpty());
    } else {
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first(), "Error|" + message);
    }
    QVERIFY(m_log->sent.isEmpty());
    QVERIFY(!m_window->IsProgressVisible());
    // Send does nothing while the form fails the check.
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    QVERIFY(!view->IsSending());
}

void tst_ViewFormSMS::loadChain_data()
{
    QTest::addColumn<bool>("queued");
    QTest::newRow("local engine") << false;
    QTest::newRow("answers through the queue") << true;
}

void tst_ViewFormSMS::loadChain()
{
    QFETCH(bool, queued);
    std::unique_ptr<listFormProject::delayedWorker> worker;
    if (queued) {
        worker = std::make_unique<listFormProject::delayedWorker>(m_window.get());
        m_window->Dispatcher()->SetWorker(worker.get());
        m_window->Dispatcher()->SetWorkLocal([] { return false; });
    }
    viewFormSMS *view = open(Mailing, Ready);
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("viewForm_10"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QVERIFY(m_log->sent.size() >= 3);
    const QStringList first = m_log->sent.at(0).second.split(Str::Sep1());
    QCOMPARE(m_log->sent.at(0).first, int(Enums::RC_List));
    QVERIFY2(first.value(0).startsWith("2||;L||;t2||;"), qPrintable(first.value(0)));
    QVERIFY2(first.value(1).startsWith("2||;D||;||;"), qPrintable(first.value(1)));
    QCOMPARE(m_log->of(Enums::RC_SMSGateways), QStringList{"t1||;f1,f2,f3"});
    QCOMPARE(m_log->sent.last().first, int(Enums::RC_List));
    const QStringList sublist = m_log->sent.last().second.split(Str::Sep2());
    QCOMPARE(sublist.mid(0, 3), (QStringList{"4", "SL.4", "t2_3"}));
    QCOMPARE(sublist.value(4), QStringLiteral("10||,1||.3"));
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QVERIFY(button(view, "ctrl_Send")->isEnabled());
    QVERIFY(!button(view, "ctrl_Stop")->isEnabled());
    QCOMPARE(recipients(view)->smsRows.value(1).value("3:3"), QStringLiteral("+100"));
    QCOMPARE(recipients(view)->smsRows.value(1).value("3:4"), QStringLiteral("1"));
    QCOMPARE(recipients(view)->smsRows.value(1).value("4:3"), QStringLiteral("one"));
    QVERIFY(!recipients(view)->smsRows.value(3).contains("3:3"));

    // A gateway record of an unknown name is told at the next load.
    QVERIFY(execute(Project, {"INSERT INTO t1 (f1, f2) VALUES ('foo', 'p')"}));
    boxAnswerer boxes({"OK"});
    view->LoadData(Ready, false);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith("|SMS gateway is not in service:\nfoo"),
             qPrintable(boxes.seen.first()));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    if (queued)
        m_window->Dispatcher()->SetWorker(nullptr);
}

// The gateways a warning names come in the order their records were saved, at every opening,
// whatever order the database would read them in otherwise.
void tst_ViewFormSMS::gatewaysInRecordOrder()
{
    QVERIFY(execute(Project, {"INSERT INTO t1 (f1, f2) VALUES ('zeta', 'p'), ('alpha', 'p'), "
                              "('mid', 'p')"}));
    boxAnswerer boxes({"OK", "OK"});
    viewFormSMS *view = open(Mailing, Ready);
    QVERIFY(view);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // SQLite's own switch for reading rows of no stated order the other way round.
    QSqlQuery reversed(*m_window->GetDB(false));
    QVERIFY(reversed.exec("PRAGMA reverse_unordered_selects = ON"));
    view->LoadData(Ready, false);
    QTRY_COMPARE(boxes.seen.size(), 2);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    const QString warning = QStringLiteral("|SMS gateway is not in service:\nzeta, alpha, mid");
    for (const QString &seen : qAsConst(boxes.seen))
        QVERIFY2(seen.endsWith(warning), qPrintable(seen));
}

void tst_ViewFormSMS::addRecipients_data()
{
    loadChain_data();
}

void tst_ViewFormSMS::addRecipients()
{
    QFETCH(bool, queued);
    std::unique_ptr<listFormProject::delayedWorker> worker;
    if (queued) {
        worker = std::make_unique<listFormProject::delayedWorker>(m_window.get());
        m_window->Dispatcher()->SetWorker(worker.get());
        m_window->Dispatcher()->SetWorkLocal([] { return false; });
    }
    viewFormSMS *view = open(Mailing, Greeting);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(recipients(view)->Table()->rowCount(), 0);
    m_log->sent.clear();
    QTest::mouseClick(recipients(view)->findChild<QToolButton *>("btn_Create"), Qt::LeftButton);
    formSelect *picker = nullptr;
    QTRY_VERIFY((picker = m_window->findChild<formSelect *>()) != nullptr);
    QTRY_VERIFY(picker->isVisible());
    QTableView *table = picker->findChild<QTableView *>();
    QTRY_COMPARE(table->model()->rowCount(), 5);
    QAbstractItemModel *model = table->model();
    for (int row : {0, 1, 3})
        QVERIFY(model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole));
    QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QStringList codes;
    for (const auto &request : qAsConst(m_log->sent))
        codes << QString::number(request.first);
    QCOMPARE(codes.join(' '), QStringLiteral("25 9 41 25 9 41 25 9 41"));

    QSqlQuery query(*m_window->GetDB(false));
    QVERIFY(query.exec("SELECT f2, f3 FROM t2_3 WHERE f1 = 1 ORDER BY f2"));
    QStringList texts;
    while (query.next())
        texts << query.value(0).toString() + "=" + query.value(1).toString();
    QCOMPARE(texts, (QStringList{"1=Hi Ann 01.02.2000", "2=Hi Bob 0", "4=Hi Ann \"A\" "}));
    QVERIFY(button(view, "ctrl_Send")->isEnabled());
    if (queued)
        m_window->Dispatcher()->SetWorker(nullptr);
}

void tst_ViewFormSMS::addWithoutReferences()
{
    viewFormSMS *view = open(Mailing, Plain);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_log->sent.clear();
    QTest::mouseClick(recipients(view)->findChild<QToolButton *>("btn_Create"), Qt::LeftButton);
    formSelect *picker = nullptr;
    QTRY_VERIFY((picker = m_window->findChild<formSelect *>()) != nullptr);
    QTableView *table = picker->findChild<QTableView *>();
    QTRY_COMPARE(table->model()->rowCount(), 5);
    QVERIFY(table->model()->setData(table->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 1);
    QCOMPARE(m_log->of(Enums::RC_ReadSMS).size(), 0);
    QSqlQuery query(*m_window->GetDB(false));
    QVERIFY(query.exec("SELECT f3 FROM t2_3 WHERE f1 = 2") && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("No \"brackets\" here"));
}

void tst_ViewFormSMS::sendAll()
{
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    auto *bar = view->findChild<QProgressBar *>("progressSend");
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, this, [&values](int value) { values << value; });
    const QTime before = QTime::currentTime();
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    QVERIFY(view->IsSending());
    waitIdle(view);
    const QTime after = QTime::currentTime();
    QCOMPARE(values, (QList<int>{33, 66, 99, 100}));
    QCOMPARE(m_gateway.counts.value("/smsru"), 2);
    QCOMPARE(stored(1, 6).toString(), Accepted);
    QCOMPARE(stored(2, 6).toString(), Accepted);
    QCOMPARE(stored(3, 6).toString(), QStringLiteral("Phone number is empty"));
    for (int id : {1, 2, 3}) {
        QCOMPARE(stored(id, 4).toLongLong(), QDate::currentDate().toJulianDay());
        const QString time = stored(id, 5).toString();
        QVERIFY(time == before.toString("HHmm") || time == after.toString("HHmm"));
    }
    QStringList pairs;
    for (const auto &pair : httpsStandIn::Pairs(m_gateway.requests.first().target))
        pairs << pair.first + "=" + pair.second;
    QVERIFY2(pairs.contains("to=+100") && pairs.contains("text=one"), qPrintable(pairs.join(' ')));
    QVERIFY(button(view, "ctrl_Send")->isEnabled());
}

void tst_ViewFormSMS::stopAfterFirst()
{
    m_gateway.SetAnswer("/smsru", {200, "100\n2017-1", false, false, false, 300});
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    QTest::mouseClick(button(view, "ctrl_Stop"), Qt::LeftButton);
    waitIdle(view);
    QCOMPARE(stored(1, 6).toString(), Accepted);
    QVERIFY(stored(2, 6).isNull());
    QCOMPARE(m_gateway.requests.size(), 1);
    QCOMPARE(view->findChild<QProgressBar *>("progressSend")->value(), 33);
}

// The second recipient's gateway drops the connection after reading the request: it is asked
// once, its record says the outcome is unknown, and the mailing goes on.
void tst_ViewFormSMS::droppedConnection()
{
    QVERIFY(execute(
        Project, {"UPDATE t3 SET f4 = 2 WHERE f0 = 2", "UPDATE t3 SET f3 = '+300' WHERE f0 = 3"}));
    m_gateway.SetAnswer("/smsc", {200, QByteArray(), false, true});
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    waitIdle(view);
    QCOMPARE(m_gateway.counts.value("/smsru"), 2);
    QCOMPARE(m_gateway.counts.value("/smsc"), 1);
    QCOMPARE(stored(1, 6).toString(), Accepted);
    const QString failure = stored(2, 6).toString();
    QVERIFY2(failure.startsWith("smsc: " + Unknown), qPrintable(failure));
    QCOMPARE(stored(3, 6).toString(), Accepted);
}

void tst_ViewFormSMS::resultNotStored_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("boxes");
    const QString refuse = QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF f6 ON t2_3 WHEN "
                                          "NEW.f0 = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The first recipient's message went out: the mailing ends there and the user is told.
    QTest::newRow("sent, not stored")
        << QStringList{refuse} << 1 << QStringList{QString(), QString(), QString()}
        << QStringList{Const::AppName() + "|The mailing has stopped: a result of sending could not be stored. "
                       "These recipients may have received their message, but it is not "
                       "recorded: +100"};
    // Nothing went out for the first recipient: the others are sent and stored.
    QTest::newRow("nothing sent, not stored")
        << QStringList{refuse, "UPDATE t3 SET f3 = NULL WHERE f0 = 1"} << 1
        << QStringList{QString(), Accepted, QStringLiteral("Phone number is empty")}
        << QStringList();
}

// A result the database does not take ends the mailing before another message goes out,
// unless nothing was sent for that recipient.
void tst_ViewFormSMS::resultNotStored()
{
    QFETCH(QStringList, statements);
    QFETCH(int, sent);
    QFETCH(QStringList, results);
    QFETCH(QStringList, boxes);
    QVERIFY(execute(Project, statements));
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    boxAnswerer answerer({"OK"});
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    waitIdle(view);
    QTRY_COMPARE(answerer.seen, boxes);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_gateway.requests.size(), sent);
    for (int id = 1; id <= 3; ++id)
        QCOMPARE(stored(id, 6).toString(), results.at(id - 1));
    QVERIFY(button(view, "ctrl_Send")->isEnabled());
    QVERIFY(!button(view, "ctrl_Stop")->isEnabled());
}

void tst_ViewFormSMS::sendOneRefusedDuringMailing()
{
    m_gateway.SetAnswer("/smsru", {200, "100\n2017-1", false, false, false, 300});
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    recipients(view)->Table()->selectRow(1);
    recipients(view)->findChild<QAction *>("act_Send")->trigger();
    // Hiding the view does not stop the mailing.
    view->hide();
    waitIdle(view);
    QCOMPARE(m_gateway.requests.size(), 2);
    QCOMPARE(stored(1, 6).toString(), Accepted);
    QCOMPARE(stored(2, 6).toString(), Accepted);
    QCOMPARE(stored(3, 6).toString(), QStringLiteral("Phone number is empty"));

    // Idle, the row's Send sends that one recipient alone.
    view->show();
    m_gateway.requests.clear();
    recipients(view)->Table()->selectRow(0);
    recipients(view)->findChild<QAction *>("act_Send")->trigger();
    waitIdle(view);
    QCOMPARE(m_gateway.requests.size(), 1);
    QCOMPARE(view->findChild<QProgressBar *>("progressSend")->value(), 100);
}

void tst_ViewFormSMS::closingAsks()
{
    m_gateway.SetAnswer("/smsru", {200, QByteArray(), true});
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    QVERIFY(view->IsSending());
    boxAnswerer boxes({"No"});
    QCloseEvent event;
    QApplication::sendEvent(m_window.get(), &event);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first(), QStringLiteral("Confirmation|Sending SMS messages. Cancel sending "
                                                "and close the program?"));
    QVERIFY(!event.isAccepted());
    QVERIFY(view->IsSending());
    QVERIFY(!m_window->IsClosing());
    QTest::mouseClick(button(view, "ctrl_Stop"), Qt::LeftButton);
    // The silent gateway's time runs out: the result is written and the loop ends.
    waitIdle(view);
    QVERIFY(!stored(1, 6).toString().isEmpty());
    QCOMPARE(m_gateway.requests.size(), 1);
}

// Recipients answered at once are taken one per event-loop turn, not one call level each.
void tst_ViewFormSMS::manyWithoutPhone()
{
    QStringList statements{"INSERT INTO t2 (f1, f2) VALUES ('Many', 'x')"};
    QStringList rows;
    for (int i = 0; i < 2000; ++i)
        rows << "(4, 3, 'x')";
    statements << "INSERT INTO t2_3 (f1, f2, f3) VALUES " + rows.join(", ");
    QVERIFY(execute(Project, statements));
    viewFormSMS *view = open(Mailing, 4);
    QTRY_COMPARE_WITH_TIMEOUT(recipients(view)->Table()->rowCount(), 2000, 60000);
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!view->IsSending(), 120000);
    QSqlQuery query(*m_window->GetDB(false));
    QVERIFY(query.exec("SELECT COUNT(*) FROM t2_3 WHERE f6 = 'Phone number is empty'") &&
            query.next());
    QCOMPARE(query.value(0).toInt(), 2000);
    QCOMPARE(view->findChild<QProgressBar *>("progressSend")->value(), 100);
}

void tst_ViewFormSMS::deletingAMessageTakesItsRecipients()
{
    // The message's attached files, and another message's that stay.
    QVERIFY(makeEmptyFile(folder(Project) + QStringLiteral("/_files/2/3/leaflet.pdf")));
    QVERIFY(makeEmptyFile(folder(Project) + QStringLiteral("/_files/2/1/kept.pdf")));
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QTableView *list = view->findChild<areaList *>()->findChild<QTableView *>();
    list->setFocus();
    boxAnswerer boxes({"Yes"});
    QTest::keyClick(list, Qt::Key_Delete);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("Delete record?"), qPrintable(boxes.seen.first()));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QSqlQuery query(*m_window->GetDB(false));
    QVERIFY(query.exec("SELECT COUNT(*) FROM t2 WHERE f0 = 3") && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    QVERIFY(query.exec("SELECT COUNT(*) FROM t2_3") && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    QVERIFY(!QDir(folder(Project)).exists(QStringLiteral("_files/2/3")));
    QVERIFY(QFile::exists(m_data.path() + QStringLiteral("/Trash/files/3/leaflet.pdf")));
    QVERIFY(QFile::exists(folder(Project) + QStringLiteral("/_files/2/1/kept.pdf")));
}

// A filter that would make another message current cannot be applied while the mailing runs:
// every recipient of the message being sent is sent to.
void tst_ViewFormSMS::filterLockedWhileSending()
{
    m_gateway.SetAnswer("/smsru", {200, "100\n2017-1", false, false, false, 300});
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    auto *title = view->findChild<QLineEdit *>("filterString_1");
    auto *apply = view->findChild<ctrlFilter *>()->findChild<QToolButton *>("btn_Apply");
    QVERIFY(title && apply);
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    QVERIFY(view->IsSending());
    QTest::keyClicks(title, "Greeting");
    QTest::keyClick(title, Qt::Key_Return);
    QTest::mouseClick(apply, Qt::LeftButton);
    waitIdle(view);
    QCOMPARE(m_gateway.counts.value("/smsru"), 2);
    QCOMPARE(stored(1, 6).toString(), Accepted);
    QCOMPARE(stored(2, 6).toString(), Accepted);
    QCOMPARE(stored(3, 6).toString(), QStringLiteral("Phone number is empty"));
    QCOMPARE(view->findChild<QProgressBar *>("progressSend")->value(), 100);
    QCOMPARE(view->CurrentRecordId(), Ready);

    // Idle, the filter works again.
    QTest::keyClicks(title, "Greeting");
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(view->CurrentRecordId(), Greeting);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 0);
}

void tst_ViewFormSMS::notAcceptedAnswers_data()
{
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("params");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    const QString moved = "The gateway answered with HTTP status 301";
    const QString unknown = "Unknown error";
    const QList<QPair<QString, QString>> gateways{{"bytehand", "id=1, key=K, from=S"},
                                                  {"epochta", "key=K, sender=S, privatekey=P"},
                                                  {"mainsms", "project=P, sender=S, privatekey=K"},
                                                  {"unisender", "api_key=K, sender=S"}};
    for (const auto &gateway : gateways) {
        QTest::addRow("%s redirect", qPrintable(gateway.first))
            << gateway.first << gateway.second << 301 << gateway.first + ": " + moved;
        QTest::addRow("%s web page", qPrintable(gateway.first))
            << gateway.first << gateway.second << 200 << gateway.first + ": " + unknown;
    }
}

// A redirect, or a web page in place of the gateway's own answer, is stored as a failure.
void tst_ViewFormSMS::notAcceptedAnswers()
{
    QFETCH(QString, gateway);
    QFETCH(QString, params);
    QFETCH(int, status);
    QFETCH(QString, result);
    httpsStandIn::answer answer{status, "<html><body>Moved</body></html>"};
    answer.contentType = "text/html; charset=utf-8";
    if (status == 301)
        answer.location = m_gateway.Address().toLatin1() + "/elsewhere";
    m_gateway.SetAnswer("/" + gateway.toLatin1(), answer);
    m_gateway.SetAnswer("/elsewhere", {200, "{}"});
    QVERIFY(execute(
        Project,
        {QStringLiteral("UPDATE t1 SET f1 = '%1', f2 = '%2' WHERE f0 = 1").arg(gateway, params)}));
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QTest::mouseClick(button(view, "ctrl_Send"), Qt::LeftButton);
    waitIdle(view);
    QCOMPARE(m_gateway.counts.value("/" + gateway.toLatin1()), 2);
    QCOMPARE(m_gateway.counts.value("/elsewhere"), 0);
    QCOMPARE(stored(1, 6).toString(), result);
    QCOMPARE(stored(2, 6).toString(), result);
}

// The recipients of a mailing have no Edit button; the row menu starts with Send.
void tst_ViewFormSMS::recipientButtons()
{
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_COMPARE(recipients(view)->Table()->rowCount(), 3);
    QVERIFY(!recipients(view)->findChild<QToolButton *>("btn_Create")->isHidden());
    QVERIFY(recipients(view)->findChild<QToolButton *>("btn_Edit")->isHidden());
    auto *send = recipients(view)->findChild<QAction *>("act_Send");
    QVERIFY(send);
    const QList<QAction *> actions = send->associatedWidgets().isEmpty()
                                         ? QList<QAction *>()
                                         : send->associatedWidgets().first()->actions();
    QStringList names;
    for (const QAction *action : actions)
        names << action->objectName();
    QCOMPARE(names, (QStringList{"act_Send", "act_Delete"}));
    const QImage expected = QIcon(":/ctrl/img/ctrl/form_sms.png").pixmap(16, 16).toImage();
    QCOMPARE(send->icon().pixmap(16, 16).toImage(), expected);
}

// The view's gateway client goes with the view.
void tst_ViewFormSMS::clientGoesWithItsView()
{
    const QList<SMSHelper *> before = m_window->findChildren<SMSHelper *>();
    viewFormSMS *view = open(Mailing, Ready);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QList<QPointer<SMSHelper>> made;
    for (SMSHelper *client : m_window->findChildren<SMSHelper *>()) {
        if (!before.contains(client))
            made << client;
    }
    QCOMPARE(made.size(), 1);
    delete view;
    QVERIFY(made.first().isNull());
}

// A Hint button of the messages' list shows its text, and the overlay its press showed goes
// with the answer, as in every other list.
void tst_ViewFormSMS::hintButton()
{
    viewFormSMS *view = open(Mailing, Ready);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *list = view->findChild<areaList *>();
    QVERIFY(list);
    auto *press = list->findChild<QPushButton *>(QStringLiteral("btn_3_%1").arg(Ready));
    QVERIFY(press && press->isEnabled());
    m_log->sent.clear();
    QTest::mousePress(press, Qt::LeftButton);
    QTest::mouseRelease(press, Qt::LeftButton);
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_FieldHint});
    auto *hint = list->findChild<hintWidget *>();
    QVERIFY(hint);
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(hint->Text(), QStringLiteral("Ready to send"));
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(!m_window->Dispatcher()->IsWaiting());
    hint->hide();
}

QTEST_MAIN(tst_ViewFormSMS)
#include "tst_viewformsms.moc"
