#pragma once

#include <QString>
#include <QUrl>

// The text and the mail link of the feedback dialog.
namespace feedbackMail {
// Where feedback goes.
QString SupportAddress();

// The editor's starting text; `versionLine` is the program version with its release date
// and `userName` the operating-system user.
QString Template(const QString &versionLine, const QString &userName);

// The operating-system user: "USERNAME", or "USER" when that is empty.
QString UserName();

// "mailto:" with the subject and the trimmed body, both percent-encoded.
QUrl MailtoLink(const QString &address, const QString &subject, const QString &body);
} // namespace feedbackMail
