#pragma once

#include <QList>
#include <QString>

class omField;
class omObject;

// What the editors of the operations that call an outside web service decide without
// widgets: the fields they offer, and how a field of an access key or token shows the stored
// secret and what it saves.
class serviceMacroRules
{
public:
    serviceMacroRules() = delete;

    // String and Composite fields, in the object's order: the texts an operation can send.
    static QList<omField *> TextSources(const omObject *object);
    // String fields, in the object's order.
    static QList<omField *> StringFields(const omObject *object);
    // String fields by prefixed name in code-unit order ("B" before "a"); equal names keep
    // the object's order.
    static QList<omField *> StringFieldsByName(const omObject *object);
};

// A field of an access key or token never shows the stored secret, only its mask. Left
// untouched it keeps the stored secret; whatever is typed replaces it, and the first edit
// drops the mask, so that the mask itself is never saved.
class secretEntry
{
public:
    explicit secretEntry(const QString &stored = QString());

    // What the field shows before any edit.
    QString Shown() const { return m_mask; }
    // The field's text after the user changed it to text, where the selection before the
    // edit began at start and held length characters (the cursor, when length is 0): on the
    // first edit over the mask only the characters typed into it are left. An edit that gives
    // the mask back (undo) leaves the field untouched again.
    QString Edited(const QString &text, int start, int length);
    // What is saved with the field showing text: the stored secret when untouched or showing
    // the mask, else the text trimmed.
    QString Value(const QString &text) const;
    bool Touched() const { return m_touched; }

private:
    QString m_stored;
    QString m_mask;
    bool m_touched = false;
};
