#pragma once

#include <QFrame>
#include <QList>
#include <QPair>
#include <QString>

// A pop-up that lists (label, value) rows and sizes itself to them; it closes on the next
// click outside and deletes itself. The caller moves and shows it.
class ctrlPopupWorkInfo : public QFrame
{
    Q_OBJECT
public:
    ctrlPopupWorkInfo(QWidget *parent, const QList<QPair<QString, QString>> &pairs);
};
