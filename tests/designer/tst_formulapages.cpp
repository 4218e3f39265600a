// The Composite, Calculation, Hint, Paint, Condition, Group and Label pages through their
// real host panel: what each control writes as the structure file keeps it, what loading
// leaves alone, the formula helper each editor opens, Apply and the Condition kinds.
#include "core/translator.h"
#include "designer/pagefield.h"
#include "designer/propfield.h"
#include "fieldpagesteps.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omconditionfield.h"
#include "model/omfield.h"
#include "model/omobject.h"

#include <QAction>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace fieldPageSteps;

namespace {
const QStringList EditEntries{"Copy", "Paste", "Select all", "Square brackets [ ]"};
} // namespace

class tst_FormulaPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writes_data();
    void writes();
    void loadKeepsStored_data();
    void loadKeepsStored();
    void editorKeepsAmpersand();
    void helperMenus_data();
    void helperMenus();
    void helperMenuLeaksNothing();
    void helperNeedsFocusedEditor();
    void applyComposite();
    void conditionKinds();

private:
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<Translator> m_translator;
};

void tst_FormulaPages::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    m_useful = std::make_unique<usefulFunctions>();
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
}

void tst_FormulaPages::writes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("steps");
    // Keys of the reread field; null: the key is left out.
    QTest::addColumn<QString>("expected");
    const int composite = Enums::FT_Composite;
    const int calc = Enums::FT_Calculation;
    const int hint = Enums::FT_Hint;
    const int paint = Enums::FT_Paint;
    const int condition = Enums::FT_Condition;
    const int group = Enums::FT_Group;
    const int label = Enums::FT_Label;

    QTest::newRow("composite: no ampersand, trimmed")
        << composite << QStringList{"editCompositeFormula| a & b \n"} << R"({"fla":"a  b"})";
    QTest::newRow("composite: ampersands and blanks only")
        << composite << QStringList{"editCompositeFormula| & \n&& "} << R"({"fla":null})";
    QTest::newRow("composite: common rows")
        << composite
        << QStringList{"radio_CompositeDisplayTab|click",
                       "radio_CompositeTab5|click",
                       "radio_CompositeNewLineNo|click",
                       "editCompositeTooltip| t ",
                       "radio_CompositeFilterOnTab|click",
                       "boxCompositeGroup|Box",
                       "editCompositePrefix|p"}
        << R"({"d":2,"tab":5,"sl":true,"tip":" t ","f":3,"gr":7,"pr":"p"})";

    QTest::newRow("calculation: decimals, suffix, formula, shown")
        << calc
        << QStringList{"spinCalcDecimals|4", "editCalcSuffix| kg", "editCalcFormula|\n [A] & 2 ",
                       "radio_CalcShowFormula|click"}
        << R"({"dec":4,"suf":" kg","fla":"[A]  2","sc":1})";
    QTest::newRow("calculation: hidden again")
        << calc << QStringList{"radio_CalcShowFormula|click", "radio_CalcHideFormula|click"}
        << R"({"sc":null})";
    QTest::newRow("calculation: no filter, group")
        << calc << QStringList{"boxCalcGroup|Box", "radio_CalcTab2|click"}
        << R"({"gr":7,"tab":2,"f":null})";

    QTest::newRow("hint: no ampersand")
        << hint << QStringList{"editHintFormula|\n[A] & [B]  "} << R"({"fla":"[A]  [B]"})";
    QTest::newRow("hint: prefix") << hint << QStringList{"editHintPrefix|h"} << R"({"pr":"h"})";

    QTest::newRow("paint: opaque colour")
        << paint << QStringList{"lineEdit|#FF0000"} << R"({"col":"#ff0000"})";
    QTest::newRow("paint: half transparent")
        << paint << QStringList{"lineEdit|#80ff0000"} << R"({"col":"#80ff0000"})";
    QTest::newRow("paint: partial colour keeps the last one")
        << paint << QStringList{"lineEdit|#00ff00", "lineEdit|#12"} << R"({"col":"#00ff00"})";
    QTest::newRow("paint: cleared")
        << paint << QStringList{"lineEdit|#00ff00", "lineEdit|"} << R"({"col":null})";
    QTest::newRow("paint: condition keeps its ampersand")
        << paint << QStringList{"editPaintCondition| [A]=1 & [B]=2 \n"}
        << R"({"fla":"[A]=1 & [B]=2"})";

    QTest::newRow("condition: inactive, trimmed")
        << condition
        << QStringList{"radio_ConditionActiveNo|click", "editConditionCondition| [A]=1, [B]=2\n"}
        << R"({"a":false,"cond":"[A]=1, [B]=2"})";
    QTest::newRow("condition: message when saving")
        << condition
        << QStringList{"editConditionField| [A] ", "boxConditionExecute|Message when saving",
                       "editConditionMessage|\n Stop\nnow "}
        << R"({"et":3,"b_m":"Stop\nnow","ass_to":null,"ass_val":null})";
    QTest::newRow("condition: assign value")
        << condition
        << QStringList{"boxConditionExecute|Block saving of the record", "editConditionMessage|m",
                       "boxConditionExecute|Assign value to field", "editConditionField| [A] ",
                       "editConditionValue| [B] "}
        << R"({"et":1,"ass_to":"[A]","ass_val":"[B]","b_m":null})";
    QTest::newRow("condition: cleared condition")
        << condition << QStringList{"editConditionCondition|x", "editConditionCondition|"}
        << R"({"cond":null,"a":true})";

    QTest::newRow("group: colour and conditions")
        << group
        << QStringList{"lineEdit|#800000ff", "editGroupConditionBg| [A]=1 ",
                       "editGroupConditionBlock|\n[A]=2\n[B]=3\n", "editGroupConditionHide|x "}
        << R"({"col":"#800000ff","cnd_bg":"[A]=1","cnd_bl":"[A]=2\n[B]=3","cnd_hd":"x"})";
    QTest::newRow("group: all cleared")
        << group
        << QStringList{"lineEdit|#0000ff", "lineEdit|", "editGroupConditionBg|a",
                       "editGroupConditionBg| "}
        << R"({"col":null,"cnd_bg":null,"cnd_bl":null,"cnd_hd":null})";

    QTest::newRow("label: colour")
        << label << QStringList{"lineEdit|#00ff00"} << R"({"col":"#00ff00"})";
    QTest::newRow("label: cleared")
        << label << QStringList{"lineEdit|#00ff00", "lineEdit|"} << R"({"col":null})";
    QTest::newRow("label: common rows")
        << label
        << QStringList{"radio_LabelTab8|click", "radio_LabelNewLineNo|click", "boxLabelGroup|Box",
                       "editLabelPrefix|q"}
        << R"({"tab":8,"sl":true,"gr":7,"pr":"q","tip":null,"f":null})";
}

void tst_FormulaPages::writes()
{
    QFETCH(int, type);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    checkWrites(type, steps, expected);
}

void tst_FormulaPages::loadKeepsStored_data()
{
    QTest::addColumn<QString>("json");
    // "control|what it shows" after loading.
    QTest::addColumn<QStringList>("shows");
    QTest::newRow("calculation: 12 decimals")
        << R"({"id":1,"t":24,"n":"F","dec":12,"fla":" a ","sc":1,"d":3,"tab":0,"gr":99})"
        << QStringList{"spinCalcDecimals|9",
                       "editCalcFormula| a ",
                       "radio_CalcShowFormula|checked",
                       "radio_CalcDisplayList|checked",
                       "radio_CalcTab1|checked",
                       "boxCalcGroup|"};
    QTest::newRow("composite: odd filter")
        << R"({"id":1,"t":9,"n":"F","fla":" x ","f":2,"gr":7})"
        << QStringList{"editCompositeFormula| x ", "radio_CompositeFilterNo|checked",
                       "boxCompositeGroup|Box"};
    QTest::newRow("label: no colour name")
        << R"({"id":1,"t":20,"n":"F","col":"nocolour","d":3,"tip":"t","f":1})"
        << QStringList{"lineEdit|"};
    QTest::newRow("label: a colour by its name")
        << R"({"id":1,"t":20,"n":"F","col":"red"})" << QStringList{"lineEdit|#ff0000"};
    QTest::newRow("paint: no colour name")
        << R"({"id":1,"t":23,"n":"F","col":"#12","fla":" a & b "})"
        << QStringList{"lineEdit|", "editPaintCondition| a & b "};
    QTest::newRow("group: colour by its name")
        << R"({"id":1,"t":31,"n":"F","col":"blue","cnd_bl":" b "})"
        << QStringList{"lineEdit|#0000ff", "editGroupConditionBlock| b "};
    QTest::newRow("condition: block saving")
        << R"({"id":1,"t":30,"n":"F","a":false,"et":2,"b_m":" m ","cond":" c "})"
        << QStringList{"boxConditionExecute|Block saving of the record",
                       "radio_ConditionActiveNo|checked", "editConditionCondition| c "};
    QTest::newRow("condition: kind 7") << R"({"id":1,"t":30,"n":"F","et":7})"
                                       << QStringList{"boxConditionExecute|Assign value to field"};
    QTest::newRow("hint") << R"({"id":1,"t":29,"n":"F","fla":" h "})"
                          << QStringList{"editHintFormula| h "};
}

void tst_FormulaPages::loadKeepsStored()
{
    QFETCH(QString, json);
    QFETCH(QStringList, shows);
    checkLoad(json, shows);
}

void tst_FormulaPages::editorKeepsAmpersand()
{
    auto object = objectWith(Enums::FT_Composite);
    omField *field = object->fields.first();
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    act(&panel, "editCompositeFormula| a & b \n");
    QCOMPARE(shown(&panel, "editCompositeFormula"), QStringLiteral(" a & b \n"));
    panel.LoadField(field);
    QCOMPARE(shown(&panel, "editCompositeFormula"), QStringLiteral("a  b"));
}

void tst_FormulaPages::helperMenus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("composite") << int(Enums::FT_Composite) << "editCompositeFormula"
                               << EditEntries + QStringList{"Function (number)", "Function (date)",
                                                            "Function (string)"};
    QTest::newRow("calculation") << int(Enums::FT_Calculation) << "editCalcFormula"
                                 << EditEntries + QStringList{"[~today]", "Function (number)",
                                                              "Function (date)"};
    QTest::newRow("paint") << int(Enums::FT_Paint) << "editPaintCondition" << EditEntries;
    QTest::newRow("hint") << int(Enums::FT_Hint) << "editHintFormula" << EditEntries;
    QTest::newRow("group: blocking")
        << int(Enums::FT_Group) << "editGroupConditionBlock" << EditEntries;
    QTest::newRow("condition: condition")
        << int(Enums::FT_Condition) << "editConditionCondition" << EditEntries;
    QTest::newRow("condition: field")
        << int(Enums::FT_Condition) << "editConditionField" << EditEntries;
    QTest::newRow("condition: value")
        << int(Enums::FT_Condition) << "editConditionValue" << EditEntries;
    QTest::newRow("condition: message")
        << int(Enums::FT_Condition) << "editConditionMessage" << QStringList();
}

void tst_FormulaPages::helperMenus()
{
    QFETCH(int, type);
    QFETCH(QString, editor);
    QFETCH(QStringList, entries);
    auto object = objectWith(Enums::FieldType(type));
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(object->fields.first());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *target = panel.findChild<QWidget *>(editor);
    QVERIFY(target);
    target->setFocus();
    auto *menu = panel.findChild<QMenu *>("formulaHelper");
    QVERIFY(menu);
    if (entries.isEmpty()) {
        // The message editor keeps its ordinary menu.
        QCOMPARE(target->contextMenuPolicy(), Qt::DefaultContextMenu);
        return;
    }
    QCOMPARE(target->contextMenuPolicy(), Qt::CustomContextMenu);
    emit target->customContextMenuRequested(QPoint(2, 2));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(visibleTexts(menu), entries);

    // The entries act on this editor.
    menu->close();
    menu->actions().at(3)->trigger();
    QCOMPARE(shown(&panel, editor), QStringLiteral("[]"));
}

void tst_FormulaPages::helperMenuLeaksNothing()
{
    auto object = objectWith(Enums::FT_Composite);
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(object->fields.first());
    auto *page = panel.findChild<pageField *>();
    auto *editor = panel.findChild<QPlainTextEdit *>("editCompositeFormula");
    auto *menu = panel.findChild<QMenu *>("formulaHelper");
    page->ShowFormulaHelper(editor, QPoint(1, 1), pageField::HP_Calc, true);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    emit editor->customContextMenuRequested(QPoint(2, 2));
    QTRY_VERIFY(menu->isVisible());
    const QStringList composite =
        EditEntries + QStringList{"Function (number)", "Function (date)", "Function (string)"};
    QCOMPARE(visibleTexts(menu), composite);
    menu->close();
    page->editContextMenu(QPoint(1, 1));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(visibleTexts(menu), EditEntries);
    menu->close();
}

void tst_FormulaPages::helperNeedsFocusedEditor()
{
    auto object = objectWith(Enums::FT_Group);
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(object->fields.first());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.findChild<QLineEdit *>("editGroupName")->setFocus();
    auto *hide = panel.findChild<QPlainTextEdit *>("editGroupConditionHide");
    auto *menu = panel.findChild<QMenu *>("formulaHelper");
    emit hide->customContextMenuRequested(QPoint(2, 2));
    QTest::qWait(50);
    QVERIFY(!menu->isVisible());

    // Focused, the hiding editor gets the brackets even when another one asked.
    hide->setFocus();
    emit panel.findChild<QPlainTextEdit *>("editGroupConditionBg")
        ->customContextMenuRequested(QPoint(2, 2));
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    menu->actions().at(3)->trigger();
    QCOMPARE(hide->toPlainText(), QStringLiteral("[]"));
}

void tst_FormulaPages::applyComposite()
{
    auto object = objectWith(Enums::FT_Composite);
    object->fields.first()->id = 42;
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(object->fields.first());
    QSignalSpy applied(&panel, &propField::ApplyCompositeFormula);
    act(&panel, "ctrl_CompositeApply|click");
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.first().first().toInt(), 42);
}

void tst_FormulaPages::conditionKinds()
{
    auto object = objectWith(Enums::FT_Condition);
    auto *field = static_cast<omConditionField *>(object->fields.first());
    propField panel(nullptr, nullptr, object.get());
    panel.resize(600, 500);
    panel.LoadField(field);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *stack = panel.findChild<QStackedWidget *>("stackedWidget_ConditionExecType");
    QCOMPARE(shown(&panel, "radio_ConditionActiveYes"), QStringLiteral("checked"));
    QCOMPARE(shown(&panel, "boxConditionExecute"), QStringLiteral("Assign value to field"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageFieldSet"));
    QCOMPARE(panel.findChild<QLabel *>("label_ConditionActive")->text(), QStringLiteral("Active"));

    act(&panel, "editConditionValue|v");
    const QStringList kinds{"Assign value to field", "Block saving of the record",
                            "Message when saving"};
    const QStringList pages{"pageFieldSet", "pageBlockClose", "pageBlockClose"};
    for (int kind : {2, 0, 1, 2}) {
        act(&panel, "boxConditionExecute|" + kinds.at(kind));
        QCOMPARE(field->execution, kind + 1);
        QCOMPARE(stack->currentWidget()->objectName(), pages.at(kind));
    }
    // Values of the kind not chosen stay in the field.
    QCOMPARE(field->assignValue, QStringLiteral("v"));

    // After a change of kind the stacked labels start where the main grid's controls do.
    const int main = panel.findChild<QLabel *>("label_ConditionExecute")->width();
    QCOMPARE(panel.findChild<QLabel *>("label_ConditionMessage")->width(), main);
    act(&panel, "boxConditionExecute|" + kinds.at(0));
    QCOMPARE(panel.findChild<QLabel *>("label_ConditionField")->width(), main);
}

QTEST_MAIN(tst_FormulaPages)
#include "tst_formulapages.moc"
