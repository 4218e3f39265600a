#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "listhost.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformchild.h"
#include "model/omhintfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/link/avsublistsub.h"
#include "widgets/hintwidget.h"

#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {
constexpr int Elements = 0;
constexpr int Orders = 2;
constexpr int Lines = 4;
constexpr int Products = 7;
constexpr int Scans = 8;
constexpr int Pairs = 9;
constexpr int Empty = 10;
// Fields of Lines.
constexpr int Info = 1;
constexpr int Qty = 4;
constexpr int Memo = 5;
constexpr int Code = 6;
constexpr int Flag = 7;

// The project's pictures are in a folder of its own.
class pictureHost : public listHost
{
public:
    QString CurrentProject() const override { return QStringLiteral("P"); }
    QDir Dir(const QString &, bool) const override { return QDir(folder); }
    QList<int> GetOrder() const override
    {
        QList<int> ids = objects.keys();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QString folder;
};

// Lines of orders: a Hint, the inner link to the order, one to a product shown by its name, a
// Number with a suffix, a Text, a String of fixed width, a Switch of pictures and Paint fields.
// Scans keep one file per order; Pairs pair orders with products and keep a note.
struct sublistFixture
{
    omObject elements{Elements, QStringLiteral("Objects and forms"), 2};
    omObject orders{Orders, QStringLiteral("Orders"), 2};
    omObject lines{Lines, QStringLiteral("Lines"), 20};
    omObject products{Products, QStringLiteral("Products"), 2};
    omObject scans{Scans, QStringLiteral("Scans"), 3};
    omObject pairs{Pairs, QStringLiteral("Pairs"), 4};
    omObject empty{Empty, QStringLiteral("Empty"), 4};
    std::unique_ptr<omForm> form{
        omForm::createForm(Enums::FormT_List, 20, QStringLiteral("Order list"), Orders)};
    omFormChild child;
    pictureHost host;
    QTemporaryDir dir;

    template <typename T>
    T *add(omObject &object, Enums::FieldType type, int id, const QString &name)
    {
        auto *field = static_cast<T *>(omField::createField(type, id, name));
        object.AppendField(field);
        return field;
    }
    omObjLinkField *link(omObject &object, int id, const QString &name, int target, bool inner)
    {
        auto *field = add<omObjLinkField>(object, Enums::FT_Object, id, name);
        field->objectId = target;
        field->innerLink = inner;
        return field;
    }
    void paint(int id, const QString &colour, const QString &conditions)
    {
        auto *field = add<omPaintField>(lines, Enums::FT_Paint, id, "Paint");
        field->color = colour;
        field->conditions = conditions;
    }

    sublistFixture()
    {
        add<omField>(elements, Enums::FT_String, 1, "Name");
        add<omField>(orders, Enums::FT_String, 1, "Title");
        add<omField>(products, Enums::FT_String, 1, "Name");
        add<omHintField>(lines, Enums::FT_Hint, Info, "Info")->formula = "[Qty]";
        link(lines, 2, "Order", Orders, true);
        link(lines, 3, "Product", Products, true);
        add<omNumberField>(lines, Enums::FT_Number, Qty, "Qty")->suffix = "pcs";
        add<omField>(lines, Enums::FT_Text, Memo, "Memo");
        add<omStringField>(lines, Enums::FT_String, Code, "Code")->columnWidth = 80;
        add<omRadioField>(lines, Enums::FT_Switch, Flag, "Flag")->style = Enums2::RS_Images;
        paint(10, "#ff0000", "[Qty]>5");
        paint(11, "#00ff00", "[Flag]=x");
        link(scans, 1, "Order", Orders, true);
        add<omField>(scans, Enums::FT_File, 2, "File");
        link(pairs, 1, "Product", Products, true);
        link(pairs, 2, "Order", Orders, true);
        add<omField>(pairs, Enums::FT_String, 3, "Note");
        pairs.type = Enums::OT_Link;
        link(empty, 1, "Product", Products, true);
        link(empty, 2, "Order", Orders, true);
        empty.type = Enums::OT_Link;
        for (omObject *object : {&elements, &orders, &lines, &products, &scans, &pairs, &empty})
            host.objects.insert(object->id, object);
        child.childObjectId = Lines;
        child.relation = Enums::Rel_Subordinated;
        child.manageRecords = true;
        host.folder = dir.path();
        QDir(dir.path()).mkpath("_resource");
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(dir.path() + "/_resource/~Done.png");
    }

    std::unique_ptr<avSublistSub> sub(int childObjId = Lines)
    {
        child.childObjectId = childObjId;
        auto list = std::make_unique<avSublistSub>(&host, form.get(), &child);
        list->resize(800, 400);
        list->show();
        return list;
    }
};

// An answer of code 4 for a sub-list.
QString answer(int listObjId, const QStringList &rows)
{
    return QStringList{QStringLiteral("SL.%1").arg(listObjId), QString::number(rows.size()),
                       QString::number(rows.size()), "1", rows.join(Str::Sep3())}
        .join(Str::Sep2());
}

// A line: id, product, qty, memo, code, flag, then the Paint data qty and flag.
QString line(int id, const QString &qty, const QString &memo = "m", const QString &code = "c",
             const QString &flag = "")
{
    return QStringList{QString::number(id), "Pen", qty, memo, code, flag, qty, flag}.join(
        Str::Sep4());
}

QString cell(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}
} // namespace

// The sub-lists of list forms on their own: columns, cells, fills, sort keys, hints, single
// rows and row colours.
class tst_Sublists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void columnsAndCells();
    void cellRoles_data();
    void cellRoles();
    void fills_data();
    void fills();
    void sortKeys_data();
    void sortKeys();
    void hintAbove();
    void rowColours();
    void singleFileChild();
    void objectsAndForms();
    void equalRows();
    void equalWithoutExtraFields();
    void equalRowPicture();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_Sublists::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

void tst_Sublists::columnsAndCells()
{
    sublistFixture fixture;
    auto list = fixture.sub();
    QTableWidget *table = list->Table();
    // The link back to the order shows nothing; the product's by the product's name.
    QCOMPARE(list->valueFields, (QList<int>{1, Qty, Memo, Code, Flag}));
    QCOMPARE(list->valueRequests.at(0), QStringLiteral("7||.1"));
    QCOMPARE(list->paintDataRequests, (QStringList{"4||.4", "4||.7"}));
    list->FillData(answer(Lines, {line(1, "0", "one\ntwo\nthree", "c", "done"),
                                  line(2, "3", QString(5000, 'x'), "c", "")}),
                   -1);
    QCOMPARE(table->columnCount(), 7);
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"Info", "Products", "Qty\npcs", "Memo", "Code", "F", ""}));
    QCOMPARE(table->horizontalHeaderItem(5)->toolTip(), QStringLiteral("Flag"));
    QCOMPARE(table->columnWidth(6), 1);
    QCOMPARE(table->columnWidth(4), 80);
    // A Number 0 shows empty; a text of three lines on one; a long one whole.
    QCOMPARE(cell(table, 0, 2), QString());
    QCOMPARE(cell(table, 1, 2), QStringLiteral("3"));
    QCOMPARE(cell(table, 0, 3), QStringLiteral("one two three"));
    QCOMPARE(cell(table, 1, 3).size(), 5000);
    // The picture of "~Done.png" for "done", with the value as tooltip and no text.
    QTableWidgetItem *image = table->item(0, 5);
    QVERIFY(!image->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(image->toolTip(), QStringLiteral("done"));
    QCOMPARE(image->text(), QString());
    // The Hint column holds a button per row and takes no value.
    auto *hint = qobject_cast<QPushButton *>(table->cellWidget(1, 0));
    QVERIFY(hint);
    QCOMPARE(hint->objectName(), QStringLiteral("btn_1_2"));
    QVERIFY(hint->isEnabled());
    QCOMPARE(cell(table, 1, 1), QStringLiteral("Pen"));
}

void tst_Sublists::cellRoles_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariantList>("roles");

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    // Each as display, record id, alignment, background, then a picture's tooltip and whether
    // the project has the picture.
    QTest::newRow("text") << 0 << 4 << QVariantList{"c", 1, left, "#ff0000"};
    QTest::newRow("zero on another colour") << 1 << 2 << QVariantList{"", 2, right, "#00ff00"};
    QTest::newRow("picture") << 0 << 5 << QVariantList{QVariant(), 1, left, "#ff0000", "done", true};
    QTest::newRow("value without its picture")
        << 1 << 5 << QVariantList{QVariant(), 2, left, "#00ff00", "x", false};
    QTest::newRow("no value") << 2 << 5 << QVariantList{"", 3, left, "#66ffffff"};
    QTest::newRow("plain row") << 2 << 1 << QVariantList{"Pen", 3, left, "#66ffffff"};
}

// Every cell holds its text (none under a picture), its record id, alignment and row colour,
// and nothing else but a picture's own roles, whatever the cells before it held.
void tst_Sublists::cellRoles()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariantList, roles);

    sublistFixture fixture;
    auto list = fixture.sub();
    list->FillData(answer(Lines, {line(1, "9", "m", "c", "done"), line(2, "0", "m", "c", "x"),
                                  line(3, "1")}),
                   -1);
    const QMap<int, QVariant> data =
        list->Table()->model()->itemData(list->Table()->model()->index(row, column));
    QList<int> expected{Qt::UserRole, Qt::TextAlignmentRole, Qt::BackgroundRole};
    if (roles.at(0).isValid())
        expected << Qt::DisplayRole;
    else
        expected << Qt::DecorationRole << Qt::ToolTipRole;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(data.keys(), expected);
    if (roles.at(0).isValid())
        QCOMPARE(data.value(Qt::DisplayRole).toString(), roles.at(0).toString());
    QCOMPARE(data.value(Qt::UserRole).toInt(), roles.at(1).toInt());
    QCOMPARE(data.value(Qt::TextAlignmentRole).toInt(), roles.at(2).toInt());
    QCOMPARE(data.value(Qt::BackgroundRole).toString(), roles.at(3).toString());
    if (!roles.at(0).isValid()) {
        QCOMPARE(data.value(Qt::ToolTipRole).toString(), roles.at(4).toString());
        QCOMPARE(!data.value(Qt::DecorationRole).value<QPixmap>().isNull(), roles.at(5).toBool());
    }
}

void tst_Sublists::fills_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("recIdToSelect");
    QTest::addColumn<QStringList>("firstColumn");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("editEnabled");

    const QString two = answer(Lines, {line(1, "1"), line(2, "2")});
    QTest::newRow("selects the asked record") << two << 2 << QStringList{"1", "2"} << 2 << true;
    QTest::newRow("else the first") << two << 9 << QStringList{"1", "2"} << 1 << true;
    QTest::newRow("a row of the wrong length stays empty")
        << answer(Lines, {line(1, "1"), "2||,Pen||,2", line(3, "3")}) << 3
        << QStringList{"1", "<none>", "3"} << 3 << true;
    QTest::newRow("four parts are ignored")
        << QStringLiteral("SL.4||;1||;1||;") + line(5, "5") << -1 << QStringList{"7"} << 7 << true;
    QTest::newRow("no rows") << answer(Lines, {}) << -1 << QStringList{} << -1 << false;
}

void tst_Sublists::fills()
{
    QFETCH(QString, data);
    QFETCH(int, recIdToSelect);
    QFETCH(QStringList, firstColumn);
    QFETCH(int, selected);
    QFETCH(bool, editEnabled);

    sublistFixture fixture;
    auto list = fixture.sub();
    list->EnableControlButtons(true);
    list->FillData(answer(Lines, {line(7, "7")}), -1);
    list->FillData(data, recIdToSelect);
    QStringList shown;
    for (int row = 0; row < list->Table()->rowCount(); ++row) {
        const QTableWidgetItem *item = list->Table()->item(row, 2);
        shown << (item ? item->data(Qt::UserRole).toString() : QStringLiteral("<none>"));
    }
    QCOMPARE(shown, firstColumn);
    QCOMPARE(list->recId, selected);
    QCOMPARE(list->btnEdit->isEnabled(), editEnabled);
    QCOMPARE(list->btnCopy->isEnabled(), editEnabled);
}

void tst_Sublists::sortKeys_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("field2");
    // The type of the products' first field; 0 for none.
    QTest::addColumn<int>("productFirst");
    QTest::addColumn<QString>("expected");

    const int text = Enums::FT_String;
    QTest::newRow("none") << -1 << true << -1 << text << QString();
    QTest::newRow("a Number, descending") << Qty << false << -1 << text << "1:4:DESC";
    QTest::newRow("a String") << Code << true << -1 << text << "0:6:ASC";
    QTest::newRow("an Object link") << 3 << true << -1 << text << "0:3:ASC:7:1";
    QTest::newRow("an Object link to a Number")
        << 3 << true << -1 << int(Enums::FT_Number) << "1:3:ASC:7:2";
    QTest::newRow("an Object link to an object without fields")
        << 3 << true << Qty << 0 << QString();
    QTest::newRow("two keys") << Code << false << Qty << text << "0:6:DESC||:1:4:ASC";
    QTest::newRow("a field that is gone gives no key") << 99 << true << Qty << text << "1:4:ASC";
}

void tst_Sublists::sortKeys()
{
    QFETCH(int, field);
    QFETCH(bool, ascending);
    QFETCH(int, field2);
    QFETCH(int, productFirst);
    QFETCH(QString, expected);

    sublistFixture fixture;
    if (productFirst != Enums::FT_String) {
        qDeleteAll(fixture.products.fields);
        fixture.products.fields.clear();
    }
    if (productFirst == Enums::FT_Number)
        fixture.add<omField>(fixture.products, Enums::FT_Number, 2, "Price");
    fixture.lines.sortField = field;
    fixture.lines.sortAscending = ascending;
    fixture.lines.sortField2 = field2;
    auto list = fixture.sub();
    QCOMPARE(list->GetSortStr(), expected);
}

void tst_Sublists::hintAbove()
{
    sublistFixture fixture;
    auto list = fixture.sub();
    list->FillData(answer(Lines, {line(1, "1"), line(2, "2")}), -1);
    QList<QPair<int, QByteArray>> sent;
    connect(list.get(), &avSublist::RequestData, this,
            [&sent](Enums::RCode code, const QByteArray &data) {
                sent.append({code, data});
            });
    auto *hint = qobject_cast<QPushButton *>(list->Table()->cellWidget(1, 0));
    QTest::mousePress(hint, Qt::LeftButton);
    QTest::mouseRelease(hint, Qt::LeftButton);
    QCOMPARE(sent, (QList<QPair<int, QByteArray>>{{Enums::RC_FieldHint, "4||;1||;2"}}));
    list->HandleAnswer(Enums::RC_FieldHint, QStringLiteral("Two pens"));
    QVERIFY(list->Hint()->isVisible());
    QCOMPARE(list->Hint()->Text(), QStringLiteral("Two pens"));
    const QPoint buttonTop = hint->mapToGlobal(QPoint(0, 0));
    QVERIFY(list->Hint()->geometry().bottom() <= buttonTop.y());
}

void tst_Sublists::rowColours()
{
    sublistFixture fixture;
    auto list = fixture.sub();
    list->FillData(answer(Lines, {line(1, "9"), line(2, "1", "m", "c", "x"), "3||,short",
                                  line(4, "6", "m", "c", "x"), line(5, "1")}),
                   -1);
    QTableWidget *table = list->Table();
    const auto colour = [table](int row) {
        const QTableWidgetItem *item = table->item(row, 2);
        return item ? item->data(Qt::BackgroundRole).toString() : QStringLiteral("<none>");
    };
    // The first Paint field that holds colours every cell; an empty row takes no values.
    QCOMPARE(colour(0), QStringLiteral("#ff0000"));
    QCOMPARE(table->item(0, 4)->data(Qt::BackgroundRole).toString(), QStringLiteral("#ff0000"));
    QCOMPARE(colour(1), QStringLiteral("#00ff00"));
    QCOMPARE(colour(2), QStringLiteral("<none>"));
    QCOMPARE(colour(3), QStringLiteral("#ff0000"));
    QCOMPARE(colour(4), QStringLiteral("#66ffffff"));
    // Every item of a painted row takes its colour, and a fill again paints from its own rows.
    for (int column = 1; column < table->columnCount(); ++column) {
        if (const QTableWidgetItem *item = table->item(3, column))
            QCOMPARE(item->data(Qt::BackgroundRole).toString(), QStringLiteral("#ff0000"));
    }
    // Rows of the same Paint data take the same colour, each its own.
    list->FillData(answer(Lines, {line(5, "1"), line(1, "9"), line(6, "1"), line(7, "9"),
                                  line(8, "1", "m", "c", "x")}),
                   1);
    QCOMPARE(colour(0), QStringLiteral("#66ffffff"));
    QCOMPARE(colour(1), QStringLiteral("#ff0000"));
    QCOMPARE(colour(2), QStringLiteral("#66ffffff"));
    QCOMPARE(colour(3), QStringLiteral("#ff0000"));
    QCOMPARE(colour(4), QStringLiteral("#00ff00"));
    QVERIFY(table->item(1, 1)->isSelected());
}

void tst_Sublists::singleFileChild()
{
    sublistFixture fixture;
    auto list = fixture.sub(Scans);
    QVERIFY(list->singleFile);
    QCOMPARE(list->Table()->maximumWidth(), 0);
    QCOMPARE(list->btnCreate->text(), QStringLiteral("Add"));
    QVERIFY(list->btnEdit->isHidden());
    QVERIFY(list->btnCopy->isHidden());
    // Only the files are asked for.
    QCOMPARE(list->RequestColumns(), (QStringList{"8||.0", "8||.2"}));
    QSignalSpy opened(list.get(), &avSublist::OpenModalSub);
    list->EnableControlButtons(true);
    list->btnCreate->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0), (QVariantList{Scans, -1, false, true}));
}

void tst_Sublists::objectsAndForms()
{
    sublistFixture fixture;
    fixture.elements.fields.first()->display = Enums::FD_ListAndTab;
    auto list = fixture.sub(Elements);
    list->FillData(answer(Elements, {"1||,2", "2||,99", "3||,x"}), -1);
    QCOMPARE(cell(list->Table(), 0, 0), QStringLiteral("Orders"));
    QCOMPARE(cell(list->Table(), 1, 0), QStringLiteral("(deleted)"));
    QCOMPARE(cell(list->Table(), 2, 0), QStringLiteral("<none>"));
}

void tst_Sublists::equalRows()
{
    sublistFixture fixture;
    auto list =
        std::make_unique<avSublistEqual>(&fixture.host, fixture.form.get(), Products, -1, true);
    QCOMPARE(list->listObjId, Pairs);
    QVERIFY(!list->btnEdit->isHidden());
    QCOMPARE(list->valueFields, (QList<int>{1, 3}));
    QCOMPARE(list->valueRequests, (QStringList{"7||.1", "9||.3"}));
    list->FillData(answer(Pairs, {"5||,Pen||,a", "6||,Ink", "7||,Pad||,c"}), 7);
    QCOMPARE(list->rowIds, (QList<int>{5, -1, 7}));
    QCOMPARE(list->recId, 7);
    QSignalSpy changed(list.get(), &avSublist::SelRecordChanged);
    // One row: updated in place and selected, or appended; two rows change nothing.
    list->FillOne(5, answer(Pairs, {"5||,Pen||,new"}));
    QCOMPARE(cell(list->Table(), 0, 1), QStringLiteral("new"));
    QCOMPARE(list->recId, 5);
    QCOMPARE(changed.last().at(0).toInt(), 5);
    list->FillOne(8, answer(Pairs, {"8||,Cap||,d"}));
    QCOMPARE(list->rowIds, (QList<int>{5, -1, 7, 8}));
    QCOMPARE(cell(list->Table(), 3, 0), QStringLiteral("Cap"));
    QCOMPARE(list->recId, 8);
    list->FillOne(5, answer(Pairs, {"5||,Pen||,x", "7||,Pad||,y"}));
    QCOMPARE(cell(list->Table(), 0, 1), QStringLiteral("new"));
    QCOMPARE(list->Table()->rowCount(), 4);
    // Add asks for a product, Edit for the pairing's own fields.
    QSignalSpy modal(list.get(), &avSublist::OpenModalEqual);
    list->btnAdd->click();
    list->btnEdit->click();
    QCOMPARE(modal.size(), 2);
    QCOMPARE(modal.at(0), (QVariantList{Products, -1}));
    QCOMPARE(modal.at(1), (QVariantList{Pairs, 8}));
}

void tst_Sublists::equalWithoutExtraFields()
{
    sublistFixture fixture;
    fixture.host.objects.remove(Pairs);
    auto list =
        std::make_unique<avSublistEqual>(&fixture.host, fixture.form.get(), Products, -1, true);
    QCOMPARE(list->listObjId, Empty);
    QVERIFY(list->btnEdit->isHidden());
    QVERIFY(!list->btnAdd->isHidden());
}

void tst_Sublists::equalRowPicture()
{
    sublistFixture fixture;
    fixture.add<omRadioField>(fixture.pairs, Enums::FT_Switch, 4, "Flag")->style =
        Enums2::RS_Images;
    avSublistEqual list(&fixture.host, fixture.form.get(), Products, -1, true);
    list.FillData(answer(Pairs, {"5||,Pen||,a||,"}), -1);
    // A single row brings the picture of its own value.
    list.FillOne(6, answer(Pairs, {"6||,Ink||,b||,DONE"}));
    QTableWidgetItem *image = list.Table()->item(1, 2);
    QVERIFY(image);
    QVERIFY(!image->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(image->toolTip(), QStringLiteral("DONE"));
}

QTEST_MAIN(tst_Sublists)
#include "tst_sublists.moc"
