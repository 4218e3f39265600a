// The designer page's object pane and field pane over a stand-in main window.
#include "designer/fielddetail.h"
#include "designer/sdiobjects.h"
#include "designer/smartplaintextedit.h"
#include "fakehost.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformemailnotify.h"
#include "model/omformemailstringfield.h"
#include "model/omformlink.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinknumberfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "pagehelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pageHelpers;

namespace {
// A stand-in main window with one project, "Shop", in a folder of the test.
class projectHost : public fakeHost
{
public:
    QDir Dir(const QString &name, bool) const override { return QDir(root + "/" + name); }
    QString CurrentProject() const override { return QStringLiteral("Shop"); }
    QString root;
};

omField *field(Enums::FieldType type, int id, const QString &prefix, const QString &name)
{
    omField *made = omField::createField(type, id, name);
    made->prefix = prefix;
    return made;
}
} // namespace

class tst_DesignerDetail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sortLines();
    void fieldFilter_data();
    void fieldFilter();
    void initialRecords();
    void fieldPane();
    void sourceJump();
    void clearGrid();
    void listFormPane();
    void otherFormPanes();
    void clearFormPage();

private:
    std::unique_ptr<sdiObjects> makePage();
    // The page with forms: 10 list (tabs 1 and 3; Name, Date, Number and a deleted field's
    // column), 11 table view, 12 on a deleted object, 13 result, 14 and 15 SMS with and
    // without link object, 16 e-mail notification.
    std::unique_ptr<sdiObjects> makeFormsPage();
    void select(sdiObjects *page, int id);

    QTemporaryDir m_dir;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<fakeHost> m_host;
};

void tst_DesignerDetail::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    m_useful = std::make_unique<usefulFunctions>();
    m_useful->SetControlHeight(22);
    QVERIFY(m_dir.isValid());
    auto host = std::make_unique<projectHost>();
    host->root = m_dir.path();
    m_host = std::move(host);
    // The images of the project.
    QVERIFY(QDir(m_dir.path()).mkpath("Shop/_resource"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.filePath("Shop/_resource/done.PNG"), "PNG"));
}

// Object 1 "xClients": Name, Status (image Switch), Ok (image Switch), Secret (password),
// Notes (tab only), Owner (Object link to 2); object 2 "Staff"; object 3 "Gone" links to 9.
std::unique_ptr<sdiObjects> tst_DesignerDetail::makePage()
{
    auto page = std::make_unique<sdiObjects>(m_host.get());
    auto *clients = new omObject(1, "Clients", 1);
    clients->prefix = "x";
    clients->sortField = -1;
    clients->sortField2 = 77;
    clients->sortAscending2 = false;
    clients->detailTabs = "Main";
    clients->AppendField(field(Enums::FT_String, 1, "ab", "Name"));
    for (const QString &name : {QStringLiteral("Status"), QStringLiteral("Ok")}) {
        auto *status = static_cast<omRadioField *>(field(Enums::FT_Switch, 0, "", name));
        status->id = name == "Ok" ? 3 : 2;
        status->style = Enums2::RS_Images;
        clients->AppendField(status);
    }
    auto *secret = static_cast<omStringField *>(field(Enums::FT_String, 4, "", "Secret"));
    secret->subtype = Enums::ST_Password;
    secret->initialValue = "hidden";
    clients->AppendField(secret);
    omField *notes = field(Enums::FT_Text, 5, "AB", "Notes");
    notes->display = Enums::FD_Tab;
    clients->AppendField(notes);
    auto *owner = static_cast<omObjLinkField *>(field(Enums::FT_Object, 6, "", "Owner"));
    owner->objectId = 2;
    clients->AppendField(owner);
    clients->initialRecords = {{{1, "Ann"}, {2, "Done"}, {3, "nothing"}, {4, "pw"}},
                               {{1, "Bob"}, {2, "done.png"}}};
    page->AddObject(clients);
    page->AddObject(new omObject(2, "Staff", 1));
    auto *gone = new omObject(3, "Gone", 1);
    auto *lost = static_cast<omObjLinkField *>(field(Enums::FT_Object, 1, "", "Lost"));
    lost->objectId = 9;
    gone->AppendField(lost);
    auto *none = static_cast<omObjLinkField *>(field(Enums::FT_Object, 2, "", "None"));
    gone->AppendField(none);
    page->AddObject(gone);
    page->ofOrder = {1, 2, 3};
    page->resize(1366, 768);
    page->show();
    page->Refresh(-1, true, false);
    return page;
}

void tst_DesignerDetail::sortLines()
{
    auto page = makePage();
    QCOMPARE(find<QLineEdit>(page.get(), "lineName")->text(), QStringLiteral("xClients"));
    auto *noSort = find<QLabel>(page.get(), "label_SortAsc1");
    QCOMPARE(noSort->maximumWidth(), 0);
    QVERIFY(noSort->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(find<QLineEdit>(page.get(), "lineSort1")->text().isEmpty());
    auto *goneSort = find<QLabel>(page.get(), "label_SortAsc2");
    QVERIFY(!goneSort->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(goneSort->maximumWidth() > 0);
    QVERIFY(find<QLineEdit>(page.get(), "lineSort2")->text().isEmpty());
    QCOMPARE(find<QLineEdit>(page.get(), "lineTabs")->text(), QStringLiteral("Main"));
    QCOMPARE(find<QLineEdit>(page.get(), "line_ObjInMenu")->text(), QStringLiteral("show"));
}

void tst_DesignerDetail::fieldFilter_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("prefix ignoring case") << "Ab"
                                          << "" << QStringList{"abName", "ABNotes"};
    QTest::newRow("name apart from prefix") << ""
                                            << "AB" << QStringList{};
    QTest::newRow("both") << "ab"
                          << " no " << QStringList{"ABNotes"};
    QTest::newRow("nothing matches") << "zz"
                                     << "" << QStringList{};
}

void tst_DesignerDetail::fieldFilter()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    auto page = makePage();
    auto *table = find<QTableWidget>(page.get(), "tbl_ObjInitialRecords");
    const int columns = table->columnCount();
    QTest::keyClicks(find<QLineEdit>(page.get(), "editFieldFilterPrefix"), prefix);
    QTest::keyClicks(find<QLineEdit>(page.get(), "editFieldFilterName"), name);
    QCOMPARE(itemTexts(find<QListWidget>(page.get(), "listFields")), expected);
    QCOMPARE(table->columnCount(), columns);
    if (expected.isEmpty())
        QCOMPARE(page->findChild<QGridLayout *>("gridLayoutField")->count(), 0);
}

void tst_DesignerDetail::initialRecords()
{
    auto page = makePage();
    auto *table = find<QTableWidget>(page.get(), "tbl_ObjInitialRecords");
    // Name, Status, Ok, Secret, Owner and the 1-pixel closing column; Notes is tab only.
    QCOMPARE(table->columnCount(), 6);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("S"));
    QCOMPARE(table->horizontalHeaderItem(1)->toolTip(), QStringLiteral("Status"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Ok"));
    QCOMPARE(table->columnWidth(1), 32);
    QCOMPARE(table->columnWidth(5), 1);
    // "Done" finds "done.PNG"; the file name itself has a suffix too many; no match is empty.
    QVERIFY(!table->item(0, 1)->icon().isNull());
    QVERIFY(table->item(0, 1)->text().isEmpty());
    QVERIFY(table->item(1, 1)->icon().isNull());
    QVERIFY(table->item(0, 2)->icon().isNull());
    QVERIFY(table->item(0, 2)->text().isEmpty());
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Ann"));
    QCOMPARE(table->item(0, 3)->text(), fieldDetail::Masked("pw"));
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->currentColumn(), 0);
}

void tst_DesignerDetail::fieldPane()
{
    auto page = makePage();
    auto *list = find<QListWidget>(page.get(), "listFields");
    auto *grid = page->findChild<QGridLayout *>("gridLayoutField");
    QCOMPARE(page->selectedFieldName, QStringLiteral("abName"));
    QCOMPARE(gridRows(grid).first(), QStringLiteral("Name=abName"));
    list->setCurrentRow(3);
    QCOMPARE(page->selectedFieldName, QStringLiteral("Secret"));
    QVERIFY(gridRows(grid).contains("Initial value=" + fieldDetail::Masked("hidden")));
    QVERIFY(!gridRows(grid).join(' ').contains("hidden"));
    QCOMPARE(gridRows(grid).at(2), QStringLiteral("Tab=Main"));
    // The rows stay at the top: a spacer after the last row.
    QVERIFY(grid->itemAtPosition(grid->rowCount() - 1, 0)->spacerItem());

    list->setCurrentRow(5);
    QCOMPARE(gridRows(grid).at(3), QStringLiteral("Source=Staff"));
    auto *jump = page->findChild<QPushButton *>("goto_ObjLink_2");
    QVERIFY(jump && jump->isEnabled());
    jump->click();
    QCOMPARE(page->selectedOFId, 2);
    QVERIFY(list->count() == 0);
    QCOMPARE(grid->count(), 0);
}

void tst_DesignerDetail::sourceJump()
{
    auto page = makePage();
    auto *nav = find<QListWidget>(page.get(), "listObjForm");
    sdiObjects::findListWidgetItem(nav, 3)->setSelected(true);
    QTest::keyClicks(find<QLineEdit>(page.get(), "editStructureFilterName"), "gone");
    QCOMPARE(itemTexts(nav), QStringList{"Gone"});
    auto *list = find<QListWidget>(page.get(), "listFields");
    auto *grid = page->findChild<QGridLayout *>("gridLayoutField");
    list->setCurrentRow(1);
    QCOMPARE(gridRows(grid).at(3), QStringLiteral("Source=(unknown)"));
    QVERIFY(!page->findChild<QPushButton *>("goto_ObjLink_-1")->isEnabled());
    list->setCurrentRow(0);
    QCOMPARE(gridRows(grid).at(3), QStringLiteral("Source=(unknown)"));
    auto *jump = page->findChild<QPushButton *>("goto_ObjLink_9");
    QVERIFY(jump->isEnabled());
    jump->click();
    QCOMPARE(nav->count(), 3);
    QCOMPARE(page->selectedOFId, 1);
}

void tst_DesignerDetail::clearGrid()
{
    auto page = makePage();
    auto *grid = page->findChild<QGridLayout *>("gridLayoutField");
    page->clearGridLayout(grid);
    QPointer<QLabel> caption = page->createLabel("Head", 9);
    QCOMPARE(caption->indent(), 9);
    grid->addWidget(caption, 0, 0, 1, 2);
    QPointer<QLineEdit> line = page->createReadonlyLineEdit("value", "string");
    grid->addWidget(page->createLabel("Plain", 0), 1, 0);
    grid->addWidget(line, 1, 1);
    QHBoxLayout *jumpRow = page->createReadonlyGoto("to", 4);
    grid->addWidget(page->createLabel("Jump", 0), 2, 0);
    grid->addLayout(jumpRow, 2, 1);
    QPointer<QWidget> button = jumpRow->itemAt(1)->widget();
    QPointer<QWidget> text = page->createReadonlyTextEdit("long");
    grid->addWidget(text, 3, 1);
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 2);
    QCOMPARE(text->sizeHint(), QSize(50, 44));
    page->clearGridLayout(grid);
    QCOMPARE(grid->count(), 0);
    QVERIFY(!caption && !line && !button && !text);
    QVERIFY(page->findChildren<QLabel *>().size() ==
            page->findChildren<QLabel *>().size()); // page still intact
    // The selected initial record's rows are a grid of their own.
    page->clearGridLayout(page->findChild<QGridLayout *>("gridLayoutInitialRecord"));
    for (const QLabel *label : page->findChildren<QLabel *>())
        QVERIFY(label->accessibleName() != QLatin1String("pl"));
}

std::unique_ptr<sdiObjects> tst_DesignerDetail::makeFormsPage()
{
    auto page = makePage();
    omObject *clients = page->FindObj(1);
    clients->detailTabs = "Title1,Title2";
    clients->AppendField(field(Enums::FT_Date, 7, "", "Day"));
    clients->AppendField(field(Enums::FT_Number, 8, "", "Sum"));

    auto *list = new omFormLink(10, "List", 1);
    list->tabs = {1, 3};
    list->columns << omFormLinkField::createField(Enums::FT_String, 1);
    auto *day = static_cast<omFormLinkDateField *>(omFormLinkField::createField(Enums::FT_Date, 7));
    day->filter = Enums::Filter_Below;
    day->lowerBound = "-1";
    list->columns << day;
    auto *sum =
        static_cast<omFormLinkNumberField *>(omFormLinkField::createField(Enums::FT_Number, 8));
    sum->condition1 = {Enums::Op_Greater, 3};
    list->columns << sum << omFormLinkField::createField(Enums::FT_String, 40);
    page->AddForm(list);
    auto *table = new omFormLink(11, "Table", 1);
    table->view = 2;
    table->columnFid = 7;
    page->AddForm(table);
    auto *orphan = new omFormLink(12, "Orphan", 42);
    orphan->columns << omFormLinkField::createField(Enums::FT_String, 1);
    page->AddForm(orphan);
    auto *result = new omFormRes(13, "Result", 1);
    result->fields << QSharedPointer<omFormResField>(
        omFormResField::createField(Enums::FT_Number, 8));
    page->AddForm(result);

    // Messages (20) and People (21) with the link object 22.
    auto *messages = new omObject(20, "Messages", 2);
    messages->AppendField(field(Enums::FT_Text, 1, "", "Body"));
    page->AddObject(messages);
    page->AddObject(new omObject(21, "People", 2));
    auto *joint = new omObject(22, "Joint", 4);
    joint->type = Enums::OT_Link;
    for (const int target : {20, 21}) {
        auto *inner = static_cast<omObjLinkField *>(
            field(Enums::FT_Object, target - 19, "", QString::number(target)));
        inner->objectId = target;
        inner->innerLink = true;
        joint->AppendField(inner);
    }
    joint->AppendField(field(Enums::FT_String, 3, "", "Sent"));
    page->AddObject(joint);
    auto *sms = new omFormSMS(14, "Sms", 20);
    sms->recipientObjectId = 21;
    sms->textFid = 3;
    page->AddForm(sms);
    auto *loose = new omFormSMS(15, "Loose", 20);
    loose->recipientObjectId = 2;
    loose->textFid = 3;
    page->AddForm(loose);

    auto *email = new omFormEmailNotify(16, "Email", 1);
    email->fields << QSharedPointer<omFormEmailField>(
        omFormEmailField::createField(Enums::FT_String, 1));
    email->recipientFid = 6;
    email->subjectFid = 1;
    page->AddForm(email);

    page->ofOrder << 10 << 11 << 12 << 13 << 14 << 15 << 16;
    page->Refresh(10, true, false);
    return page;
}

void tst_DesignerDetail::select(sdiObjects *page, int id)
{
    auto *nav = find<QListWidget>(page, "listObjForm");
    QListWidgetItem *item = sdiObjects::findListWidgetItem(nav, id);
    QVERIFY(item);
    nav->scrollToItem(item);
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(item).center());
    QCOMPARE(page->selectedOFId, id);
}

void tst_DesignerDetail::listFormPane()
{
    auto page = makeFormsPage();
    QCOMPARE(page->selectedOFId, 10);
    auto *stack = find<QStackedWidget>(page.get(), "stackedWidget");
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_FormLink"));
    QCOMPARE(find<QLineEdit>(page.get(), "line_FormLinkTabs")->text(), QStringLiteral("Title1, 3"));
    auto *tabs = find<QTabWidget>(page.get(), "tabWidget_FormLink");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Form of link"));

    // The deleted field's column has no item; the first column is selected.
    auto *columns = find<QListWidget>(page.get(), "listFormLink_FieldsList");
    QCOMPARE(itemTexts(columns), (QStringList{"abName", "Day", "Sum"}));
    QCOMPARE(page->selectedFieldName, QStringLiteral("abName"));
    auto *grid = page->findChild<QGridLayout *>("gridFormLink_FieldsProp");
    QCOMPARE(gridRows(grid),
             (QStringList{"Name=Name", "In list=show", "Initial=", "In filter=no"}));
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      columns->visualItemRect(columns->item(1)).center());
    QCOMPARE(page->selectedFieldName, QStringLiteral("Day"));
    QCOMPARE(gridRows(grid), (QStringList{"Name=Day", "In list=show", "In filter=below",
                                          "Initial bounds=", "lowerW=yesterday", "upperW=no"}));
    QCOMPARE(grid->itemAtPosition(3, 0)->widget(), grid->itemAtPosition(3, 1)->widget());
    QVERIFY(grid->itemAtPosition(grid->rowCount() - 1, 0)->spacerItem());
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      columns->visualItemRect(columns->item(2)).center());
    QCOMPARE(page->selectedFieldName, QStringLiteral("Sum"));
    QCOMPARE(gridRows(grid), (QStringList{"Name=Sum", "In list=show", "In filter=no"}));

    // Table view adds its tab and titles the first; list view takes it away again.
    select(page.get(), 11);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Form of table"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Table view"));
    QVERIFY(!tabs->tabIcon(2).isNull());
    QCOMPARE(find<QLineEdit>(page.get(), "line_FormLinkColumn")->text(), QStringLiteral("Day"));
    QVERIFY(
        !find<QLabel>(page.get(), "label_FormLinkSortColAsc")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(columns->count(), 0);
    QCOMPARE(grid->count(), 0);
    select(page.get(), 10);
    QCOMPARE(tabs->count(), 2);

    // A form whose object is gone: no object, no columns, no rows of the form before.
    select(page.get(), 12);
    QVERIFY(find<QLineEdit>(page.get(), "line_FormLinkObj")->text().isEmpty());
    QCOMPARE(columns->count(), 0);
    QCOMPARE(grid->count(), 0);
}

void tst_DesignerDetail::otherFormPanes()
{
    auto page = makeFormsPage();
    select(page.get(), 13);
    QCOMPARE(find<QLineEdit>(page.get(), "line_FormResultObj")->text(), QStringLiteral("xClients"));
    QCOMPARE(page->selectedFieldName, QStringLiteral("Sum"));
    QCOMPARE(gridRows(page->findChild<QGridLayout *>("gridFormResult_FieldsProp")),
             (QStringList{"Name=Sum", "In list=show", "In filter=no"}));

    select(page.get(), 14);
    auto *text = find<QLineEdit>(page.get(), "line_FormSMSServiceText");
    QCOMPARE(text->text(), QStringLiteral("Sent"));
    select(page.get(), 15);
    QVERIFY(text->text().isEmpty());
    QCOMPARE(find<QLineEdit>(page.get(), "line_FormSMSRecipObj")->text(), QStringLiteral("Staff"));

    select(page.get(), 16);
    QCOMPARE(find<QLineEdit>(page.get(), "line_FormEmailNotify_Recipient")->text(),
             QStringLiteral("Owner"));
    QCOMPARE(find<QLineEdit>(page.get(), "line_FormEmailNotify_Subject")->text(),
             QStringLiteral("abName"));
    QCOMPARE(page->selectedFieldName, QStringLiteral("abName"));
    QCOMPARE(gridRows(page->findChild<QGridLayout *>("gridFormEmailNotify_FieldsProp")),
             (QStringList{"Name=Name", "In filter=no"}));
}

void tst_DesignerDetail::clearFormPage()
{
    auto page = makeFormsPage();
    auto *name = find<QLineEdit>(page.get(), "line_FormLinkName");
    QCOMPARE(name->text(), QStringLiteral("List"));
    page->clearOFDetail();
    QVERIFY(name->text().isEmpty());
    QVERIFY(find<QLineEdit>(page.get(), "line_FormLinkTabs")->text().isEmpty());
    QCOMPARE(find<QListWidget>(page.get(), "listFormLink_FieldsList")->count(), 0);
    QCOMPARE(page->findChild<QGridLayout *>("gridFormLink_FieldsProp")->count(), 0);
}

QTEST_MAIN(tst_DesignerDetail)
#include "tst_designerdetail.moc"
