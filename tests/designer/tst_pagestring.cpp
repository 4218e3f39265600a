// The property pages through their real host panel: what each control writes into the
// field as the structure file keeps it, what loading leaves alone, the common rows' name
// rules and the formula helper menu.
#include "designer/pagecalc.h"
#include "designer/pagecomposite.h"
#include "designer/pagefield.h"
#include "designer/pagenumber.h"
#include "designer/propfield.h"
#include "fieldpagesteps.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omstringfield.h"

#include <QAction>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using fieldPageSteps::reread;
using fieldPageSteps::visibleTexts;

namespace {
bool pink(const QWidget *edit)
{
    return edit->styleSheet().contains("255, 170, 170");
}

// One field of the type, with a Group field 7 and a second field "ab" + "c" beside it.
std::unique_ptr<omObject> objectWith(Enums::FieldType type)
{
    auto object = std::make_unique<omObject>(1, "Clients", 8);
    object->AppendField(omField::createField(type, 1, "Field"));
    omField *other = omField::createField(Enums::FT_String, 2, "c");
    other->prefix = "ab";
    object->AppendField(other);
    object->AppendField(omField::createField(Enums::FT_Group, 7, "Box"));
    return object;
}

QAction *functionEntry(QWidget *page, const QString &name)
{
    const QList<QMenu *> menus = page->findChildren<QMenu *>();
    for (const QMenu *menu : menus) {
        if (menu->objectName() == "formulaHelper")
            continue;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (action->text() == name)
                return action;
        }
    }
    return nullptr;
}
} // namespace

class tst_PageString : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writes_data();
    void writes();
    void oddValuesStay_data();
    void oddValuesStay();
    void names_data();
    void names();
    void choiceRowsKeepTheirValues_data();
    void choiceRowsKeepTheirValues();
    void passwordAndDisplay();
    void copyEditorMenu();
    void insertFunction_data();
    void insertFunction();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_PageString::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
}

void tst_PageString::writes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    const int s = Enums::FT_String;
    QTest::newRow("display tab") << s << "radio_StringDisplayTab"
                                 << "click"
                                 << "d" << QVariant(2);
    QTest::newRow("tab 3") << s << "radio_StringTab3"
                           << "click"
                           << "tab" << QVariant(3);
    QTest::newRow("same line") << s << "radio_StringNewLineNo"
                               << "click"
                               << "sl" << QVariant(true);
    QTest::newRow("tooltip as typed") << s << "editStringTooltip"
                                      << " a  tip "
                                      << "tip" << QVariant(" a  tip ");
    QTest::newRow("filter below") << s << "radio_StringFilterBelow"
                                  << "click"
                                  << "f" << QVariant(1);
    QTest::newRow("filter on tab") << s << "radio_StringFilterOnTab"
                                   << "click"
                                   << "f" << QVariant(3);
    QTest::newRow("kind") << s << "boxStringSubtype"
                          << "Web link"
                          << "sub" << QVariant(4);
    QTest::newRow("mask as typed") << s << "editStringMask"
                                   << "99 -9 "
                                   << "mask" << QVariant("99 -9 ");
    QTest::newRow("regex as typed") << s << "editStringRegex"
                                    << "^a+ "
                                    << "regex" << QVariant("^a+ ");
    QTest::newRow("unique") << s << "radio_StringUniqueApply"
                            << "click"
                            << "unq" << QVariant("1");
    QTest::newRow("autofit") << s << "radio_StringAutofitApply"
                             << "click"
                             << "afit" << QVariant(true);
    QTest::newRow("column width") << s << "spinStringWidth"
                                  << "120"
                                  << "cw" << QVariant(120);
    QTest::newRow("initial simplified") << s << "editStringInitial"
                                        << "  a   b "
                                        << "def" << QVariant("a b");
    QTest::newRow("copy as typed") << s << "editStringCopy"
                                   << " [X] "
                                   << "copy" << QVariant(" [X] ");
    QTest::newRow("name simplified") << s << "editStringName"
                                     << " New   name "
                                     << "n" << QVariant("New name");
    QTest::newRow("prefix") << s << "editStringPrefix"
                            << "p"
                            << "pr" << QVariant("p");
    QTest::newRow("group") << s << "boxStringGroup"
                           << "Box"
                           << "gr" << QVariant(7);
    QTest::newRow("composite tooltip") << int(Enums::FT_Composite) << "editCompositeTooltip"
                                       << "Hint"
                                       << "tip" << QVariant("Hint");
}

void tst_PageString::writes()
{
    QFETCH(int, type);
    QFETCH(QString, widget);
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    auto object = objectWith(Enums::FieldType(type));
    omField *field = object->fields.first();
    propField panel(nullptr, nullptr, object.get());
    panel.SetObject(object.get());
    panel.LoadField(field);
    QWidget *control = panel.findChild<QWidget *>(widget);
    QVERIFY2(control, qPrintable(widget));
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        button->click();
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
        QVERIFY(box->isEnabled());
        box->setCurrentIndex(box->findText(action));
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        spin->selectAll();
        QTest::keyClicks(spin, action);
    } else {
        qobject_cast<QLineEdit *>(control)->clear();
        QTest::keyClicks(control, action);
    }
    QCOMPARE(reread(field).value(key).toVariant(), value);
}

void tst_PageString::oddValuesStay_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("display 3, tab 9, filter 2, kind 2, stale group")
        << R"({"id":1,"t":1,"n":"F","d":3,"tab":9,"f":2,"sub":2,"gr":99,"cw":40})";
    QTest::newRow("password with width")
        << R"({"id":1,"t":1,"n":"F","d":2,"tab":8,"sub":6,"cw":12,"sl":true,"def":"x"})";
    QTest::newRow("pending page, odd display") << R"({"id":1,"t":9,"n":"F","d":7,"tab":0})";
}

void tst_PageString::oddValuesStay()
{
    QFETCH(QString, json);
    const QJsonObject stored = QJsonDocument::fromJson(json.toUtf8()).object();
    auto object = objectWith(Enums::FieldType(stored.value("t").toInt()));
    omField *field = object->fields.first();
    field->LoadCommon(stored);
    field->LoadJson(stored);
    const QByteArray before = QJsonDocument(field->ToJsonObject()).toJson();
    propField panel(nullptr, nullptr, object.get());
    panel.SetObject(object.get());
    panel.LoadField(field);
    QCOMPARE(QJsonDocument(field->ToJsonObject()).toJson(), before);
    if (auto *group = panel.findChild<QComboBox *>("boxStringGroup"))
        QCOMPARE(group->currentIndex(), 0);
}

void tst_PageString::names_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stored");
    // The other field reads "ab" + "c".
    QTest::newRow("a + bc clashes") << "a"
                                    << "bc" << true << "Field";
    QTest::newRow("x + c free") << "x"
                                << "c" << false << "c";
    QTest::newRow("ab + c clashes") << "ab"
                                    << "c" << true << "Field";
    QTest::newRow("case differs") << "ab"
                                  << "C" << false << "C";
    QTest::newRow("empty written") << ""
                                   << "  " << true << "";
    QTest::newRow("same name again") << ""
                                     << " Field " << false << "Field";
}

void tst_PageString::names()
{
    QFETCH(QString, prefix);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, stored);
    auto object = objectWith(Enums::FT_String);
    omField *field = object->fields.first();
    field->prefix = prefix;
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    auto *name = panel.findChild<QLineEdit *>("editStringName");
    // Pasted in one go over the whole name.
    name->selectAll();
    name->insert(typed);
    QCOMPARE(pink(name), refused);
    QCOMPARE(field->name, stored);
}

void tst_PageString::choiceRowsKeepTheirValues_data()
{
    QTest::addColumn<bool>("unique");
    QTest::addColumn<bool>("autofit");
    QTest::newRow("both") << true << true;
    QTest::newRow("unique only") << true << false;
    QTest::newRow("autofit only") << false << true;
    QTest::newRow("neither") << false << false;
}

void tst_PageString::choiceRowsKeepTheirValues()
{
    QFETCH(bool, unique);
    QFETCH(bool, autofit);
    auto object = objectWith(Enums::FT_String);
    auto *field = static_cast<omStringField *>(object->fields.first());
    field->unique = unique;
    field->autofit = autofit;
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    const auto checked = [&panel](const char *name) {
        return panel.findChild<QPushButton *>(name)->isChecked();
    };
    QCOMPARE(checked("radio_StringUniqueApply"), unique);
    QCOMPARE(checked("radio_StringUniqueNo"), !unique);
    QCOMPARE(checked("radio_StringAutofitApply"), autofit);
    QCOMPARE(checked("radio_StringAutofitNo"), !autofit);
    QVERIFY(checked("radio_StringDisplayList") != checked("radio_StringDisplayTab"));

    // Choosing in one row leaves the other as it was.
    panel.findChild<QPushButton *>(unique ? "radio_StringUniqueNo" : "radio_StringUniqueApply")
        ->click();
    QCOMPARE(field->unique, !unique);
    QCOMPARE(checked("radio_StringAutofitApply"), autofit);
    QCOMPARE(field->autofit, autofit);
}

void tst_PageString::passwordAndDisplay()
{
    auto object = objectWith(Enums::FT_String);
    auto *field = static_cast<omStringField *>(object->fields.first());
    field->columnWidth = 50;
    field->autofit = true;
    field->filter = 1;
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    auto *kind = panel.findChild<QComboBox *>("boxStringSubtype");
    const QStringList off{"label_StringAutofit",     "radio_StringAutofitApply",
                          "radio_StringAutofitNo",   "label_StringFilterTitle",
                          "label_StringFilterApply", "radio_StringFilterBelow",
                          "radio_StringFilterOnTab", "radio_StringFilterNo"};
    kind->setCurrentIndex(kind->findText("Password"));
    QCOMPARE(field->subtype, int(Enums::ST_Password));
    for (const QString &name : off)
        QVERIFY2(!panel.findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
    QVERIFY(panel.findChild<QWidget *>("widgetFilter_String")->isEnabled());
    QVERIFY(field->autofit);
    QCOMPARE(field->filter, 1);

    // Loaded again, a password field shows its kind with the rows off.
    panel.LoadField(field);
    kind = panel.findChild<QComboBox *>("boxStringSubtype");
    QCOMPARE(kind->currentText(), QStringLiteral("Password"));
    QVERIFY(!panel.findChild<QWidget *>("radio_StringAutofitApply")->isEnabled());
    kind->setCurrentIndex(kind->findText("Email"));
    for (const QString &name : off)
        QVERIFY(panel.findChild<QWidget *>(name)->isEnabled());

    // Shown only on the tab, the field has no column width.
    auto *width = panel.findChild<QSpinBox *>("spinStringWidth");
    QCOMPARE(width->value(), 50);
    panel.findChild<QPushButton *>("radio_StringDisplayTab")->click();
    QCOMPARE(field->columnWidth, quint16(0));
    QCOMPARE(field->display, 2);
    QVERIFY(!width->isEnabled());
    panel.findChild<QPushButton *>("radio_StringDisplayList")->click();
    QVERIFY(width->isEnabled());
    QCOMPARE(field->display, 1);
}

void tst_PageString::copyEditorMenu()
{
    auto object = objectWith(Enums::FT_String);
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(object->fields.first());
    auto *copy = panel.findChild<QLineEdit *>("editStringCopy");
    QCOMPARE(copy->contextMenuPolicy(), Qt::CustomContextMenu);
    emit copy->customContextMenuRequested(QPoint(2, 2));
    auto *menu = panel.findChild<QMenu *>("formulaHelper");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(visibleTexts(menu),
             (QStringList{"Copy", "Paste", "Select all", "Square brackets [ ]"}));
    menu->close();

    // Square brackets go around the selection of the copy editor.
    QTest::keyClicks(copy, "Name");
    copy->selectAll();
    menu->actions().at(3)->trigger();
    QCOMPARE(copy->text(), QStringLiteral("[Name]"));
    QCOMPARE(static_cast<omStringField *>(object->fields.first())->copyFrom,
             QStringLiteral("[Name]"));
}

void tst_PageString::insertFunction_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("shown");
    const int calc = Enums::FT_Calculation;
    const int composite = Enums::FT_Composite;
    const QStringList edit{"Copy", "Paste", "Select all", "Square brackets [ ]"};
    const QStringList calcShown =
        edit + QStringList{"[~today]", "Function (number)", "Function (date)"};
    const QStringList compositeShown =
        edit + QStringList{"Function (number)", "Function (date)", "Function (string)"};
    QTest::newRow("POW on a calculation") << calc << int(pageField::HP_Calc) << "S"
                                          << "POW"
                                          << "POW([S];2)" << calcShown;
    QTest::newRow("AddMonth") << calc << int(pageField::HP_Calc) << "S"
                              << "AddMonth"
                              << "AddMonth([S];1)" << calcShown;
    QTest::newRow("SQRT without selection") << calc << int(pageField::HP_Calc) << ""
                                            << "SQRT"
                                            << "SQRT([])" << calcShown;
    QTest::newRow("MoneyW on a composite") << composite << int(pageField::HP_Composite) << "S"
                                           << "MoneyW"
                                           << "[MoneyW(S)]" << compositeShown;
    QTest::newRow("Split") << composite << int(pageField::HP_Composite) << "S"
                           << "Split" << QString::fromUtf8("[Split(S,\"\u2014\",1)]")
                           << compositeShown;
    QTest::newRow("Week") << composite << int(pageField::HP_Composite) << "S"
                          << "Week"
                          << "[Week(S,\"ddd\")]" << compositeShown;
    QTest::newRow("String") << composite << int(pageField::HP_Composite) << "S"
                            << "String"
                            << "[String(S=?:)]" << compositeShown;
}

void tst_PageString::insertFunction()
{
    QFETCH(int, type);
    QFETCH(int, parts);
    QFETCH(QString, selected);
    QFETCH(QString, function);
    QFETCH(QString, result);
    QFETCH(QStringList, shown);
    std::unique_ptr<pageField> page;
    if (type == Enums::FT_Calculation)
        page = std::make_unique<pageCalc>(nullptr);
    else
        page = std::make_unique<pageComposite>(nullptr);
    QPlainTextEdit editor(selected, page.get());
    editor.selectAll();
    page->ShowFormulaHelper(&editor, QPoint(1, 1), parts);
    auto *menu = page->findChild<QMenu *>("formulaHelper");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(visibleTexts(menu), shown);
    menu->close();
    QAction *entry = functionEntry(page.get(), function);
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(editor.toPlainText(), result);
}

QTEST_MAIN(tst_PageString)
#include "tst_pagestring.moc"
