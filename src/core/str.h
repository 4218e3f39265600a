#pragma once

#include "core/translator.h"

#include <QByteArray>
#include <QString>

// Literal keys, folder names, formats, system values and the separators of request texts.
class Str
{
public:
    // Separators of request and answer texts.
    static QString Sep1() { return QStringLiteral("|||"); }
    static QString Sep2() { return QStringLiteral("||;"); }
    static QByteArray baSep2() { return QByteArrayLiteral("||;"); }
    static QString Sep3() { return QStringLiteral("||:"); }
    static QString Sep4() { return QStringLiteral("||,"); }
    static QByteArray baSep4() { return QByteArrayLiteral("||,"); }
    static QString Sep5() { return QStringLiteral("||."); }
    static QString Sep6() { return QStringLiteral("||+"); }
    static QString SepM() { return QStringLiteral("||m;"); }
    // Join two or three texts with the separator given as %1.
    static QString FMT3() { return QStringLiteral("%2%1%3"); }
    static QString FMT4() { return QStringLiteral("%2%1%3%1%4"); }

    static QString Semicolon() { return QStringLiteral(";"); }
    static QString Comma() { return QStringLiteral(","); }
    static QString Colon() { return QStringLiteral(":"); }
    static QString Dot() { return QStringLiteral("."); }
    static QString Space() { return QStringLiteral(" "); }
    static QString CommaSpace() { return QStringLiteral(", "); }
    static QString NewLine() { return QStringLiteral("\n"); }
    static QString DblNewLine() { return QStringLiteral("\n\n"); }
    static QString NewLineCRLF() { return QStringLiteral("\r\n"); }
    static QString DblQuote() { return QStringLiteral("\""); }

    // JSON keys of change notices and file requests.
    static QString TagObjId() { return QStringLiteral("objId"); }
    static QString TagRecId() { return QStringLiteral("rid"); }
    static QString TagFileNames() { return QStringLiteral("fn"); }

    // Project folders and settings keys.
    static QString dirResource() { return QStringLiteral("_resource"); }
    static QString dirFiles() { return QStringLiteral("_files"); }
    static QString dirImport() { return QStringLiteral("_import"); }
    static QString GroupProperties() { return QStringLiteral("Properties"); }
    static QString Type() { return QStringLiteral("Type"); }
    static QString Password() { return QStringLiteral("Dw"); }
    static QString PortTirn() { return QStringLiteral("PortT"); }

    static QString TimeFormatHM() { return QStringLiteral("HH:mm"); }
    static QString TimeFormatInner() { return QStringLiteral("HHmm"); }

    // System values.
    static QString SysPrefix() { return QStringLiteral("~"); }
    static QString TildaToday() { return QStringLiteral("~today"); }
    static QString TildaUser() { return QStringLiteral("~user"); }
    static QString prefixThumb() { return QStringLiteral("~~"); }

    static QString AllObjectsAndForms()
    {
        return Translator::Tr(QStringLiteral("~Objects and forms"));
    }
    static QString Yes() { return Translator::Tr(QStringLiteral("Yes")); }
    static QString No() { return Translator::Tr(QStringLiteral("No")); }

    // Keys of the hello and login JSON sent to the server.
    static QString TagVersion() { return QStringLiteral("V"); }
    static QString TagLogin() { return QStringLiteral("Login"); }
    static QString TagPassword() { return QStringLiteral("Password"); }
    static QString TagComputerName() { return QStringLiteral("Comp"); }
    static QString TagOS() { return QStringLiteral("OS"); }
    static QString TagAuthEmpty() { return QStringLiteral("AuthEmpty"); }

    // SMS gateway identifiers.
    static QString GW_SMSRU() { return QStringLiteral("smsru"); }
    static QString GW_SMSC() { return QStringLiteral("smsc"); }
    static QString GW_BYTEHAND() { return QStringLiteral("bytehand"); }
    static QString GW_EPOCHTA() { return QStringLiteral("epochta"); }
    static QString GW_MAINSMS() { return QStringLiteral("mainsms"); }
    static QString GW_SMSASSISTENT() { return QStringLiteral("smsassistent"); }
    static QString GW_SMSPILOT() { return QStringLiteral("smspilot"); }
    static QString GW_UNISENDER() { return QStringLiteral("unisender"); }
    static QString GW_TARGETSMS() { return QStringLiteral("targetsms"); }
    static QString GW_TEXTLOCAL() { return QStringLiteral("textlocal"); }
};
