#pragma once

#include "widgets/sizesavingdialog.h"
#include <QString>

class windowHost;

namespace Ui {
class modalConst;
}

// Edits the name and value of one string constant of the project's resources.
class modalConst : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalConst(windowHost *window);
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
