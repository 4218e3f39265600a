#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QString>

class windowHost;

namespace Ui {
class modalTemplate;
}

// Names one document template of an object or form: a new one, with the kind the detected
// suites can make, or a new name for an existing one, whose extension stays. It makes and
// renames nothing: it works out the free path in the templates folder and hands it on.
class modalTemplate : public sizeSavingDialog
{
    Q_OBJECT
public:
    // folderName: the element's templates folder in the project folder; subFolder: the
    // sub-folder shown, empty for the templates folder itself.
    modalTemplate(windowHost *window, QString folderName, QString subFolder);
    ~modalTemplate() override;

    // Rename mode for the template file at the path.
    void Init(const QString &templatePath);

signals:
    // The native path of the new file, which does not exist yet.
    void CreateTemplate(Enums::TemplateType type, QString path);
    void RenameTemplate(QString newPath);

private slots:
    void nameEdited(QString name);
    void templateTypeChanged();
    void save();

private:
    bool renaming() const;
    // The folder the file goes into, made when missing up to the templates folder; empty
    // when the templates folder cannot be used.
    QString targetFolder() const;

    Ui::modalTemplate *ui;
    QString folderName;
    QString subFolder;
    QString oldSuffix;
};
