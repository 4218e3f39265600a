#include "app/singleapplication.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {
// State byte, message with its terminating zero, then the listener: process id and start time.
constexpr int MessageAreaSize = 1 + SingleApplication::MaxMessageBytes + 1;
constexpr int OwnerOffset = MessageAreaSize;
constexpr int SegmentSize = OwnerOffset + 2 * int(sizeof(qint64));
constexpr char Idle = '0';
constexpr char Waiting = '1';
const QString CommandPrefix = QStringLiteral("1.");

struct Owner
{
    qint64 pid = 0;
    // Clock ticks after boot; with the id it tells a reused process id from the listener.
    quint64 startTime = 0;
};

// False when /proc cannot tell; state is the process's state letter.
bool readProcessStat(qint64 pid, char *state, quint64 *startTime)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/stat";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[1024];
    const ssize_t size = ::read(fd, buffer, sizeof(buffer) - 1);
    ::close(fd);
    if (size <= 0)
        return false;
    // The command name in parentheses may hold spaces; the fields after it do not.
    const QByteArray line(buffer, int(size));
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return false;
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    // The state is field 3 of the line, the start time field 22.
    if (fields.size() < 20 || fields.at(0).isEmpty())
        return false;
    bool ok = false;
    *state = fields.at(0).at(0);
    *startTime = fields.at(19).toULongLong(&ok);
    return ok;
}

Owner thisProcess()
{
    Owner owner;
    owner.pid = QCoreApplication::applicationPid();
    char state = 0;
    if (!readProcessStat(owner.pid, &state, &owner.startTime))
        owner.startTime = 0;
    return owner;
}

bool isAlive(const Owner &owner)
{
    if (owner.pid <= 0)
        return false;
    if (::kill(pid_t(owner.pid), 0) != 0 && errno != EPERM)
        return false;
    char state = 0;
    quint64 startTime = 0;
    if (!readProcessStat(owner.pid, &state, &startTime))
        return true;
    // A killed process stays a zombie until its parent reaps it.
    if (state == 'Z' || state == 'X')
        return false;
    return owner.startTime == 0 || startTime == owner.startTime;
}

Owner readOwner(const QSharedMemory &memory)
{
    Owner owner;
    const char *data = static_cast<const char *>(memory.constData()) + OwnerOffset;
    std::memcpy(&owner.pid, data, sizeof(owner.pid));
    std::memcpy(&owner.startTime, data + sizeof(owner.pid), sizeof(owner.startTime));
    return owner;
}

void writeOwner(QSharedMemory &memory, const Owner &owner)
{
    char *data = static_cast<char *>(memory.data()) + OwnerOffset;
    std::memcpy(data, &owner.pid, sizeof(owner.pid));
    std::memcpy(data + sizeof(owner.pid), &owner.startTime, sizeof(owner.startTime));
}

char *stateByte(QSharedMemory &memory)
{
    return static_cast<char *>(memory.data());
}
} // namespace

SingleApplication::SingleApplication(int &argc, char **argv, const QString &key)
    : QApplication(argc, argv)
{
    memory.setKey(key);
    setUp();
}

SingleApplication::~SingleApplication()
{
    // A later start finds the segment free at once, also while another copy still holds it.
    if (pollTimer && memory.isAttached() && memory.lock()) {
        if (readOwner(memory).pid == QCoreApplication::applicationPid())
            writeOwner(memory, Owner());
        memory.unlock();
    }
}

void SingleApplication::setUp()
{
    if (!memory.attach(QSharedMemory::ReadWrite) &&
        !memory.create(SegmentSize, QSharedMemory::ReadWrite) &&
        !(memory.error() == QSharedMemory::AlreadyExists &&
          memory.attach(QSharedMemory::ReadWrite)))
        return; // runs unguarded
    if (memory.size() < SegmentSize) {
        // Made by another build with another layout: gone once nobody holds it any more.
        memory.detach();
        if (!memory.create(SegmentSize, QSharedMemory::ReadWrite))
            return;
    }
    if (!memory.lock()) {
        memory.detach();
        return;
    }
    const Owner owner = readOwner(memory);
    if (isAlive(owner) && owner.pid != QCoreApplication::applicationPid()) {
        running = true;
        memory.unlock();
        return;
    }
    // A new segment, or one whose listener has gone without removing it.
    takeOver();
    memory.unlock();
    startPolling();
}

void SingleApplication::takeOver()
{
    std::memset(memory.data(), 0, MessageAreaSize);
    *stateByte(memory) = Idle;
    writeOwner(memory, thisProcess());
    running = false;
}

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
    // A cut path would name another file.
    if (bytes.size() > MessageAreaSize || !memory.lock())
        return false;
    std::memcpy(memory.data(), bytes.constData(), size_t(bytes.size()));
    memory.unlock();
    return true;
}

bool SingleApplication::waitForAcknowledge(int timeoutMs)
{
    if (!running)
        return false;
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (!memory.lock())
            return false;
        if (*stateByte(memory) == Idle) {
            memory.unlock();
            return true;
        }
        if (!isAlive(readOwner(memory))) {
            // The listener has gone: later starts reach this copy instead.
            takeOver();
            memory.unlock();
            startPolling();
            return false;
        }
        if (deadline.hasExpired()) {
            // Alive but busy: it keeps the segment and will not find the message later.
            *stateByte(memory) = Idle;
            memory.unlock();
            return false;
        }
        memory.unlock();
        QThread::msleep(50);
    }
}

qint64 SingleApplication::ListeningProcess(const QString &key)
{
    QSharedMemory segment(key);
    if (!segment.attach(QSharedMemory::ReadOnly))
        return 0;
    Owner owner;
    if (segment.size() >= SegmentSize && segment.lock()) {
        owner = readOwner(segment);
        segment.unlock();
    }
    return isAlive(owner) ? owner.pid : 0;
}

bool SingleApplication::MessageWaiting(const QString &key)
{
    QSharedMemory segment(key);
    if (!segment.attach(QSharedMemory::ReadOnly))
        return false;
    bool waiting = false;
    if (segment.size() >= SegmentSize && segment.lock()) {
        waiting = *static_cast<const char *>(segment.constData()) == Waiting;
        segment.unlock();
    }
    return waiting;
}

void SingleApplication::checkForMessage()
{
    if (!memory.lock())
        return;
    const QByteArray copy(static_cast<const char *>(memory.constData()), MessageAreaSize);
    // Taken under the same lock: a sender that gives up then finds it gone, not pending.
    *stateByte(memory) = Idle;
    memory.unlock();
    if (copy.at(0) == Idle)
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
}
