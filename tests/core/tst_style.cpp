#include "app/settings.h"
#include "app/style.h"
#include "app/tirnstyle.h"
#include "formulas/usefulfunctions.h"

#include <QFile>
#include <QFontMetrics>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The last rule of the sheet names every value from %2 on, in order.
QStringList lastRuleValues(const QString &sheet)
{
    const int start = sheet.lastIndexOf(QStringLiteral("QWidget#par_"));
    const int end = sheet.lastIndexOf(QStringLiteral(" {}"));
    return sheet.mid(start + 12, end - start - 12).split(QLatin1Char('_'));
}
} // namespace

class tst_Style : public QObject
{
    Q_OBJECT
private slots:
    void matchesGoldenFile();
    void sizes_data();
    void sizes();
    void fontSizeTenGivesNinePointRules();
    void placeholderTextInValuesStays();
    void lightColour_data();
    void lightColour();
    void settingsHandOver();
    void smallIconSize();
    void toolButtonLabelRects_data();
    void toolButtonLabelRects();
    void toolButtonLabelArea_data();
    void toolButtonLabelArea();
};

void tst_Style::matchesGoldenFile()
{
    QFile golden(QStringLiteral(TIRN_TEST_DATA "/style/globalstyle.qss"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QString sheet =
        Style::GlobalStyle(QStringLiteral("Ubuntu"), 10, QStringLiteral("#b0c4de"), 17, 1,
                           QStringLiteral("#d7e1ee"), QStringLiteral("#d7e1ee"));
    QCOMPARE(sheet, QString::fromUtf8(golden.readAll()));
}

void tst_Style::sizes_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("density");
    QTest::addColumn<QStringList>("expected"); // %2 %3 %4 %5
    QTest::newRow("height 17, density 1") << 17 << 1 << QStringList{"19", "27", "23", "12"};
    QTest::newRow("height 20, density 0") << 20 << 0 << QStringList{"20", "30", "24", "12"};
    QTest::newRow("height 15, density 4") << 15 << 4 << QStringList{"23", "30", "27", "17"};
}

void tst_Style::sizes()
{
    QFETCH(int, height);
    QFETCH(int, density);
    QFETCH(QStringList, expected);
    const QString sheet =
        Style::GlobalStyle(QStringLiteral("Sans"), 11, QStringLiteral("red"), height, density,
                           QStringLiteral("#aaaaaa"), QStringLiteral("#bbbbbb"));
    const QStringList values = lastRuleValues(sheet);
    QCOMPARE(values.size(), 19);
    QCOMPARE(values.mid(0, 4), expected);
    QCOMPARE(values.at(9), QString::number(density + 1));
    QCOMPARE(values.at(15), QString::number(height + 2 * density + 3));
    QCOMPARE(values.at(17), QStringLiteral("#aaaaaa"));
    QCOMPARE(values.at(18), QStringLiteral("#bbbbbb"));
    QVERIFY(sheet.contains(QStringLiteral("QLineEdit, QSpinBox, QDoubleSpinBox, QPushButton, "
                                          "QComboBox, QLabel, QDateEdit, QTimeEdit, "
                                          "QMenu::separator {   height: %1px;   }")
                               .arg(expected.at(0))));
}

void tst_Style::fontSizeTenGivesNinePointRules()
{
    const QString sheet =
        Style::GlobalStyle(QStringLiteral("Sans"), 10, QStringLiteral("red"), 17, 1,
                           QStringLiteral("#aaaaaa"), QStringLiteral("#aaaaaa"));
    QVERIFY(sheet.startsWith(QStringLiteral("QWidget { font: 10pt \"Sans\"; }")));
    QVERIFY(sheet.contains(QStringLiteral(
        "QLabel[accessibleName=\"pp\"] {   font-size: 9pt;   font-style: italic;   }")));
    QVERIFY(sheet.contains(QStringLiteral(
        "QLabel[accessibleName=\"ul\"] {  font-size: 9pt;   font-style: italic;   }")));
    QCOMPARE(sheet.count(QStringLiteral("font-size: 9pt")), 2);
}

// A family or colour text that holds "%<digit>" must not take later values.
void tst_Style::placeholderTextInValuesStays()
{
    const QString sheet =
        Style::GlobalStyle(QStringLiteral("Odd %9 Sans"), 10, QStringLiteral("%2"), 17, 1,
                           QStringLiteral("#aaaaaa"), QStringLiteral("#aaaaaa"));
    QVERIFY(sheet.startsWith(QStringLiteral("QWidget { font: 10pt \"Odd %9 Sans\"; }")));
    QVERIFY(sheet.contains(QStringLiteral("QWidget#workWidget {   background: %2; }")));
}

void tst_Style::lightColour_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("light");
    QTest::newRow("steel blue") << "#b0c4de"
                                << "#d7e1ee";
    QTest::newRow("named") << "red"
                           << "#ff7f7f";
    QTest::newRow("black") << "#000000"
                           << "#7f7f7f";
    QTest::newRow("invalid counts as black") << "no colour"
                                             << "#7f7f7f";
}

void tst_Style::lightColour()
{
    QFETCH(QString, color);
    QFETCH(QString, light);
    Settings settings;
    settings.color = color;
    const QString sheet = settings.getStyle();
    const QStringList values = lastRuleValues(sheet);
    QCOMPARE(values.at(17), light);
    QCOMPARE(values.at(18), light);
    QVERIFY(sheet.contains(QStringLiteral("QWidget#workWidget {   background: %1; }").arg(color)));
}

void tst_Style::settingsHandOver()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Tirn6_1.ini"));
    {
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(QStringLiteral("FS"), 12);
        file.setValue(QStringLiteral("Color"), QStringLiteral("#336699"));
        file.setValue(QStringLiteral("Density"), 3);
        file.setValue(QStringLiteral("Blur"), 2);
        file.setValue(QStringLiteral("IStyle"), 2);
        file.setValue(QStringLiteral("ups"), 700);
    }
    usefulFunctions useful;
    Settings settings;
    settings.Read(ini);
    QCOMPARE(useful.StyleSheet(), settings.getStyle());
    QVERIFY(useful.StyleSheet().startsWith(QStringLiteral("QWidget { font: 12pt")));
    QCOMPARE(useful.IconSize(), QSize(settings.fontHeight + 6, settings.fontHeight + 6));
    QCOMPARE(useful.ToolButtonStyle(), 2);
    QCOMPARE(useful.BgColor(), QStringLiteral("#336699"));
    QCOMPARE(useful.Blur(), quint8(2));
    QCOMPARE(useful.Density(), 3);
    QCOMPARE(useful.ControlHeight(), settings.fontHeight + 2 * 3 + 4);
    QCOMPARE(useful.UdpPieceSize(), quint16(700));

    settings.density = 5;
    settings.fontSize = 9;
    settings.WriteSettings(ini);
    QCOMPARE(useful.Density(), 5);
    QCOMPARE(useful.ControlHeight(), settings.RowHeight());
    QCOMPARE(useful.StyleSheet(), settings.getStyle());
    QVERIFY(useful.StyleSheet().startsWith(QStringLiteral("QWidget { font: 9pt")));
}

void tst_Style::smallIconSize()
{
    TirnStyle style;
    QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 24);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent),
             style.baseStyle()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void tst_Style::toolButtonLabelRects_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QRect>("text");
    QTest::newRow("text under icon")
        << int(Qt::ToolButtonTextUnderIcon) << QRect(0, 0, 80, 30) << QRect(0, 28, 80, 31);
    QTest::newRow("text beside icon")
        << int(Qt::ToolButtonTextBesideIcon) << QRect(0, 0, 30, 60) << QRect(30, 0, 50, 60);
}

// An icon 24 high with density 2: the picture takes 30 pixels, the text starts 28 down.
void tst_Style::toolButtonLabelRects()
{
    QFETCH(int, style);
    QFETCH(QRect, picture);
    QFETCH(QRect, text);
    QRect pictureRect;
    QRect textRect;
    TirnStyle::LabelRects(QRect(0, 0, 80, 60), QSize(24, 24), 2, Qt::ToolButtonStyle(style),
                          &pictureRect, &textRect);
    QCOMPARE(pictureRect, picture);
    QCOMPARE(textRect, text);
}

void tst_Style::toolButtonLabelArea_data()
{
    QTest::addColumn<QRect>("contents");
    QTest::addColumn<QRect>("area");
    QTest::newRow("even border") << QRect(1, 1, 78, 58) << QRect(0, 0, 80, 60);
    QTest::newRow("no border") << QRect(0, 0, 80, 60) << QRect(0, 0, 80, 60);
    QTest::newRow("room on the right") << QRect(1, 1, 66, 58) << QRect(0, 0, 68, 60);
    QTest::newRow("room on the left") << QRect(13, 1, 66, 58) << QRect(12, 0, 68, 60);
    QTest::newRow("more below than above") << QRect(1, 1, 78, 40) << QRect(0, 0, 80, 60);
}

// A button 80 x 60: the label is centred on what is left beside room kept on one side.
void tst_Style::toolButtonLabelArea()
{
    QFETCH(QRect, contents);
    QFETCH(QRect, area);
    QCOMPARE(TirnStyle::LabelArea(QRect(0, 0, 80, 60), contents), area);
}

QTEST_MAIN(tst_Style)
#include "tst_style.moc"
