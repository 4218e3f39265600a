#pragma once

#include <QApplication>
#include <QSharedMemory>

class QTimer;

// A QApplication that lets only one copy take paths: a second start with a path hands the
// path to the running copy through a shared-memory segment and ends.
class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    SingleApplication(int &argc, char **argv, const QString &key);
    ~SingleApplication() override;

    bool isRunning() const { return running; }

    // Writes the message for the running copy; false when this copy is the first one.
    bool sendMessage(const QString &message);

    // Waits until the running copy has consumed the message. False when nobody took it
    // within the time-out: the segment was left behind by a copy that no longer runs, and
    // this copy takes the segment over and becomes the first copy.
    bool waitForAcknowledge(int timeoutMs);

    // Longest message, in UTF-8 bytes without the state byte and the terminating zero.
    static constexpr int MaxMessageBytes = 8192;

public slots:
    void checkForMessage();

private:
    void startPolling();

    bool running = false;
    QSharedMemory memory;
    QTimer *pollTimer = nullptr;
};
