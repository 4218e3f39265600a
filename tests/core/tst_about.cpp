#include "core/logger.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/modalabout.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

// The about box as the main window's Tools menu opens it.
class tst_About : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openProject();
    void noProject();
    void releaseDateInWords_data();
    void releaseDateInWords();

private:
    modalAbout *openAbout(MainWindow &window);

    QTemporaryDir m_home;
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
};

void tst_About::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.filePath("home")));
    Q_INIT_RESOURCE(tirn);
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_About::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    m_translator->SetCurrentLanguage(QStringLiteral("en"));
}

void tst_About::cleanup()
{
    QDir(root()).removeRecursively();
}

modalAbout *tst_About::openAbout(MainWindow &window)
{
    QMenu *tools = window.findChild<QToolButton *>("toolTools")->menu();
    for (QAction *action : tools->actions()) {
        if (action->text() == QLatin1String("About") && action->isEnabled())
            action->trigger();
    }
    auto *dialog = window.findChild<modalAbout *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void tst_About::openProject()
{
    QJsonObject json = structure(QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")})});
    json.insert("pname", "Corner shop");
    json.insert("prem", "First line\nSecond line\nThird line");
    QVERIFY(execute("Shop", {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    QVERIFY(writeStructure("Shop", json));
    MainWindow window;
    window.show();
    window.Init(QString());
    QVERIFY(window.LoadProject("Shop"));
    modalAbout *dialog = openAbout(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("modalAbout"));
    QCOMPARE(dialog->findChild<QLabel *>("lineProjectName")->text(), QStringLiteral("Corner shop"));
    auto *remarks = dialog->findChild<QPlainTextEdit *>("editRemarks");
    QCOMPARE(remarks->toPlainText(), QStringLiteral("First line\nSecond line\nThird line"));
    QVERIFY(remarks->isReadOnly());
    QCOMPARE(dialog->findChild<QLabel *>("labelProject")->text(), QStringLiteral("Project:"));
    QVERIFY(dialog->findChild<QLabel *>("labelTirnVersion")
                ->text()
                .endsWith(QStringLiteral("from December 29, 2022.")));
    dialog->findChild<QToolButton *>("ctrl_Close")->click();
    QTRY_VERIFY(!window.findChild<modalAbout *>());
}

void tst_About::noProject()
{
    MainWindow window;
    window.show();
    window.Init(QString());
    modalAbout *dialog = openAbout(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>("lineProjectName")->text(), QString());
    QCOMPARE(dialog->findChild<QPlainTextEdit *>("editRemarks")->toPlainText(), QString());
    QCOMPARE(dialog->findChild<QLabel *>("labelProject")->text(), QStringLiteral("Project:"));
    QCOMPARE(dialog->findChild<QLabel *>("labelRemarks")->text(), QStringLiteral("Remarks:"));
}

void tst_About::releaseDateInWords_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("month");
    QTest::newRow("German") << "de" << QString::fromUtf8("Dezember");
    QTest::newRow("Russian") << "ru" << QString::fromUtf8("декабря");
}

void tst_About::releaseDateInWords()
{
    QFETCH(QString, lang);
    QFETCH(QString, month);
    m_translator->SetCurrentLanguage(lang);
    modalAbout dialog(nullptr, projectInfo());
    const QString version = dialog.findChild<QLabel *>("labelTirnVersion")->text();
    QVERIFY2(version.contains(month) && version.contains("29") && version.contains("2022"),
             qPrintable(version));
    QVERIFY2(!version.contains("December"), qPrintable(version));
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
