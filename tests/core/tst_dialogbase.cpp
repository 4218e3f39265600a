#include "core/logger.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "networkui/modallogin.h"
#include "projectfixture.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/sizesavingdialog.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Sizes");

void makeProject()
{
    QVERIFY(writeStructure(
        Project, structure(QJsonArray{object(3, "Clients", QJsonArray{field(1, 1, "Name")}),
                                      object(8, "Orders", QJsonArray{field(1, 1, "Number")})})));
    QVERIFY(execute(Project, {"CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE TABLE t8 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
}

// The entries of the project's stored size list.
QStringList storedSizes()
{
    QSettings ini(folder(Project) + QStringLiteral("/Tirn6_1.ini"), QSettings::IniFormat);
    QStringList entries = QString::fromUtf8(qUncompress(ini.value("Geometry").toByteArray()))
                              .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    entries.removeAll(QStringLiteral("#2"));
    entries.sort();
    return entries;
}

// A dialog of the given kind, built the way the program's dialogs are.
class kindDialog : public sizeSavingDialog
{
public:
    kindDialog(MainWindow *window, const QString &name, Enums::DialogResizeMode mode)
        : sizeSavingDialog(window)
    {
        setObjectName(name);
        auto *layout = new QVBoxLayout(this);
        auto *ok = new QToolButton(this);
        ok->setObjectName(QStringLiteral("ctrl_Ok"));
        auto *cancel = new QToolButton(this);
        cancel->setObjectName(QStringLiteral("ctrl_Cancel"));
        layout->addWidget(ok);
        layout->addWidget(cancel);
        connect(ok, &QToolButton::clicked, this, &QDialog::accept);
        connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
        setMW(window);
        readSize(window->GetSavedFormSize(name), mode);
    }
};
} // namespace

class tst_DialogBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readSize_data();
    void readSize();
    void fitsTheContent();
    void adjustContentHeight_data();
    void adjustContentHeight();
    void cancelStoresLikeOk_data();
    void cancelStoresLikeOk();
    void showTakesTheStyleSheet_data();
    void showTakesTheStyleSheet();
    void sizesOutliveTheProject();
    void loginAndFeedbackRemember();

private:
    void openWindow();
    void resizeWhileShown(sizeSavingDialog &dialog, QSize size, const char *button);

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
    std::unique_ptr<MainWindow> m_window;
};

void tst_DialogBase::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_DialogBase::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    makeProject();
}

void tst_DialogBase::cleanup()
{
    m_window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
}

void tst_DialogBase::openWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    m_window->Init(QString());
    QVERIFY(m_window->LoadProject(Project));
    m_window->setGeometry(0, 0, 1000, 700);
    QTRY_COMPARE(m_window->geometry(), QRect(0, 0, 1000, 700));
}

void tst_DialogBase::readSize_data()
{
    QTest::addColumn<QSize>("saved");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    // -1: the top margin; -2: not moved.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("restored");
    QTest::newRow("mode 2") << QSize() << 2 << QSize(600, 490) << 199 << -1 << false;
    QTest::newRow("mode 3") << QSize() << 3 << QSize(900, 637) << 49 << 9 << false;
    QTest::newRow("mode 7") << QSize() << 7 << QSize(500, 500) << 249 << -1 << false;
    QTest::newRow("mode 0") << QSize() << 0 << QSize(500, 500) << 249 << -1 << false;
    QTest::newRow("larger than the window")
        << QSize(1200, 900) << 2 << QSize(1000, 700) << -2 << -2 << true;
    QTest::newRow("below the minimum") << QSize(300, 200) << 3 << QSize(400, 300) << -2 << -2
                                       << true;
    QTest::newRow("remembered") << QSize(640, 480) << 7 << QSize(640, 480) << -2 << -2 << true;
    QTest::newRow("zero side counts as none")
        << QSize(0, 480) << 2 << QSize(600, 490) << 199 << -1 << false;
    QTest::newRow("negative side counts as none")
        << QSize(640, -1) << 7 << QSize(500, 500) << 249 << -1 << false;
}

void tst_DialogBase::readSize()
{
    QFETCH(QSize, saved);
    QFETCH(int, mode);
    QFETCH(QSize, size);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, restored);
    openWindow();
    sizeSavingDialog dialog(m_window.get());
    dialog.setMW(m_window.get());
    const QPoint before(33, 44);
    dialog.move(before);
    dialog.readSize(saved, Enums::DialogResizeMode(mode));
    QCOMPARE(dialog.size(), size);
    QCOMPARE(dialog.sizeRestored, restored);
    QCOMPARE(dialog.pos(), QPoint(x == -2 ? before.x() : x,
                                  y == -2 ? before.y() : y == -1 ? m_window->GetTopMargin() : y));
    QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
}

// Mode 1 fits the dialog to its content before it is centred.
void tst_DialogBase::fitsTheContent()
{
    openWindow();
    sizeSavingDialog dialog(m_window.get());
    auto *layout = new QVBoxLayout(&dialog);
    auto *content = new QLabel(QStringLiteral("content"), &dialog);
    // Below two thirds of the offscreen screen, which bounds a fitted window.
    content->setMinimumSize(450, 330);
    layout->addWidget(content);
    dialog.setMW(m_window.get());
    dialog.readSize(QSize(), Enums::DRM_Content);
    QCOMPARE(dialog.size(), dialog.sizeHint());
    QVERIFY(dialog.width() >= 450);
    QCOMPARE(dialog.pos(), QPoint(499 - dialog.width() / 2, m_window->GetTopMargin()));
    QVERIFY(!dialog.sizeRestored);
}

void tst_DialogBase::adjustContentHeight_data()
{
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("full");
    QTest::newRow("full") << 50 << 40 << true;
    QTest::newRow("short content") << 120 << 40 << false;
    QTest::newRow("long content stops at the cap") << 1000 << 300 << false;
    // Taller than the scroll area's own hint, yet below the cap.
    QTest::newRow("content beyond the scroll hint") << 450 << 40 << false;
}

void tst_DialogBase::adjustContentHeight()
{
    QFETCH(int, contentHeight);
    QFETCH(int, extra);
    QFETCH(bool, full);
    openWindow();
    sizeSavingDialog dialog(m_window.get());
    dialog.setMW(m_window.get());
    auto *layout = new QVBoxLayout(&dialog);
    auto *scroll = new QScrollArea(&dialog);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    auto *row = new QLabel(QStringLiteral("rows"));
    row->setFixedHeight(contentHeight);
    rows->addWidget(row);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    dialog.resize(450, 200);
    dialog.AdjustContentHeight(content, scroll, extra, full);
    const int cap = 560;
    QCOMPARE(dialog.width(), 450);
    if (full) {
        QCOMPARE(dialog.height(), cap);
    } else if (contentHeight < 200) {
        QVERIFY(content->height() >= contentHeight);
        QCOMPARE(dialog.height(), extra + content->height() + 18);
    } else if (extra + contentHeight + 18 < cap) {
        QVERIFY(dialog.height() >= extra + contentHeight + 18);
        QVERIFY(dialog.height() < cap);
    } else {
        QVERIFY(extra + content->height() + 18 > cap);
        QCOMPARE(dialog.height(), cap);
    }
}

void tst_DialogBase::resizeWhileShown(sizeSavingDialog &dialog, QSize size, const char *button)
{
    QTimer::singleShot(0, &dialog, [&dialog, size, button] {
        dialog.resize(size);
        QTest::mouseClick(dialog.findChild<QToolButton *>(QLatin1String(button)),
                          Qt::LeftButton);
    });
    dialog.Show();
}

void tst_DialogBase::cancelStoresLikeOk_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "ctrl_Ok" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "ctrl_Cancel" << int(QDialog::Rejected);
}

void tst_DialogBase::cancelStoresLikeOk()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    openWindow();
    {
        kindDialog dialog(m_window.get(), "modalName", Enums::DRM_Content);
        resizeWhileShown(dialog, QSize(510, 333), qPrintable(button));
        QCOMPARE(dialog.result(), result);
    }
    QCOMPARE(m_window->GetSavedFormSize("modalName"), QSize(510, 333));
    QCOMPARE(storedSizes(), QStringList{"modalName=(510,333)"});
    kindDialog again(m_window.get(), "modalName", Enums::DRM_Content);
    QVERIFY(again.sizeRestored);
    QCOMPARE(again.size(), QSize(510, 333));
}

void tst_DialogBase::showTakesTheStyleSheet_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("the application's") << false;
    QTest::newRow("changed since") << true;
}

// A shown dialog has the program's style sheet: through the application when it holds the same
// one, else set on the dialog.
void tst_DialogBase::showTakesTheStyleSheet()
{
    QFETCH(bool, changed);
    openWindow();
    const QString before = m_useful->StyleSheet();
    QVERIFY(!before.isEmpty());
    QCOMPARE(qApp->styleSheet(), before);
    const QString sheet =
        changed ? before + QStringLiteral(" QToolButton { font: 23pt; }") : before;
    m_useful->SetStyleSheet(sheet);
    QToolButton outside;
    outside.ensurePolished();
    int points = 0;
    {
        kindDialog dialog(m_window.get(), "styled", Enums::DRM_Content);
        QTimer::singleShot(0, &dialog, [&dialog, &points] {
            points = dialog.findChild<QToolButton *>("ctrl_Ok")->font().pointSize();
            dialog.reject();
        });
        dialog.Show();
        m_useful->SetStyleSheet(before);
        QCOMPARE(dialog.styleSheet(), changed ? sheet : QString());
    }
    QCOMPARE(points, changed ? 23 : outside.font().pointSize());
}

// The record pickers of two objects keep two sizes in the project's settings file.
void tst_DialogBase::sizesOutliveTheProject()
{
    openWindow();
    {
        kindDialog three(m_window.get(), "formSelect_3", Enums::DRM_Large);
        resizeWhileShown(three, QSize(480, 320), "ctrl_Ok");
        kindDialog eight(m_window.get(), "formSelect_8", Enums::DRM_Large);
        QVERIFY(!eight.sizeRestored);
        resizeWhileShown(eight, QSize(720, 410), "ctrl_Cancel");
    }
    QCOMPARE(storedSizes(), (QStringList{"formSelect_3=(480,320)", "formSelect_8=(720,410)"}));
    m_window->findChild<QToolButton *>("toolProjects")->click();
    QCOMPARE(m_window->CurrentProject(), QString());
    m_window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));

    openWindow();
    for (const auto &[name, size] : {std::pair<QString, QSize>{"formSelect_3", {480, 320}},
                                     {"formSelect_8", {720, 410}}}) {
        kindDialog dialog(m_window.get(), name, Enums::DRM_Large);
        QVERIFY(dialog.sizeRestored);
        QCOMPARE(dialog.size(), size);
    }
}

void tst_DialogBase::loginAndFeedbackRemember()
{
    openWindow();
    {
        modalLogin login(m_window.get(), Project, QString());
        QCOMPARE(login.objectName(), QStringLiteral("modalLogin"));
        QCOMPARE(login.parentWidget(), m_window.get());
        QVERIFY(!login.sizeRestored);
        QCOMPARE(login.pos().y(), m_window->GetTopMargin());
        resizeWhileShown(login, QSize(455, 310), "ctrl_Cancel");
    }
    whenModal(QStringLiteral("modalFeedback"), [](QDialog *dialog) {
        QCOMPARE(dialog->size(), QSize(600, 490));
        dialog->resize(640, 420);
        dialog->findChild<QToolButton *>("ctrl_Cancel")->click();
    });
    QMetaObject::invokeMethod(m_window.get(), "openFeedback");
    QCOMPARE(storedSizes(), (QStringList{"modalFeedback=(640,420)", "modalLogin=(455,310)"}));

    m_window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
    openWindow();
    modalLogin login(m_window.get(), Project, QString());
    QVERIFY(login.sizeRestored);
    QCOMPARE(login.size(), QSize(455, 310));
    bool seen = false;
    whenModal(QStringLiteral("modalFeedback"), [&seen](QDialog *dialog) {
        seen = true;
        QVERIFY(static_cast<sizeSavingDialog *>(dialog)->sizeRestored);
        QCOMPARE(dialog->size(), QSize(640, 420));
        dialog->reject();
    });
    QMetaObject::invokeMethod(m_window.get(), "openFeedback");
    QVERIFY(seen);
}

QTEST_MAIN(tst_DialogBase)
#include "tst_dialogbase.moc"
