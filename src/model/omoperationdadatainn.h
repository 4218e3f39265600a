#pragma once

#include "model/omoperation.h"

// Company macro (kind 5): asks the company-lookup service for the organisation with the
// tax number held in a field and fills fields of the record card from the answer.
class omOperationDadataINN : public omOperation
{
public:
    omOperationDadataINN();
    omOperationDadataINN(const omOperationDadataINN &other);
    omOperationDadataINN &operator=(const omOperationDadataINN &other);
    static omOperationDadataINN Copy(const omOperationDadataINN &source);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int sourceFid = -1; // "sfid": the tax number
    QString apiKey;     // "apik": sent with the query; secret
    QString secretKey;  // "seck": handed to the client, never sent; secret
    // Fields that receive parts of the answer; -1 takes nothing.
    int shortNameFid = -1;           // "r_sn": the suggestion's value
    int fullNameFid = -1;            // "r_fn": full name with the legal form
    int bareNameFid = -1;            // "r_short": short name without the legal form
    int legalFormFid = -1;           // "r_lfs": short name of the legal form
    int kppFid = -1;                 // "r_kpp": tax registration reason code
    int ogrnFid = -1;                // "r_ogrn": state registration number
    int addressFid = -1;             // "r_ad"
    int postalCodeFid = -1;          // "r_ad_pc"
    int managerFid = -1;             // "r_per"
    int managerPostFid = -1;         // "r_pos"
    int notify = Enums::MN_IfFailed; // "notif", an Enums::MacroNotifyType
};
