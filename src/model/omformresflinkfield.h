#pragma once

#include "model/omformresfield.h"

#include <QSharedPointer>

// Result-form field of a Link-to-field field. It wraps the field of the kind the link finally
// reaches (same field id), which holds every setting; the element written is the inner
// field's with "t" 26 and the inner type under "it".
class omFormResFLinkField : public omFormResField
{
    Q_OBJECT
public:
    // Starts without an inner field.
    explicit omFormResFLinkField(int id);
    // Takes id, type, in-list flag and filter, and a new copy of the inner field.
    omFormResFLinkField(const omFormResFLinkField &other);
    ~omFormResFLinkField() override;

    // Without an inner field nothing is read.
    void LoadJson(const QJsonObject &json) override;
    // An empty object without an inner field; the form's reader skips it.
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // Takes ownership of the field and gives up the previous one. A new non-null inner field
    // and the wrapper both get the previous inner field's in-list flag and filter (not in the
    // list and no filter when there was none); null keeps the wrapper's settings.
    void SetInnerField(omFormResField *inner);
    omFormResField *InnerField() const { return innerField.data(); }

private:
    // The inner field's in-list flag and filter become the wrapper's.
    void takeInnerSettings();

    QSharedPointer<omFormResField> innerField;
};
