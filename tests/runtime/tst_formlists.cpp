#include "listhost.h"
#include "model/omfield.h"
#include "model/omformres.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omnumberfield.h"
#include "model/omobjlinkfield.h"
#include "model/omformlink.h"
#include "model/omformemailfield.h"
#include "model/omformemailnotify.h"
#include "model/omstringfield.h"
#include "runtime/avlistemail.h"
#include "runtime/avlistlink.h"
#include "runtime/avlistresult.h"
#include "runtime/totalsbar.h"
#include "runtime/viewform.h"
#include "widgets/ctrltotal.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

Q_DECLARE_METATYPE(Enums::BtnType)

namespace {
constexpr int Clients = 5;

// A view kind that overrides nothing, as the HTML-form view.
class plainView : public viewForm
{
public:
    plainView() : viewForm(nullptr, Enums::FormT_Html) {}
};

// A view kind that takes its loads.
class loadingView : public viewForm
{
public:
    loadingView() : viewForm(nullptr, Enums::FormT_List) {}
    void LoadData(int rIdToSel, bool warnOnNavFail) override
    {
        loads << QStringLiteral("%1 %2").arg(rIdToSel).arg(warnOnNavFail);
    }
    QStringList loads;
};

// A project of the objects 1 and 2 and the form 3, in the order 2, 3, 1.
class elementsHost : public listHost
{
public:
    QList<int> GetOrder() const override { return {2, 3, 1}; }
    omForm *FindForm(int id) const override { return id == form.id ? const_cast<omFormLink *>(&form) : nullptr; }

    omFormLink form{3, QStringLiteral("Plan"), 1};
};

// Object 1 "Orders": String 1 Title, Number 2 Amount (2 decimals), Number 3 Qty, Object 4
// Client; object 5 Clients.
struct resultFixture
{
    resultFixture(QList<Enums::BtnType> buttons)
    {
        orders = std::make_unique<omObject>(1, QStringLiteral("Orders"), 5);
        orders->AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Title")));
        auto *amount = static_cast<omNumberField *>(
            omField::createField(Enums::FT_Number, 2, QStringLiteral("Amount")));
        amount->decimals = 2;
        amount->suffix = QStringLiteral("EUR");
        orders->AppendField(amount);
        orders->AppendField(omField::createField(Enums::FT_Number, 3, QStringLiteral("Qty")));
        auto *client = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, 4, QStringLiteral("Client")));
        client->objectId = Clients;
        orders->AppendField(client);
        clients = std::make_unique<omObject>(Clients, QStringLiteral("Clients"), 2);
        clients->AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
        host.objects = {{1, orders.get()}, {Clients, clients.get()}};

        form = std::make_unique<omFormRes>(20, QStringLiteral("Balance"), 1);
        form->buttons = buttons;
        form->fields << QSharedPointer<omFormResField>(
            omFormResField::createField(Enums::FT_String, 1));
        for (const auto &[id, total] : {std::make_pair(2, Enums::TV_Bottom),
                                        std::make_pair(3, Enums::TV_Row)}) {
            auto *number = static_cast<omFormResNumericField *>(
                omFormResField::createField(Enums::FT_Number, id));
            number->total = total;
            form->fields << QSharedPointer<omFormResField>(number);
        }
        auto *link =
            static_cast<omFormResObjField *>(omFormResField::createField(Enums::FT_Object, 4));
        link->gotoId = Clients;
        form->fields << QSharedPointer<omFormResField>(link);
        form->resFields << resultColumn(1, "Paid", true, Enums::TV_Bottom, 1)
                        << resultColumn(2, "Hidden", false, Enums::TV_Row, 0);
        auto *rest = new omFormResPostCalc;
        rest->id = 1;
        rest->name = QStringLiteral("Rest");
        rest->formula = QStringLiteral("[Amount]-[Paid]");
        rest->total = Enums::TV_Row;
        form->postCalcs << QSharedPointer<omFormResPostCalc>(rest);
        list = std::make_unique<avListResult>(&host, form.get(), orders.get());
        list->resize(900, 500);
        list->show();
    }

    static QSharedPointer<omFormResResField> resultColumn(int id, const char *name, bool shown,
                                                         int total, int decimals)
    {
        auto column = QSharedPointer<omFormResResField>::create();
        column->id = id;
        column->name = QString::fromLatin1(name);
        column->inList = shown;
        column->total = total;
        column->decimals = decimals;
        return column;
    }

    QString text(int row, int column) const
    {
        return list->Table()->model()->index(row, column).data().toString();
    }

    listHost host;
    std::unique_ptr<omObject> orders;
    std::unique_ptr<omObject> clients;
    std::unique_ptr<omFormRes> form;
    std::unique_ptr<avListResult> list;
};

// Cells: id, Title, Amount, Qty, Client, Client's stored link, Amount for the final
// calculation, Paid, Rest.
QString resultRow(int id, const QString &title, const QString &amount, int client,
                  const QString &paid, const QString &rest)
{
    return QStringList{QString::number(id), title,  amount, "1", QString::number(client),
                       QString::number(client), amount, paid, rest}
        .join("||,");
}

const QString SevenParts = QStringList{"9", "2", "1",
                                       resultRow(31, "first", "4.5", 7, "2", "2.5") + "||:" +
                                           resultRow(32, "second", "6", 8, "2", "4"),
                                       "10.5,3", "4,6", "6.6"}
                               .join("||;");
// Object 1 "Notes": String 1 Title (column width 80), Text 2 Body, Number 3 Amount; an
// e-mail form 6 that lists the three.
struct emailFixture
{
    explicit emailFixture(const QList<int> &editTabs = {1},
                          const QList<Enums::BtnType> &buttons = {Enums::Btn_Create,
                                                                  Enums::Btn_Edit,
                                                                  Enums::Btn_Delete})
    {
        notes.AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Title")));
        static_cast<omStringField *>(notes.fields.first())->columnWidth = 80;
        notes.AppendField(omField::createField(Enums::FT_Text, 2, QStringLiteral("Body")));
        notes.AppendField(omField::createField(Enums::FT_Number, 3, QStringLiteral("Amount")));
        host.objects = {{1, &notes}};
        form.editTabs = editTabs;
        form.tabs = {1};
        form.buttons = buttons;
        // The designer offers no Text field; a stored form may still list one.
        for (const auto &[id, type] : {std::make_pair(1, Enums::FT_String),
                                       std::make_pair(2, Enums::FT_Text),
                                       std::make_pair(3, Enums::FT_Number)}) {
            auto *field = new omFormEmailField(Enums::FormFieldType(type));
            field->id = id;
            form.fields << QSharedPointer<omFormEmailField>(field);
        }
        list = std::make_unique<avListEmail>(&host, &form, &notes, QString());
        list->resize(700, 400);
        list->show();
    }

    static QString row(int id, const QString &title, const QString &body)
    {
        return QStringList{QString::number(id), title, body, "1"}.join("||,");
    }
    static QString page(const QStringList &rows)
    {
        return QStringList{"L", QString::number(rows.size()), QString::number(rows.size()), "1",
                           rows.join("||:")}
            .join("||;");
    }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return list->Table()->model()->index(row, column).data(role);
    }

    listHost host;
    omObject notes{1, QStringLiteral("Notes"), 1};
    omFormEmailNotify form{6, QStringLiteral("Mail notes"), 1};
    std::unique_ptr<avListEmail> list;
};
} // namespace

class tst_FormLists : public QObject
{
    Q_OBJECT
private slots:
    void freshViewHasNoForm();
    void baseOperationsReachOnlyOverrides();
    void objectsAndFormsList();
    void emailListTexts();
    void emailListFallbackRow();
    void emailListButtons_data();
    void emailListButtons();
    void emailObjectsAndForms();
    void resultRequestLists();
    void resultAnswerFillsRowsAndTotals();
    void resultAnswerShapes_data();
    void resultAnswerShapes();
    void resultRecordCommands_data();
    void resultRecordCommands();
};

void tst_FormLists::freshViewHasNoForm()
{
    plainView view;
    QCOMPARE(view.formId, -1);
    QCOMPARE(view.objId, -1);
    QCOMPARE(view.formType, Enums::FormT_Html);
    QVERIFY(!view.parentWidget());
}

void tst_FormLists::baseOperationsReachOnlyOverrides()
{
    plainView plain;
    viewForm *base = &plain;
    base->AfterAddEdit(true, 1, 2, 3);
    base->LoadData(5, true);
    base->Clear();
    base->HandleAnswer(Enums::RC_List, "L||;0||;0||;1||;");
    QCOMPARE(base->formId, -1);

    loadingView loading;
    base = &loading;
    base->LoadData(7, true);
    base->Clear();
    QCOMPARE(loading.loads, QStringList{"7 1"});
}

void tst_FormLists::emailListTexts()
{
    emailFixture fixture;
    const QString wide = QStringLiteral("A title far wider than eighty pixels on screen");
    const QString longLine(1500, QLatin1Char('x'));
    const QString longLines = QString(700, QLatin1Char('y')) + "\n" + QString(800, QLatin1Char('z'));
    fixture.list->FillDataList(emailFixture::page({emailFixture::row(1, wide, "a\nb"),
                                                   emailFixture::row(2, "Hi", longLine),
                                                   emailFixture::row(3, "Hi", longLines)}),
                               -1, -1, false);
    QCOMPARE(fixture.cell(0, 1).toString(), QStringLiteral("a b"));
    QCOMPARE(fixture.cell(1, 1).toString(), longLine);
    const QString cut = fixture.cell(2, 1).toString();
    QCOMPARE(cut.size(), 1000);
    QVERIFY(!cut.contains('\n'));
    QCOMPARE(cut.at(700), QLatin1Char(' '));
    // Only a text wider than the column's width shows whole as a tooltip.
    QCOMPARE(fixture.cell(0, 0, Qt::ToolTipRole).toString(), wide);
    QVERIFY(fixture.cell(1, 0, Qt::ToolTipRole).isNull());
    QVERIFY(fixture.cell(0, 1, Qt::ToolTipRole).isNull());
    QCOMPARE(fixture.list->GetRequest4UsualTotals(), QString());
}

void tst_FormLists::emailListFallbackRow()
{
    emailFixture fixture;
    QSignalSpy selected(fixture.list.get(), &areaListBase::SelRecordChanged);
    const QString rows = emailFixture::page(
        {emailFixture::row(5, "five", "-"), emailFixture::row(7, "seven", "-")});
    fixture.list->FillDataList(rows, 12, 7, true);
    QCOMPARE(fixture.list->recId, 7);
    QCOMPARE(fixture.list->prevRecId, 7);
    QCOMPARE(fixture.host.errors, QStringList{"Record is out of filter range."});
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().value(1).toInt(), 7);
    // The record asked for is there: the row above it is the record above.
    fixture.list->FillDataList(rows, 7, -1, true);
    QCOMPARE(fixture.list->recId, 7);
    QCOMPARE(fixture.list->prevRecId, 5);
    QCOMPARE(fixture.host.errors.size(), 1);
}

void tst_FormLists::emailListButtons_data()
{
    QTest::addColumn<QList<int>>("editTabs");
    QTest::addColumn<QList<Enums::BtnType>>("buttons");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("opens");
    const QList<Enums::BtnType> all{Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete};
    QTest::newRow("all offered") << QList<int>{1} << all
                                 << QStringList{"btn_Create", "btn_Edit", "btn_Copy"} << true;
    QTest::newRow("no card tabs") << QList<int>() << all << QStringList() << false;
    QTest::newRow("card tabs without fields") << QList<int>{4} << all << QStringList() << false;
    QTest::newRow("Create only") << QList<int>{1} << QList<Enums::BtnType>{Enums::Btn_Create}
                                 << QStringList{"btn_Create", "btn_Copy"} << false;
}

void tst_FormLists::emailListButtons()
{
    QFETCH(QList<int>, editTabs);
    QFETCH(QList<Enums::BtnType>, buttons);
    QFETCH(QStringList, shown);
    QFETCH(bool, opens);
    emailFixture fixture(editTabs, buttons);
    QStringList names;
    for (const char *name : {"btn_Create", "btn_Edit", "btn_Copy"}) {
        const auto *button = fixture.list->findChild<QToolButton *>(QString::fromLatin1(name));
        if (button && button->isVisible())
            names << QString::fromLatin1(name);
    }
    QCOMPARE(names, shown);
    fixture.list->FillDataList(emailFixture::page({emailFixture::row(5, "five", "-")}), -1, -1,
                               false);
    QSignalSpy doubles(fixture.list.get(), qOverload<int>(&areaListBase::DoubleClick));
    QTableView *table = fixture.list->Table();
    const QRect rect = table->visualRect(table->model()->index(0, 0));
    // A double click begins with a press on the same cell.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(doubles.size(), opens ? 1 : 0);
}

void tst_FormLists::emailObjectsAndForms()
{
    elementsHost host;
    omObject system(0, QStringLiteral("~Objects and forms"), 1);
    omObject first(1, QStringLiteral("Orders"), 1);
    omObject second(2, QStringLiteral("Clients"), 1);
    second.type = Enums::OT_Link;
    host.objects = {{0, &system}, {1, &first}, {2, &second}};
    omFormEmailNotify form(9, QStringLiteral("Elements"), 0);
    avListEmail list(&host, &form, &system, QString());
    QTableView *table = list.Table();
    // The link object has no row.
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Plan"));
    QCOMPARE(table->model()->index(1, 0).data().toString(), QStringLiteral("Orders"));
    QCOMPARE(table->model()->index(1, 0).data(Qt::UserRole).toInt(), 1);
    QVERIFY(!table->model()->index(0, 0).data(Qt::DecorationRole).isNull());
    QVERIFY(list.colFieldIds.isEmpty());
    const auto *tabs = list.findChild<QTabWidget *>("tab_List");
    QVERIFY(tabs->tabText(0).contains(QStringLiteral("Objects and forms")));
}

void tst_FormLists::objectsAndFormsList()
{
    elementsHost host;
    omObject system(0, QStringLiteral("~Objects and forms"), 1);
    omObject first(1, QStringLiteral("Orders"), 1);
    omObject second(2, QStringLiteral("Clients"), 1);
    host.objects = {{0, &system}, {1, &first}, {2, &second}};
    omFormLink form(9, QStringLiteral("Elements"), 0);
    avListLink list(&host, &form, &system);
    QTableView *table = list.Table();
    QCOMPARE(table->model()->rowCount(), 3);
    QStringList names;
    for (int row = 0; row < 3; ++row)
        names << table->model()->index(row, 0).data().toString();
    QCOMPARE(names, QStringList({"Clients", "Plan", "Orders"}));
    QCOMPARE(list.recId, 2);
    QCOMPARE(list.GetCurrentCtrlCode(), QStringLiteral("L"));
}

void tst_FormLists::resultRequestLists()
{
    resultFixture fixture({});
    avListResult &list = *fixture.list;
    QCOMPARE(list.objId, 1);
    QCOMPARE(list.colRequests, QStringList({"1||.1", "1||.2", "1||.3", "1||.4"}));
    QCOMPARE(list.gotoRequests, QStringList{"1||.4"});
    QCOMPARE(list.postCalcRequests, QStringList{"1||.2"});
    QVERIFY(list.operandRequests.isEmpty());
    QCOMPARE(list.columnKeys, QStringList({"f0", "Title", "Amount", "Qty", "Client", "Client",
                                           "Amount", "Paid", "Hidden", "Rest"}));
    // Cells first, then the totals shown as a row.
    QCOMPARE(list.GetRequest4UsualTotals(), QStringLiteral("2:2||:3:0"));
    const auto *model = list.Table()->model();
    QStringList headers;
    for (int c = 0; c + 1 < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"Title", "Amount\nEUR", "Qty", "Client", "Paid", "Rest"}));
}

void tst_FormLists::resultAnswerFillsRowsAndTotals()
{
    resultFixture fixture({});
    avListResult &list = *fixture.list;
    list.FillData(SevenParts, 32, false);
    QCOMPARE(list.Table()->model()->rowCount(), 3);
    QCOMPARE(fixture.text(0, 0), QStringLiteral("first"));
    QCOMPARE(fixture.text(1, 4), QStringLiteral("2.0"));
    QCOMPARE(fixture.text(1, 5), QStringLiteral("4"));
    QCOMPARE(list.recId, 32);
    // The totals row: Qty and Rest; Hidden has no column.
    QCOMPARE(list.Table()->model()->index(2, 0).data(Qt::UserRole).toInt(), -1);
    QCOMPARE(fixture.text(2, 0), QString());
    QCOMPARE(fixture.text(2, 2), QStringLiteral("3"));
    QCOMPARE(fixture.text(2, 5), QStringLiteral("7"));
    totalsBar *totals = list.Totals();
    QCOMPARE(totals->Count(), 2);
    QCOMPARE(totals->Cell(0)->Key(), QStringLiteral("Amount"));
    QCOMPARE(totals->Cell(0)->Text(), QStringLiteral("10.50"));
    QCOMPARE(totals->Cell(1)->Text(), QStringLiteral("4.0"));
    QVERIFY(totals->isVisible());
    QCOMPARE(list.findChild<QLabel *>("labelRecCount")->text(), QStringLiteral("2 of 9"));
    // The cell is as wide as the column it totals.
    QCOMPARE(totals->Cell(0)->findChild<QWidget *>("editValue")->width(),
             list.Table()->columnWidth(1));
}

void tst_FormLists::resultAnswerShapes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("nothing found empties everything")
        << "0||;0||;0||;||;||;||;" << 0 << "" << QStringList{};
    QTest::newRow("a message") << "Wrong conditions (Result fields)" << 3 << "10.50"
                               << QStringList{"Wrong conditions (Result fields)"};
    QTest::newRow("another shape") << "9||;2||;1" << 3 << "10.50" << QStringList{};
    QTest::newRow("empty answer") << "" << 3 << "10.50" << QStringList{};
}

void tst_FormLists::resultAnswerShapes()
{
    QFETCH(QString, answer);
    QFETCH(int, rows);
    QFETCH(QString, total);
    QFETCH(QStringList, messages);
    resultFixture fixture({});
    fixture.list->FillData(SevenParts, -1, false);
    fixture.list->FillData(answer, -1, false);
    QCOMPARE(fixture.list->Table()->model()->rowCount(), rows);
    QCOMPARE(fixture.list->Totals()->Cell(0)->Text(), total);
    QCOMPARE(fixture.host.errors, messages);
}

void tst_FormLists::resultRecordCommands_data()
{
    QTest::addColumn<QList<Enums::BtnType>>("buttons");
    QTest::addColumn<bool>("canDelete");
    QTest::newRow("create, edit, delete")
        << QList<Enums::BtnType>{Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete} << true;
    QTest::newRow("no delete") << QList<Enums::BtnType>{Enums::Btn_Create, Enums::Btn_Edit}
                               << false;
}

void tst_FormLists::resultRecordCommands()
{
    QFETCH(QList<Enums::BtnType>, buttons);
    QFETCH(bool, canDelete);
    resultFixture fixture(buttons);
    avListResult &list = *fixture.list;
    list.FillData(SevenParts, 32, false);
    QSignalSpy open(&list, &avListResult::OpenModal);
    QSignalSpy deleted(&list, &avListResult::DeleteRecord);
    QSignalSpy went(&list, &avListResult::Goto);
    list.findChild<QToolButton *>("btn_Create")->click();
    list.findChild<QToolButton *>("btn_Edit")->click();
    QCOMPARE(open.size(), 2);
    QCOMPARE(open.at(0), (QVariantList{-1, 1}));
    QCOMPARE(open.at(1), (QVariantList{32, 1}));
    auto *remove = list.findChild<QAction *>("actionDelete");
    QCOMPARE(remove != nullptr, canDelete);
    if (remove) {
        remove->trigger();
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first(), (QVariantList{1, 32, true}));
    }
    auto *jump = list.findChild<QAction *>("goto_4");
    QVERIFY(jump);
    QCOMPARE(jump->text(), QStringLiteral("Clients"));
    jump->trigger();
    QCOMPARE(went.size(), 1);
    QCOMPARE(went.first(), (QVariantList{Clients, 8}));
}

QTEST_MAIN(tst_FormLists)
#include "tst_formlists.moc"
