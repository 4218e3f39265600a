#pragma once

#include "structure/recalcplanner.h"
#include "structure/recalcworker.h"

#include <QDate>
#include <QObject>
#include <QTimer>

class windowHost;

// Recalculation of one object's Calculation and Period fields on request: the question, the
// progress overlay while the worker runs, and the failure box. The designer page owns it.
class objectRecalc : public QObject
{
    Q_OBJECT
public:
    objectRecalc(windowHost *window, recalcPlanner::ObjectFinder findObject,
                 QObject *parent = nullptr);

    // Asks, then recomputes the object with today's date for "~today".
    void Full(int objectId);
    // Asks for the date that "~today" stands for, then as ForDate.
    void AskDate(int objectId);
    // Asks, then recomputes the object with the date for "~today".
    void ForDate(int objectId, const QDate &date);
    // Plans and starts without asking; false when nothing started.
    bool Start(int objectId, const QDate &date);

    recalcWorker *Worker() { return &m_worker; }
    bool IsBusy() const { return m_worker.IsBusy(); }

signals:
    // The run has ended and its failure, if any, has been shown.
    void Finished(bool ok);

private slots:
    void progressTimeout();
    void workerFinished(bool ok);

private:
    // The object's record count; 0 also when the database does not answer.
    int recordCount(int objectId) const;
    bool ask(int count, const QString &dateText);
    bool refuseWhileBusy();

    windowHost *m_window;
    recalcPlanner m_planner;
    recalcPlanner::ObjectFinder m_findObject;
    recalcWorker m_worker;
    QTimer m_timer;
    QString m_format;
    int m_total = 0;
    // Whether the worker's current run is one this started (the opening-day run is not).
    bool m_running = false;
};
