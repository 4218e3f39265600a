#pragma once

#include "core/answerhandler.h"
#include "core/enums.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <utility>

// A requesting window: asks through `RequestData` and writes every answer it gets to a log.
class FakeWindow : public QObject, public answerHandler
{
    Q_OBJECT
public:
    FakeWindow(const QString &name, QStringList *log, QObject *parent = nullptr)
        : QObject(parent), m_log(log)
    {
        setObjectName(name);
    }

    void HandleAnswer(int code, const QByteArray &data) override
    {
        m_log->append(
            QStringLiteral("%1 %2:%3").arg(objectName()).arg(code).arg(QString::fromUtf8(data)));
        if (onAnswer)
            onAnswer(code);
    }

    void RequestFailed(int code) override { failures << code; }
    QString FailureNote() override { return std::exchange(note, QString()); }

    void Ask(Enums::RCode code, const QByteArray &data) { emit RequestData(code, data); }
    void AskWithoutWaiting(Enums::RCode code, const QByteArray &data)
    {
        emit RequestData(code, data, false);
    }

    std::function<void(int)> onAnswer;
    // The codes of the failures the window was told, in order.
    QList<int> failures;
    // Handed with the next failure.
    QString note;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    void RequestData(Enums::RCode code, QByteArray data, bool wait);

private:
    QStringList *m_log;
};
