#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomNode;

// One child list of a list form: a tab under the form with the records of another object
// that are linked to the current record.
class omFormChild : public QObject
{
public:
    omFormChild();
    // Member-wise; the QObject part is new.
    omFormChild(const omFormChild &other);
    omFormChild &operator=(const omFormChild &) = delete;
    ~omFormChild() override;

    // Keys that are absent keep the current values; "ctrl" counts by presence.
    void LoadJson(const QJsonObject &json);
    QJsonObject ToJsonObject() const;
    void Load(QDomNode *node);

    QString name;               // "n": caption of the tab, unique within the form
    int childObjectId = -1;     // "c_oid"
    int relation = -1;          // "rel", an Enums::FormRelation
    bool manageRecords = false; // "ctrl": the child object's records may be managed here
    int gotoId = -1;            // "goto": object or form the list's go-to opens, -1 none
    // Dependency on the records of the form's other child lists; -1 none. The data source
    // counts only with the third level; the second level also stands alone.
    int dependObjectId3 = -1; // "d_oid": object of the third level
    int dependObjectId2 = -1; // "don_coid": object of the second level
    int dataObjectId = -1;    // "df_oid": object to take the data from
};
