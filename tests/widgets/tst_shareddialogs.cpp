#include "formulas/usefulfunctions.h"
#include "widgets/modalconst.h"
#include "widgets/modalname.h"
#include "widgets/msgbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The question box and the name and constant dialogs.
class tst_SharedDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void question_data();
    void question();
    void name_data();
    void name();
    void nameKey();
    void constant_data();
    void constant();
    void constantRefusesCharacters();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_SharedDialogs::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
}

void tst_SharedDialogs::question_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("defaultYes");
    QTest::addColumn<int>("answer");
    QTest::newRow("Escape, Yes the default") << "escape" << true << int(QMessageBox::No);
    QTest::newRow("Escape, No the default") << "escape" << false << int(QMessageBox::No);
    QTest::newRow("title bar close") << "close" << true << int(QMessageBox::No);
    QTest::newRow("Enter takes Yes by default") << "enter" << true << int(QMessageBox::Yes);
    QTest::newRow("Enter takes No by default") << "enter" << false << int(QMessageBox::No);
    QTest::newRow("Yes clicked") << "yes" << false << int(QMessageBox::Yes);
}

void tst_SharedDialogs::question()
{
    QFETCH(QString, action);
    QFETCH(bool, defaultYes);
    QString texts;
    QTimer::singleShot(50, [action, &texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        texts = box->windowTitle() + '|' + box->button(QMessageBox::Yes)->text() + '|' +
                box->button(QMessageBox::No)->text();
        if (action == "escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (action == "close")
            box->close();
        else if (action == "enter")
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->button(QMessageBox::Yes)->click();
    });
    const int answer = MsgBox::Question("Confirmation", "Replace existing file?", "Replace",
                                        "Cancel", defaultYes, nullptr);
    QCOMPARE(texts, QStringLiteral("Confirmation|Replace|Cancel"));
    QTEST(answer, "answer");
}

void tst_SharedDialogs::name_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("liveMark");
    QTest::addColumn<QString>("accepted");

    QTest::newRow("taken name with blanks: live mark off, Save refuses")
        << "  Report  " << false << QString();
    QTest::newRow("other case is free") << "report" << false << "report";
    QTest::newRow("blanks only") << "   " << true << QString();
    QTest::newRow("taken") << "Report" << true << QString();
    QTest::newRow("trimmed on save") << "  Sales " << false << "Sales";
    QTest::newRow("slash") << "a/b" << true << QString();
    QTest::newRow("backslash") << "a\\b" << true << QString();
    QTest::newRow("dot") << "." << true << QString();
    QTest::newRow("two dots") << ".." << true << QString();
    QTest::newRow("dot inside") << "v1.2" << false << "v1.2";
}

void tst_SharedDialogs::name()
{
    QFETCH(QString, typed);
    QFETCH(bool, liveMark);
    QFETCH(QString, accepted);
    modalName dialog(nullptr, {"Report", "Other"});
    QCOMPARE(dialog.objectName(), QStringLiteral("modalName"));
    QSignalSpy spy(&dialog, &modalName::NewName);
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>("editName");
    QTest::keyClicks(edit, typed);
    const QString clean = edit->styleSheet();
    QCOMPARE(!clean.isEmpty(), liveMark);
    dialog.findChild<QToolButton *>("ctrl_Save")->click();
    if (accepted.isEmpty()) {
        QVERIFY(spy.isEmpty());
        QVERIFY(dialog.isVisible());
        QVERIFY(!edit->styleSheet().isEmpty());
    } else {
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), accepted);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
}

void tst_SharedDialogs::nameKey()
{
    modalName fresh(nullptr, {});
    QSignalSpy freshSpy(&fresh, &modalName::NewName);
    fresh.show();
    QTest::keyClicks(fresh.findChild<QLineEdit *>("editName"), "New");
    fresh.findChild<QToolButton *>("ctrl_Save")->click();
    QCOMPARE(freshSpy.size(), 1);
    QCOMPARE(freshSpy.first().at(1).toString(), QString());

    modalName rename(nullptr, {"Old"});
    QSignalSpy spy(&rename, &modalName::NewName);
    rename.Init("Old", "k7");
    rename.show();
    QCOMPARE(rename.findChild<QLineEdit *>("editName")->selectedText(), QStringLiteral("Old"));
    rename.findChild<QToolButton *>("ctrl_Save")->click();
    QVERIFY(spy.isEmpty());
    auto *edit = rename.findChild<QLineEdit *>("editName");
    edit->setText("New");
    rename.findChild<QToolButton *>("ctrl_Save")->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(1).toString(), QStringLiteral("k7"));
}

void tst_SharedDialogs::constant_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("quotes become two apostrophes")
        << QString() << "Say \"hi\""
        << "\"x\"" << QStringList{"Say ''hi''", "''x''", ""};
    QTest::newRow("renamed") << "Rate"
                             << "Tax"
                             << "0.2" << QStringList{"Tax", "0.2", "Rate"};
    QTest::newRow("both empty") << QString() << QString() << QString() << QStringList{"", "", ""};
}

void tst_SharedDialogs::constant()
{
    QFETCH(QString, oldName);
    QFETCH(QString, name);
    QFETCH(QString, value);
    modalConst dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("modalConst"));
    if (!oldName.isEmpty())
        dialog.Init(oldName, "old value");
    QSignalSpy spy(&dialog, &modalConst::SaveConst);
    auto *editName = dialog.findChild<QLineEdit *>("editName");
    auto *editValue = dialog.findChild<QLineEdit *>("editValue");
    editName->clear();
    editValue->clear();
    QTest::keyClicks(editName, name);
    QTest::keyClicks(editValue, value);
    dialog.findChild<QToolButton *>("ctrl_Save")->click();
    QCOMPARE(spy.size(), 1);
    QStringList sent;
    for (const QVariant &argument : spy.first())
        sent << argument.toString();
    QTEST(sent, "sent");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_SharedDialogs::constantRefusesCharacters()
{
    modalConst dialog(nullptr);
    for (const char *name : {"editName", "editValue"}) {
        auto *edit = dialog.findChild<QLineEdit *>(name);
        QTest::keyClicks(edit, "a<b&c(d)e>f");
        QCOMPARE(edit->text(), QStringLiteral("abcdef"));
    }
}

QTEST_MAIN(tst_SharedDialogs)
#include "tst_shareddialogs.moc"
