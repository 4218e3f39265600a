#include "core/answerhandler.h"
#include "core/logger.h"
#include "core/str.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtest.h"
#include "runtime/arealist.h"
#include "runtime/listrequest.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/hintwidget.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Lists");
constexpr int Clients = 1;
constexpr int Orders = 2;
constexpr int Records = 1200;

// Clients Zed, Adam and Mike; 1,200 orders "order 0001" on, each of client (n % 3) + 1, with
// a Hint field that names the order and its client.
void makeProject()
{
    QStringList statements{"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, "
                           "f3 REAL)",
                           "INSERT INTO t1 (f1) VALUES ('Zed'), ('Adam'), ('Mike')"};
    QStringList values;
    for (int i = 1; i <= Records; ++i)
        values << QStringLiteral("('order %1', %2, %3)")
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(i % 3 + 1)
                      .arg(i);
    statements << QStringLiteral("INSERT INTO t2 (f1, f2, f3) VALUES ") + values.join(", ");
    QVERIFY(execute(Project, statements));
    QJsonObject json = structure(QJsonArray{
        object(Clients, "Clients", QJsonArray{field(1, Enums::FT_String, "Name")}),
        object(
            Orders, "Orders",
            QJsonArray{field(1, Enums::FT_String, "Title", {{"d", 1}}),
                       field(2, Enums::FT_Object, "Client", {{"oid", Clients}, {"d", 1}}),
                       field(3, Enums::FT_Number, "Amount", {{"d", 1}}),
                       field(4, Enums::FT_Hint, "Info", {{"fla", "[Title] for [Client.Name]"}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

// Hosts the list the way the object window does: it asks for the list part of request 4 with
// the list's columns, paging and sort strings and routes the answers back.
class listWindow : public QWidget, public answerHandler
{
    Q_OBJECT
public:
    listWindow(MainWindow *window, const omObject *object)
        : QWidget(window), list(new areaList(window, object, true, this)), m_window(window),
          m_object(object)
    {
        setObjectName(QStringLiteral("formSdi_%1").arg(object->id));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(list);
        connect(this, SIGNAL(RequestData(Enums::RCode, QByteArray)), window,
                SLOT(sendRequest(Enums::RCode, QByteArray)));
        connect(list, &areaList::RequestData, this, &listWindow::RequestData);
        connect(list, &areaList::PageChanged, this, [this] { LoadData(-1); });
        connect(list, &areaList::RefreshData, this, [this](int id) { LoadData(id); });
        connect(list, &areaList::SelRecordChanged, this,
                [this](int id, int above, bool) { current = id, m_above = above; });
    }

    void LoadData(int rIdToSel)
    {
        current = rIdToSel;
        const QString columns =
            listRequest::Columns(list->objId, list->colRequests, list->extraRequests);
        const QString part = listRequest::ListPart(list->objId, omObject::TableName(m_object),
                                                   columns, listRequest::FilterString({}, rIdToSel),
                                                   list->GetPagingStr(), list->GetSortStr());
        emit RequestData(Enums::RC_List, part.toUtf8());
    }

    void HandleAnswer(int code, const QByteArray &data) override
    {
        const QString text = QString::fromUtf8(data);
        if (code == Enums::RC_List) {
            m_window->ResetWaitUrgentCode();
            for (const QString &part : text.split(Str::Sep1())) {
                if (part.startsWith(QStringLiteral("L") + Str::Sep2()))
                    list->FillData(part, current, m_above, false);
            }
        } else if (code == Enums::RC_FieldHint) {
            const QStringList fields = text.split(Str::Sep2());
            if (fields.size() == 2 && fields.at(0).toInt() == list->objId)
                list->HandleAnswer(code, fields.at(1));
        }
    }

    int current = -1;
    areaList *list;

signals:
    void RequestData(Enums::RCode code, QByteArray data);

private:
    MainWindow *m_window;
    const omObject *m_object;
    int m_above = -1;
};

QTableView *tableOf(listWindow &host)
{
    return host.list->Table();
}

int idAt(listWindow &host, int row)
{
    return tableOf(host)->model()->index(row, 0).data(Qt::UserRole).toInt();
}

QString textAt(listWindow &host, int row, int column)
{
    return tableOf(host)->model()->index(row, column).data().toString();
}
} // namespace

class tst_AreaListWindow : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagesThroughTheEngine();
    void sortsByTheLinkedNames();
    void hintComesFromTheEngine();
    void hintOfAFarRowComesFromTheEngine();
    void deleteCommands();
    void overlayHoldsTheRow();

private:
    listWindow *openList();
};

void tst_AreaListWindow::initTestCase()
{
    setUpOnce(QLocale::system());
    remakeProjects(makeProject);
}

void tst_AreaListWindow::init()
{
    QVERIFY(openWindow(Project));
}

void tst_AreaListWindow::cleanup()
{
    closeWindow();
}

listWindow *tst_AreaListWindow::openList()
{
    auto *host = new listWindow(m_window.get(), m_window->FindObj(Orders));
    host->setWindowFlags(Qt::Window);
    host->resize(900, 600);
    host->show();
    QApplication::setActiveWindow(host);
    host->LoadData(-1);
    // Opening the project leaves the overlay fading out; the list takes no input until then.
    [&] { QTRY_VERIFY(!m_window->IsProgressVisible()); }();
    return host;
}

void tst_AreaListWindow::pagesThroughTheEngine()
{
    listWindow *host = openList();
    auto *count = host->list->findChild<QLabel *>(QStringLiteral("labelRecCount"));
    QCOMPARE(tableOf(*host)->model()->rowCount(), 500);
    QCOMPARE(count->text(), QStringLiteral("500 of 1200"));
    QCOMPARE(idAt(*host, 0), 1);
    tableOf(*host)->setFocus();
    QTest::keyClick(tableOf(*host), Qt::Key_PageDown);
    QCOMPARE(idAt(*host, 0), 501);
    QCOMPARE(idAt(*host, 499), 1000);
    QCOMPARE(textAt(*host, 0, 0), QStringLiteral("order 0501"));
    QCOMPARE(count->text(), QStringLiteral("500 of 1200"));
    QTest::keyClick(tableOf(*host), Qt::Key_PageDown);
    QCOMPARE(tableOf(*host)->model()->rowCount(), 200);
    QCOMPARE(count->text(), QStringLiteral("200 of 1200"));
    QTest::keyClick(tableOf(*host), Qt::Key_PageUp);
    QCOMPARE(idAt(*host, 0), 501);
}

void tst_AreaListWindow::sortsByTheLinkedNames()
{
    listWindow *host = openList();
    QTest::keyClick(tableOf(*host), Qt::Key_PageDown);
    QCOMPARE(host->list->recId, 501);
    QHeaderView *header = tableOf(*host)->horizontalHeader();
    const QPoint client(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, client);
    // Adam (client 2) first, then Mike, then Zed; the selected record stays selected.
    QCOMPARE(host->list->GetSortStr(), QStringLiteral("0:2:ASC:1:1"));
    QCOMPARE(host->list->recId, 501);
    QCOMPARE(host->list->GetCurrentRecId(), 501);
    QTest::keyClick(tableOf(*host), Qt::Key_PageUp);
    QTest::keyClick(tableOf(*host), Qt::Key_PageUp);
    QCOMPARE(host->list->Paging().Page(), 1);
    QCOMPARE(textAt(*host, 0, 1), QStringLiteral("Adam"));
    QCOMPARE(textAt(*host, 399, 1), QStringLiteral("Adam"));
    QCOMPARE(textAt(*host, 400, 1), QStringLiteral("Mike"));
    const int adam = host->list->recId;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, client);
    QCOMPARE(host->list->GetSortStr(), QStringLiteral("0:2:DESC:1:1"));
    QCOMPARE(host->list->recId, adam);
    for (int turns = 0; turns < 3 && host->list->Paging().Page() > 1; ++turns)
        QTest::keyClick(tableOf(*host), Qt::Key_PageUp);
    QCOMPARE(textAt(*host, 0, 1), QStringLiteral("Zed"));
    QCOMPARE(textAt(*host, 400, 1), QStringLiteral("Mike"));
}

void tst_AreaListWindow::hintComesFromTheEngine()
{
    listWindow *host = openList();
    auto *button = host->list->findChild<QPushButton *>(QStringLiteral("btn_4_3"));
    QVERIFY(button && button->isEnabled());
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    auto *hint = host->list->findChild<hintWidget *>();
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(hint->Text(), QStringLiteral("order 0003 for Zed"));
    QVERIFY(!m_window->IsProgressVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(hint->frameGeometry()));
}

// Rows reached by keys or by scrolling, on the first page and the next, have Hint buttons
// that ask the engine for their own record.
void tst_AreaListWindow::hintOfAFarRowComesFromTheEngine()
{
    listWindow *host = openList();
    QTableView *view = tableOf(*host);
    auto *hint = host->list->findChild<hintWidget *>();
    const auto pressHint = [&](int row) {
        // Title, Client, Amount, then the Hint column.
        const QModelIndex cell = view->model()->index(row, 3);
        auto *button = qobject_cast<QPushButton *>(view->indexWidget(cell));
        if (!button || !button->isVisible() || !button->isEnabled())
            return QStringLiteral("no button in row %1").arg(row + 1);
        if (button->objectName() != QStringLiteral("btn_4_%1").arg(idAt(*host, row)))
            return button->objectName();
        hint->hide();
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        if (!QTest::qWaitFor([hint] { return hint->isVisible(); }, TIRN_TRY_MS))
            return QStringLiteral("no hint");
        return hint->Text();
    };
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(host->list->recId, 500);
    QCOMPARE(pressHint(499), QStringLiteral("order 0500 for Mike"));

    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    const int middle = view->rowAt(view->viewport()->height() / 2);
    QVERIFY(middle > 100 && middle < 400);
    QCOMPARE(pressHint(middle), QStringLiteral("order %1 for %2")
                                    .arg(middle + 1, 4, 10, QLatin1Char('0'))
                                    .arg(QStringList{"Zed", "Adam", "Mike"}.at((middle + 1) % 3)));

    QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(idAt(*host, 0), 501);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(host->list->recId, 1000);
    QCOMPARE(pressHint(499), QStringLiteral("order 1000 for Adam"));
    QVERIFY(!m_window->IsProgressVisible());
}

void tst_AreaListWindow::deleteCommands()
{
    listWindow *host = openList();
    QSignalSpy one(host->list, &areaList::DeleteRecord);
    QSignalSpy visible(host->list, &areaList::DeleteRecords);
    QTest::mouseClick(tableOf(*host)->viewport(), Qt::LeftButton, {},
                      tableOf(*host)->visualRect(tableOf(*host)->model()->index(2, 0)).center());
    QTest::keyClick(tableOf(*host), Qt::Key_Delete);
    QTest::keyClick(tableOf(*host), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(one.count(), 2);
    QCOMPARE(one.at(0), (QVariantList{3, true}));
    QCOMPARE(one.at(1), (QVariantList{3, false}));

    auto *action = host->list->findChild<QAction *>(QStringLiteral("actionDeleteVisible"));
    QVERIFY(action);
    {
        boxAnswerer answerer({"No"});
        action->trigger();
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(answerer.seen.first().endsWith(QStringLiteral("|Delete visible records?")));
    }
    QCOMPARE(visible.count(), 0);
    boxAnswerer answerer({"Yes"});
    action->trigger();
    QCOMPARE(visible.count(), 1);
    QStringList ids;
    for (int id = 1; id <= 500; ++id)
        ids << QString::number(id);
    QCOMPARE(visible.at(0).at(0).toString(), ids.join(QStringLiteral(", ")));
}

void tst_AreaListWindow::overlayHoldsTheRow()
{
    listWindow *host = openList();
    QTableView *view = tableOf(*host);
    QCOMPARE(host->list->recId, 1);
    m_window->ShowProgress(false, false, false);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(4, 0)).center());
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(host->list->recId, 1);
    m_window->HideProgress();
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(4, 0)).center());
    QCOMPARE(host->list->recId, 5);
    QCOMPARE(host->current, 5);
}

QTEST_MAIN(tst_AreaListWindow)
#include "tst_arealistwindow.moc"
