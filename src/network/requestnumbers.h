#pragma once

#include <QHash>
#include <QSet>
#include <QtGlobal>

// The numbers of a worker's requests, 1 to 255 and then 1 again (0 marks packets that belong
// to no request), and which answers have been handed on.
class requestNumbers
{
public:
    quint8 Current() const { return m_counter; }
    // Takes the next number; answers seen under it before belong to an older request.
    quint8 Next();

    // Whether a packet's number lies ahead of the awaited one, which no answer can: the
    // numbers are compared on their ring, so an older number, also one from before the wrap,
    // is stale and not ahead. Nothing is ahead of 0 (no request awaited).
    static bool IsAhead(quint8 number, quint8 awaited);

    // True the first time an answer with this number and code arrives since the number was
    // taken; always true for number 0.
    bool FirstDelivery(quint8 number, qint8 code);

private:
    quint8 m_counter = 0;
    QHash<quint8, QSet<qint8>> m_delivered;
};
