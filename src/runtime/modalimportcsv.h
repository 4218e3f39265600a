#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QString>

class Ui_modalImportCsv;
class omObject;
class windowHost;

// The CSV import of one object: the file's encoding and what to do with records whose first
// field matches a stored record. The engine reads the file; the dialog only gathers the choice.
class modalImportCsv : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalImportCsv(windowHost *window, const omObject *object);
    ~modalImportCsv() override;

    // Takes the chosen file and offers the encodings.
    void ProcessFile(const QString &path);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void ImportFile(Enums::ImportMode importMode, QString codec, QString csvFilePath);

private slots:
    void importClicked();

private:
    // A long path is shortened in its middle to the label's width, whole in the tool tip.
    void showPath();

    Ui_modalImportCsv *ui;
    QString m_path;
};
