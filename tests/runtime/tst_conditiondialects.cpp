#include "formulas/conditionevaluator.h"
#include "formulas/conditionvaluesource.h"
#include "formulas/exporthelper.h"
#include "formulas/paintrules.h"
#include "listhost.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "runtime/detail/detailconditionsource.h"

#include <QDate>
#include <QTest>

namespace {
constexpr int Orders = 2;
constexpr int Clients = 3;
constexpr int ClientLink = 4;
const QString Format = QStringLiteral("dd.MM.yyyy");

// Orders: String 1 "Name", Number 2 "Qty", Date 3 "Day", Object 4 "Client" to Clients, Switch
// 5 "State", Paint fields from 10. Clients: String 1 "City", Number 2 "Code". Row colours read
// no Strings, Texts or Dates.
struct dialectFixture
{
    omObject orders{Orders, QStringLiteral("Orders"), 20};
    omObject clients{Clients, QStringLiteral("Clients"), 2};
    // The same object as a panel sees it after its link was taken away.
    omObject unlinked{Orders, QStringLiteral("Orders"), 20};
    listHost host;

    dialectFixture()
    {
        for (omObject *object : {&orders, &unlinked}) {
            object->AppendField(omField::createField(Enums::FT_String, 1, "Name"));
            object->AppendField(omField::createField(Enums::FT_Number, 2, "Qty"));
            object->AppendField(omField::createField(Enums::FT_Date, 3, "Day"));
        }
        auto *link =
            static_cast<omObjLinkField *>(omField::createField(Enums::FT_Object, 4, "Client"));
        link->objectId = Clients;
        orders.AppendField(link);
        for (omObject *object : {&orders, &unlinked})
            object->AppendField(omField::createField(Enums::FT_Switch, 5, "State"));
        clients.AppendField(omField::createField(Enums::FT_String, 1, "City"));
        clients.AppendField(omField::createField(Enums::FT_Number, 2, "Code"));
        host.objects.insert(Orders, &orders);
        host.objects.insert(Clients, &clients);
    }

    // The rules as every list builds them, over the test's objects.
    paintRules::Services services()
    {
        paintRules::Services result;
        result.findObject = [this](int id) { return host.FindObj(id); };
        result.fieldRequest = [this](omObject *object, omField *field) {
            return host.GetFieldRequest(object, field, QString());
        };
        return result;
    }

    void paint(int id, const QString &colour, const QString &conditions)
    {
        auto *field =
            static_cast<omPaintField *>(omField::createField(Enums::FT_Paint, id, "Paint"));
        field->color = colour;
        field->conditions = conditions;
        orders.AppendField(field);
    }
};

// The record card reads its controls: own values in display form, linked ones kept by name.
class cardSource : public conditionValueSource
{
public:
    explicit cardSource(const ExportHelper *catalogue) : m_catalogue(catalogue) {}
    QHash<QString, QString> values;

    bool FieldType(const QString &name, Enums::FieldType *type) const override
    {
        const omField *field = m_catalogue->fields.value(m_catalogue->IndexOf(name));
        if (field)
            *type = field->type;
        return field;
    }
    bool IsOwnField(const QString &name) const override { return !name.contains('.'); }
    QString OwnFieldValue(const QString &name, bool) const override { return values.value(name); }
    bool LinkedValue(const QString &name, QString *value) const override
    {
        *value = values.value(name);
        return values.contains(name);
    }
    QHash<QString, QString> UserData() const override { return {}; }

private:
    const ExportHelper *m_catalogue;
};

QString today()
{
    return QString::number(QDate::currentDate().toJulianDay());
}
} // namespace

// One condition language, three readers: the record card, the detail panels and the row
// colours of the sub-lists.
class tst_ConditionDialects : public QObject
{
    Q_OBJECT
private slots:
    void dialects_data();
    void dialects();
    void firstHoldingPaintDecides();
    void unusablePaintFieldsAreDropped();
};

void tst_ConditionDialects::dialects_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("condition");
    // Name, Qty, Day (a day number; the card shows it in the display format), Client.City,
    // State, Client.Code.
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<bool>("expected");

    const QString shownToday = QDate::currentDate().toString(Format);
    const QStringList alpha{"Alpha", "0", today(), "Paris", "new", "7"};
    const QStringList five{"Beta", "5", today(), "Rome", "done", "8"};
    QTest::newRow("card: *= on a String") << "card"
                                          << "[Name]*=\"lph\"" << alpha << true;
    QTest::newRow("panel: *= on a String") << "panel"
                                           << "[Name]*=\"lph\"" << alpha << false;
    QTest::newRow("card: *= on a Switch") << "card"
                                          << "[State]*=\"ne\"" << alpha << true;
    QTest::newRow("row: *= on a Switch") << "row"
                                         << "[State]*=\"ne\"" << alpha << false;
    QTest::newRow("card: = ignores case") << "card"
                                          << "[Name]=ALPHA" << alpha << true;
    QTest::newRow("panel: = ignores case") << "panel"
                                           << "[Name]=ALPHA" << alpha << true;
    QTest::newRow("row: = ignores case") << "row"
                                         << "[State]=NEW" << alpha << true;
    QTest::newRow("row: != ignores case") << "row"
                                          << "[State]!=NEW" << alpha << false;

    QTest::newRow("card: ~today") << "card"
                                  << "[Day]=~today" << alpha << true;
    QTest::newRow("panel: = ~today") << "panel"
                                     << "[Day]=~today" << alpha << true;
    QTest::newRow("panel: != ~today") << "panel"
                                      << "[Day]!=~today" << alpha << false;
    QTest::newRow("panel: > ~today never holds") << "panel"
                                                 << "[Day]>~today" << alpha << false;
    QTest::newRow("card: a written date") << "card"
                                          << "[Day]=" + shownToday << alpha << true;
    QTest::newRow("panel: a written date is day 0, =") << "panel"
                                                       << "[Day]=" + shownToday << alpha << false;
    QTest::newRow("panel: a written date is day 0, !=") << "panel"
                                                        << "[Day]!=" + shownToday << alpha << true;
    QTest::newRow("panel: an empty date fails")
        << "panel"
        << "[Day]!=~today" << QStringList{"Alpha", "0", "", "Paris", "new", "7"} << false;

    QTest::newRow("card: linked name") << "card"
                                       << "[Client.City]=Paris" << alpha << true;
    QTest::newRow("panel: linked name") << "panel"
                                        << "[Client.City]=Paris" << alpha << true;
    QTest::newRow("panel: linked name without its link") << "panel-unlinked"
                                                         << "[Client.City]=Paris" << alpha << false;
    QTest::newRow("row: linked name") << "row"
                                      << "[Client.Code]=7" << alpha << true;
    QTest::newRow("panel: unknown name") << "panel"
                                         << "[Nothing]=1" << alpha << false;

    QTest::newRow("row: Number != 0 on 0") << "row"
                                           << "[Qty]!=0" << alpha << false;
    QTest::newRow("row: Number != 0 on 5") << "row"
                                           << "[Qty]!=0" << five << true;
    QTest::newRow("row: Number = 0 on 0") << "row"
                                          << "[Qty]=0" << alpha << true;
    QTest::newRow("row: Number = 0 on 5") << "row"
                                          << "[Qty]=0" << five << false;
    QTest::newRow("row: Number >") << "row"
                                   << "[Qty]>4.5" << five << true;
    QTest::newRow("panel: Number = 0 on 0") << "panel"
                                            << "[Qty]=0" << alpha << true;
    QTest::newRow("card: Number != 0 on 5") << "card"
                                            << "[Qty]!=0" << five << true;
    QTest::newRow("panel: a field as the value gives its stored value")
        << "panel"
        << "[Qty]=[Qty]" << five << true;
}

void tst_ConditionDialects::dialects()
{
    QFETCH(QString, dialect);
    QFETCH(QString, condition);
    QFETCH(QStringList, record);
    QFETCH(bool, expected);

    dialectFixture fixture;
    bool result = false;
    if (dialect == "row") {
        fixture.paint(10, "#ff0000", condition);
        paintRules paint(&fixture.orders, fixture.services());
        QCOMPARE(paint.Rules().size(), 1);
        const QHash<paintRules::FieldKey, QString> row{{{Orders, 1}, record.at(0)},
                                                       {{Orders, 2}, record.at(1)},
                                                       {{Orders, 5}, record.at(4)},
                                                       {{Clients, 2}, record.at(5)}};
        result = !paint.RowColourByKey(row).isEmpty();
    } else {
        ExportHelper catalogue([&fixture](int id) { return fixture.host.FindObj(id); }, nullptr);
        for (omField *field : fixture.orders.fields)
            catalogue.processField4Export(Orders, field, QString(), QString(), -1, false, 4, {});
        if (dialect == "card") {
            cardSource source(&catalogue);
            const QDate day = QDate::fromJulianDay(record.at(2).toLongLong());
            source.values = {{"Name", record.at(0)},
                             {"Qty", record.at(1)},
                             {"Day", record.at(2).isEmpty() ? QString() : day.toString(Format)},
                             {"Client.City", record.at(3)},
                             {"State", record.at(4)}};
            const conditionEvaluator evaluator(&source, Format, QLocale::c());
            result = evaluator.Matches(condition, false, false);
        } else {
            const QHash<linkFieldInfo, QString> values{{{-1, Orders, 1}, record.at(0)},
                                                       {{-1, Orders, 2}, record.at(1)},
                                                       {{-1, Orders, 3}, record.at(2)},
                                                       {{-1, Orders, 5}, record.at(4)},
                                                       {{ClientLink, Clients, 1}, record.at(3)}};
            const detailConditionSource source(dialect == "panel" ? &fixture.orders
                                                                  : &fixture.unlinked,
                                               &catalogue, &values, &fixture.host);
            const conditionEvaluator evaluator(&source, Format, QLocale::c(),
                                               conditionEvaluator::Panel);
            result = evaluator.Matches(condition, false, false);
        }
    }
    QCOMPARE(result, expected);
}

void tst_ConditionDialects::firstHoldingPaintDecides()
{
    dialectFixture fixture;
    fixture.paint(10, "", "[Qty]=0");
    fixture.paint(11, "#00ff00", "[State]=new");
    fixture.paint(12, "#0000ff", "[State]=done, [Qty]>1");
    fixture.paint(13, "#ff0000", "[State]=done");
    paintRules paint(&fixture.orders, fixture.services());
    QCOMPARE(paint.Rules().size(), 4);
    // The first holding field has no colour: the row keeps its own, not the next one's.
    QCOMPARE(paint.RowColourByKey({{{Orders, 5}, "new"}, {{Orders, 2}, "0"}}), QString());
    QCOMPARE(paint.RowColourByKey({{{Orders, 5}, "new"}, {{Orders, 2}, "3"}}),
             QStringLiteral("#00ff00"));
    // Both of the last two hold: the first in field order colours.
    QCOMPARE(paint.RowColourByKey({{{Orders, 5}, "Done"}, {{Orders, 2}, "3"}}),
             QStringLiteral("#0000ff"));
    QCOMPARE(paint.RowColourByKey({{{Orders, 5}, "done"}, {{Orders, 2}, "1"}}),
             QStringLiteral("#ff0000"));
    // A missing value fails its item.
    QCOMPARE(paint.RowColourByKey({{{Orders, 5}, "done"}}), QStringLiteral("#ff0000"));
    QCOMPARE(paint.RowColourByKey({}), QString());
}

void tst_ConditionDialects::unusablePaintFieldsAreDropped()
{
    dialectFixture fixture;
    fixture.paint(10, "#ff0000", "[Nothing]=1");
    fixture.paint(11, "#ff0000", "[Qty]>many");
    fixture.paint(12, "#ff0000", "");
    // Texts are not among the fields that colour rows.
    fixture.paint(13, "#ff0000", "[Name]=Alpha");
    fixture.paint(14, "#00ff00", "[Client.Code]=7, [Qty]>1, [Qty]<9");
    paintRules paint(&fixture.orders, fixture.services());
    QCOMPARE(paint.Rules().size(), 1);
    QCOMPARE(paint.Rules().first()->id, 14);
    // Each field once; a linked one through its link's request.
    QCOMPARE(paint.Keys(), (QList<paintRules::FieldKey>{{Clients, 2}, {Orders, 2}}));
    QCOMPARE(paint.ExtraRequests(), (QStringList{"3||.2", "2||.2"}));
}

QTEST_MAIN(tst_ConditionDialects)
#include "tst_conditiondialects.moc"
