#pragma once

#include "widgets/sizesavingdialog.h"
#include <QStringList>

#include <functional>

class windowHost;

namespace Ui {
class modalName;
}

// Asks for a new name that is not empty and not one of the names taken, and returns it with
// the opener's key.
class modalName : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalName(windowHost *window, QStringList taken);
    ~modalName() override;

    // For a rename: the current name, selected, and the key sent back with the new one.
    void Init(QString name, QString key);

    // A further rule the trimmed name must keep (a template sub-folder's, for one).
    void SetNameRule(std::function<bool(const QString &)> rule) { nameRule = std::move(rule); }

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
    std::function<bool(const QString &)> nameRule;
};
