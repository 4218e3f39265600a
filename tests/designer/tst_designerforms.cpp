// Creating, changing and copying forms from the designer page of the real main window over a
// project folder, the HTML and SMS-mailing designers, and the link object of a new SMS-mailing
// form: what the user sees, what the structure file and the database hold afterwards.
#include "../core/lineeditfades.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/arealist.h"
#include "runtime/sms/viewformsms.h"
#include "windowtesthome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;
using projectChecks::create;
using projectChecks::lastAdminLine;
using projectChecks::unwritableFile;

namespace {
const QString Project = QStringLiteral("Shop");

QStringList tableColumns(const QString &table)
{
    return projectChecks::tableColumns(Project, table);
}

// The stored element of the form or object with that id; empty for none.
QJsonObject storedElement(const QString &list, int id)
{
    const QJsonObject json = projectChecks::storedStructure(Project);
    const QJsonArray elements = list == "VF" ? json.value("VF").toArray()
                                             : json.value("OO").toObject().value("OL").toArray();
    for (const QJsonValue &value : elements)
        if (value.toObject().value("id").toInt() == id)
            return value.toObject();
    return QJsonObject();
}

QString storedOrder()
{
    return projectChecks::storedStructure(Project).value("OO").toObject().value("seq").toString();
}

void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

void clickTab(QTabWidget *tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// Fills a form editor and saves: the object and, for an SMS-mailing form, the recipients.
void fillForm(QDialog *dialog, const QString &name, const QString &object,
              const QString &recipients = QString())
{
    auto *edit = find<QLineEdit>(dialog, "editName");
    edit->clear();
    QTest::keyClicks(edit, name);
    // The result-form designer names its object list and field lists its own way.
    auto *objects = dialog->findChild<QComboBox *>("comboObject");
    if (!objects)
        objects = dialog->findChild<QComboBox *>("boxObj");
    if (!object.isEmpty())
        choose(objects, object);
    if (!recipients.isEmpty()) {
        auto *box = dialog->findChild<QComboBox *>("comboRecipient");
        choose(box ? box : find<QComboBox>(dialog, "boxRecipObj"), recipients);
    }
    // A form of table needs its column and row fields: the first of each.
    for (const char *box : {"boxColumn", "boxRow"}) {
        if (auto *combo = dialog->findChild<QComboBox *>(box))
            combo->setCurrentIndex(1);
    }
    // A list or result form needs a column: the object's first field.
    auto *tools = dialog->findChild<QListWidget *>("listToolbox");
    auto *columns = dialog->findChild<QListWidget *>("listFields");
    if (auto *usedFields = dialog->findChild<QListWidget *>("listUsedFields")) {
        tools = columns;
        columns = usedFields;
    }
    if (tools && columns && columns->count() == 0 && tools->count() > 0) {
        tools->setCurrentRow(0);
        emit tools->itemDoubleClicked(tools->item(0));
    }
    find<QToolButton>(dialog, "ctrl_Save")->click();
}

// The link object ~Messages-Clients (6) of the mailing shop: its two inner links, then the
// fields given as "id type name"; its table's columns go to `columns`.
QJsonObject messagesClientsLink(const QStringList &fields, QStringList *columns)
{
    QJsonArray linkFields{field(1, 10, "Messages", {{"oid", 3}, {"in_link", true}, {"d", 1}}),
                          field(2, 10, "Clients", {{"oid", 4}, {"in_link", true}, {"d", 1}})};
    *columns = QStringList{"f0 INTEGER PRIMARY KEY", "f1 INTEGER", "f2 INTEGER"};
    int nextId = 3;
    for (const QString &text : fields) {
        const QStringList parts = text.split(' ');
        linkFields.append(field(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2)));
        *columns << "f" + parts.at(0);
        nextId = parts.at(0).toInt() + 1;
    }
    QJsonObject link = object(6, "Messages-Clients", linkFields);
    link.insert("t", int(Enums::OT_Link));
    link.insert("pr", "~");
    link.insert("FF", QJsonObject{{"nid", nextId}, {"FL", linkFields}});
    return link;
}

// Creates an SMS-mailing form of Messages to Clients with its template, phone and gateway.
void createMailing(sdiObjects *page)
{
    create(page, 6, "modalSMSForm", [](QDialog *dialog) {
        choose(find<QComboBox>(dialog, "boxObj"), "Messages");
        choose(find<QComboBox>(dialog, "boxRecipObj"), "Clients");
        choose(find<QComboBox>(dialog, "boxTextTemplateFid"), "Template");
        choose(find<QComboBox>(dialog, "boxRecipPhone"), "Phone");
        choose(find<QComboBox>(dialog, "boxRecipGateway"), "Gateway");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
}
} // namespace

class tst_DesignerForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void createEachKind_data();
    void createEachKind();
    void formNeedsNameAndObject();
    void smsFormMakesLinkObject();
    void smsFormOverExistingLink_data();
    void smsFormOverExistingLink();
    void smsFormOverExistingLinkRefused();
    void smsLinkObjectNotMade_data();
    void smsLinkObjectNotMade();
    void editForm_data();
    void editForm();
    void copyForm_data();
    void copyForm();
    void copyToAnotherObject_data();
    void copyToAnotherObject();
    void resultFormWithoutFields();
    void htmlDesigner();
    void smsDesigner();
    void nameMarked_data();
    void nameMarked();

private:
    // Clients (3) and Messages (7) with their tables, in that order.
    std::unique_ptr<MainWindow> openMessages();
    // SMS gateways (1: Name, Parameters, Password), Relays (2: Name), Messages (3: Title,
    // Sent, Template), Clients (4: Name, Phone, Gateway to 1, Relay to 2), clients (5: Name)
    // with records, and the SMS-mailing form Old (10, Messages to Clients) whose template,
    // gateway and text service field no longer exist; the link object given comes after the
    // objects.
    std::unique_ptr<MainWindow> openMailingShop(const QJsonObject &link = QJsonObject());
    // Clients (1), Orders (2) and the forms Orders list (10, list; element folder with a
    // template), Stock (11, balance), Page (12, HTML), Mailing (13, SMS over Orders to
    // Clients), xPage (14, HTML) and xMailing (15, HTML), in that order after the objects.
    std::unique_ptr<MainWindow> openFormsShop();
    // Clients (1), Orders (2: Text, Day, At, Client), Visits (3: Note, Who, When), Lines (4:
    // Order) and the forms Orders list (10, a child list of Lines) and Orders table (11: Day by
    // At), in that order after the objects.
    std::unique_ptr<MainWindow> openCopyShop();

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerForms::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_DesignerForms::init()
{
    windowTestHome::clear();
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("logUser"), 1);
}

void tst_DesignerForms::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_DesignerForms::openMessages()
{
    if (!execute(Project, {"CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t7 (f0 INTEGER PRIMARY KEY, f1 TEXT, "
                           "f2 TEXT, f3 TEXT)"}))
        return nullptr;
    QJsonObject json = structure(QJsonArray{
        object(3, "Clients", QJsonArray{field(1, 1, "Phone")}),
        object(7, "Messages",
               QJsonArray{field(1, 1, "Text"), field(2, 3, "Sent"), field(3, 5, "At")})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,7");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

std::unique_ptr<MainWindow> tst_DesignerForms::openFormsShop()
{
    if (!execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT)"}))
        return nullptr;
    const QJsonArray forms{
        QJsonObject{{"t", 1},
                    {"id", 10},
                    {"n", "Orders list"},
                    {"oid", 2},
                    {"view", 2},
                    {"cfid", 2},
                    {"rfid", 3},
                    {"FF", QJsonArray{QJsonObject{{"id", 1}, {"t", 1}}}}},
        QJsonObject{{"t", 3}, {"id", 11}, {"n", "Stock"}, {"oid", 2}},
        QJsonObject{{"t", 4}, {"id", 12}, {"n", "Page"}},
        QJsonObject{{"t", 5}, {"id", 13}, {"n", "Mailing"}, {"oid", 2}, {"roid", 1}},
        QJsonObject{{"t", 4}, {"id", 14}, {"n", "xPage"}},
        QJsonObject{{"t", 4}, {"id", 15}, {"n", "xMailing"}}};
    QJsonObject json = structure(
        QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")}),
                   object(2, "Orders",
                          QJsonArray{field(1, 1, "Text"), field(2, 3, "Day"), field(3, 5, "At")})},
        forms);
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,10,11,12,13,14,15");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    QDir(folder(Project)).mkpath("Orders list");
    QFile templ(folder(Project) + "/Orders list/invoice.odt");
    if (!templ.open(QIODevice::WriteOnly))
        return nullptr;
    templ.close();
    return openProjectWindow(Project);
}

std::unique_ptr<MainWindow> tst_DesignerForms::openCopyShop()
{
    if (!execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, "
                           "f3 TEXT, f4 INTEGER)",
                           "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, "
                           "f3 INTEGER)",
                           "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 INTEGER)"}))
        return nullptr;
    const QJsonObject column{{"id", 1}, {"t", 1}};
    const QJsonArray forms{
        QJsonObject{{"t", 1},
                    {"id", 10},
                    {"n", "Orders list"},
                    {"oid", 2},
                    {"FF", QJsonArray{column}},
                    {"CC", QJsonArray{QJsonObject{{"n", "Lines"}, {"c_oid", 4}, {"rel", 1}}}}},
        QJsonObject{{"t", 1},
                    {"id", 11},
                    {"n", "Orders table"},
                    {"oid", 2},
                    {"view", 2},
                    {"cfid", 2},
                    {"rfid", 3},
                    {"FF", QJsonArray{column}}}};
    QJsonObject json = structure(
        QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")}),
                   object(2, "Orders",
                          QJsonArray{field(1, 1, "Text"), field(2, 3, "Day"), field(3, 5, "At"),
                                     field(4, 10, "Client", {{"oid", 1}})}),
                   object(3, "Visits",
                          QJsonArray{field(1, 1, "Note"), field(2, 10, "Who", {{"oid", 1}}),
                                     field(3, 3, "When")}),
                   object(4, "Lines", QJsonArray{field(1, 10, "Order", {{"oid", 2}})})},
        forms);
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,10,11");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

void tst_DesignerForms::createEachKind_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("title");
    QTest::newRow("Form of link") << 1 << "modalLinkForm" << 1 << 1 << "Form of link";
    QTest::newRow("Form of table") << 2 << "modalLinkForm" << 1 << 2 << "Form of table";
    QTest::newRow("Form of results") << 3 << "modalResultForm" << 2 << 0 << "Form of results";
    QTest::newRow("Form of balance") << 4 << "modalBalanceForm" << 3 << 0 << "Form of balance";
    QTest::newRow("HTML form") << 5 << "modalHtmlForm" << 4 << 0 << "HTML form";
    QTest::newRow("SMS-mailing form") << 6 << "modalSMSForm" << 5 << 0 << "SMS-mailing form";
    QTest::newRow("Email notify form")
        << 7 << "modalEmailNotifyForm" << 6 << 0 << "Email-sending form";
}

void tst_DesignerForms::createEachKind()
{
    QFETCH(int, row);
    QFETCH(QString, editor);
    QFETCH(int, type);
    QFETCH(int, view);
    QFETCH(QString, title);
    auto window = openMessages();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    const bool html = type == Enums::FormT_Html;
    const bool sms = type == Enums::FormT_SMS;

    QString shownTitle;
    create(page, row, editor, [&](QDialog *dialog) {
        shownTitle = dialog->windowTitle();
        fillForm(dialog, "Sheet", html ? QString() : "Messages", sms ? "Clients" : QString());
    });
    QCOMPARE(shownTitle, title);

    // The editor gives the form its id; an SMS-mailing form's link object takes the next.
    const int formId = id;
    auto *list = find<QListWidget>(page, "listObjForm");
    QCOMPARE(itemTexts(list).last(), QStringLiteral("Sheet"));
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Sheet"));
    QCOMPARE(page->selectedOFId, formId);
    QCOMPARE(page->nextOFId, formId + (sms ? 2 : 1));
    QVERIFY(storedOrder().endsWith("," + QString::number(formId)));

    const QJsonObject stored = storedElement("VF", formId);
    QCOMPARE(stored.value("t").toInt(), type);
    QCOMPARE(stored.value("n").toString(), QStringLiteral("Sheet"));
    if (!html)
        QCOMPARE(stored.value("oid").toInt(), 7);
    if (view)
        QCOMPARE(stored.value("view").toInt(), view);
    QVERIFY(lastAdminLine().endsWith("Create form"));
}

void tst_DesignerForms::formNeedsNameAndObject()
{
    auto window = openMessages();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;

    bool refused = false;
    create(page, 1, "modalLinkForm", [&](QDialog *dialog) {
        // A name that an object bears already, then no object.
        fillForm(dialog, "Clients", "Messages");
        const bool refusedName = dialog->isVisible();
        find<QComboBox>(dialog, "comboObject")->setCurrentIndex(0);
        fillForm(dialog, "Outbox", QString());
        refused = refusedName && dialog->isVisible();
        fillForm(dialog, "Outbox", "Messages");
    });
    QVERIFY(refused);
    QCOMPARE(itemTexts(find<QListWidget>(page, "listObjForm")).last(), QStringLiteral("Outbox"));
    QCOMPARE(page->nextOFId, id + 1);
}

void tst_DesignerForms::smsFormMakesLinkObject()
{
    auto window = openMessages();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    // The editor takes the form's id before the link object is made.
    const int formId = page->nextOFId;
    const int linkId = formId + 1;

    create(page, 6, "modalSMSForm",
           [](QDialog *dialog) { fillForm(dialog, "Mailing", "Messages", "Clients"); });

    const omObject *link = page->FindLinkObj(3, 7);
    QVERIFY(link);
    QCOMPARE(link->id, linkId);
    QCOMPARE(link->PrefixedName(), QStringLiteral("~Clients-Messages"));
    QCOMPARE(link->type, int(Enums::OT_Link));
    QVERIFY(!link->inMenu);
    QStringList fields;
    for (const omField *field : link->fields)
        fields << QStringLiteral("%1 %2 %3").arg(field->id).arg(field->type).arg(field->name);
    QCOMPARE(fields, (QStringList{"1 10 Clients", "2 10 Messages", "3 1 Text", "4 3 Date",
                                  "5 5 Time", "6 1 Result"}));
    const QList<omObjLinkField *> ends = omObject::FindInnerLinks(link);
    QCOMPARE(ends.size(), 2);
    QCOMPARE(ends.at(0)->objectId, 3);
    QCOMPARE(ends.at(1)->objectId, 7);
    QCOMPARE(tableColumns("t3_7"), (QStringList{"f0", "f1", "f2", "f3", "f4", "f5", "f6"}));

    const auto *form = static_cast<const omFormSMS *>(window->FindForm(formId));
    QVERIFY(form);
    QCOMPARE((QList<int>{form->textFid, form->dateFid, form->timeFid, form->resultFid}),
             (QList<int>{3, 4, 5, 6}));
    QCOMPARE(page->ofOrder, (QList<int>{3, 7, linkId, formId}));
    QCOMPARE(storedOrder(), QStringLiteral("3,7,%1,%2").arg(linkId).arg(formId));
    auto *list = find<QListWidget>(page, "listObjForm");
    QCOMPARE(itemTexts(list), (QStringList{"Clients", "Messages", "~Clients-Messages", "Mailing"}));
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Mailing"));
    const QJsonObject stored = storedElement("VF", formId);
    QCOMPARE(stored.value("textFid").toInt(), 3);
    QCOMPARE(stored.value("resFid").toInt(), 6);
    QCOMPARE(storedElement("OL", linkId).value("t").toInt(), 2);

    // A second form over the same two objects makes none.
    const int objects = page->objList.size();
    create(page, 6, "modalSMSForm",
           [](QDialog *dialog) { fillForm(dialog, "Reminders", "Messages", "Clients"); });
    QCOMPARE(page->objList.size(), objects);
    QCOMPARE(page->ofOrder, (QList<int>{3, 7, linkId, formId, linkId + 1}));
    QCOMPARE(page->nextOFId, linkId + 2);
    QCOMPARE(itemTexts(list).last(), QStringLiteral("Reminders"));
    // It shares the first one's service fields.
    const auto *second = static_cast<const omFormSMS *>(window->FindForm(linkId + 1));
    QVERIFY(second);
    QCOMPARE((QList<int>{second->textFid, second->dateFid, second->timeFid, second->resultFid}),
             (QList<int>{3, 4, 5, 6}));
    QCOMPARE(storedElement("VF", linkId + 1).value("textFid").toInt(), 3);
    QCOMPARE(storedElement("VF", linkId + 1).value("resFid").toInt(), 6);
    QCOMPARE(page->FindLinkObj(3, 7)->fields.size(), 6);
    QCOMPARE(tableColumns("t3_7"), (QStringList{"f0", "f1", "f2", "f3", "f4", "f5", "f6"}));
}

void tst_DesignerForms::smsFormOverExistingLink_data()
{
    // Fields of the link object after its two inner links, as "id type name".
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("serviceFields");
    QTest::addColumn<QStringList>("fieldsAfter");

    // As a child tab makes it.
    QTest::newRow("the inner links alone")
        << QStringList() << QList<int>{3, 4, 5, 6}
        << QStringList{"3 1 Text", "4 3 Date", "5 5 Time", "6 1 Result"};
    QTest::newRow("some among the user's fields")
        << QStringList{"3 1 Note", "4 3 Date", "6 1 Text"} << QList<int>{6, 4, 7, 8}
        << QStringList{"3 1 Note", "4 3 Date", "6 1 Text", "7 5 Time", "8 1 Result"};
    // A field of another type does not take the place of the service field.
    QTest::newRow("all four there, and a namesake of another type")
        << QStringList{"3 2 Result", "4 1 Result", "5 5 Time", "6 3 Date", "7 1 Text"}
        << QList<int>{7, 6, 5, 4}
        << QStringList{"3 2 Result", "4 1 Result", "5 5 Time", "6 3 Date", "7 1 Text"};
}

// A new SMS-mailing form over two objects that a link object joins already gets its service
// fields there, and the link object and its table the ones it lacks; the form's view then works.
void tst_DesignerForms::smsFormOverExistingLink()
{
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, serviceFields);
    QFETCH(QStringList, fieldsAfter);

    QStringList columns;
    const QJsonObject link = messagesClientsLink(fields, &columns);
    QVERIFY(execute(Project, {"CREATE TABLE t3_4 (" + columns.join(", ") + ")"}));
    auto window = openMailingShop(link);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    boxAnswerer none({});

    createMailing(page);
    // No second link object: it would have taken the next id.
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(page->FindLinkObj(3, 4)->id, 6);
    const auto *form = static_cast<const omFormSMS *>(window->FindForm(id));
    QVERIFY(form);
    QCOMPARE((QList<int>{form->textFid, form->dateFid, form->timeFid, form->resultFid}),
             serviceFields);
    const QJsonObject stored = storedElement("VF", id);
    QCOMPARE((QList<int>{stored.value("textFid").toInt(), stored.value("dateFid").toInt(),
                         stored.value("timeFid").toInt(), stored.value("resFid").toInt()}),
             serviceFields);
    QStringList storedFields;
    QStringList expectedColumns{"f0", "f1", "f2"};
    const QJsonObject storedLink = storedElement("OL", 6);
    for (const QJsonValue &value : storedLink.value("FF").toObject().value("FL").toArray()) {
        const QJsonObject linkField = value.toObject();
        const int fid = linkField.value("id").toInt();
        if (fid <= 2)
            continue;
        storedFields << QStringLiteral("%1 %2 %3")
                            .arg(fid)
                            .arg(linkField.value("t").toInt())
                            .arg(linkField.value("n").toString());
        expectedColumns << QStringLiteral("f%1").arg(fid);
    }
    QCOMPARE(storedFields, fieldsAfter);
    QCOMPARE(tableColumns("t3_4"), expectedColumns);

    window->openSdiForm(id, -1, QString(), false);
    auto *view = qobject_cast<viewFormSMS *>(window->formWindows.value(id));
    QVERIFY(view);
    QTRY_VERIFY(!window->IsProgressVisible());
    auto *messages = view->findChild<areaList *>()->findChild<QTableView *>();
    QVERIFY(messages);
    QTRY_COMPARE(messages->model()->rowCount(), 2);
    QCOMPARE(none.seen, QStringList());
}

// The service fields a link object lacks cannot be added to its table: the form is refused with
// the reason, and the link object, its table and the structure file stay as they were.
void tst_DesignerForms::smsFormOverExistingLinkRefused()
{
    QStringList columns;
    const QJsonObject link = messagesClientsLink(QStringList(), &columns);
    // SQLite takes no more than 2000 columns.
    for (int i = 3; i < 2000; ++i)
        columns << QStringLiteral("c%1").arg(i);
    QVERIFY(execute(Project, {"CREATE TABLE t3_4 (" + columns.join(", ") + ")"}));
    auto window = openMailingShop(link);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    const QString before = DB::GetStructText(folder(Project));
    const QStringList items = itemTexts(find<QListWidget>(page, "listObjForm"));
    const int tableWidth = tableColumns("t3_4").size();

    boxAnswerer boxes({"OK"});
    createMailing(page);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("too many columns"), qPrintable(boxes.seen.first()));
    QCOMPARE(window->FindForm(id), nullptr);
    QCOMPARE(page->FindLinkObj(3, 4)->fields.size(), 2);
    QCOMPARE(itemTexts(find<QListWidget>(page, "listObjForm")), items);
    QCOMPARE(tableColumns("t3_4").size(), tableWidth);
    QCOMPARE(DB::GetStructText(folder(Project)), before);
}

void tst_DesignerForms::smsLinkObjectNotMade_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("error");
    QTest::newRow("an index bears the table's name")
        << QStringList{"CREATE INDEX t3_7 ON t3 (f1)"} << "there is already an index named t3_7";
    // SQLite takes no more than 2000 columns: the service columns find no room.
    QStringList columns{"f0 INTEGER PRIMARY KEY AUTOINCREMENT", "f1 INTEGER", "f2 INTEGER"};
    for (int i = 3; i < 2000; ++i)
        columns << QStringLiteral("c%1").arg(i);
    QTest::newRow("no room for the service columns")
        << QStringList{"CREATE TABLE t3_7 (" + columns.join(", ") + ")"} << "too many columns";
}

void tst_DesignerForms::smsLinkObjectNotMade()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, error);
    QVERIFY(execute(Project,
                    QStringList{"CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)"} + statements));
    auto window = openMessages();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    const QString before = DB::GetStructText(folder(Project));
    const QStringList items = itemTexts(find<QListWidget>(page, "listObjForm"));

    boxAnswerer boxes({"OK"});
    create(page, 6, "modalSMSForm",
           [](QDialog *dialog) { fillForm(dialog, "Mailing", "Messages", "Clients"); });
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains(error), qPrintable(boxes.seen.first()));

    // A form without its link object would refuse to work: nothing is added.
    QCOMPARE(page->FindLinkObj(3, 7), nullptr);
    QCOMPARE(window->FindForm(id), nullptr);
    QCOMPARE(page->ofOrder, (QList<int>{3, 7}));
    QCOMPARE(itemTexts(find<QListWidget>(page, "listObjForm")), items);
    QCOMPARE(DB::GetStructText(folder(Project)), before);
}

void tst_DesignerForms::editForm_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<QString>("message");
    QTest::newRow("renamed") << QString() << false << QString();
    QTest::newRow("name taken by a file")
        << "xOrders list" << false << "Cannot rename form. Maybe some of its templates are opened.";
    QTest::newRow("file not written") << QString() << true << "Error save structure";
}

void tst_DesignerForms::editForm()
{
    QFETCH(QString, blocker);
    QFETCH(bool, unwritable);
    QFETCH(QString, message);
    auto window = openFormsShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    if (!blocker.isEmpty()) {
        QFile file(folder(Project) + "/" + blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (unwritable)
        page->SetStructureFile(std::make_unique<unwritableFile>());
    auto *list = find<QListWidget>(page, "listObjForm");
    list->setCurrentRow(2);
    QCOMPARE(page->selectedOFId, 10);
    const QString before = DB::GetStructText(folder(Project));
    const int next = page->nextOFId;

    boxAnswerer boxes({"OK"});
    bool edited = false;
    bool objectLocked = false;
    whenModal("modalLinkForm", [&](QDialog *dialog) {
        objectLocked = !find<QComboBox>(dialog, "comboObject")->isEnabled() &&
                       find<QComboBox>(dialog, "comboObject")->currentText() == "Orders";
        QTest::keyClicks(find<QLineEdit>(dialog, "editPrefix"), "x");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        edited = true;
    });
    page->btnOFEdit->click();
    QTRY_VERIFY(edited);
    QTRY_VERIFY(!page->dialogOpen);
    QVERIFY(objectLocked);
    QCOMPARE(page->nextOFId, next);
    if (message.isEmpty()) {
        QVERIFY(boxes.seen.isEmpty());
    } else {
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().endsWith(message), qPrintable(boxes.seen.first()));
    }

    const omForm *form = window->FindForm(10);
    if (!blocker.isEmpty()) {
        QCOMPARE(DB::GetStructText(folder(Project)), before);
        QCOMPARE(form->PrefixedName(), QStringLiteral("Orders list"));
        QCOMPARE(itemTexts(list).at(2), QStringLiteral("Orders list"));
        QVERIFY(QFileInfo::exists(folder(Project) + "/Orders list/invoice.odt"));
        return;
    }
    // A changed form stays in memory when the file cannot be written; its folder follows it.
    QCOMPARE(form->PrefixedName(), QStringLiteral("xOrders list"));
    QCOMPARE(static_cast<const omFormLink *>(form)->view, 2);
    QCOMPARE(itemTexts(list).at(2), QStringLiteral("xOrders list"));
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("xOrders list"));
    QVERIFY(QFileInfo::exists(folder(Project) + "/xOrders list/invoice.odt"));
    QVERIFY(!QFileInfo::exists(folder(Project) + "/Orders list"));
    QVERIFY(lastAdminLine().endsWith("Edit form"));
    if (unwritable)
        QCOMPARE(DB::GetStructText(folder(Project)), before);
    else
        QCOMPARE(storedElement("VF", 10).value("pr").toString(), QStringLiteral("x"));
}

void tst_DesignerForms::copyForm_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("copied");
    QTest::newRow("list form") << 2 << true;
    QTest::newRow("balance form") << 3 << false;
    QTest::newRow("HTML form") << 4 << false;
    QTest::newRow("SMS-mailing form") << 5 << false;
}

void tst_DesignerForms::copyForm()
{
    QFETCH(int, row);
    QFETCH(bool, copied);
    auto window = openFormsShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");
    list->setCurrentRow(row);
    const int source = page->selectedOFId;
    const int id = page->nextOFId;
    const int forms = page->formList.size();
    QCOMPARE(page->actCopyForm->isVisible(), copied);

    if (!copied) {
        page->copyForm();
        QTest::qWait(50);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!page->dialogOpen);
        QCOMPARE(page->formList.size(), forms);
        QCOMPARE(page->nextOFId, id);
        return;
    }

    QString proposed;
    whenModal("modalLinkForm", [&](QDialog *dialog) {
        proposed = find<QLineEdit>(dialog, "editName")->text();
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    page->actCopyForm->trigger();
    QTRY_VERIFY(!proposed.isEmpty());
    QTRY_VERIFY(!page->dialogOpen);
    QCOMPARE(proposed, QStringLiteral("Orders list - copy"));
    const omForm *copy = window->FindForm(id);
    QVERIFY(copy);
    QCOMPARE(copy->PrefixedName(), proposed);
    QCOMPARE(copy->objectId, window->FindForm(source)->objectId);
    QCOMPARE(static_cast<const omFormLink *>(copy)->view, 2);
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(itemTexts(list).last(), proposed);
    QCOMPARE(list->selectedItems().first()->text(), proposed);
    QCOMPARE(storedElement("VF", id).value("n").toString(), proposed);
    // A copy starts without document templates.
    QVERIFY(!QFileInfo::exists(folder(Project) + "/" + proposed));
    QVERIFY(lastAdminLine().endsWith("Create form"));
}

void tst_DesignerForms::copyToAnotherObject_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("list form with a child list") << 10;
    QTest::newRow("form of table") << 11;
}

// A copy made for another object names only that object's fields, and no child list of the
// object it was copied from.
void tst_DesignerForms::copyToAnotherObject()
{
    QFETCH(int, source);
    auto window = openCopyShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");
    const QList<QListWidgetItem *> items =
        list->findItems(source == 10 ? "Orders list" : "Orders table", Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
    QCOMPARE(page->selectedOFId, source);
    const int id = page->nextOFId;

    QStringList columnsShown;
    QStringList columnChoices;
    QStringList rowChoices;
    bool saved = false;
    whenModal("modalLinkForm", [&](QDialog *dialog) {
        choose(find<QComboBox>(dialog, "comboObject"), "Visits");
        auto *columns = find<QListWidget>(dialog, "listFields");
        columnsShown = itemTexts(columns);
        if (auto *box = dialog->findChild<QComboBox *>("boxColumn")) {
            for (int i = 0; i < box->count(); ++i)
                columnChoices << box->itemText(i);
            auto *rows = find<QComboBox>(dialog, "boxRow");
            for (int i = 0; i < rows->count(); ++i)
                rowChoices << rows->itemText(i);
            box->setCurrentIndex(box->findText("When"));
            rows->setCurrentIndex(rows->findText("Who"));
        }
        auto *tools = find<QListWidget>(dialog, "listToolbox");
        const QList<QListWidgetItem *> note = tools->findItems("Note", Qt::MatchExactly);
        if (!note.isEmpty()) {
            const QPoint at = tools->visualItemRect(note.first()).center();
            QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tools->viewport(), Qt::LeftButton, {}, at);
        }
        find<QToolButton>(dialog, "ctrl_Save")->click();
        saved = !dialog->isVisible();
        if (!saved)
            dialog->reject();
    });
    page->actCopyForm->trigger();
    QTRY_VERIFY(!page->dialogOpen);
    QVERIFY(columnsShown.isEmpty());
    QVERIFY(saved);

    const QJsonObject copy = storedElement("VF", id);
    QCOMPARE(copy.value("oid").toInt(), 3);
    QCOMPARE(copy.value("FF").toArray().size(), 1);
    QCOMPARE(copy.value("FF").toArray().first().toObject().value("id").toInt(), 1);
    QVERIFY(copy.value("CC").toArray().isEmpty());
    QVERIFY(static_cast<const omFormLink *>(window->FindForm(id))->children.isEmpty());
    if (source == 11) {
        // The boxes offer the fields of Visits alone.
        QCOMPARE(columnChoices, (QStringList{"", "When"}));
        QCOMPARE(rowChoices, (QStringList{"", "Who"}));
        QCOMPARE(copy.value("cfid").toInt(), 3);
        QCOMPARE(copy.value("rfid").toInt(), 2);
    }
    // The form copied keeps what it had.
    const QJsonObject original = storedElement("VF", source);
    QCOMPARE(original.value("oid").toInt(), 2);
    QCOMPARE(original.value("CC").toArray().size(), source == 10 ? 1 : 0);
    if (source == 11)
        QCOMPARE(original.value("cfid").toInt(), 2);
}

// A result form stored without fields of its object keeps its result columns through the
// next save of the structure.
void tst_DesignerForms::resultFormWithoutFields()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    const QJsonObject results{{"nrfid", 3},
                              {"rt", 1},
                              {"RL", QJsonArray{QJsonObject{{"id", 1}, {"n", "Paid"}},
                                                QJsonObject{{"id", 2}, {"n", "Owed"}}}}};
    QJsonObject json = structure(QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")})},
                                 QJsonArray{QJsonObject{{"t", 2},
                                                        {"id", 10},
                                                        {"n", "Balances"},
                                                        {"oid", 1},
                                                        {"FF", QJsonArray()},
                                                        {"RF", results}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,10");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    auto window = openProjectWindow(Project);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);

    // Any change of the structure writes every form again.
    projectChecks::edit(page, 1, "modalObjList",
                        [](QDialog *dialog) { find<QToolButton>(dialog, "ctrl_Save")->click(); });
    const QJsonArray columns = storedElement("VF", 10).value("RF").toObject().value("RL").toArray();
    QCOMPARE(columns.size(), 2);
    QCOMPARE(columns.at(0).toObject().value("n").toString(), QStringLiteral("Paid"));
    QCOMPARE(columns.at(1).toObject().value("n").toString(), QStringLiteral("Owed"));
    QCOMPARE(storedElement("VF", 10).value("RF").toObject().value("nrfid").toInt(), 3);
}

std::unique_ptr<MainWindow> tst_DesignerForms::openMailingShop(const QJsonObject &link)
{
    if (!execute(Project,
                 {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT)",
                  "INSERT INTO t1 (f1, f2, f3) VALUES ('smsru', 'api_id=A', 'pw')",
                  "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                  "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, f3 TEXT)",
                  "INSERT INTO t3 (f1, f3) VALUES ('Hello', 'Hi'), ('Bye', 'See you')",
                  "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 INTEGER, "
                  "f4 INTEGER)",
                  "INSERT INTO t4 (f1, f2, f3) VALUES ('Ann', '+100', 1), ('Bob', '+200', 1)",
                  "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}))
        return nullptr;
    const QJsonObject shown{{"d", 1}, {"tab", 1}};
    const QJsonArray forms{QJsonObject{{"t", 5},      {"id", 10},    {"n", "Old"},
                                       {"oid", 3},    {"ttf", 9},    {"roid", 4},
                                       {"rpfid", 2},  {"rgfid", 9},  {"textFid", 9},
                                       {"dateFid", 4}, {"timeFid", 5}, {"resFid", 6}}};
    QJsonArray elements{
        object(1, "SMS gateways",
               QJsonArray{field(1, 1, "Name", shown), field(2, 1, "Parameters", shown),
                          field(3, 1, "Password", shown)}),
        object(2, "Relays", QJsonArray{field(1, 1, "Name", shown)}),
        object(3, "Messages",
               QJsonArray{field(1, 1, "Title", shown), field(2, 3, "Sent", shown),
                          field(3, 1, "Template", shown)}),
        object(4, "Clients",
               QJsonArray{field(1, 1, "Name", shown), field(2, 1, "Phone", shown),
                          field(3, 10, "Gateway", {{"d", 1}, {"oid", 1}}),
                          field(4, 10, "Relay", {{"d", 1}, {"oid", 2}})}),
        object(5, "clients", QJsonArray{field(1, 1, "Name", shown)})};
    if (!link.isEmpty())
        elements.append(link);
    QJsonObject json = structure(elements, forms);
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", link.isEmpty()
                              ? QStringLiteral("1,2,3,4,5,10")
                              : QStringLiteral("1,2,3,4,5,%1,10").arg(link.value("id").toInt()));
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

// Cancel takes no id; the length limit of the source; the pictures of "_resource" in the
// formatted text; what is stored and shown again.
void tst_DesignerForms::htmlDesigner()
{
    auto window = openMessages();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    QVERIFY(QDir(folder(Project)).mkpath("_resource"));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder(Project) + "/_resource/logo.png"));
    const int id = page->nextOFId;

    create(page, 5, "modalHtmlForm", [](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Page");
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(page->nextOFId, id);
    QCOMPARE(window->FindForm(id), nullptr);

    const QString html = "<p><img src=\"pictures/logo.png\"/><img src=\"http://127.0.0.1:9/none.png\"/></p>";
    QSize resolved;
    bool webResolved = true;
    bool limitKept = false;
    create(page, 5, "modalHtmlForm", [&](QDialog *dialog) {
        auto *source = find<QPlainTextEdit>(dialog, "textSource");
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        // 51,199 characters after trimming are saved, 51,200 are not.
        source->setPlainText(" \n" + QString(51198, 'a'));
        source->moveCursor(QTextCursor::End);
        QTest::keyClick(source, Qt::Key_B);
        const bool fits = save->isEnabled();
        QTest::keyClick(source, Qt::Key_C);
        const bool tooLong = !save->isEnabled();
        QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
        limitKept = fits && tooLong && dialog->isVisible();

        source->clear();
        QTest::keyClicks(source, html);
        clickTab(find<QTabWidget>(dialog, "tabWidget_Html"), 1);
        QTextDocument *document = find<QTextBrowser>(dialog, "textFormatted")->document();
        resolved = document->resource(QTextDocument::ImageResource, QUrl("pictures/logo.png"))
                       .value<QImage>()
                       .size();
        webResolved = !document->resource(QTextDocument::ImageResource,
                                          QUrl("http://127.0.0.1:9/none.png"))
                           .isNull();
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), " Web  page ");
        QTest::keyClicks(find<QLineEdit>(dialog, "editGroup"), "Site");
        QTest::mouseClick(find<QPushButton>(dialog, "radio_ViewWindowTop"), Qt::LeftButton);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QVERIFY(limitKept);
    QCOMPARE(resolved, QSize(4, 3));
    QVERIFY(!webResolved);
    QCOMPARE(page->nextOFId, id + 1);
    const QJsonObject stored = storedElement("VF", id);
    QCOMPARE(stored.value("t").toInt(), 4);
    QCOMPARE(stored.value("n").toString(), QStringLiteral("Web page"));
    QCOMPARE(stored.value("g").toString(), QStringLiteral("Site"));
    QCOMPARE(stored.value("v").toInt(), 3);
    QCOMPARE(stored.value("src").toString(), html);

    QString name;
    QString source;
    bool onTop = false;
    projectChecks::edit(page, id, "modalHtmlForm", [&](QDialog *dialog) {
        name = find<QLineEdit>(dialog, "editName")->text();
        source = find<QPlainTextEdit>(dialog, "textSource")->toPlainText();
        onTop = find<QPushButton>(dialog, "radio_ViewWindowTop")->isChecked() &&
                !find<QPushButton>(dialog, "radio_ViewUsual")->isChecked();
        QTest::mouseClick(find<QPushButton>(dialog, "radio_ViewWindow"), Qt::LeftButton);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(name, QStringLiteral("Web page"));
    QCOMPARE(source, html);
    QVERIFY(onTop);
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(storedElement("VF", id).value("v").toInt(), 2);
}

// A new SMS-mailing form over a project with messages, clients and SMS gateways: what the
// designer offers, what Save stores with the new link object, editing that form and one
// whose fields are gone, and the form in its view.
void tst_DesignerForms::smsDesigner()
{
    auto window = openMailingShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    boxAnswerer none({});

    int tabs = 0;
    QStringList objects;
    QList<int> caseIds;
    QString nameGiven;
    QStringList templates;
    QStringList phones;
    QStringList gateways;
    create(page, 6, "modalSMSForm", [&](QDialog *dialog) {
        tabs = find<QTabWidget>(dialog, "tabWidget_RecipientService")->count();
        objects = comboTexts(dialog, "boxObj");
        auto *box = find<QComboBox>(dialog, "boxObj");
        caseIds << box->itemData(box->findText("Clients", Qt::MatchExactly | Qt::MatchCaseSensitive)).toInt()
                << box->itemData(box->findText("clients", Qt::MatchExactly | Qt::MatchCaseSensitive)).toInt();
        choose(box, "Messages");
        nameGiven = find<QLineEdit>(dialog, "editPrefix")->text() + "|" +
                    find<QLineEdit>(dialog, "editName")->text();
        templates = comboTexts(dialog, "boxTextTemplateFid");
        choose(find<QComboBox>(dialog, "boxRecipObj"), "Clients");
        phones = comboTexts(dialog, "boxRecipPhone");
        gateways = comboTexts(dialog, "boxRecipGateway");
        choose(find<QComboBox>(dialog, "boxTextTemplateFid"), "Template");
        choose(find<QComboBox>(dialog, "boxRecipPhone"), "Phone");
        choose(find<QComboBox>(dialog, "boxRecipGateway"), "Gateway");
        auto *name = find<QLineEdit>(dialog, "editName");
        name->clear();
        QTest::keyClicks(name, "Mailing");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(tabs, 1);
    QCOMPARE(objects, (QStringList{"", "Clients", "clients", "Messages", "Relays", "SMS gateways"}));
    QCOMPARE(caseIds, (QList<int>{4, 5}));
    QCOMPARE(nameGiven, QStringLiteral("_|Messages"));
    QCOMPARE(templates, (QStringList{"", "Title", "Template"}));
    QCOMPARE(phones, (QStringList{"", "Name", "Phone"}));
    QCOMPARE(gateways, (QStringList{"", "Gateway"}));

    // The form, then the link object the designer made for it.
    const omObject *link = page->FindLinkObj(3, 4);
    QVERIFY(link);
    QCOMPARE(link->id, id + 1);
    QCOMPARE(page->nextOFId, id + 2);
    const QJsonObject stored = storedElement("VF", id);
    QCOMPARE(stored.value("pr").toString() + stored.value("n").toString(),
             QStringLiteral("_Mailing"));
    QStringList keys;
    for (const char *key :
         {"oid", "ttf", "roid", "rpfid", "rgfid", "textFid", "dateFid", "timeFid", "resFid"})
        keys << QStringLiteral("%1=%2").arg(key).arg(stored.value(key).toInt(-1));
    QCOMPARE(keys, (QStringList{"oid=3", "ttf=3", "roid=4", "rpfid=2", "rgfid=3", "textFid=3",
                                "dateFid=4", "timeFid=5", "resFid=6"}));
    const QJsonObject storedLink = storedElement("OL", id + 1);
    QStringList linkFields;
    for (const QJsonValue &value : storedLink.value("FF").toObject().value("FL").toArray())
        linkFields << QString::number(value.toObject().value("id").toInt()) + " " +
                          value.toObject().value("n").toString();
    QCOMPARE(linkFields,
             (QStringList{"1 Messages", "2 Clients", "3 Text", "4 Date", "5 Time", "6 Result"}));

    // Editing offers the link object's fields and shows the stored ones.
    QStringList serviceTexts;
    QStringList serviceShown;
    bool locked = false;
    projectChecks::edit(page, id, "modalSMSForm", [&](QDialog *dialog) {
        locked = find<QTabWidget>(dialog, "tabWidget_RecipientService")->count() == 2 &&
                 !find<QComboBox>(dialog, "boxObj")->isEnabled() &&
                 !find<QComboBox>(dialog, "boxRecipObj")->isEnabled();
        serviceTexts = comboTexts(dialog, "boxServiceText") + comboTexts(dialog, "boxServiceDate") +
                       comboTexts(dialog, "boxServiceTime");
        for (const char *box : {"boxTextTemplateFid", "boxRecipPhone", "boxRecipGateway",
                                "boxServiceText", "boxServiceDate", "boxServiceTime",
                                "boxServiceResult"})
            serviceShown << find<QComboBox>(dialog, box)->currentText();
        QTest::keyClicks(find<QLineEdit>(dialog, "editGroup"), "News");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QVERIFY(locked);
    QCOMPARE(serviceTexts, (QStringList{"Text", "Result", "Date", "Time"}));
    QCOMPARE(serviceShown,
             (QStringList{"Template", "Phone", "Gateway", "Text", "Date", "Time", "Result"}));
    QCOMPARE(storedElement("VF", id).value("g").toString(), QStringLiteral("News"));
    QCOMPARE(storedElement("VF", id).value("resFid").toInt(), 6);
    QCOMPARE(page->nextOFId, id + 2);

    // Fields its objects no longer have are shown as none and stored as not set.
    QList<int> shownIndexes;
    projectChecks::edit(page, 10, "modalSMSForm", [&](QDialog *dialog) {
        for (const char *box : {"boxTextTemplateFid", "boxRecipPhone", "boxRecipGateway",
                                "boxServiceText", "boxServiceDate"})
            shownIndexes << find<QComboBox>(dialog, box)->currentIndex();
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(shownIndexes, (QList<int>{-1, 2, -1, -1, 0}));
    const QJsonObject old = storedElement("VF", 10);
    // Not set is not written.
    QCOMPARE(old.value("ttf").toInt(-1), -1);
    QCOMPARE(old.value("rpfid").toInt(), 2);
    QCOMPARE(old.value("rgfid").toInt(-1), -1);
    QCOMPARE(old.value("textFid").toInt(-1), -1);
    QCOMPARE(old.value("dateFid").toInt(), 4);
    QCOMPARE(none.seen, QStringList());

    window->openSdiForm(id, -1, QString(), false);
    auto *view = qobject_cast<viewFormSMS *>(window->formWindows.value(id));
    QVERIFY(view);
    QTRY_VERIFY(!window->IsProgressVisible());
    auto *messages = view->findChild<areaList *>()->findChild<QTableView *>();
    QVERIFY(messages);
    QTRY_COMPARE(messages->model()->rowCount(), 2);
    QCOMPARE(none.seen, QStringList());
}

void tst_DesignerForms::nameMarked_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("formId");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::newRow("HTML form, name of blanks") << "modalHtmlForm" << 0 << "" << "   ";
    QTest::newRow("SMS-mailing form, name of blanks") << "modalSMSForm" << 0 << "x" << "   ";
    QTest::newRow("HTML form, new prefix makes a taken name") << "modalHtmlForm" << 12 << "x" << "";
    QTest::newRow("SMS-mailing form, new prefix makes a taken name")
        << "modalSMSForm" << 13 << "x" << "";
}

// A refused name marks the name field and keeps the dialog open, without a message box; the
// stored form stays as it was.
void tst_DesignerForms::nameMarked()
{
    QFETCH(QString, editor);
    QFETCH(int, formId);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    auto window = openFormsShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    const QString before = DB::GetStructText(folder(Project));
    boxAnswerer none({});

    bool marked = false;
    const auto act = [&](QDialog *dialog) {
        if (auto *objects = dialog->findChild<QComboBox *>("boxObj"); objects && objects->isEnabled()) {
            choose(objects, "Orders");
            choose(find<QComboBox>(dialog, "boxRecipObj"), "Clients");
        }
        auto *edit = find<QLineEdit>(dialog, "editName");
        if (!name.isEmpty()) {
            edit->clear();
            QTest::keyClicks(edit, name);
        }
        QTest::keyClicks(find<QLineEdit>(dialog, "editPrefix"), prefix);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        marked = dialog->isVisible() && pinked(edit) && dialog->focusWidget() == edit;
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    };
    if (formId)
        projectChecks::edit(page, formId, editor, act);
    else
        create(page, editor == "modalHtmlForm" ? 5 : 6, editor, act);
    QVERIFY(marked);
    QCOMPARE(none.seen, QStringList());
    QCOMPARE(page->nextOFId, id);
    QCOMPARE(DB::GetStructText(folder(Project)), before);
}

void tst_DesignerForms::cleanupTestCase()
{
    waitForLineEditFades();
}

QTEST_MAIN(tst_DesignerForms)
#include "tst_designerforms.moc"
