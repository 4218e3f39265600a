#include "core/logger.h"
#include "app/escapekeyeater.h"
#include "app/eventeater.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "widgets/panelprogress.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
QString besideProgram(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

// A window that asks for the overlay through a signal, as the work windows do.
class Requester : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void Show(bool white, bool second, bool cancel);
    void Hide();
};

QPoint rowCentre(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}
} // namespace

class tst_Progress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void secondShowKeepsFading();
    void fadeSpeed_data();
    void fadeSpeed();
    void cancelEmitsOnce();
    void windowFrozenWhileShown();
    void hideWithoutShowIsHarmless();
    void listIgnoresInputWhileShown();
    void escapeIsSwallowed();
    void logLines();
    void overlayFollowsItsParent();

private:
    panelProgress *overlay() const { return m_window->findChild<panelProgress *>(); }
    void step(int times);

    usefulFunctions m_useful;
    std::unique_ptr<logger> m_logger;
    std::unique_ptr<MainWindow> m_window;
};

void tst_Progress::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    m_logger = std::make_unique<logger>();
}

void tst_Progress::init()
{
    QFile::remove(Settings::GetGlobalIniPath());
    QFile::remove(besideProgram("tlog.txt"));
    QDir(besideProgram("Project")).removeRecursively();
    if (QByteArray(QTest::currentTestFunction()) == "logLines")
        Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("log"), 1);
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    m_window->Init(QString());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_Progress::cleanup()
{
    m_window.reset();
}

void tst_Progress::cleanupTestCase()
{
    QFile::remove(Settings::GetGlobalIniPath());
    QFile::remove(besideProgram("tlog.txt"));
    QDir(besideProgram("Project")).removeRecursively();
}

// Fade steps without waiting for the timer.
void tst_Progress::step(int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(overlay(), "updateTimeout"));
}

void tst_Progress::secondShowKeepsFading()
{
    m_window->ShowProgress(true, false, false);
    QCOMPARE(m_window->findChildren<panelProgress *>().size(), 1);
    const QMovie *animation = overlay()->findChild<QLabel *>(QStringLiteral("labelGif"))->movie();
    QVERIFY(animation && animation->isValid());
    QCOMPARE(animation->state(), QMovie::Running);
    step(5);
    const qreal reached = overlay()->Opacity();
    QVERIFY(reached > 0.05);
    m_window->ShowProgress(false, false, true);
    QVERIFY(overlay()->Opacity() >= reached);
    QVERIFY(overlay()->isVisible());
    QCOMPARE(m_window->findChildren<panelProgress *>().size(), 1);
    QVERIFY(overlay()->IsCancelShown());
    m_window->HideProgress();
    QVERIFY(!overlay()->isVisible());
    QVERIFY(!m_window->IsProgressVisible());
    QCOMPARE(animation->state(), QMovie::NotRunning);
}

void tst_Progress::fadeSpeed_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<qreal>("increment"); // per step below 0.6
    QTest::newRow("with title") << "Creating document" << 0.08;
    QTest::newRow("without title") << "" << 0.02;
}

void tst_Progress::fadeSpeed()
{
    QFETCH(QString, title);
    QFETCH(qreal, increment);
    m_window->ShowProgress(true, false, false);
    m_window->SetProgressTitle(title);
    qreal before = overlay()->Opacity();
    QVERIFY(before < 0.6);
    step(1);
    QVERIFY(qFuzzyCompare(overlay()->Opacity(), before + increment));
    while (overlay()->Opacity() < 0.6)
        step(1);
    // From 0.6 on it grows slowly up to full opacity.
    before = overlay()->Opacity();
    step(1);
    QVERIFY(qFuzzyCompare(overlay()->Opacity(), before + 0.005));
    step(200);
    QCOMPARE(overlay()->Opacity(), 1.0);

    // In real time the timer gets there too, and a new show starts from the bottom again.
    m_window->HideProgress();
    m_window->ShowProgress(true, false, false);
    QVERIFY(overlay()->Opacity() < 0.6);
    m_window->SetProgressTitle(title);
    QTRY_VERIFY(overlay()->Opacity() >= 0.6);
}

void tst_Progress::cancelEmitsOnce()
{
    QSignalSpy cancelled(m_window.get(), &MainWindow::ProgressCancel);
    m_window->ShowProgress(true, false, true);
    auto *button = overlay()->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!button->isVisible());
    QVERIFY(!overlay()->IsCancelShown());
    QVERIFY(overlay()->isVisible());
    QVERIFY(m_window->IsProgressVisible());
    m_window->HideProgress();
    QVERIFY(!overlay()->isVisible());
    QCOMPARE(cancelled.count(), 1);
}

void tst_Progress::windowFrozenWhileShown()
{
    m_window->resize(700, 500);
    QTRY_COMPARE(m_window->size(), QSize(700, 500));
    m_window->ShowProgress(false, false, false);
    QCOMPARE(overlay()->geometry(), QRect(QPoint(0, 0), QSize(700, 500)));
    QCOMPARE(m_window->minimumSize(), QSize(700, 500));
    QCOMPARE(m_window->maximumSize(), QSize(700, 500));
    m_window->resize(800, 600);
    QCOMPARE(m_window->size(), QSize(700, 500));

    m_window->HideProgress();
    QCOMPARE(m_window->minimumSize(), QSize(0, 0));
    QCOMPARE(m_window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(m_window->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    m_window->resize(800, 600);
    QTRY_COMPARE(m_window->size(), QSize(800, 600));
}

void tst_Progress::hideWithoutShowIsHarmless()
{
    const QSize before = m_window->size();
    m_window->HideProgress();
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(!overlay()->isVisible());
    QCOMPARE(m_window->size(), before);
}

void tst_Progress::listIgnoresInputWhileShown()
{
    QListWidget list;
    list.addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    list.setCurrentRow(0);
    list.installEventFilter(m_window->GetEventEater());
    list.viewport()->installEventFilter(m_window->GetEventEater());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    m_window->ShowProgress(true, false, false);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(&list, 2));
    QCOMPARE(list.currentRow(), 0);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rowCentre(&list, 1));
    QCOMPARE(list.currentRow(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentRow(), 0);

    // A release alone passes.
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, rowCentre(&list, 2));
    QCOMPARE(list.currentRow(), 0);

    m_window->HideProgress();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(&list, 2));
    QCOMPARE(list.currentRow(), 2);
    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(list.currentRow(), 1);
}

void tst_Progress::escapeIsSwallowed()
{
    QDialog card;
    auto *edit = new QLineEdit(&card);
    auto *layout = new QVBoxLayout(&card);
    layout->addWidget(edit);
    edit->installEventFilter(m_window->GetEscapeKeyEater());
    QSignalSpy rejected(&card, &QDialog::rejected);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(card.isVisible());
    QCOMPARE(rejected.count(), 0);
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    // Without the filter Escape closes the dialog.
    edit->removeEventFilter(m_window->GetEscapeKeyEater());
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
}

void tst_Progress::logLines()
{
    Requester window;
    window.setObjectName(QStringLiteral("formSdi12"));
    connect(&window, &Requester::Show, m_window.get(), &MainWindow::ShowProgress);
    connect(&window, &Requester::Hide, m_window.get(), &MainWindow::HideProgress);
    emit window.Show(true, false, false);
    emit window.Hide();
    m_window->ShowProgress(true, false, false);
    m_window->HideProgress();

    QFile file(besideProgram("tlog.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines;
    const QList<QByteArray> entries = file.readAll().split('\n');
    for (const QByteArray &entry : entries) {
        // Time, two spaces, message.
        QString message = QString::fromUtf8(entry).remove(QLatin1Char('\r'));
        message = message.mid(message.indexOf(QLatin1String("  ")) + 2);
        if (message.startsWith(QLatin1String("   SP ")) || message == QLatin1String("   HP"))
            lines.append(message);
    }
    QCOMPARE(lines, QStringList({"   SP formSdi12", "   HP", "   SP null", "   HP"}));
}

void tst_Progress::overlayFollowsItsParent()
{
    QDialog documents;
    documents.resize(320, 240);
    documents.show();
    m_window->SetProgressParent(&documents);
    m_window->ShowProgress(true, false, false);
    QVERIFY(!overlay());
    auto *moved = documents.findChild<panelProgress *>();
    QVERIFY(moved && moved->isVisible());
    QCOMPARE(moved->geometry(), QRect(0, 0, 320, 240));
    m_window->HideProgress();

    m_window->SetProgressParent(m_window.get());
    m_window->resize(640, 480);
    QTRY_COMPARE(m_window->size(), QSize(640, 480));
    m_window->ShowProgress(true, false, false);
    QCOMPARE(overlay()->geometry(), QRect(0, 0, 640, 480));
    m_window->HideProgress();
}

QTEST_MAIN(tst_Progress)
#include "tst_progress.moc"
