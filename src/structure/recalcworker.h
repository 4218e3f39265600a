#pragma once

#include "structure/recalcplan.h"

#include <QAtomicInt>
#include <QDate>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class usefulFunctions;

// Runs planned recalculations on a task of the global thread pool, on a connection of its own
// to the project database (the working connection belongs to the GUI thread). One run at a
// time: while it is busy, structure changes, a second run and archive imports must wait.
class recalcWorker : public QObject
{
    Q_OBJECT
public:
    explicit recalcWorker(QObject *parent = nullptr);
    // Waits for a run that is still going.
    ~recalcWorker() override;

    // The database file and its key, opened as the working connection opens it.
    void SetDatabase(const QString &path, const QString &key);

    // Starts the plans in order with date for "~today"; a plan that failed ends the run
    // there (false). False, with nothing started, while busy.
    bool Start(const QList<recalcPlan> &plans, const QDate &date);
    // From Start until finished() has been delivered.
    bool IsBusy() const { return m_busy; }

    // The number of the field in work, counted over the run from 1; read while it runs.
    int Progress() const { return m_progress.loadRelaxed(); }
    // How many fields the run has.
    static int FieldCount(const QList<recalcPlan> &plans);
    // Messages of the last run, each once; valid after finished().
    QStringList Messages() const { return m_messages; }
    // Records the last run wrote.
    int Changed() const { return m_changed; }
    // Milliseconds the last run took.
    qint64 Elapsed() const { return m_elapsed; }

signals:
    void finished(bool ok);

private:
    bool run(const QList<recalcPlan> &plans, const QDate &date, const QString &lang);
    // The plans over the open database, in order; stops at a plan that holds an error.
    bool runPlans(QSqlDatabase &db, const usefulFunctions &useful, const QList<recalcPlan> &plans,
                  const QDate &date, const QString &lang);
    void done();

    QString m_path;
    QString m_key;
    bool m_busy = false;
    QAtomicInt m_progress;
    QStringList m_messages;
    int m_changed = 0;
    qint64 m_elapsed = 0;
    QFutureWatcher<bool> m_watcher;
};
