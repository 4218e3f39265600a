#pragma once

#include "core/enums.h"
#include "designer/designerfieldlist.h"
#include "widgets/sizesavingdialog.h"

#include <QLayout>
#include <QList>
#include <QPair>
#include <QStringList>

class MultiBox;
class QPoint;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class omField;
class omForm;
class omObject;
class sdiObjects;

// The base of the form designers: the dialog over the designer page with its remembered size,
// the name and prefix edits with one naming rule, the object box and what choosing another
// object resets, the record-button and detail-tab boxes, and Save and Cancel. Each kind keeps
// its own form and what only it edits.
class formDesignerDialog : public sizeSavingDialog
{
    Q_OBJECT
public:
    ~formDesignerDialog() override;

    // A drop at pos (field list viewport coordinates) of a row dragged from source.
    void dropOnFieldList(const QObject *source, const QPoint &pos);

public slots:
    // The object box's choice at idx: the lists follow the object.
    virtual void formObjChanged(int idx) = 0;
    // Checks the input and hands the working copy back; a refusal marks what to mend.
    virtual void save() = 0;
    // The field list of the kinds that have one beside their toolbox.
    void appendField();
    void insertField(int row);
    void moveField(int newRow);
    void moveFieldToEnd();
    void deleteField();
    void fieldContextMenu(QPoint pos);

protected:
    // existingNames: the prefixed names of all objects and forms.
    formDesignerDialog(sdiObjects *designer, QStringList existingNames, bool edit, bool copy);

    // After the form is built: the size remembered under the object name, else a first size.
    void restoreSize(Enums::DialogResizeMode mode);
    // The validators of the name edits; the name edit takes the focus.
    static void setupNameEdits(QLineEdit *name, QLineEdit *prefix);
    // The live mark of a refused name while either edit is typed, and a prefix edit as wide as
    // its text from its first change (fitNow: from the start).
    void markNames(QLineEdit *name, QLineEdit *prefix, bool fitNow);
    // The objects a form can work on, after an empty entry (-1): not the system object nor
    // link objects, by name ignoring case.
    void fillObjectBox(QComboBox *box) const;
    // The translated tab titles and the configured icon size.
    static void setupTabs(const QList<QTabWidget *> &tabs);
    // The list tabs keep room for their first title and its icon in the interface font.
    void fitListTabs(const QList<QTabWidget *> &tabs);
    static void translate(const QList<QLabel *> &labels);
    static void translate(const QList<QPushButton *> &buttons);
    // Texts, icons, one width and the two clicks; with saveKeys Return, Enter and the Save key
    // sequence save too.
    void setupSaveCancel(QToolButton *saveButton, QToolButton *cancelButton, bool saveKeys = true);

    // The object id of the box's entry at index; -1 for the empty entry or none.
    static int objectIdAt(const QComboBox *box, int index);
    // An empty name edit takes the chosen object's name; the box loses its mark.
    static void objectChosen(const omObject *object, QLineEdit *name, QLineEdit *prefix,
                             QComboBox *box);
    // Whether a newly chosen object starts the form as a new form does: for a new form and for
    // a copy made for another object, not for an edited form nor while Init chooses the
    // stored form's own object.
    bool startsAfresh() const { return !edit && !initialising; }
    // A new form, neither edited nor copied: it starts with every record button.
    bool isNew() const { return !edit && !copy; }
    // Init's start: shows a stored form's name, prefix and group (a copy's name marked as a
    // copy, an edited form's prefixed name kept free for it) and chooses its object in the box,
    // which then keeps what the form has. False when the box does not offer the object.
    bool loadStored(const omForm &form, QLineEdit *name, QLineEdit *prefix, QLineEdit *group,
                    QComboBox *objects);

    // The field of the form's object that a toolbox row names; null when there is none.
    omField *toolboxField(int objectId, int fieldId) const;
    // For a link to a field, the final field of its chain; null otherwise.
    const omField *finalField(int objectId, omField *field) const;

    // Save's naming rule: a prefixed name other than the loaded one is refused when it is taken
    // or would name one of the project's own folders.
    bool nameRefused(const QString &name, const QString &prefix) const;
    // Save's checks of the name and the object, in this order; the refused control is marked.
    bool nameAndObjectAccepted(QLineEdit *name, QLineEdit *prefix, QComboBox *objectBox) const;
    // Writes the name, prefix and group; a new or copied form takes the next id of the
    // counter that objects and forms share.
    void writeNames(omForm &form, QLineEdit *name, QLineEdit *prefix, QLineEdit *group) const;

    // The property panel of the selected row: empty, and hidden until a row is selected.
    template <typename Panel> Panel *placePanel(Panel *panel, QLayout *layout)
    {
        panel->LoadEmpty();
        layout->addWidget(panel);
        panel->hide();
        return panel;
    }
    // The field list beside the toolbox, its used fields greyed there.
    void makeFieldList(QListWidget *toolbox, QListWidget *list, designerFieldList::formSide side);

    // The box of record buttons: create, edit and delete.
    MultiBox *makeButtonBox(QWidget *parent, const QString &objectName);
    void showButtons(const QList<Enums::BtnType> &buttons);
    // Every button, in the form and in the box.
    void resetButtons(QList<Enums::BtnType> &buttons);
    QList<Enums::BtnType> checkedButtons() const;
    static QList<Enums::BtnType> allButtons();
    // Refills the tab boxes with the object's eight detail tabs; all ticked when checkAll.
    void fillTabBoxes(const omObject *object, const QList<MultiBox *> &boxes, bool checkAll);
    // By tab number, not by title: two tabs may bear one title.
    void showTabs(MultiBox *box, const QList<int> &tabs) const;
    QList<int> checkedTabs(const MultiBox *box) const;
    QList<int> allTabs() const { return tabNumbers; }

    sdiObjects *designer;
    QStringList existingNames;
    // The prefixed name an edited form was loaded with; empty for a new form and a copy.
    QString loadedName;
    bool edit;
    bool copy;
    // Set while Init chooses the stored form's object.
    bool initialising = false;
    MultiBox *buttonList = nullptr;
    designerFieldList *fieldList = nullptr;

private:
    QList<int> tabNumbers;
};
