#pragma once

#include "widgets/sizesavingdialog.h"

#include <QStringList>

class QListWidgetItem;
class windowHost;

namespace Ui {
class modalList;
}

// Picks one text of a list: a double-click or Choose hands the current item back.
class modalList : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalList(windowHost *window, const QString &title, const QStringList &items,
              const QString &current);
    ~modalList() override;

signals:
    void Select(QString item);

private slots:
    void choose();
    void itemDoubleClicked(QListWidgetItem *item);

private:
    Ui::modalList *ui;
};
