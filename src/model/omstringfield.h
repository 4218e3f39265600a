#pragma once

#include "model/omfield.h"

// String field (type 1): one line of text in one of the string subtypes.
class omStringField : public omField
{
public:
    omStringField(int id, const QString &name);
    omStringField(const omStringField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // Whether the field is a String field of the password kind: its value is shown nowhere
    // but in the record card, so no catalogue, composite text, hint or document reads it.
    static bool IsPassword(const omField *field);

    QString initialValue;           // "def"; secret for the password subtype
    int subtype = Enums::ST_String; // "sub", an Enums::StringType
    QString mask;                   // "mask"
    QString regex;                  // "regex"
    bool unique = false;            // "unq"
    bool autofit = false;           // "afit"
    quint16 columnWidth = 0;        // "cw", 0 sizes by content
    QString copyFrom;               // "copy": "[Field]" or "[Object.Field]"
};
