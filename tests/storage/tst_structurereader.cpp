#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "storage/structurereader.h"
#include "storage/tirnzip.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {
QJsonObject object(int id, const QString &name)
{
    return QJsonObject{
        {"id", id},
        {"n", name},
        {"t", 1},
        {"FF", QJsonObject{{"nid", 2},
                           {"FL", QJsonArray{QJsonObject{{"id", 1}, {"n", "Name"}, {"t", 1}}}}}}};
}

QJsonObject structure()
{
    return QJsonObject{
        {"ver", "6.1"},
        {"pname", "Store"},
        {"prem", "Notes"},
        {"CC", QJsonArray{QJsonObject{{"n", "Tax"}, {"v", "20"}},
                          QJsonObject{{"n", "City"}, {"v", "Riga"}},
                          QJsonObject{{"n", "Tax"}, {"v", "21"}}}},
        {"OO", QJsonObject{{"nid", 9},
                           {"seq", "3,1,3,,2"},
                           {"OL", QJsonArray{object(0, "~Objects and forms"), object(1, "Clients"),
                                             object(2, "Orders")}}}},
        {"VF", QJsonArray{QJsonObject{{"t", 1}, {"id", 3}, {"n", "List"}, {"oid", 1}},
                          QJsonObject{{"t", 7}, {"id", 4}, {"n", "Unknown kind"}},
                          QJsonObject{{"t", 1}, {"id", 5}, {"oid", 1}},
                          QJsonObject{{"id", 6}, {"n", "No kind"}}}},
        {"MM", QJsonObject{{"nid", 3},
                           {"seq", "2,1"},
                           {"ML", QJsonArray{QJsonObject{{"t", 1}, {"id", 1}, {"n", "Set"}},
                                             QJsonObject{{"id", 7}, {"n", "No kind"}},
                                             QJsonObject{{"t", 10}, {"id", 2}, {"n", "Url"}}}}}}};
}

QByteArray text(const QJsonObject &json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

template <typename T> QList<int> ids(const QList<T *> &items)
{
    QList<int> result;
    for (const T *item : items)
        result << item->id;
    return result;
}
} // namespace

class tst_StructureReader : public QObject
{
    Q_OBJECT
private slots:
    void readsWholeStructure();
    void emptyOrderFollowsObjectsThenForms();
    void macroOrderOfOtherSizeIsRebuilt();
    void refusals_data();
    void refusals();
    void projectFolder_data();
    void projectFolder();
    void serverStructure_data();
    void serverStructure();
    void takenElementsBelongToTheCaller();
};

void tst_StructureReader::readsWholeStructure()
{
    structureReader reader;
    QCOMPARE(reader.ReadText(text(structure()), "Store"), structureReader::Loaded);
    QVERIFY(reader.ErrorText().isEmpty());
    QCOMPARE(ids(reader.Objects()), (QList<int>{0, 1, 2}));
    QCOMPARE(reader.Objects().at(1)->name, QStringLiteral("Clients"));
    QCOMPARE(reader.Objects().at(1)->fields.size(), 1);
    // Forms without kind or name, and kinds the factory does not make, are skipped.
    QCOMPARE(ids(reader.Forms()), QList<int>{3});
    QCOMPARE(reader.Forms().first()->objectId, 1);
    QCOMPARE(ids(reader.Macros()), (QList<int>{1, 2}));
    QCOMPARE(reader.Macros().at(1)->type, Enums::MacroT_UrlEncode);
    QCOMPARE(reader.Order(), (QList<int>{3, 1, 2}));
    QCOMPARE(reader.MacroOrder(), (QList<int>{2, 1}));
    QCOMPARE(reader.NextId(), 9);
    QCOMPARE(reader.NextMacroId(), 3);
    QCOMPARE(reader.Constants().value("Tax"), QStringLiteral("21"));
    QCOMPARE(reader.Constants().value("City"), QStringLiteral("Riga"));
    QCOMPARE(reader.Info().name, QStringLiteral("Store"));
    QCOMPARE(reader.Info().version, QStringLiteral("6.1"));
    QCOMPARE(reader.Info().remarks, QStringLiteral("Notes"));
}

void tst_StructureReader::emptyOrderFollowsObjectsThenForms()
{
    QJsonObject json = structure();
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "");
    json.insert("OO", objects);
    json.remove("MM");
    structureReader reader;
    QCOMPARE(reader.ReadText(text(json), "Store"), structureReader::Loaded);
    // The system object 0 is left out.
    QCOMPARE(reader.Order(), (QList<int>{1, 2, 3}));
    QVERIFY(reader.MacroOrder().isEmpty());
}

void tst_StructureReader::macroOrderOfOtherSizeIsRebuilt()
{
    QJsonObject json = structure();
    QJsonObject macros = json.value("MM").toObject();
    macros.insert("seq", "2");
    json.insert("MM", macros);
    structureReader reader;
    QCOMPARE(reader.ReadText(text(json), "Store"), structureReader::Loaded);
    QCOMPARE(reader.MacroOrder(), (QList<int>{1, 2}));
}

void tst_StructureReader::refusals_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");

    const auto withVersion = [](const QJsonValue &version) {
        QJsonObject json = structure();
        json.insert("ver", version);
        return text(json);
    };
    QJsonObject withoutVersion = structure();
    withoutVersion.remove("ver");
    const QString upgrade = QStringLiteral(
        " Project Store version %1\nTo bring the data structure to version 6.1 follow:\n"
        "1. in the program of %1 version - export to .tpr archive\n"
        "2. in current program - import from .tpr archive");
    const QString later =
        QStringLiteral("Project was created in a later version - opening is impossible.");

    QTest::newRow("empty text") << QByteArray() << int(structureReader::Failed)
                                << QStringLiteral("Structure contains errors");
    QTest::newRow("not JSON") << QByteArray("{oops") << int(structureReader::Failed)
                              << QStringLiteral("Structure contains errors");
    QTest::newRow("empty object") << QByteArray("{}") << int(structureReader::Failed)
                                  << QStringLiteral("Structure contains errors");
    QTest::newRow("array") << QByteArray("[1]") << int(structureReader::Failed)
                           << QStringLiteral("Structure contains errors");
    QTest::newRow("6.0") << withVersion("6.0") << int(structureReader::Loaded) << QString();
    QTest::newRow("6.10") << withVersion("6.10") << int(structureReader::Loaded) << QString();
    QTest::newRow("null version") << withVersion(QJsonValue::Null) << int(structureReader::Loaded)
                                  << QString();
    QTest::newRow("6.2") << withVersion("6.2") << int(structureReader::Failed) << later;
    QTest::newRow("7.0") << withVersion("7.0") << int(structureReader::Failed)
                         << upgrade.arg("7.0");
    QTest::newRow("5.2") << withVersion("5.2") << int(structureReader::Failed)
                         << upgrade.arg("5.2");
    QTest::newRow("no version") << text(withoutVersion) << int(structureReader::Failed)
                                << upgrade.arg("3");

    for (const char *part : {"OO", "MM"}) {
        for (const char *key : {"nid", "seq"}) {
            QJsonObject json = structure();
            QJsonObject inner = json.value(part).toObject();
            inner.insert(key, QJsonValue::Null);
            json.insert(part, inner);
            QTest::addRow("null %s of %s", key, part)
                << text(json) << int(structureReader::Failed) << QString();
        }
    }
}

void tst_StructureReader::refusals()
{
    QFETCH(QByteArray, data);
    QFETCH(int, result);
    QFETCH(QString, error);
    structureReader reader;
    QCOMPARE(int(reader.ReadText(data, "Store")), result);
    QCOMPARE(reader.ErrorText(), error);
    // Elements read before a failure are not handed over with it.
    if (result != structureReader::Loaded) {
        QVERIFY(reader.Objects().isEmpty());
        QVERIFY(reader.Forms().isEmpty());
        QVERIFY(reader.Macros().isEmpty());
    }
}

void tst_StructureReader::projectFolder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("error");
    const QString broken = QStringLiteral("The structure is broken. A copy is in the file %1");
    const QString errors = QStringLiteral("Structure contains errors");
    const QByteArray packed = qCompress(text(structure()), 9);
    const QList<QPair<const char *, QByteArray>> damaged{
        {"not packed", QByteArray("not compressed")},
        {"cut short", packed.left(packed.size() / 2)},
        {"zero bytes", QByteArray()},
        {"packs nothing", qCompress(QByteArray(), 9)},
    };
    for (const auto &row : damaged) {
        QTest::addRow("%s, with copy", row.first) << row.second << true << broken;
        QTest::addRow("%s, no copy", row.first) << row.second << false << errors;
    }
    QTest::newRow("packs an array") << qCompress("[1]", 9) << true << errors;
    QTest::newRow("packs {}") << qCompress("{}", 9) << false << errors;
    // The text ends at a NUL.
    QTest::newRow("packs a NUL first") << qCompress(QByteArray("\0{}", 3), 9) << true << errors;
}

// Only a missing file is a new project; one that is there and gives no structure is refused.
void tst_StructureReader::projectFolder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, copy);
    QFETCH(QString, error);
    QTemporaryDir dir;
    structureReader reader;
    QCOMPARE(reader.ReadProject(dir.path(), "Store"), structureReader::NoStructure);
    QVERIFY(reader.ErrorText().isEmpty());

    const QString file = dir.filePath("Tirn6_1.tst");
    QVERIFY(tirnZip::ZipFile(file, QString::fromUtf8(text(structure()))));
    QCOMPARE(reader.ReadProject(dir.path(), "Store"), structureReader::Loaded);
    QCOMPARE(reader.Objects().size(), 3);

    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(damaged.write(bytes), qint64(bytes.size()));
    damaged.close();
    if (copy) {
        QFile bak(file + ".bak");
        QVERIFY(bak.open(QIODevice::WriteOnly));
    }
    QCOMPARE(reader.ReadProject(dir.path(), "Store"), structureReader::Failed);
    QCOMPARE(reader.ErrorText(), error.arg(QDir::toNativeSeparators(file + ".bak")));
    QVERIFY(reader.Objects().isEmpty());
}

void tst_StructureReader::serverStructure_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<int>>("macroOrder");

    QJsonObject later = structure();
    later.insert("ver", "9.0");
    QJsonObject noOrder = structure();
    QJsonObject objects = noOrder.value("OO").toObject();
    objects.insert("seq", "");
    noOrder.insert("OO", objects);
    QJsonObject shortMacros = structure();
    QJsonObject macros = shortMacros.value("MM").toObject();
    macros.insert("seq", "2");
    shortMacros.insert("MM", macros);

    QTest::newRow("allowed 2 and 5")
        << text(structure()) << QList<int>{5, 2} << int(structureReader::Loaded) << QList<int>{2}
        << QList<int>{2, 1};
    QTest::newRow("all allowed") << text(structure()) << QList<int>{1, 2, 3}
                                 << int(structureReader::Loaded) << QList<int>{3, 1, 2}
                                 << QList<int>{2, 1};
    QTest::newRow("no version check")
        << text(later) << QList<int>{1} << int(structureReader::Loaded) << QList<int>{1}
        << QList<int>{2, 1};
    QTest::newRow("empty order stays empty")
        << text(noOrder) << QList<int>{1, 2} << int(structureReader::Loaded) << QList<int>()
        << QList<int>{2, 1};
    QTest::newRow("macro order as read")
        << text(shortMacros) << QList<int>{1} << int(structureReader::Loaded) << QList<int>{1}
        << QList<int>{2};
    QTest::newRow("array") << QByteArray("[1]") << QList<int>{1} << int(structureReader::Failed)
                           << QList<int>() << QList<int>();
    QTest::newRow("not JSON") << QByteArray("{oops") << QList<int>{1}
                              << int(structureReader::Failed) << QList<int>() << QList<int>();
    QTest::newRow("empty object") << QByteArray("{}") << QList<int>{1}
                                  << int(structureReader::Loaded) << QList<int>() << QList<int>();
}

void tst_StructureReader::serverStructure()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<int>, allowed);
    QFETCH(int, result);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, macroOrder);
    structureReader reader;
    QCOMPARE(int(reader.ReadServerText(data, allowed)), result);
    QCOMPARE(reader.Order(), order);
    QCOMPARE(reader.MacroOrder(), macroOrder);
    if (result == structureReader::Loaded && data != "{}") {
        // Elements not allowed are still loaded.
        QCOMPARE(ids(reader.Objects()), (QList<int>{0, 1, 2}));
        QCOMPARE(ids(reader.Forms()), QList<int>{3});
    }
}

void tst_StructureReader::takenElementsBelongToTheCaller()
{
    QList<omObject *> objects;
    {
        structureReader reader;
        QCOMPARE(reader.ReadText(text(structure()), "Store"), structureReader::Loaded);
        objects = reader.TakeObjects();
        QVERIFY(reader.Objects().isEmpty());
    }
    // Still alive after the reader went away.
    QCOMPARE(objects.at(2)->name, QStringLiteral("Orders"));
    qDeleteAll(objects);
}

QTEST_GUILESS_MAIN(tst_StructureReader)
#include "tst_structurereader.moc"
