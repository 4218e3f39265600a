// Requests answered by the stand-in over a project folder, compared with local work on a copy
// of the same folder; the login answer and how the stand-in opens a project folder.
#include "testconnection.h"

#include "core/answerhandler.h"
#include "core/const.h"
#include "core/enums.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "engine/dera.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "network/dtlsassociation.h"
#include "network/packetudp.h"
#include "standinengine.h"
#include "standinmanager.h"
#include "standinrelay.h"
#include "storage/db.h"
#include "storage/tirnzip.h"
#include "workerharness.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

namespace {
constexpr int Clients = 300;
constexpr int PageSize = 40;

// One answer as it left the engine or arrived from the worker.
struct noted
{
    int code;
    QByteArray text;
};

QString fields(const QStringList &items)
{
    return items.join(Str::Sep2());
}

// Cities (3) with a name; clients (5) with a name, a credit, a date and a link to a city.
QList<omObject *> shopObjects()
{
    auto *cities = new omObject(3, QStringLiteral("Cities"), 2);
    cities->type = Enums::OT_List;
    cities->AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
    auto *clients = new omObject(5, QStringLiteral("Clients"), 5);
    clients->type = Enums::OT_List;
    clients->AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
    clients->AppendField(omField::createField(Enums::FT_Number, 2, QStringLiteral("Credit")));
    clients->AppendField(omField::createField(Enums::FT_Date, 3, QStringLiteral("Since")));
    auto *city = static_cast<omObjLinkField *>(
        omField::createField(Enums::FT_Object, 4, QStringLiteral("City")));
    city->objectId = 3;
    clients->AppendField(city);
    return {cities, clients};
}

bool insert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
            const QVariantList &values)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                      .arg(table, columns.join(QLatin1Char(',')),
                           QStringLiteral(",?").repeated(values.size() - 1)));
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// The shop's database as the schema layer makes it, with its records; empty on success.
QString writeDatabase(const QString &file, const QList<omObject *> &objects)
{
    TestConnection connection(file);
    if (!connection.opened())
        return QStringLiteral("database not opened");
    QSqlDatabase db = connection.db();
    for (const omObject *object : objects) {
        QString error = DB::CreateTableWithPK(&db, object->id);
        if (error.isEmpty())
            error = DB::AddColumns(&db, object);
        if (!error.isEmpty())
            return error;
    }
    bool ok = connection.exec(QStringLiteral("BEGIN"));
    for (const char *city : {"R\xc4\xabga", "Tallinn", "Vilnius"})
        ok = ok &&
             insert(db, QStringLiteral("t3"), {QStringLiteral("f1")}, {QString::fromUtf8(city)});
    const QStringList columns{QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                              QStringLiteral("f4")};
    for (int i = 1; ok && i <= Clients; ++i) {
        const QString name = i % 7 == 0 ? QStringLiteral("\xc4\x92riks %1").arg(i)
                                        : QStringLiteral("Client %1").arg(i);
        const QVariant city = i % 4 == 0 ? QVariant(QVariant::Int) : QVariant(i % 3 + 1);
        ok = insert(db, QStringLiteral("t5"), columns, {name, i * 1.25, 2459000 + i * 3, city});
    }
    ok = ok && connection.exec(QStringLiteral("COMMIT"));
    return ok ? QString() : QStringLiteral("records not written");
}

QByteArray structureText(const QList<omObject *> &objects)
{
    QJsonArray list;
    for (omObject *object : objects)
        list.append(object->ToJsonObject());
    const QJsonObject root{
        {QStringLiteral("ver"), QStringLiteral("6.1")},
        {QStringLiteral("pname"), QStringLiteral("Shop")},
        {QStringLiteral("OO"), QJsonObject{{QStringLiteral("nid"), 6},
                                           {QStringLiteral("seq"), QStringLiteral("3,5")},
                                           {QStringLiteral("OL"), list}}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QStringList files = QDir(from).entryList(QDir::Files);
    for (const QString &file : files) {
        if (!QFile::copy(QDir(from).filePath(file), QDir(to).filePath(file)))
            return false;
    }
    return true;
}

void setSetting(const QString &folder, const QString &key, const QVariant &value)
{
    QSettings settings(QDir(folder).filePath(Const::INIFile()), QSettings::IniFormat);
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
}

// Hands requests to the engine and notes every answer as it leaves the engine.
class notingEngine : public requestEngine
{
public:
    notingEngine(requestEngine *engine, QList<noted> *answers)
        : m_engine(engine), m_answers(answers)
    {}

    void RunBatch(Enums::RCode code, const QStringList &requests, const Responder &respond) override
    {
        m_engine->RunBatch(code, requests, note(respond));
    }
    void ProcessRequest(Enums::RCode code, const QByteArray &data,
                        const Responder &respond) override
    {
        m_engine->ProcessRequest(code, data, note(respond));
    }

private:
    Responder note(const Responder &respond)
    {
        return [this, respond](int code, const QByteArray &data, int number) {
            m_answers->append({code, data});
            respond(code, data, number);
        };
    }

    requestEngine *m_engine;
    QList<noted> *m_answers;
};

// A record window: what it is handed, and the failures its main window shows.
class answerLog : public QObject, public answerHandler
{
public:
    explicit answerLog(requestDispatcher *dispatcher)
    {
        setObjectName(QStringLiteral("formSdi5"));
        connect(dispatcher, &requestDispatcher::ErrorAnswer, this,
                [this](const QString &message) { lines << QStringLiteral("failure ") + message; });
    }

    void HandleAnswer(int code, const QByteArray &data) override
    {
        lines << QString::number(code) + QLatin1Char(' ') + QString::fromUtf8(data);
    }

    QStringList lines;
};
} // namespace

class tst_StandinEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void loginAnswerCarriesTheProject();
    void answersMatchLocalWork_data();
    void answersMatchLocalWork();
    void projectFolders_data();
    void projectFolders();
    void connectionStaysOnItsThread();

private:
    QString folder(const QString &name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;
    QByteArray m_structure;

    standinEngine m_served;
    std::unique_ptr<standinManager> m_manager;
    std::unique_ptr<standinRelay> m_relay;
    std::unique_ptr<workerHarness> m_harness;
    std::unique_ptr<requestDispatcher> m_networkWork;
    std::unique_ptr<answerLog> m_networkWindow;
    QList<noted> m_networkAnswers;
    QList<QByteArray> m_loginAnswers;

    standinProject m_localProject;
    std::unique_ptr<Dera> m_localEngine;
    std::unique_ptr<requestDispatcher> m_localWork;
    std::unique_ptr<answerLog> m_localWindow;
    QList<noted> m_localAnswers;
};

// The shop folder, a copy the stand-in serves and a copy local work opens; the worker logged
// in to the stand-in.
void tst_StandinEngine::initTestCase()
{
    QVERIFY(m_root.isValid());
    TestConnection::registerDriver();
    const QString shop = folder(QStringLiteral("Shop"));
    QVERIFY(QDir().mkpath(shop));
    const QList<omObject *> objects = shopObjects();
    m_structure = structureText(objects);
    const QString written = writeDatabase(QDir(shop).filePath(DB::DBFile()), objects);
    qDeleteAll(objects);
    QCOMPARE(written, QString());
    QVERIFY(
        tirnZip::ZipFile(QDir(shop).filePath(DB::StructFile()), QString::fromUtf8(m_structure)));
    setSetting(shop, QStringLiteral("Properties/PageSize"), PageSize);
    QVERIFY(copyFolder(shop, folder(QStringLiteral("Served"))));
    QVERIFY(copyFolder(shop, folder(QStringLiteral("Local"))));

    QVERIFY2(m_served.Open(folder(QStringLiteral("Served"))),
             qPrintable(m_served.Project().ErrorText()));
    m_manager = std::make_unique<standinManager>(DtlsAssociation::DefaultPreSharedKey());
    m_served.Serve(m_manager.get());
    m_manager->SetLifetime(120000);
    QVERIFY(m_manager->Start());
    m_relay =
        std::make_unique<standinRelay>(m_manager.get(), DtlsAssociation::DefaultPreSharedKey());
    m_relay->SetLifetime(120000);
    QVERIFY(m_relay->Start());

    QVERIFY2(m_localProject.Open(folder(QStringLiteral("Local"))),
             qPrintable(m_localProject.ErrorText()));
    m_localEngine =
        std::make_unique<Dera>(&m_localProject, [this] { return m_localProject.Database(); });
    m_localWork = std::make_unique<requestDispatcher>();
    m_localWork->SetWorkLocal([] { return true; });
    m_localWork->SetEngine(std::make_unique<notingEngine>(m_localEngine.get(), &m_localAnswers));
    m_localWindow = std::make_unique<answerLog>(m_localWork.get());

    m_harness = std::make_unique<workerHarness>(workerHarness::FastParams(m_relay->HelloPort()));
    m_networkWork = std::make_unique<requestDispatcher>();
    m_networkWork->SetWorkLocal([] { return false; });
    m_networkWork->SetWorker(m_harness->Worker());
    m_networkWindow = std::make_unique<answerLog>(m_networkWork.get());
    connect(m_networkWork.get(), &requestDispatcher::LoginAnswer, this,
            [this](const QByteArray &data) { m_loginAnswers << data; });
    // What the main window does with every packet the worker hands over.
    m_harness->onPacket = [this](const packetUdp &p) {
        m_networkAnswers.append({p.EffectiveCode(), p.Payload});
        m_networkWork->addToQueue(p.EffectiveCode(), p.Number, p.Payload);
    };
    m_harness->Connect(QStringLiteral("anna"), QStringLiteral("secret"));
    QTRY_COMPARE_WITH_TIMEOUT(m_loginAnswers.size(), 1, 10000);
}

void tst_StandinEngine::cleanupTestCase()
{
    if (m_harness)
        m_harness->Finish(true);
    m_harness.reset();
    m_relay.reset();
    m_manager.reset();
    m_localWork.reset();
    m_localEngine.reset();
}

void tst_StandinEngine::loginAnswerCarriesTheProject()
{
    QCOMPARE(m_loginAnswers.size(), 1);
    const QJsonObject answer = QJsonDocument::fromJson(m_loginAnswers.first()).object();
    QVERIFY(answer.value(QStringLiteral("CID")).toString().toUInt() > 0);
    QCOMPARE(answer.value(QStringLiteral("PageSize")).toString(), QString::number(PageSize));
    QCOMPARE(QByteArray::fromBase64(answer.value(QStringLiteral("Struct")).toString().toLatin1()),
             m_structure);
}

void tst_StandinEngine::answersMatchLocalWork_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("request");
    // The codes of the answers, in order: a failure may come before the batch's answer.
    QTest::addColumn<QList<int>>("codes");

    const QString columns = QStringLiteral("5||.0||:5||.1||:5||.2||:5||.3||:5||.4||,3||.1");
    const auto list = [&columns](const QString &filter, const QString &paging,
                                 const QString &sort) {
        return fields({QStringLiteral("5"), QStringLiteral("L"), QStringLiteral("t5"), columns,
                       filter, paging, sort});
    };
    const auto detail = [&columns](const QString &id) {
        return fields({QStringLiteral("5"), QStringLiteral("D"), id, columns});
    };
    const auto card = [](const QString &table, const QString &subCode, const QString &payload) {
        return fields({QStringLiteral("5"), table, subCode, payload});
    };
    const QString then = Str::Sep1();
    const int listCode = Enums::RC_List;
    const int cardCode = Enums::RC_ReadModal;
    const int add = Enums::RC_Add;
    const int edit = Enums::RC_Edit;

    QTest::newRow("list: first page and its detail")
        << listCode << list(QString(), "40||,0", "0:1:ASC") + then + detail(QString())
        << QList<int>{listCode};
    QTest::newRow("list: filtered second page ordered by the linked city")
        << listCode << list("2||,2||.>=100;", "40||,40", "0:4:ASC:3:1") << QList<int>{listCode};
    QTest::newRow("list: every record, an answer of many pieces")
        << listCode << list(QString(), QString(), "1:2:DESC") << QList<int>{listCode};
    QTest::newRow("list: positioned on a record")
        << listCode << list("100||,77||.-1", "40||,0", "0:1:ASC") + then + detail(QString())
        << QList<int>{listCode};
    QTest::newRow("list: refused paging keeps an empty place")
        << listCode << list(QString(), "0||,0", QString()) + then + detail(QString())
        << QList<int>{-listCode, listCode};
    QTest::newRow("detail page") << listCode << detail("14") << QList<int>{listCode};
    QTest::newRow("card: values of two objects")
        << cardCode
        << card("t5", "1", "7||:1||:2||:3||:4") + then + fields({"3", "t3", "1", "1||:1"})
        << QList<int>{cardCode};
    QTest::newRow("card: next number and uniqueness")
        << cardCode
        << card("t5", "2", "2||,1||,2") + then + card(QString(), "7", "0||:1||,Client 12")
        << QList<int>{cardCode};
    QTest::newRow("card: field of the linked record")
        << cardCode << card(QString(), "3", "4||,3||,1||,5") << QList<int>{cardCode};
    QTest::newRow("card: the record lock is refused")
        << cardCode << card("t5", "0", "2") << QList<int>{-cardCode, cardCode};
    QTest::newRow("card: a sub-code that is no number ends the batch")
        << cardCode << card("t5", "one", "2") << QList<int>{-cardCode};
    QTest::newRow("add") << add
                         << fields({"5", "t5",
                                    "1||,\xc5\x8c"
                                    "la||:2||,12.5||:3||,2459100||:4||,2",
                                    QString(), "key"})
                         << QList<int>{add};
    QTest::newRow("list: positioned on the added record")
        << listCode
        << list(QStringLiteral("100||,%1||.-1").arg(Clients + 1), "40||,0", "0:1:ASC") + then +
               detail(QString())
        << QList<int>{listCode};
    QTest::newRow("edit") << edit
                          << fields({"5", "t5", "1||,Client 14 renamed||:4||,", QString(), "key",
                                     "14"})
                          << QList<int>{edit};
    QTest::newRow("detail page after the edit") << listCode << detail("14") << QList<int>{listCode};
    QTest::newRow("edit of a record that is not there")
        << edit << fields({"5", "t5", "1||,Nobody", QString(), "key", "999"})
        << QList<int>{-edit, edit};
}

// The same request once through the worker to the stand-in and once to local work: the answers,
// as they arrive and as the window is handed them, are the same byte for byte.
void tst_StandinEngine::answersMatchLocalWork()
{
    QFETCH(int, code);
    QFETCH(QString, request);
    QFETCH(QList<int>, codes);
    const QByteArray data = request.toUtf8();

    m_localAnswers.clear();
    m_localWindow->lines.clear();
    m_localWork->sendRequest(m_localWindow.get(), Enums::RCode(code), data, true);
    QList<int> localCodes;
    for (const noted &answer : qAsConst(m_localAnswers))
        localCodes << answer.code;
    QCOMPARE(localCodes, codes);

    m_networkAnswers.clear();
    m_networkWindow->lines.clear();
    m_networkWork->sendRequest(m_networkWindow.get(), Enums::RCode(code), data, true);
    QTRY_VERIFY_WITH_TIMEOUT(m_networkAnswers.size() >= m_localAnswers.size() &&
                                 m_networkWindow->lines.size() >= m_localWindow->lines.size(),
                             10000);
    // Nothing more is on its way.
    QTest::qWait(30);

    QCOMPARE(m_networkAnswers.size(), m_localAnswers.size());
    for (int i = 0; i < m_localAnswers.size(); ++i) {
        QCOMPARE(m_networkAnswers.at(i).code, m_localAnswers.at(i).code);
        QCOMPARE(m_networkAnswers.at(i).text, m_localAnswers.at(i).text);
    }
    QCOMPARE(m_networkWindow->lines, m_localWindow->lines);
    QVERIFY(m_harness->timeouts.isEmpty());
}

void tst_StandinEngine::projectFolders_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("pageSize");
    // The start of the error text; empty when the folder opens.
    QTest::addColumn<QString>("error");

    QTest::newRow("as built") << "none" << PageSize << QString();
    QTest::newRow("no page size in the settings") << "no page size" << 500 << QString();
    QTest::newRow("no settings file") << "no settings" << 500 << QString();
    QTest::newRow("encrypted, its key in the settings") << "key" << PageSize << QString();
    QTest::newRow("encrypted, another key in the settings")
        << "wrong key" << 0 << QStringLiteral("Cannot open database");
    QTest::newRow("no database") << "no database" << 0 << QStringLiteral("No database in");
    QTest::newRow("structure with errors")
        << "broken structure" << 0 << QStringLiteral("Structure contains errors");
}

void tst_StandinEngine::projectFolders()
{
    QFETCH(QString, change);
    QFETCH(int, pageSize);
    QFETCH(QString, error);
    const QString project = folder(QStringLiteral("Case %1").arg(QTest::currentDataTag()));
    QVERIFY(copyFolder(folder(QStringLiteral("Shop")), project));
    const QString database = QDir(project).filePath(DB::DBFile());
    if (change == QLatin1String("no page size")) {
        setSetting(project, QStringLiteral("Properties/PageSize"), QVariant());
    } else if (change == QLatin1String("no settings")) {
        QVERIFY(QFile::remove(QDir(project).filePath(Const::INIFile())));
    } else if (change == QLatin1String("key") || change == QLatin1String("wrong key")) {
        QVERIFY(QFile::remove(database));
        {
            TestConnection encrypted(database, QStringLiteral("k-1"));
            QVERIFY(encrypted.opened());
            QVERIFY(encrypted.exec(QStringLiteral("CREATE TABLE t3 (f0 INTEGER PRIMARY KEY)")));
        }
        setSetting(project, QStringLiteral("Properties/DbKey"),
                   change == QLatin1String("key") ? QStringLiteral("k-1") : QStringLiteral("k-2"));
    } else if (change == QLatin1String("no database")) {
        QVERIFY(QFile::remove(database));
    } else if (change == QLatin1String("broken structure")) {
        QVERIFY(
            tirnZip::ZipFile(QDir(project).filePath(DB::StructFile()), QStringLiteral("{oops")));
    }

    standinEngine engine;
    QCOMPARE(engine.Open(project), error.isEmpty());
    QVERIFY2(engine.Project().ErrorText().startsWith(error),
             qPrintable(engine.Project().ErrorText()));
    if (!error.isEmpty()) {
        QVERIFY(engine.Project().Objects().isEmpty());
        // Nothing was made in the folder.
        QCOMPARE(QFileInfo::exists(database), change != QLatin1String("no database"));
        return;
    }
    QCOMPARE(engine.Project().PageSize(), pageSize);
    QCOMPARE(engine.Project().StructureText(), m_structure);
    QCOMPARE(engine.Project().Objects().size(), 2);
    const QList<standinAnswer> answers =
        engine.Answer(Enums::RC_ReadModal, fields({"3", "t3", "1", "1||:1"}).toUtf8());
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().code, int(Enums::RC_ReadModal));
}

// Served from another thread, the engine gets no connection and fails; the thread that opened
// the project is served as before.
void tst_StandinEngine::connectionStaysOnItsThread()
{
    standinEngine engine;
    QVERIFY(engine.Open(folder(QStringLiteral("Shop"))));
    const QByteArray request =
        fields({"5", "L", "t5", "5||.0||:5||.1", QString(), "2||,0", "0:1:ASC"}).toUtf8();
    QList<standinAnswer> elsewhere;
    QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::exec: database not open");
    std::thread other([&] { elsewhere = engine.Answer(Enums::RC_List, request); });
    other.join();
    QCOMPARE(elsewhere.size(), 2);
    QCOMPARE(elsewhere.first().code, -int(Enums::RC_List));
    QCOMPARE(elsewhere.last().text, QByteArray());

    const QList<standinAnswer> here = engine.Answer(Enums::RC_List, request);
    QCOMPARE(here.size(), 1);
    QCOMPARE(here.first().text, QByteArray("L||;300||;300||;1||;1||,Client 1||:10||,Client 10"));
}

QTEST_GUILESS_MAIN(tst_StandinEngine)
#include "tst_standinengine.moc"
