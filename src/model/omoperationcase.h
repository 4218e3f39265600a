#pragma once

#include "model/omoperation.h"

// Declension macro (kind 4): asks the declension service for a case of a field's text.
class omOperationCase : public omOperation
{
public:
    omOperationCase();
    omOperationCase(const omOperationCase &other);
    omOperationCase &operator=(const omOperationCase &other);
    static omOperationCase Copy(const omOperationCase &source);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int language = 96;                   // "lang": a QLocale::Language (Russian)
    int sourceFid = -1;                  // "sfid": the text to decline
    int caseType = Enums::Case_Genitive; // "case", an Enums::CaseType
    QString token;                       // "tk": the user's service token; secret
    int resultFid = -1;                  // "rfid": -1 makes the macro do nothing
    int notify = Enums::MN_IfFailed;     // "notif", an Enums::MacroNotifyType
};
