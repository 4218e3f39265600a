#include "designer/objectrecalc.h"

#include "core/str.h"
#include "core/translator.h"
#include "designer/modalrecalctoday.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "storage/db.h"
#include "widgets/windowhost.h"

#include <QMessageBox>

objectRecalc::objectRecalc(windowHost *window, recalcPlanner::ObjectFinder findObject,
                           QObject *parent)
    : QObject(parent), m_window(window), m_planner(findObject), m_findObject(std::move(findObject))
{
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &objectRecalc::progressTimeout);
    connect(&m_worker, &recalcWorker::finished, this, &objectRecalc::workerFinished);
}

int objectRecalc::recordCount(int objectId) const
{
    const omObject *object = m_findObject(objectId);
    const QString table = omObject::TableName(object);
    QSqlDatabase *db = m_window->GetDB(true);
    if (table.isEmpty() || !db)
        return 0;
    return DB::GetRecordsCount(db, table);
}

bool objectRecalc::refuseWhileBusy()
{
    if (!m_worker.IsBusy())
        return false;
    m_window->msgBox(Translator::Tr(QStringLiteral("A recalculation is already running.")),
                     Enums::MT_Info);
    return true;
}

bool objectRecalc::ask(int count, const QString &dateText)
{
    const QString text = Translator::Tr(QStringLiteral("%1 records will be updated.")).arg(count) +
                         Str::Space() + dateText + Str::Space() +
                         Translator::Tr(QStringLiteral("Continue?"));
    return m_window->Question(Translator::Tr(QStringLiteral("Recalc")), text,
                              Translator::Tr(QStringLiteral("Yes")),
                              Translator::Tr(QStringLiteral("No")), true) == QMessageBox::Yes;
}

void objectRecalc::Full(int objectId)
{
    if (refuseWhileBusy())
        return;
    const int count = recordCount(objectId);
    if (count == 0)
        return;
    if (!ask(count, Translator::Tr(QStringLiteral("Fields with ~today will be recalculated on "
                                                  "current date."))))
        return;
    Start(objectId, QDate::currentDate());
}

void objectRecalc::AskDate(int objectId)
{
    if (refuseWhileBusy())
        return;
    auto *dialog = new modalRecalcToday(m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_window->RegisterDialog(dialog);
    connect(
        dialog, &modalRecalcToday::SetToday, this,
        [this, objectId](QDate date) { ForDate(objectId, date); }, Qt::QueuedConnection);
    dialog->open();
}

void objectRecalc::ForDate(int objectId, const QDate &date)
{
    if (refuseWhileBusy())
        return;
    const int count = recordCount(objectId);
    if (count == 0)
        return;
    const QString format = usefulFunctions::s_pInstance ? usefulFunctions::s_pInstance->DateFormat()
                                                        : QStringLiteral("yyyy-MM-dd");
    if (!ask(count, Translator::Tr(QStringLiteral("Fields with ~today will be recalculated on %1."))
                        .arg(date.toString(format))))
        return;
    Start(objectId, date);
}

bool objectRecalc::Start(int objectId, const QDate &date)
{
    const omObject *object = m_findObject(objectId);
    if (!object || m_worker.IsBusy())
        return false;
    m_window->ShowProgress(true, false, false);
    const recalcPlan plan = m_planner.Plan(object);
    if (!plan.error.isEmpty()) {
        m_window->HideProgress();
        m_window->Error(plan.error);
        return false;
    }
    if (plan.table.isEmpty() || plan.fields.isEmpty()) {
        m_window->HideProgress();
        return false;
    }
    const QDir folder = m_window->Dir(m_window->CurrentProject(), false);
    m_worker.SetDatabase(folder.filePath(DB::DBFile()), DB::ProjectKey(folder.path()));
    m_format = Translator::Tr(QStringLiteral("Processing field %1 of %2"));
    m_total = recalcWorker::FieldCount({plan});
    if (!m_worker.Start({plan}, date)) {
        m_window->HideProgress();
        return false;
    }
    m_running = true;
    m_timer.start();
    progressTimeout();
    return true;
}

void objectRecalc::progressTimeout()
{
    m_window->SetProgressTitle(m_format.arg(m_worker.Progress()).arg(m_total));
}

void objectRecalc::workerFinished(bool ok)
{
    if (!m_running)
        return;
    m_running = false;
    m_timer.stop();
    m_window->HideProgress();
    if (!ok)
        m_window->LongMsgBox(Translator::Tr(QStringLiteral("Error")),
                             Translator::Tr(QStringLiteral("Database update failed.")) +
                                 QStringLiteral("\n\n") +
                                 m_worker.Messages().join(QStringLiteral("\n\n")),
                             false);
    emit Finished(ok);
}
