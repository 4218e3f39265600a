#pragma once

#include <QDialog>

namespace Ui {
class modalNewProjectConn;
}

// Asks whether to create a local project or a connection to a served project; closes itself
// before it signals the choice.
class modalNewProjectConn : public QDialog
{
    Q_OBJECT
public:
    explicit modalNewProjectConn(QWidget *parent);
    ~modalNewProjectConn() override;

signals:
    void NewProject();
    void NewConnection();

private:
    Ui::modalNewProjectConn *ui;
};
