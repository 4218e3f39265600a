#include "../network/httpsstandin.h"
#include "../widgets/fakehost.h"
#include "core/translator.h"
#include "projects/promorules.h"
#include "projects/sdipromo.h"

#include <QBuffer>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <memory>

namespace {
// A main window whose global settings file is a file of the test.
class promoHost : public fakeHost
{
public:
    QString GetGlobalIniPath() const override { return ini; }
    QString ini;
};

const QString NoNews = QStringLiteral("No news could be loaded.");

qint64 today()
{
    return QDate::currentDate().toJulianDay();
}

QByteArray png(const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

// Takes the links handed to the desktop.
class promoLinks : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// The start page's news against a local HTTPS server that stands in for the feed.
class tst_Promo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cacheOfADay_data();
    void cacheOfADay();
    void attemptLanguage_data();
    void attemptLanguage();
    void pictureAddresses_data();
    void pictureAddresses();
    void builtInAddress();
    void todaysCacheSendsNothing();
    void yesterdaysCacheFetches();
    void silentServerAskedTwice_data();
    void silentServerAskedTwice();
    void untrustedServerFails();
    void noNewsSaysSo_data();
    void noNewsSaysSo();
    void serverPageStaysAfterLateNews();
    void picturesOfOneNameBothShow();
    void picturesKeptAsTheyCame_data();
    void picturesKeptAsTheyCame();
    void linksOpenOnlyOnTheWeb();

private:
    std::unique_ptr<sdiPromo> makePanel();
    QString text(sdiPromo &panel) const;
    void writeCache(qint64 day, const QString &page);

    QTemporaryDir m_home;
    httpsStandIn m_server;
    promoHost m_host;
    std::unique_ptr<Translator> m_translator;
};

void tst_Promo::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.filePath("home")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath("cache")));
    Q_INIT_RESOURCE(tirn);
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
    if (!m_server.Start())
        QSKIP("openssl or TLS is missing");
    m_server.TrustInThisProcess();
    sdiPromo::SetFeedAddress(m_server.Address() + QStringLiteral("/news/%1"));
    m_host.ini = m_home.filePath(QStringLiteral("Tirn6_1.ini"));
}

void tst_Promo::init()
{
    QFile::remove(m_host.ini);
    QDir(sdiPromo::PictureFolder()).removeRecursively();
    m_server.requests.clear();
    m_translator->SetCurrentLanguage(QStringLiteral("en"));
    sdiPromo::SetReplyTimeout(10000);
}

void tst_Promo::cleanup()
{
    // Replies still under way end with their panel.
    QTest::qWait(20);
}

std::unique_ptr<sdiPromo> tst_Promo::makePanel()
{
    return std::make_unique<sdiPromo>(&m_host);
}

QString tst_Promo::text(sdiPromo &panel) const
{
    return panel.findChild<QTextBrowser *>(QStringLiteral("htmlDetail"))->toPlainText();
}

void tst_Promo::writeCache(qint64 day, const QString &page)
{
    QSettings ini(m_host.ini, QSettings::IniFormat);
    ini.setValue(QStringLiteral("LU"), day);
    ini.setValue(QStringLiteral("PC"), qCompress(page.toUtf8()));
}

void tst_Promo::cacheOfADay_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("today");
    QTest::newRow("today as a number") << QVariant(today()) << true;
    QTest::newRow("today as text") << QVariant(QString::number(today())) << true;
    QTest::newRow("yesterday") << QVariant(today() - 1) << false;
    QTest::newRow("emptied by a language change") << QVariant(QString()) << false;
    QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << false;
}

void tst_Promo::cacheOfADay()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, today);
    QCOMPARE(promoRules::CacheIsOf(stored, ::today()), today);
}

void tst_Promo::attemptLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("German") << "de" << "de" << "en";
    QTest::newRow("Ukrainian") << "ua" << "ua" << "ru";
    QTest::newRow("Romanian") << "ro" << "ro" << "ru";
    QTest::newRow("Russian") << "ru" << "ru" << "ru";
    QTest::newRow("Chinese") << "cn" << "cn" << "en";
}

void tst_Promo::attemptLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(promoRules::AttemptLanguage(lang, 1), first);
    QCOMPARE(promoRules::AttemptLanguage(lang, 2), second);
}

void tst_Promo::pictureAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fetchable");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("https") << "https://news.example/a/pic.png" << true << ".png";
    QTest::newRow("http, upper-case suffix") << "http://news.example/b/pic.JPG" << true << ".jpg";
    QTest::newRow("odd suffix") << "https://news.example/pic.php?id=1" << true << ".png";
    QTest::newRow("local file") << "file:///etc/pic.png" << false << ".png";
    QTest::newRow("ftp") << "ftp://news.example/pic.png" << false << ".png";
    QTest::newRow("relative") << "pic.png" << false << ".png";
    QTest::newRow("data") << "data:image/png;base64,AAAA" << false << ".png";
}

void tst_Promo::pictureAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, fetchable);
    QFETCH(QString, suffix);
    const QUrl url(address);
    QCOMPARE(promoRules::IsFetchable(url), fetchable);
    const QString name = promoRules::PictureFileName(url);
    QVERIFY2(name.endsWith(suffix), qPrintable(name));
    // Nothing of the address reaches the file system.
    QVERIFY(!name.contains(QLatin1Char('/')) && !name.contains(QStringLiteral("pic")));
    QCOMPARE(promoRules::PictureFileName(url), name);
    QVERIFY(promoRules::PictureFileName(QUrl(address + QStringLiteral("#2"))) != name);
}

void tst_Promo::builtInAddress()
{
    sdiPromo::SetFeedAddress(QString());
    const QUrl address(sdiPromo::getNewsUrl(QStringLiteral("de")));
    sdiPromo::SetFeedAddress(m_server.Address() + QStringLiteral("/news/%1"));
    QCOMPARE(address.scheme(), QStringLiteral("https"));
    QVERIFY(!address.host().isEmpty());
    QVERIFY2(address.path().contains(QStringLiteral("/de/")), qPrintable(address.toString()));
}

void tst_Promo::todaysCacheSendsNothing()
{
    m_server.SetAnswer("/news/en", {200, "<p>Fresh news</p>", false});
    writeCache(today(), QStringLiteral("<p>Cached news</p>"));
    auto panel = makePanel();
    panel->SetTirnPromo();
    QCOMPARE(text(*panel), QStringLiteral("Cached news"));
    QTest::qWait(300);
    QVERIFY(m_server.requests.isEmpty());
    QCOMPARE(text(*panel), QStringLiteral("Cached news"));
}

void tst_Promo::yesterdaysCacheFetches()
{
    m_server.SetAnswer("/news/en", {200, "<p>Fresh news</p>", false});
    writeCache(today() - 1, QStringLiteral("<p>Old news</p>"));
    auto panel = makePanel();
    panel->SetTirnPromo();
    // Yesterday's page is not shown while today's is on its way.
    QCOMPARE(text(*panel), QString());
    QTRY_COMPARE(text(*panel), QStringLiteral("Fresh news"));
    QCOMPARE(m_server.requests.size(), 1);
    QCOMPARE(m_server.requests.first().target, QByteArray("/news/en"));
    QSettings ini(m_host.ini, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("LU")).toLongLong(), today());
    QCOMPARE(qUncompress(ini.value(QStringLiteral("PC")).toByteArray()),
             QByteArray("<p>Fresh news</p>"));
    QCOMPARE(QFile::permissions(m_host.ini) &
                 (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // The next start of the same day reads the cache.
    m_server.requests.clear();
    auto again = makePanel();
    again->SetTirnPromo();
    QCOMPARE(text(*again), QStringLiteral("Fresh news"));
    QTest::qWait(200);
    QVERIFY(m_server.requests.isEmpty());
}

void tst_Promo::silentServerAskedTwice_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArrayList>("asked");
    QTest::newRow("German, then English") << "de" << QByteArrayList{"/news/de", "/news/en"};
    QTest::newRow("Kazakh, then Russian") << "kz" << QByteArrayList{"/news/kz", "/news/ru"};
}

void tst_Promo::silentServerAskedTwice()
{
    QFETCH(QString, lang);
    QFETCH(QByteArrayList, asked);
    for (const QByteArray &path : asked)
        m_server.SetAnswer(path, {200, "<p>late</p>", true});
    m_translator->SetCurrentLanguage(lang);
    // Long enough for a TLS handshake on a loaded machine: a request given up before the
    // stand-in has read it is never counted.
    sdiPromo::SetReplyTimeout(3000);
    auto panel = makePanel();
    panel->SetTirnPromo();
    QTRY_COMPARE_WITH_TIMEOUT(m_server.requests.size(), 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(text(*panel).startsWith(Translator::Tr(NoNews)), 20000);
    QTest::qWait(900);
    QCOMPARE(m_server.requests.size(), 2);
    QCOMPARE(m_server.requests.at(0).target, asked.at(0));
    QCOMPARE(m_server.requests.at(1).target, asked.at(1));
    QVERIFY(text(*panel).startsWith(Translator::Tr(NoNews)));
    QVERIFY(!QSettings(m_host.ini, QSettings::IniFormat).contains(QStringLiteral("LU")));
}

void tst_Promo::untrustedServerFails()
{
    // A server with a certificate of its own that this process was never told to trust.
    httpsStandIn stranger;
    QVERIFY(stranger.Start());
    stranger.SetAnswer("/news/en", {200, "<p>Unverified</p>", false});
    sdiPromo::SetFeedAddress(stranger.Address() + QStringLiteral("/news/%1"));
    const auto trusted = qScopeGuard(
        [this] { sdiPromo::SetFeedAddress(m_server.Address() + QStringLiteral("/news/%1")); });
    auto panel = makePanel();
    panel->SetTirnPromo();
    // The page comes once both handshakes have failed.
    QTRY_VERIFY_WITH_TIMEOUT(text(*panel).startsWith(NoNews), 30000);
    QVERIFY(stranger.requests.isEmpty());
    QVERIFY(!QSettings(m_host.ini, QSettings::IniFormat).contains(QStringLiteral("LU")));
}

void tst_Promo::noNewsSaysSo_data()
{
    QTest::addColumn<bool>("emptyCacheOfToday");
    QTest::addColumn<int>("requests");
    QTest::newRow("the feed fails twice") << false << 2;
    QTest::newRow("today's cache is empty") << true << 0;
}

void tst_Promo::noNewsSaysSo()
{
    QFETCH(bool, emptyCacheOfToday);
    QFETCH(int, requests);
    m_server.SetAnswer("/news/en", {404, QByteArray(), false});
    if (emptyCacheOfToday)
        writeCache(today(), QString());
    auto panel = makePanel();
    panel->SetTirnPromo();
    QTRY_VERIFY(text(*panel).startsWith(NoNews));
    // The way on is named on the page itself.
    QVERIFY(text(*panel).contains(QStringLiteral("Projects")));
    QCOMPARE(m_server.requests.size(), requests);

    // Once the feed answers, the next start shows its news instead (unless today's cache,
    // even an empty one, stands).
    m_server.SetAnswer("/news/en", {200, "<p>Late news</p>", false});
    auto next = makePanel();
    next->SetTirnPromo();
    if (emptyCacheOfToday)
        QVERIFY(text(*next).startsWith(NoNews));
    else
        QTRY_COMPARE(text(*next), QStringLiteral("Late news"));
}

void tst_Promo::serverPageStaysAfterLateNews()
{
    m_server.SetAnswer("/news/en", {200, "<p>Feed news</p>", false});
    auto panel = makePanel();
    panel->SetTirnPromo();
    panel->SetCustomPromo(QStringLiteral("<p>Server page</p>"));
    // The news still arrives and is cached, but the server's page stays.
    QTRY_VERIFY(QSettings(m_host.ini, QSettings::IniFormat).contains(QStringLiteral("LU")));
    QTest::qWait(50);
    QCOMPARE(text(*panel), QStringLiteral("Server page"));
    panel->SetCustomPromo(QString());
    QCOMPARE(text(*panel), QString());
    panel->SetTirnPromo();
    QCOMPARE(text(*panel), QStringLiteral("Feed news"));
}

void tst_Promo::picturesOfOneNameBothShow()
{
    const QString first = m_server.Address() + QStringLiteral("/a/pic.png");
    const QString second = m_server.Address() + QStringLiteral("/b/pic.png");
    m_server.SetAnswer("/a/pic.png", {200, png(Qt::red, QSize(4, 3)), false});
    m_server.SetAnswer("/b/pic.png", {200, png(Qt::blue, QSize(6, 5)), false});
    const QString page = QStringLiteral("<p>Two</p><img src=\"%1\"><img src=\"%2\">"
                                        "<img src=\"file:///etc/pic.png\">")
                             .arg(first, second);
    writeCache(today(), page);

    const auto shownSize = [](sdiPromo &panel, const QString &address) {
        QTextDocument *document =
            panel.findChild<QTextBrowser *>(QStringLiteral("htmlDetail"))->document();
        return document->resource(QTextDocument::ImageResource, QUrl(address))
            .value<QImage>()
            .size();
    };
    {
        auto panel = makePanel();
        panel->SetTirnPromo();
        QTRY_COMPARE(shownSize(*panel, second), QSize(6, 5));
        QCOMPARE(shownSize(*panel, first), QSize(4, 3));
        QCOMPARE(m_server.requests.size(), 2);
    }
    // Kept in a folder of their own, one file each, readable by the owner only.
    const QDir folder(sdiPromo::PictureFolder());
    QCOMPARE(folder.entryList(QDir::Files).size(), 2);
    QCOMPARE(QFile::permissions(folder.absolutePath()) &
                 (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // The next start shows them without asking again.
    m_server.requests.clear();
    auto again = makePanel();
    again->SetTirnPromo();
    QCOMPARE(shownSize(*again, first), QSize(4, 3));
    QCOMPARE(shownSize(*again, second), QSize(6, 5));
    QTest::qWait(200);
    QVERIFY(m_server.requests.isEmpty());
}

void tst_Promo::picturesKeptAsTheyCame_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("bytes");
    QFile gif(QStringLiteral(TIRN_TEST_DATA "/pictures/dot.gif"));
    QVERIFY(gif.open(QIODevice::ReadOnly));
    QImage photo(3, 2, QImage::Format_RGB32);
    photo.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(photo.save(&buffer, "JPG", 50));
    // Qt reads GIF but cannot write it.
    QTest::newRow("GIF") << QByteArray("/news/dot.gif") << gif.readAll();
    QTest::newRow("JPEG at a PNG address") << QByteArray("/news/photo.png") << jpeg;
}

// The start page keeps a fetched picture byte for byte, whatever its kind, and shows it from
// there at the next start.
void tst_Promo::picturesKeptAsTheyCame()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, bytes);
    const QString address = m_server.Address() + QString::fromLatin1(path);
    m_server.SetAnswer(path, {200, bytes, false});
    writeCache(today(), QStringLiteral("<p>Pictured</p><img src=\"%1\">").arg(address));
    const QImage served = QImage::fromData(bytes);
    QVERIFY(!served.isNull());
    const auto shown = [&address](sdiPromo &panel) {
        return panel.findChild<QTextBrowser *>(QStringLiteral("htmlDetail"))
            ->document()
            ->resource(QTextDocument::ImageResource, QUrl(address))
            .value<QImage>();
    };
    {
        auto panel = makePanel();
        panel->SetTirnPromo();
        QTRY_COMPARE(shown(*panel).size(), served.size());
        QCOMPARE(shown(*panel).pixelColor(0, 0), served.pixelColor(0, 0));
    }
    const QDir folder(sdiPromo::PictureFolder());
    const QStringList kept = folder.entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    QFile file(folder.filePath(kept.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);

    m_server.requests.clear();
    auto again = makePanel();
    again->SetTirnPromo();
    QCOMPARE(shown(*again).pixelColor(0, 0), served.pixelColor(0, 0));
    QVERIFY(m_server.requests.isEmpty());
}

void tst_Promo::linksOpenOnlyOnTheWeb()
{
    promoLinks links;
    for (const char *scheme : {"https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &links, "open");
    writeCache(today(), QStringLiteral("<a href=\"file:///etc/hosts\">local</a> "
                                       "<a href=\"https://news.example/more\">web</a> "
                                       "<a href=\"mailto:news@news.example\">mail</a>"));
    auto panel = makePanel();
    panel->SetTirnPromo();
    panel->resize(400, 300);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    auto *browser = panel->findChild<QTextBrowser *>(QStringLiteral("htmlDetail"));
    for (int link = 0; link < 3; ++link) {
        QTest::keyClick(browser, Qt::Key_Tab);
        QTest::keyClick(browser, Qt::Key_Return);
    }
    for (const char *scheme : {"https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    QCOMPARE(links.opened, (QList<QUrl>{QUrl(QStringLiteral("https://news.example/more")),
                                        QUrl(QStringLiteral("mailto:news@news.example"))}));
}

QTEST_MAIN(tst_Promo)
#include "tst_promo.moc"
