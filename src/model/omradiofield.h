#pragma once

#include "core/enums2.h"
#include "model/omfield.h"

#include <QStringList>

// Switch field (type 8): one value out of a fixed list of variants.
class omRadioField : public omField
{
public:
    omRadioField(int id, const QString &name);
    omRadioField(const omRadioField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int view = Enums2::RV_Row;   // "v", an Enums2::RadioView
    int style = Enums2::RS_Text; // "stl", an Enums2::RadioStyle
    QStringList variants;        // "var", joined by "," (so a variant holds no comma)
    QString initialValue;        // "ini": variant chosen in a new record
    QString filterInitialValue;  // "fini"
    QString paramIn;             // "p_in"
    QString paramOut;            // "p_out"
    QString copyFrom;            // "copy"
};
