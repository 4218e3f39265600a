#include "formulas/usefulfunctions.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsBlurEffect>
#include <QGridLayout>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString Invalid = QStringLiteral(" QWidget { background: rgb(255, 170, 170);}");
const QString Attention = QStringLiteral(" QWidget { background: rgb(255, 248, 153);}");

// A combo box of the program's own: its class name differs from QComboBox.
class OwnCombo : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

void wheelDown(QWidget *widget)
{
    const QPoint at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

QIcon solidIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}
} // namespace

class tst_UsefulFunctionsWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dateWidth();
    void marks_data();
    void marks();
    void clearingWithoutMarkLeavesSheet();
    void adjustButtons();
    void adjustButtonsEnlargesFromIconSource();
    void bindShortcutClicksVisibly();
    void wheelEater();
    void widgetSearches();
    void clearLayout();
    void fileListProperties();
    void oneItemStyleSheet_data();
    void oneItemStyleSheet();
    void applyEffect();
    void thumbnail_data();
    void thumbnail();
    void supportedImageFormats();
    void systemIconIsEmpty();

private:
    QString picture(const char *name, int width, int height);

    QTemporaryDir m_dir;
    usefulFunctions m_useful;
};

void tst_UsefulFunctionsWidgets::initTestCase()
{
    m_useful.SetIconSize(QSize(24, 24));
    m_useful.SetToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_useful.SetControlHeight(21);
}

QString tst_UsefulFunctionsWidgets::picture(const char *name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 220));
    const QString path = m_dir.filePath(QLatin1String(name));
    image.save(path);
    return path;
}

// Measured against the same font, so the machine's fonts do not matter.
void tst_UsefulFunctionsWidgets::dateWidth()
{
    usefulFunctions uf(nullptr, QLocale::c());
    const QString family = QStringLiteral("Sans");
    const int plain = uf.GetDateWidth(family, 10, false);

    uf.SetControlHeight(11);
    QCOMPARE(uf.GetDateWidth(family, 10, false), plain + 1);
    QCOMPARE(uf.GetDateWidth(family, 10, true), plain + 1 + 16);

    uf.SetDensity(5);
    QCOMPARE(uf.GetDateWidth(family, 10, false), plain + 1 + 6);
}

void tst_UsefulFunctionsWidgets::marks_data()
{
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("own");
    QTest::newRow("invalid, no sheet") << true << "";
    QTest::newRow("invalid, own sheet") << true << "QLineEdit { color: navy; }";
    QTest::newRow("attention, own sheet") << false << "QLineEdit { color: navy; }";
}

void tst_UsefulFunctionsWidgets::marks()
{
    QFETCH(bool, invalid);
    QFETCH(QString, own);
    const QString mark = invalid ? Invalid : Attention;
    const auto setMark = [&](QWidget *w, bool on) {
        invalid ? m_useful.PinkStylesheet(w, on) : m_useful.YellowSs(w, on);
    };
    QLineEdit edit;
    edit.setStyleSheet(own);

    setMark(&edit, true);
    QCOMPARE(edit.styleSheet(), own + mark);
    setMark(&edit, false);
    QCOMPARE(edit.styleSheet(), own);

    // Marked twice, cleared once: both go.
    setMark(&edit, true);
    setMark(&edit, true);
    QCOMPARE(edit.styleSheet(), own + mark + mark);
    setMark(&edit, false);
    QCOMPARE(edit.styleSheet(), own);

    // The other mark is left alone.
    edit.setStyleSheet(own + Invalid + Attention);
    setMark(&edit, false);
    QCOMPARE(edit.styleSheet(), own + (invalid ? Attention : Invalid));
}

void tst_UsefulFunctionsWidgets::clearingWithoutMarkLeavesSheet()
{
    QLineEdit edit;
    edit.setStyleSheet(QStringLiteral("QLineEdit {  color: red; }"));
    m_useful.PinkStylesheet(&edit, false);
    QCOMPARE(edit.styleSheet(), QStringLiteral("QLineEdit {  color: red; }"));
    QLineEdit bare;
    m_useful.PinkStylesheet(&bare, false);
    QCOMPARE(bare.styleSheet(), QString());
}

void tst_UsefulFunctionsWidgets::adjustButtons()
{
    m_useful.AdjustButtons({}, true, true);

    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    QList<QToolButton *> buttons;
    for (const QString &text : {QStringLiteral("A"), QStringLiteral("A much longer text")}) {
        auto *button = new QToolButton(&host);
        button->setText(text);
        button->setIcon(solidIcon(32));
        layout->addWidget(button);
        buttons << button;
    }
    m_useful.AdjustButtons(buttons, false, false);
    for (QToolButton *button : qAsConst(buttons)) {
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(button->iconSize(), QSize(24, 24));
        QCOMPARE(button->minimumWidth(), 0);
        QCOMPARE(button->maximumWidth(), QWIDGETSIZE_MAX);
    }

    m_useful.AdjustButtons(buttons, true, false);
    QCOMPARE(buttons.at(0)->minimumWidth(), buttons.at(1)->maximumWidth());
    QCOMPARE(buttons.at(0)->width(), buttons.at(1)->width());
    QVERIFY(buttons.at(0)->width() >= buttons.at(1)->sizeHint().width());

    QToolButton narrow;
    m_useful.AdjustButtons({&narrow}, false, true);
    QCOMPARE(narrow.minimumWidth(), 24);
}

void tst_UsefulFunctionsWidgets::adjustButtonsEnlargesFromIconSource()
{
    const QString big = picture("big.png", 48, 48);
    QToolButton withSource;
    withSource.setIcon(solidIcon(12));
    withSource.setProperty("iconSource", big);
    QToolButton withoutSource;
    withoutSource.setIcon(solidIcon(12));
    const qint64 before = withoutSource.icon().cacheKey();
    m_useful.AdjustButtons({&withSource, &withoutSource}, false, false);
    QCOMPARE(withSource.icon().actualSize(QSize(24, 24)), QSize(24, 24));
    QCOMPARE(withoutSource.icon().cacheKey(), before);

    // A picture file that is missing leaves the icon as it was.
    QToolButton missing;
    missing.setIcon(solidIcon(12));
    missing.setProperty("iconSource", m_dir.filePath(QStringLiteral("none.png")));
    m_useful.AdjustButtons({&missing}, false, false);
    QCOMPARE(missing.icon().actualSize(QSize(24, 24)), QSize(12, 12));
}

void tst_UsefulFunctionsWidgets::bindShortcutClicksVisibly()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Refresh"), &window);
    auto *edit = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(edit);
    QSignalSpy clicked(button, &QPushButton::clicked);
    m_useful.BindShortcut(button, QKeySequence(Qt::Key_F5));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F5);
    QVERIFY(button->isDown());
    QTRY_COMPARE(clicked.count(), 1);
    QVERIFY(!button->isDown());
}

void tst_UsefulFunctionsWidgets::wheelEater()
{
    QWidget host;
    auto *outer = new QVBoxLayout(&host);
    auto *nested = new QGridLayout;
    outer->addLayout(nested);
    auto *panel = new QWidget(&host);
    nested->addWidget(panel, 0, 0);
    auto *panelLayout = new QVBoxLayout(panel);
    auto *combo = new QComboBox(panel);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    panelLayout->addWidget(combo);
    auto *spin = new QSpinBox(&host);
    spin->setRange(-10, 10);
    outer->addWidget(spin);
    auto *own = new OwnCombo(&host);
    own->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    outer->addWidget(own);
    // Outside any layout: not found.
    auto *loose = new QDoubleSpinBox(&host);
    loose->setRange(-10, 10);

    m_useful.InstallWheelEater(outer);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (QWidget *w : {static_cast<QWidget *>(combo), static_cast<QWidget *>(spin),
                       static_cast<QWidget *>(own), static_cast<QWidget *>(loose)})
        wheelDown(w);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(spin->value(), 0);
    QCOMPARE(own->currentIndex(), 1);
    QCOMPARE(loose->value(), -1.0);
}

void tst_UsefulFunctionsWidgets::widgetSearches()
{
    QWidget host;
    auto *outer = new QVBoxLayout(&host);
    auto *first = new QLineEdit(&host);
    first->setAccessibleDescription(QStringLiteral("date"));
    outer->addWidget(first);
    auto *nested = new QVBoxLayout;
    outer->addLayout(nested);
    auto *panel = new QWidget(&host);
    panel->setAccessibleDescription(QStringLiteral("date"));
    nested->addWidget(panel);
    auto *inner = new QVBoxLayout(panel);
    auto *third = new QLineEdit(panel);
    third->setAccessibleDescription(QStringLiteral("date"));
    inner->addWidget(third);
    outer->addStretch();
    auto *other = new QLineEdit(&host);
    other->setAccessibleDescription(QStringLiteral("Date"));
    outer->addWidget(other);

    QCOMPARE(m_useful.GetWidgetsByAccDesc(outer, QStringLiteral("date")),
             QList<QWidget *>({first, panel, third}));
    QCOMPARE(m_useful.GetWidgetsByClassName(outer, QLatin1String("QLineEdit")),
             QList<QWidget *>({first, third, other}));
    QCOMPARE(m_useful.GetWidgetsByClassName(outer, QLatin1String("QWidget")),
             QList<QWidget *>({panel}));
}

void tst_UsefulFunctionsWidgets::clearLayout()
{
    QWidget host;
    auto *outer = new QVBoxLayout(&host);
    QPointer<QWidget> direct = new QLineEdit(&host);
    outer->addWidget(direct);
    QPointer<QHBoxLayout> nested = new QHBoxLayout;
    outer->addLayout(nested);
    QPointer<QWidget> deep = new QPushButton(&host);
    nested->addWidget(deep);
    nested->addStretch();
    outer->addStretch();

    m_useful.ClearLayout(outer);
    QCOMPARE(outer->count(), 0);
    QVERIFY(nested.isNull());
    QVERIFY(direct.isNull());
    QVERIFY(deep.isNull());
    // The layout takes new content afterwards.
    outer->addWidget(new QLineEdit(&host));
    QCOMPARE(outer->count(), 1);
}

void tst_UsefulFunctionsWidgets::fileListProperties()
{
    QListWidget list;
    m_useful.SetListWidgetFileProperties(&list);
    const int cell = 4 * 21 + 6;
    QCOMPARE(list.accessibleName(), QStringLiteral("toolbox"));
    QCOMPARE(list.viewMode(), QListView::IconMode);
    QCOMPARE(list.movement(), QListView::Static);
    QCOMPARE(list.flow(), QListView::LeftToRight);
    QVERIFY(list.isWrapping());
    QCOMPARE(list.gridSize(), QSize(cell, cell));
    QCOMPARE(list.minimumSize(), QSize(cell, cell));
    QCOMPARE(list.iconSize(), QSize(94, 94));
    QCOMPARE(list.frameShape(), QFrame::NoFrame);
    QCOMPARE(list.dragDropMode(), QAbstractItemView::NoDragDrop);
    QCOMPARE(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list.contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(list.textElideMode(), Qt::ElideRight);
}

void tst_UsefulFunctionsWidgets::oneItemStyleSheet_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("empty") << 0 << "";
    QTest::newRow("one")
        << 1 << "QListView::item {  border-radius: 2px;  border: 1px solid #66666666; }";
    QTest::newRow("two") << 2 << "";
}

void tst_UsefulFunctionsWidgets::oneItemStyleSheet()
{
    QFETCH(int, items);
    QFETCH(QString, sheet);
    QListWidget list;
    list.setStyleSheet(QStringLiteral("QListView { color: red; }"));
    for (int i = 0; i < items; ++i)
        list.addItem(QString::number(i));
    m_useful.SetListOneItemStyleSheet(&list);
    QCOMPARE(list.styleSheet(), sheet);
}

void tst_UsefulFunctionsWidgets::applyEffect()
{
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(QColor(200, 10, 10));
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(4);
    const QImage blurred = m_useful.ApplyEffectToImage(image, blur, 10);
    QCOMPARE(blurred.size(), QSize(120, 70));
    QCOMPARE(blurred.pixelColor(0, 0).alpha(), 0);
    // The middle keeps the colour, up to rounding.
    const QColor middle = blurred.pixelColor(60, 35);
    QVERIFY(qAbs(middle.red() - 200) <= 2 && middle.green() <= 12 && middle.alpha() >= 250);

    QCOMPARE(m_useful.ApplyEffectToImage(image, nullptr, 10), image);
    QVERIFY(m_useful.ApplyEffectToImage(QImage(), new QGraphicsBlurEffect, 10).isNull());
}

void tst_UsefulFunctionsWidgets::thumbnail_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<bool>("copied");
    QTest::newRow("94 x 50 is copied") << QSize(94, 50) << QSize(94, 50) << true;
    QTest::newRow("200 x 100") << QSize(200, 100) << QSize(94, 47) << false;
    QTest::newRow("100 x 300") << QSize(100, 300) << QSize(31, 94) << false;
}

void tst_UsefulFunctionsWidgets::thumbnail()
{
    QFETCH(QSize, source);
    QFETCH(QSize, thumbnail);
    QFETCH(bool, copied);
    const QString from = picture("source.png", source.width(), source.height());
    const QString to = m_dir.filePath(QStringLiteral("thumb.png"));
    QFile::remove(to);
    QVERIFY(m_useful.MakeThumbnail(from, to, "png", 80));
    QCOMPARE(QImageReader(to).size(), thumbnail);
    QFile a(from);
    QFile b(to);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll() == b.readAll(), copied);
    b.close();
    // A small picture is not copied over an existing file.
    if (copied)
        QVERIFY(!m_useful.MakeThumbnail(from, to, "png", 80));

    const QString text = m_dir.filePath(QStringLiteral("notes.png"));
    QFile notes(text);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    const QString none = m_dir.filePath(QStringLiteral("none.png"));
    QVERIFY(!m_useful.MakeThumbnail(text, none, "png", 80));
    QVERIFY(!QFile::exists(none));
}

void tst_UsefulFunctionsWidgets::supportedImageFormats()
{
    const QStringList formats = m_useful.GetSupportedImageFormats();
    QVERIFY(formats.contains(QStringLiteral("png")));
    QVERIFY(formats.contains(QStringLiteral("jpg")));
    for (const QString &format : formats)
        QCOMPARE(format, format.toLower());
    QCOMPARE(m_useful.GetSupportedImageFormats(), formats);
}

void tst_UsefulFunctionsWidgets::systemIconIsEmpty()
{
    QVERIFY(m_useful.GetSystemIcon(QStringLiteral("report.pdf")).isNull());
    QVERIFY(m_useful.GetSystemIcon(QString()).isNull());
}

QTEST_MAIN(tst_UsefulFunctionsWidgets)
#include "tst_usefulfunctionswidgets.moc"
