#pragma once

#include "widgets/sizesavingdialog.h"

#include <QString>

class Ui_modalLogin;
class windowHost;

// Asks for a login and a password when the server of a network project wants credentials.
// It only collects the two texts: it checks nothing and talks to no server.
class modalLogin : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalLogin(windowHost *mainWindow, const QString &projectName, const QString &login);
    ~modalLogin() override;

    void translateUi();

signals:
    void Login(const QString &name, const QString &password);

private slots:
    void enterClicked();

private:
    Ui_modalLogin *ui;
};
