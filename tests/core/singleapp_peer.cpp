// A second copy for the single-instance test: hands its path to the first copy.
// Exit codes: 0 the message was taken, 2 nobody took it and this copy took the segment over,
// 1 this copy is the first one.
#include "core/window/singleapplication.h"

int main(int argc, char *argv[])
{
    const QString key = QString::fromLocal8Bit(argv[1]);
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    SingleApplication app(argc, argv, key);
    if (!app.isRunning())
        return 1;
    app.sendMessage(QStringLiteral("1.") + path);
    return app.waitForAcknowledge(2500) ? 0 : 2;
}
