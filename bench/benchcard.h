#pragma once

// What the record-card benchmarks share: a card opened through the real main window, timed from
// the request to open it until its Save button is enabled.
#include "benchsupport.h"
#include "benchwindow.h"
#include "core/requestdispatcher.h"
#include "core/requestengine.h"
#include "designer/sdiobjects.h"
#include "engine/dera.h"
#include "runtime/card/formmodal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace benchCard {

// The main window's engine, made the way the window makes it, counting the batches and
// requests it serves.
class countingEngine : public requestEngine
{
public:
    explicit countingEngine(MainWindow *window)
        : m_engine(window->findChild<sdiObjects *>(), [window] {
              QSqlDatabase *db = window->GetDB(false);
              return db ? *db : QSqlDatabase();
          })
    {}

    int batches = 0;
    int requests = 0;

    void RunBatch(Enums::RCode code, const QStringList &parts, const Responder &respond) override
    {
        ++batches;
        requests += parts.size();
        m_engine.RunBatch(code, parts, respond);
    }
    void ProcessRequest(Enums::RCode code, const QByteArray &data,
                        const Responder &respond) override
    {
        ++batches;
        ++requests;
        m_engine.ProcessRequest(code, data, respond);
    }

private:
    Dera m_engine;
};

// A counting engine in place of the window's own; the window's dispatcher owns it.
inline countingEngine *countRequests(MainWindow *window)
{
    auto engine = std::make_unique<countingEngine>(window);
    countingEngine *counting = engine.get();
    window->Dispatcher()->SetEngine(std::move(engine));
    return counting;
}

// Opens cards over the main window's engine. The card runs its own modal loop, so the work on
// a ready card is done from inside it: `ready` runs once Save is enabled, then the card closes.
class cardOpener : public QObject
{
public:
    explicit cardOpener(MainWindow *window) : m_window(window), m_engine(countRequests(window))
    {
        qApp->installEventFilter(this);
    }
    ~cardOpener() override { qApp->removeEventFilter(this); }

    // Batches and requests served since the last call.
    QPair<int, int> takeCounts()
    {
        const QPair<int, int> counts(m_engine->batches, m_engine->requests);
        m_engine->batches = 0;
        m_engine->requests = 0;
        return counts;
    }

    // Edit (recId), add (-1) or copy (copy set) a record; pauseMs stands in for a pause at the
    // end of the card's construction. The timing is -1 when the card never became ready.
    benchSupport::timing open(int objId, int recId, bool copy, int pauseMs,
                              const std::function<void(formModal *)> &ready = nullptr)
    {
        m_ready = ready;
        m_result = benchSupport::timing();
        m_pauseMs = pauseMs;
        m_armed = true;
        m_watch.restart();
        m_closed = false;
        m_window->openModal(-1, objId, recId, {1, 2, 3, 4, 5, 6, 7, 8}, 1, copy);
        // The card is window-modal and loads from the event loop: wait until it is ready and
        // gone, so that the next card does not meet this one.
        benchSupport::waitFor([this] { return m_closed; }, 30000);
        m_armed = false;
        m_pauseMs = 0;
        // The card deletes itself once finished.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_result;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_armed)
            return false;
        // The card is the first child the window gets after the request: its construction is
        // under way.
        if (m_pauseMs > 0 && watched == m_window && event->type() == QEvent::ChildAdded) {
            QThread::msleep(static_cast<unsigned long>(m_pauseMs));
            m_pauseMs = 0;
        }
        if (event->type() != QEvent::EnabledChange ||
            watched->objectName() != QLatin1String("ctrl_Save"))
            return false;
        auto *save = static_cast<QWidget *>(watched);
        auto *card = qobject_cast<formModal *>(save->window());
        if (!card || !save->isEnabled())
            return false;
        m_result = m_watch.read();
        m_armed = false;
        const QPointer<formModal> guard(card);
        QTimer::singleShot(0, card, [this, guard] {
            if (m_ready)
                m_ready(guard);
            if (guard && guard->isVisible())
                guard->reject();
            m_closed = true;
        });
        return false;
    }

private:
    MainWindow *m_window;
    countingEngine *m_engine;
    std::function<void(formModal *)> m_ready;
    benchSupport::timing m_result;
    benchSupport::stopwatch m_watch;
    int m_pauseMs = 0;
    bool m_armed = false;
    bool m_closed = false;
};

} // namespace benchCard
