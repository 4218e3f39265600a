#include "widgets/ctrlcolor.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrldirset.h"
#include "widgets/ctrlfile.h"
#include "widgets/ctrlfileset.h"
#include "widgets/ctrlobjgoto.h"
#include "widgets/ctrlobjset.h"
#include "widgets/ctrlsearch.h"
#include "widgets/ctrltimestring.h"
#include "widgets/ctrltimevalue.h"
#include "widgets/multibox.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using controlMaker = std::function<QWidget *()>;
Q_DECLARE_METATYPE(controlMaker)

namespace {
QLineEdit *line(ctrlObjSet &control)
{
    return control.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
}

QPushButton *button(ctrlObjSet &control, const char *name)
{
    return control.findChild<QPushButton *>(QLatin1String(name));
}

const QStringList Variants{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
} // namespace

class tst_InputControls : public QObject
{
    Q_OBJECT
private slots:
    void objSetShowsName_data();
    void objSetShowsName();
    void objSetClearButton();
    void objSetNotSet_data();
    void objSetNotSet();
    void objSetElidesWhileANameShows();
    void objSetButtonsTakeNoFocus();
    void combiStoredForm_data();
    void combiStoredForm();
    void combiUserTickEmits();
    void combiProgramChangesAreSilent();
    void multiBoxCutsTheShownText();
    void compoundRows_data();
    void compoundRows();
};

void tst_InputControls::objSetShowsName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three parts") << "a##7##12" << "a";
    QTest::newRow("two parts") << "a##b" << "a##b";
    QTest::newRow("four parts") << "a##b##c##d" << "a##b##c##d";
    QTest::newRow("empty first part") << "##7##12" << "";
    QTest::newRow("plain") << "Smith" << "Smith";
}

void tst_InputControls::objSetShowsName()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ctrlObjSet control(nullptr, 4, true);
    control.resize(400, 30);
    control.recId = 12;
    control.SetDisplayName(text);
    QCOMPARE(line(control)->text(), shown);
    QCOMPARE(line(control)->cursorPosition(), 0);
    QCOMPARE(control.recId, 12);
}

// The line is read-only, yet its clear button clears the choice.
void tst_InputControls::objSetClearButton()
{
    ctrlObjSet control(nullptr, 7, true);
    control.resize(300, 30);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QSignalSpy cleared(&control, qOverload<int>(&ctrlObjSet::Clear));
    QSignalSpy empty(&control, &ctrlObjSet::Empty);
    control.recId = 3;
    control.SetDisplayName(QStringLiteral("Smith##3##1"));
    QVERIFY(line(control)->isReadOnly());
    QToolButton *clear = line(control)->findChild<QToolButton *>();
    QVERIFY(clear);
    QTRY_VERIFY(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(line(control)->text(), QString());
    QCOMPARE(control.recId, -1);
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(cleared.first().first().toInt(), 7);
    QVERIFY(empty.isEmpty());
}

void tst_InputControls::objSetNotSet_data()
{
    QTest::addColumn<bool>("showEmpty");
    QTest::newRow("filter panel") << true;
    QTest::newRow("record card") << false;
}

void tst_InputControls::objSetNotSet()
{
    QFETCH(bool, showEmpty);
    ctrlObjSet control(nullptr, 9, showEmpty);
    control.show();
    QCOMPARE(button(control, "obj_Empty")->isVisible(), showEmpty);
    QCOMPARE(button(control, "obj_Empty")->toolTip(), QStringLiteral("not set"));
    QSignalSpy cleared(&control, qOverload<int>(&ctrlObjSet::Clear));
    QSignalSpy empty(&control, &ctrlObjSet::Empty);
    QSignalSpy click(&control, &ctrlObjSet::Click);
    QTest::mouseClick(button(control, "obj_icon"), Qt::LeftButton);
    QCOMPARE(click.size(), 1);
    if (!showEmpty)
        return;
    control.recId = 5;
    control.SetDisplayName(QStringLiteral("Smith"));
    QTest::mouseClick(button(control, "obj_Empty"), Qt::LeftButton);
    QCOMPARE(line(control)->text(), QStringLiteral("« »"));
    QCOMPARE(control.recId, -1);
    QCOMPARE(empty.size(), 1);
    QCOMPARE(empty.first().first().toInt(), 9);
    QVERIFY(cleared.isEmpty());
}

void tst_InputControls::objSetElidesWhileANameShows()
{
    const QString name = QStringLiteral("A rather long name of a client that cannot fit");
    ctrlObjSet control(nullptr, 1, true);
    control.resize(120, 30);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    control.SetDisplayName(name);
    const QString cut = line(control)->text();
    QVERIFY(cut.endsWith(QChar(0x2026)));
    QVERIFY(name.startsWith(cut.chopped(1)));

    control.resize(900, 30);
    QTRY_COMPARE(line(control)->text(), name);

    control.Clear();
    const int wide = line(control)->width();
    control.resize(300, 30);
    QTRY_VERIFY(line(control)->width() < wide);
    QCOMPARE(line(control)->text(), QString());

    control.SetDisplayName(name);
    control.emptyClicked();
    control.resize(700, 30);
    QTRY_VERIFY(line(control)->width() > 300);
    QCOMPARE(line(control)->text(), QStringLiteral("« »"));
}

void tst_InputControls::objSetButtonsTakeNoFocus()
{
    ctrlObjSet control(nullptr, 1, true);
    QCOMPARE(button(control, "obj_Empty")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button(control, "obj_icon")->focusPolicy(), Qt::NoFocus);
    QVERIFY(line(control)->focusPolicy() & Qt::TabFocus);
    QCOMPARE(line(control)->accessibleName(), QStringLiteral("first"));
    QCOMPARE(button(control, "obj_icon")->accessibleDescription(), QStringLiteral("obj"));
}

void tst_InputControls::combiStoredForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("given out of order") << "#b##a#" << "#a##b#" << "a, b";
    QTest::newRow("one") << "#c#" << "#c#" << "c";
    QTest::newRow("unknown parts dropped") << "#a##x##c#" << "#a##c#" << "a, c";
    QTest::newRow("empty") << "" << QString() << QString();
    QTest::newRow("names no variant") << "#x##B#" << QString() << QString();
    QTest::newRow("bare separators") << "####" << QString() << QString();
}

void tst_InputControls::combiStoredForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    ctrlCombi control(nullptr, 3, Variants, true);
    control.SetValue(QStringLiteral("#a##b##c#"));
    control.SetValue(stored);
    QCOMPARE(control.GetValueForDB(), written);
    QCOMPARE(control.GetValueForDB().isNull(), written.isNull());
    QCOMPARE(control.GetDisplayValue(), shown);
    QCOMPARE(control.GetDisplayValue().isNull(), shown.isNull());
}

void tst_InputControls::combiUserTickEmits()
{
    ctrlCombi control(nullptr, 3, Variants, true);
    control.resize(300, 30);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    auto *box = control.findChild<MultiBox *>();
    QVERIFY(box);
    QCOMPARE(box->accessibleName(), QStringLiteral("combo"));
    QSignalSpy changed(&control, &ctrlCombi::CombiChanged);
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex second = view->model()->index(1, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("b"));
    QCOMPARE(control.GetValueForDB(), QStringLiteral("#b#"));
    // The pop-up stays open for the next tick.
    QVERIFY(view->isVisible());
    const QModelIndex first = view->model()->index(0, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toString(), QStringLiteral("a, b"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
    QCOMPARE(changed.last().first().toString(), QStringLiteral("a"));
    QCOMPARE(control.GetValueForDB(), QStringLiteral("#a#"));
    box->hidePopup();
}

void tst_InputControls::combiProgramChangesAreSilent()
{
    ctrlCombi control(nullptr, 3, Variants, true);
    auto *box = control.findChild<MultiBox *>();
    QSignalSpy changed(&control, &ctrlCombi::CombiChanged);
    QSignalSpy boxChanged(box, &MultiBox::Changed);
    control.SetValue(QStringLiteral("#a##c#"));
    control.Clear();
    QCOMPARE(control.GetValueForDB(), QString());
    box->setCheckedItems({QStringLiteral("c"), QStringLiteral("A")});
    QCOMPARE(box->getCheckedItems(), QStringList{QStringLiteral("c")});
    QVERIFY(changed.isEmpty());
    QVERIFY(boxChanged.isEmpty());

    control.SetCombination({QStringLiteral("c"), QStringLiteral("a")});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("c, a"));
    QCOMPARE(control.GetValueForDB(), QStringLiteral("#a##c#"));
    QVERIFY(boxChanged.isEmpty());
}

void tst_InputControls::multiBoxCutsTheShownText()
{
    MultiBox box;
    box.addItems({QStringLiteral("first variant"), QStringLiteral("second variant"),
                  QStringLiteral("third variant")});
    box.resize(120, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setCheckedItems(box.getCheckedItems());
    QVERIFY(box.getCheckedItems().isEmpty());
    box.setCheckedItems({QStringLiteral("first variant"), QStringLiteral("third variant")});
    QVERIFY(box.displayText().endsWith(QStringLiteral("...")));
    QVERIFY(QStringLiteral("first variant, third variant").startsWith(box.displayText().chopped(3)));
    box.resize(900, 30);
    QTRY_COMPARE(box.displayText(), QStringLiteral("first variant, third variant"));
    QCOMPARE(box.maxVisibleItems(), 50);
}

void tst_InputControls::compoundRows_data()
{
    QTest::addColumn<controlMaker>("make");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("stretch");
    const QTime earliest(0, 0);
    const QTime latest(23, 59);
    const controlMaker colour = [] { return new ctrlColor(nullptr, true); };
    const controlMaker file = [] { return new ctrlFile(nullptr, 3, false); };
    const controlMaker goTo = [] { return new ctrlObjGoto(nullptr, 3, nullptr); };
    const controlMaker typedTime = [=] {
        return new ctrlTimeString(nullptr, 3, earliest, latest, QString(), 60);
    };
    const controlMaker timeValue = [=] {
        return new ctrlTimeValue(nullptr, 3, earliest, latest, QStringLiteral("10:30"), 60, true);
    };
    const controlMaker folder = [] { return new ctrlDirSet(nullptr, 3, QString()); };
    const controlMaker path = [] { return new ctrlFileSet(nullptr, 3, QString()); };
    const controlMaker search = [] { return new ctrlSearch(nullptr); };
    QTest::newRow("colour") << colour << "lineEdit" << "obj_Color" << "paint" << false;
    QTest::newRow("file") << file << "lineEdit" << "obj_Add" << "file" << false;
    QTest::newRow("go-to") << goTo << "lineEdit" << "obj_Right" << "right" << false;
    QTest::newRow("typed time") << typedTime << "editTime" << "obj_Time" << "time" << true;
    QTest::newRow("time value") << timeValue << "timeEdit" << "obj_Time" << "time" << true;
    QTest::newRow("folder") << folder << "editDir" << "goto_Dir" << "dir" << false;
    QTest::newRow("path of a file") << path << "editFile" << "goto_File" << "file" << false;
    QTest::newRow("search") << search << "editSearchStr" << "btnFind" << "search" << false;
}

// Every compound control lays out its first control and its end button alike: the style
// sheet draws the pair from these names, and the button never takes the focus from the edit.
void tst_InputControls::compoundRows()
{
    QFETCH(controlMaker, make);
    QFETCH(QString, first);
    QFETCH(QString, button);
    QFETCH(QString, description);
    QFETCH(bool, stretch);
    const std::unique_ptr<QWidget> control(make());
    auto *row = qobject_cast<QHBoxLayout *>(control->layout());
    QVERIFY(row);
    QCOMPARE(row->spacing(), 0);
    QCOMPARE(row->contentsMargins(), QMargins());
    QCOMPARE(row->count(), stretch ? 3 : 2);
    QWidget *edit = row->itemAt(0)->widget();
    auto *end = qobject_cast<QPushButton *>(row->itemAt(1)->widget());
    QVERIFY(edit && end);
    QCOMPARE(edit->objectName(), first);
    QCOMPARE(edit->accessibleName(), QStringLiteral("first"));
    QVERIFY(edit->focusPolicy() & Qt::TabFocus);
    QCOMPARE(end->objectName(), button);
    QCOMPARE(end->accessibleName(), QStringLiteral("last"));
    QCOMPARE(end->accessibleDescription(), description);
    QCOMPARE(end->focusPolicy(), Qt::NoFocus);
    if (stretch)
        QVERIFY(row->itemAt(2)->spacerItem());
}

QTEST_MAIN(tst_InputControls)
#include "tst_inputcontrols.moc"
