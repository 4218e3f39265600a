#pragma once

#include <QByteArray>

// An HTTP/1.1 answer read from the raw bytes of one connection: the status line, the
// headers that matter to a client that sends one request per connection, and the body
// (Content-Length, chunked, or up to the end of the connection).
class httpAnswer
{
public:
    enum class state { Incomplete, Complete, Malformed };

    // closed: the peer has ended the connection, so a body without a length is whole.
    static httpAnswer Parse(const QByteArray &raw, bool closed);

    state result = state::Incomplete;
    int status = 0;
    // Lower case, without parameters: "text/html".
    QByteArray contentType;
    QByteArray body;
};
