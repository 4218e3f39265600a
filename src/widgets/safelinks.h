#pragma once

class QUrl;

// The links of stored texts that may open on the desktop: web pages and e-mail only, so that
// a record's text cannot start a local file or a custom handler.
class safeLinks
{
public:
    static bool IsSafe(const QUrl &url);
    // Opens a safe link on the desktop; false when it is refused or does not open.
    static bool Open(const QUrl &url);
};
