#pragma once

#include "core/templaterules.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QString>

class omForm;
class omObject;
class progressOverlay;
class windowHost;

namespace Ui {
class modalDocuments;
}

// Picks a document template of an object or form for a document to be made from it, to open
// or to print (to send, for an e-mail template). In local work it lists the templates folder;
// through the server it lists the server's list and keeps the folder as a cache of it.
// Templates that no detected suite opens show grey and cannot be picked.
class modalDocuments : public sizeSavingDialog
{
    Q_OBJECT
public:
    // For an object (form null) or a form.
    modalDocuments(windowHost *window, const omObject *object, const omForm *form);
    ~modalDocuments() override;

    // The sub-folder of the templates folder shown and sent with the choice; empty for the
    // templates folder itself.
    QString subDir;

    // The remembered size, else 60 % by 70 % of the main window; before every showing.
    void AdjustSize();
    void ShowLocalTemplates();
    // The overlay while the server's list is awaited.
    void WaitRemoteTemplates();
    void ShowRemoteTemplates();
    // The server's answer 19: the remote names, the stale local copies deleted, the list.
    void HandleAnswer(const QByteArray &answer);
    // The list's request failed or was refused: the dialog stops waiting for it.
    void RequestFailed();

signals:
    // The template's file name with extension, print (or send) rather than open, and the
    // sub-folder.
    void ExportToOffice(QString templateNameExt, bool printOrSend, QString subDir = QString());

private slots:
    void listSelectionChanged();
    void makeDocument(bool printOrSend = false);
    void printOrSend();
    void slotFinished(int result);

private:
    // Applies the one-item style and the buttons' state once the list is filled.
    void listFilled();
    // The element's templates folder; made when create is set. Empty when missing.
    QString templatesFolder(bool create) const;

    Ui::modalDocuments *ui;
    progressOverlay *progress = nullptr;
    int elementId = -1;
    QString folderName;
    const omObject *object = nullptr;
    const omForm *form = nullptr;
    templateRules::serverList remote;
};
