#pragma once

#include <QByteArray>

// Implemented by every window that asks for data and receives the answers.
class answerHandler
{
public:
    virtual ~answerHandler() = default;
    virtual void HandleAnswer(int code, const QByteArray &data) = 0;
    // A request of the window failed (a negative answer, which the main window shows itself);
    // a window that waits behind an overlay takes it away here.
    virtual void RequestFailed(int /*code*/) {}
};
