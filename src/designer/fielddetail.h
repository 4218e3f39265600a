#pragma once

#include <QList>
#include <QString>

class omField;
class omObject;
class projectStructure;

// One read-only row of a designer detail pane: a caption and its value.
struct detailRow
{
    enum Kind {
        Line,    // a one-line value
        Text,    // a multi-line value
        Jump,    // a value with a button that selects the element `target`
        Heading, // a caption over both columns, no value
        Caption, // a caption in the first column only, no value
    };
    Kind kind = Line;
    QString caption;
    QString value;
    int target = -1;
    QString styleSheet; // for colour values
    int indent = 0;     // of the caption, in pixels

    static detailRow Make(Kind kind, const QString &caption, const QString &value = {},
                          int target = -1)
    {
        detailRow row;
        row.kind = kind;
        row.caption = caption;
        row.value = value;
        row.target = target;
        return row;
    }

    bool operator==(const detailRow &other) const
    {
        return kind == other.kind && caption == other.caption && value == other.value &&
               target == other.target && styleSheet == other.styleSheet && indent == other.indent;
    }
};

// What the designer's field pane shows for a field: the captions and values in order, and
// whether a spacer keeps the rows at the top (a pane with a growing text value needs none).
class fieldDetail
{
public:
    // The field belongs to object; other objects are looked up in structure.
    static QList<detailRow> Rows(const omField *field, const omObject *object,
                                 const projectStructure &structure);
    static bool NeedsSpacer(const omField *field);
    // Stands in for a secret value on screen; empty stays empty.
    static QString Masked(const QString &secret);
    // The background style of a colour value; empty when the text names no colour.
    static QString ColourStyle(const QString &colour, bool blackText);
    // The title of the detail tab, or its number when the object has no such title.
    static QString TabTitle(const omObject *object, int tab);
};
