// Document templates: the rules that need no window, the template name dialog, the designer's
// template manager and the documents dialog of the control-mode lists, over the real main
// window and a project folder; the road from a new template to a document request runs with
// the LibreOffice of the machine.
#include "core/officesuites.h"
#include "core/requestdispatcher.h"
#include "core/templaterules.h"
#include "designer/modaltemplate.h"
#include "designer/modaltemplatesmanager.h"
#include "designerwindow.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "runtime/arealist.h"
#include "runtime/avlistlink.h"
#include "runtime/avlistresult.h"
#include "runtime/modaldocuments.h"
#include "runtime/workwindow.h"
#include "storage/odftemplate.h"
#include "widgets/modalname.h"
#include "widgets/panelprogress.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

Q_DECLARE_METATYPE(officeSuites)

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Docs");
constexpr int Clients = 1;
constexpr int Dots = 2;
constexpr int AllClients = 10;
constexpr int Totals = 11;

officeSuites suites(int word, int excel, int outlook, bool oo, bool lo)
{
    officeSuites found;
    found.wordVer = word;
    found.excelVer = excel;
    found.outlookVer = outlook;
    found.ooInstalled = oo;
    found.libreOffice = lo;
    return found;
}

// "Clients" with Bob; an object named ".."; the list form "All clients" and the result form
// "Totals" over the clients.
void makeProject()
{
    const QJsonObject name = field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}});
    QJsonObject list{{"t", 1},
                     {"id", AllClients},
                     {"n", "All clients"},
                     {"oid", Clients},
                     {"FF", QJsonArray{QJsonObject{{"id", 1}, {"t", 1}, {"l", 1}}}}};
    omFormRes totals(Totals, QStringLiteral("Totals"), Clients);
    omFormResField *column = omFormResField::createField(Enums::FT_String, 1);
    totals.fields << QSharedPointer<omFormResField>(column);
    QJsonObject result = totals.ToJsonObject();
    result.insert("t", Enums::FormT_Result);
    QJsonObject json =
        structure(QJsonArray{object(Clients, "Clients", QJsonArray{name}),
                             object(Dots, "..", QJsonArray{field(1, Enums::FT_String, "Name")})},
                  QJsonArray{list, result});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,10,11");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "INSERT INTO t1 (f1) VALUES ('Bob')",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
}

QString templatesOf(const QString &element)
{
    return folder(Project) + QLatin1Char('/') + element;
}

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QStringList texts(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

QListWidgetItem *itemOf(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// A double click as the user makes it: the first click selects, the second opens.
void doubleClick(QListWidget *list, QListWidgetItem *item)
{
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The action of the list's menu with the text.
QAction *menuAction(QWidget *dialog, const QString &text)
{
    for (QAction *action : dialog->findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The visible dialog of the kind, null for none.
template <typename T> T *shown(QWidget *window)
{
    for (T *dialog : window->findChildren<T *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Catches the files and folders handed to the desktop's URL handler.
class urlCatcher : public QObject
{
    Q_OBJECT
public:
    urlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~urlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// The network worker of served work that never answers: the tests give the answers.
class idleWorker : public QObject
{
    Q_OBJECT
public:
    QList<QPair<Enums::RCode, QByteArray>> requests;

public slots:
    void request(Enums::RCode code, QByteArray data, bool) { requests.append({code, data}); }
    void clearConnectionParams() {}
};
} // namespace

class tst_Templates : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void safeNames_data();
    void safeNames();
    void kinds_data();
    void kinds();
    void serverList();
    void localCopies_data();
    void localCopies();
    void versionText_data();
    void versionText();
    void detectionByPath();
    void odfTemplates();

    void typeList();
    void nameDialogChecks();
    void managerLists();
    void managerFolders();
    void managerFailures();
    void elementNamedDotDot();
    void serverAnswers();
    void keptOpenUnderTheOverlay();
    void answerWhileClosedEndsOverlay();
    void failedListEndsOverlay_data();
    void failedListEndsOverlay();
    void documentsNotMadeFromLists_data();
    void documentsNotMadeFromLists();
    void templateRoad();

private:
    sdiObjects *designerAt(int id);
    // The manager of the element, opened from the designer's Templates button.
    modalTemplatesManager *openManager(int id);
    // The window of the object or form, shown from its navigation button.
    workWindow *openWindow(int id);
    // A fresh project whose element id has the template "Offer" in folder, and the list
    // listName of its window once the Documents button shows.
    areaListBase *listWithOffer(int id, const QString &folder, const QString &listName,
                                const officeSuites &office);
    QListWidget *managerList(modalTemplatesManager *manager) const
    {
        return manager->findChild<QListWidget *>("listTemplates");
    }
};

void tst_Templates::initTestCase()
{
    // The other test programs look for no suite; this one looks for the real one.
    officeDetection::SetProgram(QStringLiteral("soffice"));
    setUpOnce();
}

void tst_Templates::init()
{
    // The window tests open the project themselves; the rules need none.
    QDir(root()).removeRecursively();
}

void tst_Templates::cleanup()
{
    closeWindow();
}

sdiObjects *tst_Templates::designerAt(int id)
{
    sdiObjects *page = showDesigner(*m_window);
    if (!page)
        return nullptr;
    auto *list = page->findChild<QListWidget *>("listObjForm");
    QListWidgetItem *item = sdiObjects::findListWidgetItem(list, id);
    if (!item)
        return nullptr;
    list->setCurrentItem(item);
    return page->selectedOFId == id ? page : nullptr;
}

modalTemplatesManager *tst_Templates::openManager(int id)
{
    sdiObjects *page = designerAt(id);
    if (!page)
        return nullptr;
    page->btnOFTemplates->click();
    return shown<modalTemplatesManager>(m_window.get());
}

workWindow *tst_Templates::openWindow(int id)
{
    auto *tool = m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(id));
    if (!tool)
        return nullptr;
    tool->click();
    auto *window = qobject_cast<workWindow *>(m_window->formWindows.value(id));
    auto *list = window ? window->findChild<areaListBase *>() : nullptr;
    if (!list ||
        !QTest::qWaitFor([list] { return list->Table()->model()->rowCount() > 0; }, TIRN_TRY_MS))
        return nullptr;
    return window;
}

areaListBase *tst_Templates::listWithOffer(int id, const QString &folder, const QString &listName,
                                           const officeSuites &office)
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(office);
    touch(templatesOf(folder) + "/Offer.dotx");
    m_window->findChild<sdiObjects *>()->processOFTemplates(Project);
    workWindow *window = openWindow(id);
    auto *area = window ? window->findChild<areaListBase *>(listName) : nullptr;
    auto *documents = area ? area->findChild<QToolButton *>("btn_Documents") : nullptr;
    if (!documents || !QTest::qWaitFor([documents] { return documents->isVisible(); }, TIRN_TRY_MS))
        return nullptr;
    return area;
}

void tst_Templates::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "Invoice" << true;
    QTest::newRow("dots inside") << "sales.east" << true;
    QTest::newRow("blank inside") << "Offer 2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("colon") << "a:b" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("escape") << QString("a") + QChar(0x1b) << false;
}

void tst_Templates::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(templateRules::IsSafeName(name), safe);
}

void tst_Templates::kinds_data()
{
    QTest::addColumn<officeSuites>("found");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("nothing") << suites(-1, -1, -1, false, false) << QStringList();
    QTest::newRow("Word 16, Excel 11")
        << suites(16, 11, -1, false, false)
        << QStringList{"2 Microsoft Word .dotx 1", "3 Microsoft Excel .xlt 2"};
    QTest::newRow("version 0 offers nothing") << suites(0, 0, 0, false, false) << QStringList();
    QTest::newRow("Word 11, Excel 12, Outlook")
        << suites(11, 12, 14, false, false)
        << QStringList{"1 Microsoft Word .dot 1", "4 Microsoft Excel .xltx 2",
                       "7 Microsoft Outlook .oft 5"};
    QTest::newRow("LibreOffice") << suites(-1, -1, -1, true, true)
                                 << QStringList{"5 LibreOffice Writer .ott 3",
                                                "6 LibreOffice Calc .ots 4"};
    QTest::newRow("OpenOffice") << suites(-1, -1, -1, true, false)
                                << QStringList{"5 OpenOffice Writer .ott 3",
                                               "6 OpenOffice Calc .ots 4"};
}

void tst_Templates::kinds()
{
    QFETCH(officeSuites, found);
    QFETCH(QStringList, entries);
    QStringList got;
    for (const templateRules::kind &kind : templateRules::Kinds(found)) {
        got << QStringLiteral("%1 %2 %3 %4")
                   .arg(kind.value)
                   .arg(kind.product, kind.extension)
                   .arg(kind.type);
        QVERIFY2(QFile::exists(kind.icon), qPrintable(kind.icon));
    }
    QCOMPARE(got, entries);
}

void tst_Templates::serverList()
{
    const officeSuites word = suites(16, -1, -1, false, false);
    const QByteArray answer("7||;Offer.dotx:20240101120000||:Memo.ott:20240101120000:letters");
    templateRules::serverList list = templateRules::ParseServerList(answer, 7, word);
    QVERIFY(list.valid);
    QCOMPARE(list.all.values(QString()), QStringList{"Offer.dotx"});
    QCOMPARE(list.all.values("letters"), QStringList{"Memo.ott"});
    QCOMPARE(list.usable.values(QString()), QStringList{"Offer.dotx"});
    QVERIFY(list.usable.values("letters").isEmpty());
    // A zero byte ends the answer.
    QVERIFY(templateRules::ParseServerList(answer + QByteArray("\0||:x.ott:1", 11), 7, word)
                .stamps.size() == 2);

    QVERIFY(!templateRules::ParseServerList(answer, 8, word).valid);
    QVERIFY(!templateRules::ParseServerList("7||;a.ott:1||;b.ott:2", 7, word).valid);
    QVERIFY(!templateRules::ParseServerList("7||;", 7, word).valid);
    QVERIFY(!templateRules::ParseServerList("x||;a.ott:1", 0, word).valid);

    // Names that would leave the folder are skipped; so are entries of another shape.
    list = templateRules::ParseServerList(
        "7||;..:1||:ok.ott:1:..||:a\\b.ott:1||:ok.ott:1:a/b||:one||:a:b:c:d||:good.ott:1:s", 7,
        word);
    QVERIFY(list.valid);
    QCOMPARE(list.stamps.keys(), (QList<QPair<QString, QString>>{{"s", "good.ott"}}));
}

void tst_Templates::localCopies_data()
{
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("keep");
    QTest::newRow("same time") << "20240101120000" << 0 << true;
    QTest::newRow("an hour later") << "20240101120000" << 3600 << true;
    QTest::newRow("an hour earlier") << "20240101120000" << -3600 << true;
    QTest::newRow("a second later") << "20240101120000" << 1 << false;
    QTest::newRow("a second short of an hour") << "20240101120000" << 3599 << false;
    QTest::newRow("a stamp that is no time") << "soon" << 500 << true;
}

void tst_Templates::localCopies()
{
    QFETCH(QString, stamp);
    QFETCH(int, offset);
    QFETCH(bool, keep);
    const templateRules::serverList list = templateRules::ParseServerList(
        QStringLiteral("7||;a.ott:%1:sub").arg(stamp).toUtf8(), 7, officeSuites());
    const QDateTime at = QDateTime(QDate(2024, 1, 1), QTime(12, 0)).addSecs(offset);
    QCOMPARE(templateRules::KeepLocalCopy(list, "sub", "a.ott", at), keep);
    // Unlisted, in another folder or under another name: gone.
    QVERIFY(!templateRules::KeepLocalCopy(list, QString(), "a.ott", at));
    QVERIFY(!templateRules::KeepLocalCopy(list, "sub", "b.ott", at));
}

void tst_Templates::versionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("oo");
    QTest::addColumn<bool>("lo");
    QTest::newRow("LibreOffice") << "LibreOffice 7.4.7.2 40(Build:2)\n" << true << true;
    QTest::newRow("OpenOffice") << "Apache OpenOffice 4.1.14" << true << false;
    QTest::newRow("something else") << "soffice: command not found" << false << false;
    QTest::newRow("nothing") << "" << false << false;
}

void tst_Templates::versionText()
{
    QFETCH(QString, text);
    QFETCH(bool, oo);
    QFETCH(bool, lo);
    const officeSuites found = officeDetection::FromVersionText(text);
    QCOMPARE(found.ooInstalled, oo);
    QCOMPARE(found.libreOffice, lo);
    QCOMPARE(found.wordVer, -1);
    QCOMPARE(found.excelVer, -1);
    QCOMPARE(found.outlookVer, -1);
}

void tst_Templates::detectionByPath()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QByteArray path = qgetenv("PATH");
    const auto script = [&bin](const QByteArray &body) {
        QFile file(bin.filePath("soffice"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    qputenv("PATH", bin.path().toLocal8Bit());
    QVERIFY(!officeDetection::Detect().ooInstalled);
    script("echo 'Apache OpenOffice 4.1.14'");
    officeSuites found = officeDetection::Detect();
    QVERIFY(found.ooInstalled);
    QVERIFY(!found.libreOffice);
    script("echo 'LibreOffice 7.4'; exit 1");
    found = officeDetection::Detect();
    qputenv("PATH", path);
    QVERIFY(!found.ooInstalled);
}

void tst_Templates::odfTemplates()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString writer = dir.filePath("a.ott");
    QVERIFY(odfTemplate::Write(writer, Enums::TT_Writer));
    QFile file(writer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(200);
    // The type comes first, stored, where readers look for it.
    QCOMPARE(head.left(2), QByteArray("PK"));
    QCOMPARE(head.mid(30, 8), QByteArray("mimetype"));
    QVERIFY(head.mid(38).startsWith("application/vnd.oasis.opendocument.text-template"));
    QVERIFY(odfTemplate::Write(dir.filePath("b.ots"), Enums::TT_Calc));
    // An existing file is never replaced; a kind it cannot write leaves nothing behind.
    QVERIFY(!odfTemplate::Write(writer, Enums::TT_Calc));
    QVERIFY(!odfTemplate::Write(dir.filePath("c.dotx"), Enums::TT_Word));
    QVERIFY(!QFile::exists(dir.filePath("c.dotx")));
    QVERIFY(!odfTemplate::Write(dir.filePath("missing/d.ott"), Enums::TT_Writer));
}

void tst_Templates::typeList()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(suites(16, 11, -1, false, false));
    modalTemplate dialog(m_window.get(), "Clients", QString());
    auto *types = dialog.findChild<QComboBox *>("boxTemplateType");
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->itemText(0), QStringLiteral("Microsoft Word"));
    QCOMPARE(types->itemText(1), QStringLiteral("Microsoft Excel"));
    QCOMPARE(types->currentIndex(), 0);
    QStringList created;
    connect(&dialog, &modalTemplate::CreateTemplate, this,
            [&created](Enums::TemplateType type, const QString &path) {
                created << QString::number(type) + QLatin1Char(' ') + path;
            });
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>("editName"), "  Invoice ");
    dialog.findChild<QToolButton *>("ctrl_Save")->click();
    QCOMPARE(created, QStringList{"1 " + QDir::toNativeSeparators(templatesOf("Clients") +
                                                                  "/Invoice.dotx")});
    QVERIFY(!dialog.isVisible());
    // The templates folder is made for the file; the file is not.
    QVERIFY(QFileInfo(templatesOf("Clients")).isDir());
    QVERIFY(!QFile::exists(templatesOf("Clients") + "/Invoice.dotx"));

    // Nothing detected: an empty list, and Save stays without a word.
    m_window->SetOfficeSuites(officeSuites());
    modalTemplate none(m_window.get(), "Clients", QString());
    QCOMPARE(none.findChild<QComboBox *>("boxTemplateType")->count(), 0);
    int nothing = 0;
    connect(&none, &modalTemplate::CreateTemplate, this, [&nothing] { ++nothing; });
    none.show();
    QTest::keyClicks(none.findChild<QLineEdit *>("editName"), "Invoice");
    boxAnswerer boxes({});
    none.findChild<QToolButton *>("ctrl_Save")->click();
    QTest::qWait(50);
    QVERIFY(none.isVisible());
    QCOMPARE(nothing, 0);
    QVERIFY(boxes.seen.isEmpty());
}

void tst_Templates::nameDialogChecks()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(suites(-1, 12, -1, false, false));
    touch(templatesOf("Clients") + "/Offer.xltx");
    touch(templatesOf("Clients") + "/Other.xltx");

    // A name taken by a file: a warning, and the dialog stays for another.
    modalTemplate create(m_window.get(), "Clients", QString());
    int created = 0;
    connect(&create, &modalTemplate::CreateTemplate, this, [&created] { ++created; });
    create.show();
    auto *name = create.findChild<QLineEdit *>("editName");
    QTest::keyClicks(name, "Offer");
    {
        boxAnswerer boxes({"OK"});
        create.findChild<QToolButton *>("ctrl_Save")->click();
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen.at(0).endsWith("|Template with the same name already exists."));
    }
    QVERIFY(create.isVisible());
    QCOMPARE(created, 0);
    // A name that would leave the folder is marked, not used.
    for (const QString wrong : {"../Offer", "a:b", "   "}) {
        name->clear();
        QTest::keyClicks(name, wrong);
        QVERIFY2(name->styleSheet().contains("rgb(255, 170, 170)"), qPrintable(wrong));
        create.findChild<QToolButton *>("ctrl_Save")->click();
        QCOMPARE(created, 0);
    }
    QVERIFY(create.isVisible());

    // Renaming keeps the old suffix on every attempt.
    modalTemplate rename(m_window.get(), "Clients", QString());
    rename.Init(templatesOf("Clients") + "/Offer.xltx");
    QVERIFY(!rename.findChild<QComboBox *>("boxTemplateType")->isEnabled());
    QCOMPARE(rename.findChild<QLineEdit *>("editName")->text(), QStringLiteral("Offer"));
    QSignalSpy renamed(&rename, &modalTemplate::RenameTemplate);
    rename.show();
    {
        boxAnswerer boxes({"OK"});
        rename.findChild<QToolButton *>("ctrl_Save")->click();
        QCOMPARE(boxes.seen.size(), 1);
    }
    name = rename.findChild<QLineEdit *>("editName");
    name->clear();
    QTest::keyClicks(name, "Offer 2");
    rename.findChild<QToolButton *>("ctrl_Save")->click();
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(0).toString(),
             QDir::toNativeSeparators(templatesOf("Clients") + "/Offer 2.xltx"));
}

void tst_Templates::managerLists()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(suites(11, -1, -1, false, false));
    touch(templatesOf("Clients") + "/b.dot");
    touch(templatesOf("Clients") + "/A.DOT");
    touch(templatesOf("Clients") + "/c.dotx");
    touch(templatesOf("Clients") + "/.hidden.dot");
    touch(templatesOf("Clients") + "/zeta/x.dot");
    modalTemplatesManager *manager = openManager(Clients);
    QVERIFY(manager);
    QListWidget *list = managerList(manager);
    QCOMPARE(texts(list), (QStringList{"zeta", "A", "b"}));
    // An object's manager makes no sub-folders.
    QVERIFY(!manager->findChild<QToolButton *>("btn_CreateDir")->isEnabled());
    auto *edit = manager->findChild<QToolButton *>("btn_Edit");
    list->setCurrentItem(itemOf(list, "zeta"));
    QVERIFY(!edit->isEnabled());
    list->setCurrentItem(itemOf(list, "A"));
    QVERIFY(edit->isEnabled());

    // Edit hands the template to the desktop; Explorer the folder, as file URLs.
    urlCatcher catcher;
    touch(templatesOf("Clients") + "/zeta/#1 50%?.dot");
    edit->click();
    manager->findChild<QToolButton *>("btn_Explorer")->click();
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls.at(0).toLocalFile(), templatesOf("Clients") + "/A.DOT");
    QCOMPARE(catcher.urls.at(1).toLocalFile(), templatesOf("Clients"));

    // A double click enters a folder; ".." leads back.
    doubleClick(list, itemOf(list, "zeta"));
    QCOMPARE(texts(list), (QStringList{"..", "#1 50%?", "x"}));
    list->setCurrentItem(itemOf(list, "#1 50%?"));
    edit->click();
    QCOMPARE(catcher.urls.at(2).toLocalFile(), templatesOf("Clients") + "/zeta/#1 50%?.dot");
    list->setCurrentItem(list->item(0));
    QVERIFY(!edit->isEnabled());
    doubleClick(list, list->item(0));
    QCOMPARE(texts(list), (QStringList{"zeta", "A", "b"}));
    manager->reject();
}

void tst_Templates::managerFolders()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(officeSuites());
    touch(templatesOf("All clients") + "/sales.east/a.ott");
    touch(templatesOf("All clients") + "/sales.east/deep/b.ott");
    touch(templatesOf("All clients") + "/keep/c.ott");
    touch(templatesOf("All clients") + "/any.txt");
    modalTemplatesManager *manager = openManager(AllClients);
    QVERIFY(manager);
    QListWidget *list = managerList(manager);
    // Nothing detected: every file shows, a file of no template kind without icon.
    QCOMPARE(texts(list), (QStringList{"keep", "sales.east", "any"}));
    QVERIFY(itemOf(list, "any")->icon().isNull());
    auto *directory = manager->findChild<QToolButton *>("btn_CreateDir");
    QVERIFY(directory->isEnabled());

    // A new sub-folder, named as the name dialog allows.
    directory->click();
    auto *name = shown<modalName>(m_window.get());
    QVERIFY(name);
    QTest::keyClicks(name->findChild<QLineEdit *>("editName"), "a:b");
    name->findChild<QToolButton *>("ctrl_Save")->click();
    QVERIFY(name->isVisible());
    name->findChild<QLineEdit *>("editName")->clear();
    QTest::keyClicks(name->findChild<QLineEdit *>("editName"), "new");
    name->findChild<QToolButton *>("ctrl_Save")->click();
    QTRY_COMPARE(texts(list), (QStringList{"keep", "new", "sales.east", "any"}));
    QVERIFY(itemOf(list, "new")->isSelected());

    // Renamed through the list's menu action.
    list->setCurrentItem(itemOf(list, "sales.east"));
    QAction *rename = menuAction(manager, "Rename");
    QAction *remove = menuAction(manager, "Delete");
    QVERIFY(rename && remove);
    rename->trigger();
    name = shown<modalName>(m_window.get());
    QVERIFY(name);
    QCOMPARE(name->findChild<QLineEdit *>("editName")->text(), QStringLiteral("sales.east"));
    name->findChild<QLineEdit *>("editName")->clear();
    QTest::keyClicks(name->findChild<QLineEdit *>("editName"), "sales.west");
    name->findChild<QToolButton *>("ctrl_Save")->click();
    QTRY_VERIFY(itemOf(list, "sales.west"));
    QVERIFY(QFile::exists(templatesOf("All clients") + "/sales.west/deep/b.ott"));
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(),
             templatesOf("All clients") + "/sales.west");

    // Deleting a folder removes its tree and only its item.
    boxAnswerer boxes({"Delete"});
    remove->trigger();
    QCOMPARE(boxes.seen, QStringList{"Directory deletion|Delete directory <b>sales.west</b>?"});
    QVERIFY(!QFileInfo::exists(templatesOf("All clients") + "/sales.west"));
    QCOMPARE(texts(list), (QStringList{"keep", "new", "any"}));
    QVERIFY(QFile::exists(templatesOf("All clients") + "/keep/c.ott"));

    // Only at the top level.
    list->setCurrentItem(itemOf(list, "keep"));
    manager->findChild<QToolButton *>("btn_Edit")->click();
    QVERIFY(!manager->findChild<QToolButton *>("btn_Edit")->isEnabled());
    doubleClick(list, itemOf(list, "keep"));
    QCOMPARE(texts(list), (QStringList{"..", "c"}));
    QVERIFY(!directory->isEnabled());
    manager->reject();
}

void tst_Templates::managerFailures()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(officeSuites());
    touch(templatesOf("All clients") + "/old.ott");
    touch(root() + "/outside/keep.ott");
    QVERIFY(QFile::link(root() + "/outside", templatesOf("All clients") + "/gone"));
    modalTemplatesManager *manager = openManager(AllClients);
    QVERIFY(manager);
    QListWidget *list = managerList(manager);
    QCOMPARE(texts(list), (QStringList{"gone", "old"}));
    QAction *rename = menuAction(manager, "Rename");
    QAction *remove = menuAction(manager, "Delete");
    // What went away on the disk behind the list cannot be renamed or deleted.
    QVERIFY(QFile::remove(templatesOf("All clients") + "/old.ott"));
    list->setCurrentItem(itemOf(list, "old"));
    rename->trigger();
    auto *name = shown<modalTemplate>(m_window.get());
    QVERIFY(name);
    name->findChild<QLineEdit *>("editName")->clear();
    QTest::keyClicks(name->findChild<QLineEdit *>("editName"), "new");
    {
        boxAnswerer boxes({"OK"});
        name->findChild<QToolButton *>("ctrl_Save")->click();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen.at(0).endsWith("|Cannot rename file"));
    }
    QCOMPARE(texts(list), (QStringList{"gone", "old"}));

    // A link out of the folder is never followed.
    list->setCurrentItem(itemOf(list, "gone"));
    {
        boxAnswerer boxes({"Delete", "OK"});
        remove->trigger();
        QTRY_COMPARE(boxes.seen.size(), 2);
        QVERIFY(boxes.seen.at(1).endsWith("|Cannot delete directory"));
    }
    QCOMPARE(texts(list), (QStringList{"gone", "old"}));
    QVERIFY(QFile::exists(root() + "/outside/keep.ott"));

    // A kind it cannot write is told, and no file is left.
    m_window->SetOfficeSuites(suites(16, -1, -1, false, false));
    manager->findChild<QToolButton *>("btn_Create")->click();
    name = shown<modalTemplate>(m_window.get());
    QVERIFY(name);
    QTest::keyClicks(name->findChild<QLineEdit *>("editName"), "Letter");
    {
        boxAnswerer boxes({"OK"});
        name->findChild<QToolButton *>("ctrl_Save")->click();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen.at(0).endsWith("|A template of this kind cannot be created here."));
    }
    QVERIFY(!QFileInfo::exists(templatesOf("All clients") + "/Letter.dotx"));
    manager->reject();
}

void tst_Templates::elementNamedDotDot()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(officeSuites());
    // Were ".." taken as a folder, the manager would show the projects root.
    touch(root() + "/outside.ott");
    modalTemplatesManager *manager = openManager(Dots);
    QVERIFY(manager);
    QCOMPARE(managerList(manager)->count(), 0);
    urlCatcher catcher;
    manager->findChild<QToolButton *>("btn_Explorer")->click();
    QVERIFY(catcher.urls.isEmpty());
    manager->reject();
    QVERIFY(QFile::exists(root() + "/outside.ott"));
    QVERIFY(QFileInfo(folder(Project)).isDir());
}

void tst_Templates::serverAnswers()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(suites(16, -1, -1, false, false));
    struct windowCase
    {
        int id;
        QString folder;
        QString listName;
    };
    const QList<windowCase> cases{{Clients, "Clients", "areaList"},
                                  {AllClients, "All clients", "avListLink"},
                                  {Totals, "Totals", "avListResult"}};
    QList<workWindow *> windows;
    for (const windowCase &one : cases) {
        // A template on the disk lets the Documents button show.
        touch(templatesOf(one.folder) + "/Offer.dotx");
        touch(templatesOf(one.folder) + "/Stale.dotx");
        touch(templatesOf(one.folder) + "/letters/Memo.ott");
        touch(templatesOf(one.folder) + "/letters/Old.ott");
    }
    m_window->findChild<sdiObjects *>()->processOFTemplates(Project);
    for (const windowCase &one : cases) {
        workWindow *window = openWindow(one.id);
        QVERIFY2(window, qPrintable(one.listName));
        windows << window;
    }
    idleWorker worker;
    m_window->WorkThroughWorker(&worker);
    for (int i = 0; i < cases.size(); ++i) {
        const windowCase &one = cases.at(i);
        // The answer goes to the window on screen.
        m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(one.id))->click();
        auto *window = qobject_cast<workWindow *>(m_window->formWindows.value(one.id));
        QCOMPARE(window, windows.at(i));
        QTRY_VERIFY(window->isVisible());
        const QDateTime stamp(QDate(2024, 1, 1), QTime(12, 0));
        // Modified an hour off its stamp, a copy stays; a second off, it goes.
        QVERIFY(usefulFunctions::s_pInstance->SetFileTime(
            QFile::encodeName(templatesOf(one.folder) + "/Offer.dotx"), stamp.addSecs(3600)));
        QVERIFY(usefulFunctions::s_pInstance->SetFileTime(
            QFile::encodeName(templatesOf(one.folder) + "/letters/Memo.ott"), stamp.addSecs(1)));
        auto *area = window->findChild<areaListBase *>(one.listName);
        QVERIFY2(area, qPrintable(one.listName));
        auto *documents = area->findChild<QToolButton *>("btn_Documents");
        QVERIFY(!documents->isHidden());
        worker.requests.clear();
        documents->click();
        modalDocuments *dialog = area->DocumentsDialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(dialog->findChild<panelProgress *>()->isVisible());
        const QPair<Enums::RCode, QByteArray> asked(Enums::RC_Templates,
                                                    QByteArray::number(one.id));
        QTRY_VERIFY(worker.requests.contains(asked));
        auto *list = dialog->findChild<QListWidget *>("listDocuments");

        // Answers for another element or of another shape change nothing.
        window->HandleAnswer(Enums::RC_Templates,
                             QByteArray::number(one.id + 100) + "||;Offer.dotx:20240101120000");
        window->HandleAnswer(Enums::RC_Templates,
                             QByteArray::number(one.id) + "||;a.ott:1||;b.ott:2");
        QCOMPARE(list->count(), 0);
        QVERIFY(QFile::exists(templatesOf(one.folder) + "/Stale.dotx"));

        window->HandleAnswer(Enums::RC_Templates,
                             QByteArray::number(one.id) +
                                 "||;Offer.dotx:20240101120000||:Memo.ott:20240101120000:letters"
                                 "||:../x.ott:20240101120000");
        QVERIFY2(!dialog->findChild<panelProgress *>()->isVisible(), qPrintable(one.listName));
        QCOMPARE(texts(list), QStringList{"Offer"});
        QVERIFY(QFile::exists(templatesOf(one.folder) + "/Offer.dotx"));
        QVERIFY(!QFile::exists(templatesOf(one.folder) + "/Stale.dotx"));
        QVERIFY(!QFile::exists(templatesOf(one.folder) + "/letters/Memo.ott"));
        QVERIFY(!QFile::exists(templatesOf(one.folder) + "/letters/Old.ott"));
        QVERIFY(!QFile::exists(folder(Project) + "/x.ott"));

        // ".dotx" prints; the sub-folder lists Memo, grey: no Writer here.
        list->setCurrentRow(0);
        auto *printSend = dialog->findChild<QToolButton *>("ctrl_PrintSend");
        QVERIFY(printSend->isEnabled());
        QCOMPARE(printSend->text(), QStringLiteral("Print"));
        dialog->subDir = "letters";
        dialog->ShowRemoteTemplates();
        QCOMPARE(texts(list), QStringList{"Memo"});
        QCOMPARE(list->item(0)->foreground().color(), QColor(Qt::gray));

        // The print button sends the server's name; the list form passes the sub-folder on.
        dialog->subDir.clear();
        dialog->ShowRemoteTemplates();
        list->setCurrentRow(0);
        const bool listForm = one.listName == "avListLink";
        QSignalSpy spy(area, listForm ? SIGNAL(ExportToOffice(QString, bool, QString))
                                      : SIGNAL(ExportToOffice(QString, bool)));
        QVERIFY(spy.isValid());
        dialog->subDir = "letters";
        {
            boxAnswerer boxes({"OK"});
            printSend->click();
            // Only the result form makes documents; the others say so.
            QTRY_COMPARE(boxes.seen.size(), one.listName == "avListResult" ? 0 : 1);
        }
        QVERIFY(!dialog->isVisible());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), listForm ? (QVariantList{"Offer.dotx", true, "letters"})
                                     : (QVariantList{"Offer.dotx", true}));
        // A second showing asks no more: the list came once.
        worker.requests.clear();
        documents->click();
        QVERIFY(dialog->isVisible());
        QTest::qWait(50);
        QVERIFY(!worker.requests.contains(asked));
        QCOMPARE(texts(list), QStringList{"Offer"});
        dialog->reject();
    }
}

void tst_Templates::keptOpenUnderTheOverlay()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(officeSuites());
    m_window->GetSettings()->templateDlg = true;
    touch(templatesOf("Clients") + "/Offer.oft");
    touch(templatesOf("Clients") + "/Notes.dotx");
    touch(templatesOf("Clients") + "/Word.DOT");
    m_window->findChild<sdiObjects *>()->processOFTemplates(Project);
    workWindow *window = openWindow(Clients);
    QVERIFY(window);
    panelProgress *overlay = nullptr;
    for (panelProgress *panel : m_window->findChildren<panelProgress *>()) {
        if (panel->parentWidget() == m_window.get())
            overlay = panel;
    }
    QVERIFY(overlay);
    auto *area = window->findChild<areaList *>();
    area->findChild<QToolButton *>("btn_Documents")->click();
    modalDocuments *dialog = area->DocumentsDialog();
    QVERIFY(dialog && dialog->isVisible());
    auto *list = dialog->findChild<QListWidget *>("listDocuments");
    // Nothing detected: every template counts as usable.
    QCOMPARE(texts(list), (QStringList{"Notes", "Offer", "Word"}));
    auto *printSend = dialog->findChild<QToolButton *>("ctrl_PrintSend");
    list->setCurrentItem(itemOf(list, "Offer"));
    QCOMPARE(printSend->text(), QStringLiteral("Send"));
    list->setCurrentItem(itemOf(list, "Notes"));
    QCOMPARE(printSend->text(), QStringLiteral("Print"));

    QSignalSpy spy(dialog, &modalDocuments::ExportToOffice);
    {
        boxAnswerer boxes({"OK"});
        doubleClick(list, itemOf(list, "Word"));
        QTRY_COMPARE(boxes.seen.size(), 1);
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList{"Word.DOT", false, QString()}));
    QVERIFY(dialog->isVisible());
    QCOMPARE(overlay->parentWidget(), dialog);
    dialog->findChild<QToolButton *>("ctrl_Cancel")->click();
    QCOMPARE(overlay->parentWidget(), m_window.get());
}

void tst_Templates::answerWhileClosedEndsOverlay()
{
    openFresh(Project, makeProject);
    m_window->SetOfficeSuites(suites(16, -1, -1, false, false));
    touch(templatesOf("Clients") + "/Offer.dotx");
    m_window->findChild<sdiObjects *>()->processOFTemplates(Project);
    workWindow *window = openWindow(Clients);
    QVERIFY(window);
    idleWorker worker;
    m_window->WorkThroughWorker(&worker);
    auto *area = window->findChild<areaList *>();
    auto *documents = area->findChild<QToolButton *>("btn_Documents");
    documents->click();
    modalDocuments *dialog = area->DocumentsDialog();
    QVERIFY(dialog && dialog->isVisible());
    auto *overlay = dialog->findChild<panelProgress *>();
    QVERIFY(overlay->isVisible());
    QTRY_COMPARE(worker.requests.size(), 1);

    // The user leaves with Escape before the server's list comes.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    m_window->Dispatcher()->Response(Enums::RC_Templates,
                                     QByteArray::number(Clients) + "||;Offer.dotx:20240101120000");

    // Opened again, it shows the list it got, not an overlay that no answer will end.
    worker.requests.clear();
    documents->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(texts(dialog->findChild<QListWidget *>("listDocuments")), QStringList{"Offer"});
    QVERIFY(!overlay->isVisible());
    QVERIFY(worker.requests.isEmpty());
    dialog->reject();
    m_window->Dispatcher()->SetWorker(nullptr);
}

void tst_Templates::failedListEndsOverlay_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("listName");
    QTest::newRow("object window") << int(Clients) << "Clients"
                                   << "areaList";
    QTest::newRow("list form") << int(AllClients) << "All clients"
                               << "avListLink";
    QTest::newRow("result form") << int(Totals) << "Totals"
                                 << "avListResult";
}

// The server refuses the list of templates: the user is told, the dialog stops waiting, and
// the next opening asks again.
void tst_Templates::failedListEndsOverlay()
{
    QFETCH(int, id);
    QFETCH(QString, folder);
    QFETCH(QString, listName);
    areaListBase *area = listWithOffer(id, folder, listName, suites(16, -1, -1, false, false));
    QVERIFY(area);
    idleWorker worker;
    m_window->WorkThroughWorker(&worker);
    auto *documents = area->findChild<QToolButton *>("btn_Documents");
    QTest::mouseClick(documents, Qt::LeftButton);
    modalDocuments *dialog = area->DocumentsDialog();
    QVERIFY(dialog && dialog->isVisible());
    auto *overlay = dialog->findChild<panelProgress *>();
    QVERIFY(overlay->isVisible());
    QTRY_COMPARE(worker.requests.size(), 1);
    QCOMPARE(worker.requests.first().first, Enums::RC_Templates);

    boxAnswerer boxes({"OK"});
    m_window->Dispatcher()->Response(-Enums::RC_Templates, "Templates unavailable");
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith("|Templates unavailable"), qPrintable(boxes.seen.first()));
    QVERIFY(dialog->isVisible());
    QVERIFY(!overlay->isVisible());

    QTest::keyClick(dialog, Qt::Key_Escape);
    worker.requests.clear();
    QTest::mouseClick(documents, Qt::LeftButton);
    QVERIFY(overlay->isVisible());
    QTRY_COMPARE(worker.requests.size(), 1);
    QCOMPARE(worker.requests.first().first, Enums::RC_Templates);
    dialog->reject();
    m_window->Dispatcher()->SetWorker(nullptr);
}

void tst_Templates::documentsNotMadeFromLists_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("button");
    QTest::newRow("object window, Open") << int(Clients) << "Clients"
                                         << "areaList"
                                         << "ctrl_Ok";
    QTest::newRow("object window, Print") << int(Clients) << "Clients"
                                          << "areaList"
                                          << "ctrl_PrintSend";
    QTest::newRow("list form, Open") << int(AllClients) << "All clients"
                                     << "avListLink"
                                     << "ctrl_Ok";
}

// The object window and the list form make no documents: choosing one says so rather than
// closing the dialog as if it had worked.
void tst_Templates::documentsNotMadeFromLists()
{
    QFETCH(int, id);
    QFETCH(QString, folder);
    QFETCH(QString, listName);
    QFETCH(QString, button);
    areaListBase *area = listWithOffer(id, folder, listName, officeSuites());
    QVERIFY(area);
    auto *documents = area->findChild<QToolButton *>("btn_Documents");
    QTest::mouseClick(documents, Qt::LeftButton);
    modalDocuments *dialog = area->DocumentsDialog();
    QVERIFY(dialog && dialog->isVisible());
    auto *list = dialog->findChild<QListWidget *>("listDocuments");
    QCOMPARE(texts(list), QStringList{"Offer"});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    boxAnswerer boxes({"OK"});
    QTest::mouseClick(dialog->findChild<QToolButton *>(button), Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith("|Documents are not made from this window."),
             qPrintable(boxes.seen.first()));
}

void tst_Templates::templateRoad()
{
    openFresh(Project, makeProject);
    const QString office = QStandardPaths::findExecutable("soffice");
    QVERIFY2(!office.isEmpty(), "LibreOffice is missing (scripts/deps.sh installs it)");
    // The suite as the main window found it.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->OfficeChecked(), 60000);
    QVERIFY(m_window->Office().ooInstalled);
    QVERIFY(m_window->Office().libreOffice);

    modalTemplatesManager *manager = openManager(Clients);
    QVERIFY(manager);
    QListWidget *list = managerList(manager);
    QCOMPARE(list->count(), 0);
    manager->findChild<QToolButton *>("btn_Create")->click();
    auto *name = shown<modalTemplate>(m_window.get());
    QVERIFY(name);
    QCOMPARE(name->findChild<QComboBox *>("boxTemplateType")->currentText(),
             QStringLiteral("LibreOffice Writer"));
    QTest::keyClicks(name->findChild<QLineEdit *>("editName"), "Invoice");
    name->findChild<QToolButton *>("ctrl_Save")->click();
    const QString invoice = templatesOf("Clients") + "/Invoice.ott";
    QTRY_COMPARE(texts(list), QStringList{"Invoice"});
    QVERIFY(QFile::exists(invoice));

    // LibreOffice reads the new template without complaint.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QProcess convert;
    convert.setProcessChannelMode(QProcess::MergedChannels);
    convert.start(office, {"--headless", "--norestore",
                           "-env:UserInstallation=" +
                               QUrl::fromLocalFile(work.filePath("profile")).toString(),
                           "--convert-to", "pdf", "--outdir", work.path(), invoice});
    QVERIFY(convert.waitForFinished(120000));
    const QByteArray output = convert.readAll();
    QVERIFY2(convert.exitCode() == 0, output.constData());
    QVERIFY2(QFileInfo(work.filePath("Invoice.pdf")).size() > 0, output.constData());

    // Renamed, it keeps its kind.
    list->setCurrentItem(itemOf(list, "Invoice"));
    QAction *rename = menuAction(manager, "Rename");
    QAction *remove = menuAction(manager, "Delete");
    QVERIFY(rename && remove);
    rename->trigger();
    name = shown<modalTemplate>(m_window.get());
    QVERIFY(name);
    name->findChild<QLineEdit *>("editName")->clear();
    QTest::keyClicks(name->findChild<QLineEdit *>("editName"), "Offer");
    name->findChild<QToolButton *>("ctrl_Save")->click();
    QTRY_COMPARE(texts(list), QStringList{"Offer"});
    QVERIFY(QFile::exists(templatesOf("Clients") + "/Offer.ott"));
    QVERIFY(!QFile::exists(invoice));
    manager->findChild<QToolButton *>("ctrl_Close")->click();
    QTRY_VERIFY(!manager || !manager->isVisible());
    QVERIFY(m_window->GetOFTemplates().contains(Clients));

    // The object's window now offers the document.
    workWindow *window = openWindow(Clients);
    QVERIFY(window);
    auto *area = window->findChild<areaList *>();
    auto *documents = area->findChild<QToolButton *>("btn_Documents");
    QTRY_VERIFY(documents->isVisible());
    documents->click();
    modalDocuments *dialog = area->DocumentsDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->findChild<QTabWidget *>("tabWidget")->tabText(0),
             QStringLiteral("Documents - Clients"));
    auto *documentList = dialog->findChild<QListWidget *>("listDocuments");
    QCOMPARE(texts(documentList), QStringList{"Offer"});
    QVERIFY(documentList->item(0)->foreground().color() != QColor(Qt::gray));
    auto *open = dialog->findChild<QToolButton *>("ctrl_Ok");
    QVERIFY(!open->isEnabled());
    documentList->setCurrentRow(0);
    QVERIFY(open->isEnabled());
    QSignalSpy chosen(dialog, &modalDocuments::ExportToOffice);
    QSignalSpy forwarded(area, &areaList::ExportToOffice);
    {
        boxAnswerer boxes({"OK"});
        open->click();
        QTRY_COMPARE(boxes.seen.size(), 1);
    }
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0), (QVariantList{"Offer.ott", false, QString()}));
    QCOMPARE(forwarded.count(), 1);
    QVERIFY(!dialog->isVisible());

    // Deleted in the manager, the template is gone from the disk.
    manager = openManager(Clients);
    QVERIFY(manager);
    list = managerList(manager);
    list->setCurrentItem(itemOf(list, "Offer"));
    remove = menuAction(manager, "Delete");
    boxAnswerer boxes({"Delete"});
    remove->trigger();
    QCOMPARE(boxes.seen, QStringList{"Template deletion|Delete template <b>Offer</b>?"});
    QVERIFY(!QFile::exists(templatesOf("Clients") + "/Offer.ott"));
    QCOMPARE(list->count(), 0);
    manager->reject();
}

QTEST_MAIN(tst_Templates)
#include "tst_templates.moc"
