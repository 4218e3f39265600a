#include "listhost.h"
#include "model/omfield.h"
#include "model/omhintfield.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omstringfield.h"
#include "runtime/arealist.h"
#include "runtime/arealistselectmulti.h"
#include "widgets/checkboxheader.h"
#include "widgets/hintwidget.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Object 5 "Orders": String 1 Name, Number 2 Amount, Hint 3 Info, a password 4, Number 6 shown
// on tabs only, Paint 7 (Amount > 100, red), Paint 8 (Amount > 10, green) and a link 9 to a
// missing object.
std::unique_ptr<omObject> makeOrders()
{
    auto object = std::make_unique<omObject>(5, QStringLiteral("Orders"), 9);
    object->AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
    object->AppendField(omField::createField(Enums::FT_Number, 2, QStringLiteral("Amount")));
    auto *hint =
        static_cast<omHintField *>(omField::createField(Enums::FT_Hint, 3, QStringLiteral("Info")));
    hint->formula = QStringLiteral("[Name]");
    object->AppendField(hint);
    auto *secret = static_cast<omStringField *>(
        omField::createField(Enums::FT_String, 4, QStringLiteral("Secret")));
    secret->subtype = Enums::ST_Password;
    object->AppendField(secret);
    omField *tabOnly = omField::createField(Enums::FT_Number, 6, QStringLiteral("Stock"));
    tabOnly->display = Enums::FD_Tab;
    object->AppendField(tabOnly);
    for (const auto &[id, colour, condition] : {std::make_tuple(7, "#ff0000", "[Amount]>100"),
                                                std::make_tuple(8, "#00ff00", "[Amount]>10")}) {
        auto *paint = static_cast<omPaintField *>(
            omField::createField(Enums::FT_Paint, id, QStringLiteral("Paint %1").arg(id)));
        paint->color = QString::fromLatin1(colour);
        paint->conditions = QString::fromLatin1(condition);
        object->AppendField(paint);
    }
    // A link to an object that is gone: no column, rather than a request the engine refuses.
    auto *lost = static_cast<omObjLinkField *>(
        omField::createField(Enums::FT_Object, 9, QStringLiteral("Lost")));
    lost->objectId = 77;
    object->AppendField(lost);
    return object;
}

// Rows of id, Name, Amount and the Amount colouring key.
QString row(int id, const QString &name, const QString &amount)
{
    return QStringList{QString::number(id), name, amount, amount}.join("||,");
}

QString page(int total, int filtered, int pageNumber, const QStringList &rows)
{
    return QStringList{"L", QString::number(total), QString::number(filtered),
                       QString::number(pageNumber), rows.join("||:")}
        .join("||;");
}

const QStringList FourRows{row(11, "a", "5"), row(12, "b", "0"), row(13, "c", "200"),
                           row(14, "d", "50")};
} // namespace

class tst_AreaList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void columnsOfTheObject();
    void fillsRowsFromTheAnswer();
    void otherShapesChangeNothing_data();
    void otherShapesChangeNothing();
    void selectsAfterFilling_data();
    void selectsAfterFilling();
    void userSelectionCarriesRowAbove();
    void colouring();
    void brokenRowDoesNotShiftColours();
    void pagingButtons();
    void headerClickSortsAndReloads();
    void hintButtonAsksAndShows();
    void hintButtonsFollowTheRowsInView();
    void deleteKeys_data();
    void deleteKeys();
    void multipleListTicks();

private:
    QTableView *table(areaListBase &list) { return list.Table(); }
    QString cell(areaListBase &list, int r, int c, int role = Qt::DisplayRole)
    {
        return list.Table()->model()->index(r, c).data(role).toString();
    }

    std::unique_ptr<listHost> m_host;
    std::unique_ptr<omObject> m_orders;
};

void tst_AreaList::init()
{
    qRegisterMetaType<Enums::RCode>();
    m_host = std::make_unique<listHost>();
    m_orders = makeOrders();
    m_host->objects.insert(5, m_orders.get());
}

void tst_AreaList::cleanup()
{
    m_host.reset();
    m_orders.reset();
}

void tst_AreaList::columnsOfTheObject()
{
    areaList list(m_host.get(), m_orders.get(), true);
    QCOMPARE(list.objId, 5);
    QCOMPARE(list.colFieldIds, (QList<int>{1, 2}));
    QCOMPARE(list.colRequests, (QStringList{"5||.1", "5||.2"}));
    QCOMPARE(list.otherFieldIds, QList<int>{6});
    QCOMPARE(list.extraRequests, QStringList{"5||.2"});
    // Name, Amount, the Hint column and the empty last column.
    QCOMPARE(table(list)->model()->columnCount(), 4);
    QCOMPARE(table(list)->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Info"));
    QVERIFY(list.findChild<QToolButton *>("btn_Export"));
    QVERIFY(!list.findChild<QToolButton *>("btn_Documents")->isVisibleTo(&list));

    m_host->local = false;
    areaList remote(m_host.get(), m_orders.get(), true);
    QVERIFY(!remote.findChild<QToolButton *>("btn_Export"));
}

void tst_AreaList::fillsRowsFromTheAnswer()
{
    areaList list(m_host.get(), m_orders.get(), true);
    list.FillData(page(1200, 40, 1, FourRows), -1, -1, false);
    QCOMPARE(table(list)->model()->rowCount(), 4);
    QCOMPARE(cell(list, 0, 0), QStringLiteral("a"));
    QCOMPARE(cell(list, 0, 1), QStringLiteral("5"));
    QCOMPARE(cell(list, 1, 1), QString());
    QCOMPARE(cell(list, 2, 0, Qt::UserRole).toInt(), 13);
    QCOMPARE(cell(list, 2, 1, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(cell(list, 2, 0, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(list.recordCount, 1200);
    QCOMPARE(list.findChild<QLabel *>("labelRecCount")->text(), QStringLiteral("4 of 1200"));
    QVERIFY(list.listFilled);
    QCOMPARE(list.GetFirstFidValue(), QStringLiteral("a"));
}

void tst_AreaList::otherShapesChangeNothing_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("four parts") << "L||;3||;3||;1";
    QTest::newRow("six parts") << page(3, 3, 1, {row(1, "x", "1")}) + "||;9";
    QTest::newRow("detail part") << "D||;3||;3||;1||;" + row(1, "x", "1");
    QTest::newRow("empty") << QString();
}

void tst_AreaList::otherShapesChangeNothing()
{
    QFETCH(QString, part);
    areaList list(m_host.get(), m_orders.get(), true);
    list.FillData(page(1200, 40, 1, FourRows), 12, -1, false);
    QSignalSpy selected(&list, &areaList::SelRecordChanged);
    list.FillData(part, -1, -1, true);
    QCOMPARE(table(list)->model()->rowCount(), 4);
    QCOMPARE(list.recordCount, 1200);
    QCOMPARE(list.recId, 12);
    QCOMPARE(selected.count(), 0);
    QVERIFY(m_host->errors.isEmpty());
}

void tst_AreaList::selectsAfterFilling_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<bool>("warn");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("messages");
    QTest::newRow("on the page") << 13 << -1 << true << 13 << 12 << 0;
    QTest::newRow("missing: fallback, warned once") << 99 << 12 << true << 12 << 11 << 1;
    QTest::newRow("missing: first row") << 99 << 98 << true << 11 << -1 << 1;
    QTest::newRow("missing without warning") << 99 << -1 << false << 11 << -1 << 0;
    QTest::newRow("nothing asked") << -1 << -1 << true << 11 << -1 << 0;
}

void tst_AreaList::selectsAfterFilling()
{
    QFETCH(int, wanted);
    QFETCH(int, fallback);
    QFETCH(bool, warn);
    QFETCH(int, current);
    QFETCH(int, above);
    areaList list(m_host.get(), m_orders.get(), true);
    QSignalSpy selected(&list, &areaList::SelRecordChanged);
    list.FillData(page(1200, 40, 1, FourRows), wanted, fallback, warn);
    QCOMPARE(list.recId, current);
    QCOMPARE(list.GetCurrentRecId(), current);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0), (QVariantList{current, above, false}));
    QTEST(m_host->errors.size(), "messages");
    if (!m_host->errors.isEmpty())
        QCOMPARE(m_host->errors.first(), QStringLiteral("Record is out of filter range."));
}

void tst_AreaList::userSelectionCarriesRowAbove()
{
    areaList list(m_host.get(), m_orders.get(), true);
    list.resize(600, 400);
    list.show();
    list.FillData(page(1200, 40, 1, FourRows), -1, -1, false);
    QSignalSpy selected(&list, &areaList::SelRecordChanged);
    QTableView *view = table(list);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(2, 0)).center());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0), (QVariantList{13, 12, true}));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(selected.at(1), (QVariantList{11, -1, true}));
}

void tst_AreaList::colouring()
{
    areaList list(m_host.get(), m_orders.get(), true);
    list.FillData(page(4, 4, 1, FourRows), -1, -1, false);
    QCOMPARE(cell(list, 0, 0, Qt::BackgroundRole), QStringLiteral("#66ffffff"));
    QCOMPARE(cell(list, 1, 0, Qt::BackgroundRole), QStringLiteral("#66ffffff"));
    // Both rules hold for 200: the first in field order colours the row, every cell of it.
    QCOMPARE(cell(list, 2, 0, Qt::BackgroundRole), QStringLiteral("#ff0000"));
    QCOMPARE(cell(list, 2, 1, Qt::BackgroundRole), QStringLiteral("#ff0000"));
    QCOMPARE(cell(list, 3, 1, Qt::BackgroundRole), QStringLiteral("#00ff00"));
}

void tst_AreaList::brokenRowDoesNotShiftColours()
{
    areaList list(m_host.get(), m_orders.get(), true);
    const QStringList rows{row(11, "a", "5"), "12||,b||,500", row(13, "c", "200"),
                           row(14, "d", "50")};
    list.FillData(page(4, 4, 1, rows), -1, -1, false);
    QCOMPARE(table(list)->model()->rowCount(), 4);
    QCOMPARE(cell(list, 1, 0), QString());
    QCOMPARE(cell(list, 1, 0, Qt::BackgroundRole), QString());
    QCOMPARE(cell(list, 0, 0, Qt::BackgroundRole), QStringLiteral("#66ffffff"));
    QCOMPARE(cell(list, 2, 0, Qt::BackgroundRole), QStringLiteral("#ff0000"));
    QCOMPARE(cell(list, 3, 0, Qt::BackgroundRole), QStringLiteral("#00ff00"));
    QCOMPARE(list.PageRecIds(), (QList<int>{11, 13, 14}));
}

void tst_AreaList::pagingButtons()
{
    areaList list(m_host.get(), m_orders.get(), true);
    list.show();
    auto *previous = list.findChild<QToolButton *>("btn_Prev");
    auto *next = list.findChild<QToolButton *>("btn_Next");
    list.FillData(page(0, 0, 1, {}), -1, -1, false);
    QVERIFY(!next->isVisible());
    QVERIFY(!next->isEnabled());
    list.FillData(page(1200, 1200, 1, FourRows), -1, -1, false);
    QVERIFY(next->isVisible() && next->isEnabled());
    QVERIFY(!previous->isEnabled());
    QSignalSpy changed(&list, &areaList::PageChanged);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QVERIFY(previous->isEnabled());
    QCOMPARE(list.GetPagingStr(), QStringLiteral("500||,500"));
    list.ClearPaging();
    QCOMPARE(list.GetPagingStr(), QStringLiteral("500||,0"));
}

void tst_AreaList::headerClickSortsAndReloads()
{
    areaList list(m_host.get(), m_orders.get(), true);
    list.show();
    list.FillData(page(4, 4, 1, FourRows), 12, -1, false);
    QSignalSpy refresh(&list, &areaList::RefreshData);
    QHeaderView *header = table(list)->horizontalHeader();
    const QPoint amount(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    QCOMPARE(list.GetSortStr(), QStringLiteral("1:2:ASC"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    QCOMPARE(list.GetSortStr(), QStringLiteral("1:2:DESC"));
    QCOMPARE(refresh.count(), 2);
    QCOMPARE(refresh.at(1).at(0).toInt(), 12);
    // The Hint column sorts nothing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 3, header->height() / 2));
    QCOMPARE(refresh.count(), 2);
}

void tst_AreaList::hintButtonAsksAndShows()
{
    areaList list(m_host.get(), m_orders.get(), true);
    list.resize(600, 400);
    list.show();
    list.FillData(page(4, 4, 1, FourRows), -1, -1, false);
    auto *button = list.findChild<QPushButton *>("btn_3_13");
    QVERIFY(button);
    QSignalSpy asked(&list, &areaList::RequestData);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).value<Enums::RCode>(), Enums::RC_FieldHint);
    QCOMPARE(asked.at(0).at(1).toByteArray(), QByteArray("5||;3||;13"));
    QVERIFY(m_host->progressShown);
    list.HandleAnswer(Enums::RC_FieldHint, QStringLiteral("the hint"));
    QVERIFY(!m_host->progressShown);
    auto *hint = list.findChild<hintWidget *>();
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->Text(), QStringLiteral("the hint"));
}

void tst_AreaList::hintButtonsFollowTheRowsInView()
{
    QStringList rows;
    for (int id = 1; id <= 500; ++id)
        rows << row(id, QStringLiteral("n%1").arg(id), QStringLiteral("1"));
    const QString full = page(500, 500, 1, rows);
    constexpr int HintColumn = 2;
    const auto viewHasButtons = [this](areaListBase &list) {
        QTableView *view = table(list);
        const int first = view->rowAt(0);
        const int last = view->rowAt(view->viewport()->height() - 1);
        if (first < 0 || last < first)
            return false;
        for (int r = first; r <= last; ++r) {
            if (!qobject_cast<QPushButton *>(
                    view->indexWidget(view->model()->index(r, HintColumn))))
                return false;
        }
        return true;
    };

    // Unshown, the list makes every row's button.
    {
        areaList hidden(m_host.get(), m_orders.get(), true);
        hidden.FillData(full, -1, -1, false);
        QVERIFY(hidden.findChild<QPushButton *>(QStringLiteral("btn_3_500")));
    }

    areaList list(m_host.get(), m_orders.get(), true);
    list.resize(600, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.FillData(full, 480, -1, false);
    QVERIFY(viewHasButtons(list));
    QVERIFY(table(list)->rowAt(0) > 400);
    QTest::keyClick(table(list), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(table(list)->rowAt(0), 0);
    QVERIFY(viewHasButtons(list));
    QTest::keyClick(table(list), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(viewHasButtons(list));
    table(list)->verticalScrollBar()->setValue(table(list)->verticalScrollBar()->maximum() / 2);
    QVERIFY(viewHasButtons(list));
    // Grown, the list shows rows that had no button yet.
    const int lastShown = table(list)->rowAt(table(list)->viewport()->height() - 1);
    list.resize(600, 700);
    QTRY_VERIFY(table(list)->rowAt(table(list)->viewport()->height() - 1) > lastShown);
    QVERIFY(viewHasButtons(list));

    // A button made on scrolling asks for its own record.
    QTest::keyClick(table(list), Qt::Key_End, Qt::ControlModifier);
    auto *last = list.findChild<QPushButton *>(QStringLiteral("btn_3_500"));
    QVERIFY(last && last->isEnabled());
    QSignalSpy asked(&list, &areaList::RequestData);
    QTest::mousePress(last, Qt::LeftButton);
    QTest::mouseRelease(last, Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(1).toByteArray(), QByteArray("5||;3||;500"));
}

void tst_AreaList::deleteKeys_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Delete asks") << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Delete does not") << int(Qt::ShiftModifier) << false;
}

void tst_AreaList::deleteKeys()
{
    QFETCH(int, modifiers);
    areaList list(m_host.get(), m_orders.get(), true);
    list.show();
    list.FillData(page(4, 4, 1, FourRows), 13, -1, false);
    QSignalSpy deleted(&list, &areaList::DeleteRecord);
    QTest::keyClick(table(list), Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 13);
    QTEST(deleted.at(0).at(1).toBool(), "confirm");
}

void tst_AreaList::multipleListTicks()
{
    areaListSelectMulti list(m_host.get(), m_orders.get(), false);
    list.resize(600, 400);
    list.show();
    list.FillData(page(4, 4, 1, FourRows), 12, -1, false);
    QCOMPARE(list.GetCheckedRecIdsNames(), (QHash<int, QString>{{12, "b"}}));
    auto *header = qobject_cast<CheckBoxHeader *>(table(list)->horizontalHeader());
    QVERIFY(header);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkBoxRect().center());
    QCOMPARE(list.GetCheckedRecIdsNames(),
             (QHash<int, QString>{{11, "a"}, {12, "b"}, {13, "c"}, {14, "d"}}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkBoxRect().center());
    QCOMPARE(list.GetCheckedRecIdsNames(), (QHash<int, QString>{{12, "b"}}));
    QAbstractItemModel *model = table(list)->model();
    model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(list.GetCheckedRecIdsNames(), (QHash<int, QString>{{13, "c"}}));
}

QTEST_MAIN(tst_AreaList)
#include "tst_arealist.moc"
