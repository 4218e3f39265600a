#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomNode;

// Base of the twenty field classes of an object. A field refers to other model elements only
// by ids and bracketed names, so a copy shares nothing with its source.
class omField : public QObject
{
    Q_OBJECT
public:
    omField();
    omField(int id, const QString &name);
    // Copies every shared member; the QObject part is new (no parent, no object name).
    omField(const omField &other);
    omField &operator=(const omField &) = delete;
    ~omField() override;

    // Reads the class's own keys; the shared ones come from LoadCommon, called before.
    virtual void LoadJson(const QJsonObject &json);
    // The whole element of the structure file, shared keys included. Replaces every double
    // quote in the name by two apostrophes in the field itself before writing it.
    virtual QJsonObject ToJsonObject();
    // Reads the class's own attributes of an element of the older XML structure.
    virtual void Load(QDomNode *node);

    // A new field of the class for the type, owned by the caller; null for other numbers.
    static omField *createField(Enums::FieldType type, int id, const QString &name);
    // A new field of the source's class with every stored property; null for other types.
    static omField *createFieldCopy(const omField *field);

    void LoadCommon(const QJsonObject &json);
    void LoadCommon(QDomNode *node);

    QString PrefixedName() const { return prefix + name; }

    // What a field type may take part in. Numbers that name no type answer yes for
    // IsDBField, CanBeExported, CanBeInList, CanBeInTable, CanBeInDetail and CanBeInGroup.
    static bool IsDBField(Enums::FieldType type);
    static bool CanBeExported(Enums::FieldType type);
    static bool CanBeInList(Enums::FieldType type);
    static bool CanBeInTable(Enums::FieldType type);
    static bool CanBeInDetail(Enums::FieldType type);
    static bool CanBeSortField(Enums::FieldType type);
    static bool CanBeImported(Enums::FieldType type);
    static bool CanBeInCalcFormula(Enums::FieldType type);
    static bool CanBeInGroup(Enums::FieldType type);
    static bool CanHaveFocus(Enums::FieldType type);
    bool CanBeFieldLinkField() const;
    bool CanBeInResultCondition() const;

    // Whether the field's control takes the rest of its row (record card or detail panel).
    static bool StretchField(const omField *field, bool inCard);
    // Whether the field shows as a multi-line text box.
    static bool IsText(const omField *field);
    static bool IsInnerLink(const omField *field);
    static bool CanBeColorField(const omField *field);

    int id = -1;                                  // "id"; the database column is "f" + id
    QString name;                                 // "n"
    QString prefix;                               // "pr"
    Enums::FieldType type = Enums::FieldType(-1); // "t"; set by each class
    int display = Enums::FD_ListAndTab;           // "d", an Enums::FieldDisplay
    int tab = 1;                                  // "tab", 1 to 8
    QString tooltip;                              // "tip"
    bool sameLine = false;                        // "sl"
    int filter = Enums::Filter_No;                // "f", an Enums::FilterType
    int group = -1;                               // "gr": id of the Group field, -1 none

protected:
    // Shared keys that a class writes besides "id", "t", "d", "tab", "n" and "pr".
    enum CommonKey { CK_Group = 1, CK_Tip = 2, CK_SameLine = 4, CK_Filter = 8 };
    QJsonObject commonJson(int keys);
    // For classes that store no tooltip, same line, filter or group: their copies start
    // those from the defaults.
    void resetUnstoredCommon();
};
