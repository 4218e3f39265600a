#pragma once

#include "core/enums.h"

#include <QList>
#include <QUrl>
#include <QWidget>

class ContextMenu;
class QAction;
class QLineEdit;
class QPushButton;

// A read-only value with a button that goes where the value points: an e-mail, a web page,
// a folder or file, a map search, an SMS or a linked record.
class ctrlObjGoto : public QWidget
{
    Q_OBJECT
public:
    ctrlObjGoto(QWidget *parent, int fid, QList<Enums::MapType> *mapTypes);

    void SetGotoObjId(int objId);
    void SetStringSubtype(Enums::StringType kind);

    // The search page of a map service for the text, which stays one query value; invalid for
    // an unknown service.
    static QUrl MapUrl(int service, const QString &text);

public slots:
    void ctrlTextChanged(QString text);
    void btnRightClicked();
    void mapContextMenu(QPoint);
    void mapActionTriggered(QAction *action);

signals:
    void Goto(int fid, int objId);
    void SMS(int fid, QString text);

private:
    int fid;
    int kind = 0;
    int gotoObjId = -1;
    QList<Enums::MapType> *mapTypes;
    ContextMenu *mapMenu = nullptr;
    QLineEdit *lineEdit;
    QPushButton *button;
};
