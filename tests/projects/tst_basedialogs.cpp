#include "formulas/usefulfunctions.h"
#include "projects/modalownbase.h"
#include "projects/modalremotebase.h"
#include "widgets/modalnewprojectconn.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
const QString Pink = QStringLiteral("255, 170, 170");
const QStringList Taken{"Shop", "Remote", "_import"};

bool marked(QWidget *widget)
{
    return widget->styleSheet().contains(Pink);
}

template <typename T> T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

void typeName(QWidget *dialog, const QString &text)
{
    auto *edit = child<QLineEdit>(dialog, "editName");
    edit->clear();
    QTest::keyClicks(edit, text);
}
} // namespace

class tst_BaseDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ownNames_data();
    void ownNames();
    void remoteNames_data();
    void remoteNames();
    void ownCreateDefaults();
    void ownInit_data();
    void ownInit();
    void ownTypeSelectsWeekly();
    void ports_data();
    void ports();
    void remoteFields();
    void nameLengths();
    void cancelEmitsNothing();
    void chooserClosesThenSignals();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_BaseDialogs::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
}

// Typed name, whether it is marked while typing, whether Save takes it, the saved name.
static void nameTable()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("markedWhileTyping");
    QTest::addColumn<QString>("saved");
    QTest::newRow("new name") << "Store" << false << false << "Store";
    QTest::newRow("trimmed") << "  Store " << false << false << "Store";
    QTest::newRow("taken in other case") << "SHOP" << false << true << QString();
    QTest::newRow("taken with a blank in front") << " shop" << false << false << QString();
    QTest::newRow("import folder") << "_IMPORT" << false << true << QString();
    QTest::newRow("blanks only") << "   " << false << true << QString();
    QTest::newRow("dot dot") << ".." << false << true << QString();
    QTest::newRow("slash") << "a/b" << false << true << QString();
    QTest::newRow("backslash") << "a\\b" << false << true << QString();
    QTest::newRow("own name in edit") << "Shop" << true << false << "Shop";
    QTest::newRow("own name other case in edit") << "SHOP" << true << false << "SHOP";
    QTest::newRow("other taken name in edit") << "remote" << true << true << QString();
}

void tst_BaseDialogs::ownNames_data()
{
    nameTable();
}

void tst_BaseDialogs::ownNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, edit);
    QFETCH(bool, markedWhileTyping);
    QFETCH(QString, saved);
    modalOwnBase dialog(nullptr, nullptr, Taken, edit);
    if (edit)
        dialog.Init(dbOwn{QStringLiteral("Shop"), 500, 0, 1, 0});
    QSignalSpy spy(&dialog, &modalOwnBase::SaveDb);
    dialog.show();
    auto *name = child<QLineEdit>(&dialog, "editName");
    QVERIFY(!marked(name));
    typeName(&dialog, typed);
    QCOMPARE(marked(name), markedWhileTyping);
    child<QToolButton>(&dialog, "ctrl_Save")->click();
    if (saved.isEmpty()) {
        QCOMPARE(spy.count(), 0);
        QVERIFY(marked(name));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), name);
        return;
    }
    QCOMPARE(spy.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(spy.at(0).at(0).toBool(), edit);
    QCOMPARE(spy.at(0).at(1).toString(), edit ? QStringLiteral("Shop") : QString());
    QCOMPARE(spy.at(0).at(2).value<dbOwn>().name, saved);
}

void tst_BaseDialogs::remoteNames_data()
{
    nameTable();
}

void tst_BaseDialogs::remoteNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, edit);
    QFETCH(bool, markedWhileTyping);
    QFETCH(QString, saved);
    modalRemoteBase dialog(nullptr, nullptr, Taken, QString(), edit);
    if (edit)
        dialog.Init(dbRemote{QStringLiteral("Shop"), QString(), QString(), 0});
    QSignalSpy spy(&dialog, &modalRemoteBase::SaveDbConn);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *name = child<QLineEdit>(&dialog, "editName");
    typeName(&dialog, typed);
    QCOMPARE(marked(name), markedWhileTyping);
    QTest::keyClick(name, Qt::Key_Return);
    // The key presses Save visibly, then clicks it.
    auto *save = child<QToolButton>(&dialog, "ctrl_Save");
    QVERIFY(save->isDown());
    QTRY_VERIFY(!save->isDown());
    if (saved.isEmpty()) {
        QCOMPARE(spy.count(), 0);
        QVERIFY(marked(name));
        QVERIFY(dialog.isVisible());
        return;
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), edit ? QStringLiteral("Shop") : QString());
    QCOMPARE(spy.at(0).at(2).value<dbRemote>().name, saved);
}

void tst_BaseDialogs::ownCreateDefaults()
{
    modalOwnBase dialog(nullptr, nullptr, Taken, false);
    QSignalSpy spy(&dialog, &modalOwnBase::SaveDb);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Project properties"));
    QCOMPARE(dialog.focusWidget(), child<QLineEdit>(&dialog, "editName"));
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(!child<QLabel>(&dialog, "labelServerNote")->isVisible());
    typeName(&dialog, QStringLiteral(" Shop2 "));
    QTest::keySequence(&dialog, QKeySequence::Save);
    QTRY_COMPARE(spy.count(), 1);
    const dbOwn base = spy.at(0).at(2).value<dbOwn>();
    QCOMPARE(base.name, QStringLiteral("Shop2"));
    QCOMPARE(base.pageSize, 1000);
    QCOMPARE(base.autoArchive, 0);
    QCOMPARE(base.type, 1);
    QCOMPARE(base.port, 0);
}

void tst_BaseDialogs::ownInit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("archive");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QString>("shownArchive");
    QTest::addColumn<int>("savedType");
    QTest::addColumn<int>("savedArchive");
    QTest::addColumn<int>("savedPageSize");
    QTest::newRow("multi-user, no archive") << 2 << 0 << 500 << true << "no" << 2 << 0 << 500;
    QTest::newRow("multi-user, unknown archive")
        << 2 << 7 << 500 << true << "weekly" << 2 << 2 << 500;
    QTest::newRow("single-user, unknown archive")
        << 1 << 7 << 500 << false << "no" << 1 << 0 << 500;
    QTest::newRow("unset type") << -1 << 1 << 500 << false << "daily" << 1 << 1 << 500;
    QTest::newRow("remote type") << 3 << 3 << 500 << false << "monthly" << 1 << 3 << 500;
    QTest::newRow("page size 5") << 1 << 0 << 5 << false << "no" << 1 << 0 << 10;
    QTest::newRow("page size 5000") << 1 << 0 << 5000 << false << "no" << 1 << 0 << 1000;
}

void tst_BaseDialogs::ownInit()
{
    QFETCH(int, type);
    QFETCH(int, archive);
    QFETCH(int, pageSize);
    QFETCH(bool, multi);
    QFETCH(QString, shownArchive);
    QFETCH(int, savedType);
    QFETCH(int, savedArchive);
    QFETCH(int, savedPageSize);
    modalOwnBase dialog(nullptr, nullptr, Taken, true);
    dialog.Init(dbOwn{QStringLiteral("Shop"), pageSize, archive, type, 0});
    QSignalSpy spy(&dialog, &modalOwnBase::SaveDb);
    dialog.show();
    QCOMPARE(child<QPushButton>(&dialog, "ctrl_Multi")->isChecked(), multi);
    QCOMPARE(child<QLabel>(&dialog, "labelServerNote")->isVisible(), multi);
    QCOMPARE(child<QComboBox>(&dialog, "comboArchive")->currentText(), shownArchive);
    QVERIFY(!marked(child<QLineEdit>(&dialog, "editName")));
    child<QToolButton>(&dialog, "ctrl_Save")->click();
    QCOMPARE(spy.count(), 1);
    const dbOwn base = spy.at(0).at(2).value<dbOwn>();
    QCOMPARE(base.type, savedType);
    QCOMPARE(base.autoArchive, savedArchive);
    QCOMPARE(base.pageSize, savedPageSize);
}

void tst_BaseDialogs::ownTypeSelectsWeekly()
{
    modalOwnBase dialog(nullptr, nullptr, Taken, false);
    dialog.show();
    auto *combo = child<QComboBox>(&dialog, "comboArchive");
    auto *multi = child<QPushButton>(&dialog, "ctrl_Multi");
    auto *note = child<QLabel>(&dialog, "labelServerNote");
    multi->click();
    QCOMPARE(combo->currentText(), QStringLiteral("weekly"));
    QVERIFY(note->isVisible());
    combo->setCurrentIndex(0);
    multi->click();
    QCOMPARE(combo->currentText(), QStringLiteral("weekly"));
    combo->setCurrentIndex(1);
    multi->click();
    QCOMPARE(combo->currentText(), QStringLiteral("daily"));
    child<QPushButton>(&dialog, "ctrl_Single")->click();
    QCOMPARE(combo->currentText(), QStringLiteral("daily"));
    QVERIFY(!note->isVisible());
}

void tst_BaseDialogs::ports_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("saved");
    QTest::newRow("random") << 0 << 0;
    QTest::newRow("fixed") << 4000 << 4000;
    QTest::newRow("above the range") << 70000 << 65535;
    QTest::newRow("negative") << -1 << 1;
}

void tst_BaseDialogs::ports()
{
    QFETCH(int, port);
    QFETCH(int, saved);
    modalOwnBase own(nullptr, nullptr, Taken, true);
    own.Init(dbOwn{QStringLiteral("Shop"), 500, 0, 1, port});
    QSignalSpy ownSpy(&own, &modalOwnBase::SaveDb);
    own.show();
    child<QToolButton>(&own, "ctrl_Save")->click();
    QCOMPARE(ownSpy.at(0).at(2).value<dbOwn>().port, saved);

    modalRemoteBase remote(nullptr, nullptr, Taken, QString(), true);
    remote.Init(dbRemote{QStringLiteral("Remote"), QString(), QString(), port});
    QSignalSpy remoteSpy(&remote, &modalRemoteBase::SaveDbConn);
    remote.show();
    child<QToolButton>(&remote, "ctrl_Save")->click();
    QCOMPARE(remoteSpy.at(0).at(2).value<dbRemote>().port, saved);
}

void tst_BaseDialogs::remoteFields()
{
    modalRemoteBase dialog(nullptr, nullptr, Taken, QString(), false);
    QSignalSpy spy(&dialog, &modalRemoteBase::SaveDbConn);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Connection to server project"));
    QCOMPARE(child<QLineEdit>(&dialog, "editPassword")->echoMode(), QLineEdit::Password);
    typeName(&dialog, QStringLiteral("Remote2"));
    QTest::keyClicks(child<QLineEdit>(&dialog, "editLogin"), QStringLiteral("  anna "));
    QTest::keyClicks(child<QLineEdit>(&dialog, "editPassword"), QStringLiteral(" secret "));
    child<QToolButton>(&dialog, "ctrl_Save")->click();
    QCOMPARE(spy.count(), 1);
    const dbRemote conn = spy.at(0).at(2).value<dbRemote>();
    QCOMPARE(conn.name, QStringLiteral("Remote2"));
    QCOMPARE(conn.login, QStringLiteral("anna"));
    QCOMPARE(conn.password, QStringLiteral(" secret "));
    QCOMPARE(conn.port, 0);
}

void tst_BaseDialogs::nameLengths()
{
    const QString longName(120, QLatin1Char('n'));
    modalOwnBase own(nullptr, nullptr, Taken, false);
    typeName(&own, longName);
    QCOMPARE(child<QLineEdit>(&own, "editName")->text().size(), 64);
    modalRemoteBase remote(nullptr, nullptr, Taken, QString(), false);
    typeName(&remote, longName);
    QCOMPARE(child<QLineEdit>(&remote, "editName")->text().size(), 100);
}

void tst_BaseDialogs::cancelEmitsNothing()
{
    modalOwnBase own(nullptr, nullptr, Taken, false);
    QSignalSpy ownSpy(&own, &modalOwnBase::SaveDb);
    own.show();
    child<QToolButton>(&own, "ctrl_Save")->click();
    QVERIFY(own.isVisible());
    child<QToolButton>(&own, "ctrl_Cancel")->click();
    QCOMPARE(own.result(), int(QDialog::Rejected));
    QCOMPARE(ownSpy.count(), 0);

    modalRemoteBase remote(nullptr, nullptr, Taken, QString(), false);
    QSignalSpy remoteSpy(&remote, &modalRemoteBase::SaveDbConn);
    remote.show();
    QVERIFY(QTest::qWaitForWindowActive(&remote));
    typeName(&remote, QStringLiteral("Fine"));
    QTest::keyClick(&remote, Qt::Key_Escape);
    QVERIFY(!remote.isVisible());
    QCOMPARE(remoteSpy.count(), 0);
}

void tst_BaseDialogs::chooserClosesThenSignals()
{
    for (const char *button : {"ctrl_NewProject", "ctrl_NewConnection"}) {
        modalNewProjectConn chooser(nullptr);
        bool closedFirst = false;
        auto check = [&] { closedFirst = !chooser.isVisible(); };
        connect(&chooser, &modalNewProjectConn::NewProject, this, check);
        connect(&chooser, &modalNewProjectConn::NewConnection, this, check);
        QSignalSpy project(&chooser, &modalNewProjectConn::NewProject);
        QSignalSpy connection(&chooser, &modalNewProjectConn::NewConnection);
        chooser.show();
        child<QToolButton>(&chooser, button)->click();
        const bool isProject = QByteArray(button) == "ctrl_NewProject";
        QCOMPARE(project.count(), isProject ? 1 : 0);
        QCOMPARE(connection.count(), isProject ? 0 : 1);
        QVERIFY(closedFirst);
    }
}

QTEST_MAIN(tst_BaseDialogs)
#include "tst_basedialogs.moc"
