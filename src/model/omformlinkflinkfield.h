#pragma once

#include "model/omformlinkfield.h"

// List-form column of a Link-to-field field. It wraps the column of the field the link finally
// shows (same field id, that field's type), which holds every setting; the element written
// is the inner column's with "t" 26 and the inner type under "it".
class omFormLinkFLinkField : public omFormLinkField
{
    Q_OBJECT
public:
    // Starts without an inner column.
    explicit omFormLinkFLinkField(int id);
    // Takes id, in-list flag and filter, and a copy of the inner column.
    omFormLinkFLinkField(const omFormLinkFLinkField &other);
    ~omFormLinkFLinkField() override;

    void LoadJson(const QJsonObject &json) override;
    // An empty object without an inner column; the list form's reader skips it.
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // Takes ownership of the column and releases the previous one. A new non-null inner
    // column and the wrapper both get the previous inner column's in-list flag and filter
    // (not shown and no filter when there was none).
    void SetInnerField(omFormLinkField *inner);
    omFormLinkField *InnerField() const { return innerField; }

private:
    // The inner column's in-list flag and filter become the wrapper's.
    void takeInnerSettings();

    omFormLinkField *innerField = nullptr;
};
