#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// An editable path with a button that opens a chooser. Paths inside the program's folder are
// written as ".." and the rest.
class ctrlPathSet : public QWidget
{
    Q_OBJECT
public:
    int fid;

protected:
    ctrlPathSet(QWidget *parent, int fid, const QString &path, const QString &editName,
                const QString &buttonName, const QString &description);

    QString text() const;
    void setText(const QString &text);
    // Opens the chooser; true when the user chose a path, which is then in the line.
    bool choose(bool folder);
    virtual void emitEdited() = 0;

    QLineEdit *edit;
    QPushButton *button;
};
