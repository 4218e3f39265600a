#include "runtime/detail/smarttextbrowser.h"

#include "runtime/detail/detailtexts.h"

#include <QDesktopServices>

SmartTextBrowser::SmartTextBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // Links open on the desktop, but only web pages and e-mail: a stored text must not be
    // able to start a local file or a custom handler.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        if (detailTexts::IsSafeLink(url))
            QDesktopServices::openUrl(url);
    });
}
