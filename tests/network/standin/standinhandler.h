#pragma once

#include <QByteArray>

// One answer of the stand-in Manager: the request's code or a failure code, and the text.
// Code 0 means the request gets no answer.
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
    virtual standinAnswer Answer(int code, const QByteArray &text) = 0;
};
