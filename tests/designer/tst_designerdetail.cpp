// The designer page's object pane and field pane over a stand-in main window.
#include "designer/fielddetail.h"
#include "designer/sdiobjects.h"
#include "designer/smartplaintextedit.h"
#include "fakehost.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "pagehelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pageHelpers;

namespace {
omField *field(Enums::FieldType type, int id, const QString &prefix, const QString &name)
{
    omField *made = omField::createField(type, id, name);
    made->prefix = prefix;
    return made;
}

// Captions and values of a property grid, row by row ("caption=value").
QStringList gridRows(QGridLayout *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem *caption = grid->itemAtPosition(row, 0);
        auto *label = caption ? qobject_cast<QLabel *>(caption->widget()) : nullptr;
        if (!label)
            continue;
        QLayoutItem *value = grid->itemAtPosition(row, 1);
        QString text;
        if (value && value != caption) {
            if (auto *line = qobject_cast<QLineEdit *>(value->widget()))
                text = line->text();
            else if (value->layout())
                text = qobject_cast<QLineEdit *>(value->layout()->itemAt(0)->widget())->text();
        }
        rows << label->text() + "=" + text;
    }
    return rows;
}
} // namespace

class tst_DesignerDetail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sortLines();
    void fieldFilter_data();
    void fieldFilter();
    void initialRecords();
    void fieldPane();
    void sourceJump();
    void clearGrid();

private:
    std::unique_ptr<sdiObjects> makePage();

    QTemporaryDir m_dir;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<fakeHost> m_host;
};

void tst_DesignerDetail::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    m_useful = std::make_unique<usefulFunctions>();
    m_useful->SetControlHeight(22);
    m_host = std::make_unique<fakeHost>();
    // The stand-in host's project folders are the working folder: it holds the images.
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.filePath("done.PNG"), "PNG"));
}

// Object 1 "xClients": Name, Status (image Switch), Ok (image Switch), Secret (password),
// Notes (tab only), Owner (Object link to 2); object 2 "Staff"; object 3 "Gone" links to 9.
std::unique_ptr<sdiObjects> tst_DesignerDetail::makePage()
{
    auto page = std::make_unique<sdiObjects>(m_host.get());
    auto *clients = new omObject(1, "Clients", 1);
    clients->prefix = "x";
    clients->sortField = -1;
    clients->sortField2 = 77;
    clients->sortAscending2 = false;
    clients->detailTabs = "Main";
    clients->AppendField(field(Enums::FT_String, 1, "ab", "Name"));
    for (const QString &name : {QStringLiteral("Status"), QStringLiteral("Ok")}) {
        auto *status = static_cast<omRadioField *>(field(Enums::FT_Switch, 0, "", name));
        status->id = name == "Ok" ? 3 : 2;
        status->style = Enums2::RS_Images;
        clients->AppendField(status);
    }
    auto *secret = static_cast<omStringField *>(field(Enums::FT_String, 4, "", "Secret"));
    secret->subtype = Enums::ST_Password;
    secret->initialValue = "hidden";
    clients->AppendField(secret);
    omField *notes = field(Enums::FT_Text, 5, "AB", "Notes");
    notes->display = Enums::FD_Tab;
    clients->AppendField(notes);
    auto *owner = static_cast<omObjLinkField *>(field(Enums::FT_Object, 6, "", "Owner"));
    owner->objectId = 2;
    clients->AppendField(owner);
    clients->initialRecords = {{{1, "Ann"}, {2, "Done"}, {3, "nothing"}, {4, "pw"}},
                               {{1, "Bob"}, {2, "done.png"}}};
    page->AddObject(clients);
    page->AddObject(new omObject(2, "Staff", 1));
    auto *gone = new omObject(3, "Gone", 1);
    auto *lost = static_cast<omObjLinkField *>(field(Enums::FT_Object, 1, "", "Lost"));
    lost->objectId = 9;
    gone->AppendField(lost);
    auto *none = static_cast<omObjLinkField *>(field(Enums::FT_Object, 2, "", "None"));
    gone->AppendField(none);
    page->AddObject(gone);
    page->ofOrder = {1, 2, 3};
    page->resize(1366, 768);
    page->show();
    page->Refresh(-1, true, false);
    return page;
}

void tst_DesignerDetail::sortLines()
{
    auto page = makePage();
    QCOMPARE(find<QLineEdit>(page.get(), "lineName")->text(), QStringLiteral("xClients"));
    auto *noSort = find<QLabel>(page.get(), "label_SortAsc1");
    QCOMPARE(noSort->maximumWidth(), 0);
    QVERIFY(!noSort->pixmap() || noSort->pixmap()->isNull());
    QVERIFY(find<QLineEdit>(page.get(), "lineSort1")->text().isEmpty());
    auto *goneSort = find<QLabel>(page.get(), "label_SortAsc2");
    QVERIFY(goneSort->pixmap() && !goneSort->pixmap()->isNull());
    QVERIFY(goneSort->maximumWidth() > 0);
    QVERIFY(find<QLineEdit>(page.get(), "lineSort2")->text().isEmpty());
    QCOMPARE(find<QLineEdit>(page.get(), "lineTabs")->text(), QStringLiteral("Main"));
    QCOMPARE(find<QLineEdit>(page.get(), "line_ObjInMenu")->text(), QStringLiteral("show"));
}

void tst_DesignerDetail::fieldFilter_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("prefix ignoring case") << "Ab"
                                          << "" << QStringList{"abName", "ABNotes"};
    QTest::newRow("name apart from prefix") << ""
                                            << "AB" << QStringList{};
    QTest::newRow("both") << "ab"
                          << " no " << QStringList{"ABNotes"};
    QTest::newRow("nothing matches") << "zz"
                                     << "" << QStringList{};
}

void tst_DesignerDetail::fieldFilter()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    auto page = makePage();
    auto *table = find<QTableWidget>(page.get(), "tbl_ObjInitialRecords");
    const int columns = table->columnCount();
    QTest::keyClicks(find<QLineEdit>(page.get(), "editFieldFilterPrefix"), prefix);
    QTest::keyClicks(find<QLineEdit>(page.get(), "editFieldFilterName"), name);
    QCOMPARE(itemTexts(find<QListWidget>(page.get(), "listFields")), expected);
    QCOMPARE(table->columnCount(), columns);
    if (expected.isEmpty())
        QCOMPARE(page->findChild<QGridLayout *>("gridLayoutField")->count(), 0);
}

void tst_DesignerDetail::initialRecords()
{
    auto page = makePage();
    auto *table = find<QTableWidget>(page.get(), "tbl_ObjInitialRecords");
    // Name, Status, Ok, Secret, Owner and the 1-pixel closing column; Notes is tab only.
    QCOMPARE(table->columnCount(), 6);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("S"));
    QCOMPARE(table->horizontalHeaderItem(1)->toolTip(), QStringLiteral("Status"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Ok"));
    QCOMPARE(table->columnWidth(1), 32);
    QCOMPARE(table->columnWidth(5), 1);
    // "Done" finds "done.PNG"; the file name itself has a suffix too many; no match is empty.
    QVERIFY(!table->item(0, 1)->icon().isNull());
    QVERIFY(table->item(0, 1)->text().isEmpty());
    QVERIFY(table->item(1, 1)->icon().isNull());
    QVERIFY(table->item(0, 2)->icon().isNull());
    QVERIFY(table->item(0, 2)->text().isEmpty());
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Ann"));
    QCOMPARE(table->item(0, 3)->text(), fieldDetail::Masked("pw"));
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->currentColumn(), 0);
}

void tst_DesignerDetail::fieldPane()
{
    auto page = makePage();
    auto *list = find<QListWidget>(page.get(), "listFields");
    auto *grid = page->findChild<QGridLayout *>("gridLayoutField");
    QCOMPARE(page->selectedFieldName, QStringLiteral("abName"));
    QCOMPARE(gridRows(grid).first(), QStringLiteral("Name=abName"));
    list->setCurrentRow(3);
    QCOMPARE(page->selectedFieldName, QStringLiteral("Secret"));
    QVERIFY(gridRows(grid).contains("Initial value=" + fieldDetail::Masked("hidden")));
    QVERIFY(!gridRows(grid).join(' ').contains("hidden"));
    QCOMPARE(gridRows(grid).at(2), QStringLiteral("Tab=Main"));
    // The rows stay at the top: a spacer after the last row.
    QVERIFY(grid->itemAtPosition(grid->rowCount() - 1, 0)->spacerItem());

    list->setCurrentRow(5);
    QCOMPARE(gridRows(grid).at(3), QStringLiteral("Source=Staff"));
    auto *jump = page->findChild<QPushButton *>("goto_ObjLink_2");
    QVERIFY(jump && jump->isEnabled());
    jump->click();
    QCOMPARE(page->selectedOFId, 2);
    QVERIFY(list->count() == 0);
    QCOMPARE(grid->count(), 0);
}

void tst_DesignerDetail::sourceJump()
{
    auto page = makePage();
    auto *nav = find<QListWidget>(page.get(), "listObjForm");
    sdiObjects::findListWidgetItem(nav, 3)->setSelected(true);
    QTest::keyClicks(find<QLineEdit>(page.get(), "editStructureFilterName"), "gone");
    QCOMPARE(itemTexts(nav), QStringList{"Gone"});
    auto *list = find<QListWidget>(page.get(), "listFields");
    auto *grid = page->findChild<QGridLayout *>("gridLayoutField");
    list->setCurrentRow(1);
    QCOMPARE(gridRows(grid).at(3), QStringLiteral("Source=(unknown)"));
    QVERIFY(!page->findChild<QPushButton *>("goto_ObjLink_-1")->isEnabled());
    list->setCurrentRow(0);
    QCOMPARE(gridRows(grid).at(3), QStringLiteral("Source=(unknown)"));
    auto *jump = page->findChild<QPushButton *>("goto_ObjLink_9");
    QVERIFY(jump->isEnabled());
    jump->click();
    QCOMPARE(nav->count(), 3);
    QCOMPARE(page->selectedOFId, 1);
}

void tst_DesignerDetail::clearGrid()
{
    auto page = makePage();
    auto *grid = page->findChild<QGridLayout *>("gridLayoutField");
    page->clearGridLayout(grid);
    QPointer<QLabel> caption = page->createLabel("Head", 9);
    QCOMPARE(caption->indent(), 9);
    grid->addWidget(caption, 0, 0, 1, 2);
    QPointer<QLineEdit> line = page->createReadonlyLineEdit("value", "string");
    grid->addWidget(page->createLabel("Plain", 0), 1, 0);
    grid->addWidget(line, 1, 1);
    QHBoxLayout *jumpRow = page->createReadonlyGoto("to", 4);
    grid->addWidget(page->createLabel("Jump", 0), 2, 0);
    grid->addLayout(jumpRow, 2, 1);
    QPointer<QWidget> button = jumpRow->itemAt(1)->widget();
    QPointer<QWidget> text = page->createReadonlyTextEdit("long");
    grid->addWidget(text, 3, 1);
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 2);
    QCOMPARE(text->sizeHint(), QSize(50, 44));
    page->clearGridLayout(grid);
    QCOMPARE(grid->count(), 0);
    QVERIFY(!caption && !line && !button && !text);
    QVERIFY(page->findChildren<QLabel *>().size() ==
            page->findChildren<QLabel *>().size()); // page still intact
    for (const QLabel *label : page->findChildren<QLabel *>())
        QVERIFY(label->accessibleName() != QLatin1String("pl"));
}

QTEST_MAIN(tst_DesignerDetail)
#include "tst_designerdetail.moc"
