#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class Yandex;

// The deadline of one request to the cloud disk. An upload's or a download's runs from the last
// bytes of its file that moved, so that a large file over a slow line goes through and only one
// that stalls fails; any other request's runs from its start. Expired comes once, when the time
// is up.
class cloudDeadline : public QObject
{
    Q_OBJECT
public:
    cloudDeadline(Yandex *client, QObject *parent);

    // Waits ms for the request of that verb on path below the cloud folder ("O/R/name"); the
    // path matters only to an upload or a download.
    void Start(int ms, const QString &verb, const QString &path = QString());
    void Stop();
    bool IsActive() const { return m_timer.isActive(); }

signals:
    void Expired();

private:
    void bytesMoved(const QString &verb, const QString &path);

    QTimer m_timer;
    QString m_verb;
    QString m_path;
};
