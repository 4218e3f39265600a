#include "../network/httpsstandin.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "detailtext.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omsmsfield.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/arealist.h"
#include "runtime/detail/modalsmsone.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/viewformlink.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/sdi/formsdi.h"
#include "storage/sqlitecipherdriver.h"
#include "structure/embeddedtemplates.h"
#include "widgets/ctrlmacros.h"
#include "widgets/panelprogress.h"
#include "windowtest.h"

#include <QApplication>
#include <QBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTime>
#include <QToolButton>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Detail");
constexpr int Gateways = 3;
constexpr int Cities = 4;
constexpr int Clients = 5;
constexpr int Empty = 6;
constexpr int Broken = 8;
constexpr int ClientList = 30;
constexpr int ClientLines = 31;
constexpr int ClientMail = 32;
// Fields of Clients.
constexpr int Day = 2;
constexpr int At = 3;
constexpr int City = 7;
constexpr int Note = 8;
constexpr int Notify = 14;
constexpr int SentOn = 16;
constexpr int Result = 18;
constexpr int Gateway = 19;
constexpr int Quick = 20;
constexpr int Secret = 22;

QJsonObject on(int tab, QJsonObject extra = QJsonObject())
{
    extra.insert("tab", tab);
    extra.insert("d", 1);
    return extra;
}

QJsonObject macro(int id, const QString &name, int owner, int execType)
{
    return QJsonObject{{"id", id},      {"t", Enums::MacroT_SetValue},
                       {"n", name},     {"a", 1},
                       {"tabs", "1"},   {"ofid", owner},
                       {"et", execType}};
}

// The ready-made "SMS gateways" object as a project gets it: its Password is a password field.
QJsonObject readyMadeGateways()
{
    const QHash<QString, omObject *> templates =
        embeddedTemplates::Build("Icons", "Countries", "SMS gateways", {});
    QJsonObject json = templates.value("SMS gateways")->ToJsonObject();
    qDeleteAll(templates);
    json.insert("id", Gateways);
    return json;
}

// Clients with fields of most kinds on four detail tabs, two SMS fields, a Group field whose
// conditions name a field shown nowhere and a linked city's name; macros run while viewing;
// two list forms and an e-mail notification form over the clients.
void makeProject()
{
    QStringList columns;
    for (int i = 1; i <= 22; ++i)
        columns << QStringLiteral("f%1").arg(i);
    const qint64 march15 = QDate(2024, 3, 15).toJulianDay();
    QVERIFY(execute(
        Project,
        {"CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 TEXT)",
         "INSERT INTO t3 (f1, f2, f3) VALUES ('smsru', 'api_id=A, test=1', 'pw'), "
         "('smsru', '', '')",
         "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL)",
         "INSERT INTO t4 (f1, f2) VALUES ('Paris', NULL), ('Rome', 5)",
         QStringLiteral("CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, %1)").arg(columns.join(", ")),
         QStringLiteral("INSERT INTO t5 (f1, f2, f3, f4, f7, f8, f12, f15, f19, f22) VALUES "
                        "('alpha', %1, '0930', '#red##blue#', 1, 'see www.x.org', %1, '+100', "
                        "1, '1'), "
                        "('beta', NULL, '930', NULL, NULL, 'line1\nline2', NULL, '+200', 2, "
                        "NULL)")
             .arg(march15),
         "CREATE TABLE t6 (f0 INTEGER PRIMARY KEY)", "CREATE TABLE t8 (f0 INTEGER PRIMARY KEY, f1)",
         "INSERT INTO t8 (f1) VALUES ('x')"}));
    QJsonObject clients = object(
        Clients, "Clients",
        QJsonArray{
            field(1, Enums::FT_String, "Name", on(1)),
            field(Day, Enums::FT_Date, "Day", on(1)),
            field(At, Enums::FT_Time, "At", on(1, {{"sl", true}})),
            field(4, Enums::FT_Combination, "Colours", on(1, {{"var", "red,green,blue"}})),
            field(5, Enums::FT_Number, "Amount", on(2)),
            field(6, Enums::FT_FieldLink, "City size", on(2, {{"olfid", City}, {"fidlo", 2}})),
            field(City, Enums::FT_Object, "City", on(1, {{"oid", Cities}})),
            field(Note, Enums::FT_Text, "Note", on(3)),
            field(9, Enums::FT_String, "Nowhere", on(0)),
            field(10, Enums::FT_String, "Beyond", on(9)),
            field(11, Enums::FT_Label, "Heading", on(3)),
            field(12, Enums::FT_Calculation, "Due", on(2, {{"res", 2}, {"fla", "[Day]"}})),
            field(Notify, Enums::FT_SMS, "Notify",
                  on(4, {{"ttf", Note},
                         {"rp", "[Phone]"},
                         {"rg", "[Gateway]"},
                         {"dateFid", SentOn},
                         {"timeFid", 17},
                         {"resFid", Result}})),
            field(15, Enums::FT_String, "Phone", on(4)),
            field(SentOn, Enums::FT_Date, "Sent on", on(4)),
            field(17, Enums::FT_Time, "Sent at", on(4)),
            field(Result, Enums::FT_String, "Result", on(4)),
            field(Gateway, Enums::FT_Object, "Gateway", on(4, {{"oid", Gateways}})),
            field(Quick, Enums::FT_SMS, "Quick",
                  on(4, {{"ttf", 1}, {"rp", "[Phone]"}, {"rg", "[Gateway]"}})),
            field(21, Enums::FT_Group, "Marks",
                  on(1, {{"cnd_hd", "[Secret]=1,[City.Name]=Paris"},
                         {"cnd_bg", "[Secret]=2,[City.Name]=Rome"}})),
            field(Secret, Enums::FT_String, "Secret", on(0))});
    clients.insert("t_d", "Main,Prices,Notes");
    const QJsonObject cityColumn{{"id", City}, {"t", Enums::FT_Object}, {"l", 1}, {"goto", Cities}};
    const QJsonObject plainCityColumn{{"id", City}, {"t", Enums::FT_Object}, {"l", 1}};
    const QJsonObject nameColumn{{"id", 1}, {"t", Enums::FT_String}, {"l", 1}};
    QJsonObject json = structure(
        QJsonArray{
            readyMadeGateways(),
            object(Cities, "Cities",
                   QJsonArray{field(1, Enums::FT_String, "Name", on(1)),
                              field(2, Enums::FT_Number, "Size", on(1))}),
            clients, object(Empty, "Empty", QJsonArray{}),
            object(Broken, "Broken",
                   QJsonArray{field(1, Enums::FT_String, "Name", on(1)),
                              field(2, Enums::FT_SMS, "Bad",
                                    on(1, {{"ttf", 99}, {"rp", "[Nope]"}, {"rg", "[Nowhere]"}}))})},
        QJsonArray{QJsonObject{{"t", 1},
                               {"id", ClientList},
                               {"n", "Client list"},
                               {"oid", Clients},
                               {"tabs", "1,3"},
                               {"FF", QJsonArray{nameColumn, cityColumn}}},
                   QJsonObject{{"t", 1},
                               {"id", ClientLines},
                               {"n", "Client lines"},
                               {"oid", Clients},
                               {"tabs", "1,4"},
                               {"FF", QJsonArray{nameColumn, plainCityColumn}}},
                   QJsonObject{{"t", 6},
                               {"id", ClientMail},
                               {"n", "Client mail"},
                               {"oid", Clients},
                               {"tabs", "2,3"},
                               {"FF", QJsonArray{}}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,4,5,6,8");
    json.insert("OO", objects);
    json.insert("MM", QJsonObject{{"nid", 10},
                                  {"seq", "1,2,3,4,5"},
                                  {"ML", QJsonArray{macro(1, "First", Clients, 2),
                                                    macro(2, "Second", Clients, 2),
                                                    macro(3, "Cities' own", Cities, 2),
                                                    macro(4, "While editing", Clients, 1),
                                                    macro(5, "Form's own", ClientList, 2)}}});
    QVERIFY(writeStructure(Project, json));
    QDir(folder(Project)).mkpath("_resource");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder(Project) + "/_resource/~Prices.png"));
    // The picture of the macro "Second", named in another letter case.
    QVERIFY(picture.save(folder(Project) + "/_resource/SECOND.png"));
}

QVariant stored(int recId, int fieldId)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    if (!q.exec(QStringLiteral("SELECT f%1 FROM t5 WHERE f0 = %2").arg(fieldId).arg(recId)) ||
        !q.next())
        return QVariant();
    return q.value(0);
}

// A worker that only makes the work a network work; nothing is sent through it here.
class idleWorker : public QObject
{
    Q_OBJECT
public slots:
    void request(Enums::RCode, QByteArray, bool) {}
    void clearConnectionParams() {}
};
} // namespace

class tst_DetailPanel : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void valuesFromTheEngine();
    void detailRequest();
    void answersThatDoNotFit_data();
    void answersThatDoNotFit();
    void linkCells();
    void layout();
    void objectWithoutFields();
    void goToLinkedRecord();
    void macroRows();
    void smsResultStored();
    void smsResultWithoutResultField();
    void smsSendNeedsGatewayParameters();
    void smsPasswordOfReadyMadeGateways_data();
    void smsPasswordOfReadyMadeGateways();
    void smsResultStaysWithItsRecord();
    void smsReplyCarryingSeparators();
    void smsCancelWhileGatewaySilent();
    void smsDialogOpenedAgainWhileSending();
    void smsValuesRefused();
    void smsReferencesMissing_data();
    void smsReferencesMissing();
    void brokenSMSFieldToldOnce();
    void formPanel();
    void formPanelWithoutGoto();
    void emailSend();
    void systemObjectNames();

private:
    formSdi *open(int objectId, int recId);
    areaDetail *panel(QWidget *window) const { return window->findChild<areaDetail *>(); }
    // The SMS dialog of the window's SMS field, opened from its button; null when it does not
    // show.
    modalSMSOne *openSMS(QWidget *window, int fieldId) const;
    QList<QPair<int, QString>> sent;
    // Every SMS gateway endpoint of the main window points here.
    httpsStandIn m_gateway;
};

void tst_DetailPanel::initTestCase()
{
    setUpOnce();
    remakeProjects(makeProject);
    QVERIFY(m_gateway.StartPlain());
    m_gateway.SetAnswer("/smsru", {200, "100\n2017-1"});
}

void tst_DetailPanel::init()
{
    // The SMS tests change the gateway records and store results.
    remakeProjects(makeProject);
    QFile::remove(Settings::GetGlobalIniPath());
    for (const QString &gateway : QStringList{"smsru", "smsc", "smsassistent", "targetsms"})
        QVERIFY(Settings::WriteKey(Settings::GetGlobalIniPath(), "SmsUrl_" + gateway,
                                   m_gateway.Address() + "/" + gateway + "?"));
    m_gateway.SetAnswer("/smsru", {200, "100\n2017-1"});
    m_window = openProjectWindow(Project);
    QVERIFY(m_window);
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    sent.clear();
    m_gateway.requests.clear();
    m_gateway.counts.clear();
}

void tst_DetailPanel::cleanup()
{
    closeWindow();
}

formSdi *tst_DetailPanel::open(int objectId, int recId)
{
    m_window->openSdiForm(objectId, recId, QString(), false);
    auto *window = qobject_cast<formSdi *>(m_window->formWindows.value(objectId));
    if (window)
        connect(window, qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData), this,
                [this](Enums::RCode code, const QByteArray &data) {
                    sent.append({int(code), QString::fromUtf8(data)});
                });
    return window;
}

void tst_DetailPanel::valuesFromTheEngine()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    QCOMPARE(detailText(window, 1), QStringLiteral("alpha"));
    QCOMPARE(detailText(window, Day), QStringLiteral("15.03.2024"));
    QCOMPARE(detailText(window, At), QStringLiteral("09:30"));
    QCOMPARE(detailText(window, 4), QStringLiteral("red, blue"));
    // An empty own number shows nothing; an empty linked number through a field link "0".
    QCOMPARE(detailText(window, 5), QString());
    QCOMPARE(detailText(window, 6), QStringLiteral("0"));
    QCOMPARE(detailText(window, City), QStringLiteral("Paris"));
    QCOMPARE(detailText(window, 12), QStringLiteral("15.03.2024"));
    auto *note = window->findChild<QTextBrowser *>(QStringLiteral("text_%1").arg(Note));
    QVERIFY(note);
    QVERIFY2(note->toHtml().contains("href=\"http://www.x.org\""), qPrintable(note->toHtml()));
    QVERIFY(!note->openLinks());
    // The SMS fields show their message texts.
    QCOMPARE(detailText(window, Notify), QStringLiteral("see www.x.org"));
    QCOMPARE(detailText(window, Quick), QStringLiteral("alpha"));
    // Fields of tab 0 or 9 are nowhere.
    QCOMPARE(detailText(window, 9), QStringLiteral("<no field>"));
    QCOMPARE(detailText(window, 10), QStringLiteral("<no field>"));
    QCOMPARE(detailText(window, Secret), QStringLiteral("<no field>"));

    QTableView *table = window->findChild<areaList *>()->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    QTRY_COMPARE(detailText(window, 1), QStringLiteral("beta"));
    QCOMPARE(detailText(window, At), QString());
    QCOMPARE(detailText(window, Day), QString());
    QCOMPARE(detailText(window, City), QString());
    QCOMPARE(note->toPlainText(), QStringLiteral("line1\nline2 "));
}

void tst_DetailPanel::detailRequest()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    areaDetail *detail = panel(window);
    // Tabs are walked from the last to the first; labels and SMS fields ask for nothing.
    QCOMPARE(detail->requestedFields, (QList<int>{15, 16, 17, 18, 19, 8, 5, 6, 12, 1, 2, 3, 4, 7}));
    QCOMPARE(detail->linkRequestIds, (QList<int>{Gateway, City}));
    QCOMPARE(detail->fieldRequests.size(), detail->requestedFields.size());
    QCOMPARE(detail->fieldRequests.at(0), QStringLiteral("5||.15"));
    QCOMPARE(detail->linkRequests.at(1), detail->fieldRequests.last().section("||,", 0, 0));
    // The field shown nowhere once per mention, the linked city's name once.
    QCOMPARE(
        detail->extraKeys,
        (QList<linkFieldInfo>{{-1, Clients, Secret}, {City, Cities, 1}, {-1, Clients, Secret}}));
    QCOMPARE(detail->extraRequests.at(0), QStringLiteral("5||.22"));
    QCOMPARE(detail->extraRequests.at(2), QStringLiteral("5||.22"));
    QVERIFY2(detail->extraRequests.at(1).endsWith("4||.1"),
             qPrintable(detail->extraRequests.at(1)));
    QCOMPARE(detail->detailValues.value({-1, Clients, Secret}), QStringLiteral("1"));
    QCOMPARE(detail->detailValues.value({City, Cities, 1}), QStringLiteral("Paris"));

    QTableView *table = window->findChild<areaList *>()->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    QTRY_VERIFY(!sent.isEmpty());
    const QStringList items = detail->fieldRequests + detail->linkRequests + detail->extraRequests;
    QCOMPARE(sent.last().second, QStringLiteral("5||;D||;2||;") + items.join("||:"));
}

void tst_DetailPanel::answersThatDoNotFit_data()
{
    QTest::addColumn<int>("extraCells");
    QTest::newRow("empty answer") << -1;
    QTest::newRow("one cell too many") << 1;
    QTest::newRow("one cell too few") << -2;
}

void tst_DetailPanel::answersThatDoNotFit()
{
    QFETCH(int, extraCells);
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    areaDetail *detail = panel(window);
    const int cells = detail->RequestItems().size();
    QByteArray answer;
    if (extraCells != -1)
        answer = QStringList(QVector<QString>(cells + (extraCells == 1 ? 1 : -1), "x").toList())
                     .join("||,")
                     .toUtf8();
    detail->FillData(answer);
    for (int id : {1, Day, At, 4, City, Notify})
        QCOMPARE(detailText(window, id), QString());
    // The group values of the record before stay until an answer fits.
    QCOMPARE(detail->detailValues.value({-1, Clients, Secret}), QStringLiteral("1"));
    QCOMPARE(detail->linkedRecIds.value(City), 1);
}

void tst_DetailPanel::linkCells()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    areaDetail *detail = panel(window);
    QStringList cells;
    for (int i = 0; i < detail->fieldRequests.size(); ++i)
        cells << QString();
    cells << "x"
          << "2"
          << "1"
          << "Rome"
          << "1";
    detail->FillData(cells.join("||,").toUtf8());
    QCOMPARE(detail->linkedRecIds.value(Gateway), -1);
    QCOMPARE(detail->linkedRecIds.value(City), 2);
    QCOMPARE(detail->detailValues.value({City, Cities, 1}), QStringLiteral("Rome"));
}

void tst_DetailPanel::layout()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    areaDetail *detail = panel(window);
    auto *tabs = detail->findChild<QTabWidget *>(QStringLiteral("tabs_Detail"));
    QCOMPARE(tabs->count(), 4);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, (QStringList{"Main", "Prices", "Notes", "4"}));
    const QImage prices = tabs->tabIcon(1).pixmap(16, 16).toImage();
    QCOMPARE(prices.pixelColor(8, 8), QColor(Qt::red));
    QVERIFY(tabs->tabIcon(3).pixmap(16, 16).toImage().pixelColor(8, 8) != QColor(Qt::red));

    // A row holding a label closes with a stretch that takes nothing.
    QWidget *heading = detail->findChild<QWidget *>(QStringLiteral("FieldWidget_11"));
    QVERIFY(heading);
    auto *row = qobject_cast<QBoxLayout *>(heading->parentWidget()->layout());
    QVERIFY(row);
    QVERIFY(row->itemAt(row->count() - 1)->spacerItem());
    QCOMPARE(row->stretch(row->count() - 1), 0);

    // Captions of rows share one width; a field on the same line keeps its own.
    const int width = detail->findChild<QLabel *>("QLabel__1__1")->width();
    for (const char *name : {"QLabel__3__2", "QLabel__21__4", "QLabel__10__7"})
        QCOMPARE(detail->findChild<QLabel *>(name)->width(), width);
    QVERIFY(detail->findChild<QLabel *>("QLabel__5__3")->width() < width);

    // A date calculation is centred.
    auto *due = detail->findChild<QLineEdit *>(QStringLiteral("line_12"));
    QVERIFY(due);
    QVERIFY(due->alignment() & Qt::AlignHCenter);

    tabs->setCurrentIndex(2);
    QCOMPARE(detail->GetCurrentTab(), 3);
}

void tst_DetailPanel::objectWithoutFields()
{
    formSdi *window = open(Empty, -1);
    QVERIFY(window);
    auto *tabs = panel(window)->findChild<QTabWidget *>(QStringLiteral("tabs_Detail"));
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(panel(window)->GetCurrentTab(), 1);
}

void tst_DetailPanel::goToLinkedRecord()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    auto *control = panel(window)->findChild<QWidget *>(QStringLiteral("goto_%1").arg(City));
    auto *button = control->findChild<QPushButton *>(QStringLiteral("goto_Obj"));
    QVERIFY(button && button->isEnabled());
    button->click();
    auto *cities = qobject_cast<formSdi *>(m_window->formWindows.value(Cities));
    QVERIFY(cities);
    QTRY_COMPARE(cities->CurrentRecordId(), 1);
    QTRY_COMPARE(cities->findChild<areaList *>()->GetCurrentRecId(), 1);

    // Over the system object 0 nothing opens.
    QSignalSpy gone(panel(window), &detailPanel::Goto);
    QVERIFY(
        QMetaObject::invokeMethod(panel(window), "gotoObjForm", Q_ARG(int, City), Q_ARG(int, 0)));
    QCOMPARE(gone.count(), 0);
}

void tst_DetailPanel::macroRows()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    areaDetail *detail = panel(window);
    auto *first = detail->findChild<QToolButton *>(QStringLiteral("macro_1"));
    auto *second = detail->findChild<QToolButton *>(QStringLiteral("macro_2"));
    QVERIFY(first && second);
    QCOMPARE(first->parentWidget(), second->parentWidget());
    auto *row = qobject_cast<QBoxLayout *>(first->parentWidget()->layout());
    QCOMPARE(row->indexOf(second), 0);
    QCOMPARE(row->indexOf(first), 1);
    // The row heads the first tab, above its fields.
    auto *tab = detail->findChild<QWidget *>(QStringLiteral("tab_Det1"));
    QVERIFY(tab->isAncestorOf(first));
    auto *pane = qobject_cast<QBoxLayout *>(first->parentWidget()->parentWidget()->layout());
    QCOMPARE(pane->indexOf(first->parentWidget()), 0);
    for (const char *name : {"macro_3", "macro_4", "macro_5"})
        QVERIFY(!detail->findChild<QToolButton *>(name));
    // A row of macro buttons in the settings' style, each with its project picture or the
    // macro picture.
    auto *macros = qobject_cast<ctrlMacros *>(first->parentWidget());
    QVERIFY(macros);
    QCOMPARE(macros->TabNumber(), 1);
    QCOMPARE(int(first->toolButtonStyle()), usefulFunctions::s_pInstance->ToolButtonStyle());
    QCOMPARE(first->property("iconSource").toString(), QStringLiteral(":/tool/img/tool/macro.png"));
    QCOMPARE(second->property("iconSource").toString(), folder(Project) + "/_resource/SECOND.png");
    QVERIFY(!second->icon().isNull());

    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(sent.isEmpty());
    QCOMPARE(stored(1, 1).toString(), QStringLiteral("alpha"));
    QCOMPARE(detailText(window, 1), QStringLiteral("alpha"));
}

modalSMSOne *tst_DetailPanel::openSMS(QWidget *window, int fieldId) const
{
    panel(window)
        ->findChild<QWidget *>(QStringLiteral("goto_%1").arg(fieldId))
        ->findChild<QPushButton *>()
        ->click();
    auto *dialog = panel(window)->findChild<modalSMSOne *>();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, TIRN_TRY_MS))
        return nullptr;
    return dialog;
}

void tst_DetailPanel::smsResultStored()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    areaDetail *detail = panel(window);
    auto *control = detail->findChild<QWidget *>(QStringLiteral("goto_%1").arg(Notify));
    control->findChild<QPushButton *>()->click();
    auto *dialog = detail->findChild<modalSMSOne *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->RecordId(), 1);
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("plainText"))->toPlainText(),
             QStringLiteral("see www.x.org"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).first, int(Enums::RC_ReadSMS));
    QVERIFY2(sent.at(0).second.startsWith("5||;t5||;8||;14||:1||:"), qPrintable(sent.at(0).second));
    // The engine's answer reached the dialog: the record's phone and its gateway record.
    auto *phone = dialog->findChild<QLineEdit *>(QStringLiteral("linePhone"));
    auto *gateway = dialog->findChild<QLineEdit *>(QStringLiteral("lineGateway"));
    auto *send = dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
    QCOMPARE(phone->text(), QStringLiteral("+100"));
    QCOMPARE(gateway->text(), QStringLiteral("smsru"));
    QVERIFY(send->isEnabled());
    // The answer came before the dialog showed: the overlay did not come up with it.
    auto *overlay = dialog->findChild<panelProgress *>();
    QVERIFY(overlay && !overlay->isVisible());
    sent.clear();

    const QTime before = QTime::currentTime();
    QTest::mouseClick(send, Qt::LeftButton);
    const QString accepted = QStringLiteral("smsru: 100 (Сообщение принято к отправке.)");
    QTRY_COMPARE(stored(1, Result).toString(), accepted);
    const QTime after = QTime::currentTime();
    QCOMPARE(m_gateway.requests.size(), 1);
    QStringList pairs;
    for (const auto &pair : httpsStandIn::Pairs(m_gateway.requests.first().target))
        pairs << pair.first + "=" + pair.second;
    QCOMPARE(pairs, (QStringList{"api_id=A", "test=1", "password=pw", "to=+100",
                                 "text=see www.x.org"}));

    QStringList results;
    for (const auto &request : qAsConst(sent)) {
        if (request.first == Enums::RC_SMSResult)
            results << request.second;
    }
    QCOMPARE(results.size(), 1);
    const QString prefix =
        QStringLiteral("5||;t5||;1||;16||,%1||:17||,").arg(QDate::currentDate().toJulianDay());
    const QString text = results.at(0);
    QVERIFY2(text.startsWith(prefix), qPrintable(text));
    QVERIFY2(text.endsWith("||:18||," + accepted), qPrintable(text));
    const QString time = text.mid(prefix.size(), 4);
    QVERIFY(time == before.toString("HHmm") || time == after.toString("HHmm"));

    QCOMPARE(stored(1, SentOn).toLongLong(), QDate::currentDate().toJulianDay());
    QCOMPARE(stored(1, 17).toString(), time);
    QTRY_COMPARE(detailText(window, Result), accepted);
    QCOMPARE(detailText(window, SentOn), QDate::currentDate().toString("dd.MM.yyyy"));
    QCOMPARE(detailText(window, 17), time.left(2) + ":" + time.mid(2));
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!send->isEnabled());
    QVERIFY(overlay->isHidden());

    // A second message reuses the dialog.
    control->findChild<QPushButton *>()->click();
    QCOMPARE(detail->findChildren<modalSMSOne *>().size(), 1);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(send->isEnabled());
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")),
                      Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(m_gateway.requests.size(), 1);
}

void tst_DetailPanel::smsResultWithoutResultField()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    auto *control = panel(window)->findChild<QWidget *>(QStringLiteral("goto_%1").arg(Quick));
    control->findChild<QPushButton *>()->click();
    auto *dialog = panel(window)->findChild<modalSMSOne *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    sent.clear();
    boxAnswerer boxes({"OK"});
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.at(0).endsWith("|smsru: 100 (Сообщение принято к отправке.)"),
             qPrintable(boxes.seen.at(0)));
    QCOMPARE(m_gateway.requests.size(), 1);
    QVERIFY(sent.isEmpty());
    QVERIFY(!dialog->isVisible());
}

// The second client's gateway record has no parameters: phone and gateway show, Send stays off.
void tst_DetailPanel::smsSendNeedsGatewayParameters()
{
    formSdi *window = open(Clients, 2);
    QVERIFY(window);
    auto *control = panel(window)->findChild<QWidget *>(QStringLiteral("goto_%1").arg(Notify));
    control->findChild<QPushButton *>()->click();
    auto *dialog = panel(window)->findChild<modalSMSOne *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->RecordId(), 2);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("linePhone"))->text(),
             QStringLiteral("+200"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineGateway"))->text(),
             QStringLiteral("smsru"));
    QVERIFY(!dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"))->isEnabled());
    dialog->reject();
    QVERIFY(m_gateway.requests.isEmpty());
}

void tst_DetailPanel::smsPasswordOfReadyMadeGateways_data()
{
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("passwordName");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");
    const QString accepted = "OK (The message is accepted for delivery.)";
    QTest::newRow("smsru") << "smsru"
                           << "api_id=A"
                           << "password" << QByteArray("100\n2017-1")
                           << QStringLiteral("100 (Сообщение принято к отправке.)");
    QTest::newRow("smsc") << "smsc"
                          << "login=L"
                          << "psw" << QByteArray("{\"id\":5,\"cnt\":1}") << accepted;
    QTest::newRow("smsassistent") << "smsassistent"
                                  << "user=U, sender=S"
                                  << "password" << QByteArray("17")
                                  << QStringLiteral("OK (Сообщение отправлено.)");
    QTest::newRow("targetsms") << "targetsms"
                               << "user=U, sadr=S"
                               << "pwd" << QByteArray("12345") << accepted;
}

// The gateway record's password, kept in the ready-made object's password field, goes with
// the message.
void tst_DetailPanel::smsPasswordOfReadyMadeGateways()
{
    QFETCH(QString, gateway);
    QFETCH(QString, params);
    QFETCH(QString, passwordName);
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    QVERIFY(execute(Project, {QStringLiteral("UPDATE t3 SET f1 = '%1', f2 = '%2', f3 = 's3cret' "
                                             "WHERE f0 = 1")
                                  .arg(gateway, params)}));
    m_gateway.SetAnswer("/" + gateway.toLatin1(), {200, answer});
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    modalSMSOne *dialog = openSMS(window, Notify);
    QVERIFY(dialog);
    auto *send = dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
    QTRY_VERIFY(send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_COMPARE(stored(1, Result).toString(), gateway + ": " + result);
    QCOMPARE(m_gateway.requests.size(), 1);
    QStringList pairs;
    for (const auto &pair : httpsStandIn::Pairs(m_gateway.requests.first().target))
        pairs << pair.first + "=" + pair.second;
    QVERIFY2(pairs.contains(passwordName + "=s3cret"), qPrintable(pairs.join(' ')));
    QTRY_VERIFY(!dialog->isVisible());
}

// The dialog closed while a slow gateway has not answered, then another record selected: the
// answer is stored on the record the message was sent for.
void tst_DetailPanel::smsResultStaysWithItsRecord()
{
    m_gateway.SetAnswer("/smsru", {200, "100\n2017-1", false, false, false, 1500});
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    modalSMSOne *dialog = openSMS(window, Notify);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_COMPARE(m_gateway.requests.size(), 1);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QTableView *table = window->findChild<areaList *>()->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    QTRY_COMPARE(detailText(window, 1), QStringLiteral("beta"));
    const QString accepted = QStringLiteral("smsru: 100 (Сообщение принято к отправке.)");
    QTRY_COMPARE(stored(1, Result).toString(), accepted);
    QCOMPARE(stored(1, SentOn).toLongLong(), QDate::currentDate().toJulianDay());
    QVERIFY(stored(2, Result).isNull());
    QVERIFY(stored(2, SentOn).isNull());
    QVERIFY(stored(2, 17).isNull());
    QCOMPARE(m_gateway.requests.size(), 1);
}

// A reply holding the separators of the request that stores it writes the result field only.
void tst_DetailPanel::smsReplyCarryingSeparators()
{
    QVERIFY(execute(Project, {"UPDATE t3 SET f1 = 'targetsms', f2 = 'user=U, sadr=S' "
                              "WHERE f0 = 1"}));
    m_gateway.SetAnswer("/targetsms", {200, "refused||:17||,9999||:15||,+666"});
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    modalSMSOne *dialog = openSMS(window, Notify);
    QVERIFY(dialog);
    const QTime before = QTime::currentTime();
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_VERIFY(!stored(1, Result).isNull());
    const QTime after = QTime::currentTime();
    QCOMPARE(stored(1, Result).toString(),
             QStringLiteral("targetsms: refused| |:17| |,9999| |:15| |,+666"));
    const QString time = stored(1, 17).toString();
    QVERIFY2(time == before.toString("HHmm") || time == after.toString("HHmm"), qPrintable(time));
    QCOMPARE(stored(1, 15).toString(), QStringLiteral("+100"));
}

// A gateway that takes the request and never answers: Cancel on the waiting dialog ends the
// wait at once, and the record says the outcome is unknown.
void tst_DetailPanel::smsCancelWhileGatewaySilent()
{
    m_gateway.SetAnswer("/smsru", {200, QByteArray(), true});
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    modalSMSOne *dialog = openSMS(window, Notify);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_COMPARE(m_gateway.requests.size(), 1);
    auto *overlay = dialog->findChild<panelProgress *>();
    auto *cancel = overlay->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(cancel);
    QTRY_VERIFY(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Well inside the gateway's time of 60 seconds.
    QTRY_VERIFY(!dialog->isVisible());
    const QString result = stored(1, Result).toString();
    QVERIFY2(result.startsWith("smsru: Outcome unknown, the message may have been sent: "),
             qPrintable(result));
    QCOMPARE(m_gateway.requests.size(), 1);
}

// The dialog closed while its message is on its way, then opened again: the new dialog is
// its own, the earlier message is neither cancelled nor closes it, and each result is stored.
void tst_DetailPanel::smsDialogOpenedAgainWhileSending()
{
    httpsStandIn::answer held{200, "100\n2017-1"};
    held.hold = true;
    m_gateway.SetAnswer("/smsru", held);
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    areaDetail *detail = panel(window);
    QPointer<modalSMSOne> first = openSMS(window, Notify);
    QVERIFY(first);
    QTest::mouseClick(first->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
    QTRY_COMPARE(m_gateway.requests.size(), 1);
    QTest::keyClick(first, Qt::Key_Escape);
    QTRY_VERIFY(!first->isVisible());

    detail->findChild<QWidget *>(QStringLiteral("goto_%1").arg(Notify))
        ->findChild<QPushButton *>()
        ->click();
    modalSMSOne *second = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (modalSMSOne *dialog : detail->findChildren<modalSMSOne *>()) {
                if (dialog != first && dialog->isVisible())
                    second = dialog;
            }
            return second != nullptr;
        }(),
        20000);
    auto *send = second->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
    QTRY_VERIFY(send->isEnabled());

    m_gateway.Release();
    const QString accepted = QStringLiteral("smsru: 100 (Сообщение принято к отправке.)");
    QTRY_COMPARE_WITH_TIMEOUT(stored(1, Result).toString(), accepted, 20000);
    // The panel reads the record again once the store is answered.
    QTRY_COMPARE_WITH_TIMEOUT(detailText(window, Result), accepted, 20000);
    QTRY_VERIFY(first.isNull());
    QVERIFY(second->isVisible());
    QVERIFY(send->isEnabled());

    m_gateway.SetAnswer("/smsru", {200, "200"});
    QTest::mouseClick(send, Qt::LeftButton);
    const QString refused = QStringLiteral("smsru: 200 (Неправильный api_id)");
    QTRY_COMPARE_WITH_TIMEOUT(stored(1, Result).toString(), refused, 20000);
    QTRY_VERIFY(!second->isVisible());
    QCOMPARE(m_gateway.requests.size(), 2);
}

// In network work the server refuses the record's values: the user is told and the dialog
// stops waiting, with nothing to send.
void tst_DetailPanel::smsValuesRefused()
{
    formSdi *window = open(Clients, 1);
    QVERIFY(window);
    idleWorker worker;
    m_window->WorkThroughWorker(&worker);
    modalSMSOne *dialog = openSMS(window, Notify);
    QVERIFY(dialog);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).first, int(Enums::RC_ReadSMS));
    auto *overlay = dialog->findChild<panelProgress *>();
    QVERIFY(overlay->isVisible());

    boxAnswerer boxes({"OK"});
    m_window->Dispatcher()->Response(-Enums::RC_ReadSMS, "Values unavailable");
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.at(0).endsWith("|Values unavailable"), qPrintable(boxes.seen.at(0)));
    QVERIFY(dialog->isVisible());
    QVERIFY(!overlay->isVisible());
    QVERIFY(dialog->findChild<QLineEdit *>(QStringLiteral("linePhone"))->text().isEmpty());
    QVERIFY(!dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"))->isEnabled());
    dialog->reject();
    QVERIFY(m_gateway.requests.isEmpty());
    m_window->Dispatcher()->SetWorker(nullptr);
}

// The panel refuses an SMS field whose references it cannot follow, so its button never
// opens the dialog; the dialog refuses such a field by itself too: no request, Send off. A
// gateway object without a Password field only leaves the password out.
void tst_DetailPanel::smsReferencesMissing_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<int>("positions");
    QTest::newRow("all there") << "[Phone]" << "[Gateway]" << 4;
    QTest::newRow("no phone") << "[Nope]" << "[Gateway]" << 0;
    QTest::newRow("gateway object without Parameters") << "[Phone]" << "[City]" << 0;
    QTest::newRow("no gateway") << "[Phone]" << "[Nowhere]" << 0;
}

void tst_DetailPanel::smsReferencesMissing()
{
    QFETCH(QString, phone);
    QFETCH(QString, gateway);
    QFETCH(int, positions);
    omObject *clients = m_window->FindObj(Clients);
    ExportHelper catalogue([this](int id) { return m_window->FindObj(id); }, nullptr);
    for (omField *field : clients->fields) {
        if (field->type == Enums::FT_String || field->type == Enums::FT_Object)
            catalogue.processField4Export(Clients, field, QString(), QString(), -1, false, 4,
                                          {Enums::FT_FieldLink});
    }
    omSMSField sms(Notify, QStringLiteral("Notify"));
    sms.phoneSource = phone;
    sms.gatewaySource = gateway;
    modalSMSOne dialog(m_window.get(), &catalogue, Clients, nullptr);
    QSignalSpy requests(&dialog, &modalSMSOne::RequestData);
    dialog.Init(1, Notify, &sms, QStringLiteral("hello"));
    QCOMPARE(requests.size(), positions ? 1 : 0);
    if (positions) {
        const QStringList items =
            QString::fromUtf8(requests.first().at(1).toByteArray()).section("||;", 3).split("||:");
        QCOMPARE(items.size(), 2 + positions);
        QCOMPARE(items.mid(0, 2), (QStringList{QString::number(Notify), "1"}));
    }
    QVERIFY(!dialog.findChild<QToolButton *>(QStringLiteral("ctrl_Ok"))->isEnabled());
    QCOMPARE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("plainText"))->toPlainText(),
             QStringLiteral("hello"));
}

void tst_DetailPanel::brokenSMSFieldToldOnce()
{
    boxAnswerer boxes({"OK", "OK"});
    formSdi *window = open(Broken, 1);
    QVERIFY(window);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).section('|', 1),
             QStringLiteral("Bad: Field \"Text\" not set.\nField \"Phone\" not set.\n"
                            "Field \"Gateway\" not set."));
    // The field keeps its row.
    QVERIFY(panel(window)->findChild<QWidget *>(QStringLiteral("goto_2")));
}

void tst_DetailPanel::formPanel()
{
    m_window->openSdiForm(ClientList, 1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(ClientList));
    QVERIFY(view);
    auto *detail = view->findChild<avDetail *>();
    QVERIFY(detail);
    QCOMPARE(detail->GetTabsCount(), 2);
    auto *tabs = detail->findChild<QTabWidget *>(QStringLiteral("tabs_Detail"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Notes"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("tab_Det3"));
    tabs->setCurrentIndex(1);
    QCOMPARE(detail->GetCurrentTab(), 3);
    QTRY_COMPARE(detailText(view, 1), QStringLiteral("alpha"));
    // The city column goes to the cities.
    auto *city = detail->findChild<QWidget *>(QStringLiteral("goto_%1").arg(City));
    QVERIFY(city);
    QCOMPARE(detailText(view, City), QStringLiteral("Paris"));
    // Only the form's own macros, in the first tab's button row.
    auto *own = detail->findChild<QToolButton *>(QStringLiteral("macro_5"));
    QVERIFY(own);
    QVERIFY(!detail->findChild<QToolButton *>(QStringLiteral("macro_1")));
    auto *buttons = detail->findChild<QHBoxLayout *>(QStringLiteral("hl_Buttons_1"));
    QVERIFY(buttons);
    QCOMPARE(buttons->itemAt(0)->widget(), own->parentWidget());
    QVERIFY(qobject_cast<ctrlMacros *>(own->parentWidget()));
    QCOMPARE(int(own->toolButtonStyle()), usefulFunctions::s_pInstance->ToolButtonStyle());
    city->findChild<QPushButton *>(QStringLiteral("goto_Obj"))->click();
    auto *cities = qobject_cast<formSdi *>(m_window->formWindows.value(Cities));
    QVERIFY(cities);
    QTRY_COMPARE(cities->CurrentRecordId(), 1);
}

void tst_DetailPanel::formPanelWithoutGoto()
{
    m_window->openSdiForm(ClientLines, 1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(ClientLines));
    QVERIFY(view);
    auto *detail = view->findChild<avDetail *>();
    QVERIFY(detail);
    QVERIFY(detail->findChild<QLineEdit *>(QStringLiteral("line_%1").arg(City)));
    QVERIFY(!detail->findChild<QWidget *>(QStringLiteral("goto_%1").arg(City)));
    QTRY_COMPARE(detailText(view, City), QStringLiteral("Paris"));
    // The message text is on a tab the form hides; the SMS field still gets it.
    QCOMPARE(detail->smsSourceFields, QList<int>{Note});
    QCOMPARE(detailText(view, Notify), QStringLiteral("see www.x.org"));
    QVERIFY(detail->RequestItems().contains(QStringLiteral("5||.8")));
}

void tst_DetailPanel::emailSend()
{
    omForm *mail = m_window->FindForm(ClientMail);
    omObject *clients = m_window->FindObj(Clients);
    QVERIFY(mail && clients);
    {
        // Worked on locally nothing sends the mail: no Send button.
        avDetail local(m_window.get(), mail, clients);
        QVERIFY(!local.findChild<QToolButton *>(QStringLiteral("btn_Send")));
    }
    idleWorker worker;
    m_window->WorkThroughWorker(&worker);
    avDetail detail(m_window.get(), mail, clients);
    auto *send = detail.findChild<QToolButton *>(QStringLiteral("btn_Send"));
    QVERIFY(send);
    auto *buttons = detail.findChild<QHBoxLayout *>(QStringLiteral("hl_Buttons_2"));
    QCOMPARE(buttons->itemAt(0)->widget(), send);
    detail.SetRecId(2);
    QSignalSpy requests(&detail, &avDetail::RequestData);
    boxAnswerer boxes({"OK"});
    send->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).value<Enums::RCode>(), Enums::RC_EmailNotify);
    QCOMPARE(requests.at(0).at(1).toByteArray(), QByteArray("32||;2"));
    QCOMPARE(requests.at(0).at(2).toBool(), false);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.at(0).endsWith("|Email notification accepted for sending."));
    m_window->Dispatcher()->SetWorker(nullptr);
}

// A form over the system object 0, whose records are the project's objects and forms: field 0
// shows the name of the element whose id is the record id.
void tst_DetailPanel::systemObjectNames()
{
    omObject elements(0, QStringLiteral("Elements"), 1);
    omField *name = omField::createField(Enums::FT_String, 0, QStringLiteral("Name"));
    name->tab = 1;
    elements.AppendField(name);
    avDetail detail(m_window.get(), m_window->FindForm(ClientList), &elements);
    QVERIFY(detail.findChild<QLineEdit *>(QStringLiteral("line_0")));
    detail.SetRecId(Clients);
    QCOMPARE(detailText(&detail, 0), QStringLiteral("Clients"));
    detail.SetRecId(ClientMail);
    QCOMPARE(detailText(&detail, 0), QStringLiteral("Client mail"));
    detail.SetRecId(77);
    QCOMPARE(detailText(&detail, 0), QString());
}

QTEST_MAIN(tst_DetailPanel)
#include "tst_detailpanel.moc"
