#pragma once

class omForm;

// Copies of forms of every kind, made with the copy of the form's own class.
class formCopy
{
public:
    formCopy() = delete;

    // A new form equal to the given one, owned by the caller; null for a null form or a
    // kind outside 1 to 6.
    static omForm *Of(const omForm *form);
};
