#pragma once

#include "model/omform.h"

#include <QList>

class omFormChild;
class omFormLinkField;

// List form: the records of one object as a paged list ("Form of link") or as a table of
// field values ("Form of table"), with its columns, record buttons, detail tabs and child
// lists. The form owns its columns and child lists; copies get new ones.
class omFormLink : public omForm
{
public:
    omFormLink();
    // An id of -1 becomes 1.
    omFormLink(int id, const QString &name, int objectId);
    omFormLink(const omFormLink &other);
    omFormLink &operator=(const omFormLink &other);
    ~omFormLink() override;

    void LoadJson(const QJsonObject &json) override;
    // Marks the first column shown in the list, in the model too, before writing it.
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // A form equal to the source whose columns and child lists are new objects.
    static omFormLink Copy(const omFormLink &source);

    // The first column of the field, or null (also for a null form).
    static omFormLinkField *FindField(const omFormLink *form, int fid);
    static QList<omFormLinkField *> FindFieldsByType(const omFormLink *form,
                                                     Enums::FormFieldType type);
    // The first child list on that object, or null.
    omFormChild *FindChild(int childObjectId) const;

    int view = 1;                     // "view": 1 list, 2 table
    QList<omFormLinkField *> columns; // "FF", in display order; owned
    QList<Enums::BtnType> buttons;    // "btn": record buttons offered
    QList<int> tabs;                  // "tabs": detail tabs shown, 1 to 8
    QList<int> editTabs;              // "etabs": detail tabs editable from the form
    QString templateFolder;           // "tsd": folder of document templates
    QList<omFormChild *> children;    // "CC", in tab order; owned
    // The table view: which fields give columns, rows and cell values, and how they show.
    int tableType = 0;                // "tt": 0 period fixed, the only kind
    int columnFid = -1;               // "cfid"
    int rowFid = -1;                  // "rfid"
    int valueFid = -1;                // "vfid"
    bool sortColumnsAscending = true; // "sc"
    bool sortRowsAscending = true;    // "sr"
    bool showEmptyColumns = true;     // "ec"
    bool showEmptyRows = true;        // "er"
    bool groupValues = false;         // "gv"

private:
    // Every member but the base's, with new column and child-list objects.
    void copyOwn(const omFormLink &other);
    void deleteElements();
};
