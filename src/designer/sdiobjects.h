#pragma once

#include <QHash>
#include <QWidget>

class MainWindow;

// The designer page over the open project's structure.
class sdiObjects : public QWidget
{
    Q_OBJECT
public:
    explicit sdiObjects(MainWindow *window, QWidget *parent = nullptr);

    void SaveSplitters() {}
    void AdjustButtons() {}

signals:
    void StructChanged();
    void OpenModal(int objId, QHash<int, QString> fidsValues, int idx);

private:
    MainWindow *m_window;
};
