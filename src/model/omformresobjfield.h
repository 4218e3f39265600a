#pragma once

#include "model/omformresfield.h"

#include <QString>

// Result-form field of an Object field: a list column with a go-to for the linked record and
// a filter that may start on a record.
class omFormResObjField : public omFormResField
{
    Q_OBJECT
public:
    explicit omFormResObjField(int id);
    omFormResObjField(const omFormResObjField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // "fini"; only with a filter. May be "[~User.Name]", a field of the logged-in user's record.
    QString filterInitialValue;
    int gotoId = -1; // "goto": the linked object or one of its forms, -1 none
};
