#include "projects/sdipromo.h"
#include "ui_sdipromo.h"

#include "core/simplecrypt.h"
#include "core/translator.h"
#include "projects/promorules.h"
#include "widgets/safelinks.h"
#include "widgets/textgloweffect.h"
#include "widgets/webpictures.h"
#include "widgets/windowhost.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>

namespace {
// The feed's address, "%1" standing for the language, enciphered with the program's cipher.
const char *const PromoFeed =
    "AwQL3KTYke2J3GP95rSXFud8eFLnaKeTeDZA62U7OhLkrMR+q6nikGAoSb4vb25cpuueaLSx8sI=";
QString promoFeedAddress;
int promoReplyTimeout = 10000;

const char *const PromoSourceProperty = "promoSource";
const char *const PromoPageProperty = "promoPage";

// Done before every write, as for every settings file: the global one holds the proxy
// password.
void promoOwnerOnly(const QString &path)
{
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

sdiPromo::sdiPromo(windowHost *window, QWidget *parent)
    : QWidget(parent), ui(new Ui::sdiPromo), m_window(window)
{
    ui->setupUi(this);
    connect(ui->htmlDetail, &QTextBrowser::anchorClicked, this, &sdiPromo::linkClicked);

    replyTimer = new QTimer(this);
    replyTimer->setSingleShot(true);
    connect(replyTimer, &QTimer::timeout, this, &sdiPromo::timerReplyTimeout);
    pictures = new QNetworkAccessManager(this);
    connect(pictures, &QNetworkAccessManager::finished, this, &sdiPromo::downloadImageFinished);

    const QString ini = m_window ? m_window->GetGlobalIniPath() : QString();
    QSettings settings(ini, QSettings::IniFormat);
    const qint64 today = QDate::currentDate().toJulianDay();
    if (!settings.contains(QStringLiteral("LU")) ||
        !promoRules::CacheIsOf(settings.value(QStringLiteral("LU")), today)) {
        getPromo();
        return;
    }
    const QByteArray packed = settings.value(QStringLiteral("PC")).toByteArray();
    const QByteArray page = packed.size() > 4 ? qUncompress(packed) : QByteArray();
    if (!page.isEmpty())
        news = QString::fromUtf8(page);
}

sdiPromo::~sdiPromo()
{
    delete ui;
}

void sdiPromo::SetFeedAddress(const QString &addressTemplate)
{
    promoFeedAddress = addressTemplate;
}

void sdiPromo::SetReplyTimeout(int milliseconds)
{
    promoReplyTimeout = milliseconds;
}

QString sdiPromo::getNewsUrl(const QString &lang)
{
    QString address = promoFeedAddress;
    if (address.isEmpty()) {
        SimpleCrypt cipher(SimpleCrypt::DefaultKey());
        address = cipher.decryptToString(QString::fromLatin1(PromoFeed));
    }
    return address.arg(lang);
}

QString sdiPromo::PictureFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("news"));
}

void sdiPromo::getPromo()
{
    ++attempts;
    if (attempts > 2)
        return;
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &sdiPromo::downloadFinished);
    replyTimer->start(promoReplyTimeout);

    const Translator *translator = Translator::instance();
    QString lang = translator ? translator->CurrentLanguage() : QString();
    // The code comes from the settings file: only a known language goes into the address.
    if (!translator || !translator->Languages().contains(lang))
        lang = QStringLiteral("en");
    lang = promoRules::AttemptLanguage(lang, attempts);

    // The default TLS configuration verifies the server.
    newsReply = manager->get(QNetworkRequest(QUrl(getNewsUrl(lang))));
}

void sdiPromo::timerReplyTimeout()
{
    if (newsReply && !newsReply->isFinished())
        newsReply->abort();
}

void sdiPromo::downloadFinished(QNetworkReply *reply)
{
    replyTimer->stop();
    QNetworkAccessManager *manager = reply->manager();
    if (reply == newsReply)
        newsReply = nullptr;
    manager->deleteLater();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        getPromo();
        if (!newsReply && showWhenFetched && news.isEmpty())
            showOffline();
        return;
    }
    news = QString::fromUtf8(reply->readAll());
    savePromo();
    if (showWhenFetched)
        SetTirnPromo();
}

void sdiPromo::savePromo()
{
    if (!m_window)
        return;
    const QString ini = m_window->GetGlobalIniPath();
    promoOwnerOnly(ini);
    QSettings settings(ini, QSettings::IniFormat);
    settings.setValue(QStringLiteral("LU"), QDate::currentDate().toJulianDay());
    settings.setValue(QStringLiteral("PC"), qCompress(news.toUtf8()));
}

void sdiPromo::SetTirnPromo()
{
    if (news.isEmpty())
        showWhenFetched = true;
    // No news and none coming: the page says so instead of staying blank.
    if (news.isEmpty() && !newsReply) {
        showOffline();
        return;
    }
    ui->htmlDetail->setHtml(news);
    glowText();
    processImages();
}

void sdiPromo::glowText()
{
    auto *glow = new TextGlowEffect(ui->htmlDetail);
    glow->setBlurRadius(9);
    glow->setOffset(0, 0);
    glow->setColor(Qt::white);
}

void sdiPromo::showOffline()
{
    const QString page =
        QStringLiteral("<p align=\"center\" style=\"margin-top:48px; font-size:x-large\">%1</p>"
                       "<p align=\"center\">%2</p>")
            .arg(Translator::Tr(QStringLiteral("No news could be loaded.")).toHtmlEscaped(),
                 Translator::Tr(QStringLiteral("Projects, at the top left, opens your databases "
                                               "and creates new ones."))
                     .toHtmlEscaped());
    ui->htmlDetail->setHtml(page);
    glowText();
}

void sdiPromo::SetCustomPromo(const QString &html)
{
    showWhenFetched = false;
    ui->htmlDetail->setUpdatesEnabled(false);
    ui->htmlDetail->setHtml(html);
    ui->htmlDetail->setUpdatesEnabled(true);
    processImages();
}

void sdiPromo::processImages()
{
    ++pageNumber;
    pendingPictures.clear();
    pendingOrder.clear();
    pictureIndex = 0;

    QTextDocument *document = ui->htmlDetail->document();
    const QString folder = PictureFolder();
    bool shown = false;
    const QStringList sources = webPictures::Sources(document);
    for (const QString &source : sources) {
        const QUrl address(source);
        if (!promoRules::IsFetchable(address))
            continue;
        const QString file = QDir(folder).filePath(promoRules::PictureFileName(address));
        const QImage kept(file);
        if (!kept.isNull()) {
            document->addResource(QTextDocument::ImageResource, address, kept);
            shown = true;
            continue;
        }
        pendingPictures.insert(source, file);
        pendingOrder << source;
    }
    if (shown)
        relayout();
    if (!pendingOrder.isEmpty())
        fetchPicture(0);
}

void sdiPromo::fetchPicture(int index)
{
    const QString source = pendingOrder.value(index);
    QNetworkReply *reply = pictures->get(QNetworkRequest(QUrl(source)));
    reply->setProperty(PromoSourceProperty, source);
    reply->setProperty(PromoPageProperty, pageNumber);
}

void sdiPromo::downloadImageFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    // A reply for a page no longer shown: that page's pictures stop with it.
    if (reply->property(PromoPageProperty).toInt() != pageNumber)
        return;
    const QString source = reply->property(PromoSourceProperty).toString();
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->readAll();
        QImage image;
        if (image.loadFromData(bytes)) {
            webPictures::Store(pendingPictures.value(source), bytes);
            ui->htmlDetail->document()->addResource(QTextDocument::ImageResource, QUrl(source),
                                                    image);
            relayout();
        }
    }
    ++pictureIndex;
    if (pictureIndex < pendingOrder.size())
        fetchPicture(pictureIndex);
}

void sdiPromo::relayout()
{
    QTextDocument *document = ui->htmlDetail->document();
    document->markContentsDirty(0, document->characterCount());
}

void sdiPromo::linkClicked(const QUrl &url)
{
    safeLinks::Open(url);
}
