#pragma once

#include <QObject>

// Swallows the Escape key, so that it neither reaches a record card's control nor closes the
// card or the record picker.
class escapeKeyEater : public QObject
{
    Q_OBJECT
public:
    escapeKeyEater();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
