// The designer's detail panes in the real main window over a project folder holding a field
// of every type, initial records and a form of every kind: what the user reads after clicking
// through the navigation list, the field list, the initial records and the column lists,
// with the captions in the interface language.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omfieldlinkfield.h"
#include "model/omformbal.h"
#include "model/omformemailfield.h"
#include "model/omformemailnotify.h"
#include "model/omformhtml.h"
#include "model/omformlink.h"
#include "model/omformlinkdatefield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omformsms.h"
#include "model/omlabelfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omperiodfield.h"
#include "model/omstringfield.h"
#include "pagehelpers.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtesthome.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSharedPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

using namespace projectFixture;
using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Panes");
const QString Marked = QStringLiteral("de·");

// Every field type, in type order, on object 1 "gGoods".
const QList<Enums::FieldType> AllTypes{
    Enums::FT_String,      Enums::FT_Number,      Enums::FT_Date,      Enums::FT_Text,
    Enums::FT_Time,        Enums::FT_Switch,      Enums::FT_Composite, Enums::FT_Object,
    Enums::FT_Label,       Enums::FT_Combination, Enums::FT_File,      Enums::FT_Paint,
    Enums::FT_Calculation, Enums::FT_Period,      Enums::FT_FieldLink, Enums::FT_SMS,
    Enums::FT_Executable,  Enums::FT_Hint,        Enums::FT_Condition, Enums::FT_Group};

template <typename T> QJsonArray jsonArray(const QList<T *> &elements)
{
    QJsonArray array;
    for (T *element : elements)
        array.append(element->ToJsonObject());
    return array;
}

// Goods (1) with a field of every type (ids 1 to 20) and two initial records, Makers (2),
// Messages (3) and People (4) with their link object (5); forms 10 to 16 of the six kinds.
void writeProject()
{
    omObject goods(1, "Goods", 30);
    goods.prefix = "g";
    goods.detailTabs = "Main,Extra";
    for (int i = 0; i < AllTypes.size(); ++i)
        goods.AppendField(
            omField::createField(AllTypes.at(i), i + 1, QStringLiteral("F%1").arg(AllTypes.at(i))));
    auto *secret = static_cast<omStringField *>(goods.fields.at(0));
    secret->subtype = Enums::ST_Password;
    secret->initialValue = "topsecret";
    auto *number = static_cast<omNumberField *>(goods.fields.at(1));
    number->decimals = 2;
    number->initialValue = 5;
    static_cast<omObjLinkField *>(goods.fields.at(7))->objectId = 2;
    static_cast<omLabelField *>(goods.fields.at(8))->color = "red";
    static_cast<omPeriodField *>(goods.fields.at(13))->firstDate = "~today";
    auto *fieldLink = static_cast<omFieldLinkField *>(goods.fields.at(14));
    fieldLink->linkFid = 8;
    fieldLink->linkedFid = 1;
    goods.initialRecords = {{{1, "pw"}, {2, "5"}}, {{1, ""}, {2, "7"}}};

    omObject makers(2, "Makers", 3);
    makers.AppendField(omField::createField(Enums::FT_String, 1, "Name"));
    makers.AppendField(omField::createField(Enums::FT_String, 2, "Mail"));
    omObject messages(3, "Messages", 2);
    messages.AppendField(omField::createField(Enums::FT_Text, 1, "Body"));
    omObject people(4, "People", 2);
    people.AppendField(omField::createField(Enums::FT_String, 1, "Phone"));
    omObject joint(5, "Joint", 4);
    joint.type = Enums::OT_Link;
    for (const int target : {3, 4}) {
        auto *inner = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, target - 2, QString::number(target)));
        inner->objectId = target;
        inner->innerLink = true;
        joint.AppendField(inner);
    }
    joint.AppendField(omField::createField(Enums::FT_String, 3, "Sent"));

    omFormLink list(10, "List", 1);
    list.tabs = {1, 3};
    list.columns << omFormLinkField::createField(Enums::FT_Number, 2);
    auto *day = static_cast<omFormLinkDateField *>(omFormLinkField::createField(Enums::FT_Date, 3));
    day->filter = Enums::Filter_Below;
    day->lowerBound = "-1";
    list.columns << day;
    omFormRes result(11, "Result", 1);
    result.fields << QSharedPointer<omFormResField>(
        omFormResField::createField(Enums::FT_String, 1));
    omFormBal balance(12, "Balance", 2);
    omFormHtml html(13, "Page");
    html.source = "<p>Hello</p>";
    omFormSMS sms(14, "Mailing", 3);
    sms.recipientObjectId = 4;
    sms.textFid = 3;
    omFormEmailNotify email(15, "Notice", 1);
    email.fields << QSharedPointer<omFormEmailField>(
        omFormEmailField::createField(Enums::FT_String, 1));
    email.recipientFid = 8;
    email.emailFid = 2;

    QJsonObject json =
        structure(jsonArray<omObject>({&goods, &makers, &messages, &people, &joint}),
                  jsonArray<omForm>({&list, &result, &balance, &html, &sms, &email}));
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,5,10,11,12,13,14,15");
    json.insert("OO", objects);
    writeStructure(Project, json);
    QStringList tables;
    for (const char *table : {"t1", "t2", "t3", "t4", "t3_4"})
        tables << QStringLiteral("CREATE TABLE %1 (f0 INTEGER PRIMARY KEY)").arg(table);
    execute(Project, tables);
}

void click(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QListWidgetItem *itemOf(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

class tst_DesignerPanes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickThroughPanes();

private:
    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerPanes::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    // A language whose file marks every key of the page.
    m_translator = std::make_unique<Translator>(QStringLiteral("de"));
    m_translator->LoadLanguages();
}

void tst_DesignerPanes::init()
{
    windowTestHome::clear();
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("Lg"), QStringLiteral("de"));
}

void tst_DesignerPanes::cleanup()
{
    windowTestHome::closeDatabase();
}

void tst_DesignerPanes::clickThroughPanes()
{
    writeProject();
    auto window = openProjectWindow(Project);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *nav = find<QListWidget>(page, "listObjForm");
    QCOMPARE(nav->count(), 11);
    click(nav, 0);
    QCOMPARE(page->selectedOFId, 1);

    // Every field shows its name first; every caption is translated.
    auto *fields = find<QListWidget>(page, "listFields");
    auto *grid = page->findChild<QGridLayout *>("gridLayoutField");
    QCOMPARE(fields->count(), AllTypes.size());
    for (int row = 0; row < fields->count(); ++row) {
        click(fields, row);
        const QString name = QStringLiteral("F%1").arg(AllTypes.at(row));
        QCOMPARE(page->selectedFieldName, name);
        const QStringList rows = gridRows(grid);
        QCOMPARE(rows.first(), Marked + "Name=" + name);
        for (const QString &caption : rows)
            QVERIFY2(caption.startsWith(Marked), qPrintable(name + ": " + caption));
    }
    click(fields, 0);
    const QStringList secret = gridRows(grid);
    QVERIFY(secret.contains(Marked + "Initial value=••••••••"));
    QVERIFY(!secret.join(' ').contains("topsecret"));
    click(fields, 1);
    QVERIFY(gridRows(grid).contains(Marked + "Initial=5.00"));
    click(fields, 8);
    QVERIFY(gridRows(grid).contains(Marked + "Tab=Main"));
    auto *colour = qobject_cast<QLineEdit *>(grid->itemAtPosition(3, 1)->widget());
    QVERIFY(colour);
    QCOMPARE(colour->styleSheet(), QStringLiteral("QLineEdit{background: #ff0000; }"));
    click(fields, 13);
    QVERIFY(gridRows(grid).contains(Marked + "Date 1=~today"));
    click(fields, 14);
    QVERIFY(gridRows(grid).contains(Marked + "Source=F10.Name"));

    // The initial records keep every listed column; the password stays hidden.
    auto *records = find<QTableWidget>(page, "tbl_ObjInitialRecords");
    QCOMPARE(records->rowCount(), 2);
    QCOMPARE(records->horizontalHeaderItem(0)->text(), QStringLiteral("F1"));
    QCOMPARE(records->item(0, 0)->text(), QStringLiteral("••••••••"));
    QCOMPARE(records->item(1, 0)->text(), QString());
    QCOMPARE(records->item(1, 1)->text(), QStringLiteral("7"));
    QTest::mouseClick(records->viewport(), Qt::LeftButton, {},
                      records->visualItemRect(records->item(1, 1)).center());
    QCOMPARE(records->currentRow(), 1);

    // The list form: its column list, and the column rows in the interface language.
    auto *stack = find<QStackedWidget>(page, "stackedWidget");
    click(nav, nav->row(itemOf(nav, "List")));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_FormLink"));
    QCOMPARE(find<QLineEdit>(page, "line_FormLinkTabs")->text(), QStringLiteral("Main, 3"));
    QCOMPARE(find<QLineEdit>(page, "line_FormLinkObj")->text(), QStringLiteral("gGoods"));
    auto *columns = find<QListWidget>(page, "listFormLink_FieldsList");
    QCOMPARE(itemTexts(columns), (QStringList{"F2", "F3"}));
    QCOMPARE(page->selectedFieldName, QStringLiteral("F2"));
    click(columns, 1);
    QCOMPARE(page->selectedFieldName, QStringLiteral("F3"));
    QCOMPARE(gridRows(page->findChild<QGridLayout *>("gridFormLink_FieldsProp")),
             (QStringList{Marked + "Name=F3", Marked + "In list=" + Marked + "show",
                          Marked + "In filter=" + Marked + "below",
                          Marked + "Initial bounds=", Marked + "lowerW=" + Marked + "yesterday",
                          Marked + "upperW=" + Marked + "no"}));

    click(nav, nav->row(itemOf(nav, "Result")));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_FormResult"));
    QCOMPARE(find<QLineEdit>(page, "line_FormResultResult")->text(), Marked + "total");
    auto *resultColumns = find<QListWidget>(page, "listFormResult_FieldsList");
    click(resultColumns, 0);
    QCOMPARE(page->selectedFieldName, QStringLiteral("F1"));
    QCOMPARE(gridRows(page->findChild<QGridLayout *>("gridFormResult_FieldsProp")).first(),
             Marked + "Name=F1");
    // Without stored positions the property rows get the room, not the column list.
    const QList<int> shares = find<QSplitter>(page, "splitter_FormResFields")->sizes();
    QVERIFY2(shares.at(1) > shares.at(0), qPrintable(QString::number(shares.at(1))));

    click(nav, nav->row(itemOf(nav, "Balance")));
    QCOMPARE(find<QLineEdit>(page, "line_FormBalanceObj")->text(), QStringLiteral("Makers"));
    click(nav, nav->row(itemOf(nav, "Page")));
    QCOMPARE(find<QLabel>(page, "label_FormHTMLView_Value")->text(), Marked + "usual");
    click(nav, nav->row(itemOf(nav, "Mailing")));
    QCOMPARE(find<QLineEdit>(page, "line_FormSMSServiceText")->text(), QStringLiteral("Sent"));

    click(nav, nav->row(itemOf(nav, "Notice")));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_FormEmailNotify"));
    QCOMPARE(find<QLineEdit>(page, "line_FormEmailNotify_Email")->text(), QStringLiteral("Mail"));
    auto *emailColumns = find<QListWidget>(page, "listFormEmailNotify_FieldsList");
    QCOMPARE(itemTexts(emailColumns), QStringList{"F1"});
    click(emailColumns, 0);
    QCOMPARE(page->selectedFieldName, QStringLiteral("F1"));
    QCOMPARE(gridRows(page->findChild<QGridLayout *>("gridFormEmailNotify_FieldsProp")),
             (QStringList{Marked + "Name=F1", Marked + "In filter=" + Marked + "no"}));
}

QTEST_MAIN(tst_DesignerPanes)
#include "tst_designerpanes.moc"
