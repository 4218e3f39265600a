#pragma once

#include "model/omformlinkfield.h"

#include <QString>

// List-form column of a Date field: the initial bounds of its filter, in days from today.
class omFormLinkDateField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkDateField(int id);
    omFormLinkDateField(const omFormLinkDateField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // Whole numbers of days relative to the current date, as decimal text with an optional
    // minus sign; empty: the bound is not set. Kept only with a filter.
    QString lowerBound; // "f_l"
    QString upperBound; // "f_u"
};
