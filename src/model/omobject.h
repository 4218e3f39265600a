#pragma once

#include "core/enums.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDomNode;
class omField;
class omObjLinkField;

// One object (table) of a project with its ordered fields. The object owns its fields:
// copies are deep (each field copied with omField::createFieldCopy), moving hands the
// fields over, and the destructor deletes them.
class omObject : public QObject
{
public:
    // An id or next field id of -1 becomes 1.
    omObject(int id, const QString &name, int nextFieldId);
    omObject(const omObject &other);
    omObject &operator=(const omObject &other);
    // The fields pass over; the object they replace is deleted with its own fields.
    omObject(omObject &&other) noexcept;
    omObject &operator=(omObject &&other) noexcept;
    ~omObject() override;

    // The element of the structure file. Sets display 1 on the first field with a database
    // column first, when that field may be a list column.
    QJsonObject ToJsonObject();
    // Fills a new object from its element; absent keys keep the current values.
    void LoadJson(const QJsonObject &json);
    // Fills a new object from its element of the older XML structure.
    void Load(QDomNode *node);

    // Takes ownership of the field and appends it and its id.
    void AppendField(omField *field);
    // Deletes the field with that id; false when there is none.
    bool RemoveField(int fid);
    // Makes the id list follow the field list again after the field list was reordered.
    void RebuildFieldIds();

    QString PrefixedName() const { return prefix + name; }
    static QString PrefixedName(const omObject *object);

    // "t" + id; a link object's "t" + the two linked object ids, smaller first; empty for a
    // link object without exactly two valid inner links.
    static QString TableName(const omObject *object);

    static omField *FindField(const omObject *object, int fid);
    static omField *FindFieldByPrefixedName(const omObject *object, const QString &text);
    static QList<omField *> FindFieldsByType(const omObject *object, Enums::FieldType type);
    static QList<omField *> FindFieldsByTypes(const omObject *object,
                                              const QList<Enums::FieldType> &types);
    static QList<int> FindFieldIDsByType(const omObject *object, Enums::FieldType type);
    static bool ContainsFieldType(const omObject *object, Enums::FieldType type);
    // Object fields (inner links included) that link to the object with that id.
    QList<omObjLinkField *> FindLinksToObject(int objectId) const;
    // A link object always holds its two inner links.
    static constexpr int InnerLinkCount = 2;
    static QList<omObjLinkField *> FindInnerLinks(const omObject *object);
    static omObjLinkField *FindInnerLink(omObject *object, int objectId);
    // The first field with a database column: the field that represents a record.
    static int GetFirstFid(const omObject *object);
    static omField *GetFirstField(const omObject *object);
    // Qt alignment flags (vertically centred) for showing the field's values; for an Object
    // field, pass the linked object.
    static int GetFieldAlignment(omField *field, omObject *object);
    static bool IsSingleFileObject(const omObject *object);
    static bool IsWithFileObject(const omObject *object);
    static QStringList GetDetailTabs(const omObject *object);

    // Single conditions "[Field]" operator value of a comma-separated condition text; empty
    // for a malformed text.
    static QStringList GetConditionsList(QString text);
    // Field reference, operator and value of one condition; empty without "[...]".
    static QStringList GetFieldOperandValue(QString condition, bool stripBrackets);
    // The value a new record starts with: in storage form (dates as day numbers, times as
    // "HHmm") or as shown (the display date format, "HH:mm"). noZero gives an empty text
    // instead of "0" for numbers that the database computes.
    static QString GetDefaultValueStr(omField *field, bool storage, bool noZero);
    // Where shown default dates take the display date format from: the formula helpers hand
    // it in when they are created (the model sits below them). Without one, ISO dates.
    static void SetDateFormatProvider(std::function<QString()> provider);

    int id = 1;                                // "id"
    QString name;                              // "n"
    int type = Enums::OT_List;                 // "t", an Enums::ObjectType
    QList<omField *> fields;                   // "FL" inside "FF"; owned
    QList<int> fieldIds;                       // the ids of fields, in the same order
    int nextFieldId = 1;                       // "nid" inside "FF"
    int sortField = -1;                        // "sf"
    bool sortAscending = true;                 // "s"
    int sortField2 = -1;                       // "sf2"
    bool sortAscending2 = true;                // "s2"
    bool inMenu = true;                        // "lp"
    QString prefix;                            // "pr"
    QString group;                             // "g": menu group
    QString detailTabs;                        // "t_d": comma-separated tab titles
    QList<QHash<int, QString>> initialRecords; // "IR": field id to stored value

private:
    void copyMembers(const omObject &other);
    void deleteFields();
};
