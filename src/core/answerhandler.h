#pragma once

#include <QByteArray>
#include <QString>

// Implemented by every window that asks for data and receives the answers.
class answerHandler
{
public:
    virtual ~answerHandler() = default;
    virtual void HandleAnswer(int code, const QByteArray &data) = 0;
    // A request of the window failed (a negative answer, which the main window shows itself);
    // a window that waits behind an overlay takes it away here.
    virtual void RequestFailed(int /*code*/) {}
    // Asked right after RequestFailed: what the user must also know of the window's work, said
    // in the same message as the failure; empty for nothing. Handed over once.
    virtual QString FailureNote() { return QString(); }
    // Asked instead when the window is about to be emptied or closed with its request
    // unanswered, after a lost connection: what of its work may not have reached the server,
    // which the user can no longer look at.
    virtual QString UnansweredNote() { return FailureNote(); }
};
