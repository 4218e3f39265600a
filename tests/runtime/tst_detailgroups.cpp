#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "listhost.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omgroupfield.h"
#include "model/omobject.h"
#include "runtime/link/avdetail.h"

#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {
constexpr int Clients = 5;
// Fields: Name on tab 1, Kind on tab 2, Secret and Extra on tab 3, Last and Other on tab 4.
constexpr int Name = 1;
constexpr int Kind = 2;
constexpr int Secret = 3;
constexpr int Extra = 4;
constexpr int Last = 5;
constexpr int Other = 6;

// A list form's detail panel over four tabs of a client's fields, with Group fields that
// colour, fail to colour and hide them.
struct groupFixture
{
    omObject clients{Clients, QStringLiteral("Clients"), 30};
    std::unique_ptr<omForm> form{
        omForm::createForm(Enums::FormT_List, 40, QStringLiteral("Client list"), Clients)};
    listHost host;
    std::unique_ptr<avDetail> panel;

    omField *add(Enums::FieldType type, int id, const QString &name, int tab, int group)
    {
        omField *field = omField::createField(type, id, name);
        field->tab = tab;
        field->display = Enums::FD_ListAndTab;
        field->group = group;
        clients.AppendField(field);
        return field;
    }
    void group(int id, const QString &colour, const QString &bg, const QString &hide)
    {
        auto *field = static_cast<omGroupField *>(add(Enums::FT_Group, id, "Group", 1, -1));
        field->color = colour;
        field->bgCondition = bg;
        field->hideCondition = hide;
    }

    groupFixture()
    {
        clients.detailTabs = QStringLiteral("Main,Kind,Private,More");
        add(Enums::FT_String, Name, "Name", 1, 13);
        add(Enums::FT_String, Kind, "Kind", 2, 11);
        add(Enums::FT_String, Secret, "Secret", 3, 10);
        add(Enums::FT_Number, Extra, "Extra", 3, 10);
        add(Enums::FT_String, Last, "Last", 4, 12);
        add(Enums::FT_String, Other, "Other", 4, 14);
        group(10, "#ff0000", "[Kind]=red", "[Kind]=hide");
        group(11, "#00ff00", "", "");
        group(12, "", "", "");
        group(13, "", "", "[Last]=hide");
        group(14, "notacolour", "", "");
        static_cast<omFormLink *>(form.get())->tabs = {1, 2, 3, 4};
        host.objects.insert(Clients, &clients);
        panel = std::make_unique<avDetail>(&host, form.get(), &clients);
    }

    // The cells of an answer in the order the panel asked for them.
    void fill(const QString &kind, const QString &last)
    {
        const QHash<int, QString> values{{Name, "Ann"}, {Kind, kind}, {Secret, "s"},
                                         {Extra, "1"},  {Last, last}, {Other, "o"}};
        QStringList cells;
        for (int id : qAsConst(panel->requestedFields))
            cells << values.value(id);
        for (const linkFieldInfo &key : qAsConst(panel->extraKeys))
            cells << values.value(key.fieldId);
        panel->FillData(cells.join(Str::Sep4()).toUtf8());
    }
    QStringList tabTitles() const
    {
        auto *tabs = panel->findChild<QTabWidget *>(QStringLiteral("tabs_Detail"));
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        return titles;
    }
    QWidget *fieldWidget(int id) const
    {
        return panel->findChild<QWidget *>(QStringLiteral("FieldWidget_%1").arg(id));
    }
};
} // namespace

// Group fields on the read-only detail panels: colours, hidden members and tabs that leave and
// come back.
class tst_DetailGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void colours();
    void hiddenTabsComeBackInOrder();
    void emptyAnswerKeepsTheGroups();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_DetailGroups::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

void tst_DetailGroups::colours()
{
    groupFixture fixture;
    fixture.fieldWidget(Last)->setStyleSheet("color: blue;");
    fixture.fieldWidget(Other)->setStyleSheet("color: blue;");
    fixture.fill("plain", "x");
    // An empty colour condition colours on every record.
    QCOMPARE(fixture.fieldWidget(Kind)->styleSheet(),
             QStringLiteral("QWidget#FieldWidget_2 {background-color: #00ff00; }"));
    // No colour never touches the style sheet; an invalid one leaves it.
    QCOMPARE(fixture.fieldWidget(Last)->styleSheet(), QStringLiteral("color: blue;"));
    QCOMPARE(fixture.fieldWidget(Other)->styleSheet(), QStringLiteral("color: blue;"));
    // A colour whose condition fails clears the members.
    QCOMPARE(fixture.fieldWidget(Secret)->styleSheet(), QString());
    fixture.fill("red", "x");
    QCOMPARE(fixture.fieldWidget(Secret)->styleSheet(),
             QStringLiteral("QWidget#FieldWidget_3 {background-color: #ff0000; }"));
    QCOMPARE(fixture.fieldWidget(Extra)->styleSheet(),
             QStringLiteral("QWidget#FieldWidget_4 {background-color: #ff0000; }"));
    fixture.fill("plain", "x");
    QCOMPARE(fixture.fieldWidget(Secret)->styleSheet(), QString());
    QCOMPARE(fixture.fieldWidget(Last)->styleSheet(), QStringLiteral("color: blue;"));
}

void tst_DetailGroups::hiddenTabsComeBackInOrder()
{
    groupFixture fixture;
    auto *tabs = fixture.panel->findChild<QTabWidget *>(QStringLiteral("tabs_Detail"));
    fixture.fill("plain", "x");
    QCOMPARE(fixture.tabTitles(), (QStringList{"Main", "Kind", "Private", "More"}));
    // Every field of tab 3 hidden: the tab leaves.
    fixture.fill("hide", "x");
    QCOMPARE(fixture.tabTitles(), (QStringList{"Main", "Kind", "More"}));
    QVERIFY(fixture.fieldWidget(Secret)->isHidden());
    // Back between tabs 2 and 4, with its title and icon.
    fixture.fill("plain", "x");
    QCOMPARE(fixture.tabTitles(), (QStringList{"Main", "Kind", "Private", "More"}));
    QVERIFY(!tabs->tabIcon(2).isNull());
    QVERIFY(!fixture.fieldWidget(Secret)->isHidden());
    // Tabs 1 and 3 off, then 3 back: tab 2 before 3.
    fixture.fill("hide", "hide");
    QCOMPARE(fixture.tabTitles(), (QStringList{"Kind", "More"}));
    fixture.fill("plain", "hide");
    QCOMPARE(fixture.tabTitles(), (QStringList{"Kind", "Private", "More"}));
    fixture.fill("plain", "x");
    QCOMPARE(fixture.tabTitles(), (QStringList{"Main", "Kind", "Private", "More"}));
}

void tst_DetailGroups::emptyAnswerKeepsTheGroups()
{
    groupFixture fixture;
    fixture.fill("hide", "x");
    QCOMPARE(fixture.tabTitles(), (QStringList{"Main", "Kind", "More"}));
    fixture.panel->FillData(QByteArray());
    QCOMPARE(fixture.tabTitles(), (QStringList{"Main", "Kind", "More"}));
    QVERIFY(fixture.fieldWidget(Secret)->isHidden());
}

QTEST_MAIN(tst_DetailGroups)
#include "tst_detailgroups.moc"
