#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomNode;

// An extra column of a balance form's card, filled for each balance object from a field
// that the object maps to the column.
class omFormBalExtraField : public QObject
{
    Q_OBJECT
public:
    omFormBalExtraField(Enums::FieldType type, int id, const QString &header);

    void LoadJson(const QJsonObject &json);
    QJsonObject ToJsonObject() const;
    // The older structure's extra columns are read by the form itself.
    void Load(QDomNode *node);

    int id;                // "id": unique within the form
    Enums::FieldType type; // "t": kind of the column's values
    QString header;        // "h"
};
