// The pages that choose objects and fields on the real road: the object editor of a project
// folder over the real main window, a saved and reopened structure, and the link columns of
// the object's list built from it.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "fieldpagesteps.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omperiodfield.h"
#include "model/omsmsfield.h"
#include "pagehelpers.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/arealist.h"
#include "runtime/workwindow.h"
#include "windowtesthome.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;
using fieldPageSteps::addFromToolbox;

namespace {
const QString Project = QStringLiteral("Shop");

void choose(QDialog *dialog, const QString &box, const QString &text)
{
    auto *combo = find<QComboBox>(dialog, box);
    QVERIFY2(combo, qPrintable(box));
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(box + "=" + text));
    combo->setCurrentIndex(at);
}

void type(QDialog *dialog, const QString &edit, const QString &text)
{
    auto *line = find<QLineEdit>(dialog, edit);
    QVERIFY2(line, qPrintable(edit));
    QTest::keyClicks(line, text);
}

void click(QDialog *dialog, const QString &button)
{
    auto *push = find<QPushButton>(dialog, button);
    QVERIFY2(push, qPrintable(button));
    push->click();
}
} // namespace

class tst_PageChoosersRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fieldsThroughTheEditor();

private:
    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_PageChoosersRoad::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_PageChoosersRoad::init()
{
    windowTestHome::clear();
}

void tst_PageChoosersRoad::cleanup()
{
    windowTestHome::closeDatabase();
}

void tst_PageChoosersRoad::fieldsThroughTheEditor()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 "
                              "TEXT, f4 TEXT)",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 "
                              "INTEGER, f4 INTEGER)"}));
    const QJsonObject customers = object(1, "Customers",
                                         QJsonArray{field(1, 1, "Name"), field(2, 1, "Phone"),
                                                    field(3, 4, "Notes"), field(4, 22, "Photo")});
    const QJsonObject orders = object(2, "Orders",
                                      QJsonArray{field(1, 1, "Ref"), field(2, 5, "At"),
                                                 field(3, 3, "Start"), field(4, 3, "End")});
    QVERIFY(writeStructure(Project, structure(QJsonArray{customers, orders})));
    auto window = openProjectWindow(Project);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == 2)
            list->setCurrentRow(i);
    QCOMPARE(page->selectedOFId, 2);

    QStringList fieldNames;
    QStringList shownFields;
    bool done = false;
    whenModal("modalObjList", [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        addFromToolbox(dialog, Enums::FT_Number);
        auto *decimals = find<QSpinBox>(dialog, "spinNumberDecimals");
        QVERIFY(decimals);
        decimals->selectAll();
        QTest::keyClicks(decimals, "3");
        type(dialog, "editNumberSuffix", " pcs ");

        addFromToolbox(dialog, Enums::FT_Object);
        choose(dialog, "boxObjSource", "Customers");
        QCOMPARE(find<QLineEdit>(dialog, "editObjLinkName")->text(), QStringLiteral("Customers"));
        type(dialog, "editObjInitial", " 1 ");
        click(dialog, "radio_ObjDisplayList");

        addFromToolbox(dialog, Enums::FT_FieldLink);
        choose(dialog, "boxFieldLinkObjLink", "Customers");
        shownFields.clear();
        auto *shown = find<QComboBox>(dialog, "boxFieldLinkField");
        for (int i = 0; i < shown->count(); ++i)
            shownFields << shown->itemText(i);
        choose(dialog, "boxFieldLinkField", "Name");
        click(dialog, "radio_FieldLinkDisplayList");

        addFromToolbox(dialog, Enums::FT_Period);
        choose(dialog, "boxPeriodDate1", "Start");
        choose(dialog, "boxPeriodDate2", "End");
        choose(dialog, "boxPeriodFormat", "Days");

        addFromToolbox(dialog, Enums::FT_SMS);
        type(dialog, "editSmsPhone", " [Customers.Phone] ");
        choose(dialog, "boxSmsText", "Ref");
        choose(dialog, "boxSmsDate", "End");
        choose(dialog, "boxSmsTime", "At");
        click(dialog, "radio_SmsTab2");

        fieldNames = itemTexts(find<QListWidget>(dialog, "listFields"));
        find<QToolButton>(dialog, "ctrl_Save")->click();
        const QPointer<QDialog> closing(dialog);
        QTRY_VERIFY(!closing || !closing->isVisible());
        done = true;
    });
    page->btnOFEdit->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(!page->dialogOpen);
    QCOMPARE(shownFields, (QStringList{"", "Name", "Phone", "Notes"}));
    QCOMPARE(fieldNames, (QStringList{"Ref", "At", "Start", "End", "Number", "Customers", "Name",
                                      "Period", "SMS message"}));
    window.reset();
    windowTestHome::closeDatabase();

    // The reopened project holds what the pages wrote.
    window = openProjectWindow(Project);
    QVERIFY(window);
    omObject *stored = window->FindObj(2);
    QVERIFY(stored);
    QCOMPARE(stored->fields.size(), 9);
    auto *number = dynamic_cast<omNumberField *>(stored->fields.at(4));
    QVERIFY(number);
    QCOMPARE(number->decimals, 3);
    QCOMPARE(number->suffix, QStringLiteral(" pcs "));
    auto *link = dynamic_cast<omObjLinkField *>(stored->fields.at(5));
    QVERIFY(link);
    QCOMPARE(link->name, QStringLiteral("Customers"));
    QCOMPARE(link->objectId, 1);
    QCOMPARE(link->initialValue, QStringLiteral("1"));
    auto *fieldLink = dynamic_cast<omFieldLinkField *>(stored->fields.at(6));
    QVERIFY(fieldLink);
    QCOMPARE(fieldLink->name, QStringLiteral("Name"));
    QCOMPARE(fieldLink->linkFid, link->id);
    QCOMPARE(fieldLink->linkedFid, 1);
    auto *period = dynamic_cast<omPeriodField *>(stored->fields.at(7));
    QVERIFY(period);
    QCOMPARE(period->firstDate, QStringLiteral("3"));
    QCOMPARE(period->secondDate, QStringLiteral("4"));
    QCOMPARE(period->periodDisplay, int(Enums::PD_Days));
    auto *sms = dynamic_cast<omSMSField *>(stored->fields.at(8));
    QVERIFY(sms);
    QCOMPARE(sms->phoneSource, QStringLiteral("[Customers.Phone]"));
    QCOMPARE(sms->textFid, 1);
    QCOMPARE(sms->dateFid, 4);
    QCOMPARE(sms->timeFid, 2);
    QCOMPARE(sms->resultFid, -1);
    QCOMPARE(sms->tab, 2);

    // A record added through the engine shows the customer's name through both links.
    window->sendRequest(Enums::RC_Add, QByteArrayLiteral("1||;t1||;1||,Ann||:2||,555||;||;key"));
    const QByteArray order =
        QStringLiteral("2||;t2||;1||,A-1||:%1||,1||;||;key").arg(link->id).toUtf8();
    window->sendRequest(Enums::RC_Add, order);
    // The SMS field has no gateway yet: its window says so once, in one box.
    boxAnswerer boxes({"OK"});
    window->openSdiForm(2, -1, QString(), false);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.at(0).endsWith("|SMS message: Field \"Gateway\" not set."),
             qPrintable(boxes.seen.at(0)));
    auto *sdi = qobject_cast<workWindow *>(window->formWindows.value(2));
    QVERIFY(sdi);
    QTRY_VERIFY(sdi->CurrentRecordId() > 0);
    QTableView *table = sdi->findChild<areaList *>()->Table();
    QTRY_COMPARE(table->model()->rowCount(), 1);
    QStringList headers;
    QStringList cells;
    for (int c = 0; c < table->model()->columnCount(); ++c) {
        headers << table->model()->headerData(c, Qt::Horizontal).toString();
        cells << table->model()->index(0, c).data().toString();
    }
    const int linkColumn = headers.indexOf("Customers");
    const int nameColumn = headers.indexOf("Name");
    QVERIFY2(linkColumn >= 0 && nameColumn >= 0, qPrintable(headers.join('|')));
    QCOMPARE(cells.at(linkColumn), QStringLiteral("Ann"));
    QCOMPARE(cells.at(nameColumn), QStringLiteral("Ann"));
}

QTEST_MAIN(tst_PageChoosersRoad)
#include "tst_pagechoosersroad.moc"
