#pragma once

#include "standinhandler.h"

#include <QRandomGenerator>

// Answers every request with a text made from it, so that a test knows the answer to expect.
// A request "big <n>" gets n random bytes in base64: they barely shrink, so the answer needs
// many pieces. Requests that begin with "mute" get no answer.
class echoHandler : public standinHandler
{
public:
    static QByteArray Expected(int code, const QByteArray &text)
    {
        if (text.startsWith("big ")) {
            const int size = text.mid(4).toInt();
            QRandomGenerator random{quint32(size)};
            QByteArray bytes(size, Qt::Uninitialized);
            for (char &byte : bytes)
                byte = char(random.bounded(256));
            return bytes.toBase64();
        }
        return "answer " + QByteArray::number(code) + "||" + text;
    }

    QList<standinAnswer> Answer(int code, const QByteArray &text) override
    {
        if (text.startsWith("mute"))
            return {};
        return {{code, Expected(code, text)}};
    }
};
