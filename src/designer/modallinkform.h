#pragma once

#include "designer/fieldlistdrop.h"
#include "model/omformlink.h"
#include "widgets/sizesavingdialog.h"

#include <QMap>
#include <QStringList>

class ContextMenu;
class MultiBox;
class QListWidgetItem;
class omField;
class omForm;
class propFormLink;
class sdiObjects;

namespace Ui {
class modalLinkForm;
}

// The list-form designer: name, prefix, object, group, menu entry, records count, template
// folder, record buttons and detail tabs of a list form, and its ordered columns with the
// column property panel. It edits a deep working copy and hands it back through SaveForm;
// Cancel, Escape and closing drop it.
class modalLinkForm : public sizeSavingDialog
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
    // A drop at pos (column list viewport coordinates) of a row dragged from source.
    void dropOnFieldList(const QObject *source, const QPoint &pos);

    bool eventFilter(QObject *watched, QEvent *event) override;

    const omFormLink &WorkingForm() const { return form; }
    propFormLink *Panel() const { return panel; }

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void formNameEdited(QString name);
    void formPrefixChanged(QString prefix);
    void formPrefixEdited(QString prefix);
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

private:
    void translateUi();
    void setupControls();
    void connectSignalsToSlots();
    void updateFieldsAccessibility();
    // Adds a column for the toolbox field at row (-1: the end) with its row.
    void addField(int row);
    QListWidgetItem *makeRow(const QString &text, int type, int fieldId) const;
    void markName(const QString &prefixedName);
    void selectRow(QListWidgetItem *item);
    fieldListDrop::actions dropActions();

    Ui::modalLinkForm *ui;
    propFormLink *panel = nullptr;
    sdiObjects *designer;
    ContextMenu *fieldMenu = nullptr;
    MultiBox *buttonList = nullptr;
    MultiBox *visibleTabList = nullptr;
    MultiBox *editableTabList = nullptr;
    QMap<int, QString> buttonMap;
    QMap<int, QString> tabMap;
    omFormLink form;
    QStringList existingNames;
    QString openingName;
    bool edit;
    bool copy;
    int toolboxFieldId = -1;
    QString toolboxFieldText;
    bool loading = false;
    // Set while Init chooses the stored form's object: its columns stay.
    bool initialising = false;
    bool table;
};
