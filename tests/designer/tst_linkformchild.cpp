// The child-list tab editor over the real main window and a project folder: what it offers,
// the checks of Save, what the designer then adds to the structure and the database, and what
// an edited tab keeps of its go-to target and dependency.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/modallinkformchild.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omfield.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtesthome.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Tabs");
constexpr int Goods = 3, Groups = 5, Orders = 7, Items = 8;
constexpr int OrdersList = 10, ItemsList = 14, ItemsTable = 15;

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

void clickButton(QDialog *dialog, const char *name)
{
    QTest::mouseClick(find<QPushButton>(dialog, name), Qt::LeftButton);
}

void save(QDialog *dialog)
{
    find<QToolButton>(dialog, "ctrl_Save")->click();
}

QJsonArray storedTabs()
{
    const QJsonArray forms = projectChecks::storedStructure(Project).value("VF").toArray();
    for (const QJsonValue &form : forms)
        if (form.toObject().value("id").toInt() == OrdersList)
            return form.toObject().value("CC").toArray();
    return QJsonArray();
}

QJsonObject storedTab(const QString &name)
{
    for (const QJsonValue &tab : storedTabs())
        if (tab.toObject().value("n").toString() == name)
            return tab.toObject();
    return QJsonObject();
}

QJsonObject linkTo(int id, const QString &name, int target, bool inner = false)
{
    QJsonObject extra{{"oid", target}};
    if (inner) {
        extra.insert("in_link", 1);
        extra.insert("pr", "~");
        extra.insert("d", 3);
    }
    return field(id, 10, name, extra);
}
} // namespace

class tst_LinkFormChild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newTab();
    void systemObject();
    void editedTab();
    void equalTabNeverAdoptsATable_data();
    void equalTabNeverAdoptsATable();
    void formObjectGone();

private:
    // The system object, Goods (3: Name, Group linking Groups), g_Groups (5, prefix "g_":
    // Title), Orders (7: Number), Items (8: Text, inner ~Orders, Group linking Groups); the
    // list form Orders list (10, over Orders) with the tabs "Items tab" (subordinated on Items,
    // go-to 99 that is gone, depending on Groups, Goods and Goods) and "Groups tab" (equal on
    // Groups, depending on Orders); Items list (14) and Items table (15) over Items.
    std::unique_ptr<MainWindow> open();
    // Opens the dialog from the designer's child-tab list and runs act on it.
    void run(sdiObjects *page, QToolButton *button, const std::function<void(QDialog *)> &act);

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_LinkFormChild::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    // The English file gives the keys with a form letter their plain words.
    m_translator->LoadLanguages();
}

void tst_LinkFormChild::init()
{
    windowTestHome::clear();
}

void tst_LinkFormChild::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_LinkFormChild::open()
{
    if (!execute(Project, {"CREATE TABLE t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                           "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t7 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t8 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, "
                           "f3 INTEGER)"}))
        return nullptr;
    QJsonObject groups = object(Groups, "Groups", QJsonArray{field(1, 1, "Title")});
    groups.insert("pr", "g_");
    const QJsonArray tabs{QJsonObject{{"n", "Items tab"},
                                      {"c_oid", Items},
                                      {"rel", 1},
                                      {"ctrl", true},
                                      {"goto", 99},
                                      {"d_oid", Groups},
                                      {"don_coid", Goods},
                                      {"df_oid", Goods}},
                          QJsonObject{{"n", "Groups tab"},
                                      {"c_oid", Groups},
                                      {"rel", 2},
                                      {"d_oid", Orders},
                                      {"don_coid", Items},
                                      {"df_oid", Items}}};
    const QJsonArray columns{QJsonObject{{"t", 1}, {"id", 1}}};
    const QJsonArray forms{
        QJsonObject{{"t", 1},
                    {"id", OrdersList},
                    {"n", "Orders list"},
                    {"oid", Orders},
                    {"FF", columns},
                    {"CC", tabs}},
        QJsonObject{
            {"t", 1}, {"id", ItemsList}, {"n", "Items list"}, {"oid", Items}, {"FF", columns}},
        QJsonObject{{"t", 1},
                    {"id", ItemsTable},
                    {"n", "Items table"},
                    {"oid", Items},
                    {"view", 2},
                    {"FF", columns}}};
    QJsonObject json = structure(
        QJsonArray{
            object(0, "~Objects and forms", QJsonArray{field(1, 1, "Name")}),
            object(Goods, "Goods", QJsonArray{field(1, 1, "Name"), linkTo(2, "Group", Groups)}),
            groups, object(Orders, "Orders", QJsonArray{field(1, 1, "Number")}),
            object(Items, "Items",
                   QJsonArray{field(1, 1, "Text"), linkTo(2, "Orders", Orders, true),
                              linkTo(3, "Group", Groups)})},
        forms);
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,5,7,8,10,14,15");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    auto window = openProjectWindow(Project);
    if (!window)
        return nullptr;
    sdiObjects *page = showDesigner(*window);
    auto *nav = page ? page->findChild<QListWidget *>("listObjForm") : nullptr;
    const QList<QListWidgetItem *> found =
        nav ? nav->findItems("Orders list", Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (found.isEmpty())
        return nullptr;
    nav->setCurrentItem(found.first());
    return window;
}

void tst_LinkFormChild::run(sdiObjects *page, QToolButton *button,
                            const std::function<void(QDialog *)> &act)
{
    bool ran = false;
    whenModal("modalLinkFormChild", [&](QDialog *dialog) {
        act(dialog);
        ran = true;
    });
    button->click();
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!page->dialogOpen);
}

void tst_LinkFormChild::newTab()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = window->findChild<sdiObjects *>();
    QCOMPARE(page->selectedOFId, OrdersList);

    run(page, page->btnChildAdd, [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Child object"));
        // The dependency page is kept out of the tab strip.
        QCOMPARE(find<QTabWidget>(dialog, "tabWidget")->count(), 1);
        QCOMPARE(find<QTabWidget>(dialog, "tabWidget")->tabText(0), QStringLiteral("General"));
        QCOMPARE(find<QPushButton>(dialog, "btnEqual")->text(), QStringLiteral("equal"));
        // Neither the form's object nor objects with a tab; the system object last.
        QCOMPARE(entries(dialog, "comboObject"), (QStringList{"", "Goods", "~Objects and forms"}));
        QVERIFY(find<QPushButton>(dialog, "btnSubordinated")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "btnAllowed")->isChecked());
        choose(dialog, "comboObject", "Goods");
        auto *name = find<QLineEdit>(dialog, "editName");
        QCOMPARE(name->text(), QStringLiteral("Goods"));
        QCOMPARE(entries(dialog, "comboGoto"), (QStringList{"", "Goods"}));
        QCOMPARE(entries(dialog, "comboLevel3"), (QStringList{"", "g_Groups"}));
        QCOMPARE(entries(dialog, "comboLevel2"), (QStringList{"", "Items", "g_Groups"}));

        // Another tab's name is refused; another letter case is not another tab's.
        name->clear();
        QTest::keyClicks(name, "Items tab");
        QVERIFY(pink(name));
        save(dialog);
        QVERIFY(dialog->isVisible());
        name->clear();
        QTest::keyClicks(name, "  items TAB ");
        QVERIFY(!pink(name));
        choose(dialog, "comboGoto", "Goods");
        clickButton(dialog, "btnForbidden");
        save(dialog);
    });
    const QJsonObject stored = storedTab("items TAB");
    QCOMPARE(stored.value("c_oid").toInt(), Goods);
    QCOMPARE(stored.value("rel").toInt(), 1);
    QCOMPARE(stored.value("goto").toInt(), Goods);
    QVERIFY(!stored.contains("ctrl") || !stored.value("ctrl").toBool());
    QVERIFY(!stored.contains("d_oid"));
    // The hidden inner link to the form's object, with its column.
    const omObject *goods = page->FindObj(Goods);
    const omField *inner = omObject::FindField(goods, 3);
    QVERIFY(inner);
    QCOMPARE(inner->PrefixedName(), QStringLiteral("~Orders"));
    QCOMPARE(projectChecks::tableColumns(Project, "t3"), (QStringList{"f0", "f1", "f2", "f3"}));
}

void tst_LinkFormChild::systemObject()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = window->findChild<sdiObjects *>();
    boxAnswerer boxes({"OK"});
    run(page, page->btnChildAdd, [&](QDialog *dialog) {
        // With an empty name and no object only the name is marked.
        save(dialog);
        QVERIFY(pink(find<QLineEdit>(dialog, "editName")));
        QVERIFY(!pink(find<QComboBox>(dialog, "comboObject")));
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "All");
        save(dialog);
        QVERIFY(pink(find<QComboBox>(dialog, "comboObject")));

        choose(dialog, "comboObject", "~Objects and forms");
        QVERIFY(!pink(find<QComboBox>(dialog, "comboObject")));
        QCOMPARE(entries(dialog, "comboGoto"), QStringList());
        save(dialog);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first(),
                 QStringLiteral("Error|System object can only be used in equal link."));
        QVERIFY(dialog->isVisible());
        clickButton(dialog, "btnEqual");
        save(dialog);
    });
    const QJsonObject stored = storedTab("All");
    QCOMPARE(stored.value("c_oid").toInt(-1), 0);
    QCOMPARE(stored.value("rel").toInt(), 2);
    QCOMPARE(stored.value("goto").toInt(-1), -1);
    QVERIFY(page->FindLinkObj(0, Orders));
    QCOMPARE(projectChecks::tableColumns(Project, "t0_7"), (QStringList{"f0", "f1", "f2"}));

    // A second tab on the system object could not be told from the first.
    run(page, page->btnChildAdd, [&](QDialog *dialog) {
        QCOMPARE(entries(dialog, "comboObject"), (QStringList{"", "Goods"}));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
}

void tst_LinkFormChild::equalTabNeverAdoptsATable_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a table with rows of its own")
        << "CREATE TABLE t3_7 (f0 INTEGER PRIMARY KEY, f1 INTEGER NOT NULL, f2 INTEGER NOT NULL);"
           "INSERT INTO t3_7 (f1, f2) VALUES (9, 9)"
        << true;
    QTest::newRow("a view") << "CREATE VIEW t3_7 AS SELECT 1 AS f0, 9 AS f1, 9 AS f2" << true;
    QTest::newRow("an empty table left behind")
        << "CREATE TABLE t3_7 (f0 INTEGER PRIMARY KEY, f1 INTEGER NOT NULL, f2 INTEGER NOT NULL)"
        << false;
}

// The link table of a new equal tab is made afresh, or taken over only while empty.
void tst_LinkFormChild::equalTabNeverAdoptsATable()
{
    QFETCH(QString, made);
    QFETCH(bool, refused);
    auto window = open();
    QVERIFY(window);
    for (const QString &statement : made.split(';')) {
        QSqlQuery query(*window->GetDB(false));
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    sdiObjects *page = window->findChild<sdiObjects *>();
    boxAnswerer boxes({"OK"});
    run(page, page->btnChildAdd, [&](QDialog *dialog) {
        choose(dialog, "comboObject", "Goods");
        clickButton(dialog, "btnEqual");
        save(dialog);
        if (dialog->isVisible())
            find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(boxes.seen.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY2(boxes.seen.first().endsWith("|Create table error: table t3_7 is in use."),
                 qPrintable(boxes.seen.first()));
    QCOMPARE(storedTab("Goods").isEmpty(), refused);
    QCOMPARE(page->FindLinkObj(Goods, Orders) == nullptr, refused);
    QSqlQuery rows(*window->GetDB(false));
    QVERIFY(rows.exec("SELECT COUNT(*) FROM t3_7 WHERE f1 = 9") && rows.next());
    QCOMPARE(rows.value(0).toInt(), refused ? 1 : 0);
}

void tst_LinkFormChild::editedTab()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = window->findChild<sdiObjects *>();
    auto *list = find<QListWidget>(page, "listFormLink_Children");
    QCOMPARE(itemTexts(list), (QStringList{"Items tab", "Groups tab"}));
    const int fields = page->FindObj(Items)->fields.size();

    list->setCurrentRow(0);
    run(page, page->btnChildEdit, [&](QDialog *dialog) {
        QCOMPARE(entries(dialog, "comboObject"), QStringList{"Items"});
        QVERIFY(!find<QComboBox>(dialog, "comboObject")->isEnabled());
        QVERIFY(!find<QPushButton>(dialog, "btnEqual")->isEnabled());
        QVERIFY(find<QPushButton>(dialog, "btnSubordinated")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "btnAllowed")->isChecked());
        QCOMPARE(find<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Items tab"));
        // The gone go-to target leaves the empty entry chosen.
        QCOMPARE(entries(dialog, "comboGoto"),
                 (QStringList{"", "Items list", "Items table", "Items"}));
        QCOMPARE(find<QComboBox>(dialog, "comboGoto")->currentIndex(), 0);
        // Its own name is its own.
        save(dialog);
    });
    QJsonObject stored = storedTab("Items tab");
    QCOMPARE(stored.value("goto").toInt(-1), -1);
    QCOMPARE(stored.value("c_oid").toInt(), Items);
    QCOMPARE(stored.value("rel").toInt(), 1);
    // Groups is still linked from Items, and Goods still links to Groups; Goods has no tab.
    QCOMPARE(stored.value("d_oid").toInt(), Groups);
    QCOMPARE(stored.value("don_coid").toInt(), -1);
    QCOMPARE(stored.value("df_oid").toInt(), Goods);
    QCOMPARE(page->FindObj(Items)->fields.size(), fields);

    // Groups links to nothing: the dependency goes.
    list->setCurrentRow(1);
    run(page, page->btnChildEdit, [&](QDialog *dialog) {
        QVERIFY(find<QPushButton>(dialog, "btnEqual")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "btnForbidden")->isChecked());
        QCOMPARE(find<QComboBox>(dialog, "comboGoto")->currentIndex(), 0);
        // A name of spaces only is refused.
        auto *name = find<QLineEdit>(dialog, "editName");
        name->selectAll();
        QTest::keyClicks(name, "   ");
        QVERIFY(pink(name));
        save(dialog);
        QVERIFY(dialog->isVisible());
        name->clear();
        QTest::keyClicks(name, "Groups");
        choose(dialog, "comboGoto", "g_Groups");
        save(dialog);
    });
    stored = storedTab("Groups");
    QCOMPARE(stored.value("goto").toInt(), Groups);
    QVERIFY(!stored.contains("d_oid"));
    QVERIFY(!stored.contains("df_oid"));
    // The second level stays with the link field the designer added for it.
    QCOMPARE(stored.value("don_coid").toInt(-1), Items);
    const omObject *groups = page->FindObj(Groups);
    QCOMPARE(groups->FindLinksToObject(Items).size(), 1);
    bool linkStored = false;
    for (const QJsonValue &object :
         projectChecks::storedStructure(Project).value("OO").toObject().value("OL").toArray()) {
        if (object.toObject().value("id").toInt() != Groups)
            continue;
        for (const QJsonValue &field :
             object.toObject().value("FF").toObject().value("FL").toArray())
            linkStored = linkStored || field.toObject().value("oid").toInt() == Items;
    }
    QVERIFY(linkStored);
    QCOMPARE(itemTexts(list), (QStringList{"Items tab", "Groups"}));

    // Cancel leaves the tab as it was.
    list->setCurrentRow(1);
    run(page, page->btnChildEdit, [&](QDialog *dialog) {
        find<QLineEdit>(dialog, "editName")->setText("Other");
        clickButton(dialog, "btnAllowed");
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    const omFormChild *tab = dynamic_cast<omFormLink *>(page->FindForm(OrdersList))->children.at(1);
    QCOMPARE(tab->name, QStringLiteral("Groups"));
    QVERIFY(!tab->manageRecords);
}

void tst_LinkFormChild::formObjectGone()
{
    auto window = open();
    QVERIFY(window);
    sdiObjects *page = window->findChild<sdiObjects *>();
    omFormLink orphan(40, "Orphan", 42);
    modalLinkFormChild dialog(page, &orphan, false, {}, {});
    QVERIFY(!find<QToolButton>(&dialog, "ctrl_Save")->isEnabled());
    QVERIFY(find<QToolButton>(&dialog, "ctrl_Cancel")->isEnabled());
    QCOMPARE(entries(&dialog, "comboObject"), QStringList());
}

QTEST_MAIN(tst_LinkFormChild)
#include "tst_linkformchild.moc"
