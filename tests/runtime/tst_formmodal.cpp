#include "cardwindow.h"
#include "core/logger.h"
#include "app/settings.h"
#include "fakehost.h"
#include "model/omfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "projectfixture.h"
#include "runtime/card/formmodal.h"
#include "widgets/ctrldatecalendar.h"
#include "widgets/ctrlobjset.h"
#include "widgets/formmodalpage.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Card");
constexpr int Every = 1;
constexpr int Clients = 2;
constexpr int Plain = 3;
constexpr int NoFile = 4;

// A field on tab 1 unless the extra keys say otherwise.
QJsonObject tabbed(int id, int type, const QString &name, QJsonObject extra = QJsonObject())
{
    if (!extra.contains("tab"))
        extra.insert("tab", 1);
    return field(id, type, name, extra);
}

// "Every" holds a field of each type with a control on tabs 1 and 3, a String on tab 0 and a
// hidden Number; "Plain" two short lines; "Clients" the linked object.
void makeProject()
{
    QJsonArray every{
        tabbed(1, Enums::FT_String, "Name"),
        tabbed(2, Enums::FT_Number, "Amount", {{"dec", 2}, {"suf", "kg"}}),
        tabbed(3, Enums::FT_Date, "Day"),
        tabbed(4, Enums::FT_Time, "Start"),
        tabbed(5, Enums::FT_Switch, "Kind", {{"var", "x,y"}}),
        tabbed(6, Enums::FT_Combination, "Tags", {{"var", "a,b,c"}}),
        tabbed(7, Enums::FT_Object, "Client", {{"oid", Clients}}),
        tabbed(8, Enums::FT_Calculation, "Total", {{"fla", "[Amount]*2"}, {"res", 1}, {"dec", 2}}),
        tabbed(9, Enums::FT_Period, "Age", {{"df1", "~today"}, {"df2", "3"}}),
        tabbed(10, Enums::FT_Composite, "Title", {{"fla", "[Name]"}}),
        tabbed(11, Enums::FT_String, "Password", {{"sub", 6}, {"sl", true}}),
        tabbed(12, Enums::FT_Date, "Typed day", {{"v", 1}}),
        tabbed(13, Enums::FT_Switch, "Size", {{"var", "p,q"}, {"v", 1}}),
        tabbed(14, Enums::FT_Label, "Section"),
        tabbed(15, Enums::FT_File, "Doc"),
        tabbed(16, Enums::FT_FieldLink, "Client name", {{"olfid", 7}, {"fidlo", 1}}),
        tabbed(17, Enums::FT_Time, "Typed time", {{"v", 1}}),
        tabbed(20, Enums::FT_Text, "Notes", {{"tab", 3}, {"sl", true}}),
        tabbed(21, Enums::FT_Executable, "Command", {{"tab", 3}, {"lc", 2}}),
        tabbed(30, Enums::FT_String, "Tab zero", {{"tab", 0}}),
        tabbed(31, Enums::FT_Number, "Hidden", {{"d", 3}}),
    };
    QJsonObject everyJson = object(Every, "Every", every);
    everyJson.insert("t_d", "Main,Second,More");
    QJsonObject nofile = object(NoFile, "No file", QJsonArray{tabbed(1, Enums::FT_String, "Name")});
    QVERIFY(writeStructure(
        Project,
        structure(QJsonArray{
            everyJson, object(Clients, "Clients", QJsonArray{tabbed(1, Enums::FT_String, "Name")}),
            object(Plain, "Plain",
                   QJsonArray{tabbed(1, Enums::FT_String, "First"),
                              tabbed(2, Enums::FT_String, "Second")}),
            nofile})));
    QStringList columns;
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 20, 21, 30, 31})
        columns << QStringLiteral("f%1 TEXT").arg(id);
    QVERIFY(
        execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, " + columns.join(", ") + ")",
                          "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                          "INSERT INTO t2 (f1) VALUES ('Ann')",
                          "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                          "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
}

// A host that knows one object and works locally or through the network.
class objectHost : public fakeHost
{
public:
    omObject *FindObj(int id) const override { return id == object->id ? object : nullptr; }
    omObject *object = nullptr;
};

// A host on a slow machine: the card asks for its size just before it settles its layout, and
// the time the focus waits passes there.
class slowHost : public objectHost
{
public:
    QSize GetSavedFormSize(const QString &name) const override
    {
        QThread::msleep(200);
        return objectHost::GetSavedFormSize(name);
    }
};

// What the card sent: a batch as "6:" and its sub-codes, any other request as its code.
QString summary(const QVariantList &request)
{
    const int code = request.at(0).toInt();
    if (code != Enums::RC_ReadModal)
        return QString::number(code);
    QStringList subCodes;
    for (const QString &part : request.at(1).toString().split("|||", Qt::SkipEmptyParts))
        subCodes << part.split("||;").value(2);
    return "6:" + subCodes.join(',');
}

// "Net": a name, an amount, a hidden calendar date and switch, a unique code on tab 2 and two
// automatic numbers.
std::unique_ptr<omObject> netObject()
{
    auto object = std::make_unique<omObject>(5, "Net", 20);
    const auto add = [&object](Enums::FieldType type, int id, const QString &name, int tab) {
        omField *field = omField::createField(type, id, name);
        field->tab = tab;
        object->AppendField(field);
        return field;
    };
    add(Enums::FT_String, 1, "Name", 1);
    static_cast<omNumberField *>(add(Enums::FT_Number, 2, "Amount", 1))->decimals = 2;
    add(Enums::FT_Date, 3, "Day", 1)->display = Enums::FD_Hidden;
    omField *kind = add(Enums::FT_Switch, 4, "Kind", 1);
    kind->display = Enums::FD_Hidden;
    static_cast<omRadioField *>(kind)->variants = QStringList{"x", "y"};
    static_cast<omStringField *>(add(Enums::FT_String, 5, "Code", 2))->unique = true;
    for (int id : {12, 13})
        static_cast<omNumberField *>(add(Enums::FT_Number, id, "No", 1))->initialType =
            Enums::NI_MaxPlusOne;
    return object;
}

QString logText()
{
    QFile log(QDir(QCoreApplication::applicationDirPath()).filePath("tlog.txt"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}
} // namespace

class tst_FormModal : public cardWindowTest
{
    Q_OBJECT
public:
    tst_FormModal() : cardWindowTest(Project) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensEveryFieldType();
    void valuesInBothForms_data();
    void valuesInBothForms();
    void layout();
    void sizes_data();
    void sizes();
    void focusAfterLayout_data();
    void focusAfterLayout();
    void focusWaitsLongerInNetworkWork();
    void slowOpeningKeepsTheSelection();
    void fileCardNeedsOneFileField();
    void passwordNeverLogged();
    void answers_data();
    void answers();
    void tellsTheCaller_data();
    void tellsTheCaller();

private:
    // Opens a new record of the object in its card and runs act on it once loaded; a card act
    // leaves open is rejected.
    void withCard(int objId, const QList<int> &tabs, int activeTab,
                  const std::function<void(formModal *)> &act);
};

void tst_FormModal::initTestCase()
{
    // A comma locale: numbers show "1234,50" and are stored "1234.50".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setUpOnce(QLocale(QLocale::German, QLocale::Germany));
    // The spies on the card's requests need it even when no main window has run yet.
    qRegisterMetaType<Enums::RCode>();
}

void tst_FormModal::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath("tlog.txt"));
    makeProject();
}

void tst_FormModal::cleanup()
{
    closeWindow();
}

void tst_FormModal::withCard(int objId, const QList<int> &tabs, int activeTab,
                             const std::function<void(formModal *)> &act)
{
    cardWindowTest::withCard(
        [&](formModal *card) {
            QCOMPARE(card->objectName(), QStringLiteral("formModal_%1").arg(objId));
            act(card);
        },
        [&] { m_window->openModal(-1, objId, -1, tabs, activeTab, false, -1, -1, false, {}); });
}

void tst_FormModal::opensEveryFieldType()
{
    openPlainWindow();
    withCard(Every, {1, 2, 3}, 2, [&](formModal *card) {
        auto *tabs = card->findChild<QTabWidget *>("tabWidget");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Main"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("More"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(card->mode, 1);

        // The tab-0 field and the hidden Number have no row; they are kept as hidden fields.
        QVERIFY(!card->findChild<QWidget *>("FieldWidget_30"));
        QVERIFY(!card->findChild<QWidget *>("FieldWidget_31"));
        QCOMPARE(card->hiddenFields.keys().size(), 2);
        QVERIFY(card->hiddenFields.contains(30) && card->hiddenFields.contains(31));

        const QList<QPair<int, QString>> names{
            {1, "edit_1"},          {2, "frameNumber_2"},      {3, "ctrlDateCalendar_3"},
            {4, "ctrlTimeValue_4"}, {5, "frameRadio_5"},       {6, "ctrlCombi_6"},
            {8, "frameCalc_8"},     {9, "calcPeriod_9"},       {10, "composite_10"},
            {11, "edit_11"},        {12, "ctrlDateString_12"}, {13, "comboRadio_13"},
            {15, "ctrlFile_15"},    {16, "edit_16"},           {17, "ctrlTimeString_17"}};
        for (const auto &name : names) {
            QWidget *control = card->findControl(1, QString::number(name.first));
            QVERIFY2(control, qPrintable(name.second));
            QCOMPARE(control->objectName(), name.second);
        }
        QCOMPARE(card->findControl(3, "20")->objectName(), QStringLiteral("text_20"));
        QCOMPARE(card->findControl(3, "21")->objectName(), QStringLiteral("text_21"));
        // The Number frame holds its spin box; the Object link is found through its own map.
        QVERIFY(card->findControl(1, "2")->findChild<QWidget *>("dspin_2"));
        QCOMPARE(card->findSelectCtrl(7)->objectName(), QStringLiteral("ctrlObjSet_7"));
        QVERIFY(card->findChild<QLabel *>("ll_14"));
        // A tab the card was not opened with is never searched.
        QVERIFY(!card->findControl(4, "1"));
        QVERIFY(!card->findControl(2, "1"));

        // Loading ends at once for now: Save is ready.
        QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
        QSignalSpy cancelled(card, &recordCard::Cancel);
        card->findChild<QToolButton *>("ctrl_Cancel")->click();
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first(), (QVariantList{Every, -1}));
    });
    QCOMPARE(dbValue("SELECT COUNT(*) FROM t1"), QStringLiteral("0"));
}

void tst_FormModal::valuesInBothForms_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("asRecordId");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    const QString today = QString::number(QDate::currentDate().toJulianDay());
    const QString day = QString::number(QDate(2020, 1, 2).toJulianDay());
    QTest::newRow("number typed") << 2 << ""
                                  << "1234,5"
                                  << "" << false << "1234.50"
                                  << "1234,50";
    QTest::newRow("number set") << 2 << ""
                                << ""
                                << "1.5" << false << "1.50"
                                << "1,50";
    QTest::newRow("number not a number") << 2 << "7"
                                         << ""
                                         << "abc" << false << "0.00"
                                         << "0,00";
    QTest::newRow("empty time") << 17 << ""
                                << ""
                                << "" << false << ""
                                << "00:00";
    QTest::newRow("time") << 17 << ""
                          << ""
                          << "0930" << false << "0930"
                          << "09:30";
    QTest::newRow("combination") << 6 << ""
                                 << ""
                                 << "#a##b#" << false << "#a##b#"
                                 << "a, b";
    QTest::newRow("today") << 3 << ""
                           << ""
                           << "[~today]" << false << today
                           << QDate::currentDate().toString("dd.MM.yyyy");
    QTest::newRow("calendar keeps on empty") << 3 << day << ""
                                             << "" << false << day << "02.01.2020";
    QTest::newRow("calendar keeps on 0") << 3 << day << ""
                                         << "0" << false << day << "02.01.2020";
    QTest::newRow("typed date") << 12 << ""
                                << "" << day << false << day << "02.01.2020";
    QTest::newRow("typed date cleared") << 12 << day << ""
                                        << "0" << false << ""
                                        << "";
    QTest::newRow("object link no number") << 7 << ""
                                           << ""
                                           << "abc" << true << "-1"
                                           << "";
    QTest::newRow("object link") << 7 << ""
                                 << ""
                                 << "1" << true << "1"
                                 << "";
    QTest::newRow("calc plus minus") << 8 << ""
                                     << ""
                                     << "5+-3" << false << "2.00"
                                     << "2.00";
    QTest::newRow("calc minus minus") << 8 << ""
                                      << ""
                                      << "5--3" << false << "8.00"
                                      << "8.00";
    QTest::newRow("switch no variant") << 5 << "y"
                                       << ""
                                       << "zz" << false << "y"
                                       << "y";
    QTest::newRow("drop-down no variant") << 13 << "q"
                                          << ""
                                          << "zz" << false << "p"
                                          << "p";
    QTest::newRow("drop-down any case") << 13 << ""
                                        << ""
                                        << "Q" << false << "q"
                                        << "q";
    QTest::newRow("text drops separators") << 20 << ""
                                           << ""
                                           << " a||b " << false << "ab"
                                           << "ab";
}

void tst_FormModal::valuesInBothForms()
{
    QFETCH(int, fieldId);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, set);
    QFETCH(bool, asRecordId);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    openPlainWindow();
    withCard(Every, {1, 3}, 1, [&](formModal *card) {
        if (!before.isEmpty())
            card->findControlSetValue(fieldId, before, asRecordId, true, false);
        if (!typed.isEmpty()) {
            auto *spin =
                card->findChild<QAbstractSpinBox *>(QStringLiteral("dspin_%1").arg(fieldId));
            spin->setFocus();
            spin->selectAll();
            QTest::keyClicks(spin, typed);
        } else {
            card->findControlSetValue(fieldId, set, asRecordId, true, false);
        }
        bool found = false;
        QCOMPARE(card->getFieldValue(fieldId, &found, true, true, false, false, false, false),
                 stored);
        QVERIFY(found);
        if (!asRecordId)
            QCOMPARE(card->getFieldValue(fieldId, &found, false, false, true, true, true, false),
                     shown);
        // What the card sets is what it keeps for saving.
        if (!typed.isEmpty() || fieldId == 7)
            return;
        if (fieldId == 3 && set == "[~today]")
            QCOMPARE(card->storedValues.value(fieldId), stored);
    });
}

void tst_FormModal::layout()
{
    openPlainWindow();
    withCard(Every, {1, 3}, 1, [&](formModal *card) {
        // A same-line field shares the row of the field before it; only the row's first
        // caption takes the tab's common width.
        QWidget *title = card->findChild<QWidget *>("FieldWidget_10");
        QWidget *password = card->findChild<QWidget *>("FieldWidget_11");
        QCOMPARE(password->parentWidget(), title->parentWidget());
        auto *nameCaption = card->findChild<QLabel *>("QLabel__9__10");
        auto *dayCaption = card->findChild<QLabel *>("QLabel__3__3");
        auto *passwordCaption = card->findChild<QLabel *>("QLabel__1__11");
        QCOMPARE(nameCaption->minimumWidth(), nameCaption->maximumWidth());
        QCOMPARE(nameCaption->maximumWidth(), dayCaption->maximumWidth());
        QVERIFY(passwordCaption->maximumWidth() != nameCaption->maximumWidth());
        // The first field of a page starts a row even when it asks for the same line.
        QWidget *notes = card->findChild<QWidget *>("FieldWidget_20");
        QCOMPARE(notes->parentWidget()->objectName(), QStringLiteral("RowWidget_0"));
        QCOMPARE(card->getTabPage(3)->FindControl("20")->objectName(), QStringLiteral("text_20"));

        // A password shows dots unless it is being typed.
        auto *secret = card->findChild<QLineEdit *>("edit_11");
        QCOMPARE(secret->echoMode(), QLineEdit::Password);
        // The card's own first focus comes late on a busy machine; it must not come between.
        QTRY_COMPARE(card->focusWidget(), card->focusControl);
        secret->setFocus();
        QTRY_COMPARE(secret->echoMode(), QLineEdit::Normal);
        card->findChild<QLineEdit *>("edit_1")->setFocus();
        QTRY_COMPARE(secret->echoMode(), QLineEdit::Password);
    });
    withCard(Plain, {1}, 1, [&](formModal *card) {
        // Without a Text field the rows stay at the top.
        formModalPage *page = card->getTabPage(1);
        QLayout *rows = page->layout();
        QSpacerItem *end = rows->itemAt(rows->count() - 1)->spacerItem();
        QVERIFY(end);
        QCOMPARE(end->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(card->findChild<QWidget *>("FieldWidget_2")->parentWidget()->objectName(),
                 QStringLiteral("RowWidget_1"));
    });
}

void tst_FormModal::sizes_data()
{
    QTest::addColumn<int>("objId");
    QTest::addColumn<QSize>("remembered");
    QTest::newRow("text field") << Every << QSize();
    QTest::newRow("remembered") << Every << QSize(500, 400);
    QTest::newRow("short card") << Plain << QSize();
}

void tst_FormModal::sizes()
{
    QFETCH(int, objId);
    QFETCH(QSize, remembered);
    openPlainWindow();
    if (remembered.isValid())
        m_window->SaveFormSize(QStringLiteral("formModal_%1").arg(objId), remembered);
    const QRect frame = m_window->geometry();
    withCard(objId, {1, 3}, 1, [&](formModal *card) {
        if (remembered.isValid()) {
            QCOMPARE(card->size(), remembered);
            return;
        }
        QCOMPARE(card->width(), frame.width() * 6 / 10);
        if (objId == Every) {
            QVERIFY(card->hasTextField);
            QCOMPARE(card->height(), frame.height() - 2 * m_window->GetTopMargin());
            QCOMPARE(card->x(), (frame.left() + frame.right()) / 2 - card->width() / 2);
        } else {
            QVERIFY(!card->hasTextField);
            QVERIFY(card->height() < frame.height() / 2);
        }
    });
}

void tst_FormModal::focusAfterLayout_data()
{
    QTest::addColumn<int>("objId");
    QTest::addColumn<QString>("control");
    QTest::newRow("first line") << Plain << "edit_1";
    QTest::newRow("number box first") << Every << "edit_1";
}

void tst_FormModal::focusAfterLayout()
{
    QFETCH(int, objId);
    QFETCH(QString, control);
    openPlainWindow();
    withCard(objId, {1}, 1, [&](formModal *card) {
        QCOMPARE(card->focusControl->objectName(), control);
        QTRY_COMPARE(card->focusWidget() ? card->focusWidget()->objectName() : QString(), control);
    });
}

void tst_FormModal::focusWaitsLongerInNetworkWork()
{
    omObject object(5, "Net", 1);
    omField *name = omField::createField(Enums::FT_String, 1, "Name");
    name->tab = 1;
    object.AppendField(name);
    for (bool local : {false, true}) {
        objectHost host;
        host.object = &object;
        host.local = local;
        // Started before the card's own focus timer, so on the same thread it fires first
        // whenever its interval is the shorter, however busy the machine: in network work the
        // focus waits longer than this.
        QPointer<QLineEdit> edit;
        bool probed = false;
        bool selectedAtProbe = false;
        QTimer probe;
        probe.setSingleShot(true);
        probe.setTimerType(Qt::PreciseTimer);
        connect(&probe, &QTimer::timeout, this, [&] {
            probed = true;
            selectedAtProbe = edit && edit->hasSelectedText();
        });
        if (!local)
            probe.start(300);
        formModal card(&host, -1, 5, {1}, 1, false, false, false);
        card.Init(-1, false, true, true, {});
        card.findControlSetValue(1, "abc", false, false, false);
        edit = card.findChild<QLineEdit *>("edit_1");
        QVERIFY(edit);
        if (local) {
            QTRY_VERIFY(edit->hasSelectedText());
        } else {
            QTRY_VERIFY(probed);
            QVERIFY(!selectedAtProbe);
            QTRY_VERIFY(edit->hasSelectedText());
        }
    }
}

// A card that takes longer to build than the focus waits still selects the value its opener
// puts into the first field once it is built.
void tst_FormModal::slowOpeningKeepsTheSelection()
{
    omObject object(5, "Net", 1);
    omField *name = omField::createField(Enums::FT_String, 1, "Name");
    name->tab = 1;
    object.AppendField(name);
    slowHost host;
    host.object = &object;
    host.local = true;
    formModal card(&host, -1, 5, {1}, 1, false, false, false);
    card.Init(-1, false, true, true, {});
    card.InitWithValues({{1, QStringLiteral("abc")}});
    auto *edit = card.findChild<QLineEdit *>("edit_1");
    QVERIFY(edit);
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasSelectedText(), 20000);
    QCOMPARE(edit->selectedText(), QStringLiteral("abc"));
    QCOMPARE(card.focusWidget(), edit);
}

void tst_FormModal::fileCardNeedsOneFileField()
{
    Settings::WriteKey(Settings::GetGlobalIniPath(), "log", 1);
    openPlainWindow();
    // An object without a File field: no card is made, and the log says why.
    QTimer::singleShot(0, [] { QVERIFY(!QApplication::activeModalWidget()); });
    QVERIFY(QMetaObject::invokeMethod(
        m_window.get(), "openModalSub", Q_ARG(int, -1), Q_ARG(int, NoFile), Q_ARG(int, -1),
        Q_ARG(QList<int>, QList<int>{1}), Q_ARG(int, 1), Q_ARG(bool, false), Q_ARG(int, -1),
        Q_ARG(int, -1), Q_ARG(bool, true)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window->findChildren<formModal *>().isEmpty());
    QVERIFY(m_window->viewTypeStack.size() <= 1);
    QVERIFY(logText().contains(QStringLiteral("No file card for object %1").arg(NoFile)));
    // With exactly one File field the card is made; nothing chosen, it goes without a record.
    formModal::ChooseFiles = [](QWidget *, const QString &, const QString &, const QString &,
                                bool) { return QStringList(); };
    QVERIFY(QMetaObject::invokeMethod(
        m_window.get(), "openModalSub", Q_ARG(int, -1), Q_ARG(int, Every), Q_ARG(int, -1),
        Q_ARG(QList<int>, QList<int>{1}), Q_ARG(int, 1), Q_ARG(bool, false), Q_ARG(int, -1),
        Q_ARG(int, -1), Q_ARG(bool, true)));
    formModal::ChooseFiles = nullptr;
    QVERIFY(!m_window->findChildren<formModal *>().isEmpty());
    QTRY_VERIFY(m_window->findChildren<formModal *>().isEmpty());
    QCOMPARE(dbValue("SELECT count(*) FROM t1"), QStringLiteral("0"));
}

void tst_FormModal::passwordNeverLogged()
{
    Settings::WriteKey(Settings::GetGlobalIniPath(), "log", 1);
    openPlainWindow();
    withCard(Every, {1, 3}, 1, [&](formModal *card) {
        QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
        auto *secret = card->findChild<QLineEdit *>("edit_11");
        secret->setFocus();
        QTest::keyClicks(secret, "Zq9-secret");
        QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), "Bob");
        card->findChild<QToolButton *>("ctrl_Save")->click();
        QVERIFY(!card->isVisible());
    });
    QCOMPARE(dbValue("SELECT f1 || '/' || f11 FROM t1"), QStringLiteral("Bob/Zq9-secret"));
    const QString log = logText();
    QVERIFY(!log.isEmpty());
    QVERIFY(!log.contains(QStringLiteral("Zq9-secret")));
}

void tst_FormModal::answers_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("recId");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("result");

    const QString today = QString::number(QDate::currentDate().toJulianDay());
    const int open = -1;
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    QTest::newRow("read error drops the batch")
        << true << 41 << QStringList{"6:Data read error||m;|||||m;1||;1||+Ann"}
        << QStringList{"6:1,4"} << QStringList{"Data read error"} << false << QStringList{"1="}
        << QStringList() << -1 << open;
    QTest::newRow("item without pair skipped")
        << true << 41 << QStringList{"6:||m;1||;1||+Ann||:2|||||m;4||;3||+5"}
        << QStringList{"6:1,4"} << QStringList() << true << QStringList{"1=Ann", "2=0.00"}
        << QStringList() << -1 << open;
    QTest::newRow("hidden date and switch made valid and saved")
        << true << 41
        << QStringList{"6:||m;1||;1||+Ann|||||m;4||;3||+||:4||+zz", "save", "6:||m;7||;", "10:41"}
        << QStringList{"6:1,4", "6:7", "10"} << QStringList() << false << QStringList{"1=Ann"}
        << QStringList{"3||," + today, "4||,x"} << -1 << accepted;
    QTest::newRow("taken unique value marks its tab")
        << true << 41 << QStringList{"6:||m;1||;1||+Ann", "type:5=A1", "save", "6:||m;7||;5"}
        << QStringList{"6:1,4", "6:7"} << QStringList() << true << QStringList{"5=A1"}
        << QStringList() << 5 << open;
    QTest::newRow("two number clashes save once more")
        << true << -1
        << QStringList{"6:||m;2||;12||;3|||||m;2||;13||;1",
                       "type:5=B",
                       "save",
                       "6:||m;7||;",
                       "9:12||.5||,13||.7",
                       "requests:4",
                       "9:50"}
        << QStringList{"6:2,2", "6:7", "9", "9"} << QStringList() << false
        << QStringList{"12=5", "13=7"} << QStringList{"12||,5", "13||,7", "5||,B"} << -1
        << accepted;
    QTest::newRow("failed save stays open")
        << true << 41
        << QStringList{"6:||m;1||;1||+Ann", "save", "6:||m;7||;", "10:Database operation failed"}
        << QStringList{"6:1,4", "6:7", "10"} << QStringList{"Database operation failed"} << true
        << QStringList{"1=Ann"} << QStringList{"2||,0.00"} << -1 << open;
    QTest::newRow("refused lock") << false << 41
                                  << QStringList{"6:||m;0||;Held by bob|||||m;1||;1||+Ann"}
                                  << QStringList{"6:0,1,4"} << QStringList{"Held by bob"} << false
                                  << QStringList{"1="} << QStringList() << -1 << rejected;
    QTest::newRow("granted lock released once on cancel")
        << false << 41 << QStringList{"6:||m;0||;|||||m;1||;1||+Ann", "cancel", "cancel"}
        << QStringList{"6:0,1,4", "22"} << QStringList() << true << QStringList{"1=Ann"}
        << QStringList() << -1 << rejected;
    QTest::newRow("no lock in local work")
        << true << 41 << QStringList{"6:||m;1||;1||+Ann", "cancel"} << QStringList{"6:1,4"}
        << QStringList() << true << QStringList{"1=Ann"} << QStringList() << -1 << rejected;
}

void tst_FormModal::answers()
{
    QFETCH(bool, local);
    QFETCH(int, recId);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, errors);
    QFETCH(bool, saveEnabled);
    QFETCH(QStringList, values);
    QFETCH(QStringList, saved);
    QFETCH(int, marked);
    QFETCH(int, result);

    const std::unique_ptr<omObject> object = netObject();
    objectHost host;
    host.object = object.get();
    host.local = local;
    formModal card(&host, -1, 5, {1, 2}, 1, false, false, false);
    card.Init(recId, false, true, true, {});
    QSignalSpy requests(&card, &recordCard::RequestData);
    QSignalSpy finished(&card, &QDialog::finished);
    card.LoadData();
    auto *save = card.findChild<QToolButton *>("ctrl_Save");
    for (const QString &step : steps) {
        if (step == "save") {
            save->click();
        } else if (step == "cancel") {
            card.findChild<QToolButton *>("ctrl_Cancel")->click();
        } else if (step.startsWith("requests:")) {
            // The card saves once more on a timer: wait for it rather than for a time.
            QTRY_COMPARE(requests.size(), step.mid(9).toInt());
        } else if (step.startsWith("type:")) {
            const QStringList pair = step.mid(5).split('=');
            QTest::keyClicks(card.findChild<QLineEdit *>("edit_" + pair.at(0)), pair.at(1));
        } else {
            const int colon = step.indexOf(':');
            card.HandleAnswer(step.left(colon).toInt(), step.mid(colon + 1).toUtf8());
        }
    }

    QStringList summaries;
    QString lastSave;
    for (const QVariantList &request : qAsConst(requests)) {
        summaries << summary(request);
        if (request.at(0).toInt() == Enums::RC_Add || request.at(0).toInt() == Enums::RC_Edit)
            lastSave = request.at(1).toString();
        // Only the unlock expects no answer.
        QCOMPARE(request.at(2).toBool(), request.at(0).toInt() != Enums::RC_Unlock);
    }
    QCOMPARE(summaries, sent);
    QCOMPARE(host.errors, errors);
    QCOMPARE(save->isEnabled(), saveEnabled);
    for (const QString &check : values) {
        const QStringList pair = check.split('=');
        QCOMPARE(
            card.getFieldValue(pair.at(0).toInt(), nullptr, true, true, false, false, false, false),
            pair.at(1));
    }
    const QStringList items = lastSave.split("||;").value(2).split("||:", Qt::SkipEmptyParts);
    for (const QString &item : saved)
        QVERIFY2(items.contains(item), qPrintable(lastSave));
    if (marked != -1) {
        QWidget *control = card.findControl(2, QString::number(marked));
        QVERIFY(control->styleSheet().contains("255, 170, 170"));
        QCOMPARE(card.findChild<QTabWidget *>("tabWidget")->currentWidget(), card.getTabWidget(2));
    }
    if (result == -1)
        QVERIFY(finished.isEmpty());
    else
        QCOMPARE(finished.last().at(0).toInt(), result);
}

void tst_FormModal::tellsTheCaller_data()
{
    QTest::addColumn<int>("parentObj");
    QTest::addColumn<int>("recId");
    QTest::addColumn<bool>("returnValues");
    QTest::addColumn<QVariantList>("told");
    QTest::addColumn<int>("saves");

    QTest::newRow("added") << -1 << -1 << false << QVariantList{true, 5, 50, -1} << 1;
    QTest::newRow("edited") << -1 << 41 << false << QVariantList{false, 5, 41, -1} << 1;
    QTest::newRow("child under a parent")
        << 9 << -1 << false << QVariantList{false, 5, -1, 50} << 1;
    QTest::newRow("values returned") << -1 << -1 << true << QVariantList() << 0;
}

void tst_FormModal::tellsTheCaller()
{
    QFETCH(int, parentObj);
    QFETCH(int, recId);
    QFETCH(bool, returnValues);
    QFETCH(QVariantList, told);
    QFETCH(int, saves);
    const std::unique_ptr<omObject> object = netObject();
    objectHost host;
    host.object = object.get();
    formModal card(&host, -1, 5, {1, 2}, 1, false, returnValues, false);
    if (parentObj != -1)
        card.SetMainObjRecId(parentObj, 3);
    card.Init(recId, false, true, true, {});
    QSignalSpy requests(&card, &recordCard::RequestData);
    QSignalSpy callers(&card, qOverload<bool, int, int, int>(&recordCard::UpdateCaller));
    QSignalSpy returned(&card, &recordCard::ReturnValues);
    card.LoadData();
    card.HandleAnswer(Enums::RC_ReadModal,
                      recId == -1 ? "||m;2||;12||;1|||||m;2||;13||;1" : "||m;1||;1||+Ann");
    QTest::keyClicks(card.findChild<QLineEdit *>("edit_1"), "x");
    QVERIFY(card.findChild<QToolButton *>("ctrl_Save")->isEnabled());
    card.findChild<QToolButton *>("ctrl_Save")->click();
    if (!returnValues) {
        card.HandleAnswer(Enums::RC_ReadModal, "||m;7||;");
        card.HandleAnswer(recId == -1 ? Enums::RC_Add : Enums::RC_Edit, recId == -1 ? "50" : "41");
    }
    int sent = 0;
    for (const QVariantList &request : qAsConst(requests)) {
        const Enums::RCode code = request.at(0).value<Enums::RCode>();
        sent += code == Enums::RC_Add || code == Enums::RC_Edit;
    }
    QCOMPARE(sent, saves);
    QCOMPARE(callers.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QCOMPARE(callers.first(), told);
    QCOMPARE(returned.size(), returnValues ? 1 : 0);
    if (returnValues)
        QVERIFY(returned.first().at(1).toStringList().contains("1||,x"));
    QCOMPARE(card.result(), int(QDialog::Accepted));
}

QTEST_MAIN(tst_FormModal)
#include "tst_formmodal.moc"
