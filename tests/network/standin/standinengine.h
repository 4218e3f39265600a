#pragma once

#include "engine/dera.h"
#include "standinhandler.h"
#include "standinproject.h"

class standinManager;

// Answers the stand-in Manager's data requests with the request engine over a project
// folder, routed as local work routes them, so that a request gets the same answer through
// the stand-in as from the local engine. Runs on the thread that opened the project.
class standinEngine : public standinHandler
{
public:
    standinEngine();

    bool Open(const QString &folder) { return m_project.Open(folder); }
    const standinProject &Project() const { return m_project; }
    // Makes this the Manager's handler; its login answer carries the project's structure and
    // page size.
    void Serve(standinManager *manager);

    QList<standinAnswer> Answer(int code, const QByteArray &text) override;

    // Every data request served, as code and text, in order.
    QList<QPair<int, QByteArray>> received;
    // Record locks of edit cards granted as the server grants them; unset, the engine refuses
    // them as local work does.
    bool grantLocks = false;

private:
    standinProject m_project;
    Dera m_engine;
};
