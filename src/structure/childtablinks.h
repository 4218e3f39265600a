#pragma once

#include <QString>

#include <memory>

class omObject;
class omObjLinkField;
class projectStructure;

// What a list form's child tab needs in the structure: the hidden link of a subordinated tab
// from the child object to the form's object, the link to the object of another child list
// the tab depends on, and the link object of an equal tab. Each is made, not stored; the
// fields take the child object's next field id, which the caller advances once it stores them.
class childTabLinks
{
public:
    childTabLinks() = delete;

    // Null when the child already has an inner link to the form's object (an ordinary
    // Object-link field does not count).
    static std::unique_ptr<omObjLinkField> InnerLink(const omObject &child,
                                                     const omObject &formObject);
    // Null when any Object-link field of the child points at the object already.
    static std::unique_ptr<omObjLinkField> DependencyLink(const omObject &child,
                                                          const omObject &second);
    // The link object of two objects, the one with the smaller id first, without its id;
    // null when one of them is missing or the two are linked already.
    static std::unique_ptr<omObject> LinkObject(const projectStructure &structure, int first,
                                                int second);
    // The name the link object uses for an object: the system object goes by the name of the
    // list of objects and forms.
    static QString LinkName(const omObject &object);
};
