#pragma once

#include "model/omoperation.h"

#include <QByteArray>

// URL-encoding macro (kind 10): encodes the text of one field and puts it into another.
class omOperationUrlEncode : public omOperation
{
public:
    omOperationUrlEncode();
    omOperationUrlEncode(const omOperationUrlEncode &other);
    omOperationUrlEncode &operator=(const omOperationUrlEncode &other);
    static omOperationUrlEncode Copy(const omOperationUrlEncode &source);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;

    // The text converted with the encoding's codec and percent-encoded (unreserved
    // characters kept, every other byte as "%" and two upper-case hexadecimal digits).
    // Sets *ok false and gives an empty text when the platform knows no such codec.
    QString Encode(const QString &text, bool *ok) const;

    QByteArray encoding = QByteArrayLiteral("UTF-8"); // "enc": text codec name
    int sourceFid = -1;                               // "sfid"
    int resultFid = -1;                               // "rfid"
};
