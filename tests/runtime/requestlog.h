#pragma once

#include "core/enums.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Records the requests windows send through their RequestData signal, as code and text.
class requestLog : public QObject
{
public:
    // The requests of one window from now on.
    template <class Window> explicit requestLog(Window *window) { watch(window); }

    // The requests of every window of type Window from its first polish, which is before its
    // first load. With a server, each request is noted before the server serves it, so in the
    // order the requests leave the window even when the answer arrives inside the request.
    template <class Window> static std::unique_ptr<requestLog> ofEvery(QObject *server = nullptr)
    {
        std::unique_ptr<requestLog> log(new requestLog);
        requestLog *self = log.get();
        log->m_watch = [self, server](QObject *watched) {
            auto *window = qobject_cast<Window *>(watched);
            if (!window)
                return false;
            if (!server) {
                self->watch(window);
                return true;
            }
            const char *signal = SIGNAL(RequestData(Enums::RCode, QByteArray));
            const char *slot = SLOT(sendRequest(Enums::RCode, QByteArray));
            const bool served = QObject::disconnect(window, signal, server, slot);
            self->watch(window);
            if (served)
                QObject::connect(window, signal, server, slot);
            return true;
        };
        qApp->installEventFilter(self);
        return log;
    }

    // The same for windows that send through RequestData(code, data, wait).
    template <class Window> static std::unique_ptr<requestLog> ofEveryWaiting()
    {
        std::unique_ptr<requestLog> log(new requestLog);
        requestLog *self = log.get();
        log->m_watch = [self](QObject *watched) {
            auto *window = qobject_cast<Window *>(watched);
            if (!window)
                return false;
            connect(window, qOverload<Enums::RCode, QByteArray, bool>(&Window::RequestData), self,
                    [self](Enums::RCode code, const QByteArray &data, bool) {
                        self->sent.append({int(code), QString::fromUtf8(data)});
                    });
            return true;
        };
        qApp->installEventFilter(self);
        return log;
    }

    QList<QPair<int, QString>> sent;

    // The texts of the requests with this code.
    QStringList of(int code) const
    {
        QStringList texts;
        for (const auto &request : sent) {
            if (request.first == code)
                texts << request.second;
        }
        return texts;
    }

    QList<int> codes() const
    {
        QList<int> out;
        for (const auto &request : sent)
            out << request.first;
        return out;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && m_watch && !m_seen.contains(watched) &&
            m_watch(watched))
            m_seen << watched;
        return QObject::eventFilter(watched, event);
    }

private:
    requestLog() = default;

    template <class Window> void watch(Window *window)
    {
        connect(window, qOverload<Enums::RCode, QByteArray>(&Window::RequestData), this,
                [this](Enums::RCode code, const QByteArray &data) {
                    sent.append({int(code), QString::fromUtf8(data)});
                });
    }

    // Starts watching a polished object when it is a window of the kind; true when it is.
    std::function<bool(QObject *)> m_watch;
    QList<QObject *> m_seen;
};
