#include "runtime/html/viewformhtml.h"
#include "ui_viewformhtml.h"

#include "core/enums2.h"
#include "core/translator.h"
#include "model/omformhtml.h"
#include "runtime/html/htmlpage.h"
#include "widgets/webpictures.h"
#include "widgets/windowhost.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>

namespace {
// A hanging server must not hold up the pictures after it.
int htmlFetchTimeoutMs = 20000;
} // namespace

viewFormHtml::viewFormHtml(windowHost *mainWindow, const omFormHtml *form, QWidget *parent)
    : viewForm(parent, Enums::FormT_Html), ui(new Ui_viewFormHtml), mainWindow(mainWindow),
      windowKey(form->id), ownWindow(form->view != Enums2::HV_Usual)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("viewForm_%1").arg(form->id));
    formId = form->id;
    setWindowTitle(Translator::Tr(QStringLiteral("Form")));
    if (ownWindow) {
        // It stays a child of the main window, so that it goes with it.
        Qt::WindowFlags flags =
            Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (form->view == Enums2::HV_WindowOnTop)
            flags |= Qt::WindowStaysOnTopHint;
        setWindowFlags(flags);
        setWindowTitle(form->name);
    }
    network = new QNetworkAccessManager(this);
    connect(network, &QNetworkAccessManager::finished, this, &viewFormHtml::downloadImageFinished);
    ui->htmlDetail->viewport()->installEventFilter(this);
}

viewFormHtml::~viewFormHtml()
{
    ui->htmlDetail->viewport()->removeEventFilter(this);
    disconnect(network, nullptr, this, nullptr);
    stopFetching();
    delete ui;
}

QDir viewFormHtml::CacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("html"));
}

void viewFormHtml::SetFetchTimeout(int ms)
{
    htmlFetchTimeoutMs = ms;
}

void viewFormHtml::LoadData(int, bool)
{
    LoadData();
}

void viewFormHtml::LoadData()
{
    // The form is looked up afresh: the designer may have stored a new one since.
    const auto *form = dynamic_cast<const omFormHtml *>(mainWindow->FindForm(windowKey));
    ui->htmlDetail->setHtml(form ? form->source : QString());
    processImages();
}

void viewFormHtml::processImages()
{
    stopFetching();
    pending.clear();
    fetchIndex = 0;

    const QDir resources(
        mainWindow->Dir(mainWindow->CurrentProject(), true).filePath(QStringLiteral("_resource")));
    QDir().mkpath(resources.path());
    const QDir cache = CacheFolder();

    const QStringList sources = webPictures::Sources(ui->htmlDetail->document());
    for (const QString &source : sources) {
        const QString name = htmlPage::ResourceName(source);
        QImage image;
        if (!name.isEmpty() && QFileInfo(resources.filePath(name)).isFile())
            image.load(resources.filePath(name));
        const QUrl address(source, QUrl::TolerantMode);
        if (image.isNull() && webPictures::IsFetchable(address)) {
            const QString cached = cache.filePath(webPictures::FileName(address));
            if (QFileInfo(cached).isFile())
                image.load(cached);
            if (image.isNull())
                pending.append(source);
        }
        if (!image.isNull())
            showPicture(source, image);
    }
    fetchNext();
}

void viewFormHtml::fetchNext()
{
    if (fetchIndex >= pending.size())
        return;
    QNetworkRequest request(QUrl(pending.at(fetchIndex), QUrl::TolerantMode));
    request.setTransferTimeout(htmlFetchTimeoutMs);
    current = network->get(request);
}

void viewFormHtml::downloadImageFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    // A fetch of an earlier showing of the page.
    if (reply != current)
        return;
    current = nullptr;
    const QString source = pending.value(fetchIndex);
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->readAll();
        QImage image;
        if (image.loadFromData(bytes)) {
            webPictures::Store(
                CacheFolder().filePath(webPictures::FileName(QUrl(source, QUrl::TolerantMode))),
                bytes);
            showPicture(source, image);
        }
    }
    ++fetchIndex;
    fetchNext();
}

void viewFormHtml::showPicture(const QString &source, const QImage &image)
{
    QTextDocument *document = ui->htmlDetail->document();
    document->addResource(QTextDocument::ImageResource, QUrl(source, QUrl::TolerantMode), image);
    // Lays the text out again around the picture's real size.
    document->markContentsDirty(0, document->characterCount());
    ui->htmlDetail->viewport()->update();
}

void viewFormHtml::stopFetching()
{
    if (!current)
        return;
    QNetworkReply *old = current;
    current = nullptr;
    old->abort();
}

void viewFormHtml::handleLinkClick(const QString &link)
{
    const QString text = link.trimmed();
    if (!htmlPage::IsOutsideLink(text)) {
        emit OpenSdiByName(text);
        return;
    }
    // "www." has no scheme: a tolerant address would be a relative path.
    const QUrl url = text.startsWith(QLatin1String("www.")) ? QUrl::fromUserInput(text)
                                                            : QUrl(text, QUrl::TolerantMode);
    QDesktopServices::openUrl(url);
}

bool viewFormHtml::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->htmlDetail->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            pressedAnchor = mouse->button() == Qt::LeftButton
                                ? ui->htmlDetail->anchorAt(mouse->pos())
                                : QString();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && !pressedAnchor.isEmpty()) {
                const QString pressed = pressedAnchor;
                pressedAnchor.clear();
                if (ui->htmlDetail->anchorAt(mouse->pos()) == pressed)
                    handleLinkClick(pressed);
            }
        }
    }
    // The browser's own handling goes on; it opens no link itself.
    return viewForm::eventFilter(watched, event);
}

void viewFormHtml::closeEvent(QCloseEvent *event)
{
    if (ownWindow)
        emit Close(windowKey);
    event->accept();
}
