#include "fakehost.h"
#include "formulas/usefulfunctions.h"
#include "widgets/ctrldatecalendar.h"
#include "widgets/ctrldatestring.h"
#include "widgets/ctrltext.h"
#include "widgets/formmodalpage.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>

// The pages and date and command controls that record cards are built from.
class tst_CardWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pageFindsControls();
    void pageRows_data();
    void pageRows();
    void pageHidesFields();
    void calendarDate();
    void calendarTyping_data();
    void calendarTyping();
    void calendarPopup();
    void typedDate_data();
    void typedDate();
    void commandText();

private:
    // A row of field widgets, each holding a caption and a control named prefix_id.
    static QWidget *row(formModalPage *page, const QList<QPair<int, QString>> &controls);
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_CardWidgets::initTestCase()
{
    m_useful =
        std::make_unique<usefulFunctions>(nullptr, QLocale(QLocale::German, QLocale::Germany));
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
}

QWidget *tst_CardWidgets::row(formModalPage *page, const QList<QPair<int, QString>> &controls)
{
    auto *rowWidget = new QWidget(page);
    auto *layout = new QHBoxLayout(rowWidget);
    for (const auto &control : controls) {
        auto *fieldWidget = new QWidget(rowWidget);
        fieldWidget->setObjectName(QStringLiteral("FieldWidget_%1").arg(control.first));
        auto *fieldLayout = new QHBoxLayout(fieldWidget);
        auto *caption = new QLabel(fieldWidget);
        caption->setObjectName(QStringLiteral("QLabel__1__%1").arg(control.first));
        auto *edit = new QLineEdit(fieldWidget);
        edit->setObjectName(control.second);
        fieldLayout->addWidget(caption);
        fieldLayout->addWidget(edit);
        layout->addWidget(fieldWidget);
    }
    page->AddWidget(rowWidget);
    return rowWidget;
}

void tst_CardWidgets::pageFindsControls()
{
    formModalPage page(nullptr);
    row(&page, {{1, "edit_1"}, {12, "dspin_12"}});
    row(&page, {{2, "ctrlDateCalendar_2"}});
    QCOMPARE(page.FindControl("1")->objectName(), QStringLiteral("edit_1"));
    QCOMPARE(page.FindControl("12")->objectName(), QStringLiteral("dspin_12"));
    QCOMPARE(page.FindControl("2")->objectName(), QStringLiteral("ctrlDateCalendar_2"));
    // Ids are compared whole; captions never match.
    QVERIFY(!page.FindControl("3"));
    QVERIFY(!page.FindControl("_1__1"));
    QCOMPARE(page.FindFieldWidget(12)->objectName(), QStringLiteral("FieldWidget_12"));
    QVERIFY(!page.FindFieldWidget(5));

    // Told of a control, the page says what its search would say.
    QWidget *number = page.FindControl("12");
    QVERIFY(page.IsControl(number, "12"));
    QVERIFY(!page.IsControl(number, "1"));
    QVERIFY(!page.IsControl(page.findChild<QLabel *>("QLabel__1__12"), "12"));
    QVERIFY(!page.IsControl(page.FindFieldWidget(12), "12"));
    QVERIFY(!page.IsControl(nullptr, "12"));
    formModalPage other(nullptr);
    QVERIFY(!other.IsControl(number, "12"));
    // A row the page does not lay out is not searched, whatever its names.
    auto *looseRow = new QWidget(&page);
    auto *looseLayout = new QHBoxLayout(looseRow);
    auto *looseField = new QWidget(looseRow);
    looseField->setObjectName("FieldWidget_7");
    looseLayout->addWidget(looseField);
    auto *loose = new QLineEdit(looseField);
    loose->setObjectName("edit_7");
    QVERIFY(!page.FindControl("7"));
    QVERIFY(!page.IsControl(loose, "7"));
}

void tst_CardWidgets::pageRows_data()
{
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<QList<int>>("stretches");
    QTest::newRow("first stretches") << QList<bool>{true, false} << QList<int>{1, 0};
    QTest::newRow("none stretches: the last does") << QList<bool>{false, false} << QList<int>{0, 1};
    QTest::newRow("count differs: nothing") << QList<bool>{true} << QList<int>{0, 0};
}

void tst_CardWidgets::pageRows()
{
    QFETCH(QList<bool>, flags);
    QFETCH(QList<int>, stretches);
    formModalPage page(nullptr);
    QWidget *rowWidget = row(&page, {{1, "edit_1"}, {2, "edit_2"}});
    auto *layout = static_cast<QBoxLayout *>(rowWidget->layout());
    page.SetupPrevRow(flags);
    QCOMPARE((QList<int>{layout->stretch(0), layout->stretch(1)}), stretches);

    // A closing stretch: none for a row with a Label.
    page.AddStretchToPrevRow({Enums::FT_String});
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->stretch(2), 1);
    page.RemoveStretchAt(0);
    QCOMPARE(layout->count(), 2);
    page.AddStretchAt(0, {Enums::FT_Label, Enums::FT_String});
    QCOMPARE(layout->stretch(2), 0);
}

void tst_CardWidgets::pageHidesFields()
{
    formModalPage page(nullptr);
    row(&page, {{1, "edit_1"}});
    auto *spacer = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    page.AddItem(spacer);
    page.show();
    QWidget *field = page.FindFieldWidget(1);
    field->setStyleSheet("color: red;");
    page.HideField(field, true);
    QVERIFY(field->isHidden());
    QCOMPARE(field->maximumSize(), QSize(0, 0));
    QVERIFY(field->styleSheet().isEmpty());
    page.HideField(field, true);
    page.HideField(field, false);
    QVERIFY(!field->isHidden());
    QCOMPARE(field->styleSheet(), QStringLiteral("color: red;"));
    QCOMPARE(field->maximumWidth(), QWIDGETSIZE_MAX);

    page.StretchSpacer(true);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    page.StretchSpacer(false);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
}

void tst_CardWidgets::calendarDate()
{
    ctrlDateCalendar date(nullptr, 7, 120, true);
    QCOMPARE(date.GetDate(), QDate::currentDate());
    QSignalSpy changed(&date, &ctrlDateCalendar::DateChanged);
    date.SetDate(QDate(2020, 1, 2));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first(), (QVariantList{7, QDate(2020, 1, 2)}));
    QCOMPARE(date.GetDateStr(true), QString::number(QDate(2020, 1, 2).toJulianDay()));
    QCOMPARE(date.GetDateStr(false), QStringLiteral("02.01.2020"));
    date.SetDate(QDate());
    QCOMPARE(date.GetDate(), QDate(2020, 1, 2));
    QCOMPARE(date.width(), 120);
}

void tst_CardWidgets::calendarTyping_data()
{
    QTest::addColumn<double>("clickAt");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // The click that brings the focus in lets the whole date be typed, wherever it lands.
    QTest::newRow("click at the start") << 0.05 << "05.06.2026"
                                        << "05.06.2026" << QDate(2026, 6, 5);
    QTest::newRow("click in the middle") << 0.5 << "05.06.2026"
                                         << "05.06.2026" << QDate(2026, 6, 5);
    QTest::newRow("click at the end") << 0.95 << "05.06.2026"
                                      << "05.06.2026" << QDate(2026, 6, 5);
    QTest::newRow("digits only") << 0.5 << "05062026"
                                 << "05.06.2026" << QDate(2026, 6, 5);
    QTest::newRow("one-digit day and month") << 0.5 << "5.6.2026"
                                             << "05.06.2026" << QDate(2026, 6, 5);
    // A date that does not exist stays as typed and stands for no date.
    QTest::newRow("31 February") << 0.5 << "31.02.2026"
                                 << "31.02.2026" << QDate();
    QTest::newRow("year left out") << 0.5 << "05.06"
                                   << "05.06.____" << QDate();
}

void tst_CardWidgets::calendarTyping()
{
    QFETCH(double, clickAt);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *control = new ctrlDateCalendar(&window, 7, 160, true);
    layout->addWidget(other);
    layout->addWidget(control);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control->SetDate(QDate(2026, 12, 15));
    other->setFocus();
    QSignalSpy changed(control, &ctrlDateCalendar::DateChanged);
    auto *edit = control->findChild<QLineEdit *>("dateEdit");
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(int(edit->width() * clickAt), edit->height() / 2));
    QVERIFY(edit->hasFocus());
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->displayText(), text);
    QCOMPARE(control->GetDate(), date);
    QCOMPARE(control->HoldsDate(), date.isValid());
    QCOMPARE(control->GetDateStr(true),
             date.isValid() ? QString::number(date.toJulianDay()) : QString());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last(), (QVariantList{7, date}));

    // With the focus inside, a click places the cursor: a part is typed over in place, a
    // whole date typed from there is that date.
    control->SetDate(QDate(2026, 12, 15));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    QVERIFY(edit->hasFocus());
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, "06");
    QCOMPARE(control->GetDate(), QDate(2026, 6, 15));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    QVERIFY(!edit->hasSelectedText());
    QTest::keyClicks(edit, "07.08.2027");
    QCOMPARE(edit->displayText(), QStringLiteral("07.08.2027"));
    QCOMPARE(control->GetDate(), QDate(2027, 8, 7));
}

void tst_CardWidgets::calendarPopup()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *control = new ctrlDateCalendar(&window, 7, 160, true);
    layout->addWidget(control);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control->SetDate(QDate(2026, 12, 15));
    QTest::mouseClick(control->findChild<QPushButton *>("dateDrop"), Qt::LeftButton);
    auto *calendar = control->findChild<QCalendarWidget *>("calendar");
    QVERIFY(calendar);
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 15));
    calendar->setSelectedDate(QDate(2026, 12, 3));
    QTest::keyClick(calendar->findChild<QAbstractItemView *>(), Qt::Key_Return);
    QTRY_VERIFY(!control->findChild<QCalendarWidget *>("calendar"));
    QCOMPARE(control->GetDate(), QDate(2026, 12, 3));
}

void tst_CardWidgets::typedDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed");
    QTest::addColumn<QString>("hint");
    const QString year = QString::number(QDate::currentDate().year());
    QTest::newRow("whole") << "02.01.2020"
                           << "02.01.2020"
                           << "02.01.2020";
    QTest::newRow("day and month") << "3.4"
                                   << "03.04." + year << "03.04." + year;
    QTest::newRow("unreadable") << "99.99"
                                << ""
                                << "?";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void tst_CardWidgets::typedDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, completed);
    QFETCH(QString, hint);
    ctrlDateString date(nullptr, 4, 100, false, QString());
    QSignalSpy changed(&date, &ctrlDateString::DateChanged);
    date.SetDateStr("x");
    date.SetDateStr(typed);
    QCOMPARE(date.GetDateStr(), completed);
    QCOMPARE(date.GetHint(), hint);
    QCOMPARE(changed.last(), (QVariantList{4, hint}));

    // Read-only, the label keeps the text it was given.
    ctrlDateString shown(nullptr, 5, 100, true, "days");
    shown.SetDateStr(typed);
    QCOMPARE(shown.GetHint(), QStringLiteral("days"));
    QVERIFY(shown.findChild<QLineEdit *>()->isReadOnly());
}

void tst_CardWidgets::commandText()
{
    fakeHost host;
    ctrlText text(nullptr, &host, 2, Enums2::EM_All, true);
    auto *run = text.findChild<QPushButton *>("obj_Run");
    auto *box = text.findChild<QPlainTextEdit *>();
    QVERIFY(!run->isEnabled());
    QCOMPARE(box->height(), 2 * QFontMetrics(host.GetFont()).height() + 11);
    QSignalSpy ran(&text, &ctrlText::Run);
    text.SetText("ls -l");
    QVERIFY(run->isEnabled());
    run->click();
    QCOMPARE(ran.size(), 1);
    QCOMPARE(ran.first().first().toString(), QStringLiteral("ls -l"));
    QVERIFY(box->isReadOnly());
}

QTEST_MAIN(tst_CardWidgets)
#include "tst_cardwidgets.moc"
