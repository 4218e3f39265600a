// The repairs made on a freshly loaded structure.
#include "structure/structurechecks.h"
#include "structure/structurestore.h"
#include "model/omfieldlinkfield.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformres.h"
#include "model/omformresflinkfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"

#include <QTest>

namespace {
omField *add(omObject *object, Enums::FieldType type, int id, const QString &name)
{
    omField *field = omField::createField(type, id, name);
    object->AppendField(field);
    return field;
}

// Clients (1) show a field of their city (2) through a link-to-field field 3.
void shop(structureStore &store, Enums::FieldType shownType)
{
    auto *clients = new omObject(1, "Clients", 1);
    add(clients, Enums::FT_String, 1, "Name");
    static_cast<omObjLinkField *>(add(clients, Enums::FT_Object, 2, "City"))->objectId = 2;
    auto *shown = static_cast<omFieldLinkField *>(add(clients, Enums::FT_FieldLink, 3, "Shown"));
    shown->linkFid = 2;
    shown->linkedFid = 1;
    auto *cities = new omObject(2, "Cities", 1);
    add(cities, shownType, 1, "Founded");
    store.AddObject(clients);
    store.AddObject(cities);
}
} // namespace

class tst_StructureChecks : public QObject
{
    Q_OBJECT
private slots:
    void paintConditions_data();
    void paintConditions();
    void linkColumnsFollowTheirField_data();
    void linkColumnsFollowTheirField();
};

void tst_StructureChecks::paintConditions_data()
{
    QTest::addColumn<int>("fid");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("conditions");
    QTest::newRow("older condition") << 1 << int(Enums::Op_GreaterEqual) << "[n.Sum]>=5";
    QTest::newRow("unknown operator") << 1 << 42 << "[n.Sum]5";
    QTest::newRow("missing field") << 9 << int(Enums::Op_Equal) << "kept";
    QTest::newRow("read from JSON") << -1 << int(Enums::Op_Equal) << "kept";
}

void tst_StructureChecks::paintConditions()
{
    QFETCH(int, fid);
    QFETCH(int, op);
    QFETCH(QString, conditions);
    structureStore store;
    auto *object = new omObject(1, "Orders", 1);
    add(object, Enums::FT_Number, 1, "Sum")->prefix = "n.";
    auto *paint = static_cast<omPaintField *>(add(object, Enums::FT_Paint, 2, "Red"));
    paint->conditions = "kept";
    paint->conditionFid = fid;
    paint->conditionOperator = op;
    paint->conditionValue = "5";
    store.AddObject(object);
    structureChecks::FixPaintFields(store);
    QCOMPARE(paint->conditions, conditions);
}

void tst_StructureChecks::linkColumnsFollowTheirField_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<bool>("withInner");
    QTest::newRow("list form, inner column of another type") << int(Enums::FormT_List) << true;
    QTest::newRow("list form, no inner column") << int(Enums::FormT_List) << false;
    QTest::newRow("result form, inner field of another type") << int(Enums::FormT_Result) << true;
}

// The shown field changed from Number to Date: the column gets a Date inner column and keeps
// its list and filter settings.
void tst_StructureChecks::linkColumnsFollowTheirField()
{
    QFETCH(int, formType);
    QFETCH(bool, withInner);
    structureStore store;
    shop(store, Enums::FT_Date);
    omForm *form = omForm::createForm(Enums::FormType(formType), 5, "Form", 1);
    store.AddForm(form);
    const auto innerOf = [form]() -> QPair<int, QPair<bool, int>> {
        if (form->type == Enums::FormT_List) {
            auto *column =
                static_cast<omFormLinkFLinkField *>(static_cast<omFormLink *>(form)->columns[0]);
            const omFormLinkField *inner = column->InnerField();
            return inner ? qMakePair(int(inner->type), qMakePair(inner->inList, inner->filter))
                         : qMakePair(-1, qMakePair(false, 0));
        }
        auto *column =
            static_cast<omFormResFLinkField *>(static_cast<omFormRes *>(form)->fields[0].data());
        const omFormResField *inner = column->InnerField();
        return inner ? qMakePair(int(inner->type), qMakePair(inner->inList, inner->filter))
                     : qMakePair(-1, qMakePair(false, 0));
    };
    if (formType == Enums::FormT_List) {
        auto *column = static_cast<omFormLinkFLinkField *>(
            omFormLinkField::createField(Enums::FT_FieldLink, 3));
        if (withInner) {
            omFormLinkField *inner = omFormLinkField::createField(Enums::FT_Number, 3);
            inner->inList = false;
            inner->filter = Enums::Filter_Hidden;
            column->SetInnerField(inner);
            column->InnerField()->inList = false;
            column->InnerField()->filter = Enums::Filter_Hidden;
        }
        static_cast<omFormLink *>(form)->columns << column;
    } else {
        auto *column =
            static_cast<omFormResFLinkField *>(omFormResField::createField(Enums::FT_FieldLink, 3));
        omFormResField *inner = omFormResField::createField(Enums::FT_Number, 3);
        column->SetInnerField(inner);
        column->InnerField()->inList = false;
        column->InnerField()->filter = Enums::Filter_Hidden;
        static_cast<omFormRes *>(form)->fields << QSharedPointer<omFormResField>(column);
    }

    structureChecks::FixFLinkInnerLinks(store);
    const auto inner = innerOf();
    QCOMPARE(inner.first, int(Enums::FT_Date));
    if (withInner)
        QCOMPARE(inner.second, qMakePair(false, int(Enums::Filter_Hidden)));

    // A broken link leaves the column alone.
    omObject *cities = store.FindObj(2);
    QVERIFY(store.RemoveObject(cities));
    structureChecks::FixFLinkInnerLinks(store);
    QCOMPARE(innerOf().first, int(Enums::FT_Date));
}

QTEST_GUILESS_MAIN(tst_StructureChecks)
#include "tst_structurechecks.moc"
