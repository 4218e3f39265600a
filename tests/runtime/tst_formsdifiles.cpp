#include "core/requestdispatcher.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "filechoice.h"
#include "listformproject.h"
#include "projectfixture.h"
#include "requestlog.h"
#include "runtime/arealist.h"
#include "runtime/sdi/formsdi.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("SdiFiles");
constexpr int Cities = 3;
constexpr int Clients = 5;
constexpr int Items = 9;
constexpr int ClientCount = 1200;
constexpr int ItemCount = 25;
// Deleting this client fails inside the database.
constexpr int Guarded = 1000;

QString itemName(int i)
{
    if (i == 1)
        return QStringLiteral("a;b");
    if (i == 2)
        return QStringLiteral("say \"hi\"");
    return (i % 5 == 0 ? QStringLiteral("five %1") : QStringLiteral("item %1")).arg(i);
}

QDate itemDay(int i)
{
    return QDate(2023, 12, 30).addDays(i);
}

// Cities Paris, Rome and Oslo, each naming its last client (Paris: 42), which the clients'
// City link keeps up as its back-link. 1,200 clients "client 0001" on, client n in city
// (n % 3) + 1, with a name filter below the list. 25 items with a name filter; items 1 and
// 2 hold a separator and quotes.
void makeProject()
{
    QStringList statements{
        "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
        "INSERT INTO t3 (f1, f2) VALUES ('Paris', 42), ('Rome', 40), ('Oslo', 41)",
        "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 INTEGER, f4 INTEGER)",
        "CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 INTEGER)",
        QStringLiteral("CREATE TRIGGER guard BEFORE DELETE ON t5 WHEN old.f0 = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'kept'); END")
            .arg(Guarded)};
    QStringList values;
    for (int i = 1; i <= ClientCount; ++i)
        values << QStringLiteral("('client %1', %2, %3, %4)")
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(i * 1.5)
                      .arg(QDate(2024, 1, 1).addDays(i).toJulianDay())
                      .arg(i % 3 + 1);
    statements << QStringLiteral("INSERT INTO t5 (f1, f2, f3, f4) VALUES ") + values.join(", ");
    values.clear();
    for (int i = 1; i <= ItemCount; ++i)
        values << QStringLiteral("('%1', %2, %3)")
                      .arg(itemName(i).replace("'", "''"))
                      .arg(1234.5 * i)
                      .arg(itemDay(i).toJulianDay());
    statements << QStringLiteral("INSERT INTO t9 (f1, f2, f3) VALUES ") + values.join(", ");
    QVERIFY(execute(Project, statements));
    QJsonObject json = structure(QJsonArray{
        object(Cities, "Cities",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                          field(2, Enums::FT_Object, "Last client", {{"oid", Clients}})}),
        object(Clients, "Clients",
               QJsonArray{
                   field(1, Enums::FT_String, "Name", {{"d", 1}, {"f", 1}}),
                   field(2, Enums::FT_Number, "Amount", {{"d", 1}}),
                   field(3, Enums::FT_Date, "Day", {{"d", 1}}),
                   field(4, Enums::FT_Object, "City", {{"d", 1}, {"oid", Cities}, {"bl_fid", 2}})}),
        object(Items, "Items",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}, {"f", 1}}),
                          field(2, Enums::FT_Number, "Weight", {{"d", 1}, {"dec", 2}}),
                          field(3, Enums::FT_Date, "Day", {{"d", 1}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,5,9");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

QSqlQuery query(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    q.exec(sql);
    return q;
}

int number(const QString &sql)
{
    QSqlQuery q = query(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A server whose answers to the chunks of a CSV export name another file than the one asked
// for, as a faulty or hostile one could.
class redirectingServer : public QObject
{
    Q_OBJECT
public:
    redirectingServer(MainWindow *window, const QString &elsewhere)
        : m_server(window), m_elsewhere(elsewhere.toUtf8())
    {}

public slots:
    void request(Enums::RCode code, QByteArray data, bool urgent)
    {
        // The engine answers with the path of the request.
        if (code == Enums::RC_ExportCsv)
            data = m_elsewhere + data.mid(data.indexOf(Str::Sep2().toUtf8()));
        m_server.request(code, data, urgent);
    }
    void clearConnectionParams() {}

private:
    listFormProject::delayedWorker m_server;
    QByteArray m_elsewhere;
};
} // namespace

class tst_FormSdiFiles : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deleteOne();
    void refusedDeletionKeepsAll();
    void deleteVisible();
    void deleteVisibleDeclined();
    void exportAll();
    void exportFiltered_data();
    void exportFiltered();
    void exportImportsBack();
    void exportWritesOnlyTheChosenFile();

private:
    formSdi *open(int objectId, int recId);
    areaList *list(formSdi *window) const { return window->findChild<areaList *>(); }
    void filter(formSdi *window, const QString &text);
    QString exportFile(formSdi *window, const QString &name);
    QString trashed(const QString &name) const;

    std::unique_ptr<requestLog> m_log;
};

void tst_FormSdiFiles::initTestCase()
{
    setUpOnce();
}

void tst_FormSdiFiles::init()
{
    openFresh(Project, makeProject);
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
}

void tst_FormSdiFiles::cleanup()
{
    m_log.reset();
    closeWindow();
}

formSdi *tst_FormSdiFiles::open(int objectId, int recId)
{
    m_window->openSdiForm(objectId, recId, QString(), false);
    auto *window = qobject_cast<formSdi *>(m_window->formWindows.value(objectId));
    if (window)
        m_log = std::make_unique<requestLog>(window);
    return window;
}

void tst_FormSdiFiles::filter(formSdi *window, const QString &text)
{
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("filterString_1"));
    QVERIFY(name);
    name->clear();
    QTest::keyClicks(name, text);
    QTest::keyClick(name, Qt::Key_Return);
}

QString tst_FormSdiFiles::exportFile(formSdi *window, const QString &name)
{
    const QString path = m_data.filePath(name);
    QFile::remove(path);
    chooseFile(window, path);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("btn_Export")),
                      Qt::LeftButton);
    return path;
}

QString tst_FormSdiFiles::trashed(const QString &name) const
{
    return m_data.filePath(QStringLiteral("Trash/files/") + name);
}

void tst_FormSdiFiles::deleteOne()
{
    const QString files = folder(Project) + QStringLiteral("/_files/5/");
    writeFile(files + "42/contract.txt", "signed");
    writeFile(files + "43/offer.txt", "open");
    formSdi *window = open(Clients, 42);
    QVERIFY(window);
    QCOMPARE(list(window)->GetCurrentRecId(), 42);

    boxAnswerer answers({QStringLiteral("Yes")});
    QTableView *table = list(window)->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete);
    QTRY_COMPARE(answers.seen.size(), 1);
    QVERIFY2(answers.seen.at(0).contains("Delete record?"), qPrintable(answers.seen.at(0)));

    const QStringList deletions = m_log->of(Enums::RC_Delete);
    QCOMPARE(deletions.size(), 1);
    QCOMPARE(deletions.at(0), QStringLiteral("5||;t5||;42||;3:2:4||;client 0042||;"));
    QCOMPARE(number("SELECT COUNT(*) FROM t5 WHERE f0 = 42"), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM t5"), ClientCount - 1);
    // The city that named the client as its last one no longer does.
    QCOMPARE(number("SELECT COUNT(*) FROM t3 WHERE f2 = 42"), 0);
    QCOMPARE(number("SELECT f2 FROM t3 WHERE f0 = 2"), 40);
    // The list came back on the row above.
    QCOMPARE(window->CurrentRecordId(), 41);
    QCOMPARE(list(window)->GetCurrentRecId(), 41);
    QCOMPARE(m_log->of(Enums::RC_List).size(), 1);
    QVERIFY(!QFileInfo::exists(files + "42"));
    QCOMPARE(readFile(trashed("42/contract.txt")), QByteArray("signed"));
    QVERIFY(QFileInfo::exists(files + "43/offer.txt"));
}

void tst_FormSdiFiles::refusedDeletionKeepsAll()
{
    const QString files = folder(Project) + QStringLiteral("/_files/5/");
    writeFile(files + QString::number(Guarded) + "/kept.txt", "kept");
    formSdi *window = open(Clients, Guarded);
    const int rows = list(window)->Table()->model()->rowCount();
    // Shift+Delete asks nothing; the engine's refusal comes as an error box.
    boxAnswerer answers({QStringLiteral("OK")});
    QTableView *table = list(window)->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete, Qt::ShiftModifier);
    QTRY_COMPARE(answers.seen.size(), 1);
    QCOMPARE(m_log->of(Enums::RC_Delete).size(), 1);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE f0 = %1").arg(Guarded)), 1);
    QCOMPARE(list(window)->Table()->model()->rowCount(), rows);
    QCOMPARE(list(window)->GetCurrentRecId(), Guarded);
    QCOMPARE(m_log->sent.last().first, int(Enums::RC_Delete));
    QVERIFY(QFileInfo::exists(files + QString::number(Guarded) + "/kept.txt"));
    QVERIFY(!QFileInfo::exists(trashed(QString::number(Guarded))));
}

void tst_FormSdiFiles::deleteVisible()
{
    const QString files = folder(Project) + QStringLiteral("/_files/5/");
    writeFile(files + "43/offer.txt", "open");
    formSdi *window = open(Clients, -1);
    filter(window, "client 004");
    QCOMPARE(list(window)->PageRecIds(), (QList<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
    boxAnswerer answers({QStringLiteral("Yes"), QStringLiteral("Yes")});
    window->findChild<QAction *>(QStringLiteral("actionDeleteVisible"))->trigger();
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY2(answers.seen.at(1).contains("All object records matching filter will be deleted"),
             qPrintable(answers.seen.at(1)));
    const QStringList deletions = m_log->of(Enums::RC_Delete);
    QCOMPARE(deletions.size(), 1);
    const QStringList fields = deletions.at(0).split(Str::Sep2());
    QCOMPARE(fields.value(2), QStringLiteral("40, 41, 42, 43, 44, 45, 46, 47, 48, 49"));
    QCOMPARE(fields.value(3), QStringLiteral("3:2:4:1"));
    QCOMPARE(number("SELECT COUNT(*) FROM t5 WHERE f0 BETWEEN 40 AND 49"), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM t3 WHERE f2 IS NOT NULL AND f2 > 0"), 0);
    QCOMPARE(list(window)->Table()->model()->rowCount(), 0);
    QCOMPARE(readFile(trashed("43/offer.txt")), QByteArray("open"));
}

void tst_FormSdiFiles::deleteVisibleDeclined()
{
    formSdi *window = open(Clients, -1);
    filter(window, "client 004");
    m_log->sent.clear();
    // The list's own question is answered Yes, the window's No.
    boxAnswerer answers({QStringLiteral("Yes"), QStringLiteral("No")});
    window->findChild<QAction *>(QStringLiteral("actionDeleteVisible"))->trigger();
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY(m_log->sent.isEmpty());
    QCOMPARE(number("SELECT COUNT(*) FROM t5 WHERE f0 BETWEEN 40 AND 49"), 10);
}

void tst_FormSdiFiles::exportAll()
{
    formSdi *window = open(Items, -1);
    QCOMPARE(list(window)->Table()->model()->rowCount(), ItemCount);
    // A file chosen over an older one replaces it.
    const QString path = m_data.filePath("items.csv");
    writeFile(path, "old content\r\n");
    chooseFile(window, path);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("btn_Export")),
                      Qt::LeftButton);
    QTRY_VERIFY(!m_log->of(Enums::RC_ExportCsv).isEmpty());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // Each further chunk is asked for from the answer before while the engine is still busy,
    // so it is noted before the request that led to it.
    QStringList chunks = m_log->of(Enums::RC_ExportCsv);
    QCOMPARE(chunks.size(), 3);
    std::sort(chunks.begin(), chunks.end(), [](const QString &a, const QString &b) {
        return a.split(Str::Sep2()).last().toInt() < b.split(Str::Sep2()).last().toInt();
    });
    for (int i = 0; i < chunks.size(); ++i) {
        const QStringList fields = chunks.at(i).split(Str::Sep2());
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields.at(0), path);
        QCOMPARE(fields.at(1), QStringLiteral("t9"));
        QVERIFY2(fields.at(2).startsWith("9||.0||:"), qPrintable(fields.at(2)));
        QCOMPARE(fields.at(5), QStringLiteral("10"));
        QCOMPARE(fields.at(6), QString::number(i * 10));
    }
    const QString text = QString::fromUtf8(readFile(path));
    QVERIFY(text.endsWith("\r\n"));
    const QStringList lines = text.left(text.size() - 2).split("\r\n");
    QCOMPARE(lines.size(), ItemCount + 1);
    QCOMPARE(lines.at(0), QStringLiteral("Name;Weight;Day"));
    QCOMPARE(lines.at(1), QStringLiteral("\"a;b\";1234.50;") + itemDay(1).toString("dd.MM.yyyy"));
    QCOMPARE(lines.at(2),
             QStringLiteral("\"say \"\"hi\"\"\";2469.00;") + itemDay(2).toString("dd.MM.yyyy"));
    QCOMPARE(lines.at(25),
             QStringLiteral("five 25;30862.50;") + itemDay(25).toString("dd.MM.yyyy"));
    QVERIFY(!QFileInfo::exists(m_data.filePath("fail_items.csv")));

    // A second export starts again at the top and writes the header once.
    m_log->sent.clear();
    chooseFile(window, path);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("btn_Export")),
                      Qt::LeftButton);
    QTRY_COMPARE(m_log->of(Enums::RC_ExportCsv).size(), 3);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(QString::fromUtf8(readFile(path)), text);
}

void tst_FormSdiFiles::exportFiltered_data()
{
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("lines");

    QTest::newRow("five left") << "five" << 3 << 5;
    QTest::newRow("none left") << "nothing" << 0 << 0;
}

void tst_FormSdiFiles::exportFiltered()
{
    QFETCH(QString, filterText);
    QFETCH(int, requests);
    QFETCH(int, lines);
    formSdi *window = open(Items, -1);
    filter(window, filterText);
    QCOMPARE(list(window)->Table()->model()->rowCount(), lines);
    m_log->sent.clear();
    const QString path = exportFile(window, "filtered.csv");
    QTRY_VERIFY(QFileInfo::exists(path));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_log->of(Enums::RC_ExportCsv).size(), requests);
    const QString text = QString::fromUtf8(readFile(path));
    if (lines == 0) {
        // Only the header, without a line end.
        QCOMPARE(text, QStringLiteral("Name;Weight;Day"));
        return;
    }
    QVERIFY(text.endsWith("\r\n"));
    const QStringList rows = text.left(text.size() - 2).split("\r\n");
    QCOMPARE(rows.size(), lines + 1);
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY2(rows.at(i).startsWith("five "), qPrintable(rows.at(i)));
}

void tst_FormSdiFiles::exportImportsBack()
{
    formSdi *window = open(Items, -1);
    QList<QStringList> before;
    for (QSqlQuery q = query("SELECT f1, f2, f3 FROM t9 ORDER BY f0"); q.next();)
        before << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    QCOMPARE(before.size(), ItemCount);
    const QString path = exportFile(window, "back.csv");
    QTRY_COMPARE(m_log->of(Enums::RC_ExportCsv).size(), 3);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    query("DELETE FROM t9");
    window->LoadData(-1, false);
    QCOMPARE(list(window)->Table()->model()->rowCount(), 0);

    chooseFile(window, path);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("btn_Import")),
                      Qt::LeftButton);
    QDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = m_window->findChild<QDialog *>(QStringLiteral("modalImportCsv"))) &&
                dialog->isVisible());
    QCOMPARE(m_window->LastFolder(), m_data.path());
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    const QStringList imports = m_log->of(Enums::RC_ImportCsv);
    QCOMPARE(imports.size(), 1);
    QCOMPARE(imports.at(0), QStringLiteral("9||;t9||;0||;UTF-8||;;||;") + path);
    QTRY_COMPARE(list(window)->Table()->model()->rowCount(), ItemCount);
    QList<QStringList> after;
    for (QSqlQuery q = query("SELECT f1, f2, f3 FROM t9 ORDER BY f0"); q.next();)
        after << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    QCOMPARE(after, before);
}

void tst_FormSdiFiles::exportWritesOnlyTheChosenFile()
{
    formSdi *window = open(Items, -1);
    QCOMPARE(list(window)->Table()->model()->rowCount(), ItemCount);
    const QString elsewhere = m_data.filePath("elsewhere.txt");
    writeFile(elsewhere, "keep me\r\n");
    redirectingServer server(m_window.get(), elsewhere);
    m_window->Dispatcher()->SetWorker(&server);
    m_window->Dispatcher()->SetWorkLocal([] { return false; });
    const QString path = exportFile(window, "chosen.csv");
    QTRY_COMPARE(m_log->of(Enums::RC_ExportCsv).size(), 3);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    m_window->Dispatcher()->SetWorker(nullptr);

    QCOMPARE(readFile(elsewhere), QByteArray("keep me\r\n"));
    const QStringList lines = QString::fromUtf8(readFile(path)).split("\r\n");
    QCOMPARE(lines.size(), ItemCount + 2);
    QCOMPARE(lines.at(0), QStringLiteral("Name;Weight;Day"));
    QVERIFY2(lines.at(25).startsWith("five 25;"), qPrintable(lines.at(25)));
    QVERIFY(!QFileInfo::exists(m_data.filePath("fail_elsewhere.txt")));
}

QTEST_MAIN(tst_FormSdiFiles)
#include "tst_formsdifiles.moc"
