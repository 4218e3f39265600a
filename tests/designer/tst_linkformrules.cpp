// The list-form and result-form designers' rules without widgets: names, tab and button
// keys, the child objects of the column panel, making columns and fields, dropping columns
// without a field, and where a row of the result form's field list stands in the form; and
// those of the HTML and SMS-mailing form designers.
#include "structure/linkformrules.h"
#include "structure/messageformrules.h"
#include "structure/resultelementrules.h"
#include "structure/resultformrules.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformresflinkfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"
#include "model/omtimefield.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Objects made here and deleted with it.
class ownStructure : public projectStructure
{
public:
    ~ownStructure() override { qDeleteAll(objects); }
    QList<omObject *> Objects() const override { return objects; }

    omObject *add(int id, const QString &name, int type = Enums::OT_List)
    {
        auto *object = new omObject(id, name, 1);
        object->type = type;
        objects << object;
        return object;
    }
    static void link(omObject *object, int fieldId, int target)
    {
        auto *field = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, fieldId, QStringLiteral("L%1").arg(fieldId)));
        field->objectId = target;
        field->innerLink = true;
        object->AppendField(field);
    }

    QList<omObject *> objects;
};

omFormChild *child(const QString &name, int objectId, int relation)
{
    auto *entry = new omFormChild;
    entry->name = name;
    entry->childObjectId = objectId;
    entry->relation = relation;
    return entry;
}
} // namespace

class tst_LinkFormRules : public QObject
{
    Q_OBJECT
private slots:
    void nameRefused_data();
    void nameRefused();
    void tabTitles();
    void keysOf_data();
    void keysOf();
    void childObjects();
    void makeColumn_data();
    void makeColumn();
    void dropMissingColumns();
    void tableCandidates_data();
    void tableCandidates();
    void resultNameRefused_data();
    void resultNameRefused();
    void makeResultField_data();
    void makeResultField();
    void resultRows_data();
    void resultRows();
    void elementNames_data();
    void elementNames();
    void calcSources();
    void calcFields();
    void htmlSourceFits();
    void resourcePictures_data();
    void resourcePictures();
    void gatewayFields();
};

void tst_LinkFormRules::nameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("free") << "_Orders" << false;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("taken by an object") << "Clients" << true;
    QTest::newRow("taken by a form") << "_Orders list" << true;
    QTest::newRow("other letter case") << "clients" << false;
    QTest::newRow("project folder") << "." << true;
    QTest::newRow("its parent") << ".." << true;
    QTest::newRow("three dots") << "..." << false;
}

void tst_LinkFormRules::nameRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QCOMPARE(linkFormRules::NameRefused(name, {"Clients", "_Orders list"}), refused);
}

void tst_LinkFormRules::tabTitles()
{
    omObject object(1, "Clients", 1);
    object.detailTabs = "Main, Calls,Notes";
    const QMap<int, QString> titles = linkFormRules::TabTitles(&object);
    QCOMPARE(titles.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(titles.values(), (QStringList{"Main", "Calls", "Notes", "4", "5", "6", "7", "8"}));
    QCOMPARE(linkFormRules::TabTitles(nullptr).value(1), QStringLiteral("1"));
}

void tst_LinkFormRules::keysOf_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("in the order given") << QStringList{"C", "A"} << QList<int>{3, 1};
    QTest::newRow("equal titles give the lower key") << QStringList{"B"} << QList<int>{2};
    QTest::newRow("both equal ones ticked") << QStringList{"B", "B"} << QList<int>{2, 2};
    QTest::newRow("unknown gives 0") << QStringList{"Z"} << QList<int>{0};
    QTest::newRow("none") << QStringList{} << QList<int>{};
}

void tst_LinkFormRules::keysOf()
{
    QFETCH(QStringList, ticked);
    QFETCH(QList<int>, keys);
    const QMap<int, QString> titles{{1, "A"}, {2, "B"}, {3, "C"}, {4, "B"}};
    QCOMPARE(linkFormRules::KeysOf(titles, ticked), keys);
}

void tst_LinkFormRules::childObjects()
{
    ownStructure structure;
    structure.add(1, "Clients");
    omObject *calls = structure.add(2, "Calls");
    omObject *groups = structure.add(3, "Groups");
    omObject *link = structure.add(4, "Clients-Groups", Enums::OT_Link);
    link->prefix = "~";
    ownStructure::link(link, 1, 1);
    ownStructure::link(link, 2, 3);
    omObject *lonely = structure.add(5, "Lonely");

    omFormLink form(10, "Clients list", 1);
    form.children = {child("Calls", 2, Enums::Rel_Subordinated),
                     child("Gone", 99, Enums::Rel_Subordinated),
                     child("Groups", 3, Enums::Rel_Equal), child("Lonely", 5, Enums::Rel_Equal)};
    const QMultiMap<QString, omObject *> children = linkFormRules::ChildObjects(form, structure);
    QCOMPARE(children.keys(), (QStringList{"Calls", "Groups", "Lonely", "~Clients-Groups"}));
    QCOMPARE(children.value("Calls"), calls);
    QCOMPARE(children.value("Groups"), groups);
    QCOMPARE(children.value("Lonely"), lonely);
    QCOMPARE(children.value("~Clients-Groups"), link);
}

void tst_LinkFormRules::makeColumn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("innerType");
    QTest::addColumn<bool>("made");
    QTest::addColumn<int>("madeInner");
    QTest::newRow("string") << 1 << -1 << true << -1;
    QTest::newRow("executable") << 28 << -1 << false << -1;
    QTest::newRow("label") << 20 << -1 << false << -1;
    QTest::newRow("link to a switch") << 26 << 8 << true << 8;
    QTest::newRow("broken link") << 26 << -1 << true << -1;
}

void tst_LinkFormRules::makeColumn()
{
    QFETCH(int, type);
    QFETCH(int, innerType);
    QFETCH(bool, made);
    QFETCH(int, madeInner);
    std::unique_ptr<omField> field(omField::createField(Enums::FieldType(type), 7, "F"));
    std::unique_ptr<omField> inner(
        innerType < 0 ? nullptr : omField::createField(Enums::FieldType(innerType), 3, "I"));
    std::unique_ptr<omFormLinkField> column(linkFormRules::MakeColumn(field.get(), inner.get()));
    QCOMPARE(bool(column), made);
    if (!column)
        return;
    QCOMPARE(column->id, 7);
    QCOMPARE(int(column->type), type);
    if (type != Enums::FT_FieldLink)
        return;
    const omFormLinkField *made2 = static_cast<omFormLinkFLinkField *>(column.get())->InnerField();
    QCOMPARE(made2 ? int(made2->type) : -1, madeInner);
    // The inner column stands for the outer field.
    if (made2)
        QCOMPARE(made2->id, 7);
}

void tst_LinkFormRules::dropMissingColumns()
{
    omObject object(1, "Clients", 1);
    object.AppendField(omField::createField(Enums::FT_String, 1, "A"));
    object.AppendField(omField::createField(Enums::FT_String, 3, "C"));
    omFormLink form(10, "List", 1);
    for (const int id : {1, 2, 3, 4})
        form.columns << omFormLinkField::createField(Enums::FT_String, id);
    linkFormRules::DropMissingColumns(form, &object);
    QList<int> ids;
    for (const omFormLinkField *column : qAsConst(form.columns))
        ids << column->id;
    QCOMPARE(ids, (QList<int>{1, 3}));
}

void tst_LinkFormRules::tableCandidates_data()
{
    QTest::addColumn<int>("tableType");
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("names");
    const QStringList values{"Day", "Amount", "Client", "Start", "Slot", "Code", "Sum"};
    QTest::newRow("period fixed: columns")
        << 0 << int(linkFormRules::TableColumn) << QStringList{"Day"};
    QTest::newRow("period fixed: rows")
        << 0 << int(linkFormRules::TableRow) << QStringList{"Client", "Start", "Slot"};
    QTest::newRow("period fixed: values") << 0 << int(linkFormRules::TableValue) << values;
    QTest::newRow("day fixed: columns")
        << 1 << int(linkFormRules::TableColumn) << QStringList{"Slot"};
    QTest::newRow("day fixed: rows") << 1 << int(linkFormRules::TableRow) << QStringList{"Client"};
    QTest::newRow("day fixed: values") << 1 << int(linkFormRules::TableValue) << values;
    QTest::newRow("objects: columns")
        << 2 << int(linkFormRules::TableColumn) << QStringList{"Client"};
    QTest::newRow("objects: rows") << 2 << int(linkFormRules::TableRow) << QStringList{"Client"};
    QTest::newRow("unknown type") << 7 << int(linkFormRules::TableColumn) << QStringList();
}

void tst_LinkFormRules::tableCandidates()
{
    QFETCH(int, tableType);
    QFETCH(int, role);
    QFETCH(QStringList, names);
    omObject object(1, "Visits", 12);
    object.AppendField(omField::createField(Enums::FT_Date, 1, "Day"));
    object.AppendField(omField::createField(Enums::FT_Number, 2, "Amount"));
    object.AppendField(omField::createField(Enums::FT_Text, 3, "Notes"));
    object.AppendField(omField::createField(Enums::FT_Object, 4, "Client"));
    object.AppendField(omField::createField(Enums::FT_Time, 5, "Start"));
    auto *slot = static_cast<omTimeField *>(omField::createField(Enums::FT_Time, 6, "Slot"));
    slot->view = Enums2::TimeV_List;
    object.AppendField(slot);
    auto *secret = static_cast<omStringField *>(omField::createField(Enums::FT_String, 7, "Pin"));
    secret->subtype = Enums::ST_Password;
    object.AppendField(secret);
    object.AppendField(omField::createField(Enums::FT_String, 8, "Code"));
    object.AppendField(omField::createField(Enums::FT_Label, 9, "Caption"));
    object.AppendField(omField::createField(Enums::FT_Calculation, 10, "Sum"));
    object.AppendField(omField::createField(Enums::FT_Group, 11, "Block"));
    QStringList found;
    for (const omField *field :
         linkFormRules::TableCandidates(&object, tableType, linkFormRules::TableRole(role)))
        found << field->name;
    QCOMPARE(found, names);
    QVERIFY(linkFormRules::TableCandidates(nullptr, 0, linkFormRules::TableValue).isEmpty());
}

void tst_LinkFormRules::resultNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("refused");
    QTest::newRow("free") << "_Sums" << "" << false;
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("taken by an object") << "Clients" << "" << true;
    QTest::newRow("the name it was loaded with") << "_Orders list" << "_Orders list" << false;
    // A new prefix before an unchanged name is tested as any other change.
    QTest::newRow("new prefix gives a taken name") << "_Orders list" << "xOrders list" << true;
    QTest::newRow("project folder") << "." << "" << true;
    QTest::newRow("its parent") << ".." << "Sums" << true;
}

void tst_LinkFormRules::resultNameRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, loaded);
    QFETCH(bool, refused);
    QCOMPARE(resultFormRules::NameRefused(name, loaded, {"Clients", "_Orders list"}), refused);
}

void tst_LinkFormRules::makeResultField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("innerType");
    QTest::addColumn<int>("madeType");
    QTest::addColumn<int>("madeInner");
    for (const int type : {1, 2, 3, 8, 9, 10, 21, 24})
        QTest::addRow("type %d", type) << type << -1 << type << -1;
    for (const int type : {4, 5, 22, 25, 28, 29})
        QTest::addRow("type %d gives none", type) << type << -1 << -1 << -1;
    QTest::newRow("link to a number") << 26 << 2 << 26 << 2;
    QTest::newRow("link to a text") << 26 << 4 << 26 << -1;
    QTest::newRow("broken link") << 26 << -1 << 26 << -1;
}

void tst_LinkFormRules::makeResultField()
{
    QFETCH(int, type);
    QFETCH(int, innerType);
    QFETCH(int, madeType);
    QFETCH(int, madeInner);
    std::unique_ptr<omField> field(omField::createField(Enums::FieldType(type), 7, "F"));
    std::unique_ptr<omField> inner(
        innerType < 0 ? nullptr : omField::createField(Enums::FieldType(innerType), 3, "I"));
    std::unique_ptr<omFormResField> made(resultFormRules::MakeField(field.get(), inner.get()));
    QCOMPARE(made ? int(made->type) : -1, madeType);
    if (!made)
        return;
    QCOMPARE(made->id, 7);
    if (type != Enums::FT_FieldLink)
        return;
    const omFormResField *madeInnerField =
        static_cast<omFormResFLinkField *>(made.get())->InnerField();
    QCOMPARE(madeInnerField ? int(madeInnerField->type) : -1, madeInner);
    // The inner field stands for the outer field.
    if (madeInnerField)
        QCOMPARE(madeInnerField->id, 7);
}

void tst_LinkFormRules::resultRows_data()
{
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("insertAt");
    QTest::addColumn<int>("movedTo");
    const QList<int> plain{1, 2, 3, 4};
    QTest::newRow("first after the third") << plain << plain << 0 << 3 << 3 << 2;
    QTest::newRow("last to the top") << plain << plain << 3 << 0 << 0 << 0;
    QTest::newRow("onto itself") << plain << plain << 1 << 1 << 1 << -1;
    QTest::newRow("to the end") << plain << plain << 0 << 4 << 4 << 3;
    // Field 9 has no row: rows stand for fields 1, 2, 3 at indexes 0, 2, 3.
    const QList<int> hidden{1, 9, 2, 3};
    const QList<int> shown{1, 2, 3};
    QTest::newRow("row before a hidden field") << hidden << shown << 2 << 1 << 2 << 2;
    QTest::newRow("first before the last row") << hidden << shown << 0 << 2 << 3 << 2;
    QTest::newRow("past the last row") << hidden << shown << 0 << 3 << 4 << 3;
}

void tst_LinkFormRules::resultRows()
{
    QFETCH(QList<int>, fields);
    QFETCH(QList<int>, rows);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, insertAt);
    QFETCH(int, movedTo);
    QCOMPARE(resultFormRules::IndexAtRow(fields, rows, to), insertAt);
    QCOMPARE(resultFormRules::MovedIndex(fields, rows, from, to), movedTo);
    if (movedTo < 0)
        return;
    // The moved field lands before the field of row to, as the rows show it.
    const int moved = rows.at(from);
    fields.move(fields.indexOf(moved), movedTo);
    if (to < rows.size())
        QCOMPARE(fields.indexOf(moved) + 1, fields.indexOf(rows.at(to)));
    else
        QCOMPARE(fields.last(), moved);
}


void tst_LinkFormRules::elementNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefixed");
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("refused");
    QTest::newRow("free") << "Total" << "_Total" << "" << false << false;
    QTest::newRow("blanks") << "  " << "" << "" << true << true;
    QTest::newRow("field of the object") << "Name" << "Name" << "" << true << true;
    QTest::newRow("other column") << "Sum" << "Sum" << "Total" << true << true;
    QTest::newRow("final calculation") << "Twice" << "_Twice" << "" << true << true;
    // The edited column's own name is marked as any taken name, and Save keeps it.
    QTest::newRow("own name") << "Total" << "Total" << "Total" << true << false;
    QTest::newRow("case differs") << "sum" << "sum" << "" << false << false;
}

void tst_LinkFormRules::elementNames()
{
    QFETCH(QString, name);
    QFETCH(QString, prefixed);
    QFETCH(QString, own);
    QFETCH(bool, marked);
    QFETCH(bool, refused);
    const QStringList taken{"Name", "Sum", "Total", "_Twice"};
    QCOMPARE(resultElementRules::NameMarked(prefixed, taken), marked);
    QCOMPARE(resultElementRules::NameRefused(name, prefixed, own, taken), refused);
}

void tst_LinkFormRules::calcSources()
{
    ownStructure structure;
    structure.add(0, "System");
    structure.add(5, "b");
    structure.add(6, "A");
    structure.add(7, "a");
    structure.add(8, "Pairs", Enums::OT_Link);
    // Two objects of one prefixed name are both offered.
    structure.add(9, "A");
    QList<QPair<QString, int>> expected{{"A", 6}, {"A", 9}, {"a", 7}, {"b", 5}};
    QCOMPARE(resultElementRules::SourceObjects(structure), expected);

    ownStructure onlyLinks;
    onlyLinks.add(0, "System");
    onlyLinks.add(3, "Pairs", Enums::OT_Link);
    QVERIFY(resultElementRules::SourceObjects(onlyLinks).isEmpty());
}

void tst_LinkFormRules::calcFields()
{
    ownStructure structure;
    structure.add(1, "Clients");
    omObject *other = structure.add(2, "Shops");
    omObject *orders = structure.add(3, "Orders");
    ownStructure::link(orders, 1, 1);
    orders->AppendField(omField::createField(Enums::FT_Number, 2, "Amount"));
    ownStructure::link(orders, 3, 2);
    ownStructure::link(orders, 4, 1);
    orders->AppendField(omField::createField(Enums::FT_Text, 5, "Note"));
    orders->AppendField(omField::createField(Enums::FT_Date, 6, "Day"));
    orders->AppendField(omField::createField(Enums::FT_Calculation, 7, "Net"));
    // Shops' own Object field to Clients, reached through Orders' field 3.
    ownStructure::link(other, 1, 1);
    const auto fieldLink = [&](int id, int through, int target) {
        auto *field = static_cast<omFieldLinkField *>(
            omField::createField(Enums::FT_FieldLink, id, QStringLiteral("FL%1").arg(id)));
        field->linkFid = through;
        field->linkedFid = target;
        orders->AppendField(field);
    };
    fieldLink(8, 3, 1);
    // Through a field that is no Object field, and to a field that links nowhere useful.
    fieldLink(9, 2, 1);
    fieldLink(10, 1, 1);
    QStringList links;
    for (const omField *field : resultElementRules::LinkFields(structure, orders, 1))
        links << field->name;
    QCOMPARE(links, (QStringList{"L1", "L4", "FL8"}));
    QVERIFY(resultElementRules::LinkFields(structure, nullptr, 1).isEmpty());
    QStringList summed;
    for (const omField *field : resultElementRules::SummedFields(orders))
        summed << field->name;
    QCOMPARE(summed, (QStringList{"Amount", "Net"}));
}

void tst_LinkFormRules::htmlSourceFits()
{
    QVERIFY(messageFormRules::HtmlSourceFits(QString(51199, 'a')));
    QVERIFY(messageFormRules::HtmlSourceFits(" \n" + QString(51199, 'a') + "\t "));
    QVERIFY(!messageFormRules::HtmlSourceFits(QString(51200, 'a')));
}

void tst_LinkFormRules::resourcePictures_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("file name") << "<p><img src=\"logo.png\"/></p>" << QStringList{"logo.png=logo.png"};
    QTest::newRow("path and address, in document order")
        << "<div><img src=\"C:/pics/mark.jpg\"/><img src=\"http://x/y/logo.png\"/></div>"
        << QStringList{"C:/pics/mark.jpg=mark.jpg", "http://x/y/logo.png=logo.png"};
    QTest::newRow("not in the folder") << "<p><img src=\"http://x/other.png\"/></p>" << QStringList();
    QTest::newRow("no src") << "<p><img alt=\"logo.png\"/></p>" << QStringList();
    QTest::newRow("a folder, not a file") << "<p><img src=\"../pics\"/><img src=\"..\"/></p>"
                                          << QStringList();
    QTest::newRow("no well-formed document") << "<p><img src=\"logo.png\"></p>" << QStringList();
}

void tst_LinkFormRules::resourcePictures()
{
    QFETCH(QString, source);
    QFETCH(QStringList, found);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath("pics"));
    for (const char *name : {"logo.png", "mark.jpg"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList pictures;
    const auto listed = messageFormRules::ResourcePictures(source, folder.path());
    for (const auto &picture : listed) {
        QCOMPARE(QFileInfo(picture.second).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        pictures << picture.first + "=" + QFileInfo(picture.second).fileName();
    }
    QCOMPARE(pictures, found);
}

// Object fields whose object has "Name" and "Parameters"; "Password" is not needed.
void tst_LinkFormRules::gatewayFields()
{
    ownStructure structure;
    omObject *gateways = structure.add(1, "SMS gateways");
    for (const char *name : {"Name", "Parameters"})
        gateways->AppendField(omField::createField(Enums::FT_String, gateways->fields.size() + 1, name));
    omObject *relays = structure.add(2, "Relays");
    relays->AppendField(omField::createField(Enums::FT_String, 1, "Name"));
    omObject *clients = structure.add(3, "Clients");
    clients->AppendField(omField::createField(Enums::FT_String, 1, "Parameters"));
    ownStructure::link(clients, 2, 2);
    ownStructure::link(clients, 3, 1);
    ownStructure::link(clients, 4, 99);
    ownStructure::link(clients, 5, 1);
    QList<int> offered;
    for (const omField *field : messageFormRules::GatewayFields(structure, clients))
        offered << field->id;
    QCOMPARE(offered, (QList<int>{3, 5}));
    QVERIFY(messageFormRules::GatewayFields(structure, nullptr).isEmpty());
}

QTEST_GUILESS_MAIN(tst_LinkFormRules)
#include "tst_linkformrules.moc"
