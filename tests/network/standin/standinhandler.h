#pragma once

#include <QByteArray>
#include <QList>

// One answer of the stand-in Manager: the request's code or a failure code, and the text.
struct standinAnswer
{
    int code = 0;
    QByteArray text;
};

// Answers data requests for the stand-in Manager, as the request engine does for local work.
class standinHandler
{
public:
    virtual ~standinHandler() = default;
    // The answers in the order they go out, each a packet under the request's number; none
    // when the request gets no answer. The engine may tell a failure before the batch's answer.
    virtual QList<standinAnswer> Answer(int code, const QByteArray &text) = 0;
};
