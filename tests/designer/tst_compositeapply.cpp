// A changed composite formula applied to the stored records from the object editor of a real
// project: the question, the overlay that holds the dialog while the worker writes on its own
// connection, the texts in the database and on the engine's list page, and the failures that
// keep every text.
#include "core/const.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/modalobjlist.h"
#include "designer/propfield.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "fieldpagesteps.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/arealist.h"
#include "runtime/workwindow.h"
#include "widgets/panelprogress.h"
#include "windowtesthome.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Depot");
const QString NewFormula = QStringLiteral("[Code][Date][Client.Country.Name]");
// The key of the project's database; empty for a plain one.
QString Key;

// Holds the project's database with a connection of its own until released, so that the
// worker waits for it.
class databaseHolder
{
public:
    ~databaseHolder() { release(); }

    void hold()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "holder");
        db.setDatabaseName(folder(Project) + "/Tirn6_1.tdb");
        db.setPassword(Key);
        m_held = db.open() && QSqlQuery(db).exec("BEGIN EXCLUSIVE");
    }
    void release()
    {
        if (!m_held)
            return;
        QSqlQuery(QSqlDatabase::database("holder")).exec("COMMIT");
        QSqlDatabase::database("holder").close();
        m_held = false;
        QSqlDatabase::removeDatabase("holder");
    }
    bool held() const { return m_held; }

private:
    bool m_held = false;
};

QStringList labels()
{
    QStringList texts;
    QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "labels");
    db.setDatabaseName(folder(Project) + "/Tirn6_1.tdb");
    db.setPassword(Key);
    if (db.open()) {
        QSqlQuery query("SELECT f4 FROM t3 ORDER BY f0", db);
        while (query.next())
            texts << query.value(0).toString();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("labels");
    return texts;
}

// Shows the field's page and puts the formula into its editor.
void editFormula(QDialog *dialog, int row, const QString &formula)
{
    auto *fields = find<QListWidget>(dialog, "listFields");
    fields->clearSelection();
    fields->item(row)->setSelected(true);
    fieldPageSteps::act(dialog->findChild<propField *>(), "editCompositeFormula|" + formula);
}
} // namespace

class tst_CompositeApply : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void applyToEveryRecord_data();
    void applyToEveryRecord();
    void failingRecordKeepsEveryText();
    void cancelAfterApplyKeepsFormula();
    void nothingRewritten_data();
    void nothingRewritten();

private:
    // Countries (1: Name), Clients (2: Name, Country), Orders (3: Code, Date, Client, Label
    // "[Code]" and three records whose labels read "old"), Lines (4: Order) and the list form
    // Order list (10) whose Label column builds its text from Lines.
    std::unique_ptr<MainWindow> openDepot(const QStringList &extra = {});
    // Opens the object editor on the object and runs act on it.
    void edit(sdiObjects *page, int objectId, const std::function<void(modalObjList *)> &act);

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_CompositeApply::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_CompositeApply::init()
{
    windowTestHome::clear();
    Key.clear();
}

void tst_CompositeApply::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_CompositeApply::openDepot(const QStringList &extra)
{
    const qint64 march5 = QDate(2021, 3, 5).toJulianDay();
    const qint64 december31 = QDate(2021, 12, 31).toJulianDay();
    QStringList statements{
        "CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
        "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
        "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, f3 INTEGER, f4 TEXT)",
        "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 INTEGER)",
        "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
        "INSERT INTO t1 VALUES (1, 'France')",
        "INSERT INTO t2 VALUES (1, 'acme', 1), (2, 'solo', NULL)",
        QStringLiteral("INSERT INTO t3 VALUES (1, 'A\"b', %1, 1, 'old'), (2, 'f1', NULL, NULL, "
                       "'old'), (3, 'x', %2, 2, 'old')")
            .arg(march5)
            .arg(december31)};
    if (!execute(Project, statements + extra, Key))
        return nullptr;
    if (!Key.isEmpty())
        writeProperties(Project, {{"DbKey", Key}});
    const QJsonObject countries = object(1, "Countries", QJsonArray{field(1, 1, "Name")});
    const QJsonObject clients = object(
        2, "Clients", QJsonArray{field(1, 1, "Name"), field(2, 10, "Country", {{"oid", 1}})});
    const QJsonObject orders = object(
        3, "Orders",
        QJsonArray{field(1, 1, "Code"), field(2, 3, "Date"), field(3, 10, "Client", {{"oid", 2}}),
                   field(4, 9, "Label", {{"fla", "[Code]"}, {"d", 1}})});
    const QJsonObject lines = object(4, "Lines", QJsonArray{field(1, 10, "Order", {{"oid", 3}})});
    const QJsonObject empty = object(5, "Empty", QJsonArray{field(1, 9, "Label")});
    const QJsonObject list{{"t", 1},
                           {"id", 10},
                           {"n", "Order list"},
                           {"oid", 3},
                           {"FF", QJsonArray{QJsonObject{{"id", 1}, {"t", 1}},
                                             QJsonObject{{"id", 4}, {"t", 9}, {"c_oid", 4}}}}};
    if (!writeStructure(Project, structure(QJsonArray{countries, clients, orders, lines, empty},
                                           QJsonArray{list})))
        return nullptr;
    return openProjectWindow(Project);
}

void tst_CompositeApply::edit(sdiObjects *page, int objectId,
                              const std::function<void(modalObjList *)> &act)
{
    projectChecks::edit(page, objectId, "modalObjList",
                        [&act](QDialog *dialog) { act(qobject_cast<modalObjList *>(dialog)); });
}

void tst_CompositeApply::applyToEveryRecord_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("plain database") << QString();
    QTest::newRow("database with a key") << QStringLiteral("s3cret key");
}

// The worker opens the database itself, with the project's key when it has one.
void tst_CompositeApply::applyToEveryRecord()
{
    QFETCH(QString, key);
    Key = key;
    auto window = openDepot();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const QString format = usefulFunctions::s_pInstance->DateFormat();
    const QStringList expected{"A\"b" + QDate(2021, 3, 5).toString(format) + "France", "f1",
                               "x" + QDate(2021, 12, 31).toString(format)};

    edit(page, 3, [&](modalObjList *dialog) {
        editFormula(dialog, 3, NewFormula);
        auto *fields = find<QListWidget>(dialog, "listFields");
        auto *progress = dialog->findChild<panelProgress *>();
        QVERIFY(progress);
        const QSize size = dialog->size();
        {
            databaseHolder holder;
            boxAnswerer answerer({"Yes"});
            // Held once the question is up: the count before it reads the database.
            answerer.onBox = [&holder] { holder.hold(); };
            find<QPushButton>(dialog, "ctrl_CompositeApply")->click();
            QVERIFY(holder.held());
            QCOMPARE(answerer.seen,
                     QStringList{"Apply formula|Composite field is <b>redefined</b> in form Order "
                                 "list!<br/>3 records will be updated. Continue?"});

            // The worker waits for the database: the dialog is held meanwhile.
            QVERIFY(dialog->IsApplying());
            QVERIFY(progress->isVisible());
            QVERIFY(!progress->IsCancelShown());
            QCOMPARE(progress->findChild<QLabel *>("labelTitle")->text(),
                     QStringLiteral("Processing record 1 of 3"));
            for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(dialog, key);
            QTest::keyClick(fields, Qt::Key_Delete);
            dialog->resize(size + QSize(120, 80));
            QVERIFY(!dialog->close());
            QCoreApplication::processEvents();
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->size(), size);
            QCOMPARE(fields->count(), 4);
            holder.release();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->IsApplying(), 20000);
            QCOMPARE(answerer.seen.size(), 1);
        }
        QVERIFY(dialog->isVisible());
        QVERIFY(!progress->isVisible());
        QCOMPARE(labels(), expected);
        // Open again: it can be resized and saved.
        dialog->resize(size + QSize(20, 0));
        QCOMPARE(dialog->width(), size.width() + 20);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QTRY_VERIFY(!dialog->isVisible());
    });
    QCOMPARE(window->FindObj(3)->fields.at(3)->ToJsonObject().value("fla").toString(), NewFormula);

    // The engine's list page shows the new texts.
    window->openSdiForm(3, -1, QString(), false);
    auto *sdi = qobject_cast<workWindow *>(window->formWindows.value(3));
    QVERIFY(sdi);
    QTableView *table = sdi->findChild<areaList *>()->Table();
    QTRY_COMPARE(table->model()->rowCount(), 3);
    int column = -1;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        if (table->model()->headerData(c, Qt::Horizontal).toString() == "Label")
            column = c;
    QVERIFY(column >= 0);
    QStringList shown;
    for (int r = 0; r < 3; ++r)
        shown << table->model()->index(r, column).data().toString();
    shown.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(shown, sorted);
}

void tst_CompositeApply::failingRecordKeepsEveryText()
{
    auto window = openDepot({"CREATE TRIGGER refuse BEFORE UPDATE ON t3 WHEN NEW.f0 = 3 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    edit(page, 3, [&](modalObjList *dialog) {
        editFormula(dialog, 3, NewFormula);
        boxAnswerer answerer({"Yes", "OK"});
        find<QPushButton>(dialog, "ctrl_CompositeApply")->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 2, 20000);
        QVERIFY2(answerer.seen.at(1).startsWith(Const::AppName() + "|Database update failed."),
                 qPrintable(answerer.seen.at(1)));
        QVERIFY(answerer.seen.at(1).contains("refused"));
        QVERIFY(!dialog->IsApplying());
        QVERIFY(!dialog->findChild<panelProgress *>()->isVisible());
        QVERIFY(dialog->isVisible());
        QCOMPARE(labels(), (QStringList{"old", "old", "old"}));
    });
}

// The records hold the applied formula's texts: a Cancel afterwards drops the dialog's other
// changes, never that formula.
void tst_CompositeApply::cancelAfterApplyKeepsFormula()
{
    auto window = openDepot();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    edit(page, 3, [&](modalObjList *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        name->selectAll();
        QTest::keyClicks(name, "Sales");
        editFormula(dialog, 3, NewFormula);
        boxAnswerer answerer({"Yes"});
        find<QPushButton>(dialog, "ctrl_CompositeApply")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->IsApplying(), 20000);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(labels().first().left(3), QStringLiteral("A\"b"));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
        QTRY_VERIFY(!dialog->isVisible());
    });
    const omObject *orders = window->FindObj(3);
    QCOMPARE(orders->name, QStringLiteral("Orders"));
    QCOMPARE(orders->fields.at(3)->ToJsonObject().value("fla").toString(), NewFormula);
    const QJsonArray objects =
        projectChecks::storedStructure(Project).value("OO").toObject().value("OL").toArray();
    QJsonObject stored;
    for (const QJsonValue &value : objects)
        if (value.toObject().value("id").toInt() == 3)
            stored = value.toObject();
    QCOMPARE(stored.value("n").toString(), QStringLiteral("Orders"));
    const QJsonArray fields = stored.value("FF").toObject().value("FL").toArray();
    QCOMPARE(fields.at(3).toObject().value("fla").toString(), NewFormula);
}

void tst_CompositeApply::nothingRewritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("answered No") << "no";
    QTest::newRow("empty table") << "empty";
    QTest::newRow("new object") << "new";
    QTest::newRow("field added in the dialog") << "new field";
}

// Without stored records, or without the user's yes, nothing is written and nothing more is
// asked.
void tst_CompositeApply::nothingRewritten()
{
    QFETCH(QString, kind);
    auto window = openDepot();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    boxAnswerer answerer({"No"});
    const auto apply = [&](modalObjList *dialog, int row) {
        editFormula(dialog, row, NewFormula);
        find<QPushButton>(dialog, "ctrl_CompositeApply")->click();
        QTest::qWait(100);
        QVERIFY(!dialog->IsApplying());
        QVERIFY(dialog->isVisible());
    };
    if (kind == "new") {
        projectChecks::create(page, 0, "modalObjList", [&](QDialog *dialog) {
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Fresh");
            fieldPageSteps::addFromToolbox(dialog, Enums::FT_Composite);
            apply(qobject_cast<modalObjList *>(dialog), 0);
        });
    } else if (kind == "new field") {
        // Its column comes with the save that hands the object back.
        edit(page, 3, [&](modalObjList *dialog) {
            fieldPageSteps::addFromToolbox(dialog, Enums::FT_Composite);
            apply(dialog, 4);
        });
    } else {
        edit(page, kind == "no" ? 3 : 5,
             [&](modalObjList *dialog) { apply(dialog, kind == "no" ? 3 : 0); });
    }
    QCOMPARE(answerer.seen.size(), kind == "no" ? 1 : 0);
    QCOMPARE(labels(), (QStringList{"old", "old", "old"}));
}

QTEST_MAIN(tst_CompositeApply)
#include "tst_compositeapply.moc"
