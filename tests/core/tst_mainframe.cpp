#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/res.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "storage/sqlitecipherdriver.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Frame");

QJsonObject member(int id, const QString &name, const QString &group, bool inMenu = true)
{
    QJsonObject json = object(id, name, QJsonArray{field(1, 1, "Name")});
    if (!group.isEmpty())
        json.insert("g", group);
    json.insert("lp", inMenu);
    return json;
}

// "Clients" and "Orders" in group "Sales", a list form in group "sales", "Notes" in no
// group and a hidden object, in the project order Orders, Notes, Clients, hidden, form.
void makeFrameProject()
{
    QStringList tables;
    for (int id = 1; id <= 4; ++id)
        tables << QStringLiteral("CREATE TABLE t%1 (f0 INTEGER PRIMARY KEY, f1 TEXT)").arg(id);
    QVERIFY(execute(Project, tables));
    QJsonObject json =
        structure(QJsonArray{member(1, "Clients", "Sales"), member(2, "Orders", "Sales"),
                             member(3, "Notes", QString()), member(4, "Hidden", QString(), false)},
                  QJsonArray{QJsonObject{
                      {"t", 1}, {"id", 5}, {"n", "Client list"}, {"oid", 1}, {"g", "sales"}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "2,3,1,4,5");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

void writePicture(const QString &path, const char *format)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, format));
}

QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            result << action->text();
    }
    return result;
}

QList<QWidget *> navigation(MainWindow &window)
{
    QList<QWidget *> buttons;
    QLayout *menu = window.findChild<QWidget *>("scrollAreaLeftMenuContents")->layout();
    for (int i = 0; i < menu->count(); ++i) {
        if (QWidget *widget = menu->itemAt(i)->widget())
            buttons << widget;
    }
    return buttons;
}

QBoxLayout *pageArea(MainWindow &window)
{
    return qobject_cast<QBoxLayout *>(window.findChild<QWidget *>("layoutWidget_3")->layout());
}

bool visible(MainWindow &window, const QString &name)
{
    const QWidget *widget = window.findChild<QWidget *>(name);
    return widget && widget->isVisible();
}
} // namespace

class urlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// Stands in for the network worker of a served project.
class fakeWorker : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString Login() const { return QString(); }
    Q_INVOKABLE QString ComputerName() const { return QStringLiteral("desk\\anna"); }
    Q_INVOKABLE QString LanServerAddress() const { return QStringLiteral("10.0.0.5"); }
};

class tst_MainFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void navigationMenu();
    void changedPicturesShowInTheMenu();
    void mainSplitterMemory();
    void projectsPageClearsTheFrame();
    void titleBarMenus();
    void programNameSize();
    void labelArrangement();
    void maximizeAndRestore();
    void sizeMemoryRoundTrip();
    void totalWidth();
    void resourcesPageIsCreatedOnce();
    void structureShowsTheDesigner();
    void cacheIsTrimmed_data();
    void cacheIsTrimmed();
    void firstProjectHint();
    void projectErrors();
    void workInfo();
    void onlineHelp_data();
    void onlineHelp();
    void dialogList();
    void emptyProjectHasNoNavigationPane();
    void navigationPaneTakesTheHeight_data();
    void navigationPaneTakesTheHeight();

private:
    std::unique_ptr<MainWindow> openWindow(bool project = true);

    QTemporaryDir m_home;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
};

void tst_MainFrame::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_MainFrame::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath("admin_log.txt"));
    makeFrameProject();
}

void tst_MainFrame::cleanup()
{
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
}

std::unique_ptr<MainWindow> tst_MainFrame::openWindow(bool project)
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    window->resize(1400, 800);
    window->Init(QString());
    if (project)
        window->LoadProject(Project);
    return window;
}

void tst_MainFrame::navigationMenu()
{
    QVERIFY(QDir().mkpath(folder(Project) + "/_resource"));
    writePicture(folder(Project) + "/_resource/~Clients.png", "PNG");
    writePicture(folder(Project) + "/_resource/clients.jpg", "JPG");
    auto window = openWindow();

    const QList<QWidget *> buttons = navigation(*window);
    QStringList shown;
    for (QWidget *button : buttons)
        shown << button->objectName() + ":" + qobject_cast<QToolButton *>(button)->text();
    QCOMPARE(shown, (QStringList{"tool_:Sales", "tool_:sales", "tool_3:Notes"}));
    QVERIFY(qobject_cast<QToolButton *>(buttons.at(2))->isCheckable());
    QVERIFY(!qobject_cast<QToolButton *>(buttons.at(0))->isCheckable());

    QStringList members;
    QString clientsIcon;
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        members = texts(menu->actions());
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Clients"))
                clientsIcon = action->property("iconSource").toString();
            QVERIFY(!action->icon().isNull());
        }
        QCOMPARE(menu->actions().first()->objectName(), QStringLiteral("tool_2"));
        menu->close();
    });
    qobject_cast<QToolButton *>(buttons.at(0))->click();
    QCOMPARE(members, (QStringList{"Orders", "Clients"}));
    QVERIFY(clientsIcon == folder(Project) + "/_resource/~Clients.png" ||
            clientsIcon == folder(Project) + "/_resource/clients.jpg");
    QCOMPARE(buttons.at(2)->property("iconSource").toString(), Res::ObjIcon(Enums::OT_List));
}

void tst_MainFrame::changedPicturesShowInTheMenu()
{
    auto window = openWindow();
    const QString notes = folder(Project) + "/_resource/Notes.png";
    writePicture(notes, "PNG");
    writePicture(folder(Project) + "/_resource/orders.png", "PNG");
    const QStringList changed{"NOTES", "Orders"};
    QMetaObject::invokeMethod(window.get(), "updateMenuIcons", Q_ARG(QStringList, changed));
    const QList<QWidget *> buttons = navigation(*window);
    QCOMPARE(buttons.at(2)->property("iconSource").toString(), notes);
    // A group button takes only a picture named after its group.
    QCOMPARE(buttons.at(0)->property("iconSource").toString(),
             QStringLiteral(":/ctrl/img/ctrl/folders.png"));

    QFile::remove(notes);
    QMetaObject::invokeMethod(window.get(), "updateMenuIcons", Q_ARG(QStringList, QStringList()));
    QCOMPARE(buttons.at(2)->property("iconSource").toString(), Res::ObjIcon(Enums::OT_List));
}

void tst_MainFrame::mainSplitterMemory()
{
    QList<int> dragged;
    {
        auto window = openWindow();
        auto *splitter = window->findChild<QSplitter *>("splitterMain");
        QCOMPARE(splitter->handleWidth(), 9);
        const QList<int> sizes = splitter->sizes();
        // No remembered layout: one part navigation to six parts pages.
        QVERIFY2(qAbs(sizes.at(1) - 6 * sizes.at(0)) <= 6,
                 qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));

        QWidget *handle = splitter->handle(1);
        const QPoint from = handle->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        const QPoint to = from + QPoint(20, 0);
        QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &release);
        dragged = splitter->sizes();
        QCOMPARE(dragged.at(0), sizes.at(0) + 20);

        const QString ini = folder(Project) + "/Tirn6_1.ini";
        QCOMPARE(Settings::ReadKey(ini, "MSS", QString()).toByteArray(), splitter->saveState());
        QVERIFY(!Settings::ReadKey(ini, "MSG", QString()).toByteArray().isEmpty());
        // Going to the projects page keeps the layout of the project.
        window->findChild<QToolButton *>("toolProjects")->click();
    }
    auto again = openWindow();
    QTRY_COMPARE(again->findChild<QSplitter *>("splitterMain")->sizes(), dragged);
}

void tst_MainFrame::projectsPageClearsTheFrame()
{
    auto window = openWindow();
    QBoxLayout *pages = pageArea(*window);
    QList<QPointer<QWidget>> cached;
    for (int id : {1, 5}) {
        auto *work = new QWidget;
        work->setObjectName(id == 1 ? "formSdi_1" : "viewForm_5");
        pages->addWidget(work, 1);
        window->formWindows.insert(id, work);
        cached << work;
    }
    QList<QPointer<QWidget>> buttons;
    for (QWidget *button : navigation(*window))
        buttons << button;
    QVERIFY(!buttons.isEmpty());

    window->findChild<QToolButton *>("toolProjects")->click();
    QVERIFY(navigation(*window).isEmpty());
    for (const auto &button : buttons)
        QVERIFY(button.isNull());
    QVERIFY(window->formWindows.isEmpty());
    // Deleted once the handlers on the stack have returned.
    for (const auto &work : cached) {
        QVERIFY(work.isNull() || !work->isVisible());
        QTRY_VERIFY(work.isNull());
    }
    QCOMPARE(window->findChild<QSplitter *>("splitterMain")->handleWidth(), 0);
    QVERIFY(window->findChild<QWidget *>("sdiObjects"));
    QVERIFY(window->findChild<QWidget *>("sdiPromo"));
    QVERIFY(visible(*window, "sdiBases"));
    QVERIFY(!window->findChild<QToolButton *>("toolConstructor")->isVisible());
}

void tst_MainFrame::titleBarMenus()
{
    {
        auto window = openWindow(false);
        QVERIFY(!window->findChild<QToolButton *>("toolConstructor")->isVisible());
    }
    auto window = openWindow();
    auto *constructor = window->findChild<QToolButton *>("toolConstructor");
    QVERIFY(constructor->isVisible());
    QCOMPARE(constructor->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(texts(constructor->menu()->actions()),
             (QStringList{"Structure", "Operations", "String constants", "Project images",
                          "Embedded objects"}));

    QMenu *tools = window->findChild<QToolButton *>("toolTools")->menu();
    QCOMPARE(texts(tools->actions()), (QStringList{"Settings", "Help", "Feedback", "About"}));
    QStringList enabled;
    for (QAction *action : tools->actions())
        if (action->isEnabled())
            enabled << action->text();
    QCOMPARE(enabled, (QStringList{"Settings", "Help", "Feedback", "About"}));

    QMenu *control = window->findChild<QToolButton *>("toolControl")->menu();
    QCOMPARE(texts(control->actions()), (QStringList{"Minimize", "Maximize", "Quit"}));
    QCOMPARE(control->defaultAction()->text(), QStringLiteral("Minimize"));
}

void tst_MainFrame::programNameSize()
{
    // The sizes for every font size are the table of tst_windowgeometry.
    auto window = openWindow(false);
    window->GetSettings()->fontSize = 14;
    window->UpdateButtons();
    QCOMPARE(window->findChild<QLabel *>("labelAppName")->styleSheet(),
             QStringLiteral("QLabel { font-size: 10pt; }"));
}

void tst_MainFrame::labelArrangement()
{
    auto window = openWindow();
    auto *app = window->findChild<QLabel *>("labelAppName");
    auto *project = window->findChild<QLabel *>("labelProjectName");
    auto *grid = qobject_cast<QGridLayout *>(app->parentWidget()->layout());
    QVERIFY(grid);
    const auto cell = [grid](QWidget *widget) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
        return QPoint(column, row);
    };
    window->GetSettings()->buttonStyle = Qt::ToolButtonTextBesideIcon;
    window->UpdateAppStyle();
    QCOMPARE(cell(project), QPoint(0, 0));
    QCOMPARE(cell(app), QPoint(1, 0));
    window->GetSettings()->buttonStyle = Qt::ToolButtonTextUnderIcon;
    window->UpdateAppStyle();
    QCOMPARE(cell(app), QPoint(0, 0));
    QCOMPARE(cell(project), QPoint(0, 1));
}

void tst_MainFrame::maximizeAndRestore()
{
    auto window = openWindow(false);
    const QRect normal(20, 30, 600, 400);
    window->setGeometry(normal);
    QAction *action = window->findChild<QAction *>("actionMaximize");
    QVERIFY(action);
    action->trigger();
    const QRect avail = window->screen()->availableGeometry();
    QTRY_COMPARE(window->geometry(), avail);
    QCOMPARE(action->text(), QStringLiteral("Restore"));
    action->trigger();
    QTRY_COMPARE(window->geometry(), normal);
    QCOMPARE(action->text(), QStringLiteral("Maximize"));
}

void tst_MainFrame::sizeMemoryRoundTrip()
{
    const QByteArray state("st|a=te\0x", 9);
    {
        auto window = openWindow();
        QCOMPARE(window->GetSavedFormSize("neverSaved"), QSize(0, 0));
        QVERIFY(window->GetSplitterState("neverSaved").isEmpty());
        window->SaveFormSize("modalFeedback", QSize(640, 480));
        window->SaveSplitterState("sdiEmbeddedsplitter", state);
    }
    auto again = openWindow();
    QCOMPARE(again->GetSavedFormSize("modalFeedback"), QSize(640, 480));
    QCOMPARE(again->GetSplitterState("sdiEmbeddedsplitter"), state);
}

void tst_MainFrame::totalWidth()
{
    auto window = openWindow(false);
    QCOMPARE(window->GetTotalWidth(QString()), window->GetTotalWidth("100 000 000.000"));
    QVERIFY(window->GetTotalWidth("1") < window->GetTotalWidth(QString()));
    QVERIFY(window->GetTopMargin() > window->findChild<QToolButton *>("toolControl")->height());
}

void tst_MainFrame::resourcesPageIsCreatedOnce()
{
    auto window = openWindow();
    QMenu *menu = window->findChild<QToolButton *>("toolConstructor")->menu();
    const auto trigger = [menu](const QString &text) {
        for (QAction *action : menu->actions())
            if (action->text() == text)
                action->trigger();
    };
    trigger("String constants");
    QVERIFY(visible(*window, "sdiResources"));
    QCOMPARE(window->findChild<QTabWidget *>("tabWidget")->currentIndex(), 0);
    trigger("Project images");
    QCOMPARE(window->findChildren<QWidget *>("sdiResources").size(), 1);
    QCOMPARE(
        window->findChild<QWidget *>("sdiResources")->findChild<QTabWidget *>()->currentIndex(), 1);
    QVERIFY(!visible(*window, "sdiPromo"));
    trigger("Embedded objects");
    QVERIFY(visible(*window, "sdiEmbedded"));
    QVERIFY(!visible(*window, "sdiResources"));
}

void tst_MainFrame::structureShowsTheDesigner()
{
    auto window = openWindow();
    window->GetSettings()->logUser = true;
    window->GetSettings()->background = QStringLiteral("bg.png");
    window->SetBgImage(window->GetSettings()->background);
    QVERIFY(!m_useful->BgImage().isEmpty());
    navigation(*window).at(2)->setProperty("checked", true);

    QMetaObject::invokeMethod(window.get(), "openStruct", Q_ARG(bool, false));
    QVERIFY(visible(*window, "sdiObjects"));
    QVERIFY(!visible(*window, "sdiPromo"));
    QVERIFY(m_useful->BgImage().isEmpty());
    QCOMPARE(m_useful->BgColor(), window->GetSettings()->color);
    QVERIFY(!navigation(*window).at(2)->property("checked").toBool());
    QFile log(QDir(QCoreApplication::applicationDirPath()).filePath("admin_log.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("Open constructor"));
}

void tst_MainFrame::cacheIsTrimmed_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("left");
    QTest::newRow("ten stay") << 10 << 10;
    QTest::newRow("eleven: the one on screen stays") << 11 << 1;
}

void tst_MainFrame::cacheIsTrimmed()
{
    QFETCH(int, count);
    QFETCH(int, left);
    auto window = openWindow();
    QList<QPointer<QWidget>> cached;
    for (int id = 1; id <= count; ++id) {
        auto *work = new QWidget;
        work->setObjectName(QStringLiteral("formSdi_%1").arg(id));
        pageArea(*window)->addWidget(work, 1);
        window->formWindows.insert(id, work);
        cached << work;
    }
    window->currentSdiId = 4;
    window->SetBgImage(QString());
    QCOMPARE(window->formWindows.size(), left);
    QVERIFY(window->formWindows.contains(4));
    QVERIFY(!cached.at(3).isNull());
    QTRY_COMPARE(int(std::count_if(cached.cbegin(), cached.cend(),
                                   [](const QPointer<QWidget> &w) { return !w.isNull(); })),
                 left);
    QVERIFY(window->findChild<QWidget *>("sdiObjects"));
}

void tst_MainFrame::firstProjectHint()
{
    QDir(root()).removeRecursively();
    auto window = openWindow(false);
    auto *hint = window->findChild<QLabel *>("PopUp");
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Go to Projects to create first base"));
    window->findChild<QToolButton *>("toolProjects")->click();
    QTRY_VERIFY(!hint->isVisible());
}

void tst_MainFrame::projectErrors()
{
    const QString path = folder(Project) + "/error.txt";
    const QString text = QStringLiteral("Поле «Сумма» не найдено");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    auto window = openWindow();
    auto *errors = window->findChild<QToolButton *>("toolErrors");
    QVERIFY(errors->isVisible());
    errors->click();
    QWidget *dialog = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("modalProjectErrors") && top->isVisible())
            dialog = top;
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QPlainTextEdit *>()->toPlainText(), text);
    dialog->findChild<QToolButton *>("ctrl_Delete")->click();
    QVERIFY(!QFile::exists(path));
    QTRY_VERIFY(!errors->isVisible());
}

void tst_MainFrame::workInfo()
{
    auto window = openWindow();
    QMetaObject::invokeMethod(window.get(), "openWorkInfo");
    QVERIFY(!window->findChild<QWidget *>("ctrlPopupWorkInfo"));

    fakeWorker worker;
    window->Dispatcher()->SetWorker(&worker);
    auto *work = window->findChild<QToolButton *>("toolWork");
    work->show();
    QMetaObject::invokeMethod(window.get(), "openWorkInfo");
    auto *info = window->findChild<QWidget *>("ctrlPopupWorkInfo");
    QVERIFY(info && info->isVisible());
    auto *form = info->findChild<QFormLayout *>();
    QStringList rows;
    for (int row = 0; row < form->rowCount(); ++row)
        rows
            << qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text() +
                   "=" +
                   qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::FieldRole)->widget())
                       ->text();
    QCOMPARE(rows,
             (QStringList{"User=desk\\anna", "Connection=work in LAN", "Storage=local drive"}));
    const QPoint corner = work->mapToGlobal(QPoint(work->width(), work->height()));
    QCOMPARE(info->geometry().right() + 1, corner.x());
    QCOMPARE(info->geometry().top(), corner.y());
    info->close();
    window->Dispatcher()->SetWorker(nullptr);
}

void tst_MainFrame::onlineHelp_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("url");
    QTest::newRow("ru") << "ru"
                        << "https://tirnbase.org/ru/help/";
    QTest::newRow("en") << "en"
                        << "https://tirnbase.org/en/help/";
    QTest::newRow("de") << "de"
                        << "https://tirnbase.org/en/help/";
}

void tst_MainFrame::onlineHelp()
{
    QFETCH(QString, lang);
    QFETCH(QString, url);
    urlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    auto window = openWindow(false);
    window->GetSettings()->lang = lang;
    QMenu *tools = window->findChild<QToolButton *>("toolTools")->menu();
    for (QAction *action : tools->actions())
        if (action->text() == QLatin1String("Help"))
            action->trigger();
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(url)});
}

void tst_MainFrame::dialogList()
{
    auto window = openWindow(false);
    QStringList rejected;
    QList<QDialog *> dialogs;
    for (const char *name : {"first", "second", "third", "closesItself"}) {
        auto *dialog = new QDialog(window.get());
        dialog->setObjectName(name);
        connect(dialog, &QDialog::rejected, this,
                [&rejected, dialog] { rejected << dialog->objectName(); });
        window->RegisterDialog(dialog);
        dialog->show();
        dialogs << dialog;
    }
    auto *gone = new QDialog(window.get());
    window->RegisterDialog(gone);
    delete gone;

    dialogs.at(3)->accept();
    window->closeDialogs();
    QCOMPARE(rejected, (QStringList{"first", "second", "third"}));
    for (QDialog *dialog : dialogs)
        QVERIFY(!dialog->isVisible());
    rejected.clear();
    window->closeDialogs();
    QVERIFY(rejected.isEmpty());
}

void tst_MainFrame::emptyProjectHasNoNavigationPane()
{
    QVERIFY(writeStructure(Project, structure(QJsonArray{member(1, "Hidden", QString(), false)})));
    auto window = openWindow();
    QVERIFY(navigation(*window).isEmpty());
    auto *splitter = window->findChild<QSplitter *>("splitterMain");
    QCOMPARE(splitter->handleWidth(), 0);
    QCOMPARE(splitter->widget(0)->width(), 0);
}

void tst_MainFrame::navigationPaneTakesTheHeight_data()
{
    QTest::addColumn<QList<int>>("heights");
    QTest::newRow("first size on 1366 x 768") << QList<int>{704};
    QTest::newRow("taller, then lower") << QList<int>{1000, 500};
    QTest::newRow("lower, then taller") << QList<int>{450, 900};
}

void tst_MainFrame::navigationPaneTakesTheHeight()
{
    QFETCH(QList<int>, heights);
    auto window = openWindow();
    auto *menu = window->findChild<QWidget *>("scrollAreaLeftMenu");
    auto *pages = window->findChild<QWidget *>("layoutWidget_3");
    QVERIFY(menu->isVisible());
    for (const int height : heights) {
        window->resize(1366, height);
        // The buttons' column runs from the top of the page area to its bottom.
        QTRY_COMPARE(menu->height(), pages->height());
        QCOMPARE(menu->mapTo(window.get(), QPoint(0, 0)).y(),
                 pages->mapTo(window.get(), QPoint(0, 0)).y());
        QVERIFY2(pages->height() > height / 2, qPrintable(QString::number(pages->height())));
    }
}

QTEST_MAIN(tst_MainFrame)
#include "tst_mainframe.moc"
