#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The attached file of a File field: its name and a button that asks the card for a new one.
class ctrlFile : public QWidget
{
    Q_OBJECT
public:
    ctrlFile(QWidget *parent, int fid, bool readOnly);

    // With loaded true the name is also the one the record was loaded with.
    void SetName(QString name, bool loaded);

    QString loadedName;
    QString currentName;
    // The file the user has just chosen for upload.
    QString localPath;
    int fid;

public slots:
    void nameEdited(QString name);

signals:
    void Add();
    void NameEdited();

private:
    QLineEdit *lineEdit;
    QPushButton *addButton;
};
