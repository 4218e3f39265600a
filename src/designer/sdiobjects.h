#pragma once

#include "engine/projectstructure.h"

#include <QHash>
#include <QWidget>

class MainWindow;
class omObject;

// The designer page over the open project's structure.
class sdiObjects : public QWidget, public projectStructure
{
    Q_OBJECT
public:
    explicit sdiObjects(MainWindow *window, QWidget *parent = nullptr);

    void SaveSplitters() {}
    void AdjustButtons() {}

    QList<omObject *> Objects() const override { return objects; }

    // The open project's objects, in project order.
    QList<omObject *> objects;

signals:
    void StructChanged();
    void OpenModal(int objId, QHash<int, QString> fidsValues, int idx);

private:
    MainWindow *m_window;
};
