#pragma once

#include <QList>

class omForm;
class omObject;
class omOperation;

// The open project's objects as the request engine reads them. The designer page holds the
// real lists; tests, the benchmark and the stand-in server hand their own.
class projectStructure
{
public:
    virtual ~projectStructure() = default;

    // The project's objects in project order; not owned by the caller.
    virtual QList<omObject *> Objects() const = 0;
    // The project's forms and macros in project order; none unless the holder has them.
    virtual QList<omForm *> Forms() const { return {}; }
    virtual QList<omOperation *> Macros() const { return {}; }

    // The first object with that id, or null.
    omObject *FindObj(int id) const;
    // The link object whose two inner links point to the two objects, in either order.
    omObject *FindLinkObj(int first, int second) const;
    // The first form or macro with that id, or null.
    omForm *FindForm(int id) const;
    omOperation *FindMacro(int id) const;
};
