#pragma once

#include "widgets/sizesavingdialog.h"

#include <QStringList>

class QListWidgetItem;
class Ui_filterTagsList;
class windowHost;

// Lists the tags a tag field holds, each with a tick, narrowed by a typed text; Select hands
// back the ticked tags that are shown.
class filterTagsList : public sizeSavingDialog
{
    Q_OBJECT
public:
    // The text is not used; the field's name stays with the control.
    filterTagsList(windowHost *window, const QString &unused);
    ~filterTagsList() override;

    // Sorts the tags ignoring case (tags equal but for case become one) and shows them all.
    void SetTags(QStringList tags);
    // The tags to tick at the next showing.
    void SetCheckedTags(const QStringList &tags);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void Select(QStringList tags);

public slots:
    void toggleState(QListWidgetItem *item);
    void filterTextEdited(const QString &filter);
    void selectClicked();

private:
    void showTagsList(const QString &filter);

    Ui_filterTagsList *ui;
    QStringList tags;
    QStringList checkedTags;
};
