#include "core/err.h"

#include "core/enums.h"
#include "core/translator.h"

QString Err::WrongRequest()
{
    return Translator::Tr(QStringLiteral("Wrong request format"));
}

QString Err::WrongConditions()
{
    return Translator::Tr(QStringLiteral("Wrong conditions"));
}

QString Err::WrongConditionsResultFields()
{
    return Translator::Tr(QStringLiteral("Wrong conditions (%1)"))
        .arg(Translator::Tr(QStringLiteral("Result fields")));
}

QString Err::WrongConditionsPostCalc()
{
    return Translator::Tr(QStringLiteral("Wrong conditions (%1)"))
        .arg(Translator::Tr(QStringLiteral("Final calculations")));
}

QString Err::DbOperationFailed()
{
    return Translator::Tr(QStringLiteral("Database operation failed"));
}

QString Err::ReadData()
{
    return Translator::Tr(QStringLiteral("Data read error"));
}

QString Err::WriteData()
{
    return Translator::Tr(QStringLiteral("Data write error"));
}

QString Err::ObjNotFound()
{
    return Translator::Tr(QStringLiteral("Object not found"));
}

QString Err::ErrorSaveStructure()
{
    return Translator::Tr(QStringLiteral("Error save structure"));
}

QString Err::NotConnected()
{
    return Translator::Tr(
        QStringLiteral("The connection with the project has ended; the windows keep what they "
                       "showed. Open the project again to go on working."));
}

QString Err::ErrorCode(int code, const QString &text)
{
    switch (code) {
    case Enums::RC_AccessNotSet:
        return Translator::Tr(QStringLiteral("User access not set"));
    case Enums::RC_VersionRefused:
        return Translator::Tr(
                   QStringLiteral(
                       "Your version of the program is forbidden to connect. Allowed versions: %1"))
            .arg(text);
    case Enums::RC_DeleteFailed:
        return Translator::Tr(QStringLiteral("Delete record error"));
    case Enums::RC_ImportFailed:
        return Translator::Tr(QStringLiteral("Import data error"));
    case Enums::RC_OfficeFailed:
        return Translator::Tr(QStringLiteral("Office export error"));
    case Enums::RC_CsvExportFailed:
        return Translator::Tr(QStringLiteral("CSV export error"));
    default:
        return Translator::Tr(QStringLiteral("Unknown error %1")).arg(code);
    }
}
