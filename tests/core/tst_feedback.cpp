#include "app/feedbackmail.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Takes the links handed to the desktop instead of a mail client.
class linkCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> links;
public slots:
    void open(const QUrl &url) { links.append(url); }
};

class tst_Feedback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void templateEndsWithTheUser_data();
    void templateEndsWithTheUser();
    void mailtoLink_data();
    void mailtoLink();
    void dialogMakesEmail();
    void dialogCancels();

private:
    // Runs `act` on the feedback dialog once the main window has opened it.
    void withDialog(const std::function<void(QDialog *)> &act);

    linkCatcher m_catcher;
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_Feedback::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_catcher, "open");
    QFile::remove(Settings::GetGlobalIniPath());
    QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Project")).removeRecursively();
}

void tst_Feedback::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

void tst_Feedback::templateEndsWithTheUser_data()
{
    QTest::addColumn<QByteArray>("username");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("ending");
    QTest::newRow("neither set") << QByteArray() << QByteArray() << QStringLiteral("---\n");
    QTest::newRow("USERNAME") << QByteArray("anna") << QByteArray("root")
                              << QStringLiteral("---\nanna");
    QTest::newRow("only USER") << QByteArray() << QByteArray("bob") << QStringLiteral("---\nbob");
}

void tst_Feedback::templateEndsWithTheUser()
{
    QFETCH(QByteArray, username);
    QFETCH(QByteArray, user);
    QFETCH(QString, ending);
    const QByteArray savedUsername = qgetenv("USERNAME");
    const QByteArray savedUser = qgetenv("USER");
    username.isNull() ? qunsetenv("USERNAME") : qputenv("USERNAME", username);
    user.isNull() ? qunsetenv("USER") : qputenv("USER", user);
    const QString text =
        feedbackMail::Template(QStringLiteral("6.1.5 from today"), feedbackMail::UserName());
    qputenv("USERNAME", savedUsername);
    qputenv("USER", savedUser);

    QVERIFY2(text.endsWith(QStringLiteral("\n\n\nTirn version 6.1.5 from today\n") + ending),
             qPrintable(text));
    QVERIFY(
        text.startsWith(QStringLiteral("Hello!\n\nI have a question:\n\nPropose an idea:\n\n")));
}

void tst_Feedback::mailtoLink_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("link");
    QTest::newRow("spaces, lines, ampersand, Cyrillic")
        << QStringLiteral("Feedback") << QStringLiteral("  a b\nc&d Я \n")
        << QByteArray("mailto:support@tirnbase.org?subject=Feedback&body=a%20b%0Ac%26d%20%D0%AF");
    QTest::newRow("only white space")
        << QStringLiteral("Feedback") << QStringLiteral(" \n\t ")
        << QByteArray("mailto:support@tirnbase.org?subject=Feedback&body=");
    QTest::newRow("subject and reserved characters")
        << QStringLiteral("Отзыв 1") << QStringLiteral("x=1?y#z~-._")
        << QByteArray("mailto:support@tirnbase.org?subject=%D0%9E%D1%82%D0%B7%D1%8B%D0%B2%201"
                      "&body=x%3D1%3Fy%23z~-._");
}

void tst_Feedback::mailtoLink()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, link);
    QCOMPARE(feedbackMail::MailtoLink(feedbackMail::SupportAddress(), subject, body).toEncoded(),
             link);
}

void tst_Feedback::withDialog(const std::function<void(QDialog *)> &act)
{
    MainWindow window;
    window.show();
    window.Init(QString());
    bool seen = false;
    projectFixture::whenModal(QStringLiteral("modalFeedback"), [&](QDialog *dialog) {
        seen = true;
        act(dialog);
        // Whatever happened, the dialog does not stay open.
        if (dialog->isVisible())
            dialog->reject();
    });
    QMetaObject::invokeMethod(&window, "openFeedback");
    QVERIFY(seen);
    QVERIFY(!window.GetSavedFormSize(QStringLiteral("modalFeedback")).isEmpty());
}

void tst_Feedback::dialogMakesEmail()
{
    m_catcher.links.clear();
    withDialog([](QDialog *dialog) {
        auto *editor = dialog->findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit"));
        QVERIFY(editor->toPlainText().contains(QStringLiteral("Tirn version 6.1.5 from ")));
        editor->setPlainText(QStringLiteral("Hi & bye"));
        dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Email"))->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });
    QCOMPARE(m_catcher.links.size(), 1);
    QCOMPARE(m_catcher.links.first().toEncoded(),
             QByteArray("mailto:support@tirnbase.org?subject=Feedback&body=Hi%20%26%20bye"));
}

void tst_Feedback::dialogCancels()
{
    m_catcher.links.clear();
    withDialog([](QDialog *dialog) {
        dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel"))->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    });
    QVERIFY(m_catcher.links.isEmpty());
}

QTEST_MAIN(tst_Feedback)
#include "tst_feedback.moc"
