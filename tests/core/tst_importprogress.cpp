#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "fakewindow.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "projectfixture.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/panelprogress.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace projectFixture;

// A CSV import asked through the main window shows its progress in the window's overlay: the
// title counts the records read, and the overlay's Cancel stops the import before it writes.
class tst_ImportProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void titleAndCancel_data();
    void titleAndCancel();
    void otherRequestsWait_data();
    void otherRequestsWait();

private:
    bool openShop(MainWindow &window, QString *path);

    QTemporaryDir m_home;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
};

void tst_ImportProgress::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.filePath("home")));
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_ImportProgress::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
}

void tst_ImportProgress::cleanup()
{
    QDir(root()).removeRecursively();
}

namespace {
constexpr int Records = 300;
} // namespace

// The project Shop with one stored client, open in the window, and a file of new clients.
bool tst_ImportProgress::openShop(MainWindow &window, QString *path)
{
    if (!execute("Shop", {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                          "INSERT INTO t1 (f1) VALUES ('Stored before')"}) ||
        !writeStructure(
            "Shop", structure(QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")})})))
        return false;
    window.show();
    window.Init(QString());
    const omObject *clients = window.LoadProject("Shop") ? window.FindObj(1) : nullptr;
    if (!clients || clients->fields.isEmpty())
        return false;
    *path = m_home.filePath("clients.csv");
    QFile file(*path);
    QByteArray text = clients->fields.first()->PrefixedName().toUtf8() + "\r\n";
    for (int i = 1; i <= Records; ++i)
        text += "Client " + QByteArray::number(i) + "\r\n";
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void tst_ImportProgress::titleAndCancel_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("read and written") << false;
    QTest::newRow("cancelled while reading") << true;
}

void tst_ImportProgress::titleAndCancel()
{
    QFETCH(bool, cancel);
    MainWindow window;
    QString path;
    QVERIFY(openShop(window, &path));

    // Watches the overlay whenever the import lets events through. Until the title counts,
    // each look takes a while, so that the title's one-second timer comes due while the file
    // is still being read.
    auto *overlay = window.findChild<panelProgress *>();
    QVERIFY(overlay);
    auto *title = overlay->findChild<QLabel *>(QStringLiteral("labelTitle"));
    auto *cancelButton = overlay->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(title && cancelButton);
    const QString reading = Translator::Tr(QStringLiteral("Data import"));
    const QStringList counting =
        Translator::Tr(QStringLiteral("Data import (%1)")).split(QStringLiteral("%1"));
    const auto isCounting = [&counting](const QString &text) {
        return counting.size() == 2 && text.startsWith(counting.first()) &&
               text.endsWith(counting.last());
    };
    const QString updating = Translator::Tr(QStringLiteral("Database update"));
    QStringList titles;
    bool cancelShown = false;
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (!overlay->IsShown())
            return;
        if (titles.isEmpty() || titles.constLast() != title->text())
            titles << title->text();
        if (title->text() == reading)
            QThread::msleep(150);
        if (cancel && isCounting(title->text()) && !cancelShown) {
            cancelShown = cancelButton->isVisible();
            QTest::mouseClick(cancelButton, Qt::LeftButton);
        }
    });
    watcher.start();

    QStringList answers;
    FakeWindow list(QStringLiteral("formSdi_1"), &answers);
    connect(&list, SIGNAL(RequestData(Enums::RCode, QByteArray)), &window,
            SLOT(sendRequest(Enums::RCode, QByteArray)));
    list.Ask(Enums::RC_ImportCsv,
             QStringList{"1", "t1", "-1", "UTF-8", ";", path}.join(Str::Sep2()).toUtf8());
    watcher.stop();

    QCOMPARE(answers, QStringList{"formSdi_1 13:13"});
    QVERIFY2(titles.size() >= 3, qPrintable(titles.join(" / ")));
    QCOMPARE(titles.at(0), QString());
    QCOMPARE(titles.at(1), reading);
    // The counter is the number of the record about to be read: odd, and within the file.
    bool counted = false;
    for (const QString &shown : qAsConst(titles)) {
        if (!isCounting(shown))
            continue;
        const int number =
            shown.mid(counting.first().size()).chopped(counting.last().size()).toInt();
        QVERIFY2(number % 2 == 1 && number <= Records, qPrintable(shown));
        counted = true;
    }
    QVERIFY2(counted, qPrintable(titles.join(" / ")));
    QVERIFY(window.IsProgressVisible());

    QSqlQuery query(*window.GetDB(false));
    QVERIFY(query.exec("SELECT COUNT(*), MIN(f1) FROM t1") && query.next());
    if (cancel) {
        QVERIFY(cancelShown);
        QVERIFY(!titles.contains(updating));
        QCOMPARE(query.value(0).toInt(), 1);
        QCOMPARE(query.value(1).toString(), QStringLiteral("Stored before"));
    } else {
        QCOMPARE(titles.constLast(), updating);
        QCOMPARE(query.value(0).toInt(), Records + 1);
    }
}

void tst_ImportProgress::otherRequestsWait_data()
{
    titleAndCancel_data();
}

// Another window that asks while the import lets events through waits until the import has
// ended: its record is saved on its own, kept when the import is cancelled, and each window
// gets its own answer.
void tst_ImportProgress::otherRequestsWait()
{
    QFETCH(bool, cancel);
    MainWindow window;
    QString path;
    QVERIFY(openShop(window, &path));

    QStringList answers;
    FakeWindow importer(QStringLiteral("formSdi_1"), &answers);
    FakeWindow other(QStringLiteral("formSdi_2"), &answers);
    for (FakeWindow *asking : {&importer, &other})
        connect(asking, SIGNAL(RequestData(Enums::RCode, QByteArray)), &window,
                SLOT(sendRequest(Enums::RCode, QByteArray)));
    auto *overlay = window.findChild<panelProgress *>();
    auto *title = overlay->findChild<QLabel *>(QStringLiteral("labelTitle"));
    auto *cancelButton = overlay->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(title && cancelButton);
    // The other window asks once the title counts records: the import is then reading the
    // file, its transaction open. Until then each look takes a while, so that the title's
    // one-second timer comes due.
    const QString reading = Translator::Tr(QStringLiteral("Data import"));
    const QString counting =
        Translator::Tr(QStringLiteral("Data import (%1)")).section(QStringLiteral("%1"), 0, 0);
    bool asked = false;
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (asked || !overlay->IsShown())
            return;
        if (title->text() == reading)
            QThread::msleep(150);
        if (title->text() == reading || !title->text().startsWith(counting))
            return;
        asked = true;
        other.Ask(Enums::RC_Add, QByteArray("1||;t1||;1||,Added meanwhile||;||;key"));
        if (cancel)
            QTest::mouseClick(cancelButton, Qt::LeftButton);
    });
    watcher.start();
    boxAnswerer boxes({});
    importer.Ask(Enums::RC_ImportCsv,
                 QStringList{"1", "t1", "-1", "UTF-8", ";", path}.join(Str::Sep2()).toUtf8());
    watcher.stop();

    QVERIFY(asked);
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(answers.size(), 2);
    QCOMPARE(answers.at(0), QStringLiteral("formSdi_1 13:13"));
    QVERIFY2(answers.at(1).startsWith(QStringLiteral("formSdi_2 9:")), qPrintable(answers.at(1)));
    QSqlQuery query(*window.GetDB(false));
    QVERIFY(query.exec("SELECT COUNT(*), SUM(f1 = 'Added meanwhile') FROM t1") && query.next());
    QCOMPARE(query.value(0).toInt(), cancel ? 2 : Records + 2);
    QCOMPARE(query.value(1).toInt(), 1);
}

QTEST_MAIN(tst_ImportProgress)
#include "tst_importprogress.moc"
