#include "core/answerhandler.h"
#include "core/logger.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/ctrldirset.h"
#include "widgets/ctrlfile.h"
#include "widgets/ctrlfileset.h"
#include "widgets/ctrltimestring.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace projectFixture;

namespace {
constexpr int TimeId = 1;
constexpr int FileId = 2;
constexpr int DirId = 3;
constexpr int PathId = 4;
} // namespace

// Stands in for the record card: builds the controls of the visits' Time, File and path
// fields as the card names them, fills them from the card data and saves them back.
class cardHost : public QWidget, public answerHandler
{
    Q_OBJECT
public:
    cardHost(bool filesReachable, QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("formModal_1"));
        auto *layout = new QHBoxLayout(this);
        time = new ctrlTimeString(this, TimeId, QTime(0, 0), QTime(23, 59), QString(), 60);
        time->setObjectName(QStringLiteral("ctrlTimeString_%1").arg(TimeId));
        file = new ctrlFile(this, FileId, !filesReachable);
        file->setObjectName(QStringLiteral("ctrlFile_%1").arg(FileId));
        dir = new ctrlDirSet(this, DirId, QString());
        dir->setObjectName(QStringLiteral("ctrlDirSet_%1").arg(DirId));
        path = new ctrlFileSet(this, PathId, QString());
        path->setObjectName(QStringLiteral("ctrlFileSet_%1").arg(PathId));
        for (QWidget *control : QList<QWidget *>{time, file, dir, path})
            layout->addWidget(control);
    }

    void Load(int recordId)
    {
        const QStringList payload = {QString::number(recordId), QString::number(TimeId),
                                     QString::number(FileId), QString::number(DirId),
                                     QString::number(PathId)};
        emit RequestData(
            Enums::RC_ReadModal,
            QStringList{"1", "t1", "1", payload.join(Str::Sep3())}.join(Str::Sep2()).toUtf8());
    }

    void Save(int recordId)
    {
        const auto item = [](int fid, QString value) {
            return QString::number(fid) + QStringLiteral("||,") +
                   value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        };
        const QStringList items = {item(TimeId, time->GetTimeStr(true)),
                                   item(FileId, file->currentName), item(DirId, dir->GetDir()),
                                   item(PathId, path->GetFile())};
        emit RequestData(Enums::RC_Edit, QStringList{"1", "t1", items.join(Str::Sep3()), QString(),
                                                     "key", QString::number(recordId)}
                                             .join(Str::Sep2())
                                             .toUtf8());
    }

    void HandleAnswer(int code, const QByteArray &data) override
    {
        answers << QString::number(code);
        if (code != Enums::RC_ReadModal)
            return;
        const QString text = QString::fromUtf8(data);
        const QString values = text.section(Str::Sep2(), 1);
        for (const QString &piece : values.split(Str::Sep3(), Qt::SkipEmptyParts)) {
            const int fid = piece.section(QStringLiteral("||+"), 0, 0).toInt();
            const QString value = piece.section(QStringLiteral("||+"), 1);
            if (fid == TimeId)
                time->SetTime(value);
            else if (fid == FileId)
                file->SetName(value, true);
            else if (fid == DirId)
                dir->SetDir(value);
            else if (fid == PathId)
                path->SetFile(value);
        }
    }

    ctrlTimeString *time;
    ctrlFile *file;
    ctrlDirSet *dir;
    ctrlFileSet *path;
    QStringList answers;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
};

// Shows the card, wired to the main window, with the visit loaded.
void showLoaded(cardHost &card, MainWindow &window)
{
    QObject::connect(&card, SIGNAL(RequestData(Enums::RCode, QByteArray)), &window,
                     SLOT(sendRequest(Enums::RCode, QByteArray)));
    card.show();
    card.Load(1);
}

// Time, file and path controls over the real engine: typed, saved, stored and read back.
class tst_StoredForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void timeRoundTrip_data();
    void timeRoundTrip();
    void folderInsideProgram();
    void readOnlyFile();

private:
    bool openVisits(MainWindow &window);
    QString stored(MainWindow &window, int fid);

    QTemporaryDir m_home;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
};

void tst_StoredForms::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.filePath("home")));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_StoredForms::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
}

void tst_StoredForms::cleanup()
{
    QDir(root()).removeRecursively();
    QDir(QCoreApplication::applicationDirPath()).rmpath(QStringLiteral("docs/sub"));
}

// The project Visits: one visit with a time, an attached file and two paths.
bool tst_StoredForms::openVisits(MainWindow &window)
{
    const QJsonArray fields{field(TimeId, Enums::FT_Time, "Start"),
                            field(FileId, Enums::FT_File, "Scan"),
                            field(DirId, Enums::FT_String, "Folder", {{"sub", 5}}),
                            field(PathId, Enums::FT_String, "Document", {{"sub", 9}})};
    if (!execute("Visits", {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, "
                            "f3 TEXT, f4 TEXT)",
                            "INSERT INTO t1 (f1, f2, f3, f4) VALUES ('0730', 'scan.pdf', "
                            "'/srv/share', '../docs/a..b.pdf')"}) ||
        !writeStructure("Visits", structure(QJsonArray{object(1, "Visits", fields)})))
        return false;
    window.show();
    window.Init(QString());
    return window.LoadProject("Visits") && window.FindObj(1);
}

QString tst_StoredForms::stored(MainWindow &window, int fid)
{
    QSqlQuery query(*window.GetDB(false));
    if (!query.exec(QStringLiteral("SELECT f%1 FROM t1 WHERE f0 = 1").arg(fid)) || !query.next())
        return QStringLiteral("<no record>");
    return query.value(0).isNull() ? QStringLiteral("<null>") : query.value(0).toString();
}

void tst_StoredForms::timeRoundTrip_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hour, blank, minute") << "9 5"
                                         << "0905"
                                         << "09:05";
    QTest::newRow("hour out of the day stores nothing") << "25:00"
                                                        << ""
                                                        << "";
}

void tst_StoredForms::timeRoundTrip()
{
    QFETCH(QString, typed);
    MainWindow window;
    QVERIFY(openVisits(window));
    cardHost card(true);
    showLoaded(card, window);
    auto *edit = card.findChild<QLineEdit *>("editTime");
    QCOMPARE(edit->text(), QStringLiteral("07:30"));
    QCOMPARE(card.findChild<ctrlFileSet *>("ctrlFileSet_4")->GetFile(),
             QStringLiteral("../docs/a..b.pdf"));
    QCOMPARE(card.file->loadedName, QStringLiteral("scan.pdf"));

    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    card.Save(1);
    const QString inDb = stored(window, TimeId);
    QFETCH(QString, stored);
    QCOMPARE(inDb == QLatin1String("<null>") ? QString() : inDb, stored);
    // The other fields went back as they came.
    QCOMPARE(this->stored(window, PathId), QStringLiteral("../docs/a..b.pdf"));
    QCOMPARE(this->stored(window, FileId), QStringLiteral("scan.pdf"));

    cardHost again(true);
    connect(&again, SIGNAL(RequestData(Enums::RCode, QByteArray)), &window,
            SLOT(sendRequest(Enums::RCode, QByteArray)));
    again.Load(1);
    QTEST(again.findChild<QLineEdit *>("editTime")->text(), "shown");
}

// A folder chosen inside the program's folder is stored as ".." and the rest, and the chooser
// opens there the next time.
void tst_StoredForms::folderInsideProgram()
{
    const QString program = QCoreApplication::applicationDirPath();
    QVERIFY(QDir(program).mkpath(QStringLiteral("docs/sub")));
    MainWindow window;
    QVERIFY(openVisits(window));
    cardHost card(true);
    showLoaded(card, window);
    QCOMPARE(card.dir->GetDir(), QStringLiteral("/srv/share"));

    QStringList openedIn;
    // Answers the chooser once it shows, and again until it has closed: the dialog reads its
    // folder in the background and may not take the choice at once. An empty choice cancels.
    QTimer poll;
    QString choice;
    bool recorded = false;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (!recorded)
            openedIn << dialog->directory().absolutePath();
        recorded = true;
        if (choice.isEmpty()) {
            dialog->reject();
            return;
        }
        // Open the chosen folder and take it as it stands: accept() would read a typed name,
        // which the dialog may still be resolving against the folder it is reading.
        dialog->setDirectory(choice);
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->clear();
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    const auto answer = [&](const QString &path) {
        choice = path;
        recorded = false;
        poll.start(20);
    };
    answer(program + QStringLiteral("/docs"));
    QTest::mouseClick(card.findChild<QPushButton *>("goto_Dir"), Qt::LeftButton);
    poll.stop();
    QCOMPARE(card.dir->GetDir(), QStringLiteral("../docs"));
    card.Save(1);
    QCOMPARE(stored(window, DirId), QStringLiteral("../docs"));

    cardHost again(true);
    showLoaded(again, window);
    QCOMPARE(again.dir->GetDir(), QStringLiteral("../docs"));
    answer(QString());
    QTest::mouseClick(again.findChild<QPushButton *>("goto_Dir"), Qt::LeftButton);
    poll.stop();
    QCOMPARE(openedIn.value(1), program + QStringLiteral("/docs"));
    QCOMPARE(again.dir->GetDir(), QStringLiteral("../docs"));
}

void tst_StoredForms::readOnlyFile()
{
    MainWindow window;
    QVERIFY(openVisits(window));
    cardHost card(false);
    showLoaded(card, window);
    auto *control = card.findChild<ctrlFile *>("ctrlFile_2");
    QCOMPARE(control->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("scan.pdf"));
    QVERIFY(!control->findChild<QPushButton *>("obj_Add")->isVisible());
}

QTEST_MAIN(tst_StoredForms)
#include "tst_storedforms.moc"
