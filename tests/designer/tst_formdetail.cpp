// What the designer's form pages show: the lines of each form kind and the property rows of
// list-form, result-form and e-mail form columns.
#include "core/translator.h"
#include "designer/formdetail.h"
#include "engine/projectstructure.h"
#include "model/omcompositefield.h"
#include "model/omfieldlinkfield.h"
#include "model/omformbal.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformemailstringfield.h"
#include "model/omformhtml.h"
#include "model/omformlink.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinknumberfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinkstringfield.h"
#include "model/omformres.h"
#include "model/omformrescombifield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "model/omformresradiofield.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {
omField *make(omObject &object, Enums::FieldType type, int id, const QString &name)
{
    omField *field = omField::createField(type, id, name);
    object.AppendField(field);
    return field;
}

omObjLinkField *link(omObject &object, int id, const QString &name, int target)
{
    auto *field = static_cast<omObjLinkField *>(make(object, Enums::FT_Object, id, name));
    field->objectId = target;
    return field;
}

// Object 1 "cClients" with two detail-tab titles; 2 "sStaff" its Boss links to; 4 "Messages"
// and 5 "People" joined by the link object 6; list form 20 "fBoard" on Clients.
class shop : public projectStructure
{
public:
    shop()
    {
        clients.prefix = "c";
        clients.detailTabs = "Title1,Title2";
        make(clients, Enums::FT_String, 1, "Name");
        make(clients, Enums::FT_Number, 2, "Sum");
        link(clients, 3, "Boss", 2);
        auto *bossNotes =
            static_cast<omFieldLinkField *>(make(clients, Enums::FT_FieldLink, 4, "BossNotes"));
        bossNotes->linkFid = 3;
        bossNotes->linkedFid = 2;
        make(clients, Enums::FT_Composite, 5, "Mix");
        link(clients, 6, "Nowhere", -1);
        link(clients, 7, "Lost", 99);
        staff.prefix = "s";
        make(staff, Enums::FT_String, 1, "Name");
        make(staff, Enums::FT_Composite, 2, "Notes");
        make(staff, Enums::FT_String, 3, "Mail");
        make(messages, Enums::FT_Text, 1, "Body");
        make(people, Enums::FT_String, 1, "Phone");
        make(people, Enums::FT_String, 2, "Gate");
        joint.type = Enums::OT_Link;
        link(joint, 1, "M", 4)->innerLink = true;
        link(joint, 2, "P", 5)->innerLink = true;
        make(joint, Enums::FT_String, 3, "Sent");
        make(joint, Enums::FT_Date, 4, "On");
        board.prefix = "f";
    }
    QList<omObject *> Objects() const override
    {
        return {const_cast<omObject *>(&clients), const_cast<omObject *>(&staff),
                const_cast<omObject *>(&messages), const_cast<omObject *>(&people),
                const_cast<omObject *>(&joint)};
    }
    QList<omForm *> Forms() const override { return {const_cast<omFormLink *>(&board)}; }

    omObject clients{1, "Clients", 10};
    omObject staff{2, "Staff", 10};
    omObject messages{4, "Messages", 10};
    omObject people{5, "People", 10};
    omObject joint{6, "Joint", 10};
    omFormLink board{20, "Board", 1};
};

QString show(const detailRow &row)
{
    QString text = QString(row.indent, ' ');
    switch (row.kind) {
    case detailRow::Line:
        return text + row.caption + "=" + row.value;
    case detailRow::Text:
        return text + row.caption + "~" + row.value;
    case detailRow::Jump:
        return text + row.caption + ">" + row.value + "@" + QString::number(row.target);
    case detailRow::Heading:
        return text + "[" + row.caption + "]";
    case detailRow::Caption:
        return text + row.caption + ":";
    }
    return text;
}

QStringList show(const QList<detailRow> &rows)
{
    QStringList texts;
    for (const detailRow &row : rows)
        texts << show(row);
    return texts;
}

// "widget=value", with a "^" before the widget when the line shows its beginning.
QStringList show(const QList<formLine> &lines)
{
    QStringList texts;
    for (const formLine &line : lines)
        texts << (line.start ? "^" : "") + line.widget + "=" + line.value;
    return texts;
}

using formMaker = std::function<omForm *()>;
using linkMaker = std::function<omFormLinkField *()>;
using resMaker = std::function<omFormResField *()>;
using emailMaker = std::function<omFormEmailField *()>;

template <typename T> T *column(Enums::FieldType type, int id)
{
    return static_cast<T *>(omFormLinkField::createField(type, id));
}

template <typename T> T *resField(Enums::FieldType type, int id)
{
    return static_cast<T *>(omFormResField::createField(type, id));
}

template <typename T> T *emailField(Enums::FieldType type, int id)
{
    return static_cast<T *>(omFormEmailField::createField(type, id));
}
} // namespace

Q_DECLARE_METATYPE(formMaker)
Q_DECLARE_METATYPE(linkMaker)
Q_DECLARE_METATYPE(resMaker)
Q_DECLARE_METATYPE(emailMaker)

class tst_FormDetail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lines_data();
    void lines();
    void emailServiceLines();
    void linkColumnRows_data();
    void linkColumnRows();
    void resFieldRows_data();
    void resFieldRows();
    void emailFieldRows_data();
    void emailFieldRows();
    void spacer();
    void dateBound_data();
    void dateBound();

private:
    std::unique_ptr<Translator> m_translator;
};

void tst_FormDetail::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
}

void tst_FormDetail::lines_data()
{
    QTest::addColumn<formMaker>("form");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("list view") << formMaker([] {
        auto *form = new omFormLink(30, "All", 1);
        form->prefix = "l";
        form->group = "Sales";
        form->hideRecordCount = true;
        form->inMenu = false;
        form->buttons = {Enums::Btn_Create, Enums::Btn_Delete};
        form->tabs = {1, 3};
        form->editTabs = {2};
        form->templateFolder = "docs";
        form->columnFid = 1; // not shown without the table view
        return form;
    }) << QStringList{"^line_FormLinkName=lAll",      "^line_FormLinkGroup=Sales",
                      "^line_FormLinkObj=cClients",   "line_FormLinkRecordsCount=hide",
                      "line_FormLinkInMenu=hide",     "line_FormLinkControl=Create, Delete",
                      "^line_FormLinkTabs=Title1, 3", "^line_FormLinkEditTabs=Title2",
                      "line_FormLinkFolder=docs"};
    QTest::newRow("table view") << formMaker([] {
        auto *form = new omFormLink(30, "Grid", 1);
        form->view = 2;
        form->tableType = 1;
        form->columnFid = 2;
        form->rowFid = 77;
        form->valueFid = 1;
        form->showEmptyColumns = false;
        form->groupValues = true;
        return form;
    })
                                << QStringList{"^line_FormLinkName=Grid",
                                               "^line_FormLinkGroup=",
                                               "^line_FormLinkObj=cClients",
                                               "line_FormLinkRecordsCount=show",
                                               "line_FormLinkInMenu=show",
                                               "line_FormLinkControl=",
                                               "^line_FormLinkTabs=",
                                               "^line_FormLinkEditTabs=",
                                               "line_FormLinkTableType=Day fixed",
                                               "line_FormLinkColumn=Sum",
                                               "line_FormLinkColEmpty=hide",
                                               "line_FormLinkRow=(unknown)",
                                               "line_FormLinkRowEmpty=show",
                                               "line_FormLinkValue=Name",
                                               "line_FormLinkGrouping=yes",
                                               "line_FormLinkFolder="};
    QTest::newRow("list of a deleted object") << formMaker([] {
        auto *form = new omFormLink(30, "Orphan", 42);
        form->tabs = {2};
        return form;
    }) << QStringList{"^line_FormLinkName=Orphan", "^line_FormLinkGroup=",
                      "^line_FormLinkObj=",        "line_FormLinkRecordsCount=show",
                      "line_FormLinkInMenu=show",  "line_FormLinkControl=",
                      "^line_FormLinkTabs=2",      "^line_FormLinkEditTabs=",
                      "line_FormLinkFolder="};
    QTest::newRow("result") << formMaker([] {
        auto *form = new omFormRes(31, "Totals", 1);
        form->group = "G";
        form->buttons = {Enums::Btn_Edit};
        form->editTabs = {1, 2};
        form->resultType = Enums::FRT_ForPeriod;
        form->postCondition = "[Sum] > 0";
        return form;
    }) << QStringList{"^line_FormResultName=Totals",      "^line_FormResultGroup=G",
                      "^line_FormResultObj=cClients",     "line_FormResultRecordsCount=show",
                      "line_FormResultControl=Edit",      "line_FormResultEditTabs=Title1, Title2",
                      "line_FormResultResult=for period", "line_FormResultCondition=[Sum] > 0"};
    QTest::newRow("balance") << formMaker([] {
        auto *form = new omFormBal(32, "Money", 2);
        form->prefix = "b";
        form->hideRecordCount = true;
        return form;
    })
                             << QStringList{
                                    "^line_FormBalanceName=bMoney",
                                    "^line_FormBalanceGroup=", "^line_FormBalanceObj=sStaff",
                                    "line_FormBalanceRecordsCount=hide"};
    QTest::newRow("html") << formMaker([] {
        auto *form = new omFormHtml(33, "Page");
        form->view = Enums2::HV_WindowOnTop;
        form->source = "<b>Hi</b>";
        return form;
    })
                          << QStringList{"^line_FormHTMLName=Page", "^line_FormHTMLGroup=",
                                         "label_FormHTMLView_Value=window on top",
                                         "text_FormHTMLContent=<b>Hi</b>"};
    QTest::newRow("sms with its link object") << formMaker([] {
        auto *form = new omFormSMS(34, "Mailing", 4);
        form->templateFid = 1;
        form->recipientObjectId = 5;
        form->phoneFid = 1;
        form->gatewayFid = 2;
        form->textFid = 3;
        form->dateFid = 4;
        form->timeFid = 8;
        return form;
    }) << QStringList{"^line_FormSMSName=Mailing",     "^line_FormSMSGroup=",
                      "^line_FormSMSObject=Messages",  "line_FormSMSTextTemplate=Body",
                      "line_FormSMSRecipObj=People",   "line_FormSMSRecipPhone=Phone",
                      "line_FormSMSRecipGateway=Gate", "line_FormSMSServiceText=Sent",
                      "line_FormSMSServiceDate=On",    "line_FormSMSServiceTime=",
                      "line_FormSMSServiceResult="};
    QTest::newRow("sms without link object empties the service lines") << formMaker([] {
        auto *form = new omFormSMS(34, "Loose", 4);
        form->recipientObjectId = 2;
        form->phoneFid = 3;
        form->textFid = 3;
        form->dateFid = 4;
        return form;
    }) << QStringList{"^line_FormSMSName=Loose",      "^line_FormSMSGroup=",
                      "^line_FormSMSObject=Messages", "line_FormSMSTextTemplate=",
                      "line_FormSMSRecipObj=sStaff",  "line_FormSMSRecipPhone=Mail",
                      "line_FormSMSRecipGateway=",    "line_FormSMSServiceText=",
                      "line_FormSMSServiceDate=",     "line_FormSMSServiceTime=",
                      "line_FormSMSServiceResult="};
    QTest::newRow("email notification")
        << formMaker([] {
               auto *form = new omFormEmailNotify(35, "Notice", 1);
               form->emailServer = "shop@example.org";
               form->buttons = {Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete};
               form->tabs = {2};
               form->editTabs = {0};
               return form;
           })
        << QStringList{"^line_FormEmailNotifyName=Notice",
                       "^line_FormEmailNotifyGroup=",
                       "^line_FormEmailNotifyObj=cClients",
                       "^line_FormEmailNotifyMailServer=shop@example.org",
                       "line_FormEmailNotifyControl=Create, Edit, Delete",
                       "^line_FormEmailNotifyTabs=Title2",
                       "^line_FormEmailNotifyEditTabs=0"};
}

void tst_FormDetail::lines()
{
    QFETCH(formMaker, form);
    QFETCH(QStringList, expected);
    const shop structure;
    const std::unique_ptr<omForm> made(form());
    QCOMPARE(show(formDetail::Lines(made.get(), structure)), expected);
}

void tst_FormDetail::emailServiceLines()
{
    const shop structure;
    omFormEmailNotify form(35, "Notice", 1);
    form.recipientFid = 3;
    form.emailFid = 3;
    form.subjectFid = 1;
    form.bodyFid = 4;
    form.doneFid = 77;
    form.doneValue = "sent";
    form.conditionFid = 5;
    form.dateFid = 2;
    form.doneResultValue = "ok";
    const QStringList expected{"line_FormEmailNotify_Recipient=Boss",
                               "line_FormEmailNotify_Email=Mail",
                               "line_FormEmailNotify_Subject=Name",
                               "line_FormEmailNotify_Content=BossNotes",
                               "line_FormEmailNotify_Done=",
                               "line_FormEmailNotify_DoneValue=sent",
                               "line_FormEmailNotify_Condition=Mix",
                               "line_FormEmailNotify_Date=Sum",
                               "line_FormEmailNotify_Time=",
                               "line_FormEmailNotify_Result=",
                               "line_FormEmailNotify_DoneResultValue=ok"};
    QCOMPARE(show(formDetail::EmailServiceLines(&form, &structure.clients, structure)), expected);

    // No recipient field: no address; no object: every field line empty.
    form.recipientFid = 1;
    QCOMPARE(show(formDetail::EmailServiceLines(&form, &structure.clients, structure)).at(1),
             QStringLiteral("line_FormEmailNotify_Email="));
    const QStringList orphan = show(formDetail::EmailServiceLines(&form, nullptr, structure));
    QCOMPARE(orphan.at(0), QStringLiteral("line_FormEmailNotify_Recipient="));
    QCOMPARE(orphan.at(2), QStringLiteral("line_FormEmailNotify_Subject="));
    QCOMPARE(orphan.at(5), QStringLiteral("line_FormEmailNotify_DoneValue=sent"));
}

void tst_FormDetail::linkColumnRows_data()
{
    QTest::addColumn<linkMaker>("column");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("string") << linkMaker([] {
        auto *c = column<omFormLinkStringField>(Enums::FT_String, 1);
        c->initialValue = "Ann";
        c->filter = Enums::Filter_Below;
        return c;
    }) << QStringList{"Initial=Ann", "In filter=below"};
    QTest::newRow("number with total, sum and conditions") << linkMaker([] {
        auto *c = column<omFormLinkNumberField>(Enums::FT_Number, 2);
        c->total = true;
        c->sumObjectId = 2;
        c->sumFid = 3;
        c->filter = Enums::Filter_Tab;
        c->condition1 = {Enums::Op_Greater, 5};
        c->condition2 = {Enums::Op_None, 9};
        return c;
    }) << QStringList{"Total=yes", "Sum by=sStaff.Mail", "In filter=on tab", "Condition1=>5"};
    QTest::newRow("number with the filter off hides its conditions") << linkMaker([] {
        auto *c = column<omFormLinkNumberField>(Enums::FT_Number, 2);
        c->condition1 = {Enums::Op_Less, 1};
        c->condition2 = {Enums::Op_Equal, 2};
        return c;
    }) << QStringList{"In filter=no"};
    QTest::newRow("calculation has no sum") << linkMaker([] {
        auto *c = column<omFormLinkTotalField>(Enums::FT_Calculation, 2);
        c->filter = Enums::Filter_Below;
        c->condition2 = {Enums::Op_LessEqual, 3};
        return c;
    }) << QStringList{"In filter=below", "Condition2=<=3"};
    QTest::newRow("date with bounds")
        << linkMaker([] {
               auto *c = column<omFormLinkDateField>(Enums::FT_Date, 2);
               c->filter = Enums::Filter_Below;
               c->lowerBound = "-1";
               return c;
           })
        << QStringList{"In filter=below", "[Initial bounds]", "         lower=yesterday",
                       "         upper=no"};
    QTest::newRow("date without filter") << linkMaker([] {
        auto *c = column<omFormLinkDateField>(Enums::FT_Date, 2);
        c->lowerBound = "0";
        return c;
    }) << QStringList{"In filter=no"};
    QTest::newRow("switch") << linkMaker([] {
        auto *c = column<omFormLinkRadioField>(Enums::FT_Switch, 2);
        c->filter = Enums::Filter_Hidden;
        c->filterInitialValue = "On";
        return c;
    }) << QStringList{"In filter=hidden", "Filter initial=On"};
    QTest::newRow("combination with filter") << linkMaker([] {
        auto *c = column<omFormLinkCombiField>(Enums::FT_Combination, 2);
        c->filter = Enums::Filter_Below;
        c->logic = false;
        return c;
    }) << QStringList{"In filter=below", "Condition=logical OR", "Filter initial="};
    QTest::newRow("combination without filter")
        << linkMaker([] { return column<omFormLinkCombiField>(Enums::FT_Combination, 2); })
        << QStringList{"In filter=no", "Filter initial="};
    QTest::newRow("composite") << linkMaker([] {
        auto *c = column<omFormLinkCompositeField>(Enums::FT_Composite, 5);
        c->childObjectId = 2;
        c->listFormula = "[Name]";
        c->additionalFormula = "x";
        return c;
    })
                               << QStringList{"In filter=no", "Child object=sStaff",
                                              "List formula~[Name]", "Add. formula=x"};
    QTest::newRow("object with goto to an object")
        << linkMaker([] {
               auto *c = column<omFormLinkObjField>(Enums::FT_Object, 3);
               c->gotoId = 2;
               c->initialValue = "7";
               c->filter = Enums::Filter_Below;
               c->filterInitialValue = "8";
               return c;
           })
        << QStringList{"Source>sStaff@2", "Go to=sStaff", "Initial value=7", "In filter=below",
                       "Initial value=8"};
    QTest::newRow("object with goto to a form") << linkMaker([] {
        auto *c = column<omFormLinkObjField>(Enums::FT_Object, 6);
        c->gotoId = 20;
        c->filterInitialValue = "8"; // no filter: not shown
        return c;
    }) << QStringList{"Source>(unknown)@-1", "Go to=fBoard", "In filter=no"};
    QTest::newRow("object linked to a deleted object") << linkMaker([] {
        auto *c = column<omFormLinkObjField>(Enums::FT_Object, 7);
        c->gotoId = 55;
        return c;
    }) << QStringList{"Source>(unknown)@99", "Go to=(unknown)", "In filter=no"};
    QTest::newRow("object whose field is gone")
        << linkMaker([] { return column<omFormLinkObjField>(Enums::FT_Object, 40); })
        << QStringList{"In filter=no"};
    QTest::newRow("link to field takes its inner column without object") << linkMaker([] {
        auto *c = column<omFormLinkFLinkField>(Enums::FT_FieldLink, 3);
        auto *inner = column<omFormLinkObjField>(Enums::FT_Object, 3);
        inner->gotoId = 2;
        c->SetInnerField(inner);
        return c;
    }) << QStringList{"Go to=sStaff", "In filter=no"};
    QTest::newRow("file") << linkMaker([] { return column<omFormLinkField>(Enums::FT_File, 2); })
                          << QStringList{"In filter=no"};
    QTest::newRow("text has no rows")
        << linkMaker([] { return column<omFormLinkField>(Enums::FT_Text, 2); }) << QStringList{};
}

void tst_FormDetail::linkColumnRows()
{
    QFETCH(linkMaker, column);
    QFETCH(QStringList, expected);
    const shop structure;
    const std::unique_ptr<omFormLinkField> made(column());
    QCOMPARE(show(formDetail::LinkColumnRows(made.get(), &structure.clients, structure)), expected);
}

void tst_FormDetail::resFieldRows_data()
{
    QTest::addColumn<resMaker>("field");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("string") << resMaker([] {
        auto *f = resField<omFormResField>(Enums::FT_String, 1);
        f->filter = Enums::Filter_Below;
        return f;
    }) << QStringList{"In filter=below"};
    QTest::newRow("date") << resMaker([] { return resField<omFormResField>(Enums::FT_Date, 2); })
                          << QStringList{"In filter=no"};
    QTest::newRow("number") << resMaker([] {
        auto *f = resField<omFormResNumericField>(Enums::FT_Number, 2);
        f->total = Enums::TV_Bottom;
        f->filter = Enums::Filter_Below;
        f->filterCond1 = Enums::Op_Equal;
        f->filterValue1 = 4;
        f->filterCond2 = Enums::Op_Greater;
        f->filterValue2 = 1;
        return f;
    }) << QStringList{"Total=yes", "In filter=below", "Condition1==4", "Condition2=>1"};
    QTest::newRow("calculation without filter") << resMaker([] {
        auto *f = resField<omFormResNumericField>(Enums::FT_Calculation, 2);
        f->filterCond1 = Enums::Op_Equal;
        return f;
    }) << QStringList{"In filter=no"};
    QTest::newRow("switch") << resMaker([] {
        auto *f = resField<omFormResRadioField>(Enums::FT_Switch, 2);
        f->filter = Enums::Filter_Below;
        f->filterInitialValue = "Yes";
        return f;
    }) << QStringList{"In filter=below", "Filter initial=Yes"};
    QTest::newRow("combination") << resMaker([] {
        return resField<omFormResCombiField>(Enums::FT_Combination, 2);
    }) << QStringList{"In filter=no", "Filter initial="};
    QTest::newRow("object") << resMaker([] {
        auto *f = resField<omFormResObjField>(Enums::FT_Object, 3);
        f->gotoId = 20;
        f->filter = Enums::Filter_Below;
        f->filterInitialValue = "3";
        return f;
    }) << QStringList{"Source>sStaff@2", "Go to=fBoard", "In filter=below", "Initial value=3"};
    QTest::newRow("link to field") << resMaker([] {
        auto *f = resField<omFormResFLinkField>(Enums::FT_FieldLink, 3);
        f->SetInnerField(resField<omFormResObjField>(Enums::FT_Object, 3));
        return f;
    }) << QStringList{"In filter=no"};
}

void tst_FormDetail::resFieldRows()
{
    QFETCH(resMaker, field);
    QFETCH(QStringList, expected);
    const shop structure;
    const std::unique_ptr<omFormResField> made(field());
    QVERIFY(made);
    QCOMPARE(show(formDetail::ResFieldRows(made.get(), &structure.clients, structure)), expected);
}

void tst_FormDetail::emailFieldRows_data()
{
    QTest::addColumn<emailMaker>("field");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("string") << emailMaker([] {
        auto *f = emailField<omFormEmailStringField>(Enums::FT_String, 1);
        f->filter = Enums::Filter_Below;
        return f;
    }) << QStringList{"In filter=below"};
    QTest::newRow("switch") << emailMaker([] {
        auto *f = emailField<omFormEmailRadioField>(Enums::FT_Switch, 2);
        f->initialFilter = "On";
        return f;
    }) << QStringList{"In filter=no", "Filter initial=On"};
    QTest::newRow("object") << emailMaker([] {
        auto *f = emailField<omFormEmailObjField>(Enums::FT_Object, 3);
        f->gotoId = 2;
        f->initialValue = "1";
        f->filter = Enums::Filter_Tab;
        f->initialFilter = "2";
        return f;
    }) << QStringList{"Go to=sStaff", "Initial value=1", "In filter=on tab", "Initial value=2"};
    QTest::newRow("object without goto and filter") << emailMaker([] {
        auto *f = emailField<omFormEmailObjField>(Enums::FT_Object, 3);
        f->initialFilter = "2";
        return f;
    }) << QStringList{"In filter=no"};
    QTest::newRow("date has no rows")
        << emailMaker([] { return emailField<omFormEmailField>(Enums::FT_Date, 2); })
        << QStringList{};
}

void tst_FormDetail::emailFieldRows()
{
    QFETCH(emailMaker, field);
    QFETCH(QStringList, expected);
    const shop structure;
    const std::unique_ptr<omFormEmailField> made(field());
    QVERIFY(made);
    QCOMPARE(show(formDetail::EmailFieldRows(made.get(), structure)), expected);
}

void tst_FormDetail::spacer()
{
    const shop structure;
    const omObject *clients = &structure.clients;
    const auto needs = [&](int fid, bool listForm) {
        return formDetail::ColumnNeedsSpacer(omObject::FindField(clients, fid), clients, structure,
                                             listForm);
    };
    QVERIFY(needs(1, true));
    QVERIFY(!needs(5, true));
    QVERIFY(needs(5, false));
    // BossNotes shows the Composite field of Staff.
    QVERIFY(!needs(4, true));
    QVERIFY(!needs(4, false));
}

void tst_FormDetail::dateBound_data()
{
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "no";
    QTest::newRow("yesterday") << "-1"
                               << "yesterday";
    QTest::newRow("today") << "0"
                           << "today";
    QTest::newRow("tomorrow") << "1"
                              << "tomorrow";
    QTest::newRow("other") << "2024-01-31"
                           << "2024-01-31";
}

void tst_FormDetail::dateBound()
{
    QFETCH(QString, bound);
    QFETCH(QString, shown);
    QCOMPARE(formDetail::DateBound(bound), shown);
}

QTEST_MAIN(tst_FormDetail)
#include "tst_formdetail.moc"
