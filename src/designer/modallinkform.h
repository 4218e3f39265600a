#pragma once

#include "designer/designerfieldlist.h"
#include "designer/formdesignerdialog.h"
#include "model/omformlink.h"

#include <QHash>
#include <QStringList>

class MultiBox;
class QComboBox;
class omForm;
class propFormLink;

namespace Ui {
class modalLinkForm;
}

// The list-form designer: name, prefix, object, group, menu entry, records count, template
// folder, record buttons and detail tabs of a list form, and its ordered columns with the
// column property panel. It edits a deep working copy and hands it back through SaveForm;
// Cancel, Escape and closing drop it.
class modalLinkForm : public formDesignerDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms. table: the form shows its
    // records as a table.
    modalLinkForm(sdiObjects *designer, QStringList existingNames, bool edit, bool copy,
                  bool table);
    ~modalLinkForm() override;

    // Loads a stored form (edit and copy) and selects the column of that prefixed name.
    void Init(const omFormLink &form, const QString &lastFieldName);

    const omFormLink &WorkingForm() const { return form; }
    propFormLink *Panel() const { return panel; }

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void formObjChanged(int idx) override;
    void tableTypeChanged();
    void boxColChanged();
    void boxRowChanged();
    void boxValueChanged();
    void save() override;

private:
    void translateUi();
    void setupControls();
    void connectSignalsToSlots();
    designerFieldList::formSide columns();
    // Table view (modallinkformtable.cpp).
    void setupTable();
    // Refills the box with its role's candidates but those left out, keeping its choice when
    // still there.
    void rebuildTableBox(QComboBox *box, const QHash<QString, int> &names,
                         const QHash<int, Enums::FieldType> &types, const QList<int> &leftOut);
    // Rebuilds the two boxes beside the changed one.
    void reduceTableBoxes(const QComboBox *changed);
    void restoreTable();
    // Reads the table choices into the form; false (with the box marked) when the column or
    // row field is missing.
    bool saveTable();

    Ui::modalLinkForm *ui;
    propFormLink *panel = nullptr;
    MultiBox *visibleTabList = nullptr;
    MultiBox *editableTabList = nullptr;
    omFormLink form;
    bool table;
    // Set while the table boxes are refilled or restored: their slots do nothing.
    bool boxUpdating = false;
    // A stored table of a type this dialog does not offer keeps its own settings.
    bool tableKept = false;
    // The candidates of the column, row and value boxes: prefixed name to field id and field
    // id to field type.
    QHash<QString, int> colNames, rowNames, valueNames;
    QHash<int, Enums::FieldType> colTypes, rowTypes, valueTypes;
};
