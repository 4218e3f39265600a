#pragma once

#include "formulas/exporthelper.h"

#include <QAtomicInt>
#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class CompositeRewrite;
class omObject;

// Writes a changed composite formula's text into every stored record of the object, in one
// transaction, on a task of the global thread pool and on a connection of its own to the
// project database (the working connection belongs to the GUI thread). It keeps copies of the
// object and of every object its links lead to, so that nothing it reads can change or go
// away while it runs. One run at a time.
class compositeApplyWorker : public QObject
{
    Q_OBJECT
public:
    explicit compositeApplyWorker(QObject *parent = nullptr);
    // Waits for a run that is still going.
    ~compositeApplyWorker() override;

    // The database file and its key, opened as the working connection opens it.
    void SetDatabase(const QString &path, const QString &key);

    // Starts the rewrite of the Composite field fieldId of the object with the project's
    // string constants; findObject gives the other objects of the project. False, with
    // nothing started, while busy or when the object has no such field.
    bool Start(const omObject &object, int fieldId, const ExportHelper::ObjectFinder &findObject,
               const QHash<QString, QString> &constants);
    // From Start until finished() has been delivered.
    bool IsBusy() const { return m_busy; }
    // The record in work, counted from 1; read while it runs.
    int Progress() const { return m_progress.loadRelaxed(); }
    // What went wrong in the last run; valid after finished(false).
    QString Error() const { return m_error; }

signals:
    void finished(bool ok);

private:
    bool run();
    void done();
    // A copy of the object with that id, made when first asked for; null for none.
    omObject *copyOf(int id, const ExportHelper::ObjectFinder &findObject);

    QString m_path;
    QString m_key;
    bool m_busy = false;
    QAtomicInt m_progress;
    QString m_error;
    std::map<int, std::unique_ptr<omObject>> m_objects;
    std::unique_ptr<CompositeRewrite> m_rewrite;
    QHash<QString, QString> m_constants;
    QFutureWatcher<bool> m_watcher;
};
