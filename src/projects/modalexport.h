#pragma once

#include "model/projectinfo.h"
#include "widgets/sizesavingdialog.h"

namespace Ui {
class modalExport;
}

// Asks how a local project goes into an archive: the name and remarks the archive carries,
// the archive's path and whether the attached files go along. Writes nothing itself.
class modalExport : public sizeSavingDialog
{
    Q_OBJECT
public:
    // name: the project's folder; info: what its structure says of it.
    modalExport(const QString &name, const projectInfo &info, windowHost *window);
    ~modalExport() override;

signals:
    void Export(projectInfo info, bool archiveFiles);

public slots:
    void pathChanged(const QString &path);
    void pathClicked();
    void exportClicked();

private:
    void setupControls();
    void translateUi();

    Ui::modalExport *ui;
    QString name;
    projectInfo info;
};
