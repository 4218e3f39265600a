#include "../core/lineeditfades.h"
#include "core/err.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "listformproject.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "requestlog.h"
#include "runtime/avlistresult.h"
#include "runtime/ctrlfilterresult.h"
#include "runtime/filtercontrols.h"
#include "runtime/listmodel.h"
#include "runtime/totalsbar.h"
#include "runtime/viewformresult.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/ctrltotal.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("ResultView");
constexpr int Clients = 1;
constexpr int Sales = 2;
constexpr int Regions = 3;
constexpr int Products = 4;
constexpr int Makers = 5;
constexpr int Countries = 9;
// The first day of the sales; they fall between Day + 100 and Day + 300.
constexpr int Day = 2459000;

// The forms: Turnover over a period with two result columns, a final calculation and a
// post-condition; the same without post-condition and Delete; one with a preset region.
constexpr int Turnover = 20;
constexpr int Plain = 21;
constexpr int Preset = 22;
// The forms of the conditions check start here.
constexpr int Checks = 30;

QString dateText(int day)
{
    return QDate::fromJulianDay(day).toString(QStringLiteral("dd.MM.yyyy"));
}

omFormResField *formField(omFormRes *form, Enums::FieldType type, int id, int filter)
{
    omFormResField *field = omFormResField::createField(type, id);
    field->filter = filter;
    form->fields << QSharedPointer<omFormResField>(field);
    return field;
}

omFormResResField *column(omFormRes *form, const QString &name, int total, bool inList = true)
{
    auto *column = new omFormResResField;
    column->id = form->resFields.size() + 1;
    column->name = name;
    column->decimals = 2;
    column->total = total;
    column->inList = inList;
    column->periodType = Enums::CP_InPeriod;
    form->resFields << QSharedPointer<omFormResResField>(column);
    form->nextResFieldId = column->id + 1;
    return column;
}

void calc(omFormResResField *column, int objectId, const QString &condition,
          const QString &dateField)
{
    auto *calc = new omFormResResFieldCalc;
    calc->objectId = objectId;
    calc->linkFieldId = 1;
    calc->sumFieldId = 2;
    calc->condition = condition;
    calc->dateField = dateField;
    column->calcs << QSharedPointer<omFormResResFieldCalc>(calc);
}

void postCalc(omFormRes *form, const QString &name, const QString &formula)
{
    auto *post = new omFormResPostCalc;
    post->id = form->postCalcs.size() + 1;
    post->name = name;
    post->formula = formula;
    post->decimals = 2;
    post->total = Enums::TV_Bottom;
    form->postCalcs << QSharedPointer<omFormResPostCalc>(post);
}

QJsonObject json(omFormRes &form)
{
    QJsonObject out = form.ToJsonObject();
    out.insert("t", Enums::FormT_Result);
    return out;
}

omFormRes turnover(int id, bool withPost, bool withDelete)
{
    omFormRes form(id, QStringLiteral("Turnover %1").arg(id), Clients);
    form.resultType = Enums::FRT_ForPeriod;
    form.buttons = withDelete ? QList<Enums::BtnType>{Enums::Btn_Create, Enums::Btn_Delete}
                              : QList<Enums::BtnType>{Enums::Btn_Create};
    form.editTabs = {1};
    formField(&form, Enums::FT_String, 1, Enums::Filter_Below);
    formField(&form, Enums::FT_Number, 2, Enums::Filter_No);
    static_cast<omFormResNumericField *>(form.fields.last().data())->total = Enums::TV_Bottom;
    formField(&form, Enums::FT_Object, 3, Enums::Filter_Tab);
    calc(column(&form, "Sales", Enums::TV_Bottom), Sales, QString(), "[Day]");
    calc(column(&form, "KindA", Enums::TV_Row), Sales, "[Kind] = A", "[Day]");
    postCalc(&form, "Rest", "[Sales] - [KindA]");
    if (withPost)
        form.postCondition = QStringLiteral("[Sales]>0");
    return form;
}

// One form of the conditions check and the message it must give (empty: it passes).
struct check
{
    const char *name;
    std::function<void(omFormRes &)> build;
    QString message;
};

QList<check> checks()
{
    const auto sales = [](omFormRes &form, const QString &condition, const QString &date) {
        calc(column(&form, "Sales", Enums::TV_None), Sales, condition, date);
    };
    return {
        {"column without calculations first",
         [](omFormRes &form) {
             column(&form, "Empty", Enums::TV_None);
             postCalc(&form, "Bad", "[Nowhere]");
         },
         "Calculations not set for field \"Empty\""},
        {"date form, no date field, all dates",
         [](omFormRes &form) {
             form.resultType = Enums::FRT_ForDate;
             calc(column(&form, "All", Enums::TV_None), 999, "[Gone] = 1", QString());
         },
         QString()},
        {"date form, no date field, restricted",
         [](omFormRes &form) {
             form.resultType = Enums::FRT_ForDate;
             omFormResResField *before = column(&form, "Before", Enums::TV_None);
             before->dateType = Enums::CD_Before;
             calc(before, Sales, QString(), QString());
         },
         "Condition by date not set for field \"Before\""},
        {"total form, no date field, source checked",
         [](omFormRes &form) { calc(column(&form, "All", Enums::TV_None), 999, QString(), {}); },
         "Object not found"},
        {"condition through four objects",
         [sales](omFormRes &form) { sales(form, "[Product.Maker.Country.Name] = Norway", {}); },
         QString()},
        {"condition on a link-to-field field",
         [sales](omFormRes &form) { sales(form, "[Area] = 1", {}); },
         "Object \"Sales\" doesn't have field \"Area\""},
        {"date field unknown", [sales](omFormRes &form) { sales(form, QString(), "[When]"); },
         "Object \"Sales\" doesn't have field \"When\""},
        {"final calculation of an unknown column",
         [sales](omFormRes &form) {
             sales(form, QString(), {});
             postCalc(&form, "Share", "[Sales] / [Gone]");
         },
         "Unknown argument \"Gone\" for post calculation \"Share\""},
        {"final calculation of a hidden column",
         [](omFormRes &form) {
             calc(column(&form, "Hidden", Enums::TV_None, false), Sales, QString(), {});
             postCalc(&form, "Twice", "[Hidden] * 2");
         },
         QString()},
        {"post-condition on an unknown column",
         [sales](omFormRes &form) {
             sales(form, QString(), {});
             form.postCondition = "[Gone]>1";
         },
         "Form \"%1\" doesn't have result field \"Gone\""},
        {"post-condition with a number field operand",
         [sales](omFormRes &form) {
             sales(form, QString(), {});
             form.postCondition = "[Sales]>[Limit]";
         },
         QString()},
        {"post-condition with a string field operand",
         [sales](omFormRes &form) {
             sales(form, QString(), {});
             form.postCondition = "[Sales]>[Name]";
         },
         "Object \"Clients\" doesn't have field \"Name\""},
        {"post-condition with a bare word",
         [sales](omFormRes &form) {
             sales(form, QString(), {});
             form.postCondition = "[Sales]>many";
         },
         "Right operand in condition must be a number or link to field"},
        {"nothing to check", [](omFormRes &) {}, QString()},
    };
}

void makeProject()
{
    const QStringList statements{
        "CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 INTEGER, f4 INTEGER)",
        "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 REAL, f3 INTEGER, f4 TEXT, "
        "f5 INTEGER)",
        "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
        "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
        "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
        "CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
        "INSERT INTO t3 (f1) VALUES ('North'), ('South')",
        QStringLiteral("INSERT INTO t1 (f1, f2, f3, f4) VALUES ('Ann', 100, 1, %1), "
                       "('Bob', 50, 2, %2), ('Cid', 0, NULL, 0), ('Dan', 0, -1, 0)")
            .arg(Day + 100)
            .arg(Day + 200),
        "INSERT INTO t9 (f1) VALUES ('Norway')",
        "INSERT INTO t5 (f1, f2) VALUES ('Acme', 1), ('Zenith', 1)",
        "INSERT INTO t4 (f1, f2) VALUES ('Bolt', 1), ('Nut', 2)",
        QStringLiteral("INSERT INTO t2 (f1, f2, f3, f4, f5) VALUES (1, 10, %1, 'A', 1), "
                       "(1, 5.5, %2, 'B', 2), (2, 7, %3, 'A', 2), (2, 1.4, %4, 'A', 1), "
                       "(1, 1.4, %5, 'f0', 1), (-1, 3, %1, 'A', 1)")
            .arg(Day + 100)
            .arg(Day + 200)
            .arg(Day + 150)
            .arg(Day + 300)
            .arg(Day + 250)};
    QVERIFY(execute(Project, statements));

    const auto link = [](int id, const char *name, int target) {
        return field(id, Enums::FT_Object, name, {{"d", 1}, {"oid", target}});
    };
    QJsonArray forms;
    omFormRes main = turnover(Turnover, true, true);
    omFormRes plain = turnover(Plain, false, false);
    omFormRes preset = turnover(Preset, true, false);
    static_cast<omFormResObjField *>(preset.fields.at(2).data())->filterInitialValue = "North";
    forms << json(main) << json(plain) << json(preset);
    QStringList order{"1", "2", "3", "4", "5", "9", "20", "21", "22"};
    const QList<check> cases = checks();
    for (int i = 0; i < cases.size(); ++i) {
        omFormRes form(Checks + i, QStringLiteral("Check %1").arg(i), Clients);
        form.prefix = QStringLiteral("c%1_").arg(i);
        // A result form always keeps at least one field of its object.
        formField(&form, Enums::FT_String, 1, Enums::Filter_No);
        cases.at(i).build(form);
        forms << json(form);
        order << QString::number(Checks + i);
    }
    QJsonObject area = field(6, Enums::FT_FieldLink, "Area", {{"olfid", 1}, {"fidlo", 3}});
    QJsonObject structureJson =
        structure(QJsonArray{object(Clients, "Clients",
                                    QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                                               field(2, Enums::FT_Number, "Limit", {{"d", 1}}),
                                               link(3, "Region", Regions),
                                               field(4, Enums::FT_Date, "Joined", {{"d", 1}})}),
                             object(Sales, "Sales",
                                    QJsonArray{link(1, "Client", Clients),
                                               field(2, Enums::FT_Number, "Amount", {{"d", 1}}),
                                               field(3, Enums::FT_Date, "Day", {{"d", 1}}),
                                               field(4, Enums::FT_String, "Kind", {{"d", 1}}),
                                               link(5, "Product", Products), area}),
                             object(Regions, "Regions",
                                    QJsonArray{field(1, Enums::FT_String, "Title", {{"d", 1}})}),
                             object(Products, "Products",
                                    QJsonArray{field(1, Enums::FT_String, "Title", {{"d", 1}}),
                                               link(2, "Maker", Makers)}),
                             object(Makers, "Makers",
                                    QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                                               link(2, "Country", Countries)}),
                             object(Countries, "Countries",
                                    QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})})},
                  forms);
    QJsonObject objects = structureJson.value("OO").toObject();
    objects.insert("seq", order.join(","));
    structureJson.insert("OO", objects);
    QVERIFY(writeStructure(Project, structureJson));
}

// A result cell as a number; an empty cell is 0.
double number(const QAbstractItemModel *model, int row, int column)
{
    return model->index(row, column).data().toString().toDouble();
}
} // namespace

class tst_ViewFormResult : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pageEqualsTheDatabase();
    void periodChecked();
    void requestFields_data();
    void requestFields();
    void presetsFirst();
    void refusedPresetsStillShowThePage();
    void hostileTexts_data();
    void hostileTexts();
    void deleteKey_data();
    void deleteKey();
    void deleteKeyOverTheArea_data();
    void deleteKeyOverTheArea();
    void refusedDeletionReloadsNothing();
    void conditions_data();
    void conditions();
    void templateDownload_data();
    void templateDownload();
    void templateAfterReload();

private:
    viewFormResult *open(int formId, int recId);
    QTableView *table(viewFormResult *view) const;
    void setPeriod(viewFormResult *view, int begin, int end);
    QString templateFolder(int formId) const;

    // A data folder of the test's own: deleted files go to its trash, never the user's.
    std::unique_ptr<requestLog> m_log;
};

void tst_ViewFormResult::initTestCase()
{
    setUpOnce();
    remakeProjects(makeProject);
}

void tst_ViewFormResult::init()
{
    QVERIFY(openWindow(Project, QStringLiteral("dd.MM.yyyy")));
    m_log = requestLog::ofEvery<viewFormResult>();
}

void tst_ViewFormResult::cleanup()
{
    m_log.reset();
    closeWindow();
}

viewFormResult *tst_ViewFormResult::open(int formId, int recId)
{
    m_window->openSdiForm(formId, recId, QString(), false);
    return qobject_cast<viewFormResult *>(m_window->formWindows.value(formId));
}

QTableView *tst_ViewFormResult::table(viewFormResult *view) const
{
    return view->findChild<avListResult *>()->Table();
}

void tst_ViewFormResult::setPeriod(viewFormResult *view, int begin, int end)
{
    auto *from = view->findChild<QLineEdit *>(QStringLiteral("condBegin"));
    auto *to = view->findChild<QLineEdit *>(QStringLiteral("condEnd"));
    QVERIFY(from && to);
    from->setText(dateText(begin));
    to->setText(dateText(end));
    QTest::mouseClick(view->findChild<ctrlFilterResult *>("ctrlFilterResultBelow")
                          ->findChild<QToolButton *>(QStringLiteral("btn_Apply")),
                      Qt::LeftButton);
}

QString tst_ViewFormResult::templateFolder(int formId) const
{
    return folder(Project) + QLatin1Char('/') + m_window->FindForm(formId)->PrefixedName();
}

void tst_ViewFormResult::pageEqualsTheDatabase()
{
    viewFormResult *view = open(Turnover, -1);
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("viewForm_20"));
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_ResultPost});
    QTRY_VERIFY(!m_window->IsProgressVisible());

    m_log->sent.clear();
    setPeriod(view, Day + 100, Day + 250);
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_ResultPost});
    const QStringList fields = m_log->sent.at(0).second.split(Str::Sep2());
    QCOMPARE(fields.value(10), QStringLiteral("%1:%2").arg(Day + 100).arg(Day + 250));
    // Back on the first page.
    QCOMPARE(fields.value(6), QStringLiteral("500||,0"));

    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec(QStringLiteral("SELECT t1.f0, t1.f1, t1.f2, SUM(t2.f2), "
                                  "SUM(CASE WHEN t2.f4 = 'A' THEN t2.f2 ELSE 0 END) FROM t1 "
                                  "JOIN t2 ON t2.f1 = t1.f0 WHERE t2.f3 >= %1 AND t2.f3 <= %2 "
                                  "GROUP BY t1.f0 HAVING SUM(t2.f2) > 0 ORDER BY t1.f0")
                       .arg(Day + 100)
                       .arg(Day + 250)));
    const QAbstractItemModel *model = table(view)->model();
    const QStringList headers = static_cast<const listModel *>(model)->Headers();
    const int name = headers.indexOf("Name");
    const int sales = headers.indexOf("Sales");
    const int kindA = headers.indexOf("KindA");
    const int rest = headers.indexOf("Rest");
    QVERIFY(name >= 0 && sales > 0 && kindA > 0 && rest > 0);
    int rows = 0;
    double limits = 0;
    double salesTotal = 0;
    double kindTotal = 0;
    double restTotal = 0;
    for (; q.next(); ++rows) {
        QCOMPARE(model->index(rows, 0).data(Qt::UserRole).toInt(), q.value(0).toInt());
        QCOMPARE(model->index(rows, name).data().toString(), q.value(1).toString());
        QCOMPARE(number(model, rows, sales), q.value(3).toDouble());
        QCOMPARE(number(model, rows, kindA), q.value(4).toDouble());
        QCOMPARE(number(model, rows, rest), q.value(3).toDouble() - q.value(4).toDouble());
        limits += q.value(2).toDouble();
        salesTotal += q.value(3).toDouble();
        kindTotal += q.value(4).toDouble();
        restTotal += q.value(3).toDouble() - q.value(4).toDouble();
    }
    QCOMPARE(rows, 2);
    // The totals row of KindA, then the total cells: Limit, Sales and Rest.
    QCOMPARE(model->rowCount(), rows + 1);
    QCOMPARE(number(model, rows, kindA), kindTotal);
    totalsBar *totals = view->findChild<avListResult *>()->Totals();
    QCOMPARE(totals->Count(), 3);
    QCOMPARE(totals->Cell(0)->Value().toDouble(), limits);
    QCOMPARE(totals->Cell(1)->Value().toDouble(), salesTotal);
    QCOMPARE(totals->Cell(2)->Value().toDouble(), restTotal);
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

// The result's period must be there and run forwards: a refused one asks for nothing and
// marks its edits, and editing either edit takes both marks away.
void tst_ViewFormResult::periodChecked()
{
    viewFormResult *view = open(Turnover, -1);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *from = view->findChild<QLineEdit *>(QStringLiteral("condBegin"));
    auto *to = view->findChild<QLineEdit *>(QStringLiteral("condEnd"));
    QVERIFY(from && to);
    const auto marked = [](const QWidget *edit) {
        return edit->styleSheet().contains(QStringLiteral("rgb(255, 170, 170)"));
    };
    m_log->sent.clear();

    setPeriod(view, Day + 250, Day + 100);
    QVERIFY(m_log->sent.isEmpty());
    QVERIFY(marked(from));
    QVERIFY(marked(to));
    QTest::keyClick(to, Qt::Key_Backspace);
    QVERIFY(!marked(from));
    QVERIFY(!marked(to));

    setPeriod(view, Day + 100, Day + 250);
    from->clear();
    QTest::mouseClick(view->findChild<ctrlFilterResult *>("ctrlFilterResultBelow")
                          ->findChild<QToolButton *>(QStringLiteral("btn_Apply")),
                      Qt::LeftButton);
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_ResultPost});
    QVERIFY(marked(from));
    QVERIFY(!marked(to));
}

void tst_ViewFormResult::requestFields_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("fields");
    QTest::newRow("post-condition, opened at a record")
        << Turnover << 2 << int(Enums::RC_ResultPost) << 11;
    QTest::newRow("no post-condition, no record") << Plain << -1 << int(Enums::RC_Result) << 10;
}

void tst_ViewFormResult::requestFields()
{
    QFETCH(int, form);
    QFETCH(int, record);
    QFETCH(int, code);
    QFETCH(int, fields);
    viewFormResult *view = open(form, record);
    QVERIFY(view);
    QCOMPARE(m_log->codes(), QList<int>{code});
    const QStringList parts = m_log->sent.at(0).second.split(Str::Sep2());
    QCOMPARE(parts.size(), fields);
    QCOMPARE(parts.at(0), QString::number(Clients));
    QCOMPARE(parts.at(1), QString::number(form));
    QVERIFY2(parts.at(2).startsWith("1||.0||:1||.1||:1||.2||:1||.3"), qPrintable(parts.at(2)));
    const QString filter = parts.at(fields - 6);
    if (record == -1)
        QVERIFY2(!filter.contains("100||,"), qPrintable(filter));
    else
        QVERIFY2(filter.endsWith(QStringLiteral("100||,%1||.-1").arg(record)), qPrintable(filter));
    // The period of the panel below: the current month.
    const QDate today = QDate::currentDate();
    QCOMPARE(parts.last(),
             QStringLiteral("%1:%2")
                 .arg(QDate(today.year(), today.month(), 1).toJulianDay())
                 .arg(QDate(today.year(), today.month(), today.daysInMonth()).toJulianDay()));
    QVERIFY(parts.at(fields - 2).isEmpty());
    QCOMPARE(view->CurrentRecordId(), record);
}

void tst_ViewFormResult::presetsFirst()
{
    viewFormResult *view = open(Preset, -1);
    QVERIFY(view);
    // The local engine answers inside the request: the page, sent from the answer, is noted
    // before the filter-value request.
    QCOMPARE(m_log->codes(), (QList<int>{Enums::RC_ResultPost, Enums::RC_FilterData}));
    QVERIFY2(m_log->sent.at(1).second.startsWith("3;3;1;North"),
             qPrintable(m_log->sent.at(1).second));
    const QString filter = m_log->sent.at(0).second.split(Str::Sep2()).value(5);
    QCOMPARE(filter, QStringLiteral("10||,3||.1"));
    QTRY_VERIFY(!m_window->IsProgressVisible());

    m_log->sent.clear();
    view->LoadData(-1, false);
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_ResultPost});

    // An answer of two parts loads the page once for each.
    m_log->sent.clear();
    view->HandleAnswer(Enums::RC_FilterData, "3||:2|||3||:1");
    QCOMPARE(m_log->codes(), (QList<int>{Enums::RC_ResultPost, Enums::RC_ResultPost}));
    QVERIFY(m_log->sent.at(1).second.contains("10||,3||.1"));
}

// A server that refuses the presets' lookup: after the error box the form shows its first page,
// without the preset region.
void tst_ViewFormResult::refusedPresetsStillShowThePage()
{
    listFormProject::delayedWorker worker(m_window.get());
    worker.refusedCode = Enums::RC_FilterData;
    m_window->Dispatcher()->SetWorker(&worker);
    m_window->Dispatcher()->SetWorkLocal([] { return false; });
    boxAnswerer boxes({"OK"});
    viewFormResult *view = open(Preset, -1);
    QVERIFY(view);
    QTRY_COMPARE(m_log->codes(), (QList<int>{Enums::RC_FilterData, Enums::RC_ResultPost}));
    const QString filter = m_log->sent.at(1).second.split(Str::Sep2()).value(5);
    QVERIFY2(!filter.contains("10||,3||."), qPrintable(filter));
    // The page came: the list knows the form's records.
    QTRY_VERIFY(view->findChild<avListResult *>()->recordCount > 0);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    // The refusal was told once; the page itself came without an error.
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith(Err::WrongRequest()), qPrintable(boxes.seen.first()));
    m_window->Dispatcher()->SetWorker(nullptr);
}

void tst_ViewFormResult::hostileTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("bar at the end") << "Ev|" << true;
    QTest::newRow("two bars") << "E||v" << true;
    QTest::newRow("semicolon, quotes and a bar") << "O'Brien; \"S\" | x" << false;
}

// The result panel takes any text: whole to the engine, or refused with the reason.
void tst_ViewFormResult::hostileTexts()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.prepare("INSERT INTO t1 (f0, f1, f2) VALUES (60, ?, 1)"));
    q.addBindValue(typed);
    QVERIFY(q.exec());
    viewFormResult *view = open(Plain, -1);
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *panel = view->findChild<ctrlFilterResult *>("ctrlFilterResultBelow");
    auto *edit = panel->findChild<QLineEdit *>("filterString_1");
    QVERIFY(edit);
    QTest::keyClicks(edit, typed);
    boxAnswerer boxes({});
    m_log->sent.clear();
    QTest::mouseClick(panel->findChild<QToolButton *>(QStringLiteral("btn_Apply")), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    if (refused) {
        QVERIFY(m_log->sent.isEmpty());
        QCOMPARE(edit->toolTip(), filterControls::SeparatorsMessage());
    } else {
        QCOMPARE(m_log->codes(), QList<int>{Enums::RC_Result});
        const QStringList items =
            m_log->sent.at(0).second.split(Str::Sep2()).value(4).split(Str::Sep3());
        QVERIFY2(items.contains("1||,1||." + typed.toUpper()), qPrintable(items.join(' ')));
        // The totals row has no record.
        QTRY_VERIFY(view->findChild<avListResult *>()->PageRecIds().contains(60));
        QList<int> ids = view->findChild<avListResult *>()->PageRecIds();
        ids.removeAll(-1);
        QCOMPARE(ids, QList<int>{60});
    }
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(q.exec("DELETE FROM t1 WHERE f0 = 60"));
}

void tst_ViewFormResult::deleteKey_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("gotoColumn");
    QTest::newRow("Delete offered, Yes") << Turnover << "Yes" << false << true << false;
    QTest::newRow("Delete offered, No") << Turnover << "No" << false << false << false;
    QTest::newRow("Delete not offered") << Plain << "Yes" << false << false << false;
    QTest::newRow("Delete refused by the database") << Turnover << "Yes" << true << false << false;
    // A go-to column gives the rows a context menu, but no deletion.
    QTest::newRow("Delete not offered, go-to column") << Plain << "Yes" << false << false << true;
}

void tst_ViewFormResult::deleteKey()
{
    QFETCH(int, form);
    QFETCH(QString, answer);
    QFETCH(bool, refused);
    QFETCH(bool, deleted);
    QFETCH(bool, gotoColumn);
    if (gotoColumn) {
        auto *resForm = static_cast<omFormRes *>(m_window->FindForm(form));
        static_cast<omFormResObjField *>(resForm->fields.at(2).data())->gotoId = Regions;
    }
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec("INSERT INTO t1 (f0, f1, f2) VALUES (50, 'Eve', 1)"));
    QVERIFY(
        q.exec(QStringLiteral("INSERT INTO t2 (f1, f2, f3) VALUES (50, 2, %1)").arg(Day + 120)));
    if (refused)
        QVERIFY(q.exec("CREATE TRIGGER keep BEFORE DELETE ON t1 BEGIN "
                       "SELECT RAISE(ABORT, 'kept'); END"));
    // The record's attached files, and another record's.
    const QString files = folder(Project) + "/_files/1/";
    for (const char *record : {"50", "51"}) {
        QVERIFY(QDir().mkpath(files + record));
        QFile file(files + record + "/scan.txt");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("scan") == 4);
    }
    const QString trash = m_data.path() + "/Trash/files";
    const int trashed = QDir(trash).count();
    viewFormResult *view = open(form, 50);
    QVERIFY(view);
    setPeriod(view, Day + 100, Day + 250);
    QTableView *list = table(view);
    QCOMPARE(view->findChild<avListResult *>()->recId, 50);
    m_log->sent.clear();
    list->setFocus();
    boxAnswerer boxes({answer, "OK"});
    QTest::keyRelease(list, Qt::Key_Delete);
    if (form != Turnover) {
        QCOMPARE(view->findChild<QAction *>("goto_3") != nullptr, gotoColumn);
        QTest::keyRelease(list, Qt::Key_Delete, Qt::ShiftModifier);
    }
    QTRY_COMPARE(boxes.seen.size(), form == Turnover ? 1 + int(refused) : 0);
    QVERIFY(q.exec("SELECT COUNT(*) FROM t1 WHERE f0 = 50") && q.next());
    QCOMPARE(q.value(0).toInt(), deleted ? 0 : 1);
    // A deleted record's files go to the trash; any other's stay.
    QCOMPARE(QFileInfo::exists(files + "50/scan.txt"), !deleted);
    QVERIFY(QFileInfo::exists(files + "51/scan.txt"));
    QCOMPARE(QDir(trash).count(), uint(trashed + (deleted ? 1 : 0)));
    if (deleted) {
        // The local engine answers inside the request: the reload is noted first.
        QCOMPARE(m_log->codes(), (QList<int>{Enums::RC_ResultPost, Enums::RC_Delete}));
        const QStringList fields = m_log->sent.at(1).second.split(Str::Sep2());
        QCOMPARE(fields.mid(0, 3), (QStringList{"1", "t1", "50"}));
        QCOMPARE(fields.size(), 6);
        for (int row = 0; row < list->model()->rowCount(); ++row)
            QVERIFY(list->model()->index(row, 0).data(Qt::UserRole).toInt() != 50);
    } else if (refused) {
        QCOMPARE(m_log->codes(), QList<int>{Enums::RC_Delete});
    } else {
        QVERIFY(m_log->sent.isEmpty());
    }
    QVERIFY(q.exec("DROP TRIGGER IF EXISTS keep"));
    QVERIFY(q.exec("DELETE FROM t1 WHERE f0 = 50") && q.exec("DELETE FROM t2 WHERE f1 = 50"));
    QVERIFY(QDir(folder(Project) + "/_files").removeRecursively());
}

// The list area itself follows its table's rule: only a form that offers deletion deletes,
// Shift skips the question and a held key deletes nothing.
void tst_ViewFormResult::deleteKeyOverTheArea_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Delete not offered") << Plain << false << false << false;
    QTest::newRow("Shift+Delete asks nothing") << Turnover << true << false << true;
    QTest::newRow("a held key deletes nothing") << Turnover << false << true << false;
}

void tst_ViewFormResult::deleteKeyOverTheArea()
{
    QFETCH(int, form);
    QFETCH(bool, shift);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, deleted);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(q.exec("INSERT INTO t1 (f0, f1, f2) VALUES (50, 'Eve', 1)"));
    QVERIFY(
        q.exec(QStringLiteral("INSERT INTO t2 (f1, f2, f3) VALUES (50, 2, %1)").arg(Day + 120)));
    viewFormResult *view = open(form, 50);
    QVERIFY(view);
    setPeriod(view, Day + 100, Day + 250);
    auto *area = view->findChild<avListResult *>();
    QCOMPARE(area->recId, 50);
    area->setFocus();
    QVERIFY(area->hasFocus());
    boxAnswerer boxes({"Yes"});
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete,
                      shift ? Qt::ShiftModifier : Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(area, &release);
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.join('\n')));
    QVERIFY(q.exec("SELECT COUNT(*) FROM t1 WHERE f0 = 50") && q.next());
    QCOMPARE(q.value(0).toInt(), deleted ? 0 : 1);
    QCOMPARE(m_log->codes().contains(Enums::RC_Delete), deleted);
    QVERIFY(q.exec("DELETE FROM t1 WHERE f0 = 50") && q.exec("DELETE FROM t2 WHERE f1 = 50"));
}

void tst_ViewFormResult::refusedDeletionReloadsNothing()
{
    viewFormResult *view = open(Turnover, -1);
    m_log->sent.clear();
    view->HandleAnswer(Enums::RC_Delete, "The record is in use");
    QVERIFY(m_log->sent.isEmpty());
    view->HandleAnswer(Enums::RC_Delete, QByteArray());
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_ResultPost});
}

void tst_ViewFormResult::conditions_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("message");
    const QList<check> cases = checks();
    // Each form has a name of its own, which message F names.
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name)
            << Checks + i
            << QString(cases.at(i).message).replace("%1", QStringLiteral("Check %1").arg(i));
}

void tst_ViewFormResult::conditions()
{
    QFETCH(int, form);
    QFETCH(QString, message);
    boxAnswerer boxes({"OK", "OK"});
    viewFormResult *view = open(form, -1);
    QVERIFY(view);
    if (message.isEmpty()) {
        // The view asks for its page; what the engine makes of the form is its own business.
        QVERIFY2(boxes.seen.filter("Wrong conditions|").isEmpty(),
                 qPrintable(boxes.seen.join("; ")));
        QCOMPARE(m_log->sent.size(), 1);
        return;
    }
    QCOMPARE(boxes.seen, QStringList{"Wrong conditions|" + message});
    view->LoadData(-1, false);
    open(Turnover, -1);
    m_log->sent.clear();
    QVERIFY(open(form, -1) == view);
    QTest::qWait(20);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(m_log->sent.isEmpty());
    QVERIFY(!m_window->IsProgressVisible());
}

void tst_ViewFormResult::templateDownload_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("a template") << QByteArray("x:report.dotx|||20240102030405|||BODY")
                                << "report.dotx";
    QTest::newRow("no time separator") << QByteArray("x:report.dotx|||20240102030405") << "";
    QTest::newRow("head without sub-folder")
        << QByteArray("report.dotx|||20240102030405|||B") << "";
    QTest::newRow("a name leaving the folder")
        << QByteArray("x:../x.dotx|||20240102030405|||B") << "";
    QTest::newRow("an absolute name") << QByteArray("x:/tmp/x.dotx|||20240102030405|||B") << "";
    QTest::newRow("a backslash") << QByteArray("x:..\\x.dotx|||20240102030405|||B") << "";
    QTest::newRow("dot dot") << QByteArray("x:..|||20240102030405|||B") << "";
}

void tst_ViewFormResult::templateDownload()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, written);
    viewFormResult *view = open(Plain, -1);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    const QString folder = templateFolder(Plain);
    QDir(folder).removeRecursively();
    QFile::remove(projectFixture::folder(Project) + "/x.dotx");
    m_window->ShowProgress(true, false, false);
    view->HandleAnswer(Enums::RC_OfficeFromForm, answer);
    QVERIFY(!m_window->IsProgressVisible());
    QVERIFY(!QFileInfo::exists(projectFixture::folder(Project) + "/x.dotx"));
    QVERIFY(!QFileInfo::exists("/tmp/x.dotx") ||
            QFileInfo("/tmp/x.dotx").lastModified().date() != QDate(2024, 1, 2));
    if (written.isEmpty()) {
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
        QVERIFY(view->TemplatePath().isEmpty());
        return;
    }
    QFile file(folder + QLatin1Char('/') + written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("BODY"));
    QCOMPARE(QFileInfo(file).lastModified(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QCOMPARE(view->TemplatePath(), QDir::toNativeSeparators(file.fileName()));
}

void tst_ViewFormResult::templateAfterReload()
{
    viewFormResult *view = open(Turnover, -1);
    QVERIFY(QDir().mkpath(templateFolder(Turnover)));
    QFile file(templateFolder(Turnover) + "/doc.dotx");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto *list = view->findChild<avListResult *>();
    m_log->sent.clear();
    view->findChild<QLineEdit *>("filterString_1")->setText("A");
    emit list->ExportToOffice("doc.dotx", false);
    // The typed value is new: the page comes first, then the template is looked for.
    QCOMPARE(m_log->codes(), QList<int>{Enums::RC_ResultPost});
    QVERIFY(m_log->sent.at(0).second.contains("1||,1||.A"));
    QCOMPARE(view->TemplatePath(), file.fileName());

    m_log->sent.clear();
    emit list->ExportToOffice("../doc.dotx", false);
    emit list->ExportToOffice("doc.dotx", false);
    QVERIFY(m_log->sent.isEmpty());
    QCOMPARE(view->TemplatePath(), file.fileName());
    QTRY_VERIFY(!m_window->IsProgressVisible());
}

void tst_ViewFormResult::cleanupTestCase()
{
    waitForLineEditFades();
}

QTEST_MAIN(tst_ViewFormResult)
#include "tst_viewformresult.moc"
