#include "fakehost.h"
#include "../core/lineeditfades.h"
#include "formulas/usefulfunctions.h"
#include "model/omcombifield.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omformlinkobjfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"
#include "runtime/card/formmodal.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
constexpr int Departments = 7;
constexpr int Orders = 9;
constexpr int ListForm = 20;
constexpr int Dept = 12;
constexpr int HiddenDept = 13;

// "Orders": a link to "Departments" (first field 1) with an object default, a text, a hidden
// amount and combination, an automatic number, one numbered within the link's record and a
// hidden link; the list form "Orders".
class ordersHost : public fakeHost
{
public:
    ordersHost()
        : departments(Departments, "Departments", 2), orders(Orders, "Orders", 20),
          list(ListForm, "Orders", Orders)
    {
        departments.AppendField(omField::createField(Enums::FT_String, 1, "Name"));
        const auto add = [this](Enums::FieldType type, int id, const QString &name, bool hidden) {
            omField *field = omField::createField(type, id, name);
            field->tab = 1;
            if (hidden)
                field->display = Enums::FD_Hidden;
            orders.AppendField(field);
            return field;
        };
        link = static_cast<omObjLinkField *>(add(Enums::FT_Object, Dept, "Dept", false));
        link->objectId = Departments;
        link->initialValue = "Main";
        static_cast<omStringField *>(add(Enums::FT_String, 2, "Title", false))->initialValue =
            "say \"hi\"";
        auto *amount = static_cast<omNumberField *>(add(Enums::FT_Number, 3, "Amount", true));
        amount->decimals = 2;
        amount->initialValue = 1234.5;
        static_cast<omCombiField *>(add(Enums::FT_Combination, 5, "Tags", true))->variants =
            QStringList{"a", "b"};
        static_cast<omNumberField *>(add(Enums::FT_Number, 4, "No", false))->initialType =
            Enums::NI_MaxPlusOne;
        auto *seq = static_cast<omNumberField *>(add(Enums::FT_Number, 6, "Seq", false));
        seq->initialType = Enums::NI_MaxPlusOne;
        seq->maxDependency = Dept;
        auto *hiddenLink =
            static_cast<omObjLinkField *>(add(Enums::FT_Object, HiddenDept, "Back", true));
        hiddenLink->objectId = Departments;
        hiddenLink->initialValue = "Back office";
        column = new omFormLinkObjField(Dept);
        list.columns << column;
    }
    omObject *FindObj(int id) const override
    {
        if (id == Departments)
            return const_cast<omObject *>(&departments);
        return id == Orders ? const_cast<omObject *>(&orders) : nullptr;
    }
    omForm *FindForm(int id) const override
    {
        return id == ListForm ? const_cast<omFormLink *>(&list) : nullptr;
    }

    omObject departments;
    omObject orders;
    omFormLink list;
    omObjLinkField *link = nullptr;
    omFormLinkObjField *column = nullptr;
};

QString shownLink(formModal &card)
{
    return card.findChild<QWidget *>(QStringLiteral("ctrlObjSet_%1").arg(Dept))
        ->findChild<QLineEdit *>("lineEdit")
        ->text();
}

// The sub-code 5 requests among the card's batches.
QStringList linkRequests(const QSignalSpy &spy)
{
    QStringList found;
    for (const QVariantList &request : spy) {
        const QStringList parts = request.at(1).toString().split("|||");
        for (const QString &part : parts)
            if (part.split("||;").value(2) == "5")
                found << part;
    }
    return found;
}
} // namespace

class tst_CardDefaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void linkDefaults_data();
    void linkDefaults();
    void keptValuesStayStored();
    void givenValues();
    void numberFollowsItsLink_data();
    void numberFollowsItsLink();
};

void tst_CardDefaults::initTestCase()
{
    // A locale with group separators: a display form would differ from the stored one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void tst_CardDefaults::linkDefaults_data()
{
    QTest::addColumn<QString>("columnIni");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("objectDefault");
    QTest::addColumn<int>("recId");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("requests");

    const QString back = "7||;t7||;5||;13||:7||:0||:1||:Back office||:1";
    QTest::newRow("user's department")
        << "[~user.Department]"
        << "Sales"
        << "Main" << -1 << "Sales" << QStringList{"7||;t7||;5||;12||:7||:0||:1||:Sales||:1", back};
    QTest::newRow("user key missing: the object's default")
        << "[~user.Department]" << QString() << "Main" << -1 << "Main"
        << QStringList{"7||;t7||;5||;12||:7||:0||:1||:Main||:1", back};
    QTest::newRow("column without user reference")
        << "Plant"
        << "Sales"
        << "Main" << -1 << "Plant" << QStringList{"7||;t7||;5||;12||:7||:0||:1||:Plant||:1", back};
    QTest::newRow("double quote doubled")
        << QString() << QString() << "Ma\"in" << -1 << "Ma\"in"
        << QStringList{"7||;t7||;5||;12||:7||:0||:1||:Ma\"\"in||:1", back};
    QTest::newRow("edit mode asks for no record")
        << QString() << QString() << "Main" << 41 << "Main" << QStringList();
}

void tst_CardDefaults::linkDefaults()
{
    QFETCH(QString, columnIni);
    QFETCH(QString, department);
    QFETCH(QString, objectDefault);
    QFETCH(int, recId);
    QFETCH(QString, shown);
    QFETCH(QStringList, requests);

    ordersHost host;
    host.column->initialValue = columnIni;
    host.link->initialValue = objectDefault;
    if (!department.isEmpty())
        host.userData.insert("Department", department);
    formModal card(&host, ListForm, Orders, {1}, 1, false, false, false);
    card.Init(recId, false, true, true, {});
    // Init applies defaults to added records; an edited one gets them only when asked.
    if (recId != -1)
        card.ProcessDefaults(false, {});
    QCOMPARE(shownLink(card), shown);
    QCOMPARE(card.findChild<QLineEdit *>("edit_2")->text(), QStringLiteral("say \"hi\""));
    // A hidden link without value keeps none; its record is asked for.
    QVERIFY(!card.storedValues.contains(HiddenDept));

    QSignalSpy spy(&card, &recordCard::RequestData);
    card.LoadData();
    if (recId == -1)
        card.HandleAnswer(Enums::RC_ReadModal, "||m;2||;4||;1");
    QCOMPARE(linkRequests(spy), requests);
}

void tst_CardDefaults::keptValuesStayStored()
{
    ordersHost host;
    formModal card(&host, -1, Orders, {1}, 1, false, false, false);
    card.Init(-1, false, false, false, {});
    QVERIFY(!card.storedValues.contains(3));
    card.InitWithValues({{2, "kept"}, {5, "#a##b#"}});
    card.ProcessDefaults(true, {});
    QCOMPARE(card.findChild<QLineEdit *>("edit_2")->text(), QStringLiteral("kept"));
    // Hidden values stay in the form the save sends.
    QCOMPARE(card.storedValues.value(5), QStringLiteral("#a##b#"));
    QCOMPARE(card.storedValues.value(3), QStringLiteral("1234.50"));
}

void tst_CardDefaults::givenValues()
{
    ordersHost host;
    host.link->initialValue.clear();
    formModal card(&host, -1, Orders, {1}, 1, false, false, false);
    card.Init(-1, false, false, true, {{2, "given"}, {HiddenDept, "North"}, {3, "7.00"}});
    QCOMPARE(card.findChild<QLineEdit *>("edit_2")->text(), QStringLiteral("given"));
    QCOMPARE(card.storedValues.value(2), QStringLiteral("given"));
    QCOMPARE(card.storedValues.value(3), QStringLiteral("7.00"));
    QVERIFY(!card.storedValues.contains(HiddenDept));
    QSignalSpy spy(&card, &recordCard::RequestData);
    card.LoadData();
    card.HandleAnswer(Enums::RC_ReadModal, "||m;2||;4||;1");
    QCOMPARE(linkRequests(spy), QStringList{"7||;t7||;5||;13||:7||:0||:1||:North||:1"});
}

void tst_CardDefaults::numberFollowsItsLink_data()
{
    QTest::addColumn<int>("recId");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("asked");

    const QStringList again{"9||;t9||;2||;6||,1||,0||,12||,5"};
    QTest::newRow("add") << -1 << false << again;
    QTest::newRow("copy") << 41 << true << again;
    QTest::newRow("edit") << 41 << false << QStringList();
}

void tst_CardDefaults::numberFollowsItsLink()
{
    QFETCH(int, recId);
    QFETCH(bool, copy);
    QFETCH(QStringList, asked);

    ordersHost host;
    host.link->initialValue.clear();
    formModal card(&host, -1, Orders, {1}, 1, false, false, false);
    card.Init(recId, copy, true, false, {});
    QSignalSpy spy(&card, &recordCard::RequestData);
    card.LoadData();
    // The first batch's answer: the link holds no record, so no number is asked for it.
    card.HandleAnswer(Enums::RC_ReadModal, recId == -1 ? "||m;2||;4||;1" : "||m;1||;2||+x");
    for (const QVariantList &request : spy)
        QVERIFY2(!request.at(1).toString().contains("||;2||;6||,"),
                 qPrintable(request.at(1).toString()));
    QVERIFY(card.findChild<QToolButton *>("ctrl_Save")->isEnabled());
    spy.clear();

    QMetaObject::invokeMethod(&card, "linkObjSelect", Q_ARG(int, Dept), Q_ARG(int, 5),
                              Q_ARG(QString, "North"));
    QStringList sent;
    for (const QVariantList &request : spy)
        sent << request.at(1).toString();
    QCOMPARE(sent, asked);
    QCOMPARE(shownLink(card), QStringLiteral("North"));
    if (!asked.isEmpty()) {
        card.HandleAnswer(Enums::RC_ReadModal, "||m;2||;6||;3");
        QCOMPARE(card.getControlValue(6, true, true, false, false, false), QStringLiteral("3"));
    }
}

void tst_CardDefaults::cleanupTestCase()
{
    waitForLineEditFades();
}

QTEST_MAIN(tst_CardDefaults)
#include "tst_carddefaults.moc"
