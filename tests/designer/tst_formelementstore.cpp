// The structure a list form's child tab needs (hidden links and the link object of an equal
// tab) and the texts of the designer's result and balance tables.
#include "structure/balanceformrules.h"
#include "structure/childtablinks.h"
#include "structure/formelementrows.h"
#include "structure/structurestore.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omformbalfield.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalobj.h"
#include "model/omformresresfieldcalc.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QTest>

#include <memory>

namespace {
omObjLinkField *linkTo(int fid, int target, bool inner)
{
    auto *link = new omObjLinkField(fid, QStringLiteral("L%1").arg(fid));
    link->objectId = target;
    link->innerLink = inner;
    return link;
}

// System object (0), Goods (3, with a String, a Number and a Date field and a link to
// Orders), Groups (5), Orders (7) and the link object of Goods and Groups (9).
void fill(structureStore &store)
{
    store.AddObject(new omObject(0, "~Objects and forms", 2));
    auto *goods = new omObject(3, "Goods", 5);
    goods->prefix = "g";
    goods->AppendField(omField::createField(Enums::FT_String, 1, "Name"));
    goods->AppendField(omField::createField(Enums::FT_Number, 2, "Price"));
    goods->AppendField(omField::createField(Enums::FT_Date, 3, "Day"));
    goods->AppendField(linkTo(4, 7, false));
    store.AddObject(goods);
    store.AddObject(new omObject(5, "Groups", 1));
    store.AddObject(new omObject(7, "Orders", 1));
    auto *joint = new omObject(9, "Goods-Groups", 3);
    joint->type = Enums::OT_Link;
    joint->AppendField(linkTo(1, 3, true));
    joint->AppendField(linkTo(2, 5, true));
    store.AddObject(joint);
}

omFieldLinkField *fieldLink(int id, const QString &name, int linkFid, int linkedFid)
{
    auto *field = new omFieldLinkField(id, name);
    field->linkFid = linkFid;
    field->linkedFid = linkedFid;
    return field;
}

// Moves (11) over Orders with fields of every kind a balance slot may take, and links to
// Goods fields: to its String, Number and Date and to a Calculation.
void fillMoves(structureStore &store)
{
    store.FindObj(3)->AppendField(omField::createField(Enums::FT_Calculation, 5, "Total"));
    auto *moves = new omObject(11, "Moves", 20);
    moves->AppendField(omField::createField(Enums::FT_String, 1, "Text"));
    moves->AppendField(omField::createField(Enums::FT_Composite, 2, "Code"));
    moves->AppendField(omField::createField(Enums::FT_Number, 3, "Sum"));
    moves->AppendField(omField::createField(Enums::FT_Calculation, 4, "Calc"));
    moves->AppendField(omField::createField(Enums::FT_Date, 5, "When"));
    moves->AppendField(linkTo(6, 3, false));
    moves->AppendField(fieldLink(7, "GoodsName", 6, 1));
    moves->AppendField(fieldLink(8, "GoodsPrice", 6, 2));
    moves->AppendField(fieldLink(9, "GoodsDay", 6, 3));
    moves->AppendField(fieldLink(10, "GoodsTotal", 6, 5));
    moves->AppendField(fieldLink(11, "Broken", 99, 1));
    store.AddObject(moves);
}
} // namespace

class tst_FormElementStore : public QObject
{
    Q_OBJECT
private slots:
    void linkObject_data();
    void linkObject();
    void innerLink_data();
    void innerLink();
    void dependencyLink_data();
    void dependencyLink();
    void calcTexts();
    void dateCondition_data();
    void dateCondition();
    void balanceColumns_data();
    void balanceColumns();
    void balanceMapping_data();
    void balanceMapping();
    void balanceSlotFields_data();
    void balanceSlotFields();
    void balanceChoices();
    void balanceWorkingCopy();
};

void tst_FormElementStore::linkObject_data()
{
    QTest::addColumn<int>("formObject");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("table");
    QTest::newRow("child before the form's object") << 7 << 3 << "Goods-Orders"
                                                    << "t3_7";
    QTest::newRow("child after the form's object") << 3 << 7 << "Goods-Orders"
                                                   << "t3_7";
    QTest::newRow("system object") << 7 << 0 << "~Objects and forms-Orders"
                                   << "t0_7";
    QTest::newRow("linked already") << 3 << 5 << QString() << QString();
    QTest::newRow("linked already, other side") << 5 << 3 << QString() << QString();
    QTest::newRow("object gone") << 7 << 8 << QString() << QString();
}

void tst_FormElementStore::linkObject()
{
    QFETCH(int, formObject);
    QFETCH(int, child);
    QFETCH(QString, name);
    QFETCH(QString, table);
    structureStore store;
    fill(store);
    const std::unique_ptr<omObject> link = childTabLinks::LinkObject(store, formObject, child);
    QCOMPARE(link == nullptr, name.isEmpty());
    if (!link)
        return;
    QCOMPARE(link->PrefixedName(), "~" + name);
    QCOMPARE(link->type, int(Enums::OT_Link));
    QVERIFY(!link->inMenu);
    QCOMPARE(link->nextFieldId, 3);
    QCOMPARE(omObject::TableName(link.get()), table);
    const QList<omObjLinkField *> ends = omObject::FindInnerLinks(link.get());
    QCOMPARE(ends.size(), 2);
    const int first = qMin(formObject, child);
    QCOMPARE(ends.at(0)->id, 1);
    QCOMPARE(ends.at(0)->objectId, first);
    QCOMPARE(ends.at(0)->name,
             first == 0 ? QStringLiteral("~Objects and forms") : store.FindObj(first)->name);
    QCOMPARE(ends.at(1)->objectId, qMax(formObject, child));
    QCOMPARE(ends.at(1)->display, int(Enums::FD_ListAndTab));
    QVERIFY(ends.at(1)->prefix.isEmpty());
}

void tst_FormElementStore::innerLink_data()
{
    QTest::addColumn<bool>("ordinary");
    QTest::addColumn<bool>("inner");
    QTest::addColumn<bool>("made");
    QTest::newRow("no link") << false << false << true;
    QTest::newRow("an ordinary link does not count") << true << false << true;
    QTest::newRow("inner link there") << false << true << false;
}

void tst_FormElementStore::innerLink()
{
    QFETCH(bool, ordinary);
    QFETCH(bool, inner);
    QFETCH(bool, made);
    omObject orders(7, "Orders", 1);
    orders.prefix = "o";
    omObject child(3, "Items", 6);
    if (ordinary)
        child.AppendField(linkTo(1, 7, false));
    if (inner)
        child.AppendField(linkTo(2, 7, true));
    const std::unique_ptr<omObjLinkField> link = childTabLinks::InnerLink(child, orders);
    QCOMPARE(link != nullptr, made);
    if (!link)
        return;
    QCOMPARE(link->id, 6);
    QCOMPARE(link->PrefixedName(), QStringLiteral("~Orders"));
    QCOMPARE(link->display, int(Enums::FD_Hidden));
    QVERIFY(link->innerLink);
    QCOMPARE(link->objectId, 7);
}

void tst_FormElementStore::dependencyLink_data()
{
    QTest::addColumn<bool>("ordinary");
    QTest::addColumn<bool>("inner");
    QTest::addColumn<bool>("made");
    QTest::newRow("no link") << false << false << true;
    QTest::newRow("ordinary link there") << true << false << false;
    QTest::newRow("inner link there") << false << true << false;
}

void tst_FormElementStore::dependencyLink()
{
    QFETCH(bool, ordinary);
    QFETCH(bool, inner);
    QFETCH(bool, made);
    omObject second(5, "Groups", 1);
    second.prefix = "x";
    omObject child(3, "Items", 4);
    if (ordinary)
        child.AppendField(linkTo(1, 5, false));
    if (inner)
        child.AppendField(linkTo(2, 5, true));
    const std::unique_ptr<omObjLinkField> link = childTabLinks::DependencyLink(child, second);
    QCOMPARE(link != nullptr, made);
    if (!link)
        return;
    QCOMPARE(link->id, 4);
    QCOMPARE(link->PrefixedName(), QStringLiteral("~xGroups"));
    QCOMPARE(link->display, int(Enums::FD_Hidden));
    QVERIFY(!link->innerLink);
    QCOMPARE(link->objectId, 5);
}

void tst_FormElementStore::calcTexts()
{
    structureStore store;
    fill(store);
    omFormResResFieldCalc calc;
    calc.objectId = 3;
    calc.linkFieldId = 4;
    calc.sumFieldId = 2;
    QCOMPARE(formElementRows::CalcSource(store, calc), QStringLiteral("gGoods.L4"));
    QCOMPARE(formElementRows::CalcField(store, calc), QStringLiteral("Price"));
    calc.linkFieldId = 40;
    calc.sumFieldId = 20;
    QCOMPARE(formElementRows::CalcSource(store, calc), QStringLiteral("gGoods."));
    QCOMPARE(formElementRows::CalcField(store, calc), QString());
    calc.objectId = 8;
    QCOMPARE(formElementRows::CalcSource(store, calc), QStringLiteral("."));
    QCOMPARE(formElementRows::CalcField(store, calc), QString());
}

void tst_FormElementStore::dateCondition_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<int>("dateType");
    QTest::addColumn<bool>("offered");
    QTest::newRow("total") << 1 << 3 << false;
    QTest::newRow("for date, all") << 2 << 1 << false;
    QTest::newRow("for date, by date") << 2 << 3 << true;
    QTest::newRow("for period") << 3 << 1 << true;
}

void tst_FormElementStore::dateCondition()
{
    QFETCH(int, resultType);
    QFETCH(int, dateType);
    QFETCH(bool, offered);
    QCOMPARE(formElementRows::DateCondition(resultType, dateType), offered);
}

void tst_FormElementStore::balanceColumns_data()
{
    QTest::addColumn<bool>("operation");
    QTest::addColumn<bool>("amounts");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("operation off, amounts on")
        << false << true << QStringList{"3 Day", "2 In", "2 Out", "2 Rest", "1 Note", "2 Qty"};
    QTest::newRow("amounts off") << false << false << QStringList{"3 Day", "1 Note", "2 Qty"};
    QTest::newRow("operation on, amounts off")
        << true << false << QStringList{"1 What", "3 Day", "1 Note", "2 Qty"};
}

void tst_FormElementStore::balanceColumns()
{
    QFETCH(bool, operation);
    QFETCH(bool, amounts);
    QFETCH(QStringList, columns);
    omFormBal form(12, "Stock", 3);
    form.operationHeader = "What";
    form.dateHeader = "Day";
    form.incomeHeader = "In";
    form.expenseHeader = "Out";
    form.balanceHeader = "Rest";
    form.operationShown = operation;
    form.amountsShown = amounts;
    form.extraFields << QSharedPointer<omFormBalExtraField>::create(Enums::FT_String, 1, "Note")
                     << QSharedPointer<omFormBalExtraField>::create(Enums::FT_Number, 2, "Qty");
    QStringList shown;
    const auto rows = formElementRows::BalanceColumns(form);
    for (const auto &row : rows)
        shown << QStringLiteral("%1 %2").arg(row.first).arg(row.second);
    QCOMPARE(shown, columns);
}

void tst_FormElementStore::balanceMapping_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("date");
    QTest::addColumn<bool>("amounts");
    QTest::addColumn<int>("income");
    QTest::addColumn<int>("extras");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("income, no expense")
        << 3 << 3 << true << 2 << 2 << QStringList{"Day=Day", "In=Price", "E1=Name"};
    QTest::newRow("amounts off keep their fields out")
        << 3 << 3 << false << 2 << 2 << QStringList{"Day=Day", "E1=Name"};
    QTest::newRow("a mapped field that is gone")
        << 3 << 3 << true << 30 << 2 << QStringList{"Day=Day", "In=(unknown)", "E1=Name"};
    QStringList twelve{"Day=Day", "In=Price"};
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("E%1=%2").arg(i).arg(i % 2 ? "Name" : "(unknown)");
    QTest::newRow("twelve mapped extra columns") << 3 << 3 << true << 2 << 12 << twelve;
    QTest::newRow("source gone") << 8 << 3 << true << 2 << 2 << QStringList();
    QTest::newRow("date field gone") << 3 << 30 << true << 2 << 2 << QStringList();
}

void tst_FormElementStore::balanceMapping()
{
    QFETCH(int, source);
    QFETCH(int, date);
    QFETCH(bool, amounts);
    QFETCH(int, income);
    QFETCH(int, extras);
    QFETCH(QStringList, rows);
    structureStore store;
    fill(store);
    omFormBal form(12, "Stock", 7);
    form.dateHeader = "Day";
    form.incomeHeader = "In";
    form.expenseHeader = "Out";
    form.amountsShown = amounts;
    omFormBalObj object;
    object.objectId = source;
    object.dateFid = date;
    object.incomeFid = income;
    for (int i = 1; i <= 14; ++i)
        form.extraFields << QSharedPointer<omFormBalExtraField>::create(
            Enums::FT_String, i, QStringLiteral("E%1").arg(i));
    // Odd columns take the Name field, even ones a field that is gone; beyond the count
    // one has no entry and one the entry -1.
    for (int i = 1; i <= extras; ++i)
        object.extraFids.insert(i, i % 2 ? 1 : 50);
    object.extraFids.insert(14, -1);
    if (extras == 2)
        object.extraFids.remove(2);
    QStringList shown;
    const auto mapped = formElementRows::BalanceMapping(store, form, object);
    for (const auto &row : mapped)
        shown << row.first + "=" + row.second;
    QCOMPARE(shown, rows);
}

void tst_FormElementStore::balanceSlotFields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("String") << int(Enums::FT_String)
                            << QStringList{"Text", "Code", "GoodsName"};
    // A link to a Calculation is not a Number.
    QTest::newRow("Number") << int(Enums::FT_Number)
                            << QStringList{"Sum", "Calc", "GoodsPrice"};
    QTest::newRow("Date") << int(Enums::FT_Date) << QStringList{"When", "GoodsDay"};
    QTest::newRow("Switch") << int(Enums::FT_Switch) << QStringList{};
}

void tst_FormElementStore::balanceSlotFields()
{
    QFETCH(int, type);
    QFETCH(QStringList, offered);
    structureStore store;
    fill(store);
    fillMoves(store);
    QStringList names;
    const QList<const omField *> fields =
        balanceFormRules::SlotFields(store, store.FindObj(11), Enums::FieldType(type));
    for (const omField *field : fields)
        names << field->name;
    QCOMPARE(names, offered);
}

void tst_FormElementStore::balanceChoices()
{
    structureStore store;
    fill(store);
    fillMoves(store);
    auto *other = new omObject(12, "goods", 1);
    other->prefix = "G";
    store.AddObject(other);
    // Names equal but for case are both offered; neither the system object nor link objects.
    QStringList main;
    for (const auto &entry : balanceFormRules::MainObjects(store))
        main << entry.first + "=" + QString::number(entry.second);
    QCOMPARE(main, (QStringList{"gGoods=3", "Ggoods=12", "Groups=5", "Moves=11", "Orders=7"}));
    QStringList sources;
    for (const omObject *object : balanceFormRules::SourceObjects(store, 7))
        sources << object->name;
    QCOMPARE(sources, QStringList{"Goods"});
    sources.clear();
    for (const omObject *object : balanceFormRules::SourceObjects(store, 3))
        sources << object->name;
    QCOMPARE(sources, (QStringList{"Goods-Groups", "Moves"}));
    for (const auto type : {Enums::FT_String, Enums::FT_Switch, Enums::FT_Composite,
                            Enums::FT_Object})
        QVERIFY(balanceFormRules::CanFilter(type));
    for (const auto type : {Enums::FT_Number, Enums::FT_Date, Enums::FT_Text,
                            Enums::FT_Calculation, Enums::FT_FieldLink})
        QVERIFY(!balanceFormRules::CanFilter(type));
}

// The working copy's columns and filter fields are its own; balance objects stay shared.
void tst_FormElementStore::balanceWorkingCopy()
{
    omFormBal stored(20, "Stock", 7);
    stored.extraFields.append(
        QSharedPointer<omFormBalExtraField>::create(Enums::FT_String, 1, QStringLiteral("Note")));
    QSharedPointer<omFormBalField> filter(omFormBalField::createField(Enums::FT_Object, 4));
    filter->filter = Enums::Filter_Hidden;
    filter->initialFilter = QStringLiteral("A");
    stored.filterFields.append(filter);
    stored.balObjects.append(QSharedPointer<omFormBalObj>::create());
    omFormBal copy = balanceFormRules::WorkingCopy(stored);
    QCOMPARE(copy.ToJsonObject(), stored.ToJsonObject());
    copy.extraFields.first()->header = QStringLiteral("Remark");
    copy.filterFields.first()->filter = Enums::Filter_Below;
    copy.filterFields.first()->initialFilter = QStringLiteral("B");
    QCOMPARE(stored.extraFields.first()->header, QStringLiteral("Note"));
    QCOMPARE(stored.filterFields.first()->filter, int(Enums::Filter_Hidden));
    QCOMPARE(stored.filterFields.first()->initialFilter, QStringLiteral("A"));
    QCOMPARE(copy.filterFields.first()->type, Enums::FT_Object);
    QCOMPARE(copy.balObjects.first(), stored.balObjects.first());
}

QTEST_MAIN(tst_FormElementStore)
#include "tst_formelementstore.moc"
