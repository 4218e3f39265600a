#pragma once

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "projects/projectfolders.h"
#include "widgets/windowhost.h"

#include <QAbstractButton>
#include <QDialog>
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <QStringList>

// What the local-project and server-connection dialogs share: the name check, the port
// choice of the connection page and the Save and Cancel buttons. Ui is a dialog's designed
// form; both name these widgets alike.
class projectDialogParts
{
public:
    // Icons, shortcuts (Ctrl+S, Return and Enter save) and sizes of Save and Cancel.
    template <class Ui> static void setUpButtons(Ui *ui)
    {
        ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
        ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
        ui->ctrl_Save->setShortcut(QKeySequence::Save);
        if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
            useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
            useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
            useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        }
    }

    // The port choice shows through portTypeChanged; Save calls save, Cancel rejects.
    template <class Dialog, class Ui> static void connectButtons(Dialog *dialog, Ui *ui)
    {
        QObject::connect(ui->ctrl_Random, &QAbstractButton::clicked, dialog,
                         &Dialog::portTypeChanged);
        QObject::connect(ui->ctrl_Specified, &QAbstractButton::clicked, dialog,
                         &Dialog::portTypeChanged);
        QObject::connect(ui->ctrl_Save, &QAbstractButton::clicked, dialog, &Dialog::save);
        QObject::connect(ui->ctrl_Cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    }

    // The dialog's title, the title and icon of its general page, then the texts of the
    // connection page (while the dialog still has it) and of the buttons.
    template <class Ui>
    static void translatePages(Ui *ui, QWidget *dialog, const QString &title,
                               const QString &generalTitle, const QString &generalIcon)
    {
        dialog->setWindowTitle(Translator::Tr(title));
        const int general = ui->tabWidget->indexOf(ui->tabGeneral);
        ui->tabWidget->setTabText(general, Translator::Tr(generalTitle));
        ui->tabWidget->setTabIcon(general, QIcon(generalIcon));
        translatePortPage(ui);
    }

    // The port is chosen elsewhere for now: the connection page goes, the general page shows.
    template <class Ui> static void removePortPage(Ui *ui)
    {
        ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tabConnection));
        ui->tabWidget->setCurrentIndex(0);
    }

    // A stored port: 0 is a random one, any other is specified.
    template <class Ui> static void showPort(Ui *ui, int port)
    {
        (port == 0 ? ui->ctrl_Random : ui->ctrl_Specified)->setChecked(true);
        showPortType(ui);
        ui->spinPort->setValue(port);
    }

    // The port to store: 0 for a random one.
    template <class Ui> static int port(Ui *ui)
    {
        return ui->ctrl_Specified->isChecked() ? ui->spinPort->value() : 0;
    }

private:
    template <class Ui> static void translatePortPage(Ui *ui)
    {
        const int connection = ui->tabWidget->indexOf(ui->tabConnection);
        if (connection >= 0)
            ui->tabWidget->setTabText(connection, Translator::Tr(QStringLiteral("Connection")));
        ui->labelConnect->setText(Translator::Tr(QStringLiteral("Connect to host")));
        ui->labelPort->setText(Translator::Tr(QStringLiteral("Port")));
        ui->labelValue->setText(Translator::Tr(QStringLiteral("Value")));
        ui->ctrl_Random->setText(Translator::Tr(QStringLiteral("random")));
        ui->ctrl_Specified->setText(Translator::Tr(QStringLiteral("specified")));
        ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
        ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    }

public:
    // A specified port is edited and starts at the default; a random one is stored as 0.
    template <class Ui> static void showPortType(Ui *ui)
    {
        const bool specified = ui->ctrl_Specified->isChecked();
        ui->labelValue->setEnabled(specified);
        ui->spinPort->setEnabled(specified);
        ui->spinPort->setMinimum(specified ? 1 : 0);
        ui->spinPort->setValue(specified ? DefaultPort : 0);
    }

    // Marks the name field while its text is no acceptable project name.
    template <class Ui>
    static void markName(Ui *ui, const QString &name, const QStringList &existingNames)
    {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->PinkStylesheet(ui->editName,
                                   !projectFolders::NameAcceptable(name, existingNames));
    }

    // Gives the trimmed name to save; false, with the name field marked and focused, when
    // it is not acceptable. A reserved name is also explained in a message over the dialog.
    template <class Ui>
    static bool takeName(Ui *ui, const QStringList &existingNames, QString &name,
                         windowHost *window, QWidget *dialog)
    {
        name = ui->editName->text().trimmed();
        if (projectFolders::NameAcceptable(name, existingNames))
            return true;
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->PinkStylesheet(ui->editName, true);
        ui->editName->setFocus();
        if (window && projectFolders::IsReserved(name))
            window->Error(
                Translator::Tr(
                    QStringLiteral("The name <b>%1</b> is reserved for importing projects."))
                    .arg(name.toHtmlEscaped()),
                dialog);
        return false;
    }

private:
    static const int DefaultPort = 3320;
};
