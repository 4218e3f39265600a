#include "app/mainwindow.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "listformproject.h"
#include "listhost.h"
#include "model/omcalcfield.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalobj.h"
#include "model/omnumberfield.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "projectfixture.h"
#include "requestlog.h"
#include "runtime/avcardbal.h"
#include "runtime/avlistbal.h"
#include "runtime/balancecard.h"
#include "runtime/viewformbal.h"
#include "widgets/hintwidget.h"
#include "windowtest.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("BalanceView");
constexpr int Clients = 1;
constexpr int Payments = 2;
constexpr int Invoices = 3;
constexpr int Cities = 4;
constexpr int Ledger = 20;
constexpr int Preset = 21;
constexpr int Hidden = 22;
constexpr int PageSize = 2;

int day(int month, int dayOfMonth)
{
    return int(QDate(2026, month, dayOfMonth).toJulianDay());
}

// Payments (income) and invoices (expense) of clients, each noting a text in the form's one
// extra column. Clients are sorted by name, show a rank as a picture, are painted gold from
// level 6 on and have a Hint; the Preset form filters by a city with an initial value.
void makeProject()
{
    QVERIFY(execute(
        Project,
        {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 REAL, f4 INTEGER)",
         "INSERT INTO t1 (f1, f2, f3, f4) VALUES ('Cid', '', 1, 2), ('Ann', 'gold', 7, 1), "
         "('Bob', 'silver', 2, 2)",
         "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 REAL, f4 TEXT)",
         QStringLiteral("INSERT INTO t2 (f1, f2, f3, f4) VALUES (2, %1, 100, 'first'), "
                        "(2, %2, 50.5, 'second'), (3, %3, 10, 'bob pays')")
             .arg(day(1, 5))
             .arg(day(1, 20))
             .arg(day(1, 7)),
         "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 REAL, f4 TEXT)",
         QStringLiteral("INSERT INTO t3 (f1, f2, f3, f4) VALUES (2, %1, 30.25, 'INV-1'), "
                        "(2, %2, 200, 'INV-2'), (3, %3, 5, 'INV-B')")
             .arg(day(1, 10))
             .arg(day(2, 1))
             .arg(day(1, 8)),
         "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
         "INSERT INTO t4 (f1) VALUES ('Paris'), ('Rome')"}));
    writeProperties(Project, {{"PageSize", PageSize}});

    QJsonObject clients = object(
        Clients, "Clients",
        QJsonArray{
            field(1, Enums::FT_String, "Name", {{"d", 1}}),
            field(2, Enums::FT_Switch, "Rank", {{"d", 1}, {"var", "gold,silver"}, {"stl", 1}}),
            field(3, Enums::FT_Number, "Level", {{"d", 1}}),
            field(4, Enums::FT_Object, "City", {{"d", 1}, {"oid", Cities}}),
            field(5, Enums::FT_Hint, "Info", {{"fla", "[Name] is here"}}),
            field(6, Enums::FT_Paint, "Gold", {{"col", "#ffd700"}, {"fla", "[Level] > 5"}})});
    clients.insert("sf", 1);
    clients.insert("s", true);
    const auto operations = [](int id, const QString &name, const QString &amount, int decimals) {
        return object(id, name,
                      QJsonArray{field(1, Enums::FT_Object, "Client", {{"oid", Clients}}),
                                 field(2, Enums::FT_Date, "Day"),
                                 field(3, Enums::FT_Number, amount, {{"dec", decimals}}),
                                 field(4, Enums::FT_String, "Note")});
    };
    const QJsonArray balances{
        QJsonObject{{"oid", Payments},
                    {"col", "#ccffcc"},
                    {"lfid", 1},
                    {"ofid_d", 2},
                    {"ofid_i", 3},
                    {"ofid_e", -1},
                    {"ofid_ex", QJsonArray{QJsonObject{{"fid", 1}, {"oid", 4}}}}},
        QJsonObject{{"oid", Invoices},
                    {"col", "#ffcccc"},
                    {"lfid", 1},
                    {"ofid_d", 2},
                    {"ofid_i", -1},
                    {"ofid_e", 3},
                    {"ofid_ex", QJsonArray{QJsonObject{{"fid", 1}, {"oid", 4}}}}}};
    const auto form = [&balances](int id, const QString &name, const QJsonArray &filters) {
        return QJsonObject{
            {"t", 3},
            {"id", id},
            {"n", name},
            {"oid", Clients},
            {"ov", 1},
            {"dsa", 1},
            {"bv", 1},
            {"FF",
             QJsonObject{{"nid", 2},
                         {"FL", QJsonArray{QJsonObject{{"t", 1}, {"id", 1}, {"h", "Note"}}}}}},
            {"BOO", balances},
            {"FIF", filters}};
    };
    QJsonObject hidden = form(Hidden, "Quiet ledger", QJsonArray());
    hidden.insert("hrc", true);
    QJsonObject json = structure(
        QJsonArray{
            clients, operations(Payments, "Payments", "Amount", 2),
            operations(Invoices, "Invoices", "Sum", 3),
            object(Cities, "Cities", QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})})},
        QJsonArray{form(Ledger, "Ledger", QJsonArray()),
                   form(Preset, "Rome ledger",
                        QJsonArray{QJsonObject{{"id", 4}, {"t", 10}, {"f", 1}, {"fini", "Rome"}}}),
                   hidden});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QDir(folder(Project)).mkpath("_resource");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QVERIFY(picture.save(folder(Project) + "/_resource/~gold.png"));
}

// Clients with payments (income, Number with 2 decimals) and invoices (expense, Calculation
// with 3), each filling one of two extra columns, for the card without a project.
struct cardFixture
{
    listHost host;
    omObject clients{1, QStringLiteral("Clients"), 2};
    omObject payments{10, QStringLiteral("Payments"), 5};
    omObject invoices{11, QStringLiteral("Invoices"), 5};
    omFormBal form{30, QStringLiteral("Card"), 1};

    explicit cardFixture(bool ascending = true, bool amounts = true)
    {
        clients.AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
        for (omObject *source : {&payments, &invoices}) {
            auto *link = static_cast<omObjLinkField *>(
                omField::createField(Enums::FT_Object, 1, QStringLiteral("Client")));
            link->objectId = 1;
            source->AppendField(link);
            source->AppendField(omField::createField(Enums::FT_Date, 2, QStringLiteral("Day")));
            source->AppendField(omField::createField(Enums::FT_String, 4, QStringLiteral("Note")));
        }
        auto *amount = static_cast<omNumberField *>(
            omField::createField(Enums::FT_Number, 3, QStringLiteral("Amount")));
        amount->decimals = 2;
        payments.AppendField(amount);
        auto *sum = static_cast<omCalcField *>(
            omField::createField(Enums::FT_Calculation, 3, QStringLiteral("Sum")));
        sum->resultType = Enums2::CR_Number;
        sum->decimals = 3;
        invoices.AppendField(sum);
        host.objects = {{1, &clients}, {10, &payments}, {11, &invoices}};

        form.operationHeader = QStringLiteral("Operation");
        form.dateHeader = QStringLiteral("Date");
        form.incomeHeader = QStringLiteral("Income");
        form.expenseHeader = QStringLiteral("Expense");
        form.balanceHeader = QStringLiteral("Balance");
        form.datesAscending = ascending;
        form.amountsShown = amounts;
        form.extraFields << QSharedPointer<omFormBalExtraField>(
            new omFormBalExtraField(Enums::FT_String, 1, QStringLiteral("Note")));
        form.extraFields << QSharedPointer<omFormBalExtraField>(
            new omFormBalExtraField(Enums::FT_String, 2, QStringLiteral("Ref")));
        form.balObjects << balance(10, "#ccffcc", true, 1) << balance(11, "#ffcccc", false, 2);
    }

    static QSharedPointer<omFormBalObj> balance(int objectId, const QString &colour, bool income,
                                                int extraId)
    {
        QSharedPointer<omFormBalObj> object(new omFormBalObj);
        object->objectId = objectId;
        object->color = colour;
        object->linkFid = 1;
        object->dateFid = 2;
        (income ? object->incomeFid : object->expenseFid) = 3;
        object->extraFids.insert(extraId, 4);
        return object;
    }
};

// A row of the card as its texts joined by "|", followed by its colour.
QString rowText(const balanceCard::Row &row)
{
    return row.texts.join(QLatin1Char('|')) + row.colour;
}

QString dateText(int day)
{
    return QDate::fromJulianDay(day).toString(QStringLiteral("dd.MM.yyyy"));
}

// Counts what a view stores of its splitter.
class countingHost : public listHost
{
public:
    void SaveSplitterState(const QString &key, QByteArray state) override
    {
        saved << key;
        listHost::SaveSplitterState(key, state);
    }
    QStringList saved;
};
} // namespace

class tst_ViewFormBal : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The card without a project.
    void cardRows_data();
    void cardRows();
    void cardRequest();
    void splitterStoredOnceOnClosing();
    void listMends_data();
    void listMends();

    // The view over a project, opened from the main window.
    void openingLoadsListThenCard_data();
    void openingLoadsListThenCard();
    void anotherClientReloadsOnlyTheCard();
    void nextPageAsksWithoutPosition();
    void presetFilterFirst();
    void refusedOrEmptyPresetsStillLoad();
    void listThroughTheView();
    void hintAnswers();
    void missingRecordWarnsOnce();
    void hiddenCount();
    void hiddenViewTakesItsAnswers();
    void closingStoresSplitterOnce();

private:
    viewFormBal *open(int formId, int recId = -1, bool warn = false);
    QTableView *list(viewFormBal *view) const { return view->List()->Table(); }
    QTableWidget *card(viewFormBal *view) const { return view->Card()->Table(); }
    // The card's Balance column from the top, and the running sums that a query of the
    // client's payments and invoices gives, in date order.
    QStringList balances(viewFormBal *view) const;
    QStringList expectedBalances(int clientId) const;
    void settled() const;
    QString cell(QTableView *table, int row, int column) const
    {
        return table->model()->index(row, column).data().toString();
    }

    std::unique_ptr<requestLog> m_log;
};

void tst_ViewFormBal::initTestCase()
{
    setUpOnce();
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    remakeProjects(makeProject);
}

void tst_ViewFormBal::cleanupTestCase() {}

void tst_ViewFormBal::init()
{
    const QString name = QTest::currentTestFunction();
    if (name.startsWith(QLatin1String("card")) ||
        name.startsWith(QLatin1String("splitterStored")) ||
        name.startsWith(QLatin1String("listMends")))
        return;
    QVERIFY(openWindow(Project, QStringLiteral("dd.MM.yyyy")));
    m_log = requestLog::ofEvery<viewFormBal>(m_window.get());
}

void tst_ViewFormBal::cleanup()
{
    m_log.reset();
    closeWindow();
}

void tst_ViewFormBal::cardRows_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("amounts");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("rows");

    const QString d1 = QString::number(day(1, 1));
    const QString d2 = QString::number(day(1, 2));
    const QString d3 = QString::number(day(1, 3));
    const QString t1 = dateText(day(1, 1));
    const QString t2 = dateText(day(1, 2));
    const QString t3 = dateText(day(1, 3));
    const QString three = "C||;0||,1||." + d3 + "||.10||.late||,2||." + d1 +
                          "||.5||.early||:1||,7||." + d2 + "||.4||.R7";
    QTest::newRow("dates ascend, one balance over both objects")
        << true << true << three
        << QStringList{"Payments|" + t1 + "|5.000||5.000|early|#ccffcc",
                       "Invoices|" + t2 + "||4.000|1.000||R7#ffcccc",
                       "Payments|" + t3 + "|10.000||11.000|late|#ccffcc"};
    QTest::newRow("newest on top, balance still summed from the oldest")
        << false << true << three
        << QStringList{"Payments|" + t3 + "|10.000||11.000|late|#ccffcc",
                       "Invoices|" + t2 + "||4.000|1.000||R7#ffcccc",
                       "Payments|" + t1 + "|5.000||5.000|early|#ccffcc"};
    QTest::newRow("same day: the later object first")
        << true << true << "C||;0||,1||." + d1 + "||.1||.a||:1||,2||." + d1 + "||.2||.b"
        << QStringList{"Invoices|" + t1 + "||2.000|-2.000||b#ffcccc",
                       "Payments|" + t1 + "|1.000||-1.000|a|#ccffcc"};
    QTest::newRow("same day: the later record first")
        << true << true << "C||;0||,1||." + d1 + "||.1||.a||,2||." + d1 + "||.2||.b"
        << QStringList{"Payments|" + t1 + "|2.000||2.000|b|#ccffcc",
                       "Payments|" + t1 + "|1.000||3.000|a|#ccffcc"};
    QTest::newRow("empty date is day 0")
        << true << true << "C||;0||,1||." + d2 + "||.1||.a||,2||.||.2||.b"
        << QStringList{"Payments||2.000||2.000|b|#ccffcc",
                       "Payments|" + t2 + "|1.000||3.000|a|#ccffcc"};
    QTest::newRow("empty income is 0") << true << true << "C||;0||,1||." + d1 + "||.||.a"
                                       << QStringList{"Payments|" + t1 + "|0.000||0.000|a|#ccffcc"};
    QTest::newRow("exact balance, no negative zero")
        << true << true
        << "C||;0||,1||." + d1 + "||.0.3||.a||:1||,2||." + d2 + "||.0.1||.b||,3||." + d3 +
               "||.0.2||.c"
        << QStringList{"Payments|" + t1 + "|0.300||0.300|a|#ccffcc",
                       "Invoices|" + t2 + "||0.100|0.200||b#ffcccc",
                       "Invoices|" + t3 + "||0.200|0.000||c#ffcccc"};
    QTest::newRow("no amounts read without balance columns")
        << true << false << "C||;0||,1||." + d1 + "||.a||:1||,2||." + d2
        << QStringList{"Payments|" + t1 + "|a|#ccffcc", "Invoices|" + t2 + "||#ffcccc"};
    QTest::newRow("amounts that are no numbers count as 0")
        << true << true << "C||;0||,1||." + d1 + "||.inf||.a||,2||." + d2 + "||.abc||.b"
        << QStringList{"Payments|" + t1 + "|0.000||0.000|a|#ccffcc",
                       "Payments|" + t2 + "|0.000||0.000|b|#ccffcc"};
    QTest::newRow("unknown balance object: an empty row")
        << true << true << "C||;5||,1||." + d1 + "||.3" << QStringList{"||||||"};
    QTest::newRow("no items") << true << true << "C||;" << QStringList();
    QTest::newRow("too many parts")
        << true << true << "C||;0||,1||." + d1 + "||;x" << QStringList();
    QTest::newRow("view code alone") << true << true << "C" << QStringList();
}

void tst_ViewFormBal::cardRows()
{
    QFETCH(bool, ascending);
    QFETCH(bool, amounts);
    QFETCH(QString, answer);
    QFETCH(QStringList, rows);
    cardFixture fixture(ascending, amounts);
    const balanceCard card(&fixture.form, &fixture.host);
    // The Number field has 2 decimals, the Calculation field 3.
    QCOMPARE(card.Decimals(), 3);
    QCOMPARE(card.Headers().size(), amounts ? 7 : 4);
    QStringList got;
    for (const balanceCard::Row &row : card.Rows(answer))
        got << rowText(row);
    QCOMPARE(got, rows);

    // The widget shows the same rows, each cell in its row's colour.
    avCardBal widget(&fixture.host, &fixture.form, &fixture.clients, QString());
    widget.FillData(answer);
    QTableWidget *table = widget.Table();
    QCOMPARE(table->rowCount(), rows.size());
    QCOMPARE(table->columnCount(), card.Headers().size());
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < table->columnCount(); ++c)
            texts << table->item(r, c)->text();
        const QString colour = table->item(r, 0)->data(Qt::BackgroundRole).toString();
        QCOMPARE(texts.join('|') + colour, rows.at(r));
    }
    if (amounts && !rows.isEmpty() && !rows.first().startsWith("|"))
        QCOMPARE(table->item(0, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

void tst_ViewFormBal::cardRequest()
{
    cardFixture fixture;
    QCOMPARE(balanceCard(&fixture.form, &fixture.host).Items(),
             (QStringList{"0||,10||,1||,10||+0||,10||+2||,10||+3||,10||+4",
                          "1||,11||,1||,11||+0||,11||+2||,11||+3||,11||+4"}));
    QCOMPARE(balanceCard::Request(1, 7, {"a", "b"}), QStringLiteral("1||;C||;7||;a||:b"));
    QCOMPARE(balanceCard::Request(1, 7, {}), QStringLiteral("1||;C||;7||;"));
    // A request through a link, one level down.
    QCOMPARE(balanceCard::MoveDown("10||.4||,3||.1"), QStringLiteral("10||+4||.3||+1"));

    // Without balance columns no item holds an amount.
    fixture.form.amountsShown = false;
    QCOMPARE(balanceCard(&fixture.form, &fixture.host).Items(),
             (QStringList{"0||,10||,1||,10||+0||,10||+2||,10||+4",
                          "1||,11||,1||,11||+0||,11||+2||,11||+4"}));
    // A balance object whose source is gone is left out: the engine would refuse the card.
    fixture.form.balObjects.first()->objectId = 99;
    QCOMPARE(balanceCard(&fixture.form, &fixture.host).Items(),
             (QStringList{"1||,11||,1||,11||+0||,11||+2||,11||+4"}));

    QCOMPARE(balanceCard::Amount(-0.0004, 3), QStringLiteral("0.000"));
    QCOMPARE(balanceCard::Amount(-0.0005, 3), QStringLiteral("-0.001"));
    QCOMPARE(balanceCard::Amount(-2, 0), QStringLiteral("-2"));
}

void tst_ViewFormBal::splitterStoredOnceOnClosing()
{
    cardFixture fixture;
    countingHost host;
    host.objects = fixture.host.objects;
    {
        viewFormBal view(&host, &fixture.form, QString());
        QVERIFY(QMetaObject::invokeMethod(&view, "saveSplitters"));
        host.closing = true;
    }
    QCOMPARE(host.saved, QStringList{"viewFormBal_30_splitterHor"});
}

void tst_ViewFormBal::listMends_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia);
}

// What the list base mends shows through the balance list: number conditions read in the
// user's locale, a broken row does not shift the colours of the rows below it, and a sort
// field that is not the object's counts as none.
void tst_ViewFormBal::listMends()
{
    QFETCH(QLocale, locale);
    usefulFunctions *saved = usefulFunctions::s_pInstance;
    {
        usefulFunctions local(nullptr, locale);
        cardFixture fixture;
        omObject &clients = fixture.clients;
        clients.AppendField(omField::createField(Enums::FT_Number, 3, QStringLiteral("Level")));
        auto *gold = static_cast<omPaintField *>(
            omField::createField(Enums::FT_Paint, 6, QStringLiteral("Gold")));
        gold->color = QStringLiteral("#ffd700");
        gold->conditions = QStringLiteral("[Level] > 5.5");
        clients.AppendField(gold);
        clients.sortField = 99;
        avListBal list(&fixture.host, &fixture.form, &clients);
        QCOMPARE(list.GetSortStr(), QString());
        clients.sortField2 = 1;
        QCOMPARE(list.GetSortStr(), QStringLiteral("0:1:ASC"));

        // Rows: id, Name, Level, then the condition's Level as the list shows it.
        const QString high = locale.toString(6.5, 'f', 1);
        const QString large = locale.toString(1234.5, 'f', 1);
        const QString low = locale.toString(2.5, 'f', 1);
        const QStringList rows{"1||,A||," + high + "||," + high, "2||,B||,x",
                               "3||,C||," + large + "||," + large, "4||,D||," + low + "||," + low};
        list.FillData("L||;4||;4||;1||;" + rows.join("||:"), -1, false);
        const QAbstractItemModel *model = list.Table()->model();
        QCOMPARE(model->rowCount(), 4);
        QStringList colours;
        for (int r = 0; r < 4; ++r)
            colours << model->index(r, 0).data(Qt::BackgroundRole).toString();
        QCOMPARE(colours.at(0), QStringLiteral("#ffd700"));
        QCOMPARE(colours.at(2), QStringLiteral("#ffd700"));
        QCOMPARE(colours.at(3), QStringLiteral("#66ffffff"));
    }
    usefulFunctions::s_pInstance = saved;
}

viewFormBal *tst_ViewFormBal::open(int formId, int recId, bool warn)
{
    m_window->openSdiForm(formId, recId, QString(), warn);
    return qobject_cast<viewFormBal *>(m_window->formWindows.value(formId));
}

void tst_ViewFormBal::settled() const
{
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting());
}

QStringList tst_ViewFormBal::balances(viewFormBal *view) const
{
    QStringList out;
    QTableWidget *table = card(view);
    for (int r = 0; r < table->rowCount(); ++r)
        out << (table->item(r, 4) ? table->item(r, 4)->text() : QStringLiteral("<no cell>"));
    return out;
}

QStringList tst_ViewFormBal::expectedBalances(int clientId) const
{
    QSqlQuery query(*m_window->GetDB(false));
    if (!query.exec(QStringLiteral("SELECT amount FROM (SELECT f2 AS day, f3 AS amount FROM t2 "
                                   "WHERE f1 = %1 UNION ALL SELECT f2, -f3 FROM t3 WHERE f1 = %1) "
                                   "ORDER BY day")
                        .arg(clientId)))
        return {QStringLiteral("<query failed>")};
    QStringList out;
    double sum = 0;
    while (query.next()) {
        sum += query.value(0).toDouble();
        out << QString::number(sum, 'f', 3);
    }
    return out;
}

void tst_ViewFormBal::openingLoadsListThenCard_data()
{
    QTest::addColumn<bool>("served");
    QTest::newRow("local") << false;
    QTest::newRow("answers delivered later") << true;
}

void tst_ViewFormBal::openingLoadsListThenCard()
{
    QFETCH(bool, served);
    std::unique_ptr<listFormProject::delayedWorker> worker;
    if (served) {
        worker = std::make_unique<listFormProject::delayedWorker>(m_window.get());
        m_window->Dispatcher()->SetWorker(worker.get());
        m_window->Dispatcher()->SetWorkLocal([] { return false; });
    }
    viewFormBal *view = open(Ledger);
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("viewForm_20"));
    settled();
    QCOMPARE(m_log->codes(), (QList<int>{Enums::RC_List, Enums::RC_List}));

    // The list: id column, the four shown fields, the Paint condition's Level, page and sort.
    const QStringList listFields = m_log->sent.at(0).second.split(Str::Sep2());
    QCOMPARE(listFields.mid(0, 3).join(' '), QStringLiteral("1 L t1"));
    QCOMPARE(listFields.mid(0, 3), (QStringList{"1", "L", "t1"}));
    const QStringList columns = listFields.at(3).split(Str::Sep3());
    QCOMPARE(columns.first(), QStringLiteral("1||.0"));
    QCOMPARE(columns.size(), 1 + view->List()->colRequests.size() + 1);
    QCOMPARE(columns.mid(1), view->List()->colRequests + view->List()->extraRequests);
    QCOMPARE(listFields.value(4), QString());
    QCOMPARE(listFields.value(5), QStringLiteral("2||,0"));
    QCOMPARE(listFields.value(6), QStringLiteral("0:1:ASC"));

    // The first client by name, and its card: income and expense in date order, each in its
    // colour, with the running balance of a query of its own.
    QCOMPARE(cell(list(view), 0, 0), QStringLiteral("Ann"));
    QCOMPARE(view->List()->GetCurrentRecId(), 2);
    const QStringList cardFields = m_log->sent.at(1).second.split(Str::Sep2());
    QCOMPARE(cardFields.mid(0, 3), (QStringList{"1", "C", "2"}));
    QCOMPARE(cardFields.value(3).split(Str::Sep3()).size(), 2);
    QTableWidget *table = card(view);
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(balances(view), expectedBalances(2));
    QCOMPARE(balances(view).last(), QStringLiteral("-79.750"));
    const QStringList kinds{"Payments", "Invoices", "Payments", "Invoices"};
    const QStringList colours{"#ccffcc", "#ffcccc", "#ccffcc", "#ffcccc"};
    const QStringList notes{"first", "INV-1", "second", "INV-2"};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(table->item(r, 0)->text(), kinds.at(r));
        QCOMPARE(table->item(r, 0)->data(Qt::BackgroundRole).toString(), colours.at(r));
        QCOMPARE(table->item(r, 5)->text(), notes.at(r));
    }
    QCOMPARE(table->item(0, 1)->text(), dateText(day(1, 5)));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("100.000"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("30.250"));
    QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("Note"));
    m_window->Dispatcher()->SetWorker(nullptr);
}

void tst_ViewFormBal::anotherClientReloadsOnlyTheCard()
{
    viewFormBal *view = open(Ledger);
    settled();
    m_log->sent.clear();
    QTableView *table = list(view);
    const QRect second = table->visualRect(table->model()->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    settled();
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_List});
    QCOMPARE(m_log->sent.at(0).second.split(Str::Sep2()).mid(0, 3), (QStringList{"1", "C", "3"}));
    QCOMPARE(view->CurrentRecordId(), 3);
    QCOMPARE(card(view)->rowCount(), 2);
    QCOMPARE(balances(view), expectedBalances(3));
}

void tst_ViewFormBal::nextPageAsksWithoutPosition()
{
    viewFormBal *view = open(Ledger, 2);
    settled();
    // Opened on a record: the list asks for the page that holds it.
    QCOMPARE(m_log->sent.at(0).second.split(Str::Sep2()).value(4), QStringLiteral("100||,2||.-1"));
    m_log->sent.clear();
    auto *next = view->List()->findChild<QToolButton *>(QStringLiteral("btn_Next"));
    QVERIFY(next && next->isVisible() && next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    settled();
    QCOMPARE(m_log->codes(), (QList<int>{Enums::RC_List, Enums::RC_List}));
    const QStringList fields = m_log->sent.at(0).second.split(Str::Sep2());
    QCOMPARE(fields.value(4), QString());
    QCOMPARE(fields.value(5), QStringLiteral("2||,2"));
    QCOMPARE(cell(list(view), 0, 0), QStringLiteral("Cid"));
    // Cid has no operations.
    QCOMPARE(m_log->sent.at(1).second.split(Str::Sep2()).value(2), QStringLiteral("1"));
    QCOMPARE(card(view)->rowCount(), 0);
}

void tst_ViewFormBal::presetFilterFirst()
{
    listFormProject::delayedWorker worker(m_window.get());
    m_window->Dispatcher()->SetWorker(&worker);
    m_window->Dispatcher()->SetWorkLocal([] { return false; });
    viewFormBal *view = open(Preset, 2);
    QVERIFY(view);
    settled();
    QCOMPARE(m_log->codes(), (QList<int>{Enums::RC_FilterData, Enums::RC_List, Enums::RC_List}));
    // The list reloads from page 1, filtered by Rome, without the record asked for.
    const QStringList fields = m_log->sent.at(1).second.split(Str::Sep2());
    QCOMPARE(fields.value(4), QStringLiteral("10||,4||.2"));
    QCOMPARE(fields.value(5), QStringLiteral("2||,0"));
    QCOMPARE(list(view)->model()->rowCount(), 2);
    QCOMPARE(cell(list(view), 0, 0), QStringLiteral("Bob"));
    QCOMPARE(balances(view), expectedBalances(3));
    m_window->Dispatcher()->SetWorker(nullptr);
}

// A server that refuses the presets' lookup: after the error box the list loads unfiltered.
// A lookup answered without parts loads it too, so the overlay never stays.
void tst_ViewFormBal::refusedOrEmptyPresetsStillLoad()
{
    {
        listFormProject::delayedWorker worker(m_window.get());
        worker.refusedCode = Enums::RC_FilterData;
        m_window->Dispatcher()->SetWorker(&worker);
        m_window->Dispatcher()->SetWorkLocal([] { return false; });
        boxAnswerer boxes({"OK"});
        viewFormBal *view = open(Preset);
        QVERIFY(view);
        QTRY_COMPARE(m_log->codes(),
                     (QList<int>{Enums::RC_FilterData, Enums::RC_List, Enums::RC_List}));
        settled();
        QCOMPARE(m_log->sent.at(1).second.split(Str::Sep2()).value(4), QString());
        QCOMPARE(cell(list(view), 0, 0), QStringLiteral("Ann"));
        QCOMPARE(boxes.seen.size(), 1);
        m_window->Dispatcher()->SetWorker(nullptr);
        m_window->Dispatcher()->SetWorkLocal([] { return true; });
    }
    viewFormBal *view = open(Preset);
    settled();
    m_log->sent.clear();
    view->HandleAnswer(Enums::RC_FilterData, QByteArray());
    settled();
    QCOMPARE(m_log->codes(), (QList<int>{Enums::RC_List, Enums::RC_List}));
    QCOMPARE(card(view)->rowCount(), 4);
}

void tst_ViewFormBal::listThroughTheView()
{
    viewFormBal *view = open(Ledger);
    settled();
    QTableView *table = list(view);
    const auto *model = table->model();
    // Ann is gold from level 7: the Paint rule colours her row; Bob keeps the plain colour.
    QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).toString(), QStringLiteral("#ffd700"));
    QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole).toString(), QStringLiteral("#66ffffff"));
    // The rank is a picture from "_resource", with its text as tooltip and no text.
    QCOMPARE(cell(table, 0, 1), QString());
    QVERIFY(!model->index(0, 1).data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(model->index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("gold"));
    QVERIFY(model->index(1, 1).data(Qt::DecorationRole).value<QPixmap>().isNull());
    // The headers do not sort: the object's own order stays.
    QVERIFY(!table->horizontalHeader()->sectionsClickable());
    auto *count = view->List()->findChild<QLabel *>(QStringLiteral("labelRecCount"));
    QVERIFY(!count->text().isEmpty());
}

void tst_ViewFormBal::hintAnswers()
{
    viewFormBal *view = open(Ledger);
    settled();
    auto *button = view->List()->findChild<QPushButton *>(QStringLiteral("btn_5_2"));
    QVERIFY(button && button->isEnabled());
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    auto *hint = view->List()->findChild<hintWidget *>();
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(hint->Text(), QStringLiteral("Ann is here"));
    QVERIFY(!m_window->IsProgressVisible());
    hint->hide();
    // An answer about another object is not the list's.
    view->HandleAnswer(Enums::RC_FieldHint, "2||;Not for this list");
    view->HandleAnswer(Enums::RC_FieldHint, "1||;a||;b");
    QVERIFY(hint->isHidden());
    QCOMPARE(hint->Text(), QStringLiteral("Ann is here"));
}

void tst_ViewFormBal::missingRecordWarnsOnce()
{
    boxAnswerer boxes({"OK", "OK"});
    viewFormBal *view = open(Ledger, 99, true);
    settled();
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith("Record is out of filter range."),
             qPrintable(boxes.seen.first()));
    // The first row is selected, and the card is that row's.
    QCOMPARE(view->List()->GetCurrentRecId(), 2);
    QCOMPARE(m_log->sent.last().second.split(Str::Sep2()).value(2), QStringLiteral("2"));
    QCOMPARE(balances(view), expectedBalances(2));
}

void tst_ViewFormBal::hiddenCount()
{
    viewFormBal *view = open(Hidden);
    settled();
    QCOMPARE(list(view)->model()->rowCount(), 2);
    auto *count = view->List()->findChild<QLabel *>(QStringLiteral("labelRecCount"));
    QCOMPARE(count->text(), QString());
}

// Served answers that come once the user has turned to the designer find the view hidden: the
// list's answer is taken all the same, asks for the card, and the card's ends the overlay and
// the wait.
void tst_ViewFormBal::hiddenViewTakesItsAnswers()
{
    // Opened on Cid, alone on the second page; the first page holds Ann and Bob.
    viewFormBal *view = open(Ledger, 1);
    settled();
    QCOMPARE(list(view)->model()->rowCount(), 1);
    listFormProject::delayedWorker worker(m_window.get());
    worker.hold = true;
    m_window->Dispatcher()->SetWorker(&worker);
    m_window->Dispatcher()->SetWorkLocal([] { return false; });
    m_log->sent.clear();
    auto *previous = view->List()->findChild<QToolButton *>(QStringLiteral("btn_Prev"));
    QVERIFY(previous && previous->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    QVERIFY(m_window->IsProgressVisible());
    auto *structure = m_window->findChild<QAction *>(QStringLiteral("action_Structure"));
    QVERIFY(structure);
    structure->trigger();
    QVERIFY(view->isHidden());
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_List});
    QTRY_COMPARE(worker.served, 1);
    worker.release();
    QTRY_COMPARE(m_log->codes(), (QList<int>{Enums::RC_List, Enums::RC_List}));
    QTRY_COMPARE(worker.served, 2);
    worker.release();
    QTRY_VERIFY(!m_window->IsProgressVisible() && !m_window->Dispatcher()->IsWaiting());
    QCOMPARE(list(view)->model()->rowCount(), 2);
    QCOMPARE(cell(list(view), 0, 0), QStringLiteral("Ann"));
    // The card of the page's first client, Ann, with her operations.
    QCOMPARE(m_log->sent.at(1).second.split(Str::Sep2()).value(2), QStringLiteral("2"));
    QVERIFY(card(view)->rowCount() > 0);
    QCOMPARE(balances(view), expectedBalances(2));
    m_window->Dispatcher()->SetWorker(nullptr);
}

void tst_ViewFormBal::closingStoresSplitterOnce()
{
    viewFormBal *view = open(Ledger);
    settled();
    auto *split = view->findChild<QSplitter *>("splitterHor");
    split->setSizes({600, 400});
    const QByteArray state = split->saveState();
    m_window->close();
    // After the main window stored the state, the view's own call stores nothing more.
    split->setSizes({300, 700});
    m_log.reset();
    m_window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
    init();
    QCOMPARE(m_window->GetSplitterState("viewFormBal_20_splitterHor"), state);
}

QTEST_MAIN(tst_ViewFormBal)
#include "tst_viewformbal.moc"
