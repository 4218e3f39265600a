#include "core/window/singleapplication.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {
constexpr int SegmentSize = 1 + SingleApplication::MaxMessageBytes + 1;
constexpr char Idle = '0';
constexpr char Waiting = '1';
const QString CommandPrefix = QStringLiteral("1.");
} // namespace

SingleApplication::SingleApplication(int &argc, char **argv, const QString &key)
    : QApplication(argc, argv)
{
    memory.setKey(key);
    if (memory.attach(QSharedMemory::ReadWrite)) {
        running = true;
        return;
    }
    if (!memory.create(SegmentSize, QSharedMemory::ReadWrite))
        return; // runs unguarded
    memory.lock();
    std::memset(memory.data(), 0, SegmentSize);
    static_cast<char *>(memory.data())[0] = Idle;
    memory.unlock();
    startPolling();
}

SingleApplication::~SingleApplication() = default;

void SingleApplication::startPolling()
{
    pollTimer = new QTimer(this);
    pollTimer->setInterval(1000);
    connect(pollTimer, &QTimer::timeout, this, &SingleApplication::checkForMessage);
    pollTimer->start();
}

bool SingleApplication::sendMessage(const QString &message)
{
    if (!running)
        return false;
    QByteArray bytes(1, Waiting);
    bytes += message.toUtf8();
    bytes += '\0';
    memory.lock();
    const int size = qMin(bytes.size(), memory.size());
    std::memcpy(memory.data(), bytes.constData(), size);
    static_cast<char *>(memory.data())[memory.size() - 1] = '\0';
    memory.unlock();
    return true;
}

bool SingleApplication::waitForAcknowledge(int timeoutMs)
{
    if (!running)
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        memory.lock();
        const bool consumed = static_cast<const char *>(memory.constData())[0] == Idle;
        memory.unlock();
        if (consumed)
            return true;
        QThread::msleep(50);
    }
    // Nobody polls the segment: take it over so later starts reach this copy.
    memory.lock();
    static_cast<char *>(memory.data())[0] = Idle;
    memory.unlock();
    running = false;
    startPolling();
    return false;
}

void SingleApplication::checkForMessage()
{
    memory.lock();
    const QByteArray copy(static_cast<const char *>(memory.constData()), memory.size());
    memory.unlock();
    if (copy.isEmpty() || copy.at(0) == Idle)
        return;

    const QByteArray text = copy.mid(1, copy.indexOf('\0', 1) - 1);
    const QString message = QString::fromUtf8(text);
    const auto widgets = allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() != QLatin1String("mainWindow"))
            continue;
        widget->activateWindow();
        widget->showNormal();
        widget->raise();
        if (message.startsWith(CommandPrefix)) {
            const QString path = message.mid(CommandPrefix.size());
            const QFileInfo info(path);
            // Only an existing file or folder is handed on; it opens the import dialog.
            if (!path.isEmpty() && info.exists() && (info.isFile() || info.isDir()))
                QMetaObject::invokeMethod(widget, "Import", Qt::QueuedConnection,
                                          Q_ARG(QString, path));
        }
        break;
    }
    memory.lock();
    static_cast<char *>(memory.data())[0] = Idle;
    memory.unlock();
}
