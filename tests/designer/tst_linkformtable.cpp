// Forms of table in the list-form designer, over the real main window and a project folder:
// the fields each table box offers, how a choice reduces the other boxes, what Save checks and
// stores, what a reopened form shows, and that the engine serves the saved form's table.
#include "core/filterstring.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/modallinkform.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "engine/dera.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/avlistlink.h"
#include "runtime/formpagerequest.h"
#include "runtime/listrequest.h"
#include "windowtesthome.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Tables");
// Visits' fields.
constexpr int Day = 1, Start = 2, Client = 3, Amount = 4, Pin = 5, Notes = 6, Due = 7;
constexpr int Visits = 1, Plain = 3;
constexpr int DayTable = 10, ObjectsTable = 11;

QStringList entries(QDialog *dialog, const char *name)
{
    QStringList texts;
    auto *box = find<QComboBox>(dialog, name);
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void choose(QDialog *dialog, const char *name, const QString &text)
{
    auto *box = find<QComboBox>(dialog, name);
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

bool pink(const QWidget *widget)
{
    return widget->styleSheet().contains("255, 170, 170");
}

void addColumn(QDialog *dialog, int fieldId)
{
    auto *tools = find<QListWidget>(dialog, "listToolbox");
    for (int i = 0; i < tools->count(); ++i) {
        if (tools->item(i)->data(Qt::UserRole).toInt() == fieldId) {
            tools->clearSelection();
            tools->item(i)->setSelected(true);
            qobject_cast<modalLinkForm *>(dialog)->appendField();
            return;
        }
    }
    QFAIL("no such toolbox row");
}

QJsonObject storedForm(int id)
{
    const QJsonArray forms = projectChecks::storedStructure(Project).value("VF").toArray();
    for (const QJsonValue &form : forms)
        if (form.toObject().value("id").toInt() == id)
            return form.toObject();
    return QJsonObject();
}
} // namespace

class tst_LinkFormTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createAndReopen();
    void noDateField();
    void otherTableTypesKeepTheirSettings();

private:
    // Visits (1: Day date, Start time, Client link to Clients, Amount number, Pin password,
    // Notes text, Due date), Clients (2: Name) and Plain (3: Name), with three visits; the
    // forms of table Visits by day (10, type 1) and Visits by client (11, type 2).
    std::unique_ptr<MainWindow> open();
    void openEditor(sdiObjects *page, int formId, const std::function<void(QDialog *)> &act);

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_LinkFormTable::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    // The English file gives the keys with a form letter their plain words.
    m_translator->LoadLanguages();
}

void tst_LinkFormTable::init()
{
    windowTestHome::clear();
}

void tst_LinkFormTable::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_LinkFormTable::open()
{
    if (!execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 INTEGER, "
                           "f4 REAL, f5 TEXT, f6 TEXT, f7 TEXT)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "INSERT INTO t2 VALUES (1, 'Ann'), (2, 'Bob')",
                           "INSERT INTO t1 (f0, f1, f3, f4) VALUES (1, '2026-12-01', 1, 5), "
                           "(2, '2026-12-02', 2, 7), (3, '2026-12-02', 1, 1)"}))
        return nullptr;
    const QJsonObject visits =
        object(Visits, "Visits",
               QJsonArray{field(Day, 3, "Day"), field(Start, 5, "Start"),
                          field(Client, 10, "Client", {{"oid", 2}}), field(Amount, 2, "Amount"),
                          field(Pin, 1, "Pin", {{"sub", 6}}), field(Notes, 4, "Notes"),
                          field(Due, 3, "Due")});
    const QJsonObject clients = object(2, "Clients", QJsonArray{field(1, 1, "Name")});
    const QJsonObject plain = object(Plain, "Plain", QJsonArray{field(1, 1, "Name")});
    const QJsonArray columns{QJsonObject{{"id", Day}, {"t", 3}}};
    const QJsonArray forms{QJsonObject{{"t", 1},
                                       {"id", DayTable},
                                       {"n", "Visits by day"},
                                       {"oid", Visits},
                                       {"view", 2},
                                       {"tt", 1},
                                       {"cfid", Start},
                                       {"rfid", Client},
                                       {"vfid", Amount},
                                       {"FF", columns}},
                           QJsonObject{{"t", 1},
                                       {"id", ObjectsTable},
                                       {"n", "Visits by client"},
                                       {"oid", Visits},
                                       {"view", 2},
                                       {"tt", 2},
                                       {"cfid", Client},
                                       {"rfid", Client},
                                       {"sc", false},
                                       {"FF", columns}}};
    QJsonObject json = structure(QJsonArray{visits, clients, plain}, forms);
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,10,11");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

void tst_LinkFormTable::openEditor(sdiObjects *page, int formId,
                                   const std::function<void(QDialog *)> &act)
{
    auto *list = find<QListWidget>(page, "listObjForm");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == formId)
            list->setCurrentRow(i);
    QCOMPARE(page->selectedOFId, formId);
    bool done = false;
    whenModal("modalLinkForm", [&](QDialog *dialog) {
        act(dialog);
        done = true;
    });
    page->btnOFEdit->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(!page->dialogOpen);
}

void tst_LinkFormTable::createAndReopen()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;

    projectChecks::create(page, 2, "modalLinkForm", [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Form of table"));
        auto *tabs = find<QTabWidget>(dialog, "tabWidget");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(2), QStringLiteral("Table view"));
        QCOMPARE(entries(dialog, "boxTableType"), QStringList{"Period fixed"});
        choose(dialog, "comboObject", "Visits");
        QCOMPARE(entries(dialog, "boxColumn"), (QStringList{"", "Day", "Due"}));
        QCOMPARE(entries(dialog, "boxRow"), (QStringList{"", "Start", "Client"}));
        QCOMPARE(entries(dialog, "boxValue"),
                 (QStringList{"", "Day", "Start", "Client", "Amount", "Due"}));
        auto *grouping = find<QPushButton>(dialog, "btnValue_GroupYes");
        QVERIFY(!grouping->isEnabled());

        // A chosen field leaves the other two boxes.
        choose(dialog, "boxColumn", "Day");
        QCOMPARE(entries(dialog, "boxValue"),
                 (QStringList{"", "Start", "Client", "Amount", "Due"}));
        QCOMPARE(entries(dialog, "boxRow"), (QStringList{"", "Start", "Client"}));
        choose(dialog, "boxRow", "Client");
        QCOMPARE(entries(dialog, "boxValue"), (QStringList{"", "Start", "Amount", "Due"}));
        QCOMPARE(entries(dialog, "boxColumn"), (QStringList{"", "Day", "Due"}));
        choose(dialog, "boxValue", "Amount");
        QVERIFY(grouping->isEnabled());
        QVERIFY(find<QLabel>(dialog, "label_Grouping")->isEnabled());
        QCOMPARE(entries(dialog, "boxRow"), (QStringList{"", "Start", "Client"}));
        choose(dialog, "boxValue", "");
        QVERIFY(!grouping->isEnabled());
        choose(dialog, "boxValue", "Amount");

        QTest::mouseClick(find<QPushButton>(dialog, "btnColumn_SortDesc"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(dialog, "btnRow_EmptyHide"), Qt::LeftButton);
        QTest::mouseClick(grouping, Qt::LeftButton);
        addColumn(dialog, Day);
        // The bound rows of the Date page read in plain words.
        QCOMPARE(find<QLabel>(dialog, "labelDate_Lower")->text(), QStringLiteral("lower"));
        QCOMPARE(find<QLabel>(dialog, "labelDate_Upper")->text(), QStringLiteral("upper"));
        QCOMPARE(find<QPushButton>(dialog, "btnDate_LowerSet")->text(), QStringLiteral("defined"));
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(page->nextOFId, id + 1);
    const QJsonObject stored = storedForm(id);
    QCOMPARE(stored.value("view").toInt(), 2);
    QCOMPARE(stored.value("tt").toInt(), 0);
    QCOMPARE(stored.value("cfid").toInt(), Day);
    QCOMPARE(stored.value("rfid").toInt(), Client);
    QCOMPARE(stored.value("vfid").toInt(), Amount);
    const auto *form = dynamic_cast<const omFormLink *>(page->FindForm(id));
    QVERIFY(form);
    QCOMPARE((QList<bool>{form->sortColumnsAscending, form->sortRowsAscending,
                          form->showEmptyColumns, form->showEmptyRows, form->groupValues}),
             (QList<bool>{false, true, true, false, true}));

    // Reopened: every box lists all its candidates until a choice changes.
    openEditor(page, id, [&](QDialog *dialog) {
        QVERIFY(!find<QComboBox>(dialog, "boxTableType")->isEnabled());
        QCOMPARE(find<QComboBox>(dialog, "boxColumn")->currentText(), QStringLiteral("Day"));
        QCOMPARE(find<QComboBox>(dialog, "boxRow")->currentText(), QStringLiteral("Client"));
        QCOMPARE(find<QComboBox>(dialog, "boxValue")->currentText(), QStringLiteral("Amount"));
        QCOMPARE(entries(dialog, "boxColumn"), (QStringList{"", "Day", "Due"}));
        QCOMPARE(entries(dialog, "boxValue"),
                 (QStringList{"", "Day", "Start", "Client", "Amount", "Due"}));
        QVERIFY(find<QPushButton>(dialog, "btnColumn_SortDesc")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "btnRow_EmptyHide")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "btnValue_GroupYes")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "btnValue_GroupYes")->isEnabled());
        // The column field taken as the value leaves the column box empty.
        choose(dialog, "boxValue", "Day");
        QCOMPARE(find<QComboBox>(dialog, "boxColumn")->currentText(), QString());
        QCOMPARE(entries(dialog, "boxColumn"), (QStringList{"", "Due"}));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(storedForm(id).value("cfid").toInt(), Day);

    // The engine serves the saved form's table.
    auto *saved = dynamic_cast<omFormLink *>(page->FindForm(id));
    const omObject *visits = page->FindObj(Visits);
    avListLink list(window.get(), saved, visits, nullptr);
    list.SetupListTable();
    QCOMPARE(list.GetCurrentCtrlCode(), QStringLiteral("T"));
    QVERIFY(!list.tableRequests.isEmpty());
    const QString request = formPageRequest::TablePage(
        Visits, listRequest::Columns(Visits, list.tableRequests, list.extraRequests),
        filterString::Build({}, -1), list.GetSortStr(), list.GetColObjRequest(),
        list.GetRequest4UsualTotals());
    Dera engine(page, [&window] { return *window->GetDB(false); });
    QByteArray answer;
    int answered = 0;
    engine.RunBatch(Enums::RC_List, {request}, [&](int code, const QByteArray &data, int) {
        answered = code;
        answer = data;
    });
    QTRY_VERIFY(answered != 0);
    QVERIFY2(answered == int(Enums::RC_List), answer.constData());
    QVERIFY2(answer.startsWith("T"), answer.constData());
    QVERIFY2(answer.contains("Ann") && answer.contains("Bob"), answer.constData());
}

void tst_LinkFormTable::noDateField()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    const int forms = page->formList.size();
    projectChecks::create(page, 2, "modalLinkForm", [&](QDialog *dialog) {
        choose(dialog, "comboObject", "Plain");
        QCOMPARE(entries(dialog, "boxColumn"), QStringList{""});
        QCOMPARE(entries(dialog, "boxRow"), QStringList{""});
        addColumn(dialog, 1);
        auto *tabs = find<QTabWidget>(dialog, "tabWidget");
        tabs->setCurrentIndex(0);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pink(find<QComboBox>(dialog, "boxColumn")));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tab_Table"));

        // Over Visits the row is asked for next.
        choose(dialog, "comboObject", "Visits");
        addColumn(dialog, Day);
        choose(dialog, "boxColumn", "Due");
        tabs->setCurrentIndex(1);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pink(find<QComboBox>(dialog, "boxRow")));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tab_Table"));
        // Without a value field the form is saved with none.
        choose(dialog, "boxRow", "Start");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    // Refused saves took no id.
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(page->formList.size(), forms + 1);
    QCOMPARE(storedForm(id).value("cfid").toInt(), Due);
    QCOMPARE(storedForm(id).value("rfid").toInt(), Start);
    QVERIFY(!storedForm(id).contains("vfid"));
    QCOMPARE(dynamic_cast<const omFormLink *>(page->FindForm(id))->valueFid, -1);
}

void tst_LinkFormTable::otherTableTypesKeepTheirSettings()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    for (const int id : {DayTable, ObjectsTable}) {
        const QJsonObject before = storedForm(id);
        openEditor(page, id, [&](QDialog *dialog) {
            // Nothing of a table type the dialog does not offer can be chosen.
            QVERIFY(!find<QComboBox>(dialog, "boxColumn")->isEnabled());
            QCOMPARE(entries(dialog, "boxColumn"), QStringList());
            auto *name = find<QLineEdit>(dialog, "editName");
            name->setText(name->text() + " renamed");
            find<QToolButton>(dialog, "ctrl_Save")->click();
        });
        const QJsonObject after = storedForm(id);
        QCOMPARE(after.value("n").toString(), before.value("n").toString() + " renamed");
        for (const char *key : {"tt", "cfid", "rfid", "vfid", "sc", "sr", "ec", "er", "gv"})
            QVERIFY2(after.value(key) == before.value(key), key);
    }
}

QTEST_MAIN(tst_LinkFormTable)
#include "tst_linkformtable.moc"
