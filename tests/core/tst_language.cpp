// The interface in another language, over the real main window: the windows a user goes
// through ask the translator for no key that the language's table lacks, and no text of a
// label, button or tab is wider than its widget.

#include "core/requestdispatcher.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/modaloptions.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "runtime/arealistbase.h"
#include "runtime/card/formmodal.h"
#include "runtime/workwindow.h"
#include "combopick.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "windowtesthome.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <functional>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Language");
constexpr int Clients = 1;
constexpr int AllClients = 10;

void makeProject()
{
    QStringList statements{"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 TEXT)"};
    for (int i = 1; i <= 5; ++i)
        statements << QStringLiteral("INSERT INTO t1 (f1, f2) VALUES ('client %1', %1)").arg(i);
    QVERIFY(execute(Project, statements));
    QJsonObject json = structure(
        QJsonArray{object(Clients, "Clients",
                          QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}}),
                                     field(2, Enums::FT_Number, "Sum", {{"tab", 1}}),
                                     field(3, Enums::FT_Date, "Since", {{"tab", 1}})})},
        QJsonArray{QJsonObject{{"t", 1},
                               {"id", AllClients},
                               {"n", "All clients"},
                               {"oid", Clients},
                               {"FF", QJsonArray{QJsonObject{{"id", 1}, {"t", 1}, {"l", 1}}}}}});
    QJsonObject catalogue = json.value("OO").toObject();
    catalogue.insert("seq", QStringLiteral("1,10"));
    json.insert("OO", catalogue);
    QVERIFY(writeStructure(Project, json));
}

// What a widget's text needs beyond what it has, as "name (class) "text": needs N, has M";
// empty when it fits.
QString overflow(QWidget *widget, const QString &text, int needed, int has)
{
    if (needed <= has)
        return QString();
    return QStringLiteral("%1 (%2) \"%3\": needs %4 px, has %5")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), text)
        .arg(needed)
        .arg(has);
}

// What a tab asks for, which QTabBar keeps to itself and its subclasses.
class tabProbe : public QTabBar
{
public:
    static int wanted(QTabBar *bar, int index)
    {
        return (bar->*(&tabProbe::tabSizeHint))(index).width();
    }
};

// The labels, buttons and tabs of the window that show a text cut off.
QStringList clippedTexts(QWidget *window)
{
    QStringList clipped;
    const auto note = [&clipped](const QString &problem) {
        if (!problem.isEmpty())
            clipped << problem;
    };
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || widget->width() <= 1)
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->text().isEmpty() || label->wordWrap() || label->hasScaledContents())
                continue;
            // Rich text lays out as a document; plain text line by line.
            int needed = 0;
            if (Qt::mightBeRichText(label->text())) {
                needed = label->minimumSizeHint().width() - 2 * label->margin();
            } else {
                for (const QString &line : label->text().split(QLatin1Char('\n')))
                    needed = qMax(needed, label->fontMetrics().horizontalAdvance(
                                              QString(line).remove(QLatin1Char('&'))));
            }
            note(overflow(label, label->text(), needed,
                          label->contentsRect().width() - 2 * label->margin()));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            auto *tool = qobject_cast<QToolButton *>(button);
            if (button->text().isEmpty() ||
                (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            note(overflow(button, button->text(), button->minimumSizeHint().width(),
                          button->width()));
        } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->isTabVisible(i))
                    note(overflow(bar, bar->tabText(i), tabProbe::wanted(bar, i),
                                  bar->tabRect(i).width()));
            }
        }
    }
    return clipped;
}

// The modal card or dialog on top once it is shown; null when none comes in time.
template <typename T> T *shownOnTop(QWidget *parent)
{
    T *found = nullptr;
    (void)QTest::qWaitFor([&found, parent] {
        for (T *candidate : parent->findChildren<T *>()) {
            if (candidate->isVisible())
                found = candidate;
        }
        return found != nullptr;
    }, TIRN_TRY_MS);
    return found;
}

void closeMainWindow(std::unique_ptr<MainWindow> &window)
{
    window->closeDialogs();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
}

// Keys a language table need not hold: numbers and signs, and the project's own names,
// which the fixture writes in Cyrillic.
bool needsNoEntry(const QString &key)
{
    static const QRegularExpression noWord(QStringLiteral("^[^\\p{L}]*$"));
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return noWord.match(key).hasMatch() || cyrillic.match(key).hasMatch();
}
} // namespace

class tst_Language : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clippedTextsAreSeen();
    void windowsAskForNoMissingKey();
    void textsFitTheirWidgets_data();
    void textsFitTheirWidgets();
    void newLanguageAfterRestart();
    void qtDialogsSpeakTheLanguage_data();
    void qtDialogsSpeakTheLanguage();

private:
    // Goes through the windows as a user does in the language: the main window, an object
    // window, a record card from its list, a list-form view, the designer and the settings
    // dialog; visit sees each while it shows, under its name.
    void walk(const QString &lang, const std::function<void(const QString &, QWidget *)> &visit);

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_Language::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
}

void tst_Language::init()
{
    windowTestHome::clear();
    makeProject();
    m_translator->SetCurrentLanguage(QStringLiteral("en"));
    m_translator->ClearMissingKeys();
}

void tst_Language::cleanup()
{
    m_translator->SetRecordMissing(false);
    windowTestHome::closeDatabase();
}

void tst_Language::walk(const QString &lang,
                        const std::function<void(const QString &, QWidget *)> &visit)
{
    // The main window takes its language from the global settings, as at start-up.
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("Lg"), lang);
    std::unique_ptr<MainWindow> window = openProjectWindow(Project);
    QVERIFY(window);
    QCOMPARE(m_translator->CurrentLanguage(), lang);
    visit(QStringLiteral("main window"), window.get());

    window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(Clients))->click();
    auto *objectWindow = qobject_cast<workWindow *>(window->formWindows.value(Clients));
    QVERIFY(objectWindow);
    QTRY_VERIFY(objectWindow->isVisible() && objectWindow->CurrentRecordId() != -1);
    visit(QStringLiteral("object window"), window.get());

    auto *list = objectWindow->findChild<areaListBase *>();
    QVERIFY(list);
    auto *edit = list->findChild<QToolButton *>(QStringLiteral("btn_Edit"));
    QVERIFY(edit);
    QTRY_VERIFY(edit->isVisible() && edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    auto *card = shownOnTop<formModal>(window.get());
    QVERIFY(card);
    QTRY_VERIFY(card->findChild<QToolButton *>(QStringLiteral("ctrl_Save")) &&
                card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->isEnabled());
    visit(QStringLiteral("record card"), card);
    card->reject();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(AllClients))->click();
    QWidget *formView = window->formWindows.value(AllClients);
    QVERIFY(formView);
    QTRY_VERIFY(formView->isVisible() && !window->Dispatcher()->IsWaiting());
    visit(QStringLiteral("form view"), window.get());

    auto *structure = window->findChild<QAction *>(QStringLiteral("action_Structure"));
    QVERIFY(structure);
    structure->trigger();
    auto *designer = window->findChild<sdiObjects *>();
    QVERIFY(designer);
    QTRY_VERIFY(designer->isVisible());
    visit(QStringLiteral("designer"), window.get());

    auto *settings = window->findChild<QAction *>(QStringLiteral("action_Settings"));
    QVERIFY(settings);
    settings->trigger();
    auto *options = shownOnTop<QDialog>(window.get());
    QVERIFY(options);
    QCOMPARE(options->objectName(), QStringLiteral("modalOptions"));
    visit(QStringLiteral("settings dialog"), options);
    options->reject();

    closeMainWindow(window);
}

void tst_Language::clippedTextsAreSeen()
{
    QWidget window;
    window.resize(400, 200);
    auto *fits = new QLabel(QStringLiteral("Name"), &window);
    fits->setObjectName(QStringLiteral("fits"));
    auto *cut = new QLabel(QStringLiteral("A label far wider than its room"), &window);
    cut->setObjectName(QStringLiteral("cut"));
    cut->setGeometry(0, 30, 40, 20);
    auto *wrapped = new QLabel(QStringLiteral("A wrapped label far wider than its room"), &window);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(0, 60, 40, 60);
    auto *button = new QPushButton(QStringLiteral("A button with a long text"), &window);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(0, 120, 50, 25);
    auto *tabs = new QTabBar(&window);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setElideMode(Qt::ElideRight);
    tabs->setUsesScrollButtons(false);
    tabs->addTab(QStringLiteral("A tab with a long text"));
    tabs->addTab(QStringLiteral("Another tab with a long text"));
    tabs->setGeometry(0, 150, 120, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fits->adjustSize();

    const QStringList clipped = clippedTexts(&window);
    QCOMPARE(clipped.size(), 4);
    QVERIFY(clipped.at(0).startsWith(QStringLiteral("cut (QLabel) \"A label far wider")));
    QVERIFY(clipped.at(1).startsWith(QStringLiteral("button (QPushButton)")));
    QVERIFY(clipped.at(2).startsWith(QStringLiteral("tabs (QTabBar) \"A tab")));
    QVERIFY(clipped.at(3).startsWith(QStringLiteral("tabs (QTabBar) \"Another tab")));
}

void tst_Language::windowsAskForNoMissingKey()
{
    m_translator->SetRecordMissing(true);
    QStringList seen;
    walk(QStringLiteral("ru"), [&seen](const QString &name, QWidget *) { seen << name; });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(seen.size(), 6);
    QStringList missing;
    for (const QString &key : m_translator->MissingKeys()) {
        if (!needsNoEntry(key))
            missing << key;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing from ru.lng: ") +
                                           missing.join(QStringLiteral(" | "))));
}

void tst_Language::textsFitTheirWidgets_data()
{
    QTest::addColumn<QString>("lang");
    for (const char *lang : {"ru", "de", "kz", "cn"})
        QTest::newRow(lang) << QString::fromLatin1(lang);
}

void tst_Language::textsFitTheirWidgets()
{
    QFETCH(QString, lang);
    QStringList clipped;
    walk(lang, [&clipped](const QString &name, QWidget *shown) {
        for (const QString &problem : clippedTexts(shown))
            clipped << name + QStringLiteral(": ") + problem;
    });
    clipped.removeDuplicates();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void tst_Language::newLanguageAfterRestart()
{
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("Lg"), QStringLiteral("en"));
    std::unique_ptr<MainWindow> window = openProjectWindow(Project);
    QVERIFY(window);
    auto *structure = window->findChild<QAction *>(QStringLiteral("action_Structure"));
    QVERIFY(structure);
    QCOMPARE(structure->text(), QStringLiteral("Structure"));

    window->findChild<QAction *>(QStringLiteral("action_Settings"))->trigger();
    modalOptions *options = shownOnTop<modalOptions>(window.get());
    QVERIFY(options);
    boxAnswerer boxes({"OK"});
    QVERIFY(pick(options->findChild<QComboBox *>(QStringLiteral("boxLanguage")),
                 QStringLiteral("Deutsch")));
    QTRY_COMPARE(boxes.seen.size(), 1);
    QTest::mouseClick(options->findChild<QToolButton *>(QStringLiteral("ctrl_Save")),
                      Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());
    // What is built keeps its texts until the restart.
    QCOMPARE(structure->text(), QStringLiteral("Structure"));
    closeMainWindow(window);

    window = openProjectWindow(Project);
    QVERIFY(window);
    QCOMPARE(m_translator->CurrentLanguage(), QStringLiteral("de"));
    const QStringList keys{"Structure", "Operations", "Settings", "Help", "About"};
    for (const QString &key : keys) {
        auto *action = window->findChild<QAction *>(QStringLiteral("action_") + key);
        QVERIFY2(action, qPrintable(key));
        QCOMPARE(action->text(), Translator::Tr(key, QStringLiteral("de")));
    }
    closeMainWindow(window);
}

void tst_Language::qtDialogsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("fileName");
    // Qt ships no translation into Belarusian, Kazakh, Uzbek or Romanian: those dialogs stay
    // English. Lithuanian comes only in Qt's older catalogue of all its texts.
    const QHash<QString, QString> fileNames{{"en", "File &name:"},
                                            {"ru", "&Имя файла:"},
                                            {"by", "File &name:"},
                                            {"kz", "File &name:"},
                                            {"uz", "File &name:"},
                                            {"uzl", "File &name:"},
                                            {"de", "Datei&name:"},
                                            {"fr", "&Nom de fichier :"},
                                            {"es", "&Nombre de fichero:"},
                                            {"esl", "&Nombre de fichero:"},
                                            {"ua", "&Ім'я файлу:"},
                                            {"ro", "File &name:"},
                                            {"lt", "&Failo vardas:"},
                                            {"pl", "Nazwa &pliku:"},
                                            {"cn", "文件名称(&N)："}};
    for (const QString &lang : m_translator->Languages())
        QTest::newRow(qPrintable(lang)) << lang << fileNames.value(lang);
}

void tst_Language::qtDialogsSpeakTheLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, fileName);
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("Lg"), lang);
    std::unique_ptr<MainWindow> window = openProjectWindow(Project);
    QVERIFY(window);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("toolProjects")),
                      Qt::LeftButton);
    auto *import = window->findChild<QToolButton *>(QStringLiteral("ctrl_Import"));
    QVERIFY(import);
    QTRY_VERIFY(import->isVisible());
    QString shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        shown = label ? label->text() : QStringLiteral("<no label>");
        dialog->reject();
    });
    poll.start(10);
    QTest::mouseClick(import, Qt::LeftButton);
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown, fileName);
    closeMainWindow(window);
}

QTEST_MAIN(tst_Language)
#include "tst_language.moc"
