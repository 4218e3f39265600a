#pragma once

#include <functional>

class QLineEdit;
class QString;
class QStringList;
class omForm;

// The name and prefix edits every form designer has: the characters they take, the live mark
// on the name edit while either is typed, and Save's answer to a refused name.
class formNameEdits
{
public:
    formNameEdits() = delete;

    // Each edit refuses as typed the characters its part of a prefixed name may not hold.
    static void SetValidators(QLineEdit *name, QLineEdit *prefix);

    // Marks the name edit whenever refused holds for the prefixed name the user has typed in
    // either edit.
    static void MarkRefused(QLineEdit *name, QLineEdit *prefix,
                            std::function<bool(const QString &prefixedName)> refused);

    // The prefix edit keeps the width of its text as it changes.
    static void FitPrefix(QLineEdit *prefix);

    // Shows a stored form's name, prefix and group, the name selected to be typed over. A
    // copy's name is marked as a copy; otherwise the form's own prefixed name, which stays
    // free for it, is taken out of existing and returned (empty for a copy).
    static QString Load(QLineEdit *name, QLineEdit *prefix, QLineEdit *group, const omForm &form,
                        bool copy, QStringList &existing);

    // An empty name edit takes the name of the form's newly chosen object, with the prefix
    // "_".
    static void ProposeObjectName(QLineEdit *name, QLineEdit *prefix, const QString &objectName);

    // Save refuses the name: the edit is marked and takes the focus.
    static void Refuse(QLineEdit *name);
};
