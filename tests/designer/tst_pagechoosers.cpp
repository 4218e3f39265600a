// The property pages that choose objects and fields (Number, Object link, Link to field,
// Period, SMS message) through their real host panel over a designer holding the project:
// what each control writes as the structure file keeps it, what loading leaves alone, the
// lists the boxes offer and the automatic names.
#include "designer/pagefield.h"
#include "designer/propfield.h"
#include "designer/sdiobjects.h"
#include "fakehost.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omobject.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {
bool pink(const QWidget *widget)
{
    return widget->styleSheet().contains("255, 170, 170");
}

QJsonObject json(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

omField *make(Enums::FieldType type, int id, const QString &name, const QString &own = "{}")
{
    omField *field = omField::createField(type, id, name);
    field->LoadJson(json(own));
    return field;
}

QStringList texts(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Whether each entry has an icon: "i" with, "-" without.
QString icons(const QComboBox *box)
{
    QString marks;
    for (int i = 0; i < box->count(); ++i)
        marks += box->itemIcon(i).isNull() ? '-' : 'i';
    return marks;
}

// The field as the structure file keeps it, read back into a new field.
QJsonObject reread(omField *field)
{
    const QJsonObject stored = field->ToJsonObject();
    std::unique_ptr<omField> copy(omField::createField(field->type, field->id, field->name));
    copy->LoadCommon(stored);
    copy->LoadJson(stored);
    return copy->ToJsonObject();
}
} // namespace

class tst_PageChoosers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void writes_data();
    void writes();
    void loadKeeps_data();
    void loadKeeps();
    void staleLinkFieldLoadsEmpty();
    void numberModes();
    void numberDecimalsRound();
    void sourceList();
    void sourceFollowsBackLink();
    void innerLinkAndTabTitles();
    void objFilterNo();
    void autoNames_data();
    void autoNames();
    void fieldLinkLists();
    void fieldLinkLock_data();
    void fieldLinkLock();
    void periodBoxes();
    void smsBoxes();

private:
    // The panel showing the field with the given type and own keys, added to Orders as id 20.
    omField *show(Enums::FieldType type, const QString &own = "{}", const QString &name = "F");
    template <typename T> T *find(const QString &name) const
    {
        T *widget = m_panel->findChild<T *>(name);
        if (!widget)
            qWarning("missing %s", qPrintable(name));
        return widget;
    }
    void choose(const QString &box, const QString &text) const;

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<fakeHost> m_host;
    std::unique_ptr<sdiObjects> m_designer;
    std::unique_ptr<propField> m_panel;
    omObject *m_orders = nullptr;
};

void tst_PageChoosers::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
    m_host = std::make_unique<fakeHost>();
}

// Customers (1): Name, Photo (File), Phone, Notes (Text), Last order (link to Orders).
// Orders (2): Title, At (Time), Start, End (Dates), Customer and Agent (links to Customers),
// Box (Group), Info (Composite), Memo (Text). Beta (3), Alpha (4), alpha (5), the link object
// Pairs (6) and the system object (0).
void tst_PageChoosers::init()
{
    m_panel.reset();
    m_designer = std::make_unique<sdiObjects>(m_host.get());
    m_designer->AddObject(new omObject(0, "~Objects", 1));
    auto *customers = new omObject(1, "Customers", 6);
    customers->AppendField(make(Enums::FT_String, 1, "Name"));
    customers->AppendField(make(Enums::FT_File, 2, "Photo"));
    customers->AppendField(make(Enums::FT_String, 3, "Phone"));
    customers->AppendField(make(Enums::FT_Text, 4, "Notes"));
    customers->AppendField(make(Enums::FT_Object, 5, "Last order", R"({"oid":2})"));
    m_designer->AddObject(customers);
    m_orders = new omObject(2, "Orders", 21);
    m_orders->detailTabs = "Main,Goods,Payments";
    m_orders->AppendField(make(Enums::FT_String, 1, "Title"));
    m_orders->AppendField(make(Enums::FT_Time, 2, "At"));
    m_orders->AppendField(make(Enums::FT_Date, 3, "Start"));
    m_orders->AppendField(make(Enums::FT_Date, 4, "End"));
    m_orders->AppendField(make(Enums::FT_Object, 6, "Customer", R"({"oid":1})"));
    m_orders->AppendField(make(Enums::FT_Object, 5, "Agent", R"({"oid":1})"));
    m_orders->AppendField(make(Enums::FT_Group, 7, "Box"));
    m_orders->AppendField(make(Enums::FT_Composite, 8, "Info"));
    m_orders->AppendField(make(Enums::FT_Text, 9, "Memo"));
    m_designer->AddObject(m_orders);
    m_designer->AddObject(new omObject(3, "Beta", 1));
    m_designer->AddObject(new omObject(4, "Alpha", 1));
    m_designer->AddObject(new omObject(5, "alpha", 1));
    auto *pairs = new omObject(6, "Pairs", 1);
    pairs->type = Enums::OT_Link;
    m_designer->AddObject(pairs);
}

omField *tst_PageChoosers::show(Enums::FieldType type, const QString &own, const QString &name)
{
    omField *field = make(type, 20, name, own);
    field->LoadCommon(json(own));
    m_orders->AppendField(field);
    m_panel = std::make_unique<propField>(nullptr, m_designer.get(), m_orders);
    m_panel->SetObject(m_orders);
    m_panel->LoadField(field);
    return field;
}

void tst_PageChoosers::choose(const QString &box, const QString &text) const
{
    auto *combo = find<QComboBox>(box);
    QVERIFY2(combo->isEnabled(), qPrintable(box));
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(box + "=" + text));
    combo->setCurrentIndex(at);
}

void tst_PageChoosers::writes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("own");
    // "widget" clicks, "widget=text" chooses or types.
    QTest::addColumn<QStringList>("steps");
    // The keys to compare; null stands for a key the structure file leaves out.
    QTest::addColumn<QString>("expected");
    const int number = Enums::FT_Number;
    const int link = Enums::FT_Object;
    const int fieldLink = Enums::FT_FieldLink;
    const int period = Enums::FT_Period;
    const int sms = Enums::FT_SMS;
    QTest::newRow("decimals") << number << "{}" << QStringList{"spinNumberDecimals=3"}
                              << R"({"dec":3})";
    QTest::newRow("suffix as typed")
        << number << "{}" << QStringList{"editNumberSuffix= pcs "} << R"({"suf":" pcs "})";
    QTest::newRow("max+1 with dependency")
        << number << "{}" << QStringList{"radio_NumberInitialMaxPlusOne", "boxNumberDepends=Agent"}
        << R"({"ni":1,"max_dep":5,"niv":null})";
    QTest::newRow("value with decimals")
        << number << R"({"dec":1,"ni":1})"
        << QStringList{"radio_NumberInitialValue", "dspinNumberInitial=12.5"}
        << R"({"ni":null,"niv":12.5,"max_dep":null})";
    QTest::newRow("copy as typed")
        << number << "{}" << QStringList{"editNumberCopy= [X] "} << R"({"copy":" [X] "})";
    QTest::newRow("source") << link << "{}" << QStringList{"boxObjSource=Customers"}
                            << R"({"oid":1,"bl_fid":null})";
    QTest::newRow("back link") << link << "{}"
                               << QStringList{"boxObjSource=Customers", "boxObjBacklink=Last order"}
                               << R"({"oid":1,"bl_fid":5})";
    QTest::newRow("initial simplified")
        << link << R"({"oid":1})" << QStringList{"editObjInitial=  a   b "} << R"({"def":"a b"})";
    QTest::newRow("filter on tab with received")
        << link << "{}"
        << QStringList{"radio_ObjFilterOnTab", "editObjFilterInitial= x  y ",
                       "editObjParamIn= in  p "}
        << R"({"f":3,"ini":"x y","p_in":"in p"})";
    QTest::newRow("passed simplified")
        << link << "{}" << QStringList{"editObjParamOut=  out  "} << R"({"p_out":"out"})";
    QTest::newRow("link copy simplified")
        << link << "{}" << QStringList{"editObjCopyOf= [A]  [B] "} << R"({"copy":"[A] [B]"})";
    QTest::newRow("display hidden")
        << link << "{}" << QStringList{"radio_ObjDisplayHidden"} << R"({"d":3})";
    QTest::newRow("link field and shown field")
        << fieldLink << "{}"
        << QStringList{"boxFieldLinkObjLink=Customer", "boxFieldLinkField=Phone"}
        << R"({"olfid":6,"fidlo":3})";
    QTest::newRow("link field alone")
        << fieldLink << "{}" << QStringList{"boxFieldLinkObjLink=Customer"}
        << R"({"olfid":null,"fidlo":null})";
    QTest::newRow("link passed simplified")
        << fieldLink << "{}" << QStringList{"editFieldLinkParamOut= a  b "} << R"({"p_out":"a b"})";
    QTest::newRow("dates") << period << "{}"
                           << QStringList{"boxPeriodDate1=Start", "boxPeriodDate2=~today"}
                           << R"({"df1":"3","df2":"~today"})";
    QTest::newRow("one date, the other empty")
        << period << "{}" << QStringList{"boxPeriodDate2=End"} << R"({"df1":"-1","df2":"4"})";
    QTest::newRow("format") << period << "{}" << QStringList{"boxPeriodFormat=Years months"}
                            << R"({"perd":4})";
    QTest::newRow("negative text as typed")
        << period << "{}" << QStringList{"editPeriodNegString= - "} << R"({"neg":" - "})";
    QTest::newRow("period tab") << period << "{}" << QStringList{"radio_PeriodTab4"}
                                << R"({"tab":4})";
    QTest::newRow("phone and gateway trimmed")
        << sms << "{}" << QStringList{"editSmsPhone=  [Customer.Phone] ", "editSmsGateway= [Gw] "}
        << R"({"rp":"[Customer.Phone]","rg":"[Gw]"})";
    QTest::newRow("four ids") << sms << "{}"
                              << QStringList{"boxSmsText=Info", "boxSmsDate=End", "boxSmsTime=At",
                                             "boxSmsResult=Title"}
                              << R"({"ttf":8,"dateFid":4,"timeFid":2,"resFid":1})";
    QTest::newRow("empty entry gives no key")
        << sms << R"({"ttf":1,"resFid":1})" << QStringList{"boxSmsText=", "boxSmsResult="}
        << R"({"ttf":null,"resFid":null})";
    QTest::newRow("sms tab") << sms << "{}" << QStringList{"radio_SmsTab3"} << R"({"tab":3})";
}

void tst_PageChoosers::writes()
{
    QFETCH(int, type);
    QFETCH(QString, own);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    omField *field = show(Enums::FieldType(type), own);
    for (const QString &step : steps) {
        const int at = step.indexOf('=');
        const QString name = at < 0 ? step : step.left(at);
        const QString value = step.mid(at + 1);
        QWidget *control = find<QWidget>(name);
        QVERIFY2(control, qPrintable(name));
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            button->click();
        } else if (qobject_cast<QComboBox *>(control)) {
            choose(name, value);
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control)) {
            spin->selectAll();
            QTest::keyClicks(spin, value);
        } else {
            auto *edit = qobject_cast<QLineEdit *>(control);
            QVERIFY(edit->isEnabled());
            edit->clear();
            QTest::keyClicks(edit, value);
        }
    }
    const QJsonObject stored = reread(field);
    const QJsonObject wanted = json(expected);
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        if (it.value().isNull())
            QVERIFY2(!stored.contains(it.key()), qPrintable(it.key()));
        else
            QCOMPARE(stored.value(it.key()), it.value());
    }
}

void tst_PageChoosers::loadKeeps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("empty");
    QTest::newRow("decimals 12, value -5, stale dependency")
        << int(Enums::FT_Number) << R"({"dec":12,"niv":-5,"max_dep":99,"ni":7,"gr":99})"
        << "boxNumberDepends";
    QTest::newRow("dependency of another type")
        << int(Enums::FT_Number) << R"({"ni":1,"max_dep":3})"
        << "boxNumberDepends";
    QTest::newRow("stale source and back link")
        << int(Enums::FT_Object) << R"({"oid":99,"bl_fid":99,"f":2,"ini":"i","def":"d"})"
        << "boxObjSource";
    QTest::newRow("back link not offered")
        << int(Enums::FT_Object) << R"({"oid":1,"bl_fid":1,"d":7,"tab":0})"
        << "boxObjBacklink";
    QTest::newRow("shown field not offered")
        << int(Enums::FT_FieldLink) << R"({"olfid":6,"fidlo":2})"
        << "boxFieldLinkField";
    QTest::newRow("display 9, stale dates")
        << int(Enums::FT_Period) << R"({"perd":9,"df1":"99","df2":"9","neg":" x "})"
        << "boxPeriodDate1";
    QTest::newRow("equal dates stay unmarked")
        << int(Enums::FT_Period) << R"({"df1":"3","df2":"3"})"
        << "";
    QTest::newRow("stale sms ids")
        << int(Enums::FT_SMS) << R"({"ttf":9,"dateFid":99,"timeFid":3,"resFid":8,"tab":12})"
        << "boxSmsText";
}

void tst_PageChoosers::loadKeeps()
{
    QFETCH(int, type);
    QFETCH(QString, own);
    QFETCH(QString, empty);
    omField *field = omField::createField(Enums::FieldType(type), 20, "F");
    field->LoadCommon(json(own));
    field->LoadJson(json(own));
    const QByteArray before = QJsonDocument(field->ToJsonObject()).toJson();
    delete field;
    field = show(Enums::FieldType(type), own);
    QCOMPARE(QJsonDocument(field->ToJsonObject()).toJson(), before);
    if (!empty.isEmpty())
        QCOMPARE(find<QComboBox>(empty)->currentIndex(), 0);
    for (QComboBox *box : m_panel->findChildren<QComboBox *>())
        QVERIFY(!pink(box));
}

void tst_PageChoosers::staleLinkFieldLoadsEmpty()
{
    omField *field = show(Enums::FT_FieldLink, R"({"olfid":77,"fidlo":1})");
    QCOMPARE(reread(field).value("olfid").toInt(-2), -2);
    QCOMPARE(find<QComboBox>("boxFieldLinkObjLink")->currentIndex(), 0);
    QCOMPARE(find<QComboBox>("boxFieldLinkField")->count(), 0);
    QCOMPARE(field->ToJsonObject().contains("olfid"), false);

    // Without Object-link fields the box is empty and the stored id stays.
    omObject lone(9, "Lone", 2);
    omField *kept = make(Enums::FT_FieldLink, 1, "K", R"({"olfid":77,"fidlo":1})");
    lone.AppendField(kept);
    propField panel(nullptr, m_designer.get(), &lone);
    panel.SetObject(&lone);
    panel.LoadField(kept);
    QCOMPARE(panel.findChild<QComboBox *>("boxFieldLinkObjLink")->count(), 0);
    QCOMPARE(kept->ToJsonObject().value("olfid").toInt(), 77);
}

void tst_PageChoosers::numberModes()
{
    omField *field = show(Enums::FT_Number, R"({"niv":3})");
    auto *depends = find<QComboBox>("boxNumberDepends");
    auto *value = find<QDoubleSpinBox>("dspinNumberInitial");
    QCOMPARE(texts(depends), (QStringList{"", "Customer", "Agent"}));
    QCOMPARE(icons(depends), QStringLiteral("-ii"));
    QVERIFY(!depends->isEnabled());
    QVERIFY(value->isEnabled());
    find<QPushButton>("radio_NumberInitialMaxPlusOne")->click();
    QVERIFY(depends->isEnabled());
    QVERIFY(find<QLabel>("label_NumberDepends")->isEnabled());
    QVERIFY(!value->isEnabled());
    QVERIFY(!find<QLabel>("label_NumberValue")->isEnabled());
    choose("boxNumberDepends", "Customer");
    find<QPushButton>("radio_NumberInitialLast")->click();
    QVERIFY(!depends->isEnabled());
    QVERIFY(!value->isEnabled());
    // The mode clears nothing.
    find<QPushButton>("radio_NumberInitialValue")->click();
    QVERIFY(value->isEnabled());
    QCOMPARE(value->value(), 3.0);
    QCOMPARE(reread(field).value("niv").toDouble(), 3.0);
    find<QPushButton>("radio_NumberInitialMaxPlusOne")->click();
    QCOMPARE(reread(field).value("max_dep").toInt(), 6);

    // A stored mode outside the three shows "value" with both rows off.
    show(Enums::FT_Number, R"({"ni":5})");
    QVERIFY(find<QPushButton>("radio_NumberInitialValue")->isChecked());
    QVERIFY(!find<QDoubleSpinBox>("dspinNumberInitial")->isEnabled());
    QVERIFY(!find<QComboBox>("boxNumberDepends")->isEnabled());
}

void tst_PageChoosers::numberDecimalsRound()
{
    omField *field = show(Enums::FT_Number, R"({"dec":2,"niv":1.25})");
    auto *value = find<QDoubleSpinBox>("dspinNumberInitial");
    QCOMPARE(value->text(), QStringLiteral("1.25"));
    auto *decimals = find<QSpinBox>("spinNumberDecimals");
    decimals->setFocus();
    decimals->selectAll();
    QTest::keyClicks(decimals, "1");
    const QJsonObject stored = reread(field);
    QCOMPARE(stored.value("dec").toInt(), 1);
    QVERIFY(qAbs(stored.value("niv").toDouble() - 1.3) < 1e-9 ||
            qAbs(stored.value("niv").toDouble() - 1.2) < 1e-9);
    const double rounded = stored.value("niv").toDouble();
    decimals->selectAll();
    QTest::keyClicks(decimals, "2");
    QCOMPARE(reread(field).value("niv").toDouble(), rounded);
    QCOMPARE(reread(field).value("dec").toInt(), 2);
}

void tst_PageChoosers::sourceList()
{
    auto *twin = new omObject(7, "Customers", 1);
    m_designer->AddObject(twin);
    show(Enums::FT_Object);
    auto *source = find<QComboBox>("boxObjSource");
    QCOMPARE(texts(source), (QStringList{"", "Alpha", "Beta", "Customers", "Orders", "alpha"}));
    QCOMPARE(source->itemData(source->findText("Customers")).toInt(), 7);
    QCOMPARE(icons(source), QStringLiteral("------"));
    // The back-link box of "no source" is empty.
    QCOMPARE(find<QComboBox>("boxObjBacklink")->count(), 0);
}

void tst_PageChoosers::sourceFollowsBackLink()
{
    auto *staff = new omObject(8, "Staff", 3);
    staff->AppendField(make(Enums::FT_Object, 1, "Manager", R"({"oid":3})"));
    staff->AppendField(make(Enums::FT_Object, 2, "Order", R"({"oid":2})"));
    m_designer->AddObject(staff);
    omField *field = show(Enums::FT_Object, R"({"oid":1,"bl_fid":5})");
    auto *backLink = find<QComboBox>("boxObjBacklink");
    QCOMPARE(texts(backLink), (QStringList{"", "Last order"}));
    QCOMPARE(backLink->currentText(), QStringLiteral("Last order"));
    choose("boxObjSource", "Staff");
    QCOMPARE(texts(backLink), (QStringList{"", "Order"}));
    QCOMPARE(backLink->currentIndex(), 0);
    QCOMPARE(reread(field).value("oid").toInt(), 8);
    QVERIFY(!reread(field).contains("bl_fid"));
    choose("boxObjBacklink", "Order");
    QCOMPARE(reread(field).value("bl_fid").toInt(), 2);
    // An object without Object-link fields gives an empty list.
    choose("boxObjSource", "Beta");
    QCOMPARE(backLink->count(), 0);
    QVERIFY(!reread(field).contains("bl_fid"));
}

void tst_PageChoosers::innerLinkAndTabTitles()
{
    show(Enums::FT_Object, R"({"oid":1,"in_link":1,"bl_fid":5})");
    auto *source = find<QComboBox>("boxObjSource");
    QVERIFY(!source->isEnabled());
    QCOMPARE(source->currentText(), QStringLiteral("Customers"));
    QCOMPARE(find<QComboBox>("boxObjBacklink")->currentText(), QStringLiteral("Last order"));
    QStringList tips;
    for (int k = 1; k <= 8; ++k)
        tips << find<QPushButton>(QStringLiteral("radio_ObjTab%1").arg(k))->toolTip();
    QCOMPARE(tips, (QStringList{"", "Goods", "Payments", "", "", "", "", ""}));
}

void tst_PageChoosers::objFilterNo()
{
    omField *field = show(Enums::FT_Object, R"({"oid":1,"f":1,"ini":"x","p_in":"in"})");
    auto *initial = find<QLineEdit>("editObjFilterInitial");
    auto *received = find<QLineEdit>("editObjParamIn");
    QVERIFY(initial->isEnabled());
    QCOMPARE(received->text(), QStringLiteral("in"));
    QSignalSpy noFilter(m_panel->findChild<pageField *>(), &pageField::FieldSetNoFilter);
    find<QPushButton>("radio_ObjFilterNo")->click();
    QCOMPARE(field->filter, 0);
    QVERIFY(!initial->isEnabled());
    QVERIFY(!received->isEnabled());
    QVERIFY(!find<QLabel>("labelObjParamIn")->isEnabled());
    QVERIFY(received->text().isEmpty());
    QCOMPARE(initial->text(), QStringLiteral("x"));
    QCOMPARE(noFilter.count(), 0);
    find<QPushButton>("radio_ObjFilterBelow")->click();
    const QJsonObject stored = reread(field);
    QCOMPARE(stored.value("f").toInt(), 1);
    QCOMPARE(stored.value("ini").toString(), QStringLiteral("x"));
    QVERIFY(received->isEnabled());
    QVERIFY(received->text().isEmpty());
}

void tst_PageChoosers::autoNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("stored");
    const int link = Enums::FT_Object;
    const int fieldLink = Enums::FT_FieldLink;
    // Other fields as "prefix|name".
    QTest::newRow("source name") << link << ""
                                 << "Object" << QStringList() << "Customers";
    QTest::newRow("taken: first free number")
        << link << ""
        << "Object" << QStringList{"|Customers", "|Customers 1"} << "Customers 2";
    QTest::newRow("prefixed name taken") << link << "x"
                                         << "Object" << QStringList{"x|Customers"} << "Customers 1";
    // A bare-name check passes "Customers 1" and meets the unprefixed "xCustomers 1".
    QTest::newRow("numbered candidate taken with the prefix")
        << link << "x"
        << "Object" << QStringList{"x|Customers", "|xCustomers 1"} << "Customers 2";
    QTest::newRow("same bare name under another prefix")
        << link << "x"
        << "Object" << QStringList{"|Customers"} << "Customers";
    QTest::newRow("own name kept") << link << ""
                                   << "Buyer" << QStringList() << "Buyer";
    QTest::newRow("shown field name") << fieldLink << ""
                                      << "Link to field" << QStringList() << "Phone";
    QTest::newRow("empty name named") << fieldLink << ""
                                      << "" << QStringList{"|Phone"} << "Phone 1";
    QTest::newRow("field link own name kept") << fieldLink << ""
                                              << "Tel" << QStringList() << "Tel";
}

void tst_PageChoosers::autoNames()
{
    QFETCH(int, type);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QStringList, others);
    QFETCH(QString, stored);
    int id = 30;
    for (const QString &other : others) {
        omField *field = make(Enums::FT_String, ++id, other.section('|', 1));
        field->prefix = other.section('|', 0, 0);
        m_orders->AppendField(field);
    }
    omField *field =
        show(Enums::FieldType(type), QStringLiteral(R"({"pr":"%1"})").arg(prefix), name);
    QSignalSpy renamed(m_panel.get(), &propField::NameEdited);
    if (type == Enums::FT_Object) {
        choose("boxObjSource", "Customers");
    } else {
        choose("boxFieldLinkObjLink", "Customer");
        choose("boxFieldLinkField", "Phone");
    }
    QCOMPARE(field->name, stored);
    const QString editName = type == Enums::FT_Object ? "editObjLinkName" : "editFieldLinkName";
    QCOMPARE(find<QLineEdit>(editName)->text(), stored);
    QCOMPARE(renamed.count(), stored == name ? 0 : 1);
    QCOMPARE(m_panel->existingNames.count(prefix + stored), 1);
    // The page's own list follows: typing the old name back is accepted, not refused.
    if (stored != name && !name.isEmpty()) {
        auto *edit = find<QLineEdit>(editName);
        edit->selectAll();
        edit->insert(name);
        QCOMPARE(field->name, name);
        QVERIFY(!pink(edit));
    }
}

void tst_PageChoosers::fieldLinkLists()
{
    m_orders->AppendField(make(Enums::FT_Object, 10, "Bare"));
    omField *field = show(Enums::FT_FieldLink, R"({"olfid":6,"fidlo":3})", "Tel");
    auto *links = find<QComboBox>("boxFieldLinkObjLink");
    auto *shown = find<QComboBox>("boxFieldLinkField");
    QCOMPARE(texts(links), (QStringList{"", "Agent", "Bare", "Customer"}));
    QCOMPARE(icons(links), QStringLiteral("----"));
    QCOMPARE(texts(shown), (QStringList{"", "Name", "Phone", "Notes", "Last order"}));
    QCOMPARE(icons(shown), QStringLiteral("-iiii"));
    QCOMPARE(shown->currentText(), QStringLiteral("Phone"));
    choose("boxFieldLinkObjLink", "Agent");
    QCOMPARE(shown->currentIndex(), 0);
    QCOMPARE(texts(shown).size(), 5);
    const QJsonObject stored = field->ToJsonObject();
    QVERIFY(!stored.contains("fidlo"));
    QCOMPARE(field->name, QStringLiteral("Tel"));
    // A link without source gives an empty list.
    choose("boxFieldLinkObjLink", "Bare");
    QCOMPARE(shown->count(), 0);
    choose("boxFieldLinkObjLink", "Customer");
    choose("boxFieldLinkField", "");
    QCOMPARE(field->name, QStringLiteral("Tel"));
}

void tst_PageChoosers::fieldLinkLock_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<int>("objectId");
    QTest::addColumn<bool>("locked");
    QTest::newRow("list form of its object") << int(Enums::FormT_List) << 2 << true;
    QTest::newRow("result form of its object") << int(Enums::FormT_Result) << 2 << true;
    QTest::newRow("list form of another object") << int(Enums::FormT_List) << 1 << false;
    QTest::newRow("result form of another object") << int(Enums::FormT_Result) << 1 << false;
}

void tst_PageChoosers::fieldLinkLock()
{
    QFETCH(int, formType);
    QFETCH(int, objectId);
    QFETCH(bool, locked);
    if (formType == Enums::FormT_List) {
        auto *form = new omFormLink(40, "List", objectId);
        form->columns << omFormLinkField::createField(Enums::FT_FieldLink, 20);
        m_designer->AddForm(form);
    } else {
        auto *form = new omFormRes(41, "Result", objectId);
        form->fields << QSharedPointer<omFormResField>(
            omFormResField::createField(Enums::FT_FieldLink, 20));
        m_designer->AddForm(form);
    }
    show(Enums::FT_FieldLink, R"({"olfid":6,"fidlo":1})");
    QCOMPARE(find<QComboBox>("boxFieldLinkObjLink")->isEnabled(), !locked);
    QCOMPARE(find<QComboBox>("boxFieldLinkField")->isEnabled(), !locked);
    QVERIFY(find<QLineEdit>("editFieldLinkParamOut")->isEnabled());
    QCOMPARE(find<QComboBox>("boxFieldLinkField")->currentText(), QStringLiteral("Name"));
}

void tst_PageChoosers::periodBoxes()
{
    omField *field = show(Enums::FT_Period, R"({"df1":"3","df2":"~today"})");
    auto *first = find<QComboBox>("boxPeriodDate1");
    auto *second = find<QComboBox>("boxPeriodDate2");
    const QStringList offered{"", "Start", "End", "~today"};
    QCOMPARE(texts(first), offered);
    QCOMPARE(texts(second), offered);
    QCOMPARE(first->currentText(), QStringLiteral("Start"));
    QCOMPARE(second->currentText(), QStringLiteral("~today"));
    QCOMPARE(texts(find<QComboBox>("boxPeriodFormat")),
             (QStringList{"Years months days", "Years months", "Years", "Days"}));
    QCOMPARE(find<QLabel>("label_PeriodDate1")->text(), QStringLiteral("Date 1"));
    QCOMPARE(find<QLabel>("label_PeriodDate2")->text(), QStringLiteral("Date 2"));
    QCOMPARE(find<QLabel>("label_PeriodNeg")->text(), QStringLiteral("Value -"));

    choose("boxPeriodDate2", "Start");
    QVERIFY(pink(first));
    QVERIFY(pink(second));
    QCOMPARE(reread(field).value("df2").toString(), QStringLiteral("~today"));
    choose("boxPeriodDate2", "End");
    QVERIFY(!pink(first));
    QVERIFY(!pink(second));
    QCOMPARE(reread(field).value("df1").toString(), QStringLiteral("3"));
    QCOMPARE(reread(field).value("df2").toString(), QStringLiteral("4"));
    // Two empty entries are refused too.
    choose("boxPeriodDate1", "");
    choose("boxPeriodDate2", "");
    QVERIFY(pink(first));
    QCOMPARE(reread(field).value("df2").toString(), QStringLiteral("4"));
}

void tst_PageChoosers::smsBoxes()
{
    show(Enums::FT_SMS);
    QCOMPARE(texts(find<QComboBox>("boxSmsText")), (QStringList{"", "Title", "Info"}));
    QCOMPARE(icons(find<QComboBox>("boxSmsText")), QStringLiteral("-ii"));
    QCOMPARE(texts(find<QComboBox>("boxSmsDate")), (QStringList{"", "Start", "End"}));
    QCOMPARE(texts(find<QComboBox>("boxSmsTime")), (QStringList{"", "At"}));
    QCOMPARE(texts(find<QComboBox>("boxSmsResult")), (QStringList{"", "Title"}));
    QCOMPARE(texts(find<QComboBox>("boxSmsGroup")), (QStringList{"", "Box"}));
    QCOMPARE(find<QLineEdit>("editSmsPhone")->placeholderText(),
             QStringLiteral("[Field] or [Object.Field]"));
    QCOMPARE(find<QLineEdit>("editSmsPhone")->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(m_panel->findChild<QPushButton *>("radio_SmsDisplayList"), nullptr);
}

QTEST_MAIN(tst_PageChoosers)
#include "tst_pagechoosers.moc"
