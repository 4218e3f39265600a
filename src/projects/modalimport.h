#pragma once

#include "model/projectinfo.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

namespace Ui {
class modalImport;
}

// Shows what an unpacked archive says of its project and asks for the name of the new project
// (none of the taken ones, in any letter case) and its remarks. Creates nothing itself.
class modalImport : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalImport(windowHost *window, const QString &version, const QString &fileBaseName,
                const projectInfo &info, const QStringList &existingNames,
                const QString &archivePath);
    ~modalImport() override;

signals:
    void ImportConfirm(const QString &destDbName, projectInfo info, const QString &archivePath);
    void ImportCancel();

public slots:
    void nameChanged(const QString &name);
    void confirm();
    void cancel();

private:
    void translateUi();
    bool acceptable(const QString &name) const;

    Ui::modalImport *ui;
    QStringList existingNames;
    QString archivePath;
    projectInfo info;
};
