#include "core/filterstring.h"
#include "fakehost.h"
#include "formulas/usefulfunctions.h"
#include "widgets/ctrlfilternumber.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/filtertagslist.h"
#include "widgets/tabfilter.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

class tst_FilterControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void numberConditions_data();
    void numberConditions();
    void numberInit();
    void numberClear();
    void typedTags_data();
    void typedTags();
    void pickerShowsAndTicks_data();
    void pickerShowsAndTicks();
    void pickerNarrowsAndSelects();
    void pickerSelectNothingAndCancel();
    void pickerSizeRemembered();
    void tabHolder();

private:
    struct tagsFixture
    {
        std::unique_ptr<fakeHost> host;
        std::unique_ptr<ctrlFilterStringTags> control;
        QList<QByteArray> requests;
        QString answer;
    };
    // A tag control whose code-30 requests are answered with the given tags.
    std::unique_ptr<tagsFixture> makeTags(const QString &answer);
    static filterTagsList *picker(fakeHost *host);
    static QStringList shown(filterTagsList *picker, QStringList *ticked = nullptr);

    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_FilterControls::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

void tst_FilterControls::numberConditions_data()
{
    QTest::addColumn<QString>("firstOp");
    QTest::addColumn<QString>("firstNumber");
    QTest::addColumn<QString>("secondOp");
    QTest::addColumn<QString>("secondNumber");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("request");

    QTest::newRow("fresh") << ""
                           << ""
                           << ""
                           << ""
                           << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("both") << ">="
                          << "10"
                          << "<"
                          << "20"
                          << ">=10"
                          << "<20"
                          << "10;20"
                          << ">=10;<20";
    QTest::newRow("second only") << ""
                                 << ""
                                 << "<"
                                 << "20"
                                 << ""
                                 << "<20"
                                 << ";20"
                                 << ";<20";
    QTest::newRow("negative and zero") << "<"
                                       << "-3"
                                       << "!="
                                       << "0"
                                       << "<-3"
                                       << "!=0"
                                       << "-3;0"
                                       << "<-3;!=0";
    QTest::newRow("no group separators") << "="
                                         << "1234567"
                                         << ""
                                         << ""
                                         << "=1234567"
                                         << ""
                                         << "1234567;"
                                         << "=1234567;";
}

void tst_FilterControls::numberConditions()
{
    QFETCH(QString, firstOp);
    QFETCH(QString, firstNumber);
    QFETCH(QString, secondOp);
    QFETCH(QString, secondNumber);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, display);
    QFETCH(QString, request);

    fakeHost host;
    ctrlFilterNumber number(&host, 4, &host);
    const auto set = [&](const char *box, const char *spin, const QString &op,
                         const QString &value) {
        auto *list = number.findChild<QComboBox *>(box);
        const int index = list->findText(op);
        QVERIFY(index >= 0);
        list->setCurrentIndex(index);
        auto *edit = number.findChild<QDoubleSpinBox *>(spin);
        QCOMPARE(edit->isReadOnly(), op.isEmpty());
        if (!value.isEmpty()) {
            edit->selectAll();
            QTest::keyClicks(edit, value);
        }
    };
    set("boxNumberCondFirst", "spinNumberFirst", firstOp, firstNumber);
    set("boxNumberCondSecond", "spinNumberSecond", secondOp, secondNumber);

    QCOMPARE(number.GetValue1(true), first);
    QCOMPARE(number.GetValue2(true), second);
    // The form panels' value texts: an empty half stays, no condition at all gives no entry.
    QCOMPARE(filterString::NumberValue(number.GetValue1(false), number.GetValue2(false)), display);
    QCOMPARE(filterString::NumberValue(number.GetValue1(true), number.GetValue2(true)), request);
}

void tst_FilterControls::numberInit()
{
    fakeHost host;
    ctrlFilterNumber number(&host, 4, &host);
    number.Init(Enums::Op_Greater, 5, Enums::Op_LessEqual, 9);
    QCOMPARE(number.GetValue1(true), QStringLiteral(">5"));
    QCOMPARE(number.GetValue2(true), QStringLiteral("<=9"));

    // An operand the lists do not offer leaves the condition as it was.
    number.Init(Enums::Op_Contains, 7, Enums::Op_Contains, 7);
    QCOMPARE(number.GetValue1(true), QStringLiteral(">5"));
    QCOMPARE(number.GetValue2(true), QStringLiteral("<=9"));

    // The blank operator: inactive, though the box holds the number.
    number.Init(Enums::Op_None, 12, Enums::Op_Greater, 3);
    QCOMPARE(number.findChild<QComboBox *>("boxNumberCondFirst")->currentIndex(), 0);
    QCOMPARE(number.findChild<QDoubleSpinBox *>("spinNumberFirst")->value(), 12.0);
    QVERIFY(number.findChild<QDoubleSpinBox *>("spinNumberFirst")->isReadOnly());
    QCOMPARE(number.GetValue1(true), QString());
    QCOMPARE(number.GetValue1(false), QString());
    QCOMPARE(number.GetValue2(true), QStringLiteral(">3"));
}

void tst_FilterControls::numberClear()
{
    fakeHost host;
    ctrlFilterNumber number(&host, 4, &host);
    number.show();
    auto *first = number.findChild<QDoubleSpinBox *>("spinNumberFirst");
    auto *second = number.findChild<QDoubleSpinBox *>("spinNumberSecond");
    QCOMPARE(first->width(), number.BaseWidth());
    number.Init(Enums::Op_Greater, 123456789, Enums::Op_Less, 987654321);
    QVERIFY(first->width() > number.BaseWidth());

    number.Clear();
    for (QDoubleSpinBox *spin : {first, second}) {
        QVERIFY(spin->isReadOnly());
        QCOMPARE(spin->text(), QString());
        QCOMPARE(spin->width(), number.BaseWidth());
    }
    QCOMPARE(number.GetValue1(true), QString());
    QCOMPARE(number.GetValue2(true), QString());
}

void tst_FilterControls::typedTags_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::newRow("blanks and an empty piece") << " red,,Blue "
                                               << "red,Blue";
    QTest::newRow("spaces after commas") << "red, blue"
                                         << "red,blue";
    QTest::newRow("nothing") << " , "
                             << "";
}

void tst_FilterControls::typedTags()
{
    QFETCH(QString, typed);
    QFETCH(QString, value);
    fakeHost host;
    ctrlFilterStringTags tags(&host, "Tags", "6;2;6");
    QTest::keyClicks(tags.LineEdit(), typed);
    QCOMPARE(tags.GetValue(), value);
    tags.Clear();
    QCOMPARE(tags.LineEdit()->text(), QString());
}

std::unique_ptr<tst_FilterControls::tagsFixture> tst_FilterControls::makeTags(const QString &answer)
{
    auto fixture = std::make_unique<tagsFixture>();
    fixture->host = std::make_unique<fakeHost>();
    fixture->host->resize(1000, 700);
    fixture->answer = answer;
    fixture->control =
        std::make_unique<ctrlFilterStringTags>(fixture->host.get(), "Tags", QByteArray("6;2;6"));
    tagsFixture *raw = fixture.get();
    connect(raw->control.get(), &ctrlFilterStringTags::RequestData, this,
            [raw](Enums::RCode code, QByteArray data) {
                QCOMPARE(code, Enums::RC_Tags);
                raw->requests << data;
                raw->control->TagsReady(raw->answer);
            });
    return fixture;
}

filterTagsList *tst_FilterControls::picker(fakeHost *host)
{
    return host->findChild<filterTagsList *>(QStringLiteral("filterTagsList"));
}

QStringList tst_FilterControls::shown(filterTagsList *picker, QStringList *ticked)
{
    QStringList texts;
    auto *list = picker->findChild<QListWidget *>(QStringLiteral("listWidget"));
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
        if (ticked && list->item(row)->checkState() == Qt::Checked)
            *ticked << list->item(row)->text();
    }
    return texts;
}

void tst_FilterControls::pickerShowsAndTicks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("ticked");
    QTest::newRow("red held") << "Red||:red||:blue" << QStringList{"blue", "red"}
                              << QStringList{"red"};
    QTest::newRow("only Red held") << "Red||:blue" << QStringList{"blue", "Red"} << QStringList();
    QTest::newRow("no tags") << "" << QStringList() << QStringList();
}

void tst_FilterControls::pickerShowsAndTicks()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, items);
    QFETCH(QStringList, ticked);
    auto f = makeTags(answer);
    QTest::keyClicks(f->control->LineEdit(), "red");
    QTest::mouseClick(f->control->findChild<QPushButton *>("obj_Tags"), Qt::LeftButton);
    QCOMPARE(f->requests, QList<QByteArray>{"6;2;6"});
    filterTagsList *dialog = picker(f->host.get());
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QStringList got;
    QCOMPARE(shown(dialog, &got), items);
    QCOMPARE(got, ticked);
    dialog->reject();
}

void tst_FilterControls::pickerNarrowsAndSelects()
{
    auto f = makeTags("Red||:red||:blue||:black");
    QTest::keyClicks(f->control->LineEdit(), "red");
    QSignalSpy applied(f->control.get(), &ctrlFilterStringTags::ApplyFilter);
    QTest::mouseClick(f->control->findChild<QPushButton *>("obj_Tags"), Qt::LeftButton);
    filterTagsList *dialog = picker(f->host.get());
    QTest::keyClicks(dialog->findChild<QLineEdit *>("editFilter"), " bl ");
    QCOMPARE(shown(dialog), (QStringList{"black", "blue"}));

    // A press right of the check box column toggles the item under the pointer.
    auto *list = dialog->findChild<QListWidget *>("listWidget");
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + 40, row.center().y()));
    QStringList ticked;
    shown(dialog, &ticked);
    QCOMPARE(ticked, QStringList{"blue"});

    QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // The hidden tick on red is dropped.
    QCOMPARE(f->control->LineEdit()->text(), QStringLiteral("blue"));
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.first().first().toStringList(), QStringList{"blue"});

    // Reopening asks again and starts from the line's tags, unnarrowed.
    QTest::mouseClick(f->control->findChild<QPushButton *>("obj_Tags"), Qt::LeftButton);
    QCOMPARE(f->requests.size(), 2);
    QCOMPARE(dialog->findChild<QLineEdit *>("editFilter")->text(), QString());
    ticked.clear();
    QCOMPARE(shown(dialog, &ticked), (QStringList{"black", "blue", "red"}));
    QCOMPARE(ticked, QStringList{"blue"});
    dialog->reject();
}

void tst_FilterControls::pickerSelectNothingAndCancel()
{
    auto f = makeTags("red||:blue");
    QTest::keyClicks(f->control->LineEdit(), "red, green");
    QTest::mouseClick(f->control->findChild<QPushButton *>("obj_Tags"), Qt::LeftButton);
    filterTagsList *dialog = picker(f->host.get());
    // Cancel changes nothing, even after unticking.
    auto *list = dialog->findChild<QListWidget *>("listWidget");
    list->item(1)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(f->control->LineEdit()->text(), QStringLiteral("red, green"));

    // Nothing ticked and Select empties the line.
    QTest::mouseClick(f->control->findChild<QPushButton *>("obj_Tags"), Qt::LeftButton);
    list->item(1)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(f->control->LineEdit()->text(), QString());
    QCOMPARE(f->control->GetValue(), QString());
}

void tst_FilterControls::pickerSizeRemembered()
{
    auto f = makeTags("red");
    QTest::mouseClick(f->control->findChild<QPushButton *>("obj_Tags"), Qt::LeftButton);
    filterTagsList *dialog = picker(f->host.get());
    // First size: 60 % by 70 % of the main window.
    QCOMPARE(dialog->size(), QSize(600, 490));
    dialog->resize(450, 380);
    dialog->reject();
    QCOMPARE(f->host->sizes.value("filterTagsList"), QSize(450, 380));

    // The next control's picker starts at the remembered size.
    ctrlFilterStringTags other(f->host.get(), "Other", "7;2;7");
    const QList<filterTagsList *> pickers = f->host->findChildren<filterTagsList *>();
    QCOMPARE(pickers.size(), 2);
    QCOMPARE(pickers.last()->size(), QSize(450, 380));
}

void tst_FilterControls::tabHolder()
{
    QWidget parent;
    tabFilter tab(QSize(22, 22), &parent);
    QCOMPARE(tab.count(), 1);
    QCOMPARE(tab.tabText(0), QStringLiteral("Filter"));
    QCOMPARE(tab.iconSize(), QSize(22, 22));
    auto *panel = new QLabel("panel");
    tab.AddCtrlFilter(panel);
    QCOMPARE(panel->parentWidget(), tab.widget(0));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(tab.GetTabBarHeight(), tab.tabBar()->height());
    QVERIFY(tab.GetTabBarHeight() > 0);
}

QTEST_MAIN(tst_FilterControls)
#include "tst_filtercontrols.moc"
