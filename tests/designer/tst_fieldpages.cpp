// The Text, Date, Time, Switch, Combination, File and Executable pages through their real
// host panel: what each control writes into the field as the structure file keeps it, what
// loading leaves alone, the values editors' cap, the Time views and the filter rows.
#include "designer/propfield.h"
#include "fieldpagesteps.h"
#include "formulas/usefulfunctions.h"
#include "model/omcombifield.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "model/omtimefield.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <memory>

using namespace fieldPageSteps;

namespace {
bool pink(const QWidget *edit)
{
    return edit->styleSheet().contains("255, 170, 170");
}
} // namespace

class tst_FieldPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writes_data();
    void writes();
    void loadKeepsStored_data();
    void loadKeepsStored();
    void valuesCap_data();
    void valuesCap();
    void timeViews_data();
    void timeViews();
    void timeInterval();
    void timeInitial();
    void tabTooltips_data();
    void tabTooltips();
    void switchFilter();
    void combinationFilter();
    void newFields();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_FieldPages::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
}

void tst_FieldPages::writes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("steps");
    // Keys of the reread field; null: the key is left out.
    QTest::addColumn<QString>("expected");
    const int text = Enums::FT_Text;
    const int date = Enums::FT_Date;
    const int time = Enums::FT_Time;
    const int radio = Enums::FT_Switch;
    const int combi = Enums::FT_Combination;
    const int file = Enums::FT_File;
    const int exec = Enums::FT_Executable;

    QTest::newRow("text: initial trimmed")
        << text << QStringList{"editor|\n\nabc "} << R"({"def":"abc"})";
    QTest::newRow("text: inner line breaks kept")
        << text << QStringList{"editor| a\nb\n"} << R"({"def":"a\nb"})";
    QTest::newRow("text: blanks only") << text << QStringList{"editor| \n "} << R"({"def":null})";
    QTest::newRow("text: line count")
        << text << QStringList{"spinTextLineCount|7"} << R"({"lc":7})";
    QTest::newRow("text: copy as typed")
        << text << QStringList{"editTextCopy| [X]  y "} << R"({"copy":" [X]  y "})";
    QTest::newRow("text: common rows")
        << text << QStringList{"radio_TextDisplayTab|click",  "radio_TextTab4|click",
                               "radio_TextNewLineNo|click",   "editTextTooltip| tip ",
                               "radio_TextFilterOnTab|click", "boxTextGroup|Box"}
        << R"({"d":2,"tab":4,"sl":true,"tip":" tip ","f":3,"gr":7})";

    QTest::newRow("date: string view")
        << date << QStringList{"radio_DateViewString|click"} << R"({"v":1})";
    QTest::newRow("date: calendar again")
        << date << QStringList{"radio_DateViewString|click", "radio_DateViewCalendar|click"}
        << R"({"v":0})";
    QTest::newRow("date: copy simplified")
        << date << QStringList{"editDateCopy| [A]   x "} << R"({"copy":"[A] x"})";
    QTest::newRow("date: filter and group")
        << date << QStringList{"radio_DateFilterBelow|click", "boxDateGroup|Box"}
        << R"({"f":1,"gr":7})";

    QTest::newRow("time: interval of 15")
        << time << QStringList{"radio_TimeViewInterval|click", "boxTimeInterval|15"}
        << R"({"v":2,"ivl":15})";
    QTest::newRow("time: list") << time
                                << QStringList{"radio_TimeViewList|click",
                                               "editor|09:00, 10:00\n11&:00"}
                                << R"({"v":3,"list":"09:00,10:00,11:00","ivl":null})";
    QTest::newRow("time: min and max")
        << time << QStringList{"editTimeMin|8:30", "editTimeMax|18:05"}
        << R"({"min":"0830","max":"1805"})";
    QTest::newRow("time: initial")
        << time << QStringList{"editTimeInitial|9 30"} << R"({"ini":"09:30"})";
    QTest::newRow("time: copy as typed")
        << time << QStringList{"editTimeCopy| [X]  y "} << R"({"copy":" [X]  y "})";

    QTest::newRow("switch: values")
        << radio << QStringList{"editor|a  b ,c,,c"} << R"({"var":"a b,c,,c"})";
    QTest::newRow("switch: view and style")
        << radio << QStringList{"radio_RadioViewList|click", "radio_RadioStyleImages|click"}
        << R"({"v":1,"stl":1})";
    QTest::newRow("switch: initial values trimmed")
        << radio
        << QStringList{"editRadioInitial| a  b ", "radio_RadioFilterBelow|click",
                       "editRadioFilterDefault| c  d "}
        << R"({"ini":"a  b","f":1,"fini":"c  d"})";
    QTest::newRow("switch: parameters and copy simplified")
        << radio
        << QStringList{"radio_RadioFilterOnTab|click", "editRadioParamIn| p   in ",
                       "editRadioParamOut| p  out ", "editRadioCopy| [A]  x "}
        << R"({"f":3,"p_in":"p in","p_out":"p out","copy":"[A] x"})";

    QTest::newRow("combination: values")
        << combi << QStringList{"editor|#a,  b  c \n(d)"} << R"({"var":"a,b  c,d"})";
    QTest::newRow("combination: filter with OR")
        << combi << QStringList{"radio_CombiFilterBelow|click", "radio_CombiConditionOr|click"}
        << R"({"f":1,"logic":false})";
    QTest::newRow("combination: filter with AND")
        << combi << QStringList{"radio_CombiFilterOnTab|click"} << R"({"f":3,"logic":true})";

    QTest::newRow("file: filter below")
        << file << QStringList{"radio_FileFilterBelow|click"} << R"({"f":1,"tip":null,"gr":null})";
    QTest::newRow("file: common rows")
        << file
        << QStringList{"radio_FileDisplayTab|click", "radio_FileTab3|click",
                       "radio_FileNewLineNo|click", "editFilePrefix|p"}
        << R"({"d":2,"tab":3,"sl":true,"pr":"p"})";

    QTest::newRow("executable: hide and automatic height")
        << exec
        << QStringList{"radio_ExecuteConsoleHide|click", "spinExecuteLineCount|5",
                       "spinExecuteLineCount|0"}
        << R"({"cons":null,"lc":null,"mode":0})";
    QTest::newRow("executable: show, lines and mode")
        << exec
        << QStringList{"radio_ExecuteConsoleHide|click",
                       "radio_ExecuteConsoleVisible|click",
                       "spinExecuteLineCount|12",
                       "boxExecuteMode|previous failed",
                       "boxExecuteGroup|Box",
                       "radio_ExecuteTab2|click"}
        << R"({"cons":1,"lc":12,"mode":2,"gr":7,"tab":2})";
}

void tst_FieldPages::writes()
{
    QFETCH(int, type);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    checkWrites(type, steps, expected);
}

void tst_FieldPages::loadKeepsStored_data()
{
    QTest::addColumn<QString>("json");
    // "control|what it shows" after loading.
    QTest::addColumn<QStringList>("shows");
    QTest::newRow("text: 25 lines, odd rows")
        << R"({"id":1,"t":4,"n":"F","lc":25,"d":3,"tab":9,"f":2,"gr":99,"def":" a "})"
        << QStringList{"spinTextLineCount|20", "radio_TextDisplayList|checked",
                       "radio_TextTab1|checked", "radio_TextFilterNo|checked", "boxTextGroup|"};
    QTest::newRow("time: step of 7")
        << R"({"id":1,"t":5,"n":"F","v":2,"ivl":7,"min":"0800","max":"1700"})"
        << QStringList{"boxTimeInterval|5", "radio_TimeViewInterval|checked", "editTimeMin|8:00",
                       "editTimeMax|17:00"};
    QTest::newRow("time: view 9") << R"({"id":1,"t":5,"n":"F","v":9})"
                                  << QStringList{"radio_TimeViewValue|checked"};
    QTest::newRow("time: min no time")
        << R"({"id":1,"t":5,"n":"F","v":0,"min":"2561","max":"xx","ini":"25:30"})"
        << QStringList{"editTimeMin|0:00", "editTimeMax|23:59", "editTimeInitial|25:30"};
    QTest::newRow("time: list") << R"({"id":1,"t":5,"n":"F","v":3,"list":"09:00,10:00"})"
                                << QStringList{};
    QTest::newRow("date: view 5") << R"({"id":1,"t":3,"n":"F","v":5,"copy":" [A]  b "})"
                                  << QStringList{"radio_DateViewCalendar|checked",
                                                 "editDateCopy| [A]  b "};
    QTest::newRow("switch: values and parameters")
        << R"({"id":1,"t":8,"n":"F","var":"a b,,c","v":3,"stl":4,"ini":"x","f":1,"fini":"y",)"
           R"("p_in":"p","p_out":"q","copy":" c "})"
        << QStringList{"radio_RadioViewRow|checked", "radio_RadioStyleText|checked",
                       "editRadioParamIn|p", "radio_RadioFilterBelow|checked"};
    QTest::newRow("combination: odd filter")
        << R"({"id":1,"t":21,"n":"F","var":"#a,b","f":2,"ini":"z"})"
        << QStringList{"radio_CombiFilterNo|checked", "radio_CombiConditionOr|checked"};
    QTest::newRow("file: odd rows") << R"({"id":1,"t":22,"n":"F","d":5,"f":7,"tab":0})"
                                    << QStringList{"radio_FileFilterNo|checked"};
    QTest::newRow("executable: mode 5, 25 lines")
        << R"({"id":1,"t":28,"n":"F","mode":5,"lc":25,"gr":7})"
        << QStringList{"boxExecuteMode|all", "spinExecuteLineCount|20",
                       "radio_ExecuteConsoleHide|checked", "boxExecuteGroup|Box"};
}

void tst_FieldPages::loadKeepsStored()
{
    QFETCH(QString, json);
    QFETCH(QStringList, shows);
    checkLoad(json, shows);
}

void tst_FieldPages::valuesCap_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("switch") << int(Enums::FT_Switch);
    QTest::newRow("combination") << int(Enums::FT_Combination);
}

void tst_FieldPages::valuesCap()
{
    QFETCH(int, type);
    auto object = objectWith(Enums::FieldType(type));
    omField *field = object->fields.first();
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    const auto variants = [field] {
        return field->type == Enums::FT_Switch ? static_cast<omRadioField *>(field)->variants
                                               : static_cast<omCombiField *>(field)->variants;
    };
    QPlainTextEdit *editor = plainEditor(&panel);
    QVERIFY(editor);
    panel.show();
    editor->setFocus();

    // Typing at the cap changes nothing.
    editor->insertPlainText(QString(2000, 'a'));
    QTest::keyClicks(editor, "b");
    QCOMPARE(editor->toPlainText(), QString(2000, 'a'));
    QCOMPARE(variants(), QStringList{QString(2000, 'a')});

    // Pasting 50 characters into 1990 keeps the first 10 pasted ones.
    editor->clear();
    editor->insertPlainText(QString(1990, 'a'));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(1000);
    editor->setTextCursor(cursor);
    QApplication::clipboard()->setText(QString("0123456789").repeated(5));
    editor->paste();
    QCOMPARE(editor->toPlainText(), QString(1000, 'a') + "0123456789" + QString(990, 'a'));
    QCOMPARE(editor->textCursor().position(), 1010);

    // Text put in other than by pasting is cut the same way, before the cursor.
    editor->clear();
    editor->insertPlainText(QString(1500, 'a') + QString(1000, 'z'));
    QCOMPARE(editor->toPlainText(), QString(1500, 'a') + QString(500, 'z'));
    QCOMPARE(variants(), QStringList{editor->toPlainText()});

    // A megabyte in one paste comes back cut to its first 2000 characters.
    editor->clear();
    const QString big = QString("v,").repeated(512 * 1024);
    QApplication::clipboard()->setText(big);
    editor->paste();
    QCOMPARE(editor->toPlainText(), big.left(2000));
    QCOMPARE(variants().size(), 1001);
    QCOMPARE(variants().first(), QStringLiteral("v"));
}

void tst_FieldPages::timeViews_data()
{
    QTest::addColumn<QString>("button");
    // Min time, Interval, List rows enabled.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("value") << "radio_TimeViewValue" << QList<bool>{true, false, false};
    QTest::newRow("string") << "radio_TimeViewString" << QList<bool>{true, false, false};
    QTest::newRow("interval") << "radio_TimeViewInterval" << QList<bool>{true, true, false};
    QTest::newRow("list") << "radio_TimeViewList" << QList<bool>{false, false, true};
}

void tst_FieldPages::timeViews()
{
    QFETCH(QString, button);
    QFETCH(QList<bool>, enabled);
    auto object = objectWith(Enums::FT_Time);
    auto *field = static_cast<omTimeField *>(object->fields.first());
    // Each view from every other, and on loading.
    for (int from = 0; from < 4; ++from) {
        field->view = from;
        propField panel(nullptr, nullptr, object.get());
        panel.LoadField(field);
        panel.findChild<QPushButton *>(button)->click();
        for (int pass = 0; pass < 2; ++pass) {
            const auto on = [&panel](const char *name) {
                return panel.findChild<QWidget *>(name)->isEnabled();
            };
            QCOMPARE(on("labelTimeMin"), enabled.at(0));
            QCOMPARE(on("frameTimeMinMax"), enabled.at(0));
            QCOMPARE(on("editTimeMax"), enabled.at(0));
            QCOMPARE(on("labelTimeInterval"), enabled.at(1));
            QCOMPARE(on("boxTimeInterval"), enabled.at(1));
            QCOMPARE(on("labelTimeList"), enabled.at(2));
            QCOMPARE(plainEditor(&panel)->isEnabled(), enabled.at(2));
            QVERIFY(on("label_TimeMinutes"));
            QVERIFY(on("editTimeInitial"));
            QVERIFY(on("editTimeCopy"));
            panel.LoadField(field);
        }
    }
}

void tst_FieldPages::timeInterval()
{
    auto object = objectWith(Enums::FT_Time);
    auto *field = static_cast<omTimeField *>(object->fields.first());
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    act(&panel, "radio_TimeViewInterval|click");
    act(&panel, "boxTimeInterval|15");
    act(&panel, "radio_TimeViewValue|click");
    QCOMPARE(field->view, 0);
    act(&panel, "radio_TimeViewInterval|click");
    QCOMPARE(field->view, 2);
    QCOMPARE(field->interval, 15);
    QCOMPARE(shown(&panel, "boxTimeInterval"), QStringLiteral("15"));
    QCOMPARE(reread(field).value("ivl").toInt(), 15);
}

void tst_FieldPages::timeInitial()
{
    auto object = objectWith(Enums::FT_Time);
    auto *field = static_cast<omTimeField *>(object->fields.first());
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    auto *initial = panel.findChild<QLineEdit *>("editTimeInitial");
    // An hour cannot begin with 3 and go on with a digit.
    QTest::keyClicks(initial, "34");
    QCOMPARE(initial->text(), QStringLiteral("3"));
    QTest::keyClicks(initial, ":5");
    QCOMPARE(field->initialValue, QStringLiteral("03:05"));
    QVERIFY(!pink(initial));

    // Incomplete or past the day's end: marked, the last good value stays.
    initial->clear();
    QTest::keyClicks(initial, "9:");
    QVERIFY(pink(initial));
    QCOMPARE(field->initialValue, QStringLiteral("03:05"));
    initial->clear();
    QTest::keyClicks(initial, "25:30");
    QCOMPARE(initial->text(), QStringLiteral("25:30"));
    QVERIFY(pink(initial));
    QCOMPARE(field->initialValue, QStringLiteral("03:05"));
    initial->clear();
    QTest::keyClicks(initial, "23:59");
    QVERIFY(!pink(initial));
    QCOMPARE(field->initialValue, QStringLiteral("23:59"));

    // Emptied: a new record starts without a set time.
    initial->selectAll();
    QTest::keyClick(initial, Qt::Key_Backspace);
    QVERIFY(!pink(initial));
    QVERIFY(field->initialValue.isEmpty());
    QVERIFY(!reread(field).contains("ini"));

    // A stored time the card cannot read shows marked.
    field->initialValue = QStringLiteral("25:30");
    panel.LoadField(field);
    QVERIFY(pink(panel.findChild<QLineEdit *>("editTimeInitial")));
    QCOMPARE(field->initialValue, QStringLiteral("25:30"));
}

void tst_FieldPages::tabTooltips_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("tips");
    QTest::newRow("switch") << int(Enums::FT_Switch) << "Radio" << true;
    QTest::newRow("file") << int(Enums::FT_File) << "File" << true;
    QTest::newRow("combination") << int(Enums::FT_Combination) << "Combi" << false;
    QTest::newRow("text") << int(Enums::FT_Text) << "Text" << false;
    QTest::newRow("date") << int(Enums::FT_Date) << "Date" << false;
    QTest::newRow("time") << int(Enums::FT_Time) << "Time" << false;
    QTest::newRow("executable") << int(Enums::FT_Executable) << "Execute" << false;
}

void tst_FieldPages::tabTooltips()
{
    QFETCH(int, type);
    QFETCH(QString, kind);
    QFETCH(bool, tips);
    auto object = objectWith(Enums::FieldType(type));
    propField panel(nullptr, nullptr, object.get());
    panel.SetObject(object.get());
    panel.LoadField(object->fields.first());
    QStringList seen;
    for (int k = 1; k <= 8; ++k) {
        auto *button = panel.findChild<QPushButton *>(QString("radio_%1Tab%2").arg(kind).arg(k));
        QVERIFY(button);
        QCOMPARE(button->text(), QString::number(k));
        seen << button->toolTip();
    }
    // The empty part between two commas is no title.
    const QStringList expected =
        tips ? QStringList{"", "Files", "Notes", "", "", "", "", ""} : QVector<QString>(8).toList();
    QCOMPARE(seen, expected);

    // With one title no button gets one.
    object->detailTabs = QStringLiteral("Main");
    panel.SetObject(object.get());
    panel.LoadField(object->fields.first());
    for (int k = 1; k <= 8; ++k)
        QVERIFY(panel.findChild<QPushButton *>(QString("radio_%1Tab%2").arg(kind).arg(k))
                    ->toolTip()
                    .isEmpty());
}

void tst_FieldPages::switchFilter()
{
    auto object = objectWith(Enums::FT_Switch);
    auto *field = static_cast<omRadioField *>(object->fields.first());
    field->variants = QStringList{"a", "b"};
    field->initialValue = "a";
    field->filterInitialValue = "b";
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    auto *received = panel.findChild<QLineEdit *>("editRadioParamIn");
    auto *label = panel.findChild<QLabel *>("labelRadioParamIn");
    QVERIFY(!received->isEnabled());
    QVERIFY(!label->isEnabled());
    QVERIFY(panel.findChild<QLineEdit *>("editRadioFilterDefault")->isEnabled());
    QCOMPARE(plainEditor(&panel)->toPlainText(), QStringLiteral("a, b"));

    act(&panel, "radio_RadioFilterBelow|click");
    QVERIFY(received->isEnabled() && label->isEnabled());
    act(&panel, "editRadioParamIn|p");
    QCOMPARE(field->paramIn, QStringLiteral("p"));
    act(&panel, "radio_RadioFilterNo|click");
    QCOMPARE(field->filter, 0);
    QVERIFY(!received->isEnabled() && !label->isEnabled());
    QVERIFY(received->text().isEmpty());
    QVERIFY(field->paramIn.isEmpty());

    // A new list leaves the initial values alone.
    act(&panel, "editor|c, d");
    QCOMPARE(field->variants, (QStringList{"c", "d"}));
    QCOMPARE(field->initialValue, QStringLiteral("a"));
    QCOMPARE(field->filterInitialValue, QStringLiteral("b"));
}

void tst_FieldPages::combinationFilter()
{
    auto object = objectWith(Enums::FT_Combination);
    auto *field = static_cast<omCombiField *>(object->fields.first());
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(field);
    auto *condition = panel.findChild<QWidget *>("frameCombiCondition");
    auto *label = panel.findChild<QLabel *>("labelCombiCondition");
    QVERIFY(!condition->isEnabled() && !label->isEnabled());
    act(&panel, "radio_CombiFilterOnTab|click");
    QVERIFY(condition->isEnabled() && label->isEnabled());
    act(&panel, "radio_CombiConditionOr|click");
    QVERIFY(!field->filterLogic);
    act(&panel, "radio_CombiFilterNo|click");
    QCOMPARE(field->filter, 0);
    QVERIFY(!condition->isEnabled() && !label->isEnabled());
    QVERIFY(!field->filterLogic);

    // The editor keeps what was typed; loaded again it shows the stored values.
    act(&panel, "editor|#a, (b)");
    QCOMPARE(plainEditor(&panel)->toPlainText(), QStringLiteral("#a, (b)"));
    QCOMPARE(field->variants, (QStringList{"a", "b"}));
    panel.LoadField(field);
    QCOMPARE(plainEditor(&panel)->toPlainText(), QStringLiteral("a, b"));
    QCOMPARE(shown(&panel, "radio_CombiConditionOr"), QStringLiteral("checked"));
}

void tst_FieldPages::newFields()
{
    auto object = objectWith(Enums::FT_Combination);
    object->AppendField(omField::createField(Enums::FT_Executable, 3, "Run"));
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(object->fields.first());
    QCOMPARE(shown(&panel, "radio_CombiConditionAnd"), QStringLiteral("checked"));
    QCOMPARE(shown(&panel, "radio_CombiFilterNo"), QStringLiteral("checked"));
    panel.LoadField(object->fields.last());
    QCOMPARE(shown(&panel, "radio_ExecuteConsoleVisible"), QStringLiteral("checked"));
    QCOMPARE(shown(&panel, "spinExecuteLineCount"), QStringLiteral("0"));
    QCOMPARE(shown(&panel, "boxExecuteMode"), QStringLiteral("all"));
    QCOMPARE(panel.findChild<QLineEdit *>("editExecuteName")->text(), QStringLiteral("Run"));
}

QTEST_MAIN(tst_FieldPages)
#include "tst_fieldpages.moc"
