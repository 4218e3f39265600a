// The rows every form property panel shares: which "In list" and filter buttons a field's
// flag and placement check, on pages that lack some of them, and the placement read back.
#include "core/enums.h"
#include "designer/propformpanel.h"
#include "model/omformfield.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {
// The two rows of a page as buttons on their own parents, so that each row is exclusive;
// letters name them: S show, H hide, N no filter, B below, T tab, D hidden.
class buttonRows
{
public:
    explicit buttonRows(const QString &present)
    {
        for (const QChar letter : QStringLiteral("SHNBTD")) {
            if (!present.contains(letter))
                continue;
            QWidget *row = QStringLiteral("SH").contains(letter) ? &listRow : &filterRow;
            auto *button = new QPushButton(QString(letter), row);
            button->setCheckable(true);
            button->setAutoExclusive(true);
            buttons.insert(letter, button);
        }
    }
    QPushButton *at(QChar letter) const { return buttons.value(letter); }
    propFormPanel::rowButtons rows() const
    {
        return {at('S'), at('H'), at('N'), at('B'), at('T'), at('D')};
    }
    QString checked() const
    {
        QString letters;
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
            if (it.value()->isChecked())
                letters += it.key();
        }
        return letters;
    }

private:
    QWidget listRow, filterRow;
    QMap<QChar, QPushButton *> buttons;
};

// A panel of two pages: String with both rows and a filter line the field's filter enables,
// Number whose own slots would write the placement.
class twoPagePanel : public propFormPanel
{
public:
    twoPagePanel() : propFormPanel(nullptr, nullptr, nullptr), text(QStringLiteral("SHNBTD"))
    {
        auto *pages = new QStackedWidget(this);
        for (QWidget *page : {empty, stringPage, numberPage})
            pages->addWidget(page);
        line->setParent(stringPage);
        setPages(pages, empty);
        addPage(Enums::FT_String, stringPage, text.rows(), [this] { ++stringFills; });
        propFormPanel::rowButtons own = number.rows();
        own.ownFilter = true;
        addPage(Enums::FT_Number, numberPage, own);
        addFilterLine(Enums::FT_String, line);
        connectRows();
    }
    void load(omFormField *field) { showField(field); }
    QWidget *shown() const { return findChild<QStackedWidget *>()->currentWidget(); }

    QWidget *empty = new QWidget, *stringPage = new QWidget, *numberPage = new QWidget;
    QLineEdit *line = new QLineEdit;
    buttonRows text, number{QStringLiteral("SHNBTD")};
    int stringFills = 0;
};

QString sorted(QString letters)
{
    std::sort(letters.begin(), letters.end());
    return letters;
}
} // namespace

class tst_PropFormPanel : public QObject
{
    Q_OBJECT
private slots:
    void checkRows_data();
    void checkRows();
    void checkedPlacement_data();
    void checkedPlacement();
    void pageByType();
    void rowsWriteTheField();
};

void tst_PropFormPanel::checkRows_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("checked");

    QTest::newRow("in list, below") << "SHNBTD" << true << int(Enums::Filter_Below) << "BS";
    QTest::newRow("not in list, on a tab") << "SHNBTD" << false << int(Enums::Filter_Tab) << "HT";
    QTest::newRow("hidden filter") << "SHNBTD" << true << int(Enums::Filter_Hidden) << "DS";
    QTest::newRow("no filter") << "SHNBTD" << true << int(Enums::Filter_No) << "NS";
    QTest::newRow("hidden without its button reads no")
        << "SHNBT" << true << int(Enums::Filter_Hidden) << "NS";
    QTest::newRow("tab without its button reads no")
        << "SHNBD" << false << int(Enums::Filter_Tab) << "HN";
    QTest::newRow("unknown placement reads no") << "SHNBTD" << true << 7 << "NS";
    QTest::newRow("page without a list row") << "NBD" << false << int(Enums::Filter_Below) << "B";
    QTest::newRow("page without a filter row") << "SH" << true << int(Enums::Filter_Hidden) << "S";
    QTest::newRow("filter row without no: below")
        << "BD" << true << int(Enums::Filter_Below) << "B";
    QTest::newRow("filter row without no: none to check")
        << "BD" << true << int(Enums::Filter_Tab) << "";
}

void tst_PropFormPanel::checkRows()
{
    QFETCH(QString, present);
    QFETCH(bool, inList);
    QFETCH(int, filter);
    QFETCH(QString, checked);

    buttonRows page(present);
    propFormPanel::CheckRows(page.rows(), inList, filter);
    QCOMPARE(sorted(page.checked()), sorted(checked));

    // Loading the next field moves the checks rather than adding to them.
    propFormPanel::CheckRows(page.rows(), !inList, filter);
    if (page.at('S'))
        QCOMPARE(page.at('S')->isChecked(), !inList);
}

void tst_PropFormPanel::checkedPlacement_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("placement");

    QTest::newRow("below") << "NBTD"
                           << "B" << int(Enums::Filter_Below);
    QTest::newRow("tab") << "NBTD"
                         << "T" << int(Enums::Filter_Tab);
    QTest::newRow("hidden") << "NBTD"
                            << "D" << int(Enums::Filter_Hidden);
    QTest::newRow("no") << "NBTD"
                        << "N" << int(Enums::Filter_No);
    QTest::newRow("none checked") << "NBTD"
                                  << "" << int(Enums::Filter_No);
    QTest::newRow("page without hidden") << "NBT"
                                         << "T" << int(Enums::Filter_Tab);
    QTest::newRow("page without tab") << "NBD"
                                      << "D" << int(Enums::Filter_Hidden);
}

void tst_PropFormPanel::checkedPlacement()
{
    QFETCH(QString, present);
    QFETCH(QString, click);
    QFETCH(int, placement);

    buttonRows page(present);
    if (!click.isEmpty())
        QTest::mouseClick(page.at(click.at(0)), Qt::LeftButton);
    QCOMPARE(propFormPanel::CheckedPlacement(page.at('B'), page.at('T'), page.at('D')), placement);
}

void tst_PropFormPanel::pageByType()
{
    twoPagePanel panel;
    omFormField text(Enums::FT_String);
    text.inList = false;
    text.filter = Enums::Filter_No;
    panel.load(&text);
    QCOMPARE(panel.shown(), panel.stringPage);
    QCOMPARE(panel.stringFills, 1);
    QCOMPARE(sorted(panel.text.checked()), QStringLiteral("HN"));
    QVERIFY(!panel.line->isEnabled());

    // A type without a page shows the empty page; so does no field at all.
    omFormField date(Enums::FT_Date);
    panel.load(&date);
    QCOMPARE(panel.shown(), panel.empty);
    panel.load(&text);
    panel.load(nullptr);
    QCOMPARE(panel.shown(), panel.empty);
    QCOMPARE(panel.stringFills, 2);
}

void tst_PropFormPanel::rowsWriteTheField()
{
    twoPagePanel panel;
    omFormField text(Enums::FT_String);
    panel.load(&text);
    QTest::mouseClick(panel.text.at('H'), Qt::LeftButton);
    QCOMPARE(text.inList, false);
    const struct
    {
        QChar button;
        int placement;
        bool lineEnabled;
    } clicks[] = {{'T', Enums::Filter_Tab, true},
                  {'N', Enums::Filter_No, false},
                  {'D', Enums::Filter_Hidden, true},
                  {'B', Enums::Filter_Below, true}};
    for (const auto &click : clicks) {
        QTest::mouseClick(panel.text.at(click.button), Qt::LeftButton);
        QCOMPARE(text.filter, click.placement);
        QCOMPARE(panel.line->isEnabled(), click.lineEnabled);
    }

    // A page whose own slots write the placement: its filter buttons leave the field alone,
    // its list row still writes.
    omFormField number(Enums::FT_Number);
    number.filter = Enums::Filter_Below;
    panel.load(&number);
    QTest::mouseClick(panel.number.at('T'), Qt::LeftButton);
    QCOMPARE(number.filter, int(Enums::Filter_Below));
    QTest::mouseClick(panel.number.at('H'), Qt::LeftButton);
    QCOMPARE(number.inList, false);
}

QTEST_MAIN(tst_PropFormPanel)
#include "tst_propformpanel.moc"
