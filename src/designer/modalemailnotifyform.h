#pragma once

#include "designer/fieldlistdrop.h"
#include "model/omformemailnotify.h"
#include "widgets/sizesavingdialog.h"

#include <QList>
#include <QMap>
#include <QStringList>

class ContextMenu;
class MultiBox;
class QComboBox;
class QListWidgetItem;
class omForm;
class omObject;
class propFormEmailNotify;
class sdiObjects;

namespace Ui {
class modalEmailNotifyForm;
}

// The e-mail notification form designer: name, prefix, group, main object and mail account,
// the record buttons and detail tabs of the view, the fields of its list with their property
// panel, and the service fields the server's notification uses. It edits a working copy
// with field objects of its own and hands it back through SaveForm; Cancel drops it.
class modalEmailNotifyForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalEmailNotifyForm(sdiObjects *designer, QStringList existingNames, bool edit, bool copy);
    ~modalEmailNotifyForm() override;

    // Loads a stored form (edit and copy) and selects the field of that prefixed name.
    void Init(const omFormEmailNotify &stored, const QString &lastFieldName);

    // A drop at pos (used-field list viewport coordinates) of a row dragged from source.
    void dropOnUsedList(const QObject *source, const QPoint &pos);

    bool eventFilter(QObject *watched, QEvent *event) override;

    const omFormEmailNotify &WorkingForm() const { return form; }

signals:
    void SaveForm(omForm *formEdit, const QString &lastFieldName);

public slots:
    void formObjChanged(int idx);
    void recipientChanged();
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
    void connectSignalsToSlots();
    void readAccounts();
    void fillService(QComboBox *box, const QList<const class omField *> &fields);
    void addField(int row);
    void refreshGreying();
    void updateOneItemStyle();
    int formRow(int listRow) const;
    QListWidgetItem *makeItem(int type, const QString &text, int id) const;
    void selectItem(QListWidgetItem *item);
    const omObject *mainObject() const;
    fieldListDrop::actions dropActions();

    Ui::modalEmailNotifyForm *ui;
    propFormEmailNotify *panel = nullptr;
    sdiObjects *designer;
    ContextMenu *fieldMenu = nullptr;
    MultiBox *buttonList = nullptr;
    MultiBox *visibleTabs = nullptr;
    MultiBox *editableTabs = nullptr;
    QMap<int, QString> buttonNames;
    QList<int> tabNumbers;
    QMap<int, QString> tabNames;
    omFormEmailNotify form;
    QStringList existingNames;
    QString loadedPrefixedName;
    bool edit;
    bool copy;
    int toolFieldId = -1;
    QString toolFieldText;
    bool loading = false;
};
