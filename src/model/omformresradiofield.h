#pragma once

#include "model/omformresfield.h"

#include <QString>

// Result-form field of a Switch field: a list column and a filter that may start on a variant.
class omFormResRadioField : public omFormResField
{
    Q_OBJECT
public:
    explicit omFormResRadioField(int id);
    omFormResRadioField(const omFormResRadioField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString filterInitialValue; // "fini"; only with a filter
};
