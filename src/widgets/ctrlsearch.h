#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// A small search line with a find button, shown over the widget it searches.
class ctrlSearch : public QWidget
{
    Q_OBJECT
public:
    explicit ctrlSearch(QWidget *parent);

    void setCursorInEdit();

signals:
    // The trimmed search text.
    void Find(QString text);
    void HideMe();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void find();

    QLineEdit *editSearchStr;
    QPushButton *btnFind;
};
