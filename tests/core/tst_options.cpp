#include "../network/httpsstandin.h"
#include "core/logger.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/modaloptions.h"
#include "app/optionschoices.h"
#include "app/settings.h"
#include "app/wallpaperstore.h"
#include "formulas/usefulfunctions.h"
#include "lineeditfades.h"
#include "combopick.h"
#include "projectfixture.h"
#include "projects/sdipromo.h"
#include "widgets/ctrlcolor.h"
#include "widgets/modallist.h"
#include "widgets/multibox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

using namespace projectFixture;

namespace {
template <class T> T *child(QObject *parent, const char *name)
{
    return parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Ticks or unticks the item of that text in the list of a check-list box.
void tick(MultiBox *box, const QString &text)
{
    box->showPopup();
    QAbstractItemView *view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, TIRN_TRY_MS))
        return;
    const QModelIndex item = view->model()->index(box->findText(text), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    box->hidePopup();
}

// Clicks the tab of that text.
void showTab(QWidget *dialog, const QString &text)
{
    QTabBar *bar = child<QTabWidget>(dialog, "tabWidget")->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab) {
        if (bar->tabText(tab) == text)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
}

void typeInto(QWidget *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void turnWheel(QWidget *widget)
{
    const QPoint at = widget->rect().center();
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                      Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Picks the file in the file dialog that the next click opens; records where it started.
struct fileAnswer
{
    QString startFolder;
    QString startName;
};

void answerFileDialog(const QString &path, fileAnswer *seen)
{
    whenModal(QStringLiteral("QFileDialog"), [path, seen](QDialog *dialog) {
        auto *files = static_cast<QFileDialog *>(dialog);
        if (seen) {
            seen->startFolder = files->directory().absolutePath();
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                seen->startName = name->text();
        }
        files->selectFile(path);
        dialog->accept();
    });
}

QVariantMap readIni(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    QVariantMap map;
    for (const QString &key : ini.allKeys())
        map.insert(key, ini.value(key));
    return map;
}

// What the settings object holds of the dialog's settings.
QStringList snapshot(const Settings &s)
{
    QStringList maps;
    for (int id : s.mapTypes)
        maps << QString::number(id);
    return {s.lang,         s.fontFamily,       QString::number(s.fontSize),
            s.color,        s.background,       QString::number(s.density),
            QString::number(s.blur), QString::number(s.buttonStyle), maps.join(';'),
            s.csvSeparator, QString::number(s.proxyType), s.proxyHost,
            QString::number(s.proxyPort), s.proxyLogin, s.proxyPwd,
            QString::number(s.log), s.logPath, QString::number(s.logUser)};
}

bool writePicture(const QString &path, const QColor &color, const QSize &size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path);
}
} // namespace

// The settings dialog as Tools, Settings opens it over the main window.
class tst_Options : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mapTypesFromTicks_data();
    void mapTypesFromTicks();
    void languagesListed();
    void saveEveryControl();
    void cancelKeepsEverything();
    void canonicalColourAndNoMap();
    void proxyTypeNoneKeepsValues();
    void separatorTakesFiveCharacters();
    void logFileNeedsDebugMode();
    void wheelChangesNothing();
    void fontListOfTheWritingSystem();
    void backgroundPicture_data();
    void backgroundPicture();
    void clearingTheBackground();
    void failuresAreReported_data();
    void failuresAreReported();
    void languageChangeFetchesNewsAgain();

private:
    modalOptions *openOptions(MainWindow &window);
    std::unique_ptr<MainWindow> startWindow();
    void writeIni(const QVariantMap &values);

    QTemporaryDir m_home;
    QString m_ini;
    QString m_dateFormat;
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
};

void tst_Options::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.filePath("home")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath("cache")));
    QVERIFY(QDir().mkpath(m_home.filePath("cwd")));
    QVERIFY(QDir::setCurrent(m_home.filePath("cwd")));
    Q_INIT_RESOURCE(tirn);
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    m_dateFormat = m_useful->DateFormat();
    m_ini = Settings::GetGlobalIniPath();
    // Nothing here asks the real feed.
    sdiPromo::SetFeedAddress(QStringLiteral("https://127.0.0.1:9/%1"));
}

void tst_Options::init()
{
    QDir(root()).removeRecursively();
    // The folder failuresAreReported puts in the file's place stays when a run is cut short, and
    // every save after it would fail.
    QDir(m_ini).removeRecursively();
    QFile::remove(m_ini);
    QDir(m_home.filePath("cwd/wp")).removeRecursively();
    QDir(m_home.filePath("elsewhere")).removeRecursively();
    m_translator->SetCurrentLanguage(QStringLiteral("en"));
    m_useful->SetDateFormat(m_dateFormat);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

void tst_Options::cleanup()
{
    QDir(root()).removeRecursively();
    waitForLineEditFades();
}

void tst_Options::writeIni(const QVariantMap &values)
{
    QSettings ini(m_ini, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        ini.setValue(it.key(), it.value());
}

std::unique_ptr<MainWindow> tst_Options::startWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    window->Init(QString());
    return window;
}

modalOptions *tst_Options::openOptions(MainWindow &window)
{
    QMenu *tools = window.findChild<QToolButton *>("toolTools")->menu();
    for (QAction *action : tools->actions()) {
        if (action->text() == QLatin1String("Settings") && action->isEnabled())
            action->trigger();
    }
    auto *dialog = window.findChild<modalOptions *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void tst_Options::mapTypesFromTicks_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QList<int>>("stored");
    QTest::newRow("none ticked") << QStringList() << QList<int>{1};
    QTest::newRow("list order") << QStringList{"Yandex", "Bing"} << QList<int>{5, 2};
    QTest::newRow("every one") << QStringList{"Yandex", "Google", "Bing", "MapQuest"}
                               << QList<int>{5, 1, 2, 4};
    QTest::newRow("unknown name") << QStringList{"Atlas"} << QList<int>{0};
}

void tst_Options::mapTypesFromTicks()
{
    QFETCH(QStringList, ticked);
    QFETCH(QList<int>, stored);
    QCOMPARE(optionsChoices::MapTypesFromNames(ticked), stored);
}

void tst_Options::languagesListed()
{
    QStringList codes;
    for (const optionsChoices::language &language : optionsChoices::Languages()) {
        codes << language.code;
        QVERIFY2(!QPixmap(optionsChoices::FlagPath(language)).isNull(),
                 qPrintable(language.flag));
    }
    QCOMPARE(codes, (QStringList{"ru", "en", "by", "ua", "kz", "uz", "uzl", "de", "fr", "es", "esl",
                                 "ro", "lt", "pl", "cn"}));
    QCOMPARE(m_translator->Languages().size(), codes.size());
    const auto name = [](const QString &code) {
        for (const optionsChoices::language &language : optionsChoices::Languages()) {
            if (language.code == code)
                return optionsChoices::LanguageName(language);
        }
        return QString();
    };
    QCOMPARE(name("en"), QStringLiteral("English"));
    QCOMPARE(name("de"), QStringLiteral("Deutsch"));
    QCOMPARE(name("esl"), QStringLiteral("Latin American Spanish"));
    QCOMPARE(name("uz"), QString::fromUtf8("Ўзбекча"));
    QCOMPARE(name("uzl"), QString::fromUtf8("Oʻzbekcha"));
    for (int id : optionsChoices::MapIds())
        QVERIFY(!QPixmap(optionsChoices::MapIcon(id)).isNull());
    for (const char *icon : {"painting", "toolbox", "proxy"})
        QVERIFY(!QPixmap(QStringLiteral(":/tool/img/tool/%1.png").arg(icon)).isNull());
}

void tst_Options::saveEveryControl()
{
    const QString log = m_home.filePath("debug.txt");
    writeIni({{"Lg", "en"}, {"log", 1}, {"logPath", log}});
    auto window = startWindow();
    auto *projects = window->findChild<QToolButton *>("toolProjects");
    const QSize iconBefore = projects->iconSize();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));

    typeInto(child<QSpinBox>(dialog, "boxFontSize"), "12");
    typeInto(child<QSpinBox>(dialog, "spinDensity"), "3");
    typeInto(dialog->findChild<ctrlColor *>()->findChild<QLineEdit *>("lineEdit"), "#2E8B57");
    QTest::mouseClick(child<QPushButton>(dialog, "radio_TextBeside"), Qt::LeftButton);
    showTab(dialog, "Additional");
    auto *maps = dialog->findChild<MultiBox *>();
    QCOMPARE(maps->getCheckedItems(), (QStringList{"Yandex", "Google"}));
    tick(maps, "Google");
    tick(maps, "Bing");
    typeInto(child<QLineEdit>(dialog, "editSeparator"), ",");
    showTab(dialog, "Proxy");
    QVERIFY(pick(child<QComboBox>(dialog, "boxProxyType"), "HTTP"));
    typeInto(child<QLineEdit>(dialog, "editProxyHost"), " proxy.local ");
    typeInto(child<QSpinBox>(dialog, "spinProxyPort"), "3128");
    typeInto(child<QLineEdit>(dialog, "editProxyLogin"), " user ");
    typeInto(child<QLineEdit>(dialog, "editProxyPass"), " secret ");
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());

    const QVariantMap ini = readIni(m_ini);
    QCOMPARE(ini.value("FS").toInt(), 12);
    QCOMPARE(ini.value("Density").toInt(), 3);
    QCOMPARE(ini.value("IStyle").toInt(), 2);
    QCOMPARE(ini.value("Color").toString(), QStringLiteral("#2e8b57"));
    QCOMPARE(ini.value("MT").toString(), QStringLiteral("5;2"));
    QCOMPARE(ini.value("Se").toString(), QStringLiteral(","));
    QCOMPARE(ini.value("ProxyType").toInt(), 3);
    QCOMPARE(ini.value("ProxyHost").toString(), QStringLiteral("proxy.local"));
    QCOMPARE(ini.value("ProxyPort").toInt(), 3128);
    QCOMPARE(ini.value("ProxyLogin").toString(), QStringLiteral("user"));
    QCOMPARE(ini.value("ProxyPwd").toString(), QStringLiteral(" secret "));

    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("proxy.local"));
    QCOMPARE(proxy.port(), quint16(3128));
    QCOMPARE(proxy.user(), QStringLiteral("user"));
    QCOMPARE(proxy.password(), QStringLiteral(" secret "));

    Settings *settings = window->GetSettings();
    QCOMPARE(settings->fontSize, quint8(12));
    QCOMPARE(settings->mapTypes, (QList<int>{5, 2}));
    QCOMPARE(window->CsvSeparator(), QStringLiteral(","));
    // The new look is applied at once.
    QCOMPARE(qApp->styleSheet(), m_useful->StyleSheet());
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("font: 12pt")));
    QCOMPARE(m_useful->ToolButtonStyle(), int(Qt::ToolButtonTextBesideIcon));
    QCOMPARE(projects->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(projects->iconSize(), QSize(settings->sizeUnit, settings->iconSize));
    QVERIFY(projects->iconSize().height() > iconBefore.height());

    // The proxy password reaches the settings file only.
    window.reset();
    QFile written(log);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(!written.readAll().contains("secret"));
}

void tst_Options::cancelKeepsEverything()
{
    writeIni({{"Lg", "en"},
              {"Color", "#b0c4de"},
              {"MT", "5;1"},
              {"ProxyType", 3},
              {"ProxyHost", "h"},
              {"ProxyPort", 80},
              {"LU", QDate::currentDate().toJulianDay()},
              {"PC", qCompress("<p>news</p>")},
              {"LP", m_home.filePath("last")}});
    auto window = startWindow();
    const QStringList before = snapshot(*window->GetSettings());
    const QVariantMap fileBefore = readIni(m_ini);
    const QString parsingBefore = m_useful->DateFormatParse();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);

    boxAnswerer boxes({"OK", "OK"});
    auto *language = child<QComboBox>(dialog, "boxLanguage");
    QVERIFY(pick(language, "Deutsch"));
    QVERIFY(pick(language, QString::fromUtf8("Français")));
    QCOMPARE(boxes.seen,
             (QStringList{QString::fromUtf8("Information|Die Änderung der Sprache wird nach dem "
                                            "Neustart des Programms wirksam."),
                          QString::fromUtf8("Information|Le changement de langue prendra effet "
                                            "après le redémarrage du programme.")}));
    typeInto(child<QSpinBox>(dialog, "boxFontSize"), "14");
    typeInto(child<QSpinBox>(dialog, "spinDensity"), "5");
    typeInto(dialog->findChild<ctrlColor *>()->findChild<QLineEdit *>("lineEdit"), "#123456");
    QTest::mouseClick(child<QPushButton>(dialog, "radio_TextBeside"), Qt::LeftButton);
    showTab(dialog, "Additional");
    tick(dialog->findChild<MultiBox *>(), "Bing");
    auto *dates = child<QComboBox>(dialog, "boxDateFormat");
    const QString picked = dates->itemText(2);
    QVERIFY(pick(dates, picked));
    typeInto(child<QLineEdit>(dialog, "editSeparator"), "|");
    QTest::mouseClick(child<QPushButton>(dialog, "radio_AdminLogYes"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "radio_LogYes"), Qt::LeftButton);
    QVERIFY(QDir().mkpath(m_home.filePath("logs")));
    answerFileDialog(m_home.filePath("logs/t.txt"), nullptr);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_ChooseLogFile"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(dialog, "editLogPath")->text(), m_home.filePath("logs/t.txt"));
    showTab(dialog, "Proxy");
    QVERIFY(pick(child<QComboBox>(dialog, "boxProxyType"), "SOCKS5"));
    typeInto(child<QLineEdit>(dialog, "editProxyHost"), "other");
    typeInto(child<QSpinBox>(dialog, "spinProxyPort"), "1080");
    typeInto(child<QLineEdit>(dialog, "editProxyLogin"), "u");
    typeInto(child<QLineEdit>(dialog, "editProxyPass"), "p");
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Cancel"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());

    QCOMPARE(snapshot(*window->GetSettings()), before);
    QVariantMap fileAfter = readIni(m_ini);
    QCOMPARE(fileAfter.take("LU").toString(), QString());
    QCOMPARE(fileAfter.take("PC").toString(), QString());
    QVariantMap expected = fileBefore;
    expected.remove("LU");
    expected.remove("PC");
    QCOMPARE(fileAfter, expected);
    // What took effect at once stays: the date format (parsing too) and the last folder.
    QCOMPARE(m_useful->DateFormat(), picked);
    QVERIFY(m_useful->DateFormatParse() != parsingBefore);
    QCOMPARE(window->LastFolder(), m_home.filePath("logs"));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

void tst_Options::canonicalColourAndNoMap()
{
    writeIni({{"Color", "SeaGreen"}, {"MT", "5;1"}});
    auto window = startWindow();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    auto *maps = dialog->findChild<MultiBox *>();
    tick(maps, "Yandex");
    tick(maps, "Google");
    QVERIFY(maps->getCheckedItems().isEmpty());
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());
    QCOMPARE(Settings::ReadKey(m_ini, "MT", QString()).toString(), QStringLiteral("1"));
    QCOMPARE(Settings::ReadKey(m_ini, "Color", QString()).toString(), QStringLiteral("#2e8b57"));
    QCOMPARE(m_useful->BgColor(), QStringLiteral("#2e8b57"));
}

void tst_Options::proxyTypeNoneKeepsValues()
{
    writeIni({{"ProxyType", 3},
              {"ProxyHost", "h"},
              {"ProxyPort", 8080},
              {"ProxyLogin", "u"},
              {"ProxyPwd", " p "}});
    auto window = startWindow();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    const QStringList rows = {"labelProxyHost", "editProxyHost",  "labelProxyPort",
                              "spinProxyPort",  "labelProxyLogin", "editProxyLogin",
                              "labelProxyPass", "editProxyPass"};
    for (const QString &row : rows)
        QVERIFY2(dialog->findChild<QWidget *>(row)->isEnabled(), qPrintable(row));
    showTab(dialog, "Proxy");
    QVERIFY(pick(child<QComboBox>(dialog, "boxProxyType"), "no"));
    for (const QString &row : rows)
        QVERIFY2(!dialog->findChild<QWidget *>(row)->isEnabled(), qPrintable(row));
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());
    const QVariantMap ini = readIni(m_ini);
    QCOMPARE(ini.value("ProxyType").toInt(), 2);
    QCOMPARE(ini.value("ProxyHost").toString(), QStringLiteral("h"));
    QCOMPARE(ini.value("ProxyPort").toInt(), 8080);
    QCOMPARE(ini.value("ProxyLogin").toString(), QStringLiteral("u"));
    QCOMPARE(ini.value("ProxyPwd").toString(), QStringLiteral(" p "));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

void tst_Options::separatorTakesFiveCharacters()
{
    auto window = startWindow();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    showTab(dialog, "Additional");
    auto *separator = child<QLineEdit>(dialog, "editSeparator");
    QStringList taken;
    for (const char *typed : {"|", ";", ",", ":", ".", "a", "1", " ", "\t", "/"}) {
        typeInto(separator, QString::fromLatin1(typed));
        taken << separator->text();
    }
    QCOMPARE(taken, (QStringList{"|", ";", ",", ":", ".", "", "", "", "", ""}));
    typeInto(separator, QString());
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());
    QCOMPARE(Settings::ReadKey(m_ini, "Se", "x").toString(), QString());
}

void tst_Options::logFileNeedsDebugMode()
{
    writeIni({{"LP", m_home.filePath("last")}});
    auto window = startWindow();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    auto *choose = child<QPushButton>(dialog, "btn_ChooseLogFile");
    QVERIFY(!choose->isEnabled());
    QTest::mouseClick(child<QPushButton>(dialog, "radio_LogYes"), Qt::LeftButton);
    QVERIFY(choose->isEnabled());
    fileAnswer seen;
    const QString chosen = m_home.filePath("logs/run.txt");
    QVERIFY(QDir().mkpath(m_home.filePath("last")));
    QVERIFY(QDir().mkpath(m_home.filePath("logs")));
    answerFileDialog(chosen, &seen);
    QTest::mouseClick(choose, Qt::LeftButton);
    QCOMPARE(seen.startFolder, m_home.filePath("last"));
    QCOMPARE(seen.startName, QStringLiteral("tlog.txt"));
    QCOMPARE(child<QLineEdit>(dialog, "editLogPath")->text(), chosen);
    QCOMPARE(window->LastFolder(), m_home.filePath("logs"));
    QTest::mouseClick(child<QPushButton>(dialog, "radio_LogNo"), Qt::LeftButton);
    QVERIFY(!choose->isEnabled());
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());
    QCOMPARE(Settings::ReadKey(m_ini, "logPath", QString()).toString(), chosen);
    QVERIFY(!window->GetSettings()->log);
}

void tst_Options::wheelChangesNothing()
{
    QVERIFY(writePicture(m_home.filePath("cwd/wp/a.png"), Qt::red, QSize(8, 8)));
    writeIni({{"Bg", "a.png"}, {"Blur", 4}, {"ProxyType", 3}, {"ProxyPort", 8080}});
    auto window = startWindow();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    auto *language = child<QComboBox>(dialog, "boxLanguage");
    auto *proxyType = child<QComboBox>(dialog, "boxProxyType");
    const QList<QSpinBox *> numbers = {
        child<QSpinBox>(dialog, "boxFontSize"), child<QSpinBox>(dialog, "spinDensity"),
        child<QSpinBox>(dialog, "spinBlur"), child<QSpinBox>(dialog, "spinProxyPort")};
    QVERIFY(numbers.at(2)->isEnabled());
    QList<int> values;
    for (QSpinBox *number : numbers)
        values << number->value();
    const int languageIndex = language->currentIndex();
    const int proxyIndex = proxyType->currentIndex();
    turnWheel(language);
    turnWheel(proxyType);
    for (QSpinBox *number : numbers)
        turnWheel(number);
    QCOMPARE(language->currentIndex(), languageIndex);
    QCOMPARE(proxyType->currentIndex(), proxyIndex);
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers.at(i)->value(), values.at(i));
    // The date list takes the wheel, and the format with it.
    auto *dates = child<QComboBox>(dialog, "boxDateFormat");
    const int dateIndex = dates->currentIndex();
    turnWheel(dates);
    QVERIFY(dates->currentIndex() != dateIndex);
    QCOMPARE(m_useful->DateFormat(), dates->currentText());
}

void tst_Options::fontListOfTheWritingSystem()
{
    const QStringList families = QFontDatabase().families(QFontDatabase::Latin);
    if (families.size() < 2)
        QSKIP("fewer than two fonts installed");
    writeIni({{"FF", families.first()}});
    auto window = startWindow();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_ChooseFont"), Qt::LeftButton);
    auto *list = window->findChild<modalList *>();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QStringLiteral("Font"));
    auto *items = child<QListWidget>(list, "listItems");
    QStringList listed;
    for (int row = 0; row < items->count(); ++row)
        listed << items->item(row)->text();
    QCOMPARE(listed, families);
    QCOMPARE(items->currentItem()->text(), families.first());
    QListWidgetItem *other = items->item(items->count() - 1);
    items->scrollToItem(other);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(other).center());
    QCOMPARE(items->currentItem(), other);
    QTest::mouseClick(child<QToolButton>(list, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalList *>());
    QCOMPARE(child<QLineEdit>(dialog, "editFontName")->text(), families.last());
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());
    QCOMPARE(Settings::ReadKey(m_ini, "FF", QString()).toString(), families.last());
    QVERIFY(qApp->styleSheet().contains(families.last()));
}

void tst_Options::backgroundPicture_data()
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QTest::addColumn<bool>("inPictures");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("from the pictures folder") << true << "a.png" << QSize(30, 20) << QSize(30, 20);
    QTest::newRow("same name from elsewhere") << false << "a.png" << QSize(12, 8) << QSize(12, 8);
    QTest::newRow("wider than the screen")
        << false << "wide.png" << QSize(screen.width() * 2, screen.height() / 2)
        << QSize(screen.width(), screen.height() / 4);
    QTest::newRow("taller than the screen")
        << false << "tall.jpg" << QSize(screen.width() / 2, screen.height() * 2)
        << QSize(screen.width() / 4, screen.height());
}

void tst_Options::backgroundPicture()
{
    QFETCH(bool, inPictures);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QSize, stored);
    const QString pictures = m_home.filePath("cwd/wp");
    // What was in the pictures folder before: a red picture of that name.
    QVERIFY(writePicture(pictures + "/a.png", Qt::red, inPictures ? size : QSize(5, 5)));
    QFile::setPermissions(pictures + "/a.png", QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const QString chosen =
        (inPictures ? pictures : m_home.filePath("elsewhere")) + QLatin1Char('/') + name;
    if (!inPictures)
        QVERIFY(writePicture(chosen, Qt::blue, size));
    writeIni({{"Bg", QString()}});

    auto window = startWindow();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    auto *blur = child<QSpinBox>(dialog, "spinBlur");
    QVERIFY(!blur->isEnabled());
    answerFileDialog(chosen, nullptr);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_ChooseImage"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(dialog, "editBgImage")->text(), name);
    QVERIFY(blur->isEnabled());
    QCOMPARE(window->LastFolder(), QFileInfo(chosen).absolutePath());
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());

    QCOMPARE(Settings::ReadKey(m_ini, "Bg", QString()).toString(), name);
    const QString target = pictures + QLatin1Char('/') + name;
    const QImage kept(target);
    QCOMPARE(kept.size(), stored);
    // Within what JPEG keeps of a plain colour.
    const QColor corner(kept.pixel(0, 0));
    const QColor painted = inPictures ? QColor(Qt::red) : QColor(Qt::blue);
    QVERIFY2(qAbs(corner.red() - painted.red()) < 8 && qAbs(corner.blue() - painted.blue()) < 8,
             qPrintable(corner.name()));
    // The owner, group and others of the file; what this process may do is left out.
    const QFileDevice::Permissions mode =
        QFile::permissions(target) &
        ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    if (inPictures)
        QCOMPARE(mode, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QVERIFY(!(mode & (QFileDevice::WriteOther | QFileDevice::WriteGroup)));
    // No temporary file is left behind.
    QStringList expected{"a.png"};
    if (name != QLatin1String("a.png"))
        expected << name;
    expected.sort();
    QCOMPARE(QDir(pictures).entryList(QDir::Files, QDir::Name), expected);
}

void tst_Options::clearingTheBackground()
{
    QVERIFY(writePicture(m_home.filePath("cwd/wp/a.png"), Qt::red, QSize(8, 8)));
    writeIni({{"Bg", "a.png"}, {"Blur", 3}});
    auto window = startWindow();
    modalOptions *dialog = openOptions(*window);
    QVERIFY(dialog);
    auto *blur = child<QSpinBox>(dialog, "spinBlur");
    auto *field = child<QLineEdit>(dialog, "editBgImage");
    QVERIFY(blur->isEnabled());
    QCOMPARE(field->text(), QStringLiteral("a.png"));
    auto *clear = field->findChild<QToolButton *>();
    QVERIFY(clear);
    QTRY_VERIFY(clear->isVisible());
    // Clicks count once the button has faded in.
    waitForLineEditFades();
    QTest::mouseClick(clear, Qt::LeftButton);
    QTRY_COMPARE(field->text(), QString());
    QVERIFY(!blur->isEnabled());
    QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<modalOptions *>());
    QCOMPARE(Settings::ReadKey(m_ini, "Bg", "x").toString(), QString());
    QCOMPARE(m_useful->BgImage(), QString());
}

void tst_Options::failuresAreReported_data()
{
    QTest::addColumn<bool>("settingsFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("settings file") << true << "Error writing to configuration file";
    QTest::newRow("picture") << false << "The background picture could not be saved.";
}

void tst_Options::failuresAreReported()
{
    QFETCH(bool, settingsFile);
    QFETCH(QString, message);
    const QString pictures = m_home.filePath("cwd/wp");
    QVERIFY(writePicture(pictures + "/old.png", Qt::red, QSize(8, 8)));
    if (settingsFile) {
        // A folder where the file should be: nothing can be written, not even by root.
        QVERIFY(QDir().mkpath(m_ini));
    } else {
        writeIni({{"Bg", "old.png"}});
        QVERIFY(QDir().mkpath(pictures + "/new.png"));
        QVERIFY(writePicture(m_home.filePath("elsewhere/new.png"), Qt::blue, QSize(8, 8)));
    }
    {
        auto window = startWindow();
        modalOptions *dialog = openOptions(*window);
        QVERIFY(dialog);
        if (!settingsFile) {
            answerFileDialog(m_home.filePath("elsewhere/new.png"), nullptr);
            QTest::mouseClick(child<QPushButton>(dialog, "btn_ChooseImage"), Qt::LeftButton);
        }
        typeInto(child<QSpinBox>(dialog, "spinDensity"), "4");
        boxAnswerer boxes({"OK"});
        QTest::mouseClick(child<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        QTRY_VERIFY(!window->findChild<modalOptions *>());
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().endsWith(QLatin1Char('|') + message),
                 qPrintable(boxes.seen.first()));
        // The settings are in use for this run all the same.
        QCOMPARE(window->GetSettings()->density, quint8(4));
        if (!settingsFile) {
            QCOMPARE(window->GetSettings()->background, QStringLiteral("old.png"));
            QCOMPARE(Settings::ReadKey(m_ini, "Bg", QString()).toString(),
                     QStringLiteral("old.png"));
            QCOMPARE(QImage(pictures + "/old.png").size(), QSize(8, 8));
        }
    }
    if (settingsFile)
        QVERIFY(QDir(m_ini).removeRecursively());
}

void tst_Options::languageChangeFetchesNewsAgain()
{
    httpsStandIn server;
    if (!server.Start())
        QSKIP("openssl or TLS is missing");
    server.TrustInThisProcess();
    server.SetAnswer("/news/en", {200, "<p>English news</p>", false});
    server.SetAnswer("/news/de", {200, "<p>Deutsche Nachrichten</p>", false});
    sdiPromo::SetFeedAddress(server.Address() + QStringLiteral("/news/%1"));
    writeIni({{"Lg", "en"},
              {"LU", QDate::currentDate().toJulianDay()},
              {"PC", qCompress("<p>Cached news</p>")}});
    const auto page = [](MainWindow &window) {
        return window.findChild<QTextBrowser *>(QStringLiteral("htmlDetail"))->toPlainText();
    };
    const auto changeLanguage = [this](MainWindow &window, const char *button) {
        modalOptions *dialog = openOptions(window);
        QVERIFY(dialog);
        boxAnswerer boxes({"OK"});
        QVERIFY(pick(child<QComboBox>(dialog, "boxLanguage"), "Deutsch"));
        QCOMPARE(boxes.seen.size(), 1);
        QTest::mouseClick(child<QToolButton>(dialog, button), Qt::LeftButton);
        QTRY_VERIFY(!window.findChild<modalOptions *>());
    };
    {
        auto window = startWindow();
        QCOMPARE(page(*window), QStringLiteral("Cached news"));
        changeLanguage(*window, "ctrl_Cancel");
    }
    QVERIFY(server.requests.isEmpty());
    {
        // Later the same day, in the language still stored.
        auto window = startWindow();
        QTRY_COMPARE(page(*window), QStringLiteral("English news"));
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.last().target, QByteArray("/news/en"));
        changeLanguage(*window, "ctrl_Save");
    }
    {
        auto window = startWindow();
        QTRY_COMPARE(page(*window), QStringLiteral("Deutsche Nachrichten"));
        QCOMPARE(server.requests.size(), 2);
        QCOMPARE(server.requests.last().target, QByteArray("/news/de"));
    }
    sdiPromo::SetFeedAddress(QStringLiteral("https://127.0.0.1:9/%1"));
}

QTEST_MAIN(tst_Options)
#include "tst_options.moc"
