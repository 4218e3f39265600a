#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// What the main window calls for local work. The engine runs inside the call on the GUI
// thread and hands its answers back through the responder, never to a window directly.
class requestEngine
{
public:
    using Responder = std::function<void(int code, const QByteArray &data, int number)>;

    virtual ~requestEngine() = default;

    // Serves the parts in order and answers once, with the answer parts joined by "|||". A
    // failure is answered under the negative code with its message as text: in place of the
    // batch's answer when the batch ends there, or before it when the part keeps an empty place.
    virtual void RunBatch(Enums::RCode code, const QStringList &requests,
                          const Responder &respond) = 0;
    // Serves one single request; answers at most once, or not at all for a code it ignores.
    virtual void ProcessRequest(Enums::RCode code, const QByteArray &data,
                                const Responder &respond) = 0;
};
