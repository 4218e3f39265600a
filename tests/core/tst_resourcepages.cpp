// The project resources page (string constants and pictures) and the embedded-objects page,
// driven through the real main window over project folders; and the picture-file and
// gateway-table rules they rest on.
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "filechooser.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "network/smsgateways.h"
#include "projects/sdiembedded.h"
#include "projects/sdiresources.h"
#include "storage/db.h"
#include "structure/resourcefiles.h"
#include "structure/structurefile.h"
#include "widgets/checkboxheader.h"
#include "windowtest.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

#include <sys/stat.h>

using namespace projectFixture;

namespace {
const QString Shop = QStringLiteral("Shop");
const QString Other = QStringLiteral("Other");

QJsonObject shopStructure(const QJsonArray &constants = QJsonArray())
{
    QJsonObject json =
        structure(QJsonArray{object(3, "Logo", QJsonArray{field(1, Enums::FT_String, "Name")}),
                             object(5, "Clients", QJsonArray{field(1, Enums::FT_String, "Name")})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,5");
    json.insert("OO", objects);
    if (!constants.isEmpty())
        json.insert("CC", constants);
    return json;
}

// Shop with the objects Logo and Clients and no constants; Other with the constant "Other".
void makeProjects()
{
    for (const QString &name : {Shop, Other}) {
        QVERIFY(execute(name, {"CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                               "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                               "INSERT INTO t5 (f1) VALUES ('Ann')"}));
    }
    QVERIFY(writeStructure(Shop, shopStructure()));
    QVERIFY(
        writeStructure(Other, shopStructure(QJsonArray{QJsonObject{{"n", "Other"}, {"v", "1"}}})));
}

// The constants of the project's structure file on disk.
QMap<QString, QString> storedConstants(const QString &project)
{
    QMap<QString, QString> constants;
    const QJsonArray stored = QJsonDocument::fromJson(DB::GetStructText(folder(project)).toUtf8())
                                  .object()
                                  .value("CC")
                                  .toArray();
    for (const QJsonValue &constant : stored)
        constants.insert(constant.toObject().value("n").toString(),
                         constant.toObject().value("v").toString());
    return constants;
}

QString resource(const QString &file)
{
    return folder(Shop) + "/_resource/" + file;
}

// A picture file of exactly the size: a red PNG with bytes after its end, which readers skip.
QString picture(const QString &dir, const QString &name, qint64 size, QColor colour = Qt::red)
{
    const QString path = dir + '/' + name;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    QFile file(path);
    if (file.open(QIODevice::Append) && file.size() < size)
        file.write(QByteArray(int(size - file.size()), '\0'));
    return path;
}

QStringList columnTexts(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

QList<bool> ticks(const QTableWidget *table)
{
    QList<bool> ticked;
    for (int row = 0; row < table->rowCount(); ++row)
        ticked << (table->item(row, 0)->checkState() == Qt::Checked);
    return ticked;
}

// Clicks the check box of the row, where the user sees it.
void clickTick(QTableWidget *table, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.rect = table->visualItemRect(table->item(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// A right-click on the point of the view: the press makes the row current, then the menu.
void rightClick(QAbstractItemView *view, QPoint pos)
{
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, pos);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view->viewport(), &event);
}

// Clicks the entry of the menu that shows under the widget.
bool clickMenuEntry(QWidget *owner, const QString &actionName)
{
    const QList<QMenu *> menus = owner->findChildren<QMenu *>();
    for (QMenu *menu : menus) {
        if (!menu->isVisible())
            continue;
        auto *action = menu->findChild<QAction *>(actionName);
        if (!action)
            for (QAction *candidate : menu->actions())
                if (candidate->objectName() == actionName)
                    action = candidate;
        if (!action)
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
        return true;
    }
    return false;
}

// The open dialog of that name, once it shows.
QDialog *shownDialog(QWidget *window, const QString &name)
{
    QDialog *shown = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            const QList<QDialog *> dialogs = window->findChildren<QDialog *>(name);
            for (QDialog *dialog : dialogs)
                if (dialog->isVisible())
                    shown = dialog;
            return shown != nullptr;
        },
        20000);
    return shown;
}

// The project's own tables, without SQLite's.
QStringList userTables()
{
    QStringList tables = QSqlDatabase::database(QStringLiteral("db")).tables(QSql::Tables);
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [](const QString &table) { return table.startsWith("sqlite_"); }),
                 tables.end());
    tables.sort();
    return tables;
}

// A structure file that cannot be written.
class failingStructureFile : public structureFile
{
protected:
    QString writeBeside(const QString &, const QByteArray &) override { return QString(); }
};
} // namespace

class tst_ResourcePages : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { openFresh(Shop, makeProjects); }
    void cleanup() { closeWindow(); }

    void safeNames_data();
    void safeNames();
    void replacingCopy();
    void gatewayTable();

    void constants();
    void constantNotWritten();
    void constantsFollowTheProject();
    void imagesAddAndReplace();
    void imagesRenameAndDelete();
    void embeddedPageShowsTheCatalogue();
    void embeddedIcons();
    void embeddedCountries();
    void embeddedNames();
    void embeddedFailedSave();
    void embeddedSplittersComeBack();

private:
    sdiResources *openResources(bool strings);
    sdiEmbedded *openEmbedded();
    void chooseEntry(sdiEmbedded *page, const QString &entry);
    // Fills and saves the constant dialog that the button or double-click opened.
    void fillConstant(const QString &name, const QString &value);
    // Opens the naming dialog through "Add to base" and runs act on it.
    void addToBase(sdiEmbedded *page, const std::function<void(QDialog *)> &act);
    QListWidgetItem *imageItem(sdiResources *page, const QString &name) const;

    std::unique_ptr<Translator> m_translator;
};

void tst_ResourcePages::initTestCase()
{
    setUpOnce();
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
    umask(022);
}

sdiResources *tst_ResourcePages::openResources(bool strings)
{
    auto *action = m_window->findChild<QAction *>(strings ? "action_String constants"
                                                          : "action_Project images");
    if (!action)
        return nullptr;
    action->trigger();
    auto *page = m_window->findChild<sdiResources *>();
    return page && page->isVisible() ? page : nullptr;
}

sdiEmbedded *tst_ResourcePages::openEmbedded()
{
    auto *action = m_window->findChild<QAction *>("action_Embedded objects");
    if (!action)
        return nullptr;
    action->trigger();
    auto *page = m_window->findChild<sdiEmbedded *>();
    return page && page->isVisible() ? page : nullptr;
}

void tst_ResourcePages::chooseEntry(sdiEmbedded *page, const QString &entry)
{
    auto *list = page->findChild<QListWidget *>("listObjects");
    const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(found.first()).center());
    QVERIFY(found.first()->isSelected());
}

void tst_ResourcePages::fillConstant(const QString &name, const QString &value)
{
    QDialog *dialog = shownDialog(m_window.get(), "modalConst");
    QVERIFY(dialog);
    auto *editName = dialog->findChild<QLineEdit *>("editName");
    auto *editValue = dialog->findChild<QLineEdit *>("editValue");
    editName->clear();
    QTest::keyClicks(editName, name);
    editValue->clear();
    QTest::keyClicks(editValue, value);
    QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
}

void tst_ResourcePages::addToBase(sdiEmbedded *page, const std::function<void(QDialog *)> &act)
{
    QTest::mouseClick(page->findChild<QToolButton *>("btn_AddToBase"), Qt::LeftButton);
    QDialog *dialog = shownDialog(m_window.get(), "modalEmbeddedObj");
    QVERIFY(dialog);
    act(dialog);
}

QListWidgetItem *tst_ResourcePages::imageItem(sdiResources *page, const QString &name) const
{
    auto *list = page->findChild<QListWidget *>("listImages");
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    return found.size() == 1 ? found.first() : nullptr;
}

// Picture files.

void tst_ResourcePages::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("plain") << "c"
                           << "c.png";
    QTest::newRow("dots inside") << "a.b"
                                 << "a.b.png";
    QTest::newRow("spaces") << "My logo"
                            << "My logo.png";
    QTest::newRow("blank") << "  "
                           << "";
    QTest::newRow("dot") << "."
                         << "";
    QTest::newRow("dot dot") << ".."
                             << "";
    QTest::newRow("up a folder") << "../evil"
                                 << "";
    QTest::newRow("slash") << "a/b"
                           << "";
    QTest::newRow("backslash") << "a\\b"
                               << "";
    QTest::newRow("control") << QStringLiteral("a\x01") << "";
    QTest::newRow("new line") << "a\nb"
                              << "";
}

void tst_ResourcePages::safeNames()
{
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    QTemporaryDir dir;
    const QString path = resourceFiles::RenamedPath(dir.filePath("old.name.png"), name);
    QCOMPARE(path, renamed.isEmpty() ? QString() : dir.filePath(renamed));
    QCOMPARE(resourceFiles::IsSafeName(name), !renamed.isEmpty());
}

void tst_ResourcePages::replacingCopy()
{
    QTemporaryDir dir;
    const QString source = picture(dir.path(), "source.png", 100);
    QVERIFY(QFile::setPermissions(source, QFile::permissions(source) | QFile::WriteOther |
                                              QFile::WriteGroup));
    // A new copy takes the mode of new files, not the source's.
    const QString target = dir.filePath("target.png");
    QVERIFY(resourceFiles::CopyReplacing(source, target));
    QCOMPARE(QFileInfo(target).size(), qint64(100));
    QVERIFY(!(QFile::permissions(target) & (QFile::WriteOther | QFile::WriteGroup)));

    // A read-only picture is replaced as a whole.
    const QString bigger = picture(dir.path(), "bigger.png", 300);
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
    QVERIFY(resourceFiles::CopyReplacing(bigger, target));
    QCOMPARE(QFileInfo(target).size(), qint64(300));

    // A copy that fails keeps the picture it was to replace.
    QVERIFY(!resourceFiles::CopyReplacing(dir.filePath("missing.png"), target));
    QCOMPARE(QFileInfo(target).size(), qint64(300));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

void tst_ResourcePages::gatewayTable()
{
    const smsGatewayTable table = smsGatewayTable::Build();
    const QStringList ids{"smsru",   "bytehand",     "smspilot",  "epochta",   "smsc",
                          "mainsms", "smsassistent", "unisender", "targetsms", "textlocal"};
    QCOMPARE(table.smsGateways, ids);
    QStringList keys = table.smsGatewayTemplates.keys();
    keys.sort();
    QStringList sorted = ids;
    sorted.sort();
    QCOMPARE(keys, sorted);
    QCOMPARE(table.smsGatewayTemplates.value("bytehand"),
             QStringLiteral("id=<id>, key=<key>, from=<signature>"));
    QCOMPARE(table.AcceptedParams("epochta"),
             (QStringList{"key", "sender", "test", "datetime", "sms_lifetime", "privatekey"}));
    QCOMPARE(table.AcceptedParams("targetsms"), (QStringList{"sadr", "user"}));
    // A misspelt identifier has nothing.
    QVERIFY(table.AcceptedParams("smsr").isEmpty());
    QVERIFY(table.smsGatewayTemplates.value("smsr").isEmpty());
    for (const QString &id : ids) {
        QVERIFY2(QFile::exists(smsGatewayTable::HelpResource(id)), qPrintable(id));
        // Every built-in endpoint deciphers to an address the client can use.
        const QString endpoint = table.smsGatewayUrls.value(id);
        QVERIFY2(endpoint.startsWith("https://") && smsGatewayTable::UsableAddress(endpoint),
                 qPrintable(id + ": " + endpoint));
        QVERIFY2(!table.smsGatewayPhoneParams.value(id).isEmpty() &&
                     !table.smsGatewayTextParams.value(id).isEmpty(),
                 qPrintable(id));
    }
    QVERIFY(table.smsGatewayUrls.value("bytehand").indexOf('?') < 0);
    QCOMPARE(QStringList(table.smsGatewayPasswordParams.keys()).size(), 4);
    QCOMPARE(table.smsGatewayPasswordParams.value("smsc"), QStringLiteral("psw"));
    QCOMPARE(table.smsGatewaySignParams.value("epochta"), QStringLiteral("sum"));
    QCOMPARE(table.smsGatewaySignParams.value("mainsms"), QStringLiteral("sign"));
    QCOMPARE(QStringList(table.smsGatewaySignParams.keys()).size(), 2);
    QCOMPARE(QStringList(table.smsGatewayReplaces.keys()).size(), 4);
    QCOMPARE(table.smsGatewayReplaces.value("smsassistent").last(),
             (QPair<QString, QString>("+", "%2B")));
    QVERIFY(table.smsGatewayUrls.value("smsr").isEmpty());
    QVERIFY(table.smsGatewayPhoneParams.value("smsr").isEmpty());

    // A given endpoint replaces the built-in one when it is a web address with a host.
    const smsGatewayTable given = smsGatewayTable::Build(
        {{"smsru", "http://127.0.0.1:8080/smsru?"}, {"smsc", "ftp://host/"}, {"textlocal", "x"}});
    QCOMPARE(given.smsGatewayUrls.value("smsru"), QStringLiteral("http://127.0.0.1:8080/smsru?"));
    QCOMPARE(given.smsGatewayUrls.value("smsc"), table.smsGatewayUrls.value("smsc"));
    QCOMPARE(given.smsGatewayUrls.value("textlocal"), table.smsGatewayUrls.value("textlocal"));
}

// String constants.

void tst_ResourcePages::constants()
{
    sdiResources *page = openResources(true);
    QVERIFY(page);
    auto *table = page->findChild<QTableWidget *>("tbl_Const");
    auto *edit = page->findChild<QToolButton *>("btn_Edit");
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(page->findChild<QTabWidget *>("tabWidget")->currentWidget()->objectName(),
             QStringLiteral("tabStrings"));

    QMap<QString, QString> expected;
    const QList<QPair<QString, QString>> created{
        {"Phone", "+7 000"}, {"apple", "a"}, {"Bank", "b"}};
    for (const auto &constant : created) {
        QTest::mouseClick(page->findChild<QToolButton *>("btn_Create"), Qt::LeftButton);
        fillConstant(constant.first, constant.second);
        expected.insert(constant.first, constant.second);
        QCOMPARE(storedConstants(Shop), expected);
    }
    // By character code: upper case before lower case.
    QCOMPARE(columnTexts(table, 0), (QStringList{"Bank", "Phone", "apple"}));
    QCOMPARE(columnTexts(table, 1), (QStringList{"b", "+7 000", "a"}));
    QVERIFY(edit->isEnabled());

    // Edited in place: the row stays until the next load.
    const QPoint phone = table->visualItemRect(table->item(1, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, phone);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, phone);
    fillConstant("Address", "Main street");
    QCOMPARE(columnTexts(table, 0), (QStringList{"Bank", "Address", "apple"}));
    expected.remove("Phone");
    expected.insert("Address", "Main street");
    QCOMPARE(storedConstants(Shop), expected);
    // Each closed dialog is freed, not kept hidden until the program ends.
    QTRY_VERIFY(m_window->findChildren<QDialog *>("modalConst").isEmpty());

    // Deleting asks; "No" changes nothing.
    const QPoint bank = table->visualItemRect(table->item(0, 0)).center();
    {
        boxAnswerer answers({"No"});
        rightClick(table, bank);
        QVERIFY(clickMenuEntry(page, "actionDeleteConst"));
        QTRY_COMPARE(answers.seen, QStringList{"Constant deletion|Delete <b>Bank</b>?"});
    }
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(storedConstants(Shop), expected);
    {
        boxAnswerer answers({"Yes"});
        rightClick(table, bank);
        QVERIFY(clickMenuEntry(page, "actionDeleteConst"));
        QTRY_COMPARE(answers.seen.size(), 1);
    }
    QCOMPARE(columnTexts(table, 0), (QStringList{"Address", "apple"}));
    expected.remove("Bank");
    QCOMPARE(storedConstants(Shop), expected);

    // The next load sorts.
    QVERIFY(openResources(true));
    QCOMPARE(columnTexts(table, 0), (QStringList{"Address", "apple"}));
}

void tst_ResourcePages::constantNotWritten()
{
    auto *designer = m_window->findChild<sdiObjects *>();
    QVERIFY(designer);
    designer->SetStructureFile(std::make_unique<failingStructureFile>());
    sdiResources *page = openResources(true);
    QVERIFY(page);
    boxAnswerer answers({"OK"});
    QTest::mouseClick(page->findChild<QToolButton *>("btn_Create"), Qt::LeftButton);
    fillConstant("Phone", "1");
    // A change that did not reach the structure file is said, not passed over.
    QTRY_COMPARE(answers.seen.size(), 1);
    QVERIFY2(answers.seen.first().contains("Error save structure"),
             qPrintable(answers.seen.first()));
    QVERIFY(storedConstants(Shop).isEmpty());
}

void tst_ResourcePages::constantsFollowTheProject()
{
    sdiResources *page = openResources(true);
    QVERIFY(page);
    QTest::mouseClick(page->findChild<QToolButton *>("btn_Create"), Qt::LeftButton);
    fillConstant("Phone", "1");
    QVERIFY(QDir(folder(Shop)).mkpath("_resource"));
    picture(folder(Shop) + "/_resource", "logo.png", 100);
    QTabBar *tabs = page->findChild<QTabWidget *>("tabWidget")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    auto *table = page->findChild<QTableWidget *>("tbl_Const");
    auto *list = page->findChild<QListWidget *>("listImages");
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(list->count(), 1);

    // The projects button closes the project.
    QTest::mouseClick(m_window->findChild<QToolButton *>("toolProjects"), Qt::LeftButton);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(list->count(), 0);
    QCOMPARE(page->findChild<QTabWidget *>("tabWidget")->currentIndex(), 0);

    QVERIFY(m_window->LoadProject(Other));
    QCOMPARE(openResources(true), page);
    QCOMPARE(columnTexts(table, 0), QStringList{"Other"});
    QCOMPARE(list->count(), 0);
}

// Project images.

void tst_ResourcePages::imagesAddAndReplace()
{
    sdiResources *page = openResources(false);
    QVERIFY(page);
    QSignalSpy changed(page, &sdiResources::ResourceChanged);
    QTemporaryDir outside;
    auto *logoButton = m_window->findChild<QToolButton *>("tool_3");
    QVERIFY(logoButton);

    // Exactly 64 Kb is taken, and the navigation button shows it at once.
    chooseFile(picture(outside.path(), "logo.png", 65536));
    QTest::mouseClick(page->findChild<QToolButton *>("btn_AddImage"), Qt::LeftButton);
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(changed.takeFirst().at(0).toStringList(), QStringList{"logo"});
    QCOMPARE(QFileInfo(resource("logo.png")).size(), qint64(65536));
    QVERIFY(imageItem(page, "logo"));
    const QImage shown = logoButton->icon().pixmap(8, 8).toImage();
    QCOMPARE(shown.pixelColor(4, 4), QColor(Qt::red));
    QCOMPARE(m_window->LastFolder(), outside.path());

    // One byte more is refused.
    {
        boxAnswerer answers({"OK"});
        chooseFile(picture(outside.path(), "big.png", 65537));
        QTest::mouseClick(page->findChild<QToolButton *>("btn_AddImage"), Qt::LeftButton);
        QTRY_COMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen.first().endsWith("|Valid image size is 64 Kb"),
                 qPrintable(answers.seen.first()));
    }
    QVERIFY(!QFile::exists(resource("big.png")));
    QCOMPARE(changed.size(), 0);

    // The same name again asks; Cancel keeps the file and says nothing.
    picture(outside.path(), "logo.png", 200, Qt::blue);
    {
        boxAnswerer answers({"Cancel"});
        chooseFile(outside.filePath("logo.png"));
        QTest::mouseClick(page->findChild<QToolButton *>("btn_AddImage"), Qt::LeftButton);
        QTRY_COMPARE(answers.seen, QStringList{"Confirmation|Replace existing file?"});
    }
    QCOMPARE(QFileInfo(resource("logo.png")).size(), qint64(65536));
    QCOMPARE(changed.size(), 0);
    {
        boxAnswerer answers({"Replace"});
        chooseFile(outside.filePath("logo.png"));
        QTest::mouseClick(page->findChild<QToolButton *>("btn_AddImage"), Qt::LeftButton);
        QTRY_COMPARE(changed.size(), 1);
    }
    QCOMPARE(QFileInfo(resource("logo.png")).size(), qint64(200));
    QCOMPARE(logoButton->icon().pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));

    // A file of the same base name with another extension is a second picture.
    chooseFile(picture(outside.path(), "logo.jpg", 100));
    QTest::mouseClick(page->findChild<QToolButton *>("btn_AddImage"), Qt::LeftButton);
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(
        page->findChild<QListWidget *>("listImages")->findItems("logo", Qt::MatchExactly).size(),
        2);
}

void tst_ResourcePages::imagesRenameAndDelete()
{
    QVERIFY(QDir(folder(Shop)).mkpath("_resource"));
    for (const char *name : {"a.b.png", "d.png", "e.png"})
        picture(folder(Shop) + "/_resource", name, 100);
    sdiResources *page = openResources(false);
    QVERIFY(page);
    auto *list = page->findChild<QListWidget *>("listImages");
    QCOMPARE(list->count(), 3);
    QSignalSpy changed(page, &sdiResources::ResourceChanged);

    const auto rename = [&](const QString &from, const QString &to) {
        QListWidgetItem *item = imageItem(page, from);
        QVERIFY(item);
        const QPoint at = list->visualItemRect(item).center();
        // The menu's default entry.
        rightClick(list, at);
        QVERIFY(clickMenuEntry(page, "actionRename"));
        QDialog *dialog = shownDialog(m_window.get(), "modalName");
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>("editName");
        edit->clear();
        QTest::keyClicks(edit, to);
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
    };
    rename("a.b", "c");
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(changed.takeFirst().at(0).toStringList(), (QStringList{"a.b", "c"}));
    QVERIFY(QFile::exists(resource("c.png")));
    QVERIFY(!QFile::exists(resource("a.b.png")));
    QVERIFY(imageItem(page, "c"));
    QCOMPARE(imageItem(page, "c")->data(Qt::UserRole).toString(),
             QFileInfo(resource("c.png")).absoluteFilePath());

    // Onto a taken name: refused, and both names still go out.
    {
        boxAnswerer answers({"OK"});
        rename("c", "d");
        QTRY_COMPARE(changed.size(), 1);
        QTRY_COMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen.first().endsWith("|Cannot rename file"));
    }
    QCOMPARE(changed.takeFirst().at(0).toStringList(), (QStringList{"c", "d"}));
    QVERIFY(QFile::exists(resource("c.png")));
    QVERIFY(imageItem(page, "c"));
    QTRY_VERIFY(m_window->findChildren<QDialog *>("modalName").isEmpty());

    // Two deleted at once: one question with both names.
    for (QListWidgetItem *item : list->selectedItems())
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
    QVERIFY(list->selectedItems().isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(imageItem(page, "d")).center());
    {
        boxAnswerer answers({"Yes"});
        rightClick(list, list->visualItemRect(imageItem(page, "e")).center());
        QVERIFY(clickMenuEntry(page, "actionDeleteImages"));
        QTRY_COMPARE(answers.seen, QStringList{"Image deletion|Delete <b>d, e</b>?"});
    }
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.takeFirst().at(0).toStringList(), (QStringList{"d", "e"}));
    QVERIFY(!QFile::exists(resource("d.png")));
    QVERIFY(!QFile::exists(resource("e.png")));
    QCOMPARE(list->count(), 1);

    // Files put there outside the program show on the tab's next opening.
    picture(folder(Shop) + "/_resource", "outside.jpeg", 100);
    auto *tabs = page->findChild<QTabWidget *>("tabWidget");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      tabs->tabBar()->tabRect(0).center());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      tabs->tabBar()->tabRect(1).center());
    QVERIFY(imageItem(page, "outside"));

    // A file name is shown as text in the question, not as markup.
    picture(folder(Shop) + "/_resource", "<u>u.png", 100);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      tabs->tabBar()->tabRect(0).center());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      tabs->tabBar()->tabRect(1).center());
    QListWidgetItem *marked = imageItem(page, "<u>u");
    QVERIFY(marked);
    {
        boxAnswerer answers({"No"});
        rightClick(list, list->visualItemRect(marked).center());
        QVERIFY(clickMenuEntry(page, "actionDeleteImages"));
        QTRY_COMPARE(answers.seen, QStringList{"Image deletion|Delete <b>&lt;u&gt;u</b>?"});
    }
    QVERIFY(QFile::exists(resource("<u>u.png")));
}

// Embedded objects.

void tst_ResourcePages::embeddedPageShowsTheCatalogue()
{
    sdiEmbedded *page = openEmbedded();
    QVERIFY(page);
    auto *list = page->findChild<QListWidget *>("listObjects");
    auto *table = page->findChild<QTableWidget *>("tableRecords");
    auto *add = page->findChild<QToolButton *>("btn_AddToBase");
    auto *comment = page->findChild<QTextBrowser *>("textBrowserComment");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Icons"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Countries"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("SMS gateways"));
    QVERIFY(list->item(0)->isSelected());
    QCOMPARE(table->rowCount(), 30);
    QVERIFY(!ticks(table).contains(true));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Check"));
    QCOMPARE(table->item(19, 2)->text(), QStringLiteral("Mail 1"));
    QVERIFY(!table->item(29, 1)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QVERIFY(!add->isEnabled());
    QVERIFY(!comment->isVisible());

    chooseEntry(page, "SMS gateways");
    QCOMPARE(table->rowCount(), 10);
    QCOMPARE(columnTexts(table, 1).first(), QStringLiteral("smsru"));
    QCOMPARE(columnTexts(table, 2).last(), QStringLiteral("apiKey=<apiKey>, sender=<sender>"));
    QCOMPARE(ticks(table).count(true), 1);
    QVERIFY(ticks(table).first());
    QCOMPARE(table->currentRow(), 0);
    QVERIFY(add->isEnabled());
    QVERIFY(comment->isVisible());
    QFile help(":/sms/sms/smsru.txt");
    QVERIFY(help.open(QIODevice::ReadOnly));
    QTextDocument expected;
    expected.setHtml(QString::fromUtf8(help.readAll()));
    QCOMPARE(comment->toPlainText(), expected.toPlainText());

    // Unticking the last ticked row disables the button.
    clickTick(table, 0);
    QVERIFY(!ticks(table).contains(true));
    QVERIFY(!add->isEnabled());

    chooseEntry(page, "Countries");
    QCOMPARE(table->rowCount(), 9);
    QCOMPARE(columnTexts(table, 2),
             (QStringList{"Belarus", "China", "Kazakhstan", "Lithuania", "Poland", "Romania",
                          "Russia", "Ukraine", "United Kingdom"}));
    QCOMPARE(columnTexts(table, 3),
             (QStringList{"+375", "+86", "+7", "+370", "+48", "+40", "+7", "+380", "+44"}));
    for (int row = 0; row < 9; ++row)
        QVERIFY(!table->item(row, 1)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QVERIFY(!ticks(table).contains(true));
    QVERIFY(!add->isEnabled());
    QVERIFY(!comment->isVisible());

    // The header's box ticks and unticks them all.
    auto *header = qobject_cast<CheckBoxHeader *>(table->horizontalHeader());
    QVERIFY(header);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      header->checkBoxRect().center());
    QCOMPARE(ticks(table).count(true), 9);
    QVERIFY(add->isEnabled());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      header->checkBoxRect().center());
    QVERIFY(!ticks(table).contains(true));
    QVERIFY(!add->isEnabled());
}

void tst_ResourcePages::embeddedIcons()
{
    sdiEmbedded *page = openEmbedded();
    QVERIFY(page);
    auto *table = page->findChild<QTableWidget *>("tableRecords");
    // The user's own picture under an icon's name stays.
    QVERIFY(QDir(folder(Shop)).mkpath("_resource"));
    QFile own(resource("Star 1.png"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    clickTick(table, 0);
    clickTick(table, 24);
    QCOMPARE(ticks(table).count(true), 2);
    {
        boxAnswerer answers({"No"});
        QTest::mouseClick(page->findChild<QToolButton *>("btn_AddToBase"), Qt::LeftButton);
        QTRY_COMPARE(answers.seen, QStringList{"Confirmation|Add selected icons to resources?"});
    }
    QVERIFY(!QFile::exists(resource("Check.png")));
    {
        boxAnswerer answers({"Yes"});
        QTest::mouseClick(page->findChild<QToolButton *>("btn_AddToBase"), Qt::LeftButton);
        QTRY_COMPARE(answers.seen.size(), 1);
    }
    QVERIFY(!QImage(resource("Check.png")).isNull());
    QVERIFY(!(QFile::permissions(resource("Check.png")) & QFile::WriteOther));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("mine"));
    QCOMPARE(QDir(folder(Shop) + "/_resource").entryList(QDir::Files).size(), 2);
    QVERIFY(!ticks(table).contains(true));
}

void tst_ResourcePages::embeddedCountries()
{
    sdiEmbedded *page = openEmbedded();
    QVERIFY(page);
    auto *table = page->findChild<QTableWidget *>("tableRecords");
    chooseEntry(page, "Countries");
    // Belarus, China, Poland.
    for (int row : {0, 1, 4})
        clickTick(table, row);
    addToBase(page, [](QDialog *dialog) {
        QCOMPARE(dialog->findChild<QLineEdit *>("editName")->text(), QStringLiteral("Countries"));
        QVERIFY(!dialog->findChild<QLabel *>("label_Comment")->isVisible());
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    });
    const omObject *countries = m_window->FindObjByName("Countries", true);
    QVERIFY(countries);
    QCOMPARE(countries->fields.size(), 3);
    QCOMPARE(countries->fields.at(0)->name, QStringLiteral("Flag"));
    QCOMPARE(countries->fields.at(0)->type, int(Enums::FT_Switch));
    QCOMPARE(static_cast<omRadioField *>(countries->fields.at(0))->variants,
             (QStringList{"Belarus", "China", "Poland"}));
    QCOMPARE(countries->fields.at(1)->name, QStringLiteral("Name"));
    QCOMPARE(countries->fields.at(1)->type, int(Enums::FT_Composite));
    QCOMPARE(countries->fields.at(2)->name, QStringLiteral("Code"));
    QCOMPARE(countries->fields.at(2)->type, int(Enums::FT_String));
    const QString tableName = QStringLiteral("t%1").arg(countries->id);
    QCOMPARE(value("SELECT COUNT(*) FROM " + tableName), QStringLiteral("3"));
    QCOMPARE(value("SELECT f3 FROM " + tableName + " WHERE f1 = 'China'"), QStringLiteral("+86"));
    for (const char *flag : {"Belarus.png", "China.png", "Poland.png"})
        QVERIFY2(!QImage(resource(flag)).isNull(), flag);
    QVERIFY(!QFile::exists(resource("Russia.png")));

    // China again and Russia: only Russia goes in. Choosing another entry clears the ticks.
    chooseEntry(page, "Icons");
    chooseEntry(page, "Countries");
    QVERIFY(!ticks(table).contains(true));
    for (int row : {1, 6})
        clickTick(table, row);
    addToBase(page, [](QDialog *dialog) {
        QVERIFY(dialog->findChild<QLabel *>("label_Comment")->isVisible());
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    });
    QCOMPARE(m_window->FindObjByName("Countries", true)->id, countries->id);
    QCOMPARE(value("SELECT COUNT(*) FROM " + tableName), QStringLiteral("4"));
    QCOMPARE(value("SELECT COUNT(*) FROM " + tableName + " WHERE f1 = 'China'"),
             QStringLiteral("1"));
    QCOMPARE(static_cast<omRadioField *>(countries->fields.at(0))->variants,
             (QStringList{"Belarus", "China", "Poland", "Russia"}));

    // Gateways: Name and Parameters, Password empty.
    chooseEntry(page, "SMS gateways");
    addToBase(page, [](QDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    });
    const omObject *gateways = m_window->FindObjByName("SMS gateways", true);
    QVERIFY(gateways);
    const QString gatewayTable = QStringLiteral("t%1").arg(gateways->id);
    QCOMPARE(value("SELECT f1 || '|' || f2 || '|' || IFNULL(f3, '') FROM " + gatewayTable),
             QStringLiteral("smsru|api_id=<api_id>|"));
    QTRY_VERIFY(m_window->findChildren<QDialog *>("modalEmbeddedObj").isEmpty());
}

void tst_ResourcePages::embeddedNames()
{
    sdiEmbedded *page = openEmbedded();
    QVERIFY(page);
    auto *table = page->findChild<QTableWidget *>("tableRecords");
    chooseEntry(page, "Countries");
    clickTick(table, 0);
    const int objects = m_window->GetOrder().size();
    addToBase(page, [&](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>("editName");
        auto *label = dialog->findChild<QLabel *>("label_Comment");
        // Another object of the project: its structure is not the template's.
        edit->clear();
        QTest::keyClicks(edit, "Clients");
        QVERIFY(label->isVisible());
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY2(label->text().startsWith("Structure mismatch in object:"),
                 qPrintable(label->text()));
        QVERIFY(label->text().endsWith("Clients"));
        // A blank name keeps the dialog open and marked.
        edit->clear();
        QTest::keyClicks(edit, "   ");
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(edit->styleSheet().contains("255, 170, 170"));
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    });
    QCOMPARE(m_window->GetOrder().size(), objects);
    QCOMPARE(value("SELECT COUNT(*) FROM t5"), QStringLiteral("1"));
}

void tst_ResourcePages::embeddedFailedSave()
{
    auto *designer = m_window->findChild<sdiObjects *>();
    QVERIFY(designer);
    designer->SetStructureFile(std::make_unique<failingStructureFile>());
    sdiEmbedded *page = openEmbedded();
    QVERIFY(page);
    auto *table = page->findChild<QTableWidget *>("tableRecords");
    chooseEntry(page, "Countries");
    clickTick(table, 0);
    const QList<int> order = m_window->GetOrder();
    const QStringList tables = QSqlDatabase::database(QStringLiteral("db")).tables(QSql::Tables);
    boxAnswerer answers({"OK"});
    addToBase(page, [](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>("editName");
        edit->clear();
        QTest::keyClicks(edit, "Lands");
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
    });
    QTRY_COMPARE(answers.seen.size(), 1);
    QVERIFY2(answers.seen.first().contains("Error save structure"),
             qPrintable(answers.seen.first()));
    QVERIFY(!m_window->FindObjByName("Lands", true));
    QCOMPARE(m_window->GetOrder(), order);
    QCOMPARE(userTables(), tables);
    QVERIFY(!QFile::exists(resource("Belarus.png")));
    // Through the page: the name is free again.
    addToBase(page, [](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>("editName");
        edit->clear();
        QTest::keyClicks(edit, "Lands");
        QVERIFY(!dialog->findChild<QLabel *>("label_Comment")->isVisible());
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
    });
}

void tst_ResourcePages::embeddedSplittersComeBack()
{
    sdiEmbedded *page = openEmbedded();
    QVERIFY(page);
    auto *splitter = page->findChild<QSplitter *>("splitter");
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    const int before = splitter->sizes().at(0);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, start + QPoint(120, 0),
                     handle->mapToGlobal(start + QPoint(120, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(120, 0));
    const QList<int> sizes = splitter->sizes();
    QVERIFY2(sizes.at(0) > before + 60, qPrintable(QString::number(sizes.at(0))));

    m_window->close();
    closeWindow();
    QVERIFY(openWindow(Shop));
    page = openEmbedded();
    QVERIFY(page);
    QCOMPARE(page->findChild<QSplitter *>("splitter")->sizes(), sizes);
}

QTEST_MAIN(tst_ResourcePages)
#include "tst_resourcepages.moc"
