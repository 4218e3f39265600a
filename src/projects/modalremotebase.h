#pragma once

#include "projects/dbremote.h"

#include "widgets/sizesavingdialog.h"

#include <QStringList>

namespace Ui {
class modalRemoteBase;
}

// Names a new connection to a served project or edits an existing one; writes nothing itself,
// hands the record back through SaveDbConn.
class modalRemoteBase : public sizeSavingDialog
{
    Q_OBJECT
public:
    // The settings path is accepted for the callers' sake and not kept.
    modalRemoteBase(windowHost *window, QWidget *parent, const QStringList &existingNames,
                    const QString &iniPath, bool edit);
    ~modalRemoteBase() override;

    // Edit mode: fills the dialog from the connection's record.
    void Init(const dbRemote &conn);
    void translateUi();

signals:
    void SaveDbConn(bool edit, QString oldName, dbRemote newConn);

public slots:
    void nameTextEdited(const QString &name);
    void portTypeChanged();
    void save();

private:
    Ui::modalRemoteBase *ui;
    QStringList existingNames;
    bool edit;
    QString oldName;
};
