// The housekeeping of the first opening of a local project on a day: the automatic backup and
// the recalculation of the fields that age with the calendar.
#include "app/mainwindow.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "app/settings.h"
#include "designer/objectrecalc.h"
#include "designer/sdiobjects.h"
#include "structure/autobackup.h"
#include "structure/recalcplanner.h"
#include "structure/structurechecks.h"
#include "storage/db.h"

#include <QDateTime>
#include <QEventLoop>
#include <QSettings>

namespace {
const QString DayFormat = QStringLiteral("yyyyMMdd");
}

void MainWindow::autoBackup_RecalcAll_ForToday(const QString &name)
{
    const QString ini = GetProjectIniPath(name);
    if (ini.isEmpty())
        return;
    const QDate today = QDate::currentDate();
    const QString dayKey = Str::GroupProperties() + QStringLiteral("/td");
    if (QDate::fromString(QSettings(ini, QSettings::IniFormat).value(dayKey).toString(),
                          DayFormat) == today)
        return;
    const QString folder = Dir(name, false).path();
    const bool log = settings->log && logger::instance();

    SetProgressTitle(Translator::Tr(QStringLiteral("Creating daily backup")));
    autoBackup backup(projectsRoot, name);
    if (log)
        logger::instance()->Write(backup.ArchivePath(today));
    if (backup.Run(today) == autoBackup::Failed) {
        const QString line = QStringLiteral("Auto backup failed: %1").arg(backup.ErrorText());
        if (logger::instance())
            logger::instance()->Write(line);
        structureChecks::AppendErrorBlock(folder, {line}, QDateTime::currentDateTime());
    }

    SetProgressTitle(Translator::Tr(QStringLiteral("Database recalc")));
    // Planned here, from the structure as loaded; the first plan that fails ends the run there.
    const recalcPlanner planner([this](int id) { return FindObj(id); });
    QList<recalcPlan> plans;
    for (const omObject *object : qAsConst(objectsPage->objList)) {
        if (!recalcPlanner::ContainsTildaToday(object))
            continue;
        plans << planner.Plan(object);
        if (!plans.constLast().error.isEmpty())
            break;
    }
    bool ok = true;
    QStringList messages;
    if (!plans.isEmpty()) {
        recalcWorker *worker = objectsPage->Recalc()->Worker();
        worker->SetDatabase(dbPath, DB::ProjectKey(folder));
        // The overlay keeps moving while the worker runs; no input reaches the window.
        QEventLoop wait;
        const QMetaObject::Connection done =
            connect(worker, &recalcWorker::finished, &wait, [&ok, &wait](bool result) {
                ok = result;
                wait.quit();
            });
        if (worker->Start(plans, today)) {
            wait.exec(QEventLoop::ExcludeUserInputEvents);
            messages = worker->Messages();
            if (log)
                logger::instance()->Write(
                    QStringLiteral("doRecalcObjects, time %1").arg(worker->Elapsed()));
        } else {
            ok = false;
            messages << Translator::Tr(QStringLiteral("A recalculation is already running."));
        }
        disconnect(done);
    }

    const QString failed = Translator::Tr(QStringLiteral("Database update failed."));
    if (!messages.isEmpty()) {
        messages.removeDuplicates();
        structureChecks::AppendErrorBlock(folder, messages, QDateTime::currentDateTime());
        if (log)
            logger::instance()->Write(failed + QStringLiteral("\n\n") +
                                      messages.join(QStringLiteral("\n\n")));
    }
    if (ok) {
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(dayKey, today.toString(DayFormat));
    } else {
        LongMsgBox(Translator::Tr(QStringLiteral("Error")),
                   failed + QStringLiteral("\n\n") + messages.join(QStringLiteral("\n\n")), false);
    }
}
