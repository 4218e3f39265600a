#include "formulas/usefulfunctions.h"
#include "widgets/ctrlmacros.h"

#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The row of macro buttons: what a click tells, and the pictures.
class tst_CtrlMacros : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clickTellsTheMacro();
    void pictures();
    void buttonsThenStretch();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_CtrlMacros::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
    m_useful->SetIconSize(QSize(24, 24));
}

void tst_CtrlMacros::clickTellsTheMacro()
{
    ctrlMacros row(Qt::ToolButtonTextBesideIcon, 2, nullptr);
    row.AddMacroButton(QStringLiteral("Stamp"), 12, QString());
    row.AddSpacer();
    QSignalSpy clicked(&row, &ctrlMacros::MacroClicked);
    auto *button = row.findChild<QToolButton *>(QStringLiteral("macro_12"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Stamp"));
    QCOMPARE(button->accessibleName(), QStringLiteral("menu"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().at(0).toInt(), 12);

    // Another widget connected to the slot whose name has no "_" tells nothing.
    QToolButton other(&row);
    other.setObjectName(QStringLiteral("plain"));
    connect(&other, &QToolButton::clicked, &row, &ctrlMacros::btnMacroClicked);
    other.click();
    QCOMPARE(clicked.size(), 1);
}

void tst_CtrlMacros::pictures()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Stamp.png"));
    QImage picture(96, 96, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));

    ctrlMacros row(Qt::ToolButtonTextBesideIcon, 1, nullptr);
    row.AddMacroButton(QStringLiteral("With"), 1, path);
    row.AddMacroButton(QStringLiteral("Without"), 2, QString());
    row.AddMacroButton(QStringLiteral("Missing file"), 3, dir.filePath(QStringLiteral("no.png")));
    row.AdjustButtons();
    auto *with = row.findChild<QToolButton *>(QStringLiteral("macro_1"));
    QCOMPARE(with->property("iconSource").toString(), path);
    QCOMPARE(with->icon().availableSizes().value(0), QSize(24, 24));
    for (const char *name : {"macro_2", "macro_3"}) {
        auto *button = row.findChild<QToolButton *>(QLatin1String(name));
        QCOMPARE(button->property("iconSource").toString(),
                 QStringLiteral(":/tool/img/tool/macro.png"));
        QVERIFY(!button->icon().isNull());
    }
}

void tst_CtrlMacros::buttonsThenStretch()
{
    ctrlMacros row(Qt::ToolButtonIconOnly, 3, nullptr);
    row.AddMacroButton(QStringLiteral("One"), 5, QString());
    row.AddSpacer();
    auto *layout = row.findChild<QHBoxLayout *>(QStringLiteral("hl_Macros"));
    QVERIFY(layout);
    QCOMPARE(layout->count(), 2);
    QCOMPARE(layout->spacing(), 2);
    QVERIFY(layout->itemAt(0)->widget());
    QVERIFY(layout->itemAt(1)->spacerItem());
    QCOMPARE(row.TabNumber(), 3);
}

QTEST_MAIN(tst_CtrlMacros)
#include "tst_ctrlmacros.moc"
