#include "core/filterstring.h"
#include "core/logger.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "model/omformlink.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinktotalfield.h"
#include "model/omobject.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "runtime/avlistlink.h"
#include "runtime/formpagerequest.h"
#include "runtime/listrequest.h"
#include "runtime/totalsbar.h"
#include "runtime/viewform.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/ctrltotal.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("FormLists");
constexpr int Clients = 1;
constexpr int Orders = 2;
constexpr int Rooms = 3;
constexpr int Bookings = 4;
const QDate Monday(2026, 12, 7);

int day(int offset)
{
    return int(Monday.addDays(offset).toJulianDay());
}

// Clients Zed and Adam; orders "a" (Zed, 5.25, 3) and "b" (Adam, 7.25, 4). Rooms Red, Blue and
// Green; bookings of Ann (Red, Monday), Bob and Cid (Blue, Wednesday), Dan (Green, the next
// Monday) and Eve (Red, the Sunday before).
void makeProject()
{
    QVERIFY(execute(
        Project,
        {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
         "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, f3 REAL, f4 REAL)",
         "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
         "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 TEXT)",
         "INSERT INTO t1 (f1) VALUES ('Zed'), ('Adam')",
         "INSERT INTO t2 (f1, f2, f3, f4) VALUES ('a', 1, 5.25, 3), ('b', 2, 7.25, 4)",
         "INSERT INTO t3 (f1) VALUES ('Red'), ('Blue'), ('Green')",
         QStringLiteral("INSERT INTO t4 (f1, f2, f3) VALUES (%1, 1, 'Ann'), (%2, 2, 'Bob'), "
                        "(%2, 2, 'Cid'), (%3, 3, 'Dan'), (%4, 1, 'Eve')")
             .arg(day(0))
             .arg(day(2))
             .arg(day(7))
             .arg(day(-1))}));
    QJsonObject json = structure(QJsonArray{
        object(Clients, "Clients", QJsonArray{field(1, Enums::FT_String, "Name")}),
        object(Orders, "Orders",
               QJsonArray{field(1, Enums::FT_String, "Title"),
                          field(2, Enums::FT_Object, "Client", {{"oid", Clients}}),
                          field(3, Enums::FT_Number, "Amount", {{"dec", 2}}),
                          field(4, Enums::FT_Number, "Qty")}),
        object(Rooms, "Rooms", QJsonArray{field(1, Enums::FT_String, "Name")}),
        object(Bookings, "Bookings",
               QJsonArray{field(1, Enums::FT_Date, "Day"),
                          field(2, Enums::FT_Object, "Room", {{"oid", Rooms}}),
                          field(3, Enums::FT_String, "Guest")})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

omFormLinkField *column(Enums::FieldType type, int id)
{
    return omFormLinkField::createField(type, id);
}

// The list form of the orders: Title, Client (go to the clients), Amount and Qty totalled.
std::unique_ptr<omFormLink> ordersForm()
{
    auto form = std::make_unique<omFormLink>(30, QStringLiteral("Order list"), Orders);
    form->buttons = {Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete};
    form->editTabs = {1};
    form->columns << column(Enums::FT_String, 1);
    auto *client = static_cast<omFormLinkObjField *>(column(Enums::FT_Object, 2));
    client->gotoId = Clients;
    form->columns << client;
    for (int id : {3, 4}) {
        auto *number = static_cast<omFormLinkTotalField *>(column(Enums::FT_Number, id));
        number->total = true;
        form->columns << number;
    }
    return form;
}

// The table form of the bookings: days by rooms, guests in the cells, with a list tab.
std::unique_ptr<omFormLink> bookingsForm()
{
    auto form = std::make_unique<omFormLink>(31, QStringLiteral("Booking plan"), Bookings);
    form->view = 2;
    form->groupValues = true;
    form->columnFid = 1;
    form->rowFid = 2;
    form->valueFid = 3;
    form->sortRowsAscending = true;
    form->columns << column(Enums::FT_Date, 1) << column(Enums::FT_Object, 2)
                  << column(Enums::FT_String, 3);
    return form;
}

// A form view as small as the list area needs: it asks for the page of the list or the table
// with the area's strings and hands the pieces of the answer back.
class testView : public viewForm
{
    Q_OBJECT
public:
    testView(MainWindow *window, omFormLink *form, const omObject *object)
        : viewForm(window, Enums::FormT_List), list(new avListLink(window, form, object, this))
    {
        formId = form->id;
        objId = object->id;
        setObjectName(QStringLiteral("viewForm_%1").arg(formId));
        setWindowFlags(Qt::Window);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(list);
        connect(this, SIGNAL(requestOut(Enums::RCode, QByteArray)), window,
                SLOT(sendRequest(Enums::RCode, QByteArray)));
        connect(list, &avListLink::RequestData, this, &testView::requestOut);
        connect(list, &areaListBase::SelRecordChanged, this,
                [this](int id, int above, bool) { current = id, m_above = above; });
    }

    void LoadData(int rIdToSel, bool) override
    {
        current = rIdToSel;
        list->SetupListTable();
        const bool table = list->GetCurrentCtrlCode() == QLatin1String("T");
        const QStringList further = list->extraRequests + list->gotoRequests;
        const QString columns = listRequest::Columns(
            objId, table ? list->tableRequests : list->colRequests, further);
        const QString filter = filterString::Build({filters}, rIdToSel);
        lastRequest = table ? formPageRequest::TablePage(objId, columns, filter,
                                                         list->GetSortStr(),
                                                         list->GetColObjRequest(),
                                                         list->GetRequest4UsualTotals())
                            : formPageRequest::ListPage(objId, columns, filter,
                                                        list->GetPagingStr(), list->GetSortStr(),
                                                        list->GetRequest4UsualTotals());
        emit requestOut(Enums::RC_List, lastRequest.toUtf8());
    }

    void HandleAnswer(int code, const QByteArray &data) override
    {
        if (code != Enums::RC_List)
            return;
        static_cast<MainWindow *>(parentWidget())->ResetWaitUrgentCode();
        for (const QString &piece : QString::fromUtf8(data).split(Str::Sep1())) {
            if (piece.startsWith(QStringLiteral("L") + Str::Sep2()))
                list->FillDataList(piece, current, m_above, false);
            else if (piece.startsWith(QStringLiteral("T") + Str::Sep2()))
                list->FillDataTable(piece, current, false);
        }
    }

    avListLink *list;
    filterString::Filter filters;
    QString lastRequest;
    int current = -1;

signals:
    void requestOut(Enums::RCode code, QByteArray data);

private:
    int m_above = -1;
};

QString cell(QTableView *table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

void doubleClick(QTableView *table, int row, int column)
{
    const QPoint at = table->visualRect(table->model()->index(row, column)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

class tst_FormListWindow : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listTabTotals();
    void tableTabOfBookings();

private:
    testView *open(omFormLink *form);
};

void tst_FormListWindow::initTestCase()
{
    setUpOnce(QLocale::system());
    remakeProjects(makeProject);
}

void tst_FormListWindow::init()
{
    QVERIFY(openWindow(Project));
}

void tst_FormListWindow::cleanup()
{
    closeWindow();
}

testView *tst_FormListWindow::open(omFormLink *form)
{
    auto *view = new testView(m_window.get(), form, m_window->FindObj(form->objectId));
    view->resize(1000, 600);
    view->show();
    QApplication::setActiveWindow(view);
    [&] { QTRY_VERIFY(!m_window->IsProgressVisible()); }();
    return view;
}

void tst_FormListWindow::listTabTotals()
{
    std::unique_ptr<omFormLink> form = ordersForm();
    testView *view = open(form.get());
    avListLink *list = view->list;
    QCOMPARE(list->GetCurrentCtrlCode(), QStringLiteral("L"));
    QVERIFY(!list->TableTab());
    view->LoadData(2, false);

    const QStringList fields = view->lastRequest.split(Str::Sep2());
    QCOMPARE(fields.size(), 8);
    QCOMPARE(fields.at(7), QStringLiteral("3:2||:4:0"));
    QTableView *table = list->Table();
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(cell(table, 0, 0), QStringLiteral("a"));
    QCOMPARE(cell(table, 1, 1), QStringLiteral("Adam"));
    QCOMPARE(list->recId, 2);

    // The totals of the engine under their columns.
    totalsBar *totals = list->Totals();
    QVERIFY(totals->isVisible());
    QCOMPARE(totals->Count(), 2);
    QCOMPARE(totals->Cell(0)->Key(), QStringLiteral("Amount"));
    QCOMPARE(totals->Cell(0)->Text(), QStringLiteral("12.50"));
    QCOMPARE(totals->Cell(1)->Text(), QStringLiteral("7"));
    QCOMPARE(totals->Cell(0)->findChild<QWidget *>("editValue")->width(), table->columnWidth(2));
    QCOMPARE(totals->Cell(1)->findChild<QWidget *>("editValue")->width(), table->columnWidth(3));

    QSignalSpy refresh(list, &areaListBase::RefreshData);
    QSignalSpy went(list, &avListLink::Goto);
    QSignalSpy opened(list, &avListLink::OpenModal);
    list->ActivateUpdateButton(true);
    list->findChild<QToolButton *>("btn_Refresh")->click();
    QCOMPARE(refresh.size(), 1);
    QCOMPARE(refresh.first().first().toInt(), 2);

    // The go-to action opens the client of the current order; Create opens an empty card.
    auto *jump = list->findChild<QAction *>("goto_2");
    QVERIFY(jump);
    QCOMPARE(jump->text(), QStringLiteral("Clients"));
    jump->trigger();
    QCOMPARE(went.size(), 1);
    QCOMPARE(went.first(), (QVariantList{Clients, 2}));
    list->findChild<QToolButton *>("btn_Create")->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first(), (QVariantList{30, Orders, -1, 1, false, -1}));
}

void tst_FormListWindow::tableTabOfBookings()
{
    std::unique_ptr<omFormLink> form = bookingsForm();
    testView *view = open(form.get());
    avListLink *list = view->list;
    auto *tabs = list->findChild<QTabWidget *>("tab_List");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabTable"));
    QCOMPARE(list->GetCurrentCtrlCode(), QStringLiteral("T"));
    QCOMPARE(list->GetColObjRequest(), QStringLiteral("3:1:ASC"));

    view->filters.insert(filterString::Key(Enums::FT_Date),
                         filterString::Value(1, filterString::DateValue(QString::number(day(0)),
                                                                        QString::number(day(6)))));
    list->SetDateRange(day(0), day(6));
    view->LoadData(-1, false);
    QCOMPARE(view->lastRequest.split(Str::Sep2()).at(1), QStringLiteral("T"));

    QTableView *table = list->TableTab();
    QAbstractItemModel *model = table->model();
    QCOMPARE(model->columnCount(), 7);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(),
             Monday.toString(m_useful->DayMonthFormat()));
    QCOMPARE(model->headerData(6, Qt::Horizontal).toString(),
             Monday.addDays(6).toString(m_useful->DayMonthFormat()));
    QStringList rooms;
    for (int r = 0; r < model->rowCount(); ++r)
        rooms << model->headerData(r, Qt::Vertical).toString();
    QCOMPARE(rooms, QStringList({"Blue", "Green", "Red"}));
    QCOMPARE(cell(table, 0, 2), QStringLiteral("Bob, Cid"));
    QCOMPARE(cell(table, 2, 0), QStringLiteral("Ann"));
    // Dan and Eve are outside the week.
    QCOMPARE(cell(table, 1, 0), QString());
    QCOMPARE(cell(table, 2, 6), QString());

    QSignalSpy clicked(list, SIGNAL(DoubleClick(int, QString, QString)));
    doubleClick(table, 2, 1);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first(), (QVariantList{-1, QString::number(day(1)), QStringLiteral("1")}));
    doubleClick(table, 2, 0);
    QCOMPARE(clicked.last(), (QVariantList{1, QString::number(day(0)), QStringLiteral("1")}));
    // Green is booked in no day of the week: its cells have no room to offer.
    doubleClick(table, 1, 3);
    QCOMPARE(clicked.last(), (QVariantList{-1, QString::number(day(3)), QString()}));

    QSignalSpy selected(list, SIGNAL(SelRecordChanged(QStringList, bool)));
    table->setCurrentIndex(model->index(0, 2));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first(), (QVariantList{QStringList{"2", "3"}, true}));
    QSignalSpy gone(list, &avListLink::TableGotoList);
    tabs->setCurrentIndex(1);
    QCOMPARE(gone.size(), 1);
    QCOMPARE(gone.first().first().toStringList(), QStringList({"2", "3"}));
    QCOMPARE(list->GetCurrentCtrlCode(), QStringLiteral("L"));
}

QTEST_MAIN(tst_FormListWindow)
#include "tst_formlistwindow.moc"
