// The object window's deletions, CSV import and CSV export.
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/arealist.h"
#include "runtime/listrequest.h"
#include "runtime/modalimportcsv.h"
#include "runtime/recorddeletion.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/sdi/csvexportwriter.h"
#include "runtime/sdi/formsdi.h"
#include "widgets/windowhost.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {
const QString CsvFilter = QStringLiteral("CSV (*.csv)");
constexpr int ProgressTitleMs = 250;
constexpr int RepaintMs = 100;

// A file dialog that does not hold up the event loop: the choice arrives through `chosen`.
void chooseFile(QWidget *parent, bool save, const QString &start,
                const std::function<void(const QString &)> &chosen)
{
    auto *dialog = new QFileDialog(parent, Translator::Tr(QStringLiteral("Choose CSV file")));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setNameFilter(CsvFilter);
    if (save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(start);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setDirectory(start);
    }
    QObject::connect(dialog, &QDialog::accepted, dialog,
                     [dialog, chosen] { chosen(dialog->selectedFiles().value(0)); });
    dialog->open();
}

QString unableToSave(const QFile &file)
{
    return Translator::Tr(QStringLiteral("Unable to save file")) + Str::Space() + file.fileName() +
           Str::Colon() + Str::Space() + file.errorString();
}
} // namespace

void formSdi::deleteRecord(int recId, bool confirmDel)
{
    if (recId == -1)
        return;
    if (confirmDel && !recordDeletion::Confirm(mainWindow, objId, true, this))
        return;
    sendDeletion(QString::number(recId), false);
}

void formSdi::deleteVisibleRecords(const QString &recList)
{
    if (!recordDeletion::ConfirmListed(mainWindow, objId, this))
        return;
    sendDeletion(recList, true);
}

void formSdi::sendDeletion(const QString &recList, bool listed)
{
    QStringList ids;
    for (const QString &id : recList.split(Str::CommaSpace(), Qt::SkipEmptyParts))
        ids << id.trimmed();
    road.DeletionSent(objId, ids);
    const QStringList fields{
        QString::number(objId),       tableName, recList, backLinkItems(listed),
        listArea->GetFirstFidValue(), QString()};
    emit RequestData(Enums::RC_Delete, fields.join(Str::Sep2()).toUtf8());
}

// The Object fields whose linked object links back: "oid:back-link field:field", with ":1"
// when the listed records go.
QString formSdi::backLinkItems(bool listed) const
{
    QStringList items;
    for (const omField *field : object->fields) {
        const auto *link = dynamic_cast<const omObjLinkField *>(field);
        if (!link || field->type != Enums::FT_Object || link->backLinkFid == -1)
            continue;
        QString item =
            QStringLiteral("%1:%2:%3").arg(link->objectId).arg(link->backLinkFid).arg(field->id);
        if (listed)
            item += QStringLiteral(":1");
        items << item;
    }
    return items.join(Str::Semicolon());
}

void formSdi::importClicked()
{
    chooseFile(this, false, mainWindow->LastFolder(), [this](const QString &path) {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists())
            return;
        mainWindow->SetLastFolder(info.absolutePath());
        if (info.suffix().toLower() != QLatin1String("csv"))
            return;
        if (importDialog)
            importDialog->close();
        importDialog = new modalImportCsv(mainWindow, object);
        importDialog->setAttribute(Qt::WA_DeleteOnClose);
        mainWindow->RegisterDialog(importDialog);
        connect(importDialog, &modalImportCsv::ImportFile, this, &formSdi::importData);
        importDialog->open();
        importDialog->ProcessFile(path);
        importDialog->raise();
        importDialog->activateWindow();
    });
}

void formSdi::importData(Enums::ImportMode mode, const QString &fileCodec,
                         const QString &csvFilePath)
{
    const QStringList fields{QString::number(objId),     tableName,
                             QString::number(int(mode)), fileCodec,
                             mainWindow->CsvSeparator(), csvFilePath};
    emit RequestData(Enums::RC_ImportCsv, fields.join(Str::Sep2()).toUtf8());
}

void formSdi::exportToCSV()
{
    const QString start =
        QDir(mainWindow->LastFolder()).filePath(QStringLiteral("%1.csv").arg(object->name));
    chooseFile(this, true, start, [this](const QString &path) {
        if (!path.isEmpty())
            startExport(path);
    });
}

void formSdi::startExport(const QString &path)
{
    exportFilePath = path;
    mainWindow->SetLastFolder(QFileInfo(path).absolutePath());
    QStringList names;
    if (!exportHeader(&names, nullptr))
        return;
    exportFailed.clear();
    if (listArea->IsEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            mainWindow->msgBox(unableToSave(file), Enums::MT_Error, this);
            return;
        }
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << csvExportWriter(names, mainWindow->CsvSeparator(), {}).HeaderLine();
        return;
    }
    exportOffset = 0;
    if (!exportTimer) {
        exportTimer = new QTimer(this);
        exportTimer->setInterval(ProgressTitleMs);
        connect(exportTimer, &QTimer::timeout, this, &formSdi::exportProgressTimeout);
    }
    progressTemplate.clear();
    exportTimer->start();
    sendExportCSVRequest();
}

// The exported fields in column order: the list's columns, then the fields it could show.
bool formSdi::exportHeader(QStringList *names, QList<omField *> *fields) const
{
    for (int fid : listArea->colFieldIds + listArea->otherFieldIds) {
        omField *field = omObject::FindField(object, fid);
        if (!field)
            return false;
        names->append(field->PrefixedName());
        if (fields)
            fields->append(field);
    }
    return true;
}

void formSdi::sendExportCSVRequest()
{
    if (exportOffset == 0) {
        mainWindow->ShowProgress(true, false, false);
        exportRepaint.start();
    }
    const QStringList fields{
        exportFilePath,
        tableName,
        listRequest::Columns(objId, listArea->colRequests, listArea->otherRequests),
        getFiltersStr(-1),
        listArea->GetSortStr(),
        QString::number(exportChunkSize),
        QString::number(exportOffset)};
    emit RequestData(Enums::RC_ExportCsv, fields.join(Str::Sep2()).toUtf8());
}

void formSdi::processExportCSVResponse(const QByteArray &answer)
{
    if (exportRepaint.isValid() && exportRepaint.elapsed() >= RepaintMs) {
        mainWindow->UpdateProgress();
        exportRepaint.restart();
    }
    // Only an export the user started writes, and only into the file the user chose: the
    // path that comes back in the answer is not trusted with the user's files.
    if (!exportTimer || !exportTimer->isActive())
        return;
    const QStringList parts = QString::fromUtf8(answer).split(Str::Sep2());
    if (parts.size() != 2 || parts.at(0).isEmpty()) {
        finishExport();
        return;
    }
    QStringList names;
    QList<omField *> fields;
    if (!exportHeader(&names, &fields)) {
        finishExport();
        return;
    }
    QFile file(exportFilePath);
    // The first chunk replaces whatever the chosen file held.
    const QIODevice::OpenMode mode = exportOffset == 0 ? QIODevice::WriteOnly | QIODevice::Truncate
                                                       : QIODevice::WriteOnly | QIODevice::Append;
    if (!file.open(mode)) {
        finishExport();
        mainWindow->msgBox(unableToSave(file), Enums::MT_Error, this);
        return;
    }
    const csvExportWriter writer(names, mainWindow->CsvSeparator(),
                                 [this, &fields](int column, const QString &cell) {
                                     return mainWindow->GetFormattedValueForField(
                                         cell, object, fields.at(column), false, true);
                                 });
    QTextStream out(&file);
    out.setCodec("UTF-8");
    if (exportOffset == 0)
        out << writer.HeaderLine() << Str::NewLineCRLF();
    exportOffset += exportChunkSize;
    progressTemplate = Translator::Tr(QStringLiteral("Record %1 from %2"));
    progressIndex = QString::number(exportOffset);
    progressCount = QString::number(listArea->recordCount);
    out << writer.Chunk(parts.at(1), &exportFailed);
    out.flush();
    file.close();
    if (exportOffset < listArea->recordCount) {
        sendExportCSVRequest();
        return;
    }
    finishExport();
    if (exportFailed.isEmpty())
        return;
    const QFileInfo info(exportFilePath);
    QFile failures(info.absoluteDir().filePath(QStringLiteral("fail_") + info.fileName()));
    if (!failures.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        mainWindow->msgBox(unableToSave(failures), Enums::MT_Error, this);
        return;
    }
    QTextStream failed(&failures);
    failed.setCodec("UTF-8");
    for (const QString &record : qAsConst(exportFailed))
        failed << record << Str::NewLineCRLF();
    failed.flush();
    mainWindow->msgBox(
        Translator::Tr(QStringLiteral("Export completed. Failed to export %1 records (see "
                                      "file %2)."))
            .arg(exportFailed.size())
            .arg(failures.fileName()),
        Enums::MT_Warning, this);
}

void formSdi::finishExport()
{
    if (exportTimer)
        exportTimer->stop();
    progressTemplate.clear();
    mainWindow->HideProgress();
}

void formSdi::exportProgressTimeout()
{
    if (!progressTemplate.isEmpty())
        mainWindow->SetProgressTitle(progressTemplate.arg(progressIndex, progressCount));
}
