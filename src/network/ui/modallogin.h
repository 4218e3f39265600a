#pragma once

#include <QDialog>
#include <QString>

class Ui_modalLogin;

// Asks for a login and a password when the server of a network project wants credentials.
// It only collects the two texts: it checks nothing and talks to no server.
class modalLogin : public QDialog
{
    Q_OBJECT
public:
    modalLogin(QWidget *mainWindow, const QString &projectName, const QString &login);
    ~modalLogin() override;

    void translateUi();

signals:
    void Login(const QString &name, const QString &password);

private slots:
    void enterClicked();

private:
    Ui_modalLogin *ui;
};
