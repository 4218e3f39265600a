#include "structure/recalcworker.h"

#include "core/translator.h"
#include "structure/recalcpass.h"
#include "formulas/usefulfunctions.h"
#include "storage/db.h"

#include <QElapsedTimer>
#include <QtConcurrent>

namespace {
const QString RecalcConnectionName = QStringLiteral("db_recalc");
}

recalcWorker::recalcWorker(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this, &recalcWorker::done);
}

recalcWorker::~recalcWorker()
{
    m_watcher.waitForFinished();
}

void recalcWorker::SetDatabase(const QString &path, const QString &key)
{
    m_path = path;
    m_key = key;
}

int recalcWorker::FieldCount(const QList<recalcPlan> &plans)
{
    int count = 0;
    for (const recalcPlan &plan : plans)
        count += plan.fields.size();
    return count;
}

bool recalcWorker::Start(const QList<recalcPlan> &plans, const QDate &date)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_messages.clear();
    m_changed = 0;
    m_elapsed = 0;
    m_progress.storeRelaxed(1);
    // Read here: the translator and the language belong to the GUI thread.
    const QString lang =
        Translator::instance() ? Translator::instance()->CurrentLanguage() : QStringLiteral("en");
    m_watcher.setFuture(
        QtConcurrent::run([this, plans, date, lang] { return run(plans, date, lang); }));
    return true;
}

bool recalcWorker::run(const QList<recalcPlan> &plans, const QDate &date, const QString &lang)
{
    QElapsedTimer clock;
    clock.start();
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    bool ok = true;
    QString openError;
    const bool opened =
        useful &&
        DB::WithOwnConnection(
            RecalcConnectionName, m_path, m_key, QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"),
            [&](QSqlDatabase &db) { ok = runPlans(db, *useful, plans, date, lang); }, &openError);
    if (!opened) {
        m_messages << Translator::Tr(QStringLiteral("Cannot open database"), lang) +
                          QStringLiteral(": ") + openError;
        ok = false;
    }
    m_messages.removeDuplicates();
    m_elapsed = clock.elapsed();
    return ok;
}

bool recalcWorker::runPlans(QSqlDatabase &db, const usefulFunctions &useful,
                            const QList<recalcPlan> &plans, const QDate &date, const QString &lang)
{
    bool ok = true;
    recalcPass pass(db, useful, lang, date);
    int first = 1;
    for (const recalcPlan &plan : plans) {
        if (!plan.error.isEmpty()) {
            m_messages << plan.error;
            ok = false;
            break;
        }
        if (!pass.Run(plan, &m_progress, first))
            ok = false;
        first += plan.fields.size();
    }
    m_messages << pass.Messages();
    m_changed = pass.Changed();
    return ok;
}

void recalcWorker::done()
{
    m_busy = false;
    emit finished(m_watcher.result());
}
