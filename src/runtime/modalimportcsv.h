#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class Ui_modalImportCsv;
class omField;
class omObject;
class windowHost;

// The CSV import of one object: the file's encoding, a preview of its first records under the
// columns that name importable fields, and what to do with records whose first field matches a
// stored record. The engine imports the file.
class modalImportCsv : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalImportCsv(windowHost *window, const omObject *object);
    ~modalImportCsv() override;

    // Takes the chosen file, offers the encodings and shows the preview.
    void ProcessFile(const QString &path);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void ImportFile(Enums::ImportMode importMode, QString codec, QString csvFilePath);

private slots:
    void encodingChanged();
    void importClicked();

private:
    void applyCodec();
    void loadTable();
    void fillTableRow(int row, const QStringList &cells);
    // A long path is shortened in its middle to the label's width, whole in the tool tip.
    void showPath();

    Ui_modalImportCsv *ui;
    QString m_path;
    const omObject *m_object;
    // The file's header names, without repeats.
    QStringList m_header;
    // Preview columns that name an importable field: the field, and its id.
    QHash<int, omField *> m_columnFields;
    QHash<int, int> m_columnFieldIds;
    QByteArray m_codec = "UTF-8";
};
