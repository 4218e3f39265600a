#include "core/officesuites.h"

#include <QProcess>
#include <QStandardPaths>

officeSuites officeDetection::FromVersionText(const QString &text)
{
    officeSuites found;
    if (text.contains(QLatin1String("LibreOffice"), Qt::CaseInsensitive)) {
        found.ooInstalled = true;
        found.libreOffice = true;
    } else if (text.contains(QLatin1String("OpenOffice"), Qt::CaseInsensitive)) {
        found.ooInstalled = true;
    }
    return found;
}

namespace {
QString &officeProgram()
{
    static QString name = QStringLiteral("soffice");
    return name;
}
} // namespace

void officeDetection::SetProgram(const QString &name)
{
    officeProgram() = name;
}

officeSuites officeDetection::Detect()
{
    const QString program = QStandardPaths::findExecutable(officeProgram());
    if (program.isEmpty())
        return officeSuites();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {QStringLiteral("--version")}, QIODevice::ReadOnly);
    // A suite that hangs counts as missing rather than holding the check.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        return officeSuites();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return officeSuites();
    return FromVersionText(QString::fromLocal8Bit(process.readAll()));
}
