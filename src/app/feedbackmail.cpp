#include "app/feedbackmail.h"

#include "core/translator.h"

namespace feedbackMail {
QString SupportAddress()
{
    return QStringLiteral("support@tirnbase.org");
}

QString Template(const QString &versionLine, const QString &userName)
{
    const QString paragraph = QStringLiteral("\n\n");
    return Translator::Tr(QStringLiteral("Hello!")) + paragraph +
           Translator::Tr(QStringLiteral("I have a question:")) + paragraph +
           Translator::Tr(QStringLiteral("Propose an idea:")) + paragraph +
           Translator::Tr(QStringLiteral("Want to leave feedback about the Tirn:")) + paragraph +
           QStringLiteral("\n") + Translator::Tr(QStringLiteral("Tirn version")) +
           QLatin1Char(' ') + versionLine + QStringLiteral("\n---\n") + userName;
}

QString UserName()
{
    const QByteArray user = qgetenv("USERNAME");
    return QString::fromLocal8Bit(user.isEmpty() ? qgetenv("USER") : user);
}

QUrl MailtoLink(const QString &address, const QString &subject, const QString &body)
{
    const QString text = QStringLiteral("mailto:%1?subject=%2&body=%3")
                             .arg(address, QString::fromLatin1(QUrl::toPercentEncoding(subject)),
                                  QString::fromLatin1(QUrl::toPercentEncoding(body.trimmed())));
    return QUrl::fromEncoded(text.toLatin1(), QUrl::StrictMode);
}
} // namespace feedbackMail
