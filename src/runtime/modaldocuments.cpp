#include "runtime/modaldocuments.h"
#include "ui_modaldocuments.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "runtime/templatefile.h"
#include "widgets/listdelegate.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

namespace {
QString documentBaseName(const QString &fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

QString documentSuffix(const QString &fileName)
{
    return QFileInfo(fileName).suffix();
}
} // namespace

modalDocuments::modalDocuments(windowHost *window, const omObject *object, const omForm *form)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalDocuments),
      object(object), form(form)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    if (form) {
        this->object = window ? window->FindObj(form->objectId) : nullptr;
        // A form whose object is gone offers nothing.
        if (!this->object)
            return;
    }
    if (!this->object)
        return;
    elementId = form ? form->id : this->object->id;
    folderName = form ? form->PrefixedName() : this->object->PrefixedName();

    setWindowTitle(Translator::Tr(QStringLiteral("Documents")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Documents")) +
                                     QStringLiteral(" - ") + this->object->name);
    ui->tabWidget->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/print.png")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Open")));
    ui->ctrl_PrintSend->setText(Translator::Tr(QStringLiteral("Print")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    if (window)
        ui->tabWidget->setIconSize(window->TabIconSize());
    const int side = int(QFontMetrics(window ? window->GetFont() : font()).height() * 0.8);
    ui->listDocuments->setIconSize(QSize(side, side));
    ui->listDocuments->setItemDelegate(new ListDelegate(this));

    progress = new progressOverlay(this);
    ui->ctrl_Ok->setEnabled(false);
    ui->ctrl_PrintSend->setEnabled(false);
    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_PrintSend->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/print.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_PrintSend, ui->ctrl_Cancel}, true, false);

    connect(ui->listDocuments, &QListWidget::itemSelectionChanged, this,
            &modalDocuments::listSelectionChanged);
    connect(ui->listDocuments, &QListWidget::itemDoubleClicked, this,
            [this] { makeDocument(false); });
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, [this] { makeDocument(false); });
    connect(ui->ctrl_PrintSend, &QToolButton::clicked, this, &modalDocuments::printOrSend);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &modalDocuments::slotFinished);
}

modalDocuments::~modalDocuments()
{
    delete ui;
}

void modalDocuments::AdjustSize()
{
    readSize(mainWindow ? mainWindow->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
}

QString modalDocuments::templatesFolder(bool create) const
{
    return templateFile::ElementFolder(mainWindow, folderName, create);
}

void modalDocuments::listFilled()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listDocuments);
    listSelectionChanged();
}

void modalDocuments::ShowLocalTemplates()
{
    ui->listDocuments->clear();
    QString folder = templatesFolder(false);
    if (!folder.isEmpty() && !subDir.isEmpty())
        folder = templateFile::SubFolder(folder, subDir);
    if (folder.isEmpty() || !mainWindow) {
        listFilled();
        return;
    }
    const officeSuites office = mainWindow->Office();
    const QDir dir(folder);
    const QStringList usable =
        dir.entryList(templateRules::UsablePatterns(office), QDir::Files, QDir::Name);
    const QFileInfoList files =
        dir.entryInfoList(Str2::FileType_AllDocTemplates(), QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        auto *item = new QListWidgetItem(
            QIcon(Res::TemplateIconByExtension(info.suffix(), office.libreOffice)),
            info.completeBaseName());
        item->setData(Qt::UserRole, info.absoluteFilePath());
        if (!usable.contains(info.fileName()))
            item->setForeground(QColor(Qt::gray));
        ui->listDocuments->addItem(item);
    }
    listFilled();
}

void modalDocuments::ShowRemoteTemplates()
{
    ui->listDocuments->clear();
    QStringList names = remote.all.values(subDir);
    std::sort(names.begin(), names.end());
    const QStringList usable = remote.usable.values(subDir);
    const bool libreOffice = mainWindow && mainWindow->Office().libreOffice;
    for (const QString &name : qAsConst(names)) {
        auto *item = new QListWidgetItem(
            QIcon(Res::TemplateIconByExtension(documentSuffix(name), libreOffice)),
            documentBaseName(name));
        item->setData(Qt::UserRole, name);
        if (!usable.contains(name))
            item->setForeground(QColor(Qt::gray));
        ui->listDocuments->addItem(item);
    }
    listFilled();
}

void modalDocuments::WaitRemoteTemplates()
{
    if (progress)
        progress->Show();
}

void modalDocuments::RequestFailed()
{
    if (progress)
        progress->Hide();
}

void modalDocuments::HandleAnswer(const QByteArray &answer)
{
    if (progress)
        progress->Hide();
    if (!mainWindow)
        return;
    const templateRules::serverList parsed =
        templateRules::ParseServerList(answer, elementId, mainWindow->Office());
    if (!parsed.valid)
        return;
    const QString folder = templatesFolder(true);
    if (folder.isEmpty())
        return;
    remote = parsed;
    // The local copies are a cache of the server's list: what it no longer lists, or lists
    // with another time, goes. Links are not followed out of the folder.
    QList<QPair<QString, QDir>> folders{{QString(), QDir(folder)}};
    const QStringList subFolders = QDir(folder).entryList(
        QStringList(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &sub : subFolders) {
        if (templateRules::IsSafeName(sub))
            folders.append({sub, QDir(QDir(folder).filePath(sub))});
    }
    for (const auto &entry : qAsConst(folders)) {
        const QFileInfoList files =
            entry.second.entryInfoList(Str2::FileType_AllDocTemplates(), QDir::Files);
        for (const QFileInfo &info : files) {
            if (!templateRules::KeepLocalCopy(remote, entry.first, info.fileName(),
                                              info.lastModified()))
                QFile::remove(info.absoluteFilePath());
        }
    }
    ShowRemoteTemplates();
}

void modalDocuments::listSelectionChanged()
{
    const QList<QListWidgetItem *> selected = ui->listDocuments->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem *item = selected.first();
    const bool usable = item->foreground().color() != QColor(Qt::gray);
    ui->ctrl_Ok->setEnabled(usable);
    ui->ctrl_PrintSend->setEnabled(usable);
    if (!usable)
        return;
    const Enums::TemplateType type =
        Str2::TemplateTypeByExtension(documentSuffix(item->data(Qt::UserRole).toString()));
    ui->ctrl_PrintSend->setVisible(type != Enums::TT_Unknown);
    if (type == Enums::TT_Unknown)
        return;
    ui->ctrl_PrintSend->setText(Translator::Tr(
        type == Enums::TT_Outlook ? QStringLiteral("Send") : QStringLiteral("Print")));
}

void modalDocuments::makeDocument(bool printOrSend)
{
    const QList<QListWidgetItem *> selected = ui->listDocuments->selectedItems();
    if (selected.isEmpty() || !ui->ctrl_Ok->isEnabled() || !mainWindow)
        return;
    const QString data = selected.first()->data(Qt::UserRole).toString();
    if (mainWindow->KeepTemplatesDialog())
        mainWindow->SetProgressParent(this);
    else
        accept();
    const QString name = mainWindow->WorkLocal(false) ? QFileInfo(data).fileName() : data;
    emit ExportToOffice(name, printOrSend, subDir);
}

void modalDocuments::printOrSend()
{
    makeDocument(true);
}

void modalDocuments::slotFinished(int)
{
    if (mainWindow)
        mainWindow->SetProgressParent(mainWindow->HostWidget());
}
