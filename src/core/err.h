#pragma once

#include <QString>

// Fixed error texts, translated when asked for.
class Err
{
public:
    static QString WrongRequest();
    static QString WrongConditions();
    static QString WrongConditionsResultFields();
    static QString WrongConditionsPostCalc();
    static QString DbOperationFailed();
    static QString ReadData();
    static QString WriteData();
    static QString ObjNotFound();
    static QString ErrorSaveStructure();
    // A request of a project whose connection has ended.
    static QString NotConnected();
    // Text of a failure answer code; `text` fills the allowed versions of -103.
    static QString ErrorCode(int code, const QString &text);
};
