// A second copy for the single-instance test.
// With a path: hands it to the first copy and writes "sent" when it has. Exit codes: 0 the
// message was taken, 1 this copy is the first one, 2 the first copy had gone and this copy
// took the segment over, 3 the first copy is alive but did not take it, 4 the message could
// not be written. A third argument is the wait for the first copy in milliseconds; without it
// the program's own.
// With "--stay": writes "first" or "second" on its output and runs until it is ended.
#include "app/singleapplication.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const QString key = QString::fromLocal8Bit(argv[1]);
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    SingleApplication app(argc, argv, key);
    if (path == QLatin1String("--stay")) {
        std::fputs(app.isRunning() ? "second\n" : "first\n", stdout);
        std::fflush(stdout);
        return app.exec();
    }
    if (!app.isRunning())
        return 1;
    if (!app.sendMessage(QStringLiteral("1.") + path))
        return 4;
    std::fputs("sent\n", stdout);
    std::fflush(stdout);
    const int waitMs = argc > 3 ? std::atoi(argv[3]) : SingleApplication::AcknowledgeWaitMs;
    if (app.waitForAcknowledge(waitMs))
        return 0;
    return app.isRunning() ? 3 : 2;
}
