// The result-form view's deletion and document templates.
#include "runtime/viewformresult.h"

#include "core/str.h"
#include "core/translator.h"
#include "model/omfield.h"
#include "model/omformres.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/avlistresult.h"
#include "runtime/ctrlfilterresult.h"
#include "runtime/recorddeletion.h"
#include "runtime/templatefile.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QDirIterator>

void viewFormResult::deleteRecord(int objId, int recId, bool confirm)
{
    if (recId == -1 || !object)
        return;
    if (confirm && !recordDeletion::Confirm(mainWindow, objId, true, this))
        return;
    const QStringList fields{QString::number(objId),       QStringLiteral("t%1").arg(objId),
                             QString::number(recId),       backLinkItems(),
                             listArea->GetFirstFidValue(), QString()};
    road.DeletionSent(objId, {QString::number(recId)});
    emit RequestData(Enums::RC_Delete, fields.join(Str::Sep2()).toUtf8());
}

void viewFormResult::handleDeleted(const QByteArray &data)
{
    // Refused, the record and its files stay.
    if (road.DeletionAnswered(data))
        LoadData(-1, false);
}

// The Object fields whose linked object links back: "oid:back-link field:-1".
QString viewFormResult::backLinkItems() const
{
    QStringList items;
    for (const omField *field : object->fields) {
        const auto *link = dynamic_cast<const omObjLinkField *>(field);
        if (!link || field->type != Enums::FT_Object || link->backLinkFid == -1)
            continue;
        items << QStringLiteral("%1:%2:-1").arg(link->objectId).arg(link->backLinkFid);
    }
    return items.join(Str::Semicolon());
}

void viewFormResult::exportToOfficeClicked(QString templateNameExt, bool)
{
    pendingTemplate = templateNameExt;
    if (filterBelow->IsEmpty(true) && filterTab->IsEmpty(true)) {
        exportToOffice();
        pendingTemplate.clear();
        return;
    }
    const QMultiHash<QString, QString> below = filterBelow->filter;
    const QMultiHash<QString, QString> tab = filterTab->filter;
    filterBelow->CollectFilters(false);
    filterTab->CollectFilters(false);
    if (below == filterBelow->filter && tab == filterTab->filter) {
        exportToOffice();
        pendingTemplate.clear();
        return;
    }
    // The document must show what the list shows: the page comes first, then LoadNext.
    applyFilter();
}

QString viewFormResult::templateFolder(bool create) const
{
    const QString projectName = mainWindow->CurrentProject();
    if (projectName.isEmpty())
        return QString();
    const QDir project = mainWindow->Dir(projectName, create);
    return templateFile::Folder(project, form->PrefixedName(), create);
}

void viewFormResult::exportToOffice()
{
    const QString name = pendingTemplate;
    pendingTemplate.clear();
    if (!templateFile::IsBaseName(name))
        return;
    const QString folder = templateFolder(false);
    if (mainWindow->WorkLocal(false)) {
        if (folder.isEmpty())
            return;
        QDirIterator files(folder, QDir::Files | QDir::NoDotAndDotDot);
        while (files.hasNext()) {
            files.next();
            if (files.fileName() != name)
                continue;
            templatePath = templateFile::PathIn(folder, name);
            if (!templatePath.isEmpty())
                processExportTemplate();
            return;
        }
        return;
    }
    const QString path = templateFile::PathIn(folder, name);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        templatePath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        processExportTemplate();
        return;
    }
    mainWindow->ShowProgress(true, false, false);
    mainWindow->SetProgressTitle(Translator::Tr(QStringLiteral("Loading template...")));
    const QStringList fields{QString::number(formId), QString(), name,
                             listArea->GetFirstFidValue()};
    emit RequestData(Enums::RC_OfficeFromForm, fields.join(Str::Sep2()).toUtf8());
}

void viewFormResult::storeTemplate(const QByteArray &data)
{
    const templateFile::Download download = templateFile::Parse(data);
    const QString path =
        download.valid ? templateFile::Write(templateFolder(true), download) : QString();
    if (path.isEmpty()) {
        mainWindow->HideProgress();
        return;
    }
    templatePath = path;
    processExportTemplate();
}

// Making a document from the template belongs to the office templates; until then the step
// only takes away the overlay a download left.
void viewFormResult::processExportTemplate()
{
    mainWindow->HideProgress();
}
