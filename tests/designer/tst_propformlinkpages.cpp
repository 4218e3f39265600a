// The column panel's pages of Number, Calculation, Date and Composite columns: what their
// rows write into the column, what loading shows and what it leaves alone.
#include "designer/propformlink.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omformlinkcalcfield.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinknumberfield.h"
#include "model/omobject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {
template <typename T> T *find(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning("missing %s", qPrintable(name));
    return found;
}

void click(QWidget *panel, const QString &button)
{
    QTest::mouseClick(find<QPushButton>(panel, button), Qt::LeftButton);
}

void chooseText(QWidget *panel, const QString &box, const QString &text)
{
    auto *combo = find<QComboBox>(panel, box);
    combo->setCurrentIndex(combo->findText(text));
}

bool enabled(QWidget *panel, const QString &name)
{
    return find<QWidget>(panel, name)->isEnabled();
}

QStringList entries(QWidget *panel, const QString &name)
{
    QStringList texts;
    auto *box = find<QComboBox>(panel, name);
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i) + "=" + box->itemData(i).toString();
    return texts;
}

// Types the value into the spin box, as the user does.
void typeValue(QWidget *panel, const QString &name, int value)
{
    auto *box = find<QSpinBox>(panel, name);
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
}
} // namespace

class tst_PropFormLinkPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagePerType_data();
    void pagePerType();
    void conditions_data();
    void conditions();
    void innerNumberHasNoTotal();
    void sumByChildObject();
    void dateBounds();
    void dateLoading_data();
    void dateLoading();
    void composite();

private:
    std::unique_ptr<usefulFunctions> m_useful;
    omFormLink m_form{10, QStringLiteral("List"), 1};
};

void tst_PropFormLinkPages::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
}

void tst_PropFormLinkPages::pagePerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::newRow("number") << 2 << int(propFormLink::PageNumber);
    QTest::newRow("date") << 3 << int(propFormLink::PageDate);
    QTest::newRow("composite") << 9 << int(propFormLink::PageComposite);
    QTest::newRow("object link") << 10 << int(propFormLink::PageObjLink);
    QTest::newRow("calculation") << 24 << int(propFormLink::PageCalc);
}

void tst_PropFormLinkPages::pagePerType()
{
    QFETCH(int, type);
    QFETCH(int, page);
    propFormLink panel(nullptr, nullptr, &m_form);
    std::unique_ptr<omFormLinkField> column(
        omFormLinkField::createField(Enums::FormFieldType(type), 2));
    column->inList = false;
    column->filter = Enums::Filter_Tab;
    panel.LoadField(column.get(), false);
    QCOMPARE(panel.CurrentPage(), page);
    // The common rows are those of the column.
    const QStringList prefixes{"", "", "",        "Number",    "Date",
                               "", "", "ObjLink", "Composite", "Calc"};
    const QString prefix = prefixes.at(page);
    QVERIFY(find<QPushButton>(&panel, "btn" + prefix + "_Hide")->isChecked());
    QVERIFY(find<QPushButton>(&panel, "btn" + prefix + "_FilterTab")->isChecked());
    click(&panel, "btn" + prefix + "_Show");
    click(&panel, "btn" + prefix + "_FilterBelow");
    QVERIFY(column->inList);
    QCOMPARE(column->filter, int(Enums::Filter_Below));
}

void tst_PropFormLinkPages::conditions_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("type");
    QTest::newRow("number") << "Number" << 2;
    QTest::newRow("calculation") << "Calc" << 24;
}

void tst_PropFormLinkPages::conditions()
{
    QFETCH(QString, page);
    QFETCH(int, type);
    propFormLink panel(nullptr, nullptr, &m_form);
    panel.show();
    std::unique_ptr<omFormLinkField> created(
        omFormLinkField::createField(Enums::FormFieldType(type), 2));
    auto *column = qobject_cast<omFormLinkTotalField *>(created.get());
    QVERIFY(column);
    panel.LoadField(column, false);
    const QString op1 = "box" + page + "_Cond1", value1 = "spin" + page + "_Value1";
    const QString value2 = "spin" + page + "_Value2";
    QCOMPARE(entries(&panel, op1),
             (QStringList{"=-1", ">=1", ">==2", "<=3", "<==4", "==5", "!==6"}));
    // Without a filter there is no initial condition.
    QVERIFY(!enabled(&panel, op1));
    QVERIFY(!enabled(&panel, "label" + page + "_Initial"));

    // A placement enables the values too, whatever the operators.
    click(&panel, "btn" + page + "_FilterBelow");
    QVERIFY(enabled(&panel, op1));
    QVERIFY(enabled(&panel, value1));
    QVERIFY(enabled(&panel, value2));

    chooseText(&panel, op1, ">=");
    typeValue(&panel, value1, 10);
    QCOMPARE(column->condition1.op, 2);
    QCOMPARE(column->condition1.value, 10);
    QVERIFY(enabled(&panel, value1));
    chooseText(&panel, op1, "");
    QCOMPARE(column->condition1.op, -1);
    QCOMPARE(column->condition1.value, 10);
    QVERIFY(!enabled(&panel, value1));

    chooseText(&panel, "box" + page + "_Cond2", "!=");
    typeValue(&panel, value2, -5);
    QCOMPARE(column->condition2.op, 6);
    QCOMPARE(column->condition2.value, -5);

    click(&panel, "btn" + page + "_TotalYes");
    QVERIFY(column->total);
    click(&panel, "btn" + page + "_FilterNo");
    QCOMPARE(column->filter, int(Enums::Filter_No));
    QVERIFY(!enabled(&panel, value2));
    QCOMPARE(column->condition2.op, 6);

    // Another column of the same kind loads its own conditions and writes them back alone.
    std::unique_ptr<omFormLinkField> other(
        omFormLinkField::createField(Enums::FormFieldType(type), 3));
    auto *second = qobject_cast<omFormLinkTotalField *>(other.get());
    second->filter = Enums::Filter_Hidden;
    second->condition1 = {4, 7};
    panel.LoadField(second, false);
    QCOMPARE(find<QComboBox>(&panel, op1)->currentText(), QStringLiteral("<="));
    QCOMPARE(find<QSpinBox>(&panel, value1)->value(), 7);
    QVERIFY(find<QPushButton>(&panel, "btn" + page + "_FilterHidden")->isChecked());
    QVERIFY(find<QPushButton>(&panel, "btn" + page + "_TotalNo")->isChecked());
    QCOMPARE(second->condition1, (omFormLinkCondition{4, 7}));
    QCOMPARE(second->condition2.op, -1);
    QCOMPARE(column->condition1, (omFormLinkCondition{-1, 10}));
}

void tst_PropFormLinkPages::innerNumberHasNoTotal()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    for (const int type : {2, 24}) {
        const QString page = type == 2 ? "Number" : "Calc";
        std::unique_ptr<omFormLinkField> created(
            omFormLinkField::createField(Enums::FormFieldType(type), 2));
        auto *column = qobject_cast<omFormLinkTotalField *>(created.get());
        column->total = true;
        panel.LoadField(column, false);
        QVERIFY(enabled(&panel, "btn" + page + "_TotalYes"));
        QVERIFY(find<QPushButton>(&panel, "btn" + page + "_TotalYes")->isChecked());
        QVERIFY(column->total);
        panel.LoadField(column, true);
        QVERIFY(!column->total);
        QVERIFY(find<QPushButton>(&panel, "btn" + page + "_TotalNo")->isChecked());
        for (const QString &name :
             {"label" + page + "_Total", "btn" + page + "_TotalYes", "btn" + page + "_TotalNo"})
            QVERIFY2(!enabled(&panel, name), qPrintable(name));
    }
}

void tst_PropFormLinkPages::sumByChildObject()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    omObject calls(2, "Calls", 5);
    calls.AppendField(omField::createField(Enums::FT_Number, 1, "Minutes"));
    calls.AppendField(omField::createField(Enums::FT_String, 2, "Topic"));
    calls.AppendField(omField::createField(Enums::FT_Calculation, 3, "Cost"));
    omObject groups(3, "Groups", 1);
    panel.SetChildObjects({{"Calls tab", &calls}, {"Groups", &groups}});
    omFormLinkNumberField column(2);
    column.sumObjectId = 2;
    column.sumFid = 3;
    panel.LoadField(&column, false);
    QCOMPARE(find<QComboBox>(&panel, "boxNumber_SumObject")->currentText(),
             QStringLiteral("Calls tab"));
    QCOMPARE(entries(&panel, "boxNumber_SumField"), (QStringList{"=-1", "Minutes=1", "Cost=3"}));
    QCOMPARE(find<QComboBox>(&panel, "boxNumber_SumField")->currentText(), QStringLiteral("Cost"));
    QCOMPARE(column.sumFid, 3);

    chooseText(&panel, "boxNumber_SumField", "Minutes");
    QCOMPARE(column.sumFid, 1);
    chooseText(&panel, "boxNumber_SumObject", "Groups");
    QCOMPARE(column.sumObjectId, 3);
    QCOMPARE(column.sumFid, -1);
    QCOMPARE(entries(&panel, "boxNumber_SumField"), QStringList{"=-1"});
    chooseText(&panel, "boxNumber_SumObject", "");
    QCOMPARE(column.sumObjectId, -1);
    QCOMPARE(column.sumFid, -1);
    QVERIFY(entries(&panel, "boxNumber_SumField").isEmpty());

    // New child objects leave the boxes empty and the column as it is.
    chooseText(&panel, "boxNumber_SumObject", "Calls tab");
    chooseText(&panel, "boxNumber_SumField", "Cost");
    panel.SetChildObjects({{"Calls tab", &calls}});
    QCOMPARE(column.sumObjectId, 2);
    QCOMPARE(column.sumFid, 3);
    QCOMPARE(find<QComboBox>(&panel, "boxNumber_SumObject")->currentIndex(), 0);
}

void tst_PropFormLinkPages::dateBounds()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    panel.show();
    omFormLinkDateField column(3);
    column.filter = Enums::Filter_Below;
    column.lowerBound = "-30";
    panel.LoadField(&column, false);
    QVERIFY(find<QPushButton>(&panel, "btnDate_LowerSet")->isChecked());
    QCOMPARE(find<QSpinBox>(&panel, "spinDate_Lower")->value(), -30);
    QVERIFY(enabled(&panel, "spinDate_Lower"));
    QVERIFY(enabled(&panel, "labelDate_LowerDays"));
    QVERIFY(find<QPushButton>(&panel, "btnDate_UpperNo")->isChecked());
    QVERIFY(!enabled(&panel, "spinDate_Upper"));
    QCOMPARE(column.lowerBound, QStringLiteral("-30"));

    click(&panel, "btnDate_LowerNo");
    QCOMPARE(column.lowerBound, QString());
    QVERIFY(!enabled(&panel, "spinDate_Lower"));
    click(&panel, "btnDate_UpperSet");
    QCOMPARE(column.upperBound, QStringLiteral("0"));
    typeValue(&panel, "spinDate_Upper", 14);
    QCOMPARE(column.upperBound, QStringLiteral("14"));

    // No filter: the bound rows go grey and the bounds stay.
    click(&panel, "btnDate_FilterNo");
    QCOMPARE(column.filter, int(Enums::Filter_No));
    for (const char *name : {"labelDate_BoundsTitle", "labelDate_Lower", "labelDate_Upper",
                             "btnDate_LowerNo", "btnDate_UpperSet"})
        QVERIFY2(!enabled(&panel, name), name);
    QCOMPARE(column.upperBound, QStringLiteral("14"));
    click(&panel, "btnDate_FilterTab");
    QVERIFY(enabled(&panel, "btnDate_UpperSet"));
}

void tst_PropFormLinkPages::dateLoading_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("rows");
    QTest::newRow("set") << 3 << "5" << 5 << true;
    QTest::newRow("not a number reads 0") << 1 << "abc" << 0 << true;
    QTest::newRow("no filter shows 0") << 0 << "-7" << 0 << false;
}

void tst_PropFormLinkPages::dateLoading()
{
    QFETCH(int, filter);
    QFETCH(QString, lower);
    QFETCH(int, shown);
    QFETCH(bool, rows);
    propFormLink panel(nullptr, nullptr, &m_form);
    omFormLinkDateField column(3);
    column.filter = filter;
    column.lowerBound = lower;
    panel.LoadField(&column, false);
    QCOMPARE(find<QSpinBox>(&panel, "spinDate_Lower")->value(), shown);
    QCOMPARE(enabled(&panel, "btnDate_LowerSet"), rows);
    // Loading writes nothing back.
    QCOMPARE(column.lowerBound, lower);
    QCOMPARE(column.upperBound, QString());
}

void tst_PropFormLinkPages::composite()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    omObject calls(2, "Calls", 1);
    panel.SetChildObjects({{"Calls", &calls}});
    omFormLinkCompositeField column(4);
    column.listFormula = "[Topic], ";
    column.additionalFormula = "[Del(-2)]";
    panel.LoadField(&column, false);
    auto *formula = find<QPlainTextEdit>(&panel, "editComposite_Formula");
    auto *post = find<QLineEdit>(&panel, "editComposite_PostFormula");
    QCOMPARE(find<QComboBox>(&panel, "boxComposite_ChildObject")->currentIndex(), 0);
    QCOMPARE(formula->toPlainText(), QStringLiteral("[Topic], "));
    QCOMPARE(post->text(), QStringLiteral("[Del(-2)]"));
    QVERIFY(!formula->isEnabled());
    QVERIFY(!post->isEnabled());
    QCOMPARE(column.childObjectId, -1);
    QVERIFY(!panel.findChild<QPushButton *>("btnComposite_FilterHidden"));

    chooseText(&panel, "boxComposite_ChildObject", "Calls");
    QCOMPARE(column.childObjectId, 2);
    QVERIFY(formula->isEnabled());
    QVERIFY(post->isEnabled());
    formula->setPlainText("[Topic]; ");
    QCOMPARE(column.listFormula, QStringLiteral("[Topic]; "));
    QTest::keyClick(post, Qt::Key_X);
    QCOMPARE(column.additionalFormula, QStringLiteral("[Del(-2)]x"));

    // Loading another column shows its texts without writing them anywhere.
    omFormLinkCompositeField other(5);
    other.childObjectId = 2;
    other.listFormula = "[Other]";
    panel.LoadField(&other, false);
    QCOMPARE(formula->toPlainText(), QStringLiteral("[Other]"));
    QVERIFY(formula->isEnabled());
    QCOMPARE(column.listFormula, QStringLiteral("[Topic]; "));
    QCOMPARE(other.listFormula, QStringLiteral("[Other]"));
    QCOMPARE(other.childObjectId, 2);
}

QTEST_MAIN(tst_PropFormLinkPages)
#include "tst_propformlinkpages.moc"
