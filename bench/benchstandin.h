#pragma once

// The server side of the network benchmarks: a copy of a project served by the tests' stand-in
// engine, Manager and relay.
#include "network/dtlsassociation.h"
#include "projectfixture.h"
#include "standinengine.h"
#include "standinmanager.h"
#include "standinrelay.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace benchSupport {

// A copy of the tests' project `name` in `to`, as the server keeps it.
inline void copyProject(const QString &name, const QString &to)
{
    QDir().mkpath(to);
    const QString from = projectFixture::folder(name);
    for (const QString &file : QDir(from).entryList(QDir::Files))
        QFile::copy(from + "/" + file, to + "/" + file);
}

// The stand-in engine over a served project, behind its Manager and relay; nothing listens
// until start().
class standinServer
{
public:
    standinServer()
        : manager(DtlsAssociation::DefaultPreSharedKey()),
          relay(&manager, DtlsAssociation::DefaultPreSharedKey())
    {}

    // Serves the project's folder for an hour; says why on the error output when it cannot.
    bool serve(const QString &served)
    {
        if (!engine.Open(served)) {
            std::fprintf(stderr, "%s\n", qPrintable(engine.Project().ErrorText()));
            return false;
        }
        engine.Serve(&manager);
        manager.SetLifetime(3600000);
        relay.SetLifetime(3600000);
        return true;
    }
    bool start() { return manager.Start() && relay.Start(); }

    standinEngine engine;
    standinManager manager;
    standinRelay relay;
};

} // namespace benchSupport
