#pragma once

#include "core/enums2.h"
#include "model/omfield.h"

#include <QStringList>
#include <QTime>

// Time field (type 5). Minimum and maximum are kept as "HHmm", the initial value as "HH:mm".
class omTimeField : public omField
{
public:
    omTimeField(int id, const QString &name);
    omTimeField(const omTimeField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int view = Enums2::TimeV_Value; // "v", an Enums2::TimeView
    QTime minimum{0, 0};            // "min"
    QTime maximum{23, 59};          // "max"
    int interval = 5;               // "ivl", minutes, interval view only
    QStringList list;               // "list", list view only
    QString initialValue;           // "ini", "HH:mm"; empty means the current time
    QString copyFrom;               // "copy"
};
