// The archive rules without a window: converting older XML structures, flattening template
// folders, the export into archives and the tidying of unpacked older projects.
#include "formulas/usefulfunctions.h"
#include "storage/db.h"
#include "storage/tirnzip.h"
#include "structure/dbimporter.h"
#include "structure/olderformulanames.h"
#include "structure/projectarchive.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A minimal older structure: the root's attributes, then the inner text.
QString xml(const QString &rootAttributes, const QString &inner)
{
    return QStringLiteral("<?xml version=\"1.0\"?><base %1>%2</base>").arg(rootAttributes, inner);
}

const QString SystemObject = QStringLiteral("<o id=\"0\" n=\"System\"><FF nid=\"1\"/></o>");
QString listObject(int id)
{
    return QStringLiteral("<o id=\"%1\" n=\"Obj%1\"><FF nid=\"2\"><f t=\"1\" id=\"1\" n=\"Name\"/>"
                          "</FF></o>")
        .arg(id);
}
const QString ListForm = QStringLiteral("<VF><v t=\"1\" id=\"7\" n=\"Orders\" oid=\"3\"/></VF>");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QJsonObject structureOf(const QString &folder)
{
    return QJsonDocument::fromJson(DB::GetStructData5(folder)).object();
}
} // namespace

class tst_ProjectArchive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void conversion_data();
    void conversion();
    void secondConversionStartsEmpty();
    void templatesMoveUp();
    void exportable_data();
    void exportable();
    void archiveBytes_data();
    void archiveBytes();
    void exportKeepsTheProjectAndCarriesTheDialog_data();
    void exportKeepsTheProjectAndCarriesTheDialog();
    void failedExportLeavesNoArchive();
    void olderFilesTakeTheCurrentName();
    void resourcesMerge();
    void shippedFormulaNames();
    void formulaRenames_data();
    void formulaRenames();
    void olderFormulasKeepTheirText();

private:
    QString project(const QString &name) const { return root->filePath(name); }

    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<usefulFunctions> useful;
};

void tst_ProjectArchive::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

void tst_ProjectArchive::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
}

void tst_ProjectArchive::conversion_data()
{
    QTest::addColumn<QString>("structure");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QStringList>("constants");

    const QString objects =
        QStringLiteral("<OO nid=\"9\" seq=\"3,5,7\">") + SystemObject + listObject(3) +
        listObject(5) + QStringLiteral("</OO>") + ListForm;
    QTest::newRow("later version untouched")
        << xml("ver=\"6.2\"", objects) << false << QString() << QStringList();
    for (const char *version : {"6.1", "6.0", ""})
        QTest::newRow(qPrintable(QStringLiteral("version '%1'").arg(version)))
            << xml(QStringLiteral("ver=\"%1\"").arg(version), objects) << true << "3,5,7"
            << QStringList();
    QTest::newRow("no version") << xml(QString(), objects) << true << "3,5,7" << QStringList();
    QTest::newRow("order cleaned")
        << xml("ver=\"5.1\"", QStringLiteral("<OO nid=\"9\" seq=\"3,,5,3,x\">") + SystemObject +
                                  listObject(3) + listObject(5) + "</OO>" + ListForm)
        << true << "3,5,0" << QStringList();
    QTest::newRow("empty order filled")
        << xml("ver=\"5.1\"", QStringLiteral("<OO nid=\"9\" seq=\"\">") + SystemObject +
                                  listObject(3) + listObject(5) + "</OO>" + ListForm)
        << true << "3,5,7" << QStringList();
    QTest::newRow("no system object")
        << xml("ver=\"5.1\"", QStringLiteral("<OO nid=\"9\" seq=\"\">") + listObject(3) +
                                  listObject(5) + "</OO>" + ListForm)
        << false << QString() << QStringList();
    QTest::newRow("order without next id")
        << xml("ver=\"5.1\"", QStringLiteral("<OO seq=\"3\">") + SystemObject + listObject(3) +
                                  "</OO>")
        << false << QString() << QStringList();
    QTest::newRow("no objects") << xml("ver=\"5.1\"", ListForm) << false << QString()
                                << QStringList();
    QTest::newRow("constants, the later one kept")
        << xml("ver=\"5.1\"", QStringLiteral("<OO nid=\"9\" seq=\"3\">") + SystemObject +
                                  listObject(3) +
                                  "</OO><CC><c n=\"Tax\" v=\"10\"/><c v=\"lost\"/>"
                                  "<c n=\"Tax\" v=\"20\"/><c n=\"Empty\"/></CC>")
        << true << "3" << QStringList{"Empty=", "Tax=20"};
    QTest::newRow("not XML") << QStringLiteral("{\"ver\":\"6.1\"}") << false << QString()
                             << QStringList();
}

void tst_ProjectArchive::conversion()
{
    QFETCH(QString, structure);
    QFETCH(bool, converted);
    QFETCH(QString, seq);
    QFETCH(QStringList, constants);

    const QString folder = project(QStringLiteral("_import"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/Tirn6_1.tst");
    QVERIFY(tirnZip::ZipFile(file, structure));
    const QByteArray before = fileBytes(file);

    DBImporter importer(root->path());
    const projectInfo info(QStringLiteral("Old shop"), QString(), QStringLiteral("5.1"),
                           QStringLiteral("a & b"));
    QCOMPARE(importer.importXmlConvertToJson(QStringLiteral("_import"), info), converted);
    if (!converted) {
        QCOMPARE(fileBytes(file), before);
        return;
    }
    const QJsonObject top = structureOf(folder);
    QCOMPARE(top.value("ver").toString(), QStringLiteral("6.1"));
    QCOMPARE(top.value("pname").toString(), QStringLiteral("Old shop"));
    QCOMPARE(top.value("prem").toString(), QStringLiteral("a & b"));
    QCOMPARE(top.value("OO").toObject().value("seq").toString(), seq);
    QCOMPARE(top.value("OO").toObject().value("nid").toInt(), 9);
    QStringList stored;
    for (const QJsonValue &constant : top.value("CC").toArray())
        stored << constant.toObject().value("n").toString() + "=" +
                      constant.toObject().value("v").toString();
    stored.sort();
    QCOMPARE(stored, constants);
    QCOMPARE(top.contains("CC"), !constants.isEmpty());
    QVERIFY(!top.contains("MM"));
}

void tst_ProjectArchive::secondConversionStartsEmpty()
{
    DBImporter importer(root->path());
    const projectInfo info(QStringLiteral("P"), QString(), QString(), QString());
    for (const char *name : {"first", "second"})
        QVERIFY(QDir().mkpath(project(QLatin1String(name))));
    QVERIFY(tirnZip::ZipFile(project("first") + "/Tirn6_1.tst",
                             xml("ver=\"5.1\"", "<OO nid=\"9\" seq=\"3,5\">" + SystemObject +
                                                    listObject(3) + listObject(5) +
                                                    "</OO><CC><c n=\"A\" v=\"1\"/></CC>")));
    QVERIFY(tirnZip::ZipFile(project("second") + "/Tirn6_1.tst",
                             xml("ver=\"5.1\"", "<OO nid=\"4\" seq=\"\">" + SystemObject +
                                                    listObject(2) + "</OO>")));
    QVERIFY(importer.importXmlConvertToJson(QStringLiteral("first"), info));
    QVERIFY(importer.importXmlConvertToJson(QStringLiteral("second"), info));
    const QJsonObject top = structureOf(project("second"));
    QVERIFY(!top.contains("CC"));
    QCOMPARE(top.value("OO").toObject().value("seq").toString(), QStringLiteral("2"));
    QCOMPARE(top.value("OO").toObject().value("OL").toArray().size(), 2);
    QCOMPARE(top.value("VF").toArray().size(), 0);
}

void tst_ProjectArchive::templatesMoveUp()
{
    const QString folder = project(QStringLiteral("Shop"));
    QVERIFY(writeBytes(folder + "/3/.template/a.dotx", "new a"));
    QVERIFY(writeBytes(folder + "/3/.template/b.xltx", "b"));
    QVERIFY(writeBytes(folder + "/3/.template/sub/c.ott", "c"));
    QVERIFY(writeBytes(folder + "/3/a.dotx", "old a"));
    QVERIFY(writeBytes(folder + "/5/.template/d.dotx", "d"));
    QVERIFY(writeBytes(folder + "/7/e.dotx", "e"));

    DBImporter importer(root->path());
    QVERIFY(importer.processDotFolders(QStringLiteral("Shop")));
    QCOMPARE(fileBytes(folder + "/3/b.xltx"), QByteArray("b"));
    QCOMPARE(fileBytes(folder + "/3/sub/c.ott"), QByteArray("c"));
    // The clashing template stays where it was, and so does its folder.
    QCOMPARE(fileBytes(folder + "/3/a.dotx"), QByteArray("old a"));
    QCOMPARE(fileBytes(folder + "/3/.template/a.dotx"), QByteArray("new a"));
    QCOMPARE(fileBytes(folder + "/5/d.dotx"), QByteArray("d"));
    QVERIFY(!QFileInfo::exists(folder + "/5/.template"));
    QCOMPARE(fileBytes(folder + "/7/e.dotx"), QByteArray("e"));
}

void tst_ProjectArchive::exportable_data()
{
    QTest::addColumn<QByteArray>("structure");
    QTest::addColumn<bool>("exportable");

    QTest::newRow("6.1") << QByteArray("{\"ver\":\"6.1\"}") << true;
    QTest::newRow("6.0") << QByteArray("{\"ver\":\"6.0\"}") << true;
    QTest::newRow("5.1") << QByteArray("{\"ver\":\"5.1\"}") << false;
    QTest::newRow("7.0") << QByteArray("{\"ver\":\"7.0\"}") << false;
    QTest::newRow("no version") << QByteArray("{\"pname\":\"P\"}") << false;
    QTest::newRow("version not a text") << QByteArray("{\"ver\":6.1}") << false;
    QTest::newRow("XML") << QByteArray("<base ver=\"6.1\"/>") << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void tst_ProjectArchive::exportable()
{
    QFETCH(QByteArray, structure);
    QFETCH(bool, exportable);
    QCOMPARE(projectArchive::CanExport(structure), exportable);
}

void tst_ProjectArchive::archiveBytes_data()
{
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<bool>("corrupted");
    QTest::addColumn<int>("container");

    QTest::newRow("empty file") << QByteArray() << true << 0;
    QTest::newRow("seven zero bytes") << QByteArray(7, '\0') << true << 0;
    QTest::newRow("own container") << QByteArray("Tirn600") << false << 60;
    QTest::newRow("later container") << QByteArray("Tirn700") << false << 70;
    QTest::newRow("zip") << QByteArray("PK\x03\x04\x14\x00\x00", 7) << false << 0;
    QTest::newRow("one zero among text") << QByteArray("Tir\0" "600", 7) << false << 60;
}

void tst_ProjectArchive::archiveBytes()
{
    QFETCH(QByteArray, magic);
    QFETCH(bool, corrupted);
    QFETCH(int, container);
    QCOMPARE(projectArchive::Corrupted(magic), corrupted);
    QCOMPARE(projectArchive::ContainerVersion(magic), container);
    QVERIFY(projectArchive::LaterVersion(QStringLiteral("6.2")));
    QVERIFY(!projectArchive::LaterVersion(QStringLiteral("6.1")));
    QVERIFY(!projectArchive::LaterVersion(QStringLiteral("x")));
}

void tst_ProjectArchive::exportKeepsTheProjectAndCarriesTheDialog_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("withFiles");
    QTest::addColumn<bool>("filesFolder");
    QTest::addColumn<QString>("archiveName");
    QTest::addColumn<bool>("exported");

    QTest::newRow("6.1 with files") << "6.1" << true << true << "shop.v2.tbase" << true;
    QTest::newRow("6.0 without files") << "6.0" << false << true << "shop.tbase" << true;
    QTest::newRow("files asked, none there") << "6.1" << true << false << "a.b.tbase" << true;
    QTest::newRow("5.1") << "5.1" << true << true << "shop.tbase" << false;
    QTest::newRow("7.0") << "7.0" << true << true << "shop.tbase" << false;
}

void tst_ProjectArchive::exportKeepsTheProjectAndCarriesTheDialog()
{
    QFETCH(QString, version);
    QFETCH(bool, withFiles);
    QFETCH(bool, filesFolder);
    QFETCH(QString, archiveName);
    QFETCH(bool, exported);

    const QString folder = project(QStringLiteral("Shop"));
    QVERIFY(QDir().mkpath(folder));
    const QJsonObject own{{"ver", version}, {"pname", "Shop"}, {"prem", "own"}};
    QVERIFY(tirnZip::ZipFile(folder + "/Tirn6_1.tst",
                             QJsonDocument(own).toJson(QJsonDocument::Compact)));
    QVERIFY(writeBytes(folder + "/Tirn6_1.tdb", "database"));
    QVERIFY(writeBytes(folder + "/Tirn6_1.ini", "[General]\nkey=secret\n"));
    QVERIFY(writeBytes(folder + "/_resource/logo.png", "picture"));
    if (filesFolder)
        QVERIFY(writeBytes(folder + "/_files/5/1/a.pdf", "pdf"));
    const QByteArray structureBefore = fileBytes(folder + "/Tirn6_1.tst");

    QTemporaryDir out;
    const QString archive = out.filePath(archiveName);
    const projectInfo info(QStringLiteral("Shop archive"), archive, QStringLiteral("6.1"),
                           QStringLiteral("first  last"));
    const QString error = projectArchive::Export(folder, info, withFiles);
    QCOMPARE(error.isEmpty(), exported);
    QCOMPARE(fileBytes(folder + "/Tirn6_1.tst"), structureBefore);
    const QString filesArchive = projectArchive::FilesArchive(archive);
    QCOMPARE(QFileInfo(filesArchive).fileName(),
             QFileInfo(archiveName).completeBaseName() + QStringLiteral(".tfiles"));
    if (!exported) {
        QVERIFY(QDir(out.path()).isEmpty());
        return;
    }
    QVERIFY(!fileBytes(archive).contains("secret"));
    const QString unpacked = out.filePath(QStringLiteral("unpacked"));
    QVERIFY(tirnZip::UnzipFolder(archive, unpacked));
    const QJsonObject carried = structureOf(unpacked);
    QCOMPARE(carried.value("pname").toString(), QStringLiteral("Shop archive"));
    QCOMPARE(carried.value("prem").toString(), QStringLiteral("first  last"));
    QCOMPARE(carried.value("ver").toString(), QStringLiteral("6.1"));
    QCOMPARE(fileBytes(unpacked + "/Tirn6_1.tdb"), QByteArray("database"));
    QCOMPARE(fileBytes(unpacked + "/_resource/logo.png"), QByteArray("picture"));
    QVERIFY(!QFileInfo::exists(unpacked + "/Tirn6_1.ini"));
    QVERIFY(!QFileInfo::exists(unpacked + "/_files"));
    QCOMPARE(QFileInfo::exists(filesArchive), withFiles && filesFolder);
    if (withFiles && filesFolder) {
        QVERIFY(tirnZip::UnzipFolder(filesArchive, out.filePath("files")));
        QCOMPARE(fileBytes(out.filePath("files/5/1/a.pdf")), QByteArray("pdf"));
    }
}

void tst_ProjectArchive::failedExportLeavesNoArchive()
{
    const QString folder = project(QStringLiteral("Shop"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(tirnZip::ZipFile(folder + "/Tirn6_1.tst", "{\"ver\":\"6.1\"}"));
    QVERIFY(writeBytes(folder + "/Tirn6_1.tdb", "database"));
    QVERIFY(writeBytes(folder + "/_files/1/1/a.txt", "a"));
    QTemporaryDir out;

    // The main archive's folder is missing; then the attached files' archive cannot be written
    // because a folder stands where it would go.
    const QString missing = out.filePath(QStringLiteral("none/shop.tbase"));
    QVERIFY(!projectArchive::Export(folder, projectInfo("S", missing, "6.1", ""), false).isEmpty());
    QVERIFY(!QFileInfo::exists(missing));

    const QString archive = out.filePath(QStringLiteral("shop.tbase"));
    QVERIFY(QDir().mkpath(out.filePath(QStringLiteral("shop.tfiles"))));
    QVERIFY(!projectArchive::Export(folder, projectInfo("S", archive, "6.1", ""), true).isEmpty());
    QVERIFY(QFileInfo(out.filePath(QStringLiteral("shop.tfiles"))).isDir());
    QCOMPARE(QDir(out.filePath(QStringLiteral("shop.tfiles"))).entryList(QDir::NoDotAndDotDot |
                                                                         QDir::AllEntries),
             QStringList());
}

void tst_ProjectArchive::olderFilesTakeTheCurrentName()
{
    const QString folder = project(QStringLiteral("_import"));
    QVERIFY(writeBytes(folder + "/Tirn5_1.tst", "structure"));
    QVERIFY(writeBytes(folder + "/Tirn5_1.tdb", "database"));
    QVERIFY(writeBytes(folder + "/Tirn4_5.log", "log"));
    QVERIFY(writeBytes(folder + "/Tirn5_1/inner.txt", "a folder keeps its name"));
    QCOMPARE(projectArchive::RenameOlderFiles(folder), QStringLiteral("Tirn5_1"));
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    QCOMPARE(names, (QStringList{"Tirn4_5.log", "Tirn6_1.tdb", "Tirn6_1.tst"}));
    QVERIFY(QFileInfo(folder + "/Tirn5_1").isDir());
    // With a current structure nothing is renamed.
    QVERIFY(writeBytes(folder + "/Tirn6_0.tdb", "older"));
    QCOMPARE(projectArchive::RenameOlderFiles(folder), QString());
    QVERIFY(QFileInfo::exists(folder + "/Tirn6_0.tdb"));
}

void tst_ProjectArchive::resourcesMerge()
{
    const QString both = project(QStringLiteral("both"));
    QVERIFY(writeBytes(both + "/.resource/a.png", "older a"));
    QVERIFY(writeBytes(both + "/.resource/b.jpg", "older b"));
    QVERIFY(writeBytes(both + "/.resource/notes.txt", "not a picture"));
    QVERIFY(writeBytes(both + "/_resource/a.png", "current a"));
    QVERIFY(projectArchive::MergeResources(both));
    QCOMPARE(fileBytes(both + "/_resource/a.png"), QByteArray("current a"));
    QCOMPARE(fileBytes(both + "/_resource/b.jpg"), QByteArray("older b"));
    QVERIFY(!QFileInfo::exists(both + "/_resource/notes.txt"));
    QVERIFY(!QFileInfo::exists(both + "/.resource"));

    const QString only = project(QStringLiteral("only"));
    QVERIFY(writeBytes(only + "/.resource/notes.txt", "kept"));
    QVERIFY(projectArchive::MergeResources(only));
    QCOMPARE(fileBytes(only + "/_resource/notes.txt"), QByteArray("kept"));
    QVERIFY(!QFileInfo::exists(only + "/.resource"));
    // A picture that cannot be copied keeps the older folder whole.
    const QString blocked = project(QStringLiteral("blocked"));
    QVERIFY(writeBytes(blocked + "/.resource/a.png", "older a"));
    QVERIFY(writeBytes(blocked + "/_resource", "a file, not a folder"));
    QVERIFY(!projectArchive::MergeResources(blocked));
    QCOMPARE(fileBytes(blocked + "/.resource/a.png"), QByteArray("older a"));
}

// The program's table of older function names: every row, in order, the pair without
// parentheses last.
void tst_ProjectArchive::shippedFormulaNames()
{
    const olderFormulaNames::Table &table = olderFormulaNames::Shipped();
    QCOMPARE(table.size(), 46);
    QCOMPARE(table.first(), qMakePair(QStringLiteral("Month("), QStringLiteral("MonthW(")));
    // The lower-case Ukrainian amount in words stays Ukrainian, as its capitalised neighbour.
    QVERIFY(table.contains(
        qMakePair(QStringLiteral("прописомГривеньКоп("), QStringLiteral("moneyW_UA("))));
    QVERIFY(table.contains(
        qMakePair(QStringLiteral("ПрописомГривеньКоп("), QStringLiteral("MoneyW_UA("))));
    QVERIFY(table.contains(qMakePair(QStringLiteral("Штрихкод("), QStringLiteral("Barcode("))));
    QCOMPARE(table.at(44), qMakePair(QStringLiteral("LongDate("), QStringLiteral("Date_EN(")));
    QCOMPARE(table.last(), qMakePair(QStringLiteral("MonthNumber"), QStringLiteral("Month")));
}

void tst_ProjectArchive::formulaRenames_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("rewritten");
    QTest::newRow("one call") << "[Прописью(Sum)]"
                              << "[NumW_RU(Sum)]";
    QTest::newRow("calls among text") << "[ПрописьюРублейКопеек(Sum)], [ПрописьюЖ(N)]."
                                      << "[MoneyW2_RU(Sum)], [NumW2_RU(N)].";
    QTest::newRow("case matters") << "[Month(D)] [month(D)]"
                                  << "[MonthW(D)] [monthW(D)]";
    // Month( became MonthW( before MonthNumber became Month: the current Month stays.
    QTest::newRow("renamed once") << "[MonthNumber(D)]+[Month(D)]"
                                  << "[Month(D)]+[MonthW(D)]";
    QTest::newRow("a Ukrainian amount in words") << "[прописомГривеньКоп(Sum)] [ПрописомГривеньКоп(Sum)]"
                                                 << "[moneyW_UA(Sum)] [MoneyW_UA(Sum)]";
    QTest::newRow("inside a longer name") << "[Substring(a)] [textual(b)] [xtext(c)]"
                                          << "[Substring(a)] [textual(b)] [xtext(c)]";
    // Older composite formulas call around a field reference outside the items.
    QTest::newRow("a call around a field") << "Прописью([Sum]) & month(s) & Month([D]),Прописью ([S])"
                                           << "NumW_RU([Sum]) & month(s) & MonthW([D]),Прописью ([S])";
    QTest::newRow("a formula that opens with a field in parentheses") << "([Sum]) Строчный([Name])"
                                                                      << "([Sum]) Lower([Name])";
    // A call around such a call is renamed as well, at any depth, through current names too;
    // a space or other text between the calls ends the chain.
    QTest::newRow("calls around a call around a field")
        << "Строчный(Группы([A])) & Строчный(Date(Группы(Прописью([B]))))"
        << "Lower(Group([A])) & Lower(Date(Group(NumW_RU([B]))))";
    QTest::newRow("a chain broken by text")
        << "Строчный (Группы([A])) Строчный(x Группы([B])) Строчный([C]+Группы(1))"
        << "Строчный (Group([A])) Строчный(x Group([B])) Lower([C]+Группы(1))";
    // The formula's own text, outside the items, is the user's.
    QTest::newRow("text outside the items") << "Term: [Term] month(s), Прописью(1) text(s)"
                                            << "Term: [Term] month(s), Прописью(1) text(s)";
    QTest::newRow("field references") << "[text] [Month] [MonthNumber] [Month(s]"
                                      << "[text] [Month] [MonthNumber] [Month(s]";
    // Only the name that opens an item calls a function: the argument and the branches of a
    // conditional item keep their text.
    QTest::newRow("conditional branches") << "[string(Kind=1?\"text(s)\":month(s))]"
                                          << "[String(Kind=1?\"text(s)\":month(s))]";
    QTest::newRow("a call in the argument") << "[Строчный(Группы(A))]"
                                            << "[Lower(Группы(A))]";
    QTest::newRow("an unclosed item") << "[Month(D) month(s)"
                                      << "[Month(D) month(s)";
    QTest::newRow("empty") << QString() << QString();
}

void tst_ProjectArchive::formulaRenames()
{
    QFETCH(QString, formula);
    QFETCH(QString, rewritten);
    QCOMPARE(olderFormulaNames::Rewrite(formula, olderFormulaNames::Shipped()), rewritten);
    // Formulas at any depth of an element, and nothing else.
    const QJsonObject element{{"n", formula},
                              {"FF", QJsonArray{QJsonObject{{"fla", formula}},
                                                QJsonObject{{"post_fla", formula}, {"d", 1}}}}};
    const QJsonObject expected{{"n", formula},
                               {"FF", QJsonArray{QJsonObject{{"fla", rewritten}},
                                                 QJsonObject{{"post_fla", rewritten}, {"d", 1}}}}};
    QCOMPARE(olderFormulaNames::RewriteElement(element, olderFormulaNames::Shipped()), expected);
}

// An older structure converted on import: the composite formulas, also one that opens with a
// field in parentheses or calls around a call, and the Hint text call the current functions and
// keep every word of their own.
void tst_ProjectArchive::olderFormulasKeepTheirText()
{
    const QString composite =
        QStringLiteral("Term: [Term] month(s), ends [month(End)]; [прописомГривеньКоп(Sum)]");
    const QString fields =
        QStringLiteral("<FF nid=\"7\"><f t=\"2\" id=\"1\" n=\"Term\"/><f t=\"3\" id=\"2\" "
                       "n=\"End\"/><f t=\"2\" id=\"3\" n=\"Sum\"/>"
                       "<f t=\"9\" id=\"4\" n=\"Note\" fla=\"%1\"/>"
                       "<f t=\"29\" id=\"5\" n=\"Tip\" fla=\"Text(s): [text(Note)]\"/>"
                       "<f t=\"9\" id=\"6\" n=\"Label\" fla=\"%2\"/></FF>")
            .arg(composite, QStringLiteral("([Term]) Строчный([Note]); Строчный(Группы([End]))"));
    const QString structure = xml(
        "ver=\"5.1\"", "<OO nid=\"9\" seq=\"3\">" + SystemObject +
                           "<o id=\"3\" n=\"Loans\">" + fields + "</o></OO>");
    const QString folder = project(QStringLiteral("_import"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(tirnZip::ZipFile(folder + QStringLiteral("/Tirn6_1.tst"), structure));

    DBImporter importer(root->path());
    const projectInfo info(QStringLiteral("Loans"), QString(), QStringLiteral("5.1"), QString());
    QVERIFY(importer.importXmlConvertToJson(QStringLiteral("_import"), info));
    QStringList formulas;
    for (const QJsonValue &object : structureOf(folder).value("OO").toObject().value("OL").toArray())
        for (const QJsonValue &field : object.toObject().value("FF").toObject().value("FL").toArray())
            if (field.toObject().contains("fla"))
                formulas << field.toObject().value("fla").toString();
    QCOMPARE(formulas,
             (QStringList{"Term: [Term] month(s), ends [monthW(End)]; [moneyW_UA(Sum)]",
                          "Text(s): [Text(Note)]", "([Term]) Lower([Note]); Lower(Group([End]))"}));
}

QTEST_GUILESS_MAIN(tst_ProjectArchive)
#include "tst_projectarchive.moc"
