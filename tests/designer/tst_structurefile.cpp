// The structure file as the store writes it: its layout, the system object 0, and a reader
// that knows nothing of the program.
#include "structure/structurefile.h"
#include "structure/structurestore.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "storage/tirnzip.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
const structureFile::systemNames Names{QStringLiteral("~Objects and forms"),
                                       QStringLiteral("Detail"), QStringLiteral("Name2")};

QJsonObject written(const QString &folder)
{
    return QJsonDocument::fromJson(tirnZip::UnzipFile(structureFile::FilePath(folder))).object();
}
} // namespace

class tst_StructureFile : public QObject
{
    Q_OBJECT
private slots:
    void emptyProject();
    void constantsAndOrder();
    void readableElsewhere();
};

void tst_StructureFile::emptyProject()
{
    QTemporaryDir dir;
    structureStore store;
    structureFile file;
    QVERIFY(file.Save(store, dir.path(), Names));
    const QJsonObject system{
        {"id", 0}, {"n", "~Objects and forms"}, {"t", 1}, {"lp", true}, {"t_d", "Detail"},
    };
    const QJsonObject root = written(dir.path());
    QCOMPARE(root.value("ver").toString(), QStringLiteral("6.1"));
    QVERIFY(!root.contains("CC"));
    QCOMPARE(root.value("VF").toArray(), QJsonArray());
    QCOMPARE(root.value("MM").toObject(),
             (QJsonObject{{"nid", 1}, {"seq", ""}, {"ML", QJsonArray()}}));
    const QJsonObject objects = root.value("OO").toObject();
    QCOMPARE(objects.value("nid").toInt(-1), 1);
    QCOMPARE(objects.value("seq").toString("?"), QString());
    const QJsonArray list = objects.value("OL").toArray();
    QCOMPARE(list.size(), 1);
    const QJsonObject zero = list.first().toObject();
    for (auto it = system.begin(); it != system.end(); ++it)
        QCOMPARE(zero.value(it.key()), it.value());
    const QJsonArray fields = zero.value("FF").toObject().value("FL").toArray();
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first().toObject().value("t").toInt(), 1);
    QCOMPARE(fields.first().toObject().value("id").toInt(), 1);
    QCOMPARE(fields.first().toObject().value("n").toString(), QStringLiteral("Name2"));

    // The system object stays in the store, first, and is not made twice.
    QCOMPARE(store.objList.size(), 1);
    QCOMPARE(store.FindObj(0), store.objList.first());
    QVERIFY(file.Save(store, dir.path(), Names));
    QCOMPARE(written(dir.path()).value("OO").toObject().value("OL").toArray().size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Tirn6_1.tst"});
}

void tst_StructureFile::constantsAndOrder()
{
    QTemporaryDir dir;
    structureStore store;
    store.projInfo.name = "Shop";
    store.projInfo.remarks = "Notes";
    store.projectConstants.insert("Tax", "20");
    store.AddObject(new omObject(3, "Clients", 1));
    store.AddObject(new omObject(1, "Goods", 1));
    store.ofOrder = {3, 1};
    structureFile file;
    QVERIFY(file.Save(store, dir.path(), Names));
    const QJsonObject root = written(dir.path());
    QCOMPARE(root.value("pname").toString(), QStringLiteral("Shop"));
    QCOMPARE(root.value("prem").toString(), QStringLiteral("Notes"));
    QCOMPARE(root.value("CC").toArray(), (QJsonArray{QJsonObject{{"n", "Tax"}, {"v", "20"}}}));
    QCOMPARE(root.value("OO").toObject().value("seq").toString(), QStringLiteral("3,1"));
    QCOMPARE(root.value("OO").toObject().value("nid").toInt(), 4);
    QCOMPARE(store.objList.first()->id, 0);
}

// Past its four-byte length, the file is plain zlib data holding plain JSON.
void tst_StructureFile::readableElsewhere()
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QTemporaryDir dir;
    structureStore store;
    store.projInfo.name = QStringLiteral("Магазин");
    structureFile file;
    QVERIFY(file.Save(store, dir.path(), Names));
    QProcess process;
    process.start(python, {"-c",
                           "import json, sys, zlib\n"
                           "data = open(sys.argv[1], 'rb').read()\n"
                           "root = json.loads(zlib.decompress(data[4:]).decode('utf-8'))\n"
                           "print(root['ver'], root['pname'], root['OO']['nid'],\n"
                           "      [o['id'] for o in root['OO']['OL']], root['VF'],\n"
                           "      root['MM']['ML'])\n",
                           structureFile::FilePath(dir.path())});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
             QStringLiteral("6.1 Магазин 1 [0] [] []"));
}

QTEST_GUILESS_MAIN(tst_StructureFile)
#include "tst_structurefile.moc"
