// Every field property page in the object editor of a real project: the user adds one field
// of each of the twenty types, sets its rows and saves; the structure file, the reopened
// project and the object's table follow, and the engine lists the object.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/modalobjlist.h"
#include "designer/propfield.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "fieldpagesteps.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "pagehelpers.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/workwindow.h"
#include "storage/db.h"
#include "windowtesthome.h"

#include <QJsonArray>
#include <QListWidget>
#include <QPointer>
#include <QSqlQuery>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;
using namespace fieldPageSteps;

namespace {
const QString Project = QStringLiteral("Depot");

struct fieldCase
{
    int type;
    QStringList steps;
    // The keys the saved field holds (null: left out).
    QString expected;
};

// One field of each type, in the order they are added (ids 1 to 20).
const QList<fieldCase> &cases()
{
    static const QList<fieldCase> list{
        {Enums::FT_Text,
         {"editor|\n\nabc ", "spinTextLineCount|7", "editTextCopy| [A] "},
         R"({"t":4,"n":"Text","def":"abc","lc":7,"copy":" [A] "})"},
        {Enums::FT_Date,
         {"radio_DateViewString|click", "editDateCopy| [A]  b ", "radio_DateFilterBelow|click"},
         R"({"t":3,"n":"Date","v":1,"copy":"[A] b","f":1})"},
        {Enums::FT_Time,
         {"editTimeMin|8:30", "editTimeMax|18:00", "radio_TimeViewList|click",
          "editor|09:00, 10:00\n11:00", "editTimeInitial|9:30"},
         R"({"t":5,"n":"Time","v":3,"list":"09:00,10:00,11:00","min":"0830","max":"1800",)"
         R"("ini":"09:30","ivl":null})"},
        {Enums::FT_Switch,
         {"editor|yes,  no ,maybe", "radio_RadioViewList|click", "radio_RadioStyleImages|click",
          "editRadioInitial| yes ", "radio_RadioFilterOnTab|click", "editRadioFilterDefault| no ",
          "editRadioParamIn| p  in ", "editRadioParamOut| p  out ", "editRadioCopy| [A]  b "},
         R"({"t":8,"n":"Switch","var":"yes,no,maybe","v":1,"stl":1,"ini":"yes","f":3,)"
         R"("fini":"no","p_in":"p in","p_out":"p out","copy":"[A] b"})"},
        {Enums::FT_Combination,
         {"editor|(a)\nb, c", "radio_CombiFilterBelow|click", "radio_CombiConditionOr|click"},
         R"({"t":21,"n":"Combination","var":"a,b,c","f":1,"logic":false})"},
        {Enums::FT_File,
         {"radio_FileFilterBelow|click", "radio_FileTab2|click"},
         R"({"t":22,"n":"File","f":1,"tab":2})"},
        {Enums::FT_Executable,
         {"radio_ExecuteConsoleHide|click", "boxExecuteMode|previous failed",
          "radio_ExecuteNewLineNo|click"},
         R"({"t":28,"n":"Executable","cons":null,"lc":null,"mode":2,"sl":true,"d":2})"},
        {Enums::FT_String,
         {"editStringInitial|  a   b ", "radio_StringTab3|click"},
         R"({"t":1,"n":"String","def":"a b","tab":3})"},
        {Enums::FT_Number,
         {"spinNumberDecimals|2", "editNumberSuffix| pcs "},
         R"({"t":2,"n":"Number","dec":2,"suf":" pcs "})"},
        {Enums::FT_Composite,
         {"editCompositeFormula| [Text] & x \n", "radio_CompositeFilterBelow|click"},
         R"({"t":9,"n":"Composite","fla":"[Text]  x","f":1})"},
        {Enums::FT_Object, {"boxObjSource|Customers"}, R"({"t":10,"n":"Customers","oid":1})"},
        {Enums::FT_Label,
         {"lineEdit|#ff0000", "radio_LabelNewLineNo|click"},
         R"({"t":20,"n":"Label","col":"#ff0000","sl":true})"},
        {Enums::FT_Paint,
         {"lineEdit|#80ff0000", "editPaintCondition| [Number]>1 & [Number]<9 \n"},
         R"({"t":23,"n":"Paint","col":"#80ff0000","fla":"[Number]>1 & [Number]<9"})"},
        {Enums::FT_Calculation,
         {"spinCalcDecimals|4", "editCalcSuffix| kg", "editCalcFormula| [Number] *& 2 \n",
          "radio_CalcShowFormula|click"},
         R"({"t":24,"n":"Calculation","dec":4,"suf":" kg","fla":"[Number] * 2","sc":1})"},
        {Enums::FT_Period,
         {"boxPeriodDate1|Date", "boxPeriodDate2|~today", "boxPeriodFormat|Days"},
         R"({"t":25,"n":"Period","df1":"2","df2":"~today","perd":3})"},
        {Enums::FT_FieldLink,
         {"boxFieldLinkObjLink|Customers", "boxFieldLinkField|Name"},
         R"({"t":26,"n":"Name","olfid":11,"fidlo":1})"},
        {Enums::FT_SMS,
         {"editSmsPhone| [Customers.Phone] "},
         R"({"t":27,"rp":"[Customers.Phone]"})"},
        {Enums::FT_Hint,
         {"editHintFormula| [String] & ! "},
         R"({"t":29,"n":"Hint","fla":"[String]  !"})"},
        {Enums::FT_Condition,
         {"radio_ConditionActiveNo|click", "editConditionCondition| [Number]=1 \n",
          "boxConditionExecute|Message when saving", "editConditionMessage| Too\nmany "},
         R"({"t":30,"n":"Condition","a":false,"cond":"[Number]=1","et":3,"b_m":"Too\nmany",)"
         R"("ass_to":null,"ass_val":null})"},
        {Enums::FT_Group,
         {"lineEdit|#00ff00", "editGroupConditionBg| [Number]=2 ",
          "editGroupConditionBlock|[Number]=3\n", "editGroupConditionHide| a\nb "},
         R"({"t":31,"n":"Group","col":"#00ff00","cnd_bg":"[Number]=2","cnd_bl":"[Number]=3",)"
         R"("cnd_hd":"a\nb"})"},
    };
    return list;
}

QJsonArray storedFields(int id)
{
    const QJsonObject json = QJsonDocument::fromJson(DB::GetStructText(folder(Project)).toUtf8())
                                 .object()
                                 .value("OO")
                                 .toObject();
    for (const QJsonValue &value : json.value("OL").toArray())
        if (value.toObject().value("id").toInt() == id)
            return value.toObject().value("FF").toObject().value("FL").toArray();
    return QJsonArray();
}

} // namespace

class tst_FieldPagesProject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addSetSave();

private:
    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_FieldPagesProject::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_FieldPagesProject::init()
{
    windowTestHome::clear();
    // Customers, for the Object-link and Link-to-field pages to choose.
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)"}));
    QVERIFY(writeStructure(
        Project, structure(QJsonArray{object(
                     1, "Customers", QJsonArray{field(1, 1, "Name"), field(2, 1, "Phone")})})));
}

void tst_FieldPagesProject::cleanup()
{
    windowTestHome::closeDatabase();
}

void tst_FieldPagesProject::addSetSave()
{
    auto window = openProjectWindow(Project);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;

    QStringList failures;
    bool done = false;
    whenModal("modalNewObjForm", [](QDialog *chooser) {
        find<QListWidget>(chooser, "listKinds")->setCurrentRow(0);
        find<QToolButton>(chooser, "ctrl_Create")->click();
    });
    whenModal("modalObjList", [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Tools");
        auto *panel = dialog->findChild<propField *>();
        for (const fieldCase &one : cases()) {
            addFromToolbox(dialog, one.type);
            for (const QString &step : one.steps) {
                act(panel, step);
                if (QTest::currentTestFailed() && failures.isEmpty())
                    failures << step;
            }
        }
        find<QToolButton>(dialog, "ctrl_Save")->click();
        const QPointer<QDialog> closing(dialog);
        QTRY_VERIFY(!closing || !closing->isVisible());
        done = true;
    });
    page->btnOFCreate->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(!page->dialogOpen);
    QCOMPARE(failures, QStringList());

    const QJsonArray fields = storedFields(id);
    QCOMPARE(fields.size(), cases().size());
    for (int i = 0; i < fields.size(); ++i) {
        const QString wrong = mismatch(fields.at(i).toObject(), cases().at(i).expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(cases().at(i).expected + ": " + wrong));
    }
    // Thirteen value columns: none for Label, Paint, Link to field, SMS message, Hint,
    // Condition and Group.
    const QString table = QStringLiteral("t%1").arg(id);
    QCOMPARE(tableColumns(Project, table),
             (QStringList{"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11",
                          "f14", "f15"}));

    // The engine lists the new object's records, through the Switch filter's initial value.
    QVERIFY(window->GetDB(false));
    QSqlQuery insert(*window->GetDB(false));
    QVERIFY(insert.exec(
        QStringLiteral("INSERT INTO %1 (f0, f1, f4) VALUES (5, 'note', 'no')").arg(table)));
    boxAnswerer boxes({"OK"});
    window->openSdiForm(id, -1, QString(), false);
    auto *sdi = qobject_cast<workWindow *>(window->formWindows.value(id));
    QVERIFY(sdi);
    QTRY_COMPARE(sdi->CurrentRecordId(), 5);
    // The SMS message field names no text field and no gateway: the detail panel says so once.
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().contains(QStringLiteral("Field \"Gateway\" not set.")));

    // Reopened, the project holds every value.
    window.reset();
    windowTestHome::closeDatabase();
    window = openProjectWindow(Project);
    QVERIFY(window);
    const omObject *tools = window->FindObj(id);
    QVERIFY(tools);
    QCOMPARE(tools->fields.size(), cases().size());
    for (int i = 0; i < cases().size(); ++i) {
        const QString wrong = mismatch(tools->fields.at(i)->ToJsonObject(), cases().at(i).expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(cases().at(i).expected + ": " + wrong));
    }
}

QTEST_MAIN(tst_FieldPagesProject)
#include "tst_fieldpagesproject.moc"
