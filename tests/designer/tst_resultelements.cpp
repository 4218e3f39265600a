// The editors of a result form's columns, calculations and final calculations over the real
// main window and a project folder of clients and their sales: what each offers and stores,
// the names Save refuses, the keys, and a form built through the designer whose view shows
// the sums the database gives.
#include "../core/lineeditfades.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/modalresultformcalc.h"
#include "designer/modalresultformfield.h"
#include "designer/modalresultformpostcalc.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omformres.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "runtime/avlistresult.h"
#include "runtime/ctrlfilterresult.h"
#include "runtime/listmodel.h"
#include "runtime/viewformresult.h"
#include "widgets/contextmenu.h"
#include "widgets/ctrltotal.h"
#include "runtime/totalsbar.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Sales");
constexpr int Clients = 1, Sales = 2;
// Clients' fields.
constexpr int Name = 1, Limit = 2;
// Sales' fields.
constexpr int Client = 1, Amount = 2, Type = 3, Day = 4, Note = 5;
// The day the sales are counted up to; sales fall on both sides of it.
const QDate Until(2026, 3, 15);

void makeProject()
{
    const int until = int(Until.toJulianDay());
    QVERIFY(execute(
        Project,
        {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL)",
         "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 REAL, f3 REAL, f4 INTEGER, "
         "f5 TEXT)",
         "INSERT INTO t1 (f1, f2) VALUES ('Ann', 1), ('Bob', 2), ('Cid', 3)",
         QStringLiteral("INSERT INTO t2 (f1, f2, f3, f4) VALUES (1, 10, 1, %1), (1, 2.5, 2, %2), "
                        "(1, 4, 1, %3), (2, 7.25, 1, %1), (2, 3, 1, %4), (2, 1, 2, %2)")
             .arg(until - 10)
             .arg(until)
             .arg(until + 1)
             .arg(until - 400)}));
    const QJsonObject clients = object(
        Clients, "Clients",
        QJsonArray{field(Name, 1, "Name", {{"d", 1}}), field(Limit, 2, "Limit", {{"d", 1}})});
    const QJsonObject sales = object(
        Sales, "Sales",
        QJsonArray{field(Client, 10, "Client", {{"d", 1}, {"oid", Clients}}),
                   field(Amount, 2, "Amount", {{"d", 1}}), field(Type, 2, "Type", {{"d", 1}}),
                   field(Day, 3, "Day", {{"d", 1}}), field(Note, 4, "Note", {{"d", 1}})});
    QJsonObject json = structure(QJsonArray{clients, sales});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

bool pink(const QWidget *widget)
{
    return widget->styleSheet().contains("255, 170, 170");
}

QStringList boxTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QAction *menuAction(QWidget *dialog, const char *menu, const QString &text)
{
    const auto *found = dialog->findChild<ContextMenu *>(QLatin1String(menu));
    if (!found)
        return nullptr;
    for (QAction *action : found->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void save(QWidget *dialog)
{
    QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
}

void click(QWidget *dialog, const char *button)
{
    QTest::mouseClick(find<QPushButton>(dialog, button), Qt::LeftButton);
}

void typeName(QWidget *dialog, const QString &prefix, const QString &name)
{
    auto *prefixEdit = find<QLineEdit>(dialog, "editPrefix");
    auto *nameEdit = find<QLineEdit>(dialog, "editName");
    prefixEdit->selectAll();
    QTest::keyClick(prefixEdit, Qt::Key_Delete);
    QTest::keyClicks(prefixEdit, prefix);
    nameEdit->selectAll();
    QTest::keyClick(nameEdit, Qt::Key_Delete);
    QTest::keyClicks(nameEdit, name);
}

// Ways of ending a dialog; the first three save.
enum Ending { ByReturn, ByEnter, BySaveKey, ByCancel, ByEscape, ByClose };

void end(QDialog *dialog, int ending)
{
    switch (ending) {
    case ByReturn:
        QTest::keyClick(dialog, Qt::Key_Return);
        break;
    case ByEnter:
        QTest::keyClick(dialog, Qt::Key_Enter);
        break;
    case BySaveKey:
        QTest::keySequence(dialog, QKeySequence::Save);
        break;
    case ByCancel:
        QTest::mouseClick(find<QToolButton>(dialog, "ctrl_Cancel"), Qt::LeftButton);
        break;
    case ByEscape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    default:
        dialog->close();
        break;
    }
}

QJsonObject storedForm(int id)
{
    for (const QJsonValue &value : projectChecks::storedStructure(Project).value("VF").toArray())
        if (value.toObject().value("id").toInt() == id)
            return value.toObject();
    return QJsonObject();
}

void showTab(sdiObjects *page, const char *tabWidget, int index)
{
    auto *tabs = find<QTabWidget>(page, tabWidget);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

QSet<QString> keys(const QJsonObject &json)
{
    const QStringList all = json.keys();
    return QSet<QString>(all.begin(), all.end());
}
} // namespace

class tst_ResultElements : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void columnModes_data();
    void columnModes();
    void columnValues();
    void names_data();
    void names();
    void calcChoices();
    void calcStores();
    void postCalcFormula();
    void endings_data();
    void endings();
    void builtFormShowsTheSums();

private:
    windowHost *host() const { return m_page->m_window; }
    // Shows the dialog and waits until it is the active window, as the user meets it.
    static void showActive(QDialog *dialog);

    std::unique_ptr<Translator> m_translator;
    sdiObjects *m_page = nullptr;
};

void tst_ResultElements::initTestCase()
{
    setUpOnce();
    qRegisterMetaType<omFormResResField *>();
    qRegisterMetaType<omFormResResFieldCalc *>();
    qRegisterMetaType<omFormResPostCalc *>();
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_ResultElements::init()
{
    openFresh(Project, makeProject);
    m_page = showDesigner(*m_window);
    QVERIFY(m_page);
    // The main window takes the focus once after it shows; the dialogs come after that.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_ResultElements::cleanup()
{
    closeWindow();
}

void tst_ResultElements::cleanupTestCase()
{
    waitForLineEditFades();
}

void tst_ResultElements::showActive(QDialog *dialog)
{
    dialog->open();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::qWait(20);
    if (QApplication::activeWindow() != dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }
    QVERIFY2(QApplication::activeWindow() == dialog,
             qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                     : QStringLiteral("none")));
    QVERIFY2(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()),
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QStringLiteral("none")));
}

void tst_ResultElements::columnModes_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<int>("dateItems");
    QTest::addColumn<int>("periodItems");
    QTest::addColumn<int>("storedDate");
    QTest::addColumn<int>("storedPeriod");
    // The edited column has date mode 4 and period mode 2; the third item is chosen.
    QTest::newRow("total") << 1 << 0 << 0 << 4 << 2;
    QTest::newRow("for date") << 2 << 5 << 0 << 3 << 2;
    QTest::newRow("for period") << 3 << 0 << 3 << 4 << 3;
}

void tst_ResultElements::columnModes()
{
    QFETCH(int, resultType);
    QFETCH(int, dateItems);
    QFETCH(int, periodItems);
    QFETCH(int, storedDate);
    QFETCH(int, storedPeriod);
    const auto type = Enums::FormResultType(resultType);
    {
        modalResultFormField dialog(host(), {}, type, false);
        QCOMPARE(dialog.objectName(), QStringLiteral("modalResultFormField"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Result field"));
        auto *date = find<QComboBox>(&dialog, "boxDate");
        auto *period = find<QComboBox>(&dialog, "boxPeriod");
        QCOMPARE(date->count(), dateItems);
        QCOMPARE(period->count(), periodItems);
        QCOMPARE(date->isEnabled(), dateItems > 0);
        QCOMPARE(period->isEnabled(), periodItems > 0);
        QCOMPARE(find<QLabel>(&dialog, "labelDate")->isEnabled(), dateItems > 0);
        QCOMPARE(find<QLabel>(&dialog, "labelCalculate")->isEnabled(), resultType != 1);
        for (int i = 0; i < dateItems; ++i) {
            QCOMPARE(date->itemText(i), Str2::CalcDate(Enums::CalcDateType(i + 1)));
            QCOMPARE(date->itemData(i).toInt(), i + 1);
        }
        // A new column keeps 1 and 1 unless the form's mode offers a choice.
        std::unique_ptr<omFormResResField> handed;
        connect(&dialog, &modalResultFormField::SaveResultField, this,
                [&](omFormResResField *field, bool) { handed.reset(field); });
        showActive(&dialog);
        QTest::keyClicks(find<QLineEdit>(&dialog, "editName"), "Fresh");
        save(&dialog);
        QVERIFY(handed);
        QCOMPARE(handed->dateType, 1);
        QCOMPARE(handed->periodType, 1);
        QCOMPARE(handed->id, -1);
    }
    omFormResResField stored;
    stored.id = 4;
    stored.name = QStringLiteral("Sum");
    stored.dateType = Enums::CD_After;
    stored.periodType = Enums::CP_UntilEnd;
    modalResultFormField dialog(host(), {"Sum"}, type, true);
    QSignalSpy saved(&dialog, &modalResultFormField::SaveResultField);
    dialog.Init(&stored);
    auto *date = find<QComboBox>(&dialog, "boxDate");
    auto *period = find<QComboBox>(&dialog, "boxPeriod");
    if (dateItems) {
        QCOMPARE(date->currentData().toInt(), 4);
        date->setCurrentIndex(2);
    }
    if (periodItems) {
        QCOMPARE(period->currentData().toInt(), 2);
        period->setCurrentIndex(2);
    }
    showActive(&dialog);
    save(&dialog);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).value<omFormResResField *>(), &stored);
    QCOMPARE(saved.at(0).at(1).toBool(), true);
    QCOMPARE(stored.dateType, storedDate);
    QCOMPARE(stored.periodType, storedPeriod);
}

void tst_ResultElements::columnValues()
{
    modalResultFormField dialog(host(), {"Name"}, Enums::FRT_Total, false);
    std::unique_ptr<omFormResResField> handed;
    connect(&dialog, &modalResultFormField::SaveResultField, this,
            [&](omFormResResField *field, bool) { handed.reset(field); });
    showActive(&dialog);
    QVERIFY(find<QPushButton>(&dialog, "radio_TotalNo")->isChecked());
    QVERIFY(find<QPushButton>(&dialog, "radio_InListShow")->isChecked());
    QVERIFY2(QApplication::focusWidget() == find<QLineEdit>(&dialog, "editName"),
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"));

    // Decimals stop at 8.
    auto *decimals = find<QSpinBox>(&dialog, "spinDecimals");
    decimals->selectAll();
    QTest::keyClicks(decimals, "12");
    QVERIFY(decimals->value() <= 8);
    decimals->selectAll();
    QTest::keyClicks(decimals, "9");
    QVERIFY(decimals->value() <= 8);
    decimals->selectAll();
    QTest::keyClicks(decimals, "3");
    QCOMPARE(decimals->value(), 3);

    // A name of blanks is no name: marked, and the dialog stays.
    typeName(&dialog, "", "   ");
    auto *name = find<QLineEdit>(&dialog, "editName");
    QVERIFY(pink(name));
    save(&dialog);
    QVERIFY(dialog.isVisible());
    QVERIFY(!handed);

    typeName(&dialog, " x ", "  Total ");
    QVERIFY(!pink(name));
    click(&dialog, "radio_InListHide");
    click(&dialog, "radio_TotalAddRow");
    save(&dialog);
    QVERIFY(handed);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(handed->name, QStringLiteral("Total"));
    QCOMPARE(handed->prefix, QStringLiteral("x"));
    QCOMPARE(handed->decimals, 3);
    QCOMPARE(handed->inList, false);
    QCOMPARE(handed->total, int(Enums::TV_Row));
    const QJsonObject json = handed->ToJsonObject();
    QVERIFY(!json.contains("l"));
    QCOMPARE(json.value("tot").toInt(), 2);
}

void tst_ResultElements::names_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("saves");
    // Taken: the form object's field Name, the columns Sum and _Rest, the final calculation
    // Twice; the edited element is named Sum in the column editor, Twice in the other.
    for (int editor : {0, 1}) {
        const char *kind = editor == 0 ? "column" : "final calculation";
        QTest::addRow("%s: field of the object", kind) << editor << "" << "Name" << false << true
                                                        << false;
        QTest::addRow("%s: another column", kind) << editor << "_" << "Rest" << false << true
                                                  << false;
        QTest::addRow("%s: a final calculation", kind) << editor << " " << "Twice " << false
                                                       << true << false;
        QTest::addRow("%s: free", kind) << editor << "_" << "Total" << false << false << true;
        QTest::addRow("%s: other case", kind) << editor << "" << "name" << false << false << true;
        QTest::addRow("%s: own name kept", kind)
            << editor << "" << (editor == 0 ? "Sum" : "Twice") << true << true << true;
        QTest::addRow("%s: another's name in an edit", kind)
            << editor << "" << (editor == 0 ? "Twice" : "Sum") << true << true << false;
    }
}

void tst_ResultElements::names()
{
    QFETCH(int, editor);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(bool, edit);
    QFETCH(bool, marked);
    QFETCH(bool, saves);
    const QStringList taken{"Name", "Sum", "_Rest", "Twice"};
    omFormResResField column;
    column.id = 3;
    column.name = QStringLiteral("Sum");
    omFormResPostCalc post;
    post.name = QStringLiteral("Twice");
    std::unique_ptr<QDialog> dialog;
    int saved = 0;
    std::unique_ptr<omFormResResField> handed;
    if (editor == 0) {
        auto *fieldDialog = new modalResultFormField(host(), taken, Enums::FRT_Total, edit);
        dialog.reset(fieldDialog);
        if (edit)
            fieldDialog->Init(&column);
        connect(fieldDialog, &modalResultFormField::SaveResultField, this,
                [&](omFormResResField *field, bool) {
                    ++saved;
                    if (!edit)
                        handed.reset(field);
                });
    } else {
        auto *postDialog = new modalResultFormPostCalc(host(), taken);
        dialog.reset(postDialog);
        if (edit)
            postDialog->Init(&post, 1);
        connect(postDialog, &modalResultFormPostCalc::SaveResultPostCalc, this,
                [&](omFormResPostCalc *, int) { ++saved; });
    }
    showActive(dialog.get());
    auto *nameEdit = find<QLineEdit>(dialog.get(), "editName");
    // Loading a name is no typing: nothing is marked.
    QVERIFY(!pink(nameEdit));
    typeName(dialog.get(), prefix, name);
    QCOMPARE(pink(nameEdit), marked);
    save(dialog.get());
    QCOMPARE(saved, saves ? 1 : 0);
    QCOMPARE(dialog->isVisible(), !saves);
    if (!saves)
        QVERIFY(pink(nameEdit));
    // A refused name leaves the edited element as it was.
    QCOMPARE(column.name, QStringLiteral("Sum"));
    QCOMPARE(post.name, QStringLiteral("Twice"));
}

void tst_ResultElements::calcChoices()
{
    modalResultFormCalc dialog(m_page, Clients, 7, true);
    QSignalSpy saved(&dialog, &modalResultFormCalc::SaveResultCalc);
    QCOMPARE(dialog.objectName(), QStringLiteral("modalResultFormCalc"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Calculation"));
    QCOMPARE(find<QLabel>(&dialog, "label")->text(), QStringLiteral("."));
    auto *objects = find<QComboBox>(&dialog, "boxObject");
    auto *links = find<QComboBox>(&dialog, "boxField");
    auto *summed = find<QComboBox>(&dialog, "boxSumField");
    // The system object is left out.
    QCOMPARE(boxTexts(objects), (QStringList{"", "Clients", "Sales"}));
    QCOMPARE(objects->currentIndex(), 0);
    QCOMPARE(links->count(), 0);
    QCOMPARE(summed->count(), 0);
    showActive(&dialog);

    // Nothing chosen: Save marks the summed field.
    save(&dialog);
    QVERIFY(pink(summed));
    QVERIFY(!pink(objects));
    QCOMPARE(saved.count(), 0);

    objects->setCurrentIndex(objects->findText("Sales"));
    QVERIFY(!pink(summed));
    QCOMPARE(boxTexts(links), (QStringList{"Client"}));
    QCOMPARE(boxTexts(summed), (QStringList{"", "Amount", "Type"}));
    QCOMPARE(summed->currentIndex(), 0);
    // The empty summed-field entry is refused.
    save(&dialog);
    QVERIFY(pink(summed));
    QCOMPARE(saved.count(), 0);
    summed->setCurrentIndex(1);
    QVERIFY(!pink(summed));

    // Clients have a number but no link to themselves: refused for the missing link.
    objects->setCurrentIndex(objects->findText("Clients"));
    QCOMPARE(links->count(), 0);
    summed->setCurrentIndex(summed->findText("Limit"));
    save(&dialog);
    QVERIFY(pink(links));
    QVERIFY(!pink(summed));
    QCOMPARE(saved.count(), 0);

    // Back to the empty entry: both lists empty again.
    objects->setCurrentIndex(0);
    QVERIFY(!pink(links));
    QCOMPARE(links->count(), 0);
    QCOMPARE(summed->count(), 0);

    objects->setCurrentIndex(objects->findText("Sales"));
    summed->setCurrentIndex(summed->findText("Amount"));
    save(&dialog);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toInt(), 7);
    QCOMPARE(saved.at(0).at(2).toInt(), -1);
    const auto *calc = saved.at(0).at(1).value<omFormResResFieldCalc *>();
    QCOMPARE(calc->objectId, Sales);
    QCOMPARE(calc->linkFieldId, Client);
    QCOMPARE(calc->sumFieldId, Amount);
    QVERIFY(calc->plus);

    // Nothing to sum over: no entries at all, and Save marks the object.
    modalResultFormCalc empty(nullptr, Clients, 7, false);
    QSignalSpy emptySaved(&empty, &modalResultFormCalc::SaveResultCalc);
    auto *none = find<QComboBox>(&empty, "boxObject");
    QCOMPARE(none->count(), 0);
    showActive(&empty);
    save(&empty);
    QVERIFY(pink(none));
    QVERIFY(empty.isVisible());
    QCOMPARE(emptySaved.count(), 0);
}

void tst_ResultElements::calcStores()
{
    // A stored calculation with a date condition, edited where none is offered.
    omFormResResFieldCalc stored;
    stored.objectId = Sales;
    stored.linkFieldId = Client;
    stored.sumFieldId = Type;
    stored.condition = QStringLiteral("[Type]=2");
    stored.dateField = QStringLiteral("[Day]");
    modalResultFormCalc dialog(m_page, Clients, 3, false);
    QSignalSpy saved(&dialog, &modalResultFormCalc::SaveResultCalc);
    dialog.Init(&stored, 2);
    auto *date = find<QLineEdit>(&dialog, "editDate");
    QVERIFY(!date->isEnabled());
    QVERIFY(date->text().isEmpty());
    QCOMPARE(find<QComboBox>(&dialog, "boxObject")->currentText(), QStringLiteral("Sales"));
    QCOMPARE(find<QComboBox>(&dialog, "boxSumField")->currentText(), QStringLiteral("Type"));
    auto *condition = find<QPlainTextEdit>(&dialog, "editConditionByValue");
    QCOMPARE(condition->toPlainText(), QStringLiteral("[Type]=2"));
    showActive(&dialog);

    // A selected word becomes a bracketed name, the cursor after it; without a selection the
    // brackets come empty.
    condition->clear();
    QTest::keyClicks(condition, "Type");
    condition->selectAll();
    QAction *brackets = menuAction(&dialog, "conditionMenu", "Square brackets [ ]");
    QVERIFY(brackets);
    brackets->trigger();
    QCOMPARE(condition->toPlainText(), QStringLiteral("[Type]"));
    QCOMPARE(condition->textCursor().position(), 6);
    QTest::keyClicks(condition, " = 1 ");
    click(&dialog, "radio_OperationMinus");
    save(&dialog);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(2).toInt(), 2);
    QCOMPARE(saved.at(0).at(1).value<omFormResResFieldCalc *>(), &stored);
    QCOMPARE(stored.condition, QStringLiteral("[Type] = 1"));
    QVERIFY(stored.dateField.isEmpty());
    QVERIFY(!stored.plus);
    const QJsonObject json = stored.ToJsonObject();
    QCOMPARE(keys(json), (QSet<QString>{"oid", "lfid", "sfid", "cond"}));

    // A source that is gone leaves both lists empty; Save marks the summed field.
    omFormResResFieldCalc gone;
    gone.objectId = 99;
    modalResultFormCalc again(m_page, Clients, 3, true);
    again.Init(&gone, 0);
    QCOMPARE(find<QComboBox>(&again, "boxObject")->currentIndex(), 0);
    QCOMPARE(find<QComboBox>(&again, "boxSumField")->count(), 0);
    auto *dateEdit = find<QLineEdit>(&again, "editDate");
    QVERIFY(dateEdit->isEnabled());
    showActive(&again);
    QAction *dateBrackets = menuAction(&again, "dateMenu", "Square brackets [ ]");
    QVERIFY(dateBrackets);
    dateBrackets->trigger();
    QCOMPARE(dateEdit->text(), QStringLiteral("[]"));
    QCOMPARE(dateEdit->cursorPosition(), 2);
    save(&again);
    QVERIFY(pink(find<QComboBox>(&again, "boxSumField")));
    QCOMPARE(gone.objectId, 99);
}

void tst_ResultElements::postCalcFormula()
{
    modalResultFormPostCalc dialog(host(), {"Name"});
    QSignalSpy saved(&dialog, &modalResultFormPostCalc::SaveResultPostCalc);
    QCOMPARE(dialog.objectName(), QStringLiteral("modalResultFormPostCalc"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Final calculation"));
    QVERIFY(find<QPushButton>(&dialog, "radio_TotalNo")->isChecked());
    showActive(&dialog);
    auto *formula = find<QPlainTextEdit>(&dialog, "textFormula");
    QAction *brackets = menuAction(&dialog, "formulaMenu", "Square brackets [ ]");
    QVERIFY(brackets);
    QTest::keyClicks(formula, "Sum*2");
    QTextCursor cursor = formula->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    formula->setTextCursor(cursor);
    brackets->trigger();
    QCOMPARE(formula->toPlainText(), QStringLiteral("[Sum]*2"));
    QCOMPARE(formula->textCursor().position(), 5);
    formula->moveCursor(QTextCursor::End);
    brackets->trigger();
    QCOMPARE(formula->toPlainText(), QStringLiteral("[Sum]*2[]"));
    QCOMPARE(formula->textCursor().position(), 9);

    // A formula of blanks is stored empty, and not written.
    formula->setPlainText("  \n ");
    QTest::keyClicks(find<QLineEdit>(&dialog, "editName"), "Twice");
    click(&dialog, "radio_TotalAtBottom");
    save(&dialog);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(1).toInt(), -1);
    const auto *calc = saved.at(0).at(0).value<omFormResPostCalc *>();
    QVERIFY(calc->formula.isEmpty());
    QCOMPARE(calc->total, int(Enums::TV_Bottom));
    QVERIFY(!calc->ToJsonObject().contains("fla"));
}

void tst_ResultElements::endings_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("ending");
    const char *const editors[] = {"column", "calculation", "final calculation"};
    const char *const endings[] = {"Return", "Enter", "Save key", "Cancel", "Escape", "close"};
    for (int editor = 0; editor < 3; ++editor)
        for (int ending = ByReturn; ending <= ByClose; ++ending)
            QTest::addRow("%s, %s", editors[editor], endings[ending]) << editor << ending;
}

void tst_ResultElements::endings()
{
    QFETCH(int, editor);
    QFETCH(int, ending);
    const bool saves = ending <= BySaveKey;
    omFormResResField column;
    column.id = 2;
    column.name = QStringLiteral("Sum");
    omFormResResFieldCalc calc;
    calc.objectId = Sales;
    calc.linkFieldId = Client;
    calc.sumFieldId = Amount;
    omFormResPostCalc post;
    post.name = QStringLiteral("Twice");
    post.formula = QStringLiteral("[Sum]*2");
    std::unique_ptr<QDialog> dialog;
    int saved = 0;
    if (editor == 0) {
        auto *made = new modalResultFormField(host(), {"Sum"}, Enums::FRT_ForDate, true);
        made->Init(&column);
        connect(made, &modalResultFormField::SaveResultField, this, [&] { ++saved; });
        dialog.reset(made);
        find<QComboBox>(made, "boxDate")->setCurrentIndex(3);
        click(made, "radio_TotalAtBottom");
    } else if (editor == 1) {
        auto *made = new modalResultFormCalc(m_page, Clients, 2, true);
        made->Init(&calc, 0);
        connect(made, &modalResultFormCalc::SaveResultCalc, this, [&] { ++saved; });
        dialog.reset(made);
        find<QComboBox>(made, "boxSumField")->setCurrentIndex(2);
        click(made, "radio_OperationMinus");
    } else {
        auto *made = new modalResultFormPostCalc(host(), {"Twice"});
        made->Init(&post, 0);
        connect(made, &modalResultFormPostCalc::SaveResultPostCalc, this, [&] { ++saved; });
        dialog.reset(made);
        find<QPlainTextEdit>(made, "textFormula")->setPlainText("[Sum]");
    }
    showActive(dialog.get());
    end(dialog.get(), ending);
    if (saves) {
        QTRY_COMPARE(saved, 1);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
        QTest::qWait(150);
    }
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(saved, saves ? 1 : 0);
    QCOMPARE(column.dateType, saves && editor == 0 ? int(Enums::CD_After) : int(Enums::CD_All));
    QCOMPARE(column.total, saves && editor == 0 ? int(Enums::TV_Bottom) : int(Enums::TV_None));
    QCOMPARE(calc.sumFieldId, saves && editor == 1 ? int(Type) : int(Amount));
    QCOMPARE(calc.plus, !(saves && editor == 1));
    QCOMPARE(post.formula, saves && editor == 2 ? QStringLiteral("[Sum]")
                                                : QStringLiteral("[Sum]*2"));
}

void tst_ResultElements::builtFormShowsTheSums()
{
    sdiObjects *page = m_page;
    const int formId = page->nextOFId;
    // The form: clients by name, computed for a date.
    projectChecks::create(page, 3, "modalResultForm", [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *objects = find<QComboBox>(dialog, "boxObj");
        objects->setCurrentIndex(objects->findText("Clients"));
        auto *fields = find<QListWidget>(dialog, "listFields");
        const QPoint at = fields->visualItemRect(fields->item(0)).center();
        QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(fields->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_ResultDate"), Qt::LeftButton);
        save(dialog);
    });
    QCOMPARE(page->selectedOFId, formId);

    showTab(page, "tabWidget_FormResultData", 1);
    auto *columns = find<QTableWidget>(page, "tbl_FormResultFieldsRes");
    whenModal("modalResultFormField", [&](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Total");
        auto *decimals = find<QSpinBox>(dialog, "spinDecimals");
        decimals->selectAll();
        QTest::keyClicks(decimals, "2");
        auto *date = find<QComboBox>(dialog, "boxDate");
        date->setCurrentIndex(date->findText("by date"));
        save(dialog);
    });
    page->btnResFieldAdd->click();
    QTRY_COMPARE(columns->rowCount(), 1);
    QTRY_VERIFY(!page->dialogOpen);
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      columns->visualItemRect(columns->item(0, 0)).center());

    auto *calcs = find<QTableWidget>(page, "tbl_FormResultFieldsCalc");
    for (const bool plus : {true, false}) {
        whenModal("modalResultFormCalc", [&](QDialog *dialog) {
            auto *objects = find<QComboBox>(dialog, "boxObject");
            objects->setCurrentIndex(objects->findText("Sales"));
            auto *summed = find<QComboBox>(dialog, "boxSumField");
            summed->setCurrentIndex(summed->findText("Amount"));
            if (plus)
                QTest::keyClicks(find<QPlainTextEdit>(dialog, "editConditionByValue"),
                                 "[Type]=1");
            else
                click(dialog, "radio_OperationMinus");
            QTest::keyClicks(find<QLineEdit>(dialog, "editDate"), "[Day]");
            save(dialog);
        });
        page->btnResCalcAdd->click();
        QTRY_COMPARE(calcs->rowCount(), plus ? 1 : 2);
        QTRY_VERIFY(!page->dialogOpen);
    }

    showTab(page, "tabWidget_FormResultData", 2);
    auto *finals = find<QTableWidget>(page, "tbl_FormResultPostCalcs");
    whenModal("modalResultFormPostCalc", [&](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Twice");
        auto *decimals = find<QSpinBox>(dialog, "spinDecimals");
        decimals->selectAll();
        QTest::keyClicks(decimals, "2");
        click(dialog, "radio_TotalAtBottom");
        QTest::keyClicks(find<QPlainTextEdit>(dialog, "textFormula"), "[Total]*2");
        save(dialog);
    });
    page->btnPostCalcAdd->click();
    QTRY_COMPARE(finals->rowCount(), 1);
    QTRY_VERIFY(!page->dialogOpen);

    // The structure file holds exactly what was given.
    const QJsonObject results = storedForm(formId).value("RF").toObject();
    QCOMPARE(results.value("rt").toInt(), 2);
    const QJsonArray stored = results.value("RL").toArray();
    QCOMPARE(stored.size(), 1);
    const QJsonObject total = stored.at(0).toObject();
    QCOMPARE(keys(total), (QSet<QString>{"id", "n", "l", "dec", "cd", "cp", "CA"}));
    QCOMPARE(total.value("n").toString(), QStringLiteral("Total"));
    QCOMPARE(total.value("cd").toInt(), 3);
    QCOMPARE(total.value("cp").toInt(), 1);
    QCOMPARE(total.value("dec").toInt(), 2);
    const QJsonArray terms = total.value("CA").toArray();
    QCOMPARE(terms.size(), 2);
    const QJsonObject added = terms.at(0).toObject();
    QCOMPARE(keys(added), (QSet<QString>{"oid", "lfid", "sfid", "plus", "cond", "date_f"}));
    QCOMPARE(added.value("oid").toInt(), Sales);
    QCOMPARE(added.value("lfid").toInt(), Client);
    QCOMPARE(added.value("sfid").toInt(), Amount);
    QCOMPARE(added.value("cond").toString(), QStringLiteral("[Type]=1"));
    QCOMPARE(added.value("date_f").toString(), QStringLiteral("[Day]"));
    QCOMPARE(keys(terms.at(1).toObject()), (QSet<QString>{"oid", "lfid", "sfid", "date_f"}));
    const QJsonArray posts = storedForm(formId).value("PC").toArray();
    QCOMPARE(posts.size(), 1);
    QCOMPARE(keys(posts.at(0).toObject()), (QSet<QString>{"id", "n", "tot", "dec", "fla"}));
    QCOMPARE(posts.at(0).toObject().value("fla").toString(), QStringLiteral("[Total]*2"));

    // The view counts the sales up to the day.
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    m_window->openSdiForm(formId, -1, QString(), false);
    auto *view = qobject_cast<viewFormResult *>(m_window->formWindows.value(formId));
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *below = view->findChild<ctrlFilterResult *>(QStringLiteral("ctrlFilterResultBelow"));
    QVERIFY(below);
    auto *date = below->findChild<QLineEdit *>(QStringLiteral("condDate"));
    QVERIFY(date);
    date->setText(Until.toString(QStringLiteral("dd.MM.yyyy")));
    auto *apply = below->findChild<QToolButton *>(QStringLiteral("btn_Apply"));
    QVERIFY(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsProgressVisible());

    QSqlQuery q(*m_window->GetDB(false));
    QVERIFY(q.exec(QStringLiteral(
                       "SELECT t1.f1, SUM(CASE WHEN t2.f3 = 1 THEN t2.f2 ELSE 0 END) - "
                       "SUM(t2.f2) FROM t1 LEFT JOIN t2 ON t2.f1 = t1.f0 AND t2.f4 <= %1 "
                       "GROUP BY t1.f0 ORDER BY t1.f0")
                       .arg(Until.toJulianDay())));
    const auto *model =
        static_cast<const listModel *>(view->findChild<avListResult *>()->Table()->model());
    const QStringList headers = model->Headers();
    const int name = headers.indexOf("Name");
    const int sum = headers.indexOf("Total");
    const int twice = headers.indexOf("Twice");
    QVERIFY2(name >= 0 && sum > 0 && twice > 0, qPrintable(headers.join(",")));
    QMap<QString, QPair<QString, QString>> shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown.insert(model->index(row, name).data().toString(),
                     {model->index(row, sum).data().toString(),
                      model->index(row, twice).data().toString()});
    int rows = 0;
    double twiceTotal = 0;
    for (; q.next(); ++rows) {
        const QString client = q.value(0).toString();
        QVERIFY2(shown.contains(client), qPrintable(client));
        const double expected = q.value(1).toDouble();
        // Cid has no sales: no value rather than a zero.
        if (client == QLatin1String("Cid")) {
            QVERIFY(shown.value(client).first.isEmpty() ||
                    shown.value(client).first.toDouble() == 0);
            continue;
        }
        QCOMPARE(shown.value(client).first.toDouble(), expected);
        QCOMPARE(shown.value(client).second.toDouble(), expected * 2);
        twiceTotal += expected * 2;
    }
    QCOMPARE(rows, 3);
    QCOMPARE(shown.size(), 3);
    // Ann: 10 - (10 + 2.5) = -2.5; Bob: 7.25 + 3 - (7.25 + 3 + 1) = -1.
    QCOMPARE(shown.value("Ann").first.toDouble(), -2.5);
    QCOMPARE(shown.value("Bob").first.toDouble(), -1.0);
    totalsBar *totals = view->findChild<avListResult *>()->Totals();
    QVERIFY(totals);
    QCOMPARE(totals->Count(), 1);
    QCOMPARE(totals->Cell(0)->Value().toDouble(), twiceTotal);
}

QTEST_MAIN(tst_ResultElements)
#include "tst_resultelements.moc"
