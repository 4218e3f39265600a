#pragma once

#include <QByteArray>

// Implemented by every window that asks for data and receives the answers.
class answerHandler
{
public:
    virtual ~answerHandler() = default;
    virtual void HandleAnswer(int code, const QByteArray &data) = 0;
};
