#pragma once

#include <QDialog>
#include <QStringList>

namespace Ui {
class modalName;
}

// Asks for a new name that is not empty and not one of the names taken, and returns it with
// the opener's key.
class modalName : public QDialog
{
    Q_OBJECT
public:
    modalName(QWidget *parent, QStringList taken);
    ~modalName() override;

    // For a rename: the current name, selected, and the key sent back with the new one.
    void Init(QString name, QString key);

    // The trimmed name is usable: not empty, not taken, and fit to name a file or a folder.
    static bool IsAcceptable(const QString &name, const QStringList &taken);

signals:
    void NewName(QString name, QString key);

private slots:
    void nameEdited(QString name);
    void save();

private:
    Ui::modalName *ui;
    QString key;
    QStringList taken;
};
