#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class modalConst;
}

// Edits the name and value of one string constant of the project's resources.
class modalConst : public QDialog
{
    Q_OBJECT
public:
    explicit modalConst(QWidget *parent);
    ~modalConst() override;

    // For an existing constant: the name becomes the former name.
    void Init(QString name, QString value);

signals:
    void SaveConst(QString name, QString value, QString oldName = QString());

private slots:
    void save();

private:
    Ui::modalConst *ui;
    QString oldName;
};
