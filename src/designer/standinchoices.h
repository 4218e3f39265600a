#pragma once

#include "core/enums.h"

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QToolButton;
class QWidget;
class omObject;
class projectStructure;
class sizeSavingDialog;
class windowHost;

// What the small stand-in dialogs of the designer's form pages share: the dialog's frame
// (name, size memory, title, Save and Cancel), marking a wrong entry and the choice boxes of
// objects and fields.
class standInChoices
{
public:
    standInChoices() = delete;

    // name is the object name of the dialog the stand-in stands for; title an English key.
    static void Frame(sizeSavingDialog *dialog, windowHost *window, const char *name,
                      const char *title, QToolButton *save, QToolButton *cancel);
    static void Mark(QWidget *widget, bool wrong);
    // Sets the caption of each label to the translation of its English key.
    static void Captions(const QList<QPair<QWidget *, const char *>> &labels);

    // An empty entry (-1), then the objects with an Object-link field to the target, by
    // prefixed name.
    static void LinkingObjects(QComboBox *box, const projectStructure &structure, int target);
    // An empty entry (-1) unless required, then the object's fields of the types (all types
    // when empty); for links only the Object-link fields to target.
    static void Fields(QComboBox *box, const omObject *object, const QList<int> &types,
                       bool withEmpty = true);
    static void LinkFields(QComboBox *box, const omObject *object, int target);
    // Chooses the entry with the id; the empty entry, or the first, when there is none.
    static void Choose(QComboBox *box, int id);
    static int Chosen(const QComboBox *box);
};
