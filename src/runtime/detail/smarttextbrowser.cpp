#include "runtime/detail/smarttextbrowser.h"

#include "widgets/safelinks.h"

SmartTextBrowser::SmartTextBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [](const QUrl &url) { safeLinks::Open(url); });
}
