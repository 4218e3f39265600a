#pragma once

#include "designer/fieldlistdrop.h"
#include "model/omformbal.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class ContextMenu;
class QListWidgetItem;
class omForm;
class propFormBal;
class sdiObjects;

namespace Ui {
class modalBalanceForm;
}

// The balance-form designer: name, prefix, group and main object of the form, the headers
// and flags of the card's basic columns, its extra columns and its filter fields. It edits a
// working copy with elements of its own and hands it back through SaveForm; Cancel drops it.
class modalBalanceForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalBalanceForm(sdiObjects *designer, QStringList existingNames, bool edit);
    ~modalBalanceForm() override;

    // Loads a stored form and selects the filter field of that prefixed name.
    void Init(const omFormBal &stored, const QString &lastFieldName);

    // A drop at pos (extra-column list viewport coordinates) of a row dragged from source.
    void dropOnExtraList(const QObject *source, const QPoint &pos);

    bool eventFilter(QObject *watched, QEvent *event) override;

    const omFormBal &WorkingForm() const { return form; }

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void formObjChanged(int idx);
    void appendExtraField();
    void insertExtraField(int row);
    void listItemChanged(QListWidgetItem *item);
    void moveExtraField(int newRow);
    void moveExtraFieldToEnd();
    void deleteExtraField();
    void selectedToolFieldChanged();
    void extraFieldContextMenu(QPoint pos);
    void appendFieldToFilter();
    void insertFieldToFilter(int row);
    void deleteFieldToFilter();
    void selectedFilterFieldChanged();
    void filterFieldContextMenu(QPoint pos);
    void save();

private:
    void translateUi();
    void setupToolbox();
    void connectSignalsToSlots();
    void addExtraField(int row);
    void addFilterField(int row);
    QListWidgetItem *makeExtraItem(int type, const QString &text, int id) const;
    void selectItem(QListWidgetItem *item);
    fieldListDrop::actions dropActions();

    Ui::modalBalanceForm *ui;
    propFormBal *panel = nullptr;
    sdiObjects *designer;
    ContextMenu *extraMenu = nullptr;
    ContextMenu *filterMenu = nullptr;
    omFormBal form;
    QStringList existingNames;
    QString loadedPrefixedName; // empty for a new form
    bool edit;
    int toolType = -1;
    QString toolText;
};
