// Saving the structure from the designer page of the real main window, with the faults a
// save can meet: each leaves the previous file as it was and no copy behind.
#include "core/logger.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "structure/structurefile.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "projectfixture.h"
#include "storage/sqlitecipherdriver.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Shop");

QString structurePath()
{
    return folder(Project) + QStringLiteral("/Tirn6_1.tst");
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A folder the process cannot write into; root writes anyway.
bool folderRefusesWrites(const QString &path)
{
    QFile probe(path + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

// The disk steps of the save, each made to fail on demand.
class faultyFile : public structureFile
{
public:
    bool failCopy = false;
    bool failWrite = false;
    QByteArray readBackText;

protected:
    bool makeCopy(const QString &file, const QString &copy) override
    {
        return !failCopy && structureFile::makeCopy(file, copy);
    }
    QString writeBeside(const QString &target, const QByteArray &packed) override
    {
        return failWrite ? QString() : structureFile::writeBeside(target, packed);
    }
    QByteArray readBack(const QString &path) override
    {
        return readBackText.isNull() ? structureFile::readBack(path) : readBackText;
    }
};

// An operation whose element cannot be written.
class unwritableMacro : public omOperation
{
public:
    unwritableMacro() : omOperation(7, QStringLiteral("Broken")) {}
    QJsonObject ToJsonObject() override { return {}; }
};
} // namespace

class tst_DesignerSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void goodSave();
    void faults_data();
    void faults();

private:
    void openShop();

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
    std::unique_ptr<MainWindow> m_window;
    sdiObjects *m_page = nullptr;
};

void tst_DesignerSave::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_DesignerSave::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
}

void tst_DesignerSave::cleanup()
{
    QFile::setPermissions(folder(Project), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
}

void tst_DesignerSave::openShop()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    QVERIFY(writeStructure(
        Project, structure(QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")})})));
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    m_window->Init(QString());
    QVERIFY(m_window->LoadProject(Project));
    m_page = m_window->findChild<sdiObjects *>();
    QVERIFY(m_page);
}

void tst_DesignerSave::goodSave()
{
    openShop();
    QSignalSpy changed(m_page, &sdiObjects::StructChanged);
    m_page->ofOrder = {1};
    m_page->projInfo.remarks = QStringLiteral("Saved");
    QVERIFY(m_page->saveStructure());
    QCOMPARE(changed.count(), 1);
    const QJsonObject root = QJsonDocument::fromJson(tirnZip::UnzipFile(structurePath())).object();
    QCOMPARE(root.value("prem").toString(), QStringLiteral("Saved"));
    QCOMPARE(root.value("OO").toObject().value("OL").toArray().size(), 2);
    QVERIFY(!QFile::exists(structurePath() + ".bak"));
    QCOMPARE(QDir(folder(Project)).entryList({"Tirn6_1.tst*"}, QDir::Files),
             QStringList{"Tirn6_1.tst"});
}

void tst_DesignerSave::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    const QString copyFailed =
        QStringLiteral("Error save structure\nCannot make the safety copy %1 of the structure "
                       "file. Nothing was saved.")
            .arg(QDir::toNativeSeparators(structurePath() + ".bak"));
    QTest::newRow("navigation order an id short") << "short"
                                                  << "Error save structure";
    QTest::newRow("navigation order an id over") << "over"
                                                 << "Error save structure";
    QTest::newRow("element writes {}") << "empty element"
                                       << "Error save structure";
    QTest::newRow("read-only project folder") << "read-only" << copyFailed;
    QTest::newRow("read back unparsable") << "read back"
                                          << "Error save structure";
    QTest::newRow("safety copy fails") << "copy" << copyFailed;
    QTest::newRow("write fails") << "write"
                                 << "Error save structure";
}

void tst_DesignerSave::faults()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    openShop();
    auto file = std::make_unique<faultyFile>();
    faultyFile *faults = file.get();
    m_page->SetStructureFile(std::move(file));
    const QByteArray before = fileBytes(structurePath());
    m_page->ofOrder = {1};
    if (fault == "short")
        m_page->ofOrder.clear();
    else if (fault == "over")
        m_page->ofOrder << 9;
    else if (fault == "empty element")
        m_page->AddMacro(new unwritableMacro);
    else if (fault == "read back")
        faults->readBackText = "{\"OO\":";
    else if (fault == "copy")
        faults->failCopy = true;
    else if (fault == "write")
        faults->failWrite = true;
    else if (fault == "read-only") {
        QVERIFY(QFile::setPermissions(folder(Project), QFile::ReadOwner | QFile::ExeOwner));
        // Root is not stopped by permissions: the file system's refusals are made here.
        if (!folderRefusesWrites(folder(Project)))
            faults->failCopy = faults->failWrite = true;
    }

    QSignalSpy changed(m_page, &sdiObjects::StructChanged);
    QVERIFY(!m_page->saveStructure());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fileBytes(structurePath()), before);
    QCOMPARE(QDir(folder(Project)).entryList(QDir::Files | QDir::Hidden).filter("Tirn6_1.tst"),
             QStringList{"Tirn6_1.tst"});

    // The caller's report says what was kept.
    projectFixture::boxAnswerer answerer({"OK"});
    m_page->ReportSaveFailure();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().section('|', 1), message);
}

QTEST_MAIN(tst_DesignerSave)
#include "tst_designersave.moc"
