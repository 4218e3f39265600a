#include "core/const.h"
#include "core/logger.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {
QString besideProgram(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

QByteArray debugLog()
{
    QFile file(besideProgram("tlog.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Acts on the next modal dialog once it shows; the dialog runs its own event loop meanwhile.
// A dialog that a failed check left open is rejected, so that the test does not hang.
void whenModal(std::function<void(QDialog *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<QDialog> guard(dialog);
        act(dialog);
        if (guard && guard->isVisible())
            guard->reject();
    });
    poll->start();
}

QAbstractButton *buttonWithText(QMessageBox *box, const QString &text, int skip = 0)
{
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons) {
        if (button->text() == text && skip-- == 0)
            return button;
    }
    return nullptr;
}
} // namespace

class tst_MessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void iconAndTitle_data();
    void iconAndTitle();
    void question_data();
    void question();
    void questionWithOwnTexts();
    void msgMultiOnlyEndsByButton();
    void msgMultiSameTexts();
    void msgMultiSingleButtonEscapes();
    void longMessageCopiesPlainText();
    void logLines();

private:
    std::unique_ptr<MainWindow> makeWindow(bool log);

    usefulFunctions m_useful;
    std::unique_ptr<logger> m_logger;
    std::unique_ptr<MainWindow> m_window;
};

std::unique_ptr<MainWindow> tst_MessageBoxes::makeWindow(bool log)
{
    QFile::remove(Settings::GetGlobalIniPath());
    if (log)
        Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("log"), 1);
    return std::make_unique<MainWindow>();
}

void tst_MessageBoxes::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    m_logger = std::make_unique<logger>();
    m_window = makeWindow(false);
    m_window->show();
}

void tst_MessageBoxes::init()
{
    QFile::remove(besideProgram("tlog.txt"));
}

void tst_MessageBoxes::cleanupTestCase()
{
    m_window.reset();
    QFile::remove(Settings::GetGlobalIniPath());
    QFile::remove(besideProgram("tlog.txt"));
}

void tst_MessageBoxes::iconAndTitle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::newRow("error") << 0 << int(QMessageBox::Critical) << Const::AppName();
    QTest::newRow("warning") << 1 << int(QMessageBox::Warning) << "Warning";
    QTest::newRow("information") << 2 << int(QMessageBox::Information) << "Information";
    QTest::newRow("3 is information") << 3 << int(QMessageBox::Information) << "Information";
    QTest::newRow("7 is information") << 7 << int(QMessageBox::Information) << "Information";
    QTest::newRow("alert") << 4 << int(QMessageBox::NoIcon) << "Alert";
}

void tst_MessageBoxes::iconAndTitle()
{
    QFETCH(int, type);
    QFETCH(int, icon);
    QFETCH(QString, title);
    m_useful.SetStyleSheet(QStringLiteral("QPushButton { color: navy; }"));
    bool seen = false;
    whenModal([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        seen = true;
        QCOMPARE(int(box->icon()), icon);
        if (type == 4)
            QVERIFY(!box->iconPixmap().isNull());
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), QStringLiteral("Something happened"));
        QCOMPARE(box->parentWidget(), m_window.get());
        QCOMPARE(box->styleSheet(), m_useful.StyleSheet());
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->accessibleName(), QStringLiteral("last"));
        box->buttons().first()->click();
    });
    m_window->msgBox(QStringLiteral("Something happened"), Enums::MessageType(type));
    QVERIFY(seen);
}

void tst_MessageBoxes::question_data()
{
    QTest::addColumn<bool>("yesDefault");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::newRow("no default, Enter") << false << "enter" << int(QMessageBox::No);
    QTest::newRow("no default, Escape") << false << "escape" << int(QMessageBox::No);
    QTest::newRow("no default, click Yes") << false << "yes" << int(QMessageBox::Yes);
    QTest::newRow("no default, close") << false << "close" << int(QMessageBox::No);
    QTest::newRow("yes default, Enter") << true << "enter" << int(QMessageBox::Yes);
    QTest::newRow("yes default, Escape") << true << "escape" << int(QMessageBox::No);
    QTest::newRow("yes default, click No") << true << "no" << int(QMessageBox::No);
}

void tst_MessageBoxes::question()
{
    QFETCH(bool, yesDefault);
    QFETCH(QString, action);
    QFETCH(int, answer);
    whenModal([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("Yes"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("No"));
        QCOMPARE(box->button(QMessageBox::No)->accessibleName(), QStringLiteral("last"));
        if (action == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (action == QLatin1String("close"))
            box->close();
        else
            box->button(action == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)
                ->click();
    });
    QCOMPARE(
        m_window->Question(QStringLiteral("Confirmation"), QStringLiteral("Delete?"), yesDefault),
        answer);
}

void tst_MessageBoxes::questionWithOwnTexts()
{
    QWidget parent;
    whenModal([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QCOMPARE(box->parentWidget(), &parent);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("Keep"));
        buttonWithText(box, QStringLiteral("Keep"))->click();
    });
    QCOMPARE(m_window->Question(QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("Keep"),
                                QStringLiteral("Drop"), false, &parent),
             int(QMessageBox::Yes));
}

void tst_MessageBoxes::msgMultiOnlyEndsByButton()
{
    bool stillOpen = false;
    whenModal([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QCOMPARE(box->parentWidget(), nullptr);
        QCOMPARE(box->buttons().size(), 2);
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        QCoreApplication::processEvents();
        stillOpen = box->isVisible();
        buttonWithText(box, QStringLiteral("Restore"))->click();
    });
    const int index = m_window->msgMulti(
        QStringLiteral("Connection"), QStringLiteral("Lost"), QMessageBox::Warning,
        {QStringLiteral("Retry"), QStringLiteral("Restore")}, nullptr);
    QVERIFY(stillOpen);
    QCOMPARE(index, 1);
}

void tst_MessageBoxes::msgMultiSameTexts()
{
    whenModal([&](QDialog *dialog) {
        buttonWithText(qobject_cast<QMessageBox *>(dialog), QStringLiteral("Retry"), 1)->click();
    });
    QCOMPARE(m_window->msgMulti(QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Warning,
                                {QStringLiteral("Retry"), QStringLiteral("Retry")}, nullptr),
             0);
}

void tst_MessageBoxes::msgMultiSingleButtonEscapes()
{
    whenModal([&](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QCOMPARE(m_window->msgMulti(QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Warning,
                                {QStringLiteral("OK")}, m_window.get()),
             0);
}

void tst_MessageBoxes::longMessageCopiesPlainText()
{
    QGuiApplication::clipboard()->clear();
    QString shown;
    whenModal([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("longMessageBox"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Report"));
        QCOMPARE(dialog->windowFlags() &
                     (Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint),
                 Qt::WindowCloseButtonHint);
        auto *text = dialog->findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QVERIFY(text->isReadOnly());
        // The HTML shows formatted: the bold run carries its weight.
        QVERIFY(text->toHtml().contains(QStringLiteral("font-weight:600")));
        shown = text->toPlainText();
        dialog->findChild<QPushButton *>(QStringLiteral("ctrl_Copy"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("ctrl_Close"))->click();
    });
    m_window->LongMsgBox(QStringLiteral("Report"),
                         QStringLiteral("<b>3 errors</b><br>Line 1<br>Line 2"), true);
    QCOMPARE(shown, QStringLiteral("3 errors\nLine 1\nLine 2"));
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
}

void tst_MessageBoxes::logLines()
{
    const auto answerAll = [] {
        whenModal([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    };
    answerAll();
    m_window->Warning(QStringLiteral("Disk full"));
    QVERIFY(debugLog().isEmpty());

    std::unique_ptr<MainWindow> logging = makeWindow(true);
    answerAll();
    logging->Warning(QStringLiteral("Disk full"));
    answerAll();
    logging->Question(QStringLiteral("t"), QStringLiteral("Go on?"), true);
    const QByteArray log = debugLog();
    QVERIFY2(log.contains("  "
                          "   msgBox Disk full\r\n"),
             log.constData());
    QVERIFY2(log.contains("  "
                          "   question Go on?\r\n"),
             log.constData());
}

QTEST_MAIN(tst_MessageBoxes)
#include "tst_messageboxes.moc"
