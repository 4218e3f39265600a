#pragma once

#include <QApplication>
#include <QSharedMemory>

class QTimer;

// A QApplication that lets only one copy take paths: a second start with a path hands the
// path to the running copy through a shared-memory segment and ends. The segment names the
// process that listens on it, so that one left behind by a copy that crashed is taken over
// instead of swallowing the paths of later starts.
class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    SingleApplication(int &argc, char **argv, const QString &key);
    ~SingleApplication() override;

    // True when another live process listens on the segment (this process is a second copy).
    bool isRunning() const { return running; }

    // Writes the message for the running copy; false when this copy is the first one or the
    // message does not fit.
    bool sendMessage(const QString &message);

    // Waits until the running copy has consumed the message. False when it did not: either
    // the running copy has gone, and this copy has taken the segment over and is the first
    // copy now (isRunning gives false), or it is alive but did not answer in time, and the
    // message is withdrawn so that it is not handled twice (isRunning still gives true).
    bool waitForAcknowledge(int timeoutMs);

    // The live process that listens on the segment of the key, or 0. Attaching and detaching
    // removes a segment that no process holds, so this is for segments known to be in use.
    static qint64 ListeningProcess(const QString &key);
    // Whether a second start's message waits in the segment of the key, not yet taken.
    static bool MessageWaiting(const QString &key);

    // Longest message, in UTF-8 bytes without the state byte and the terminating zero.
    static constexpr int MaxMessageBytes = 8192;

    // How long a second start waits for the running copy to take its path. That copy looks
    // once a second, but while it is busy (a long import, a loaded machine) it can be late by
    // seconds, and opening the path here then would leave the user with two copies of the
    // program; only a copy that stays unresponsive this long is passed by.
    static constexpr int AcknowledgeWaitMs = 30000;

public slots:
    void checkForMessage();

private:
    void setUp();
    // Under the segment's lock: makes this process the listener.
    void takeOver();
    void startPolling();

    bool running = false;
    QSharedMemory memory;
    QTimer *pollTimer = nullptr;
};
