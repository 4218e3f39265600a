#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class omObject;

// Rebuilds the sort indexes of the database of a project that is not open and compacts the
// file, on a connection "db_opt" of its own, with the key of the project's settings. Each
// table ends with its link indexes and one sort index, on the first sort field of its object,
// or none when that is not set. A table whose indexes cannot be dropped or built ends the run
// without compaction.
//
// The window runs it with Start() and shows its overlay on the first progressTitle(); the
// optimiser itself shows nothing.
class DBOptimizer : public QObject
{
    Q_OBJECT
public:
    explicit DBOptimizer(QObject *parent = nullptr);
    // Waits for a run that is still going.
    ~DBOptimizer() override;

    // Runs on the calling thread. False when there is nothing to optimise or a step failed.
    bool OptimizeDatabase(const QString &projectDir);
    // Runs the same on a pool thread and returns true; finished() follows. False, with
    // nothing started and nothing emitted, when there is nothing to optimise.
    bool Start(const QString &projectDir);
    // Why the last run failed; empty after a success.
    QString ErrorText() const { return m_error; }

signals:
    // The title of the current step; the first one means the work has begun.
    void progressTitle(const QString &title);
    void finished(bool ok);

private:
    // The objects of the project's structure file; none for a missing or older file.
    void loadObjects(const QString &projectDir);
    bool prepare(const QString &projectDir);
    bool run();
    bool optimize(const QString &connection);

    QList<omObject *> objects;
    QString m_dbPath;
    QString m_key;
    QStringList m_titles;
    QString m_error;
    QFutureWatcher<bool> m_watcher;
};
