#pragma once

#include <QObject>

// Swallows every mouse-wheel event of the widgets it watches, so that scrolling a form does not
// change the value under the pointer.
class wheelEater : public QObject
{
    Q_OBJECT
public:
    explicit wheelEater(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
