#pragma once

#include "model/omobject.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>
#include <QTimer>

class ContextMenu;
class compositeApplyWorker;
class progressOverlay;
class QSqlDatabase;
class QListWidgetItem;
class propField;
class sdiObjects;

namespace Ui {
class modalObjList;
}

// The object editor: name, prefix, menu entry, group, sort fields, detail tabs and the
// ordered fields of an object. It edits a deep working copy and hands it back through
// SaveObject, and closes once the designer has taken it; Cancel, Escape and closing drop it.
class modalObjList : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalObjList(sdiObjects *designer, QStringList existingNames, bool isNew);
    ~modalObjList() override;

    // Loads a stored object for editing and selects the field of that prefixed name.
    void Init(const omObject &object, QString lastFieldName);
    // Checks the object and writes the controls into the working copy; false leaves the
    // dialog and its edits as they were.
    bool save();
    // A drop at pos (field list viewport coordinates) of entries dragged from source.
    void dropOnFieldList(const QObject *source, const QPoint &pos);

    bool eventFilter(QObject *watched, QEvent *event) override;

    const omObject &WorkingCopy() const { return object; }
    // Called by the receiver of SaveObject once it has taken the object; without it the
    // dialog stays open with its edits.
    void ObjectTaken();
    // While a changed composite formula is written into the stored records: the overlay
    // covers the dialog, which neither closes, saves nor takes input.
    bool IsApplying() const;

signals:
    void SaveObject(const omObject &obj, QString lastFieldName);

public slots:
    void objectNameEdited(QString name);
    void objectPrefixChanged(QString prefix);
    void objectPrefixEdited(QString prefix);
    void objectTabsEdited(QString tabstr);
    void appendField();
    void insertField(int row);
    void moveField(int newRow);
    void moveFieldToEnd();
    void deleteFieldClicked();
    void deleteField(QListWidgetItem *item2Del);
    void fieldContextMenu(QPoint pos);
    void sortField1Changed(int idx);
    void sortField2Changed(int idx);
    void selectedToolFieldChanged();
    void selectedFieldChanged();
    void fieldNameEdited(int fieldId, QString oldName, QString newName);
    // Saves the object and, once the user agrees, writes the composite field's new text into
    // every stored record on a worker; the dialog stays open.
    void applyCompositeFormula(int fieldId);
    void applyFormulaFailed();
    void progressTimeout();
    void saveAndClose();
    void saveSplitters();
    void setFocusDelayed();

    // Refused while the formula is being applied.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void translateUi();
    void setupControls();
    void connectSignalsToSlots();
    void readSplitters();
    void buildToolbox();
    // Creates a field of the toolbox type at row (-1: the end) with its entries.
    void addField(int row);
    QListWidgetItem *makeEntry(const omField *field, const QString &text) const;
    void addSortEntries(const omField *field, const QString &text);
    void markName(const QString &prefixedName);
    void setPropertiesIcon();
    // Types the Calculation fields (CalcResultType); false, after the message, when a
    // formula's kind cannot be decided.
    bool updateCalcFieldsResultTypes();
    // The project's object with that id; the working copy stands for the edited object.
    omObject *findObject(int id);
    // The warnings of the apply question: list forms whose column of the field builds its
    // own text from a child object.
    QString redefinitionWarnings(int fieldId) const;
    bool hasColumn(QSqlDatabase *db, int fieldId) const;
    void applyFinished(bool ok);
    // Gives the stored object's field the formula whose texts the records now hold.
    void keepAppliedFormula();
    // Where fields come from, below the toolbox: shown at the program's first start.
    void showFirstHint();

    Ui::modalObjList *ui;
    propField *panel = nullptr;
    ContextMenu *fieldMenu = nullptr;
    sdiObjects *designer;
    omObject object;
    QStringList existingNames;
    int toolboxType = -1;
    bool editing = false;
    bool taken = false;

    progressOverlay *progress = nullptr;
    QTimer progressTimer;
    QString progressTitle;
    QString progressTotal;
    compositeApplyWorker *applyWorker = nullptr;
    int applyFieldId = -1;
};
