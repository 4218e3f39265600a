#include "../core/lineeditfades.h"
#include "core/answerhandler.h"
#include "core/filterstring.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "model/omformbal.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "runtime/ctrlfilterbal.h"
#include "runtime/filtercontrols.h"
#include "runtime/formselect.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/ctrlobjset.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Balance");
constexpr int Accounts = 3;
constexpr int Clients = 4;
constexpr int Ledger = 50;
constexpr int Fixed = 51;

// Accounts (1 Name, 2 Dept, 3 Client, 4 State, 5 Owner) of clients, one of whose names holds
// double quotes. The Ledger balance form filters by a hidden Dept "ABC", an Owner preset to
// the user's data, a Client preset to the quoted name, a State preset to "open" and a Name;
// the Fixed form has only the hidden Dept filter.
void makeProject()
{
    QVERIFY(
        execute(Project, {"CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                          "INSERT INTO t4 (f1) VALUES ('Globex'), ('Acme \"Best\"'), ('Initech')",
                          "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 INTEGER, "
                          "f4 TEXT, f5 TEXT)",
                          "INSERT INTO t3 (f1, f2, f3, f4) VALUES ('one', 'ABC', 2, 'open')"}));
    const QJsonArray ledgerFilters{
        QJsonObject{{"id", 2}, {"t", 1}, {"f", 2}, {"fini", "ABC"}},
        QJsonObject{{"id", 5}, {"t", 1}, {"f", 1}, {"fini", "[~User.Dept]"}},
        QJsonObject{{"id", 3}, {"t", 10}, {"f", 1}, {"fini", "Acme \"Best\""}},
        QJsonObject{{"id", 4}, {"t", 8}, {"f", 1}, {"fini", "open"}},
        QJsonObject{{"id", 1}, {"t", 1}, {"f", 1}}};
    const QJsonArray fixedFilters{QJsonObject{{"id", 2}, {"t", 1}, {"f", 2}, {"fini", "ABC"}}};
    const auto form = [](int id, const QString &name, const QJsonArray &filters) {
        return QJsonObject{{"t", 3},
                           {"id", id},
                           {"n", name},
                           {"oid", 3},
                           {"FF", QJsonObject{{"nid", 1}}},
                           {"BOO", QJsonArray()},
                           {"FIF", filters}};
    };
    const QJsonObject json = structure(
        QJsonArray{
            object(Clients, "Clients", QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}),
            object(Accounts, "Accounts",
                   QJsonArray{field(1, Enums::FT_String, "Name"),
                              field(2, Enums::FT_String, "Dept"),
                              field(3, Enums::FT_Object, "Client", {{"oid", Clients}}),
                              field(4, Enums::FT_Switch, "State", {{"var", "open,closed"}}),
                              field(5, Enums::FT_String, "Owner")})},
        QJsonArray{form(Ledger, "Ledger", ledgerFilters), form(Fixed, "Fixed", fixedFilters)});
    QVERIFY(writeStructure(Project, json));
}

// Stands in for the balance form's view: a panel with the hidden filters and one without,
// the filter values asked for with request 8 before the first list, and the filter string
// it would send on every FilterChanged.
class balanceHost : public QWidget, public answerHandler
{
    Q_OBJECT
public:
    balanceHost(MainWindow *window, const omFormBal *form) : QWidget(window)
    {
        setObjectName(QStringLiteral("viewForm_%1").arg(form->id));
        auto *layout = new QVBoxLayout(this);
        first = new ctrlFilterBal(window, form, Enums::Filter_Below, true);
        second = new ctrlFilterBal(window, form, Enums::Filter_Tab, false);
        layout->addWidget(first);
        layout->addWidget(second);
        for (ctrlFilterBal *panel : {first, second}) {
            connect(panel, &ctrlFilterBal::RequestData, this, &balanceHost::RequestData);
            connect(panel, &ctrlFilterBal::FilterChanged, this, [this] {
                lists << filterString::Build({first->filter, second->filter}, -1);
            });
        }
        connect(this, &balanceHost::RequestData, this,
                [this](Enums::RCode code, QByteArray data) { sent << qMakePair(int(code), data); });
        connect(this, SIGNAL(RequestData(Enums::RCode, QByteArray)), window,
                SLOT(sendRequest(Enums::RCode, QByteArray)));
    }

    void Start()
    {
        QStringList parts;
        for (ctrlFilterBal *panel : {first, second}) {
            if (!panel->GetFilterRequest().isEmpty())
                parts << panel->GetFilterRequest();
        }
        if (parts.isEmpty())
            first->CollectFilters(true);
        else
            emit RequestData(Enums::RC_FilterData, parts.join(Str::Sep1()).toUtf8());
    }

    void HandleAnswer(int code, const QByteArray &data) override
    {
        if (code != Enums::RC_FilterData)
            return;
        const QStringList parts = QString::fromUtf8(data).split(Str::Sep1());
        for (const QString &part : parts) {
            first->FillData(part);
            second->FillData(part);
            first->CollectFilters(true);
        }
    }

    ctrlFilterBal *first;
    ctrlFilterBal *second;
    QList<QPair<int, QByteArray>> sent;
    QStringList lists;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
};

QStringList items(const QString &filter)
{
    QStringList parts = filter.split(Str::Sep3(), Qt::SkipEmptyParts);
    parts.sort();
    return parts;
}
} // namespace

class tst_CtrlFilterBal : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void presetsThroughTheEngine();
    void hiddenFilterIsFixed();
    void hiddenRowsOnly();
    void returnAppliesOncePerRelease();
    void unchangedApplyStillReloads();
    void objectFilterPicksARecord();

private:
    balanceHost *host(int formId);
};

void tst_CtrlFilterBal::initTestCase()
{
    setUpOnce();
    remakeProjects(makeProject);
}

void tst_CtrlFilterBal::cleanupTestCase()
{
    waitForLineEditFades();
}

void tst_CtrlFilterBal::init()
{
    QVERIFY(openWindow(Project));
}

void tst_CtrlFilterBal::cleanup()
{
    closeWindow();
}

balanceHost *tst_CtrlFilterBal::host(int formId)
{
    const auto *form = dynamic_cast<const omFormBal *>(m_window->FindForm(formId));
    if (!form)
        return nullptr;
    auto *view = new balanceHost(m_window.get(), form);
    view->setGeometry(0, 0, 900, 600);
    view->show();
    return view;
}

void tst_CtrlFilterBal::presetsThroughTheEngine()
{
    balanceHost *view = host(Ledger);
    QVERIFY(view);
    // The user's data is empty in local work: the Owner filter starts empty.
    auto *owner = view->first->findChild<QLineEdit *>(QStringLiteral("filterString_5"));
    QVERIFY(owner);
    QCOMPARE(owner->text(), QString());
    QVERIFY(owner->isVisible());
    auto *state = view->first->findChild<QComboBox *>(QStringLiteral("radio_4"));
    QCOMPARE(state->currentText(), QStringLiteral("open"));

    view->Start();
    QCOMPARE(view->sent.size(), 1);
    QCOMPARE(view->sent.at(0).first, int(Enums::RC_FilterData));
    // The quotes of the name are doubled for the engine's literal, which finds the record.
    QCOMPARE(QString::fromUtf8(view->sent.at(0).second), QStringLiteral("3;4;1;Acme \"\"Best\"\""));
    auto *client = view->first->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_3"));
    QCOMPARE(client->recId, 2);
    QCOMPARE(client->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(),
             QStringLiteral("Acme \"Best\""));
    QCOMPARE(view->lists.size(), 1);
    QCOMPARE(items(view->lists.at(0)), (QStringList{"10||,3||.2", "1||,2||.ABC", "8||,4||.open"}));
}

void tst_CtrlFilterBal::hiddenFilterIsFixed()
{
    balanceHost *view = host(Ledger);
    QVERIFY(view);
    auto *dept = view->first->findChild<QLineEdit *>(QStringLiteral("filterString_2"));
    QVERIFY(dept);
    QVERIFY(!dept->isVisible());
    QVERIFY(!view->second->findChild<QLineEdit *>(QStringLiteral("filterString_2")));
    // The panel waits for its lookups; its first collection holds the fixed filter.
    QVERIFY(view->first->filter.isEmpty());
    view->Start();
    QCOMPARE(view->first->filter.values(QStringLiteral("1")), QStringList{"2||.ABC"});

    auto *name = view->first->findChild<QLineEdit *>(QStringLiteral("filterString_1"));
    QTest::keyClicks(name, "x");
    QTest::mouseClick(view->first->findChild<QToolButton *>(QStringLiteral("btn_Clear")),
                      Qt::LeftButton);
    QCOMPARE(name->text(), QString());
    QCOMPARE(view->first->findChild<QComboBox *>(QStringLiteral("radio_4"))->currentIndex(), 0);
    QCOMPARE(view->first->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_3"))->recId, -1);
    QCOMPARE(dept->text(), QStringLiteral("ABC"));
    QTest::mouseClick(view->first->findChild<QToolButton *>(QStringLiteral("btn_Apply")),
                      Qt::LeftButton);
    QCOMPARE(view->lists.last(), QStringLiteral("1||,2||.ABC"));

    // A typed separator would add items of its own to the filter string: it is refused.
    // So is a last bar, which would make the batch separator with the separator after it;
    // the panel says which characters it cannot search for. Other texts go whole.
    const QList<QPair<QString, bool>> texts{
        {"a||:3||,2||.x", true}, {"abc|", true}, {"O'Brien; \"x\" |y", false}};
    for (const auto &text : texts) {
        const int before = view->lists.size();
        name->clear();
        QTest::keyClicks(name, text.first);
        QTest::mouseClick(view->first->findChild<QToolButton *>(QStringLiteral("btn_Apply")),
                          Qt::LeftButton);
        if (text.second) {
            QCOMPARE(view->lists.size(), before);
            QVERIFY(name->styleSheet().contains("rgb(255, 170, 170)"));
            QCOMPARE(name->toolTip(), filterControls::SeparatorsMessage());
        } else {
            QCOMPARE(view->lists.size(), before + 1);
            QVERIFY(items(view->lists.last()).contains("1||,1||." + text.first.toUpper()));
            QVERIFY(!name->styleSheet().contains("rgb(255, 170, 170)"));
            QCOMPARE(name->toolTip(), QString());
        }
    }
}

void tst_CtrlFilterBal::hiddenRowsOnly()
{
    balanceHost *view = host(Fixed);
    QVERIFY(view);
    QVERIFY(view->first->IsEmpty(true));
    QVERIFY(!view->first->IsEmpty(false));
    QVERIFY(view->second->IsEmpty(true));
    QVERIFY(view->second->IsEmpty(false));
    QCOMPARE(view->first->GetFilterRequest(), QString());
    QCOMPARE(filterString::Build({view->first->filter, view->second->filter}, -1),
             QStringLiteral("1||,2||.ABC"));
    for (QLabel *label : view->first->findChildren<QLabel *>())
        QVERIFY(!label->isVisible());
}

void tst_CtrlFilterBal::returnAppliesOncePerRelease()
{
    balanceHost *view = host(Ledger);
    QVERIFY(view);
    view->Start();
    QSignalSpy applied(view->first, &ctrlFilterBal::ApplyClicked);
    auto *name = view->first->findChild<QLineEdit *>(QStringLiteral("filterString_1"));
    QTest::keyClicks(name, "one");
    QTest::keyPress(name, Qt::Key_Return);
    QCOMPARE(applied.count(), 0);
    QTest::keyRelease(name, Qt::Key_Return);
    QCOMPARE(applied.count(), 1);
    QVERIFY(view->lists.last().contains("1||,1||.ONE"));
    QTest::keyClick(name, Qt::Key_Enter);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(applied.count(), 3);
}

void tst_CtrlFilterBal::unchangedApplyStillReloads()
{
    balanceHost *view = host(Fixed);
    QVERIFY(view);
    QSignalSpy changed(view->first, &ctrlFilterBal::FilterChanged);
    QSignalSpy applied(view->first, &ctrlFilterBal::ApplyClicked);
    auto *apply = view->first->findChild<QToolButton *>(QStringLiteral("btn_Apply"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(applied.count(), 2);
    QCOMPARE(view->lists, (QStringList{"1||,2||.ABC", "1||,2||.ABC"}));
}

void tst_CtrlFilterBal::objectFilterPicksARecord()
{
    balanceHost *view = host(Ledger);
    QVERIFY(view);
    view->Start();
    auto *client = view->first->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_3"));
    QTest::mouseClick(client->findChild<QPushButton *>(QStringLiteral("obj_icon")), Qt::LeftButton);
    auto *picker = m_window->findChild<formSelect *>(QStringLiteral("formSelect_%1").arg(Clients));
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->windowTitle(), QStringLiteral("Clients"));
    // The picker opens on the preset record; Select takes it back into the control.
    QCOMPARE(m_window->Dispatcher()->Requester(), static_cast<QObject *>(picker));
    picker->findChild<QTableView *>()->selectRow(2);
    QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QCOMPARE(client->recId, 3);
    QCOMPARE(client->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(),
             QStringLiteral("Initech"));
    QTest::mouseClick(view->first->findChild<QToolButton *>(QStringLiteral("btn_Apply")),
                      Qt::LeftButton);
    QVERIFY(items(view->lists.last()).contains("10||,3||.3"));
}

QTEST_MAIN(tst_CtrlFilterBal)
#include "tst_ctrlfilterbal.moc"
