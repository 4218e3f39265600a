#include "core/logger.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/singleapplication.h"
#include "app/startup.h"

#include <QFileInfo>
#include <QIcon>
#include <QLocale>

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(tirn);

    QString path;
    if (argc > 1)
        path = QString::fromLocal8Bit(argv[1]).trimmed();
    // A running copy works in another folder.
    if (!path.isEmpty())
        path = QFileInfo(path).absoluteFilePath();

    SingleApplication app(argc, argv, QStringLiteral("Tirn6_1"));
    if (app.isRunning() && !path.isEmpty()) {
        if (app.sendMessage(QStringLiteral("1.") + path) &&
            app.waitForAcknowledge(SingleApplication::AcknowledgeWaitMs))
            return 0;
        // The running copy has gone (this copy listens now) or does not answer: the path
        // opens here.
    }

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/img/tirn6.ico")));

    Startup singletons;
    MainWindow *window = new MainWindow();
    window->show();
    window->Init(path);
    const int code = app.exec();
    delete window;
    return code;
}
