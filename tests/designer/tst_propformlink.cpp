// The column property panel of the list-form designer: the page per column type, what the
// choice rows and lines write into the column, the child-object boxes and the common label
// width.
#include "designer/propformlink.h"
#include "formulas/usefulfunctions.h"
#include "model/omformlink.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinkstringfield.h"
#include "model/omobject.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
} // namespace

class tst_PropFormLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagePerType_data();
    void pagePerType();
    void stringColumn();
    void switchColumn();
    void combinationColumn();
    void childObjects();
    void labelWidths();

private:
    std::unique_ptr<usefulFunctions> m_useful;
    omFormLink m_form{10, QStringLiteral("List"), 1};
};

void tst_PropFormLink::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
}

void tst_PropFormLink::pagePerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::newRow("string") << 1 << int(propFormLink::PageString);
    QTest::newRow("text") << 4 << int(propFormLink::PageText);
    QTest::newRow("switch") << 8 << int(propFormLink::PageRadio);
    QTest::newRow("combination") << 21 << int(propFormLink::PageCombi);
    QTest::newRow("file") << 22 << int(propFormLink::PageFile);
    QTest::newRow("time") << 5 << int(propFormLink::PageEmpty);
    QTest::newRow("period") << 25 << int(propFormLink::PageEmpty);
    QTest::newRow("hint") << 29 << int(propFormLink::PageEmpty);
    QTest::newRow("link to field without inner column") << 26 << int(propFormLink::PageEmpty);
}

void tst_PropFormLink::pagePerType()
{
    QFETCH(int, type);
    QFETCH(int, page);
    propFormLink panel(nullptr, nullptr, &m_form);
    // Start from another page, so that the empty page is really chosen.
    std::unique_ptr<omFormLinkField> text(omFormLinkField::createField(Enums::FT_Text, 1));
    panel.LoadField(text.get(), false);
    std::unique_ptr<omFormLinkField> column(
        omFormLinkField::createField(Enums::FormFieldType(type), 2));
    panel.LoadField(column.get(), false);
    QCOMPARE(panel.CurrentPage(), page);
    QCOMPARE(panel.CurrentColumn(), column.get());
    panel.LoadEmpty();
    QCOMPARE(panel.CurrentPage(), int(propFormLink::PageEmpty));
    QCOMPARE(panel.CurrentColumn(), column.get());
}

void tst_PropFormLink::stringColumn()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    panel.show();
    omFormLinkStringField column(1);
    column.initialValue = "abc";
    column.inList = false;
    column.filter = Enums::Filter_Tab;
    panel.LoadField(&column, false);
    auto *initial = find<QLineEdit>(&panel, "editString_Initial");
    QCOMPARE(initial->text(), QStringLiteral("abc"));
    QVERIFY(find<QPushButton>(&panel, "btnString_Hide")->isChecked());
    QVERIFY(find<QPushButton>(&panel, "btnString_FilterTab")->isChecked());
    // Loading another column writes nothing into it.
    omFormLinkStringField other(2);
    panel.LoadField(&other, false);
    QCOMPARE(other.initialValue, QString());
    QVERIFY(find<QPushButton>(&panel, "btnString_Show")->isChecked());
    QVERIFY(find<QPushButton>(&panel, "btnString_FilterNo")->isChecked());

    QTest::keyClick(initial, Qt::Key_X);
    QCOMPARE(other.initialValue, QStringLiteral("x"));
    QTest::keyClick(initial, Qt::Key_Y);
    QCOMPARE(other.initialValue, QStringLiteral("xy"));
    click(&panel, "btnString_Hide");
    click(&panel, "btnString_FilterBelow");
    QCOMPARE(other.inList, false);
    QCOMPARE(other.filter, int(Enums::Filter_Below));
    QCOMPARE(column.initialValue, QStringLiteral("abc"));
}

void tst_PropFormLink::switchColumn()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    panel.show();
    omFormLinkRadioField column(1);
    column.filterInitialValue = "on";
    panel.LoadField(&column, false);
    auto *initial = find<QLineEdit>(&panel, "editRadio_Initial");
    QVERIFY(find<QPushButton>(&panel, "btnRadio_FilterNo")->isChecked());
    QCOMPARE(initial->text(), QStringLiteral("on"));
    QVERIFY(!initial->isEnabled());

    click(&panel, "btnRadio_FilterBelow");
    QCOMPARE(column.filter, int(Enums::Filter_Below));
    QVERIFY(initial->isEnabled());
    QCOMPARE(column.filterInitialValue, QStringLiteral("on"));
    click(&panel, "btnRadio_FilterHidden");
    QCOMPARE(column.filter, int(Enums::Filter_Hidden));
    initial->clear();
    QTest::keyClicks(initial, "off");
    QCOMPARE(column.filterInitialValue, QStringLiteral("off"));
    panel.LoadField(&column, false);
    QVERIFY(find<QPushButton>(&panel, "btnRadio_FilterHidden")->isChecked());
}

void tst_PropFormLink::combinationColumn()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    panel.show();
    omFormLinkCombiField column(1);
    column.filter = Enums::Filter_Below;
    column.filterInitialValue = "#red#";
    panel.LoadField(&column, false);
    auto *initial = find<QLineEdit>(&panel, "editCombi_Initial");
    QVERIFY(initial->isEnabled());
    QVERIFY(find<QPushButton>(&panel, "btnCombi_And")->isChecked());

    click(&panel, "btnCombi_FilterNo");
    QCOMPARE(column.filter, int(Enums::Filter_No));
    QVERIFY(!initial->isEnabled());
    QCOMPARE(column.filterInitialValue, QStringLiteral("#red#"));
    click(&panel, "btnCombi_Or");
    QCOMPARE(column.logic, false);
    omFormLinkCombiField other(2);
    panel.LoadField(&other, false);
    QVERIFY(find<QPushButton>(&panel, "btnCombi_And")->isChecked());
    panel.LoadField(&column, false);
    QVERIFY(find<QPushButton>(&panel, "btnCombi_Or")->isChecked());
    QVERIFY(!initial->isEnabled());
}

void tst_PropFormLink::childObjects()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    const auto entries = [&panel](const QString &name) {
        QStringList texts;
        auto *box = find<QComboBox>(&panel, name);
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i) + "=" + box->itemData(i).toString();
        return texts;
    };
    omObject calls(2, "Calls", 1);
    omObject groups(3, "Groups", 1);
    panel.SetChildObjects({{"Groups", &groups}, {"Calls", &calls}});
    for (const QString &box : QStringList{"boxNumber_SumObject", "boxComposite_ChildObject"})
        QCOMPARE(entries(box), (QStringList{"=-1", "Calls=2", "Groups=3"}));
    panel.SetChildObjects({});
    for (const QString &box : QStringList{"boxNumber_SumObject", "boxComposite_ChildObject"})
        QCOMPARE(entries(box), QStringList{"=-1"});
}

void tst_PropFormLink::labelWidths()
{
    propFormLink panel(nullptr, nullptr, &m_form);
    QString longest;
    QList<QLabel *> rows;
    for (QLabel *label : panel.findChildren<QLabel *>()) {
        if (label->accessibleDescription() != "fix")
            continue;
        rows << label;
        if (label->text().size() > longest.size())
            longest = label->text();
    }
    QVERIFY(rows.size() >= 8);
    QLabel probe(longest + "..");
    probe.setFont(QApplication::font());
    for (const QLabel *label : qAsConst(rows)) {
        QCOMPARE(label->minimumWidth(), probe.sizeHint().width());
        QCOMPARE(label->maximumWidth(), probe.sizeHint().width());
    }
}

QTEST_MAIN(tst_PropFormLink)
#include "tst_propformlink.moc"
