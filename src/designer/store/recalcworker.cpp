#include "designer/store/recalcworker.h"

#include "core/translator.h"
#include "designer/store/recalcpass.h"
#include "formulas/usefulfunctions.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QtConcurrent>

namespace {
const QString ConnectionName = QStringLiteral("db_recalc");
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
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), ConnectionName);
        db.setDatabaseName(m_path);
        db.setPassword(m_key);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        if (!useful || !db.open()) {
            m_messages << Translator::Tr(QStringLiteral("Cannot open database"), lang) +
                              QStringLiteral(": ") + db.lastError().text();
            ok = false;
        } else {
            recalcPass pass(db, *useful, lang, date);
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
        }
        db.close();
    }
    // Removed on this thread, where the connection was made and used.
    QSqlDatabase::removeDatabase(ConnectionName);
    m_messages.removeDuplicates();
    m_elapsed = clock.elapsed();
    return ok;
}

void recalcWorker::done()
{
    m_busy = false;
    emit finished(m_watcher.result());
}
