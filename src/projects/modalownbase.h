#pragma once

#include "projects/dbown.h"

#include "widgets/sizesavingdialog.h"

#include <QStringList>

namespace Ui {
class modalOwnBase;
}

// Names a new local project or edits an existing one's properties; writes nothing itself,
// hands the record back through SaveDb.
class modalOwnBase : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalOwnBase(windowHost *window, QWidget *parent, const QStringList &existingNames,
                 bool edit);
    ~modalOwnBase() override;

    // Edit mode: fills the dialog from the project's record.
    void Init(const dbOwn &base);
    void translateUi();

signals:
    void SaveDb(bool edit, QString oldName, dbOwn base);

public slots:
    void nameEdited(const QString &name);
    void typeChanged();
    void portTypeChanged();
    void save();

private:
    Ui::modalOwnBase *ui;
    QStringList existingNames;
    bool edit;
    QString oldName;
};
