#pragma once

// What the record-card benchmarks share: a card opened through the real main window, timed from
// the request to open it until its Save button is enabled.
#include "benchsupport.h"
#include "core/window/mainwindow.h"
#include "runtime/card/formmodal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <functional>

namespace benchCard {

struct timing
{
    double wallMs = -1;
    double cpuMs = -1;
};

// Opens cards over the main window's engine. The card runs its own modal loop, so the work on
// a ready card is done from inside it: `ready` runs once Save is enabled, then the card closes.
class cardOpener : public QObject
{
public:
    explicit cardOpener(MainWindow *window) : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~cardOpener() override { qApp->removeEventFilter(this); }

    // Edit (recId), add (-1) or copy (copy set) a record; pauseMs stands in for a pause at the
    // end of the card's construction. The timing is -1 when the card never became ready.
    timing open(int objId, int recId, bool copy, int pauseMs,
                const std::function<void(formModal *)> &ready = nullptr)
    {
        m_ready = ready;
        m_result = timing();
        m_pauseMs = pauseMs;
        m_armed = true;
        m_cpuStart = benchSupport::cpuMs();
        m_clock.start();
        m_window->openModal(-1, objId, recId, {1, 2, 3, 4, 5, 6, 7, 8}, 1, copy);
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
        m_result.wallMs = m_clock.nsecsElapsed() / 1e6;
        m_result.cpuMs = benchSupport::cpuMs() - m_cpuStart;
        m_armed = false;
        const QPointer<formModal> guard(card);
        QTimer::singleShot(0, card, [this, guard] {
            if (m_ready)
                m_ready(guard);
            if (guard && guard->isVisible())
                guard->reject();
        });
        return false;
    }

private:
    MainWindow *m_window;
    std::function<void(formModal *)> m_ready;
    timing m_result;
    QElapsedTimer m_clock;
    double m_cpuStart = 0;
    int m_pauseMs = 0;
    bool m_armed = false;
};

} // namespace benchCard
