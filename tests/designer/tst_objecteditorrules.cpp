// What keeps a field of the object editor from being deleted and an object from being saved.
#include "structure/objecteditorrules.h"
#include "model/omfieldlinkfield.h"
#include "model/omformbal.h"
#include "model/omformbalobj.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"

#include <QSharedPointer>
#include <QTest>

#include <memory>

namespace {
// 1 Clients (Name 1, Phone 2, Sum 3); 2 Orders with Client (1, linking Clients) and the
// Link-to-field fields Phone (2, showing Clients' Phone) and Broken (3, whose object field is
// missing), and a later Name (4) showing Clients' Name; 3 Tags; 4 the link object
// Clients-Tags with the key fields 1 (Clients) and 2 (Tags).
struct project
{
    project()
    {
        auto *clients = new omObject(1, "Clients", 4);
        clients->AppendField(omField::createField(Enums::FT_String, 1, "Name"));
        clients->AppendField(omField::createField(Enums::FT_String, 2, "Phone"));
        clients->AppendField(omField::createField(Enums::FT_Number, 3, "Sum"));
        auto *orders = new omObject(2, "Orders", 5);
        orders->prefix = "o.";
        auto *client = new omObjLinkField(1, "Client");
        client->objectId = 1;
        orders->AppendField(client);
        orders->AppendField(fieldLink(2, "Phone", 1, 2));
        orders->AppendField(fieldLink(3, "Broken", 9, 1));
        orders->AppendField(fieldLink(4, "Name", 1, 1));
        auto *tags = new omObject(3, "Tags", 1);
        auto *link = new omObject(4, "Clients-Tags", 3);
        link->type = Enums::OT_Link;
        link->AppendField(innerLink(1, 1));
        link->AppendField(innerLink(2, 3));
        objects = {clients, orders, tags, link};
    }
    ~project()
    {
        qDeleteAll(objects);
        qDeleteAll(forms);
    }

    static omField *fieldLink(int id, const QString &name, int linkFid, int linkedFid)
    {
        auto *field = new omFieldLinkField(id, name);
        field->linkFid = linkFid;
        field->linkedFid = linkedFid;
        return field;
    }
    static omField *innerLink(int id, int objectId)
    {
        auto *field = new omObjLinkField(id, QStringLiteral("Key %1").arg(id));
        field->objectId = objectId;
        field->innerLink = true;
        return field;
    }

    QList<omObject *> objects;
    QList<omForm *> forms;
};
} // namespace

class tst_ObjectEditorRules : public QObject
{
    Q_OBJECT
private slots:
    void fieldInUse_data();
    void fieldInUse();
    void fieldError_data();
    void fieldError();
    void folderUnsafe();
    void movedIndex();
};

void tst_ObjectEditorRules::fieldInUse_data()
{
    QTest::addColumn<int>("objectId");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("forms");
    QTest::addColumn<QString>("refusal");
    const QString link = "Object <b>o.Orders</b> contains link to field (<b>%1</b>)";
    const QString used = "Field is used in forms (%1)";
    QTest::newRow("free field") << 1 << 3 << ""
                                << "";
    QTest::newRow("shown by a link to field") << 1 << 2 << "" << link.arg("Phone");
    // The broken field before it does not hide the later Name.
    QTest::newRow("after a broken link") << 1 << 1 << "" << link.arg("Name");
    QTest::newRow("list column") << 1 << 3 << "column" << used.arg("List");
    QTest::newRow("table value field") << 1 << 3 << "table" << used.arg("Table");
    QTest::newRow("table field of a list view") << 1 << 3 << "listview"
                                                << "";
    QTest::newRow("result field") << 1 << 3 << "result" << used.arg("Results");
    QTest::newRow("balance income") << 1 << 3 << "balance" << used.arg("Balance");
    QTest::newRow("balance extra") << 1 << 3 << "extra" << used.arg("Balance");
    QTest::newRow("last form named") << 1 << 3 << "column,result" << used.arg("Results");
    QTest::newRow("key field") << 4 << 1 << ""
                               << "Cannot delete key field of equal link object";
    // The forms guard comes first: Clients' list shows the link object subordinated.
    QTest::newRow("key field in a child list") << 4 << 1 << "child" << used.arg("List");
    QTest::newRow("equal child list") << 4 << 1 << "equal"
                                      << "Cannot delete key field of equal link object";
}

void tst_ObjectEditorRules::fieldInUse()
{
    QFETCH(int, objectId);
    QFETCH(int, fieldId);
    QFETCH(QString, forms);
    QFETCH(QString, refusal);
    project p;
    for (const QString &kind : forms.split(',', Qt::SkipEmptyParts)) {
        if (kind == "column" || kind == "table" || kind == "listview") {
            auto *form = new omFormLink(10, kind == "column" ? "List" : "Table", 1);
            if (kind == "column")
                form->columns << omFormLinkField::createField(Enums::FT_Number, 3);
            form->view = kind == "listview" ? 1 : 2;
            if (kind != "column")
                form->valueFid = 3;
            p.forms << form;
        } else if (kind == "child" || kind == "equal") {
            auto *form = new omFormLink(10, "List", 1);
            auto *child = new omFormChild;
            child->childObjectId = 4;
            child->relation = kind == "child" ? Enums::Rel_Subordinated : Enums::Rel_Equal;
            form->children << child;
            p.forms << form;
        } else if (kind == "result") {
            auto *form = new omFormRes(11, "Results", 1);
            form->fields << QSharedPointer<omFormResField>(
                omFormResField::createField(Enums::FT_Number, 3));
            p.forms << form;
        } else {
            auto *form = new omFormBal(12, "Balance", 3);
            auto source = QSharedPointer<omFormBalObj>::create();
            source->objectId = 1;
            if (kind == "balance")
                source->incomeFid = 3;
            else
                source->extraFids.insert(1, 3);
            form->balObjects << source;
            p.forms << form;
        }
    }
    const omObject *edited = nullptr;
    for (const omObject *object : p.objects)
        if (object->id == objectId)
            edited = object;
    QCOMPARE(objectEditorRules::FieldInUse(p.objects, p.forms, *edited,
                                           omObject::FindField(edited, fieldId)),
             refusal);
}

void tst_ObjectEditorRules::fieldError_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("error");
    const QString source = "Field <b>x&lt;F</b>: source not specified";
    const QString dates = "Field <b>x&lt;F</b>: specify dates";
    QTest::newRow("object without source") << 10 << QStringList{"-1"} << source;
    QTest::newRow("object with source") << 10 << QStringList{"3"} << "";
    QTest::newRow("link without object field") << 26 << QStringList{"-1", "2"} << source;
    QTest::newRow("link without shown field") << 26 << QStringList{"1", "-1"} << source;
    QTest::newRow("link complete") << 26 << QStringList{"1", "2"} << "";
    QTest::newRow("switch with one value")
        << 8 << QStringList{"yes"}
        << "Field <b>x&lt;F</b>: specify at least two values separated by comma.";
    QTest::newRow("switch with two") << 8 << QStringList{"yes", "no"} << "";
    QTest::newRow("period without second date") << 25 << QStringList{"5", ""} << dates;
    QTest::newRow("period with none chosen") << 25 << QStringList{"5", "-1"} << dates;
    QTest::newRow("period with equal dates") << 25 << QStringList{"5", "5"} << dates;
    QTest::newRow("period to today") << 25 << QStringList{"5", "~today"} << "";
    QTest::newRow("string") << 1 << QStringList() << "";
}

void tst_ObjectEditorRules::fieldError()
{
    QFETCH(int, type);
    QFETCH(QStringList, values);
    QFETCH(QString, error);
    std::unique_ptr<omField> field(omField::createField(Enums::FieldType(type), 1, "F"));
    field->prefix = "x<";
    if (auto *object = dynamic_cast<omObjLinkField *>(field.get()))
        object->objectId = values.at(0).toInt();
    if (auto *link = dynamic_cast<omFieldLinkField *>(field.get())) {
        link->linkFid = values.at(0).toInt();
        link->linkedFid = values.at(1).toInt();
    }
    if (auto *radio = dynamic_cast<omRadioField *>(field.get()))
        radio->variants = values;
    if (auto *period = dynamic_cast<omPeriodField *>(field.get())) {
        period->firstDate = values.at(0);
        period->secondDate = values.at(1);
    }
    QCOMPARE(objectEditorRules::FieldError(field.get()), error);
}

void tst_ObjectEditorRules::folderUnsafe()
{
    QVERIFY(objectEditorRules::FolderUnsafe("."));
    QVERIFY(objectEditorRules::FolderUnsafe(".."));
    QVERIFY(!objectEditorRules::FolderUnsafe("..."));
    QVERIFY(!objectEditorRules::FolderUnsafe("Clients"));
    // The project's folders of attached files and images, and the import work folder.
    QVERIFY(objectEditorRules::FolderUnsafe("_files"));
    QVERIFY(objectEditorRules::FolderUnsafe("_resource"));
    QVERIFY(objectEditorRules::FolderUnsafe("_import"));
    QVERIFY(!objectEditorRules::FolderUnsafe("_Clients"));
    QVERIFY(!objectEditorRules::FolderUnsafe("_files2"));
}

void tst_ObjectEditorRules::movedIndex()
{
    QCOMPARE(objectEditorRules::MovedIndex(0, 3), 2);
    QCOMPARE(objectEditorRules::MovedIndex(3, 1), 1);
}

QTEST_MAIN(tst_ObjectEditorRules)
#include "tst_objecteditorrules.moc"
