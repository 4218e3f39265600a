#include "structure/compositeapplyworker.h"

#include "formulas/compositerewrite.h"
#include "model/omobject.h"
#include "storage/db.h"

#include <QtConcurrent>

namespace {
const QString ConnectionName = QStringLiteral("db_composite");
}

compositeApplyWorker::compositeApplyWorker(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this, &compositeApplyWorker::done);
}

compositeApplyWorker::~compositeApplyWorker()
{
    m_watcher.waitForFinished();
}

void compositeApplyWorker::SetDatabase(const QString &path, const QString &key)
{
    m_path = path;
    m_key = key;
}

omObject *compositeApplyWorker::copyOf(int id, const ExportHelper::ObjectFinder &findObject)
{
    const auto kept = m_objects.find(id);
    if (kept != m_objects.end())
        return kept->second.get();
    const omObject *object = findObject ? findObject(id) : nullptr;
    if (!object)
        return nullptr;
    return m_objects.emplace(id, std::make_unique<omObject>(*object)).first->second.get();
}

bool compositeApplyWorker::Start(const omObject &object, int fieldId,
                                 const ExportHelper::ObjectFinder &findObject,
                                 const QHash<QString, QString> &constants)
{
    if (m_busy)
        return false;
    m_error.clear();
    m_rewrite.reset();
    m_objects.clear();
    m_objects.emplace(object.id, std::make_unique<omObject>(object));
    // The catalogue is built here, on the GUI thread, over copies made as it goes.
    m_rewrite = std::make_unique<CompositeRewrite>(
        *m_objects.at(object.id), fieldId,
        [this, findObject](int id) { return copyOf(id, findObject); });
    if (!m_rewrite->IsValid())
        return false;
    m_busy = true;
    m_constants = constants;
    m_progress.storeRelaxed(1);
    m_watcher.setFuture(QtConcurrent::run([this] { return run(); }));
    return true;
}

bool compositeApplyWorker::run()
{
    bool ok = false;
    // Another connection may hold the database for a moment; the rewrite waits for it.
    DB::WithOwnConnection(
        ConnectionName, m_path, m_key, QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"),
        [this, &ok](QSqlDatabase &db) {
            const auto progress = [this](int done, int total) {
                m_progress.storeRelaxed(qMin(done + 1, total));
                return true;
            };
            ok = m_rewrite->Apply(db, m_constants, progress, &m_error) == CompositeRewrite::Done;
        },
        &m_error);
    return ok;
}

void compositeApplyWorker::done()
{
    m_busy = false;
    emit finished(m_watcher.result());
}
