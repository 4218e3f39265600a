// Writes records through the engine until it is killed, for tst_deracrash. Called with the
// database file and "create", it makes the tables and ten clients and ends. Called with the
// file and a run number, it adds and edits orders for ever and prints every answered write:
// "A <id> <value>" after an add, "E <id> <value>" after an edit. Values grow from run to run.
#include "derafixture.h"

#include "model/omobjlinkfield.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>

namespace {
constexpr int Clients = 10;
constexpr qlonglong ValuesPerRun = 1000000;
// A child nobody kills stops by itself.
constexpr int MaxWrites = 200000;

// Orders (1) with a name, a value and a client (field 3, linked back by the client's field 1).
void buildModel(testStructure *structure)
{
    omObject *orders = structure->AddObject(1);
    testStructure::AddField(orders, Enums::FT_String, 1);
    testStructure::AddField(orders, Enums::FT_Number, 2);
    testStructure::AddLink(orders, 3, 2);
    static_cast<omObjLinkField *>(omObject::FindField(orders, 3))->backLinkFid = 1;
    testStructure::AddLink(structure->AddObject(2), 1, 1);
}

QString firstAnswer(const QList<engineAnswer> &answers, int code)
{
    return answers.size() == 1 && answers.first().code == code ? answers.first().text : QString();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    TestConnection::registerDriver();
    TestConnection connection(QString::fromLocal8Bit(argv[1]));
    if (!connection.opened())
        return 3;
    testStructure structure;
    buildModel(&structure);

    if (qstrcmp(argv[2], "create") == 0) {
        for (const omObject *object : structure.Objects()) {
            QSqlDatabase db = connection.db();
            if (!DB::CreateTableWithPK(&db, object->id).isEmpty() ||
                !DB::AddColumns(&db, object).isEmpty())
                return 4;
        }
        for (int i = 1; i <= Clients; ++i) {
            if (!connection.exec(QStringLiteral("INSERT INTO t2 (f0) VALUES (%1)").arg(i)))
                return 5;
        }
        return 0;
    }

    const qlonglong run = QByteArray(argv[2]).toLongLong();
    QList<engineAnswer> answers;
    Dera engine(&structure, [&connection] { return connection.db(); });
    const requestEngine::Responder respond = [&answers](int code, const QByteArray &data, int) {
        answers << engineAnswer{code, QString::fromUtf8(data)};
    };
    auto send = [&](Enums::RCode code, const QStringList &fields) {
        answers.clear();
        engine.RunBatch(code, {fields.join(Str::Sep2())}, respond);
        return firstAnswer(answers, code);
    };

    QRandomGenerator random(quint32(run) * 7919u + 17u);
    QStringList added;
    std::printf("ready\n");
    std::fflush(stdout);
    for (qlonglong value = run * ValuesPerRun; value < run * ValuesPerRun + MaxWrites; ++value) {
        if (added.isEmpty() || random.bounded(2) == 0) {
            const QString client = QString::number(1 + random.bounded(Clients));
            const QString id =
                send(Enums::RC_Add,
                     {QStringLiteral("1"), QStringLiteral("t1"),
                      QStringLiteral("1||,order %1||:2||,%1||:3||,%2").arg(value).arg(client),
                      QStringLiteral("2:1:%1:0").arg(client), QStringLiteral("key")});
            if (id.isEmpty())
                return 6;
            added << id;
            std::printf("A %s %lld\n", qPrintable(id), value);
        } else {
            const QString id = added.at(random.bounded(added.size()));
            const QString answer = send(Enums::RC_Edit, {QStringLiteral("1"), QStringLiteral("t1"),
                                                         QStringLiteral("2||,%1").arg(value),
                                                         QString(), QStringLiteral("key"), id});
            if (answer != id)
                return 7;
            std::printf("E %s %lld\n", qPrintable(id), value);
        }
        std::fflush(stdout);
    }
    return 0;
}
