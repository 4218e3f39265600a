// The record card's save: the checks of the Save button, the staged save and its end.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/card/cardrequest.h"
#include "runtime/card/ui_formmodal.h"
#include "widgets/ctrldatecalendar.h"
#include "widgets/ctrldatestring.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QTimer>
#include <QToolButton>

void formModal::saveClicked()
{
    log(QStringLiteral(" fm::saveClicked"));
    if (!object || progress->IsShown() || saveUnderWay || !ui->ctrl_Save->isEnabled())
        return;
    if (!checkSeparators() || !checkDates() || !validateRegexFields() ||
        !validateConditionFields() || !validateFormFields())
        return;
    if (host->CanWorkWithFiles())
        removeFileDuplicates();
    saveUnderWay = true;
    ui->ctrl_Save->setEnabled(false);
    saveReally();
}

bool formModal::checkSeparators()
{
    QList<int> ids = controlNames.keys();
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids)) {
        omField *field = omObject::FindField(object, id);
        // Text and Executable fields lose their separators when they are read.
        if (!field || !omField::IsDBField(field->type) || field->type == Enums::FT_Text ||
            field->type == Enums::FT_Executable)
            continue;
        if (!cardRequest::HoldsSeparator(getControlValue(id, true, true, false, false, false)))
            continue;
        markField(id);
        // The separator goes in as an argument: a language file cannot hold "|" in a key.
        host->Error(Translator::Tr(QStringLiteral("The value of field \"%1\" must not contain "
                                                  "\"%2\"."))
                        .arg(field->name, QStringLiteral("||")),
                    this);
        return false;
    }
    return true;
}

bool formModal::checkDates()
{
    for (int id : qAsConst(plainFields)) {
        omField *field = omObject::FindField(object, id);
        if (!field || field->type != Enums::FT_Date)
            continue;
        bool holds = true;
        if (const auto *calendar = qobject_cast<ctrlDateCalendar *>(controls.value(id)))
            holds = calendar->HoldsDate();
        else if (const auto *typed = qobject_cast<ctrlDateString *>(controls.value(id)))
            holds = typed->GetText().trimmed().isEmpty() || !typed->GetDateStr().isEmpty();
        if (holds)
            continue;
        // Saved, it would become no date or another one.
        markField(id);
        host->Error(Translator::Tr(QStringLiteral("The date of field \"%1\" is incomplete or "
                                                  "does not exist."))
                        .arg(field->name),
                    this);
        return false;
    }
    return true;
}

void formModal::saveReally()
{
    if (!object || saving)
        return;
    progress->Show(Translator::Tr(QStringLiteral("Saving record")));
    // The files come first: their existence check may change what is saved.
    if (!filePassDone && !returnValuesOnly && host->CanWorkWithFiles() &&
        (hasFileField || fileSubObject) && !filePass())
        return;
    // A file card's values are set by its file pass; the controls are not read.
    if (!fileSubObject)
        prepareFValList();
    if (!uniquePassed) {
        // Values handed back are saved by someone else, who checks them then.
        if (uniqueFields.isEmpty() || returnValuesOnly) {
            uniquePassed = true;
        } else {
            QList<cardRequest::item> values;
            for (int id : qAsConst(uniqueFields))
                values << cardRequest::item(id,
                                            getControlValue(id, false, false, false, false, false));
            emit RequestData(
                Enums::RC_ReadModal,
                cardRequest::Unique(object->id, tableName, mode == 2 ? recordId : -1, values)
                    .toUtf8(),
                true);
            return;
        }
    }
    if (storedValues.isEmpty()) {
        progress->Hide();
        saveUnderWay = false;
        accept();
        return;
    }
    QList<int> ids = storedValues.keys();
    std::sort(ids.begin(), ids.end());
    QList<cardRequest::item> values;
    for (int id : qAsConst(ids))
        values << cardRequest::item(id, storedValues.value(id));
    if (returnValuesOnly) {
        // The designer keeps the values as they are; nothing goes to the database.
        QStringList items;
        for (const cardRequest::item &value : qAsConst(values))
            items << QString::number(value.first) + Str::Sep4() + value.second;
        progress->Hide();
        saveUnderWay = false;
        emit ReturnValues(recordId, items);
        accept();
        return;
    }
    QStringList backLinks;
    for (omField *field : object->fields) {
        if (field->type != Enums::FT_Object || !storedValues.contains(field->id))
            continue;
        const auto *link = static_cast<omObjLinkField *>(field);
        if (link->backLinkFid == -1)
            continue;
        const QString value = storedValues.value(field->id);
        const bool cleared = value == QLatin1String("-1");
        const int linked = cleared ? loadedRecordIds.value(field->id, -1) : value.toInt();
        // An emptied link that named no record has no back-link to take away.
        if (cleared && linked == -1)
            continue;
        backLinks << cardRequest::BackLink(link->objectId, link->backLinkFid, linked, cleared);
    }
    log(QStringLiteral("   fm saveReally"));
    saving = true;
    const bool edit = mode == 2;
    const QString request = cardRequest::Save(object->id, tableName, cardRequest::SaveItems(values),
                                              backLinks, getRecKeyValue(), edit ? recordId : -1);
    emit RequestData(edit ? Enums::RC_Edit : Enums::RC_Add, request.toUtf8(), true);
}

QString formModal::getRecKeyValue() const
{
    const int fid = omObject::GetFirstFid(object);
    if (fid == -1)
        return QString();
    return getFieldValue(fid, nullptr, false, false, false, false, false, false);
}

void formModal::saveEnd()
{
    progress->Hide();
    log(QStringLiteral(" fm::saveEnd 1, %1").arg(hiddenAutoSave ? 1 : 0));
    saveUnderWay = false;
    // A file card goes on with the next chosen file.
    const bool moreFiles = fileSubObject && !pendingSubObjectPaths.isEmpty();
    if (!moreFiles)
        accept();
    if (!filesFailedToUpload.isEmpty()) {
        const QString separator = Str::NewLine() + QStringLiteral("- ");
        QString message = Translator::Tr(QStringLiteral("Error when uploading files: %1"))
                              .arg(separator + filesFailedToUpload.join(separator));
        if (!uploadFailure.isEmpty())
            message += Str::NewLine() + uploadFailure;
        host->Error(message, nullptr);
    }
    log(QStringLiteral(" fm::saveEnd 2"));
    if (parentObjId == -1) {
        emit UpdateCaller(mode != 2, object->id, recordId);
        emit UpdateCaller(mode != 2, object->id, recordId, -1);
    } else {
        emit UpdateCaller(false, object->id, -1);
        emit UpdateCaller(false, object->id, -1, recordId);
    }
    if (moreFiles) {
        QTimer::singleShot(0, this, [this] { nextSubObjectRecord(); });
        return;
    }
    if (hiddenAutoSave)
        QTimer::singleShot(10, this, &QDialog::accept);
    else
        log(QStringLiteral(" fm::saveEnd END"));
}
