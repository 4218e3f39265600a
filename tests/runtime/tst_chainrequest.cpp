#include "listhost.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omformlinkcompositefield.h"
#include "model/omobject.h"
#include "runtime/link/chainrequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int Products = 1;
constexpr int Orders = 2;
constexpr int Clients = 3;
constexpr int Lines = 4;
constexpr int OrderProducts = 6;
constexpr int Notes = 7;
const QString LinesFormula = QStringLiteral("[Name] x[Amount]; [Product.Name]");

QJsonObject field(int id, int type, const QString &name, const QJsonObject &extra = {})
{
    QJsonObject json = extra;
    json.insert("id", id);
    json.insert("t", type);
    json.insert("n", name);
    return json;
}

QJsonObject column(int id, int type, const QJsonObject &extra = {})
{
    QJsonObject json = extra;
    json.insert("id", id);
    json.insert("t", type);
    json.insert("l", 1);
    return json;
}

// Orders with lines (child records, summed and composed on the forms) and products (paired
// through a link object with a quantity); clients that the orders link back to; notes that
// name an order without an inner link.
class chainHost : public listHost
{
public:
    chainHost()
    {
        add(Products, "Products", 1,
            {field(1, Enums::FT_String, "Name"), field(2, Enums::FT_Number, "Price")});
        add(Orders, "Orders", 1,
            {field(1, Enums::FT_String, "Title"), field(2, Enums::FT_Number, "Total", {{"dec", 2}}),
             field(3, Enums::FT_Composite, "Summary"),
             field(4, Enums::FT_Object, "Client", {{"oid", Clients}, {"bl_fid", 2}}),
             field(5, Enums::FT_Number, "Value")});
        add(Clients, "Clients", 1,
            {field(1, Enums::FT_String, "Name"),
             field(2, Enums::FT_Object, "Orders", {{"oid", Orders}})});
        add(Lines, "Lines", 1,
            {field(1, Enums::FT_String, "Name"),
             field(2, Enums::FT_Object, "Order", {{"oid", Orders}, {"in_link", true}}),
             field(3, Enums::FT_Number, "Amount"),
             field(4, Enums::FT_Object, "Product", {{"oid", Products}}),
             field(5, Enums::FT_FieldLink, "Price", {{"olfid", 4}, {"fidlo", 2}})});
        add(OrderProducts, "Order products", Enums::OT_Link,
            {field(1, Enums::FT_Object, "Product", {{"oid", Products}, {"in_link", true}}),
             field(2, Enums::FT_Object, "Order", {{"oid", Orders}, {"in_link", true}}),
             field(3, Enums::FT_Number, "Qty")});
        add(Notes, "Notes", 1,
            {field(1, Enums::FT_String, "Text"),
             field(2, Enums::FT_Object, "Order", {{"oid", Orders}})});
        const QJsonArray children{QJsonObject{{"n", "Lines"}, {"c_oid", Lines}, {"rel", 1}},
                                  QJsonObject{{"n", "Products"}, {"c_oid", Products}, {"rel", 2}}};
        const QJsonObject total = column(2, Enums::FT_Number, {{"c_oid", Lines}, {"c_fid", 3}});
        addForm(20, Orders,
                {column(1, Enums::FT_String), total,
                 column(3, Enums::FT_Composite,
                        {{"c_oid", Lines}, {"fla", LinesFormula}, {"post_fla", "[Del(2)]."}})},
                children);
        addForm(21, Orders,
                {total, column(5, Enums::FT_Number, {{"c_oid", Products}, {"c_fid", 2}}),
                 column(1, Enums::FT_Number, {{"c_oid", Lines}, {"c_fid", -1}})},
                children);
        // Forms of another object sum nothing into orders.
        addForm(22, Clients, {column(1, Enums::FT_Number, {{"c_oid", Lines}, {"c_fid", 3}})}, {});
    }

    QList<int> GetOrder() const override
    {
        QList<int> ids = objects.keys();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QList<omForm *> GetForms() const override { return forms; }
    omFormLink *form(int id) const
    {
        for (omForm *one : forms) {
            if (one->id == id)
                return static_cast<omFormLink *>(one);
        }
        return nullptr;
    }

private:
    void add(int id, const char *name, int type, const QJsonArray &fields)
    {
        auto object = std::make_unique<omObject>(id, QString::fromLatin1(name), 1);
        object->LoadJson(QJsonObject{{"id", id},
                                     {"n", name},
                                     {"t", type},
                                     {"FF", QJsonObject{{"nid", 10}, {"FL", fields}}}});
        objects.insert(id, object.get());
        m_objects.push_back(std::move(object));
    }
    void addForm(int id, int objectId, const QJsonArray &columns, const QJsonArray &children)
    {
        std::unique_ptr<omForm> form(
            omForm::createForm(Enums::FormT_List, id, QStringLiteral("Form"), objectId));
        form->LoadJson(QJsonObject{{"t", 1},
                                   {"id", id},
                                   {"n", "Form"},
                                   {"oid", objectId},
                                   {"FF", columns},
                                   {"CC", children}});
        forms << form.get();
        m_forms.push_back(std::move(form));
    }

    std::vector<std::unique_ptr<omObject>> m_objects;
    std::vector<std::unique_ptr<omForm>> m_forms;
};
} // namespace

class tst_ChainRequest : public QObject
{
    Q_OBJECT
private slots:
    void sums_data();
    void sums();
    void composites_data();
    void composites();
    void searchList_data();
    void searchList();
    void recordWrites_data();
    void recordWrites();
};

void tst_ChainRequest::sums_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("a line: one item for the column both forms share")
        << Lines << QStringList{"1||;t4||;3||;2||;2||;2||;7||;2"};
    QTest::newRow("a product link row: the column of the form that pairs products")
        << OrderProducts << QStringList{"2||;t1||;2||;t1_2||;1||;2||;2||;5||;7||;0"};
    QTest::newRow("no inner link to the form's object") << Notes << QStringList{};
    QTest::newRow("the paired object itself") << Products << QStringList{};
}

void tst_ChainRequest::sums()
{
    QFETCH(int, saved);
    QFETCH(QStringList, items);
    chainHost host;
    QCOMPARE(chainRequest::Unique(chainRequest::SumItems(&host, Orders, host.FindObj(saved), 7)),
             items);
}

void tst_ChainRequest::composites_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("catalogue");
    const QString record = QStringLiteral("-1||,4||+0");
    QTest::newRow("own fields and one through a link")
        << LinesFormula << Lines
        << record + "||:Name||,4||+1||:Amount||,4||+3||:Product.Name||,4||+4||.1||+1";
    QTest::newRow("function calls are not looked up; repeats count once")
        << "[Del(2)][Name] [Name]" << Lines << record + "||:Name||,4||+1";
    QTest::newRow("Link-to-field fields are not offered") << "[Price]" << Lines << QString();
    QTest::newRow("only function calls: no item") << "[Del(2)]" << Lines << QString();
    QTest::newRow("names no field: no item") << "[Nope]" << Lines << QString();
    QTest::newRow("no formula: no item") << "" << Lines << QString();
    QTest::newRow("not a child of the form") << LinesFormula << Notes << QString();
}

void tst_ChainRequest::composites()
{
    QFETCH(QString, formula);
    QFETCH(int, child);
    QFETCH(QString, catalogue);
    chainHost host;
    omFormLink *form = host.form(20);
    auto *composite = static_cast<omFormLinkCompositeField *>(omFormLink::FindField(form, 3));
    composite->listFormula = formula;
    const QStringList items = chainRequest::CompositeItems(&host, form, host.FindObj(child), 7);
    if (catalogue.isEmpty()) {
        QVERIFY2(items.isEmpty(), qPrintable(items.join('\n')));
        return;
    }
    const QStringList fields{"4", "2", "2", "3", "7", formula, catalogue, "[Del(2)]."};
    QCOMPARE(items, QStringList{fields.join("||;")});
}

void tst_ChainRequest::searchList_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("brackets");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("in order, repeats once")
        << "[a] [b(1)] [a]" << true << QStringList{"[a]", "[b(1)]"};
    QTest::newRow("without brackets") << "[a] [b(1)] [a]" << false << QStringList{"a", "b(1)"};
    QTest::newRow("an unclosed bracket ends the search")
        << "[a] [open" << true << QStringList{"[a]"};
    QTest::newRow("a closing bracket before any opening") << "x]y[z]" << true << QStringList{"[z]"};
    QTest::newRow("a token runs to the first closing bracket")
        << "[a[b]c]" << true << QStringList{"[a[b]"};
    QTest::newRow("empty") << "" << true << QStringList{};
}

void tst_ChainRequest::searchList()
{
    QFETCH(QString, formula);
    QFETCH(bool, brackets);
    QFETCH(QStringList, tokens);
    QCOMPARE(chainRequest::getSearchList(formula, brackets), tokens);
}

void tst_ChainRequest::recordWrites_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("expected");
    chainHost host;
    omObject *link = host.FindObj(OrderProducts);
    QTest::newRow("deletion with the rows that point to the record and its back-links")
        << chainRequest::Delete(&host, host.form(20), 5, "alpha")
        << "2||;t2||;5||;3:2:-1||;alpha||;t4||,2||,5||:t1_2||,2||,5";
    QTest::newRow("deletion on a form without children")
        << chainRequest::Delete(&host, host.form(22), 5, "") << "3||;t3||;5||;||;||;";
    QTest::newRow("the form's object has the larger id: second column")
        << chainRequest::EqualLink(link, Orders, Products, 5, 3, "Ink \"blue\"")
        << "6||;t1_2||;2||,5||:1||,3||;||;Ink \"blue\"";
    QTest::newRow("from object 3 to object 7")
        << chainRequest::EqualLink(link, 3, 7, 1, 2, "x") << "6||;t3_7||;1||,1||:2||,2||;||;x";
    QTest::newRow("from object 9 to object 4")
        << chainRequest::EqualLink(link, 9, 4, 1, 2, "") << "6||;t4_9||;2||,1||:1||,2||;||;";
    QTest::newRow("a child row") << chainRequest::DeleteSub(host.FindObj(Lines), 8, "a1")
                                 << "4||;t4||;8||;a1";
    QTest::newRow("a link row") << chainRequest::DeleteSub(link, 8, "") << "6||;t1_2||;8||;";
}

void tst_ChainRequest::recordWrites()
{
    QFETCH(QString, request);
    QFETCH(QString, expected);
    QCOMPARE(request, expected);
}

QTEST_MAIN(tst_ChainRequest)
#include "tst_chainrequest.moc"
