#include "network/clouddeadline.h"

#include "network/yandex.h"

cloudDeadline::cloudDeadline(Yandex *client, QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &cloudDeadline::Expired);
    if (client)
        connect(client, &Yandex::BytesMoved, this, &cloudDeadline::bytesMoved);
}

void cloudDeadline::Start(int ms, const QString &verb, const QString &path)
{
    m_verb = verb;
    m_path = path;
    m_timer.start(ms);
}

void cloudDeadline::Stop()
{
    m_timer.stop();
}

void cloudDeadline::bytesMoved(const QString &verb, const QString &path)
{
    if (m_timer.isActive() && verb == m_verb && path == m_path)
        m_timer.start();
}
