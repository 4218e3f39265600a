#pragma once

#include "model/omformlinkfield.h"

#include <QString>

// List-form column of an Object field: the value of records created from the form, the
// filter's start and the form or object that the column's go-to opens.
class omFormLinkObjField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkObjField(int id);
    omFormLinkObjField(const omFormLinkObjField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // "ini": may be "[~User.Name]", a field of the logged-in user's record.
    QString initialValue;
    QString filterInitialValue; // "fini"; only with a filter
    int gotoId = -1;            // "goto": form of the linked object or the object, -1 none
    bool filterEmpty = false;   // "femp": the filter starts on the empty link
};
