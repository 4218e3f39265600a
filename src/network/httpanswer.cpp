#include "network/httpanswer.h"

#include <QList>

namespace {
const QByteArray HeaderEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");
constexpr int StatusDigits = 3;
constexpr int InterimClass = 100;
constexpr int SwitchingProtocols = 101;

// The chunks of a chunked body; Incomplete until the last chunk and its trailer are in.
httpAnswer::state dechunk(const QByteArray &raw, int from, QByteArray *body)
{
    int at = from;
    for (;;) {
        const int lineEnd = raw.indexOf(LineEnd, at);
        if (lineEnd < 0)
            return httpAnswer::state::Incomplete;
        QByteArray sizeText = raw.mid(at, lineEnd - at);
        const int extension = sizeText.indexOf(';');
        if (extension >= 0)
            sizeText.truncate(extension);
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || size > qlonglong(INT_MAX / 2))
            return httpAnswer::state::Malformed;
        at = lineEnd + LineEnd.size();
        if (size == 0) {
            // Trailer lines up to an empty one.
            for (;;) {
                const int end = raw.indexOf(LineEnd, at);
                if (end < 0)
                    return httpAnswer::state::Incomplete;
                if (end == at)
                    return httpAnswer::state::Complete;
                at = end + LineEnd.size();
            }
        }
        if (raw.size() < at + size + LineEnd.size())
            return httpAnswer::state::Incomplete;
        body->append(raw.mid(at, int(size)));
        at += int(size);
        if (raw.mid(at, LineEnd.size()) != LineEnd)
            return httpAnswer::state::Malformed;
        at += LineEnd.size();
    }
}
} // namespace

httpAnswer httpAnswer::Parse(const QByteArray &raw, bool closed)
{
    httpAnswer answer;
    int headStart = 0;
    int headEnd = -1;
    QList<QByteArray> lines;
    bool ok = false;
    // Interim answers (100 Continue and the like) come before the final one and carry no body.
    for (;;) {
        headEnd = raw.indexOf(HeaderEnd, headStart);
        if (headEnd < 0) {
            answer.status = 0;
            answer.result = closed ? state::Malformed : state::Incomplete;
            return answer;
        }
        lines = raw.mid(headStart, headEnd - headStart).split('\n');
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        const QByteArray code = statusLine.value(1);
        answer.status = code.toInt(&ok);
        if (!statusLine.value(0).startsWith("HTTP/1.") || code.size() != StatusDigits || !ok) {
            answer.result = state::Malformed;
            return answer;
        }
        if (answer.status / InterimClass != 1)
            break;
        // A switch of protocol was never asked for: what follows is no HTTP answer.
        if (answer.status == SwitchingProtocols) {
            answer.result = state::Malformed;
            return answer;
        }
        headStart = headEnd + HeaderEnd.size();
    }
    qlonglong length = -1;
    bool chunked = false;
    for (const QByteArray &line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            length = value.toLongLong(&ok);
            if (!ok || length < 0) {
                answer.result = state::Malformed;
                return answer;
            }
        } else if (name == "transfer-encoding") {
            chunked = value.toLower().contains("chunked");
        } else if (name == "content-type") {
            const int semicolon = value.indexOf(';');
            answer.contentType =
                (semicolon < 0 ? value : value.left(semicolon)).trimmed().toLower();
        }
    }
    const int bodyStart = headEnd + HeaderEnd.size();
    if (chunked) {
        answer.result = dechunk(raw, bodyStart, &answer.body);
        if (answer.result == state::Incomplete && closed)
            answer.result = state::Malformed;
        return answer;
    }
    if (length >= 0) {
        if (raw.size() - bodyStart < length) {
            answer.result = closed ? state::Malformed : state::Incomplete;
            return answer;
        }
        answer.body = raw.mid(bodyStart, int(length));
        answer.result = state::Complete;
        return answer;
    }
    // No length: the body runs to the end of the connection; a 204 or 304 has none.
    if (answer.status == 204 || answer.status == 304) {
        answer.result = state::Complete;
        return answer;
    }
    answer.body = raw.mid(bodyStart);
    answer.result = closed ? state::Complete : state::Incomplete;
    return answer;
}
