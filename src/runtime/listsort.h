#pragma once

#include <QString>

#include <functional>

class omField;
class omObject;

// The sort string of a list request. Without a header click the object's own two sort fields
// apply; a click on a column sorts by that column, a second click on it reverses the order.
// A key is the text flag, the field id and the direction joined by ":"; an Object field sorts
// by its linked object's first field and adds that object's id and the field's id.
class listSort
{
public:
    using ObjectFinder = std::function<omObject *(int)>;

    explicit listSort(ObjectFinder findObject);

    // The key of one field of the object; empty when the field is not there or cannot be
    // sorted by, or when a linked object has no first field.
    QString Key(const omObject *object, int fieldId, bool ascending) const;
    // The sort string for the object: the clicked column, else its own sort fields.
    QString GetSortStr(const omObject *object) const;
    // From the object's own sort fields only. A sort field that names no field of the object
    // gives no key; a linked object without first field gives no string at all.
    QString ObjectSortStr(const omObject *object) const;

    // A click on the column of the field. False when the field cannot be sorted by.
    bool Click(const omObject *object, int fieldId);
    // Back to the object's own order.
    void Reset();
    int ClickedField() const { return m_field; }
    bool ClickedAscending() const { return m_ascending; }

private:
    QString fieldKey(const omField *field, bool ascending) const;

    ObjectFinder m_findObject;
    int m_field = -1;
    bool m_ascending = true;
};
