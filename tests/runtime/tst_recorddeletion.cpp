#include "../widgets/fakehost.h"
#include "formulas/usefulfunctions.h"
#include "runtime/recorddeletion.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A host whose project folder is a folder of the test.
class folderHost : public fakeHost
{
public:
    QDir Dir(const QString &, bool) const override { return QDir(project); }
    QString project;
};
} // namespace

class tst_RecordDeletion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void moveToTrash_data();
    void moveToTrash();

private:
    QTemporaryDir m_data;
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_RecordDeletion::initTestCase()
{
    QVERIFY(m_data.isValid());
    QDir(m_data.path()).mkpath(QStringLiteral("Trash/files"));
    QDir(m_data.path()).mkpath(QStringLiteral("Trash/info"));
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

void tst_RecordDeletion::moveToTrash_data()
{
    QTest::addColumn<int>("objId");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("a blank around an id") << 4 << QStringList{"12 ", " 13"} << QStringList{"14"};
    QTest::newRow("what is no record id stays")
        << 4 << QStringList{"-1", "x", "", "99"} << QStringList{"12", "13", "14"};
    QTest::newRow("another object's folders stay")
        << 5 << QStringList{"12"} << QStringList{"12", "13", "14"};
}

void tst_RecordDeletion::moveToTrash()
{
    QFETCH(int, objId);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, left);
    QTemporaryDir project;
    QVERIFY(project.isValid());
    for (const char *id : {"12", "13", "14"})
        QVERIFY(QDir(project.path()).mkpath(QStringLiteral("_files/4/%1").arg(id)));
    folderHost host;
    host.project = project.path();
    recordDeletion::MoveFilesToTrash(&host, objId, ids);
    QCOMPARE(QDir(project.path() + "/_files/4").entryList(QDir::Dirs | QDir::NoDotAndDotDot), left);
}

QTEST_MAIN(tst_RecordDeletion)
#include "tst_recorddeletion.moc"
