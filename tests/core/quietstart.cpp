// Test programs that can build the main window keep it off the internet and off the machine's
// programs: the news feed points at a closed local port unless a test serves its own, and the
// office-suite check looks for a program that is not there unless a test asks for the real one.
#include "core/officesuites.h"
#include "projects/sdipromo.h"

#include <QCoreApplication>

namespace {
void startQuietly()
{
    sdiPromo::SetFeedAddress(QStringLiteral("https://127.0.0.1:9/%1"));
    officeDetection::SetProgram(QStringLiteral("tirn-tests-use-no-office-suite"));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(startQuietly)
