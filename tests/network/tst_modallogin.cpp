#include "core/enums.h"
#include "echohandler.h"
#include "fakehost.h"
#include "formulas/usefulfunctions.h"
#include "networkui/modallogin.h"
#include "standinmanager.h"
#include "standinrelay.h"
#include "workerharness.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {
QLineEdit *edit(modalLogin &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

bool showActive(modalLogin &dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}
} // namespace

class tst_ModalLogin : public QObject
{
    Q_OBJECT
public:
    tst_ModalLogin() : useful(nullptr, QLocale::c()) {}

private slots:
    void form();
    void focus_data();
    void focus();
    void confirmSendsTrimmedTexts_data();
    void confirmSendsTrimmedTexts();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void refusalAsksAndLogsIn();

private:
    usefulFunctions useful;
};

void tst_ModalLogin::form()
{
    fakeHost window;
    modalLogin dialog(&window, QStringLiteral("Stock"), QString());
    QCOMPARE(dialog.objectName(), QStringLiteral("modalLogin"));
    QCOMPARE(dialog.parentWidget(), &window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Connection to server project: Stock"));
    const auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Authorization"));
    QCOMPARE(edit(dialog, "editPassword")->echoMode(), QLineEdit::Password);
    const auto *ok = dialog.findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
    const auto *cancel = dialog.findChild<QToolButton *>(QStringLiteral("ctrl_Cancel"));
    QCOMPARE(ok->text(), QStringLiteral("Enter"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(ok->width(), cancel->width());
    QCOMPARE(ok->focusPolicy(), Qt::NoFocus);
    QVERIFY(!edit(dialog, "editLogin")->acceptDrops());
}

void tst_ModalLogin::focus_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("focused");
    QTest::newRow("stored login") << QStringLiteral("anna") << QStringLiteral("editPassword");
    QTest::newRow("no login") << QString() << QStringLiteral("editLogin");
}

void tst_ModalLogin::focus()
{
    QFETCH(QString, login);
    QFETCH(QString, focused);
    modalLogin dialog(nullptr, QStringLiteral("Stock"), login);
    QCOMPARE(edit(dialog, "editLogin")->text(), login);
    QVERIFY(showActive(dialog));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(edit(dialog, "editPassword")->cursorPosition(), 0);
}

void tst_ModalLogin::confirmSendsTrimmedTexts_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("button") << 0;
}

void tst_ModalLogin::confirmSendsTrimmedTexts()
{
    QFETCH(int, key);
    modalLogin dialog(nullptr, QStringLiteral("Stock"), QString());
    QSignalSpy login(&dialog, &modalLogin::Login);
    QVERIFY(showActive(dialog));
    edit(dialog, "editLogin")->setText(QStringLiteral("  anna\t"));
    QTest::keyClicks(edit(dialog, "editPassword"), QStringLiteral(" pass word  "));
    if (key)
        QTest::keyClick(edit(dialog, "editPassword"), Qt::Key(key));
    else
        QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("ctrl_Ok")),
                          Qt::LeftButton);
    QTRY_COMPARE(login.size(), 1);
    QCOMPARE(login.first(), (QVariantList{QStringLiteral("anna"), QStringLiteral("pass word")}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void tst_ModalLogin::cancelSendsNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("Cancel") << false;
}

void tst_ModalLogin::cancelSendsNothing()
{
    QFETCH(bool, escape);
    modalLogin dialog(nullptr, QStringLiteral("Stock"), QStringLiteral("anna"));
    QSignalSpy login(&dialog, &modalLogin::Login);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QVERIFY(showActive(dialog));
    QTest::keyClicks(edit(dialog, "editPassword"), QStringLiteral("secret"));
    if (escape)
        QTest::keyClick(edit(dialog, "editPassword"), Qt::Key_Escape);
    else
        QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")),
                          Qt::LeftButton);
    QCOMPARE(rejected.size(), 1);
    QTest::qWait(200);
    QVERIFY(login.isEmpty());
}

// The server asks for credentials: the dialog opens for the worker's project and login, and
// its answer logs in again.
void tst_ModalLogin::refusalAsksAndLogsIn()
{
    echoHandler handler;
    standinManager manager(DtlsAssociation::DefaultPreSharedKey());
    manager.SetHandler(&handler);
    manager.SetCredentials(QStringLiteral("anna"), QStringLiteral("right"));
    QVERIFY(manager.Start());
    standinRelay relay(&manager, DtlsAssociation::DefaultPreSharedKey());
    QVERIFY(relay.Start());
    workerHarness harness(workerHarness::FastParams(relay.HelloPort()));

    fakeHost window;
    QScopedPointer<modalLogin> dialog;
    harness.onPacket = [&](const packetUdp &p) {
        if (p.EffectiveCode() != Enums::RC_AuthRequired)
            return;
        dialog.reset(
            new modalLogin(&window, harness.Worker()->ProjectName(), harness.Worker()->Login()));
        connect(dialog.data(), &modalLogin::Login, &harness, &workerHarness::Relogin);
        dialog->show();
    };
    harness.Connect(QStringLiteral("anna"), QStringLiteral("wrong"));
    QTRY_VERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Connection to server project: Base"));
    QCOMPARE(edit(*dialog, "editLogin")->text(), QStringLiteral("anna"));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.data()));
    QTest::keyClicks(edit(*dialog, "editPassword"), QStringLiteral(" right "));
    QTest::keyClick(edit(*dialog, "editPassword"), Qt::Key_Return);
    QTRY_COMPARE(harness.WithCode(Enums::RC_Login).size(), 1);
    QCOMPARE(manager.Logins().size(), 2);
    QCOMPARE(manager.Logins().last().value(QStringLiteral("Password")).toString(),
             QStringLiteral("right"));
    QVERIFY(harness.timeouts.isEmpty());
}

QTEST_MAIN(tst_ModalLogin)
#include "tst_modallogin.moc"
