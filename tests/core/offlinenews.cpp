// Test programs that can build the main window keep its start page off the internet: the news
// feed points at a closed local port unless a test serves its own.
#include "projects/sdipromo.h"

#include <QCoreApplication>

namespace {
void keepNewsLocal()
{
    sdiPromo::SetFeedAddress(QStringLiteral("https://127.0.0.1:9/%1"));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepNewsLocal)
