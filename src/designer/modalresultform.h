#pragma once

#include "designer/fieldlistdrop.h"
#include "model/omformres.h"
#include "widgets/sizesavingdialog.h"

#include <QMap>
#include <QStringList>

class ContextMenu;
class MultiBox;
class QListWidgetItem;
class omForm;
class propFormResult;
class sdiObjects;

namespace Ui {
class modalResultForm;
}

// The result-form designer: name, prefix, object, group, records count, calculation mode,
// post-condition, record buttons and editable tabs of a result form, and its ordered fields
// with the field property panel. It edits a deep working copy, fields included, and hands it
// back through SaveForm; Cancel, Escape and closing drop it and leave the stored form as it
// was.
class modalResultForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalResultForm(sdiObjects *designer, QStringList existingNames, bool edit, bool copy);
    ~modalResultForm() override;

    // Loads a stored form (edit and copy) and selects the field of that prefixed name.
    void Init(const omFormRes &form, const QString &lastFieldName);
    // A drop at pos (used-field list viewport coordinates) of a row dragged from source.
    void dropOnFieldList(const QObject *source, const QPoint &pos);

    bool eventFilter(QObject *watched, QEvent *event) override;

    const omFormRes &WorkingForm() const { return form; }
    propFormResult *Panel() const { return panel; }

protected:
    void showEvent(QShowEvent *event) override;

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void formObjChanged(int idx);
    void appendField();
    void insertField(int row);
    void moveField(int newRow);
    void moveFieldToEnd();
    void deleteField();
    void selectedToolFieldChanged();
    void selectedFieldChanged();
    void fieldContextMenu(QPoint pos);
    void save();
    void formulaContextMenu(QPoint pos);
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void insertSquareBrackets();

private:
    void translateUi();
    void setupControls();
    void connectSignalsToSlots();
    void initFormulaHelper();
    void updateFieldsAccessibility();
    // Adds a field for the toolbox field before row (-1: at the end).
    void addField(int row);
    QListWidgetItem *makeRow(const QString &text, int type, int fieldId) const;
    void selectRow(QListWidgetItem *item);
    // The field ids of the form's fields and of the used-field list's rows, in order.
    QList<int> fieldIds() const;
    QList<int> rowIds() const;
    fieldListDrop::actions dropActions();

    Ui::modalResultForm *ui;
    propFormResult *panel = nullptr;
    sdiObjects *designer;
    ContextMenu *fieldMenu = nullptr;
    ContextMenu *formulaMenu = nullptr;
    MultiBox *buttonList = nullptr;
    MultiBox *editableTabList = nullptr;
    QMap<int, QString> buttonMap;
    QMap<int, QString> tabMap;
    omFormRes form;
    QStringList existingNames;
    // The prefixed name the form was loaded with in edit mode.
    QString loadedName;
    bool edit;
    bool copy;
    int toolboxFieldId = -1;
    QString toolboxFieldText;
    bool loading = false;
    // Set while Init chooses the stored form's object: its fields, buttons and tabs stay.
    bool initialising = false;
    // The splitters are shared out once, when the dialog first shows.
    bool splitSet = false;
};
