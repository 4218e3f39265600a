// The answers the record card receives: its data batches (code 6) and its save (9, 10).
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omdatefield.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "model/omtimefield.h"
#include "runtime/card/cardanswer.h"
#include "runtime/card/ui_formmodal.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QCompleter>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

void formModal::HandleAnswer(int code, const QByteArray &data)
{
    log(QStringLiteral("fm HandleAnswer %1 %2").arg(code).arg(data.size()));
    if (!object)
        return;
    switch (code) {
    case Enums::RC_ReadModal:
        handleModalBatch(QString::fromUtf8(data));
        break;
    case Enums::RC_Add:
    case Enums::RC_Edit:
        handleSaveAnswer(QString::fromUtf8(data), code == Enums::RC_Add);
        break;
    case Enums::RC_MacroQuery:
        macroDeraResult(QString::fromUtf8(data));
        break;
    case Enums::RC_RelayFile:
        fileOperationResult(data);
        break;
    default:
        break;
    }
}

void formModal::handleModalBatch(const QString &text)
{
    const QList<cardAnswer::part> parts = cardAnswer::SplitBatch(text);
    QList<int> pending = cardAnswer::SubCodes(parts);
    bool linkedValues = false;
    for (const cardAnswer::part &part : parts) {
        if (!part.wellFormed) {
            log(QStringLiteral("   fm wrong format, must be data+messages"));
            continue;
        }
        if (!part.messages.isEmpty()) {
            // The rest of the batch is dropped and loading stops; the user may cancel.
            host->ResetWaitUrgentCode();
            progress->Hide();
            if (hiddenAutoSave) {
                failHidden(part.messages);
                return;
            }
            if (lockPending) {
                // Never shown: the card goes once the user has read why.
                host->HideProgress();
                host->Error(part.messages, nullptr);
                reject();
                return;
            }
            host->Error(part.messages, this);
            return;
        }
        if (part.fields.isEmpty()) {
            log(QStringLiteral("   fm (partsCount < 2)"));
            continue;
        }
        if (!pending.isEmpty())
            pending.removeFirst();
        const QStringList &fields = part.fields;
        switch (part.subCode) {
        case Enums::RSC_Lock:
            if (!handleLock(fields))
                return;
            break;
        case Enums::RSC_Values:
            handleValues(fields);
            break;
        case Enums::RSC_Autogen:
            if (fields.size() >= 2) {
                const int fid = fields.at(0).toInt();
                if (!hiddenFields.contains(fid)) {
                    findControlSetValue(fid, fields.at(1), false, true, false);
                } else {
                    storedValues.insert(fid, fields.at(1));
                    handleFieldChanging(fid, Enums::FT_Number);
                }
                addChanged(fid);
                log(QStringLiteral("fm: end HA Autogen"));
            }
            break;
        case Enums::RSC_LinkArea:
        case Enums::RSC_LinkArea2:
            if (fields.size() >= 2) {
                settingValues = true;
                findControlSetValue(fields.at(0).toInt(), fields.at(1), false, true, false);
                settingValues = false;
                if (linkedValuesFromText(fields.at(0).toInt(), fields.at(1)))
                    linkedValues = true;
            }
            break;
        case Enums::RSC_Hidden:
            handleHiddenValues(fields);
            break;
        case Enums::RSC_LinkDefault:
        case Enums::RSC_LinkDefault2:
            if (!handleLinkDisplay(fields))
                return;
            break;
        case Enums::RSC_Autofit:
            handleAutofit(fields);
            break;
        case Enums::RSC_Unique:
            handleUnique(fields);
            break;
        case Enums::RSC_FormulaLinks:
            if (!handleLinkedFields(fields))
                return;
            linkedValues = true;
            break;
        case Enums::RSC_FieldLinks:
            if (!handleFieldLinks(fields))
                return;
            break;
        case Enums::RSC_PassParams:
            if (fields.size() >= 2)
                loadedValues.insert(fields.at(0).toInt(), fields.at(1));
            break;
        default:
            break;
        }
    }
    if (linkedValues && !macrosWaitingLinked.isEmpty()) {
        // The macros whose conditions lacked these values run again.
        const QList<int> again = std::exchange(macrosWaitingLinked, QList<int>());
        for (int id : again)
            processMacro(id, false);
        progress->Hide();
    }
    LoadNext();
    if (!loading && !waitingMacros.isEmpty())
        processWaitingMacros();
}

bool formModal::handleLock(const QStringList &fields)
{
    const QString message = fields.value(0);
    if (!message.isEmpty()) {
        log(QStringLiteral("lockFail"));
        locked = false;
        lockPending = false;
        reject();
        host->ResetWaitUrgentCode();
        host->HideProgress();
        host->msgBox(message, Enums::MT_Warning, nullptr);
        return false;
    }
    log(QStringLiteral("lockSuccess"));
    locked = true;
    lockPending = false;
    setWindowOpacity(1.0);
    host->HideProgress();
    return true;
}

void formModal::handleValues(const QStringList &fields)
{
    settingValues = true;
    const QList<cardAnswer::item> values = cardAnswer::Values(fields.value(0));
    for (const cardAnswer::item &value : values) {
        if (!linkFields.contains(value.first))
            continue;
        bool ok = false;
        const int id = value.second.toInt(&ok);
        loadedRecordIds.insert(value.first, ok ? id : -1);
        findControlSetValue(value.first, value.second, true, false, false);
    }
    for (const cardAnswer::item &value : values) {
        if (!linkFields.contains(value.first))
            findControlSetValue(value.first, value.second, true, false, false);
    }
    settingValues = false;
}

void formModal::handleHiddenValues(const QStringList &fields)
{
    const QList<cardAnswer::item> values = cardAnswer::Values(fields.value(0));
    for (cardAnswer::item value : values) {
        omField *field = omObject::FindField(object, value.first);
        if (!field)
            continue;
        switch (field->type) {
        case Enums::FT_Switch: {
            const QStringList variants = static_cast<omRadioField *>(field)->variants;
            if (!variants.isEmpty() && !variants.contains(value.second))
                value.second = variants.first();
            break;
        }
        case Enums::FT_Number:
            value.second =
                host->GetFormattedValueForField(value.second, object, field, false, true);
            break;
        case Enums::FT_Date:
            if (value.second.isEmpty() && static_cast<omDateField *>(field)->view == 0) {
                value.second = QString::number(QDate::currentDate().toJulianDay());
                addChanged(field->id);
            }
            break;
        case Enums::FT_Time:
            if (value.second.isEmpty() && static_cast<omTimeField *>(field)->view == 0) {
                value.second = QTime::currentTime().toString(Str::TimeFormatInner());
                addChanged(field->id);
            }
            break;
        default:
            break;
        }
        if (hiddenFields.contains(field->id)) {
            storedValues.insert(field->id, value.second);
            namedValues.insert(
                field->PrefixedName(),
                host->GetFormattedValueForField(value.second, object, field, false, true));
        }
    }
}

bool formModal::handleLinkDisplay(const QStringList &fields)
{
    const QStringList items = fields.value(0).split(Str::Sep3());
    if (items.size() != 3) {
        progress->Hide();
        return false;
    }
    const int fid = items.at(0).toInt();
    const QString &value = items.at(1);
    const bool isRecord = items.at(2) != QLatin1String("0");
    if (!linkFields.contains(fid)) {
        if (isRecord)
            storedValues.insert(fid, value);
        else
            loadedValues.insert(fid, value);
        return true;
    }
    settingValues = true;
    const QString before = storedValues.value(fid);
    if (linkDefaultTexts.contains(fid))
        findControlSetValue(fid, linkDefaultTexts.value(fid), false, true, false);
    findControlSetValue(fid, value, isRecord, true, false);
    if (value.isEmpty())
        findControlSetValue(fid, QString(), false, true, false);
    settingValues = false;
    if (isRecord && value != before)
        handleFieldChanging(fid, Enums::FT_Object);
    return true;
}

void formModal::handleAutofit(const QStringList &fields)
{
    const QStringList items = fields.value(0).split(Str::Sep3(), Qt::SkipEmptyParts);
    if (items.size() != 2)
        return;
    omField *field = omObject::FindField(object, items.at(0).toInt());
    auto *edit = field ? qobject_cast<QLineEdit *>(findControl(field->tab, items.at(0))) : nullptr;
    if (!edit)
        return;
    auto *completer = new QCompleter(items.at(1).split(Str::Sep4(), Qt::SkipEmptyParts), edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    edit->setCompleter(completer);
}

void formModal::handleUnique(const QStringList &fields)
{
    const QString taken = fields.value(0);
    if (taken.isEmpty()) {
        uniquePassed = true;
        saveReally();
        return;
    }
    if (hiddenAutoSave) {
        if (!waitingForAnswer)
            host->ResetWaitUrgentCode();
        const omField *field = omObject::FindField(object, taken.toInt());
        failHidden(Translator::Tr(QStringLiteral("The value of field \"%1\" is already taken."))
                       .arg(field ? field->name : taken));
        return;
    }
    // No message: the marked field tells the user which value is taken.
    saveUnderWay = false;
    ui->ctrl_Save->setEnabled(true);
    markField(taken.toInt());
    progress->Hide();
    log(QStringLiteral("   RC_ReadModal_Unique"));
    if (!waitingForAnswer)
        host->ResetWaitUrgentCode();
}

void formModal::markField(int fid)
{
    omField *field = omObject::FindField(object, fid);
    QWidget *control = field ? findControl(field->tab, QString::number(fid)) : nullptr;
    if (!control)
        return;
    if (usefulFunctions::s_pInstance)
        usefulFunctions::s_pInstance->PinkStylesheet(control, true);
    ui->tabWidget->setCurrentWidget(getTabWidget(field->tab));
    control->setFocus(Qt::OtherFocusReason);
}

void formModal::handleSaveAnswer(const QString &text, bool added)
{
    host->ResetWaitUrgentCode();
    const cardAnswer::saveResult result = cardAnswer::ParseSave(text);
    if (result.kind == cardAnswer::Clashes) {
        // Another record took the numbers meanwhile: the next ones are shown and the record
        // is saved once more, without asking about unique values again.
        progress->Hide();
        for (const cardAnswer::item &number : result.numbers) {
            if (hiddenFields.contains(number.first))
                storedValues.insert(number.first, number.second);
            else
                findControlSetValue(number.first, number.second, false, true, false);
            addChanged(number.first);
        }
        saving = false;
        QTimer::singleShot(10, this, &formModal::saveReally);
        return;
    }
    log(QStringLiteral("RC_Add_Copy/Edit result %1")
                  .arg(result.kind == cardAnswer::Saved ? result.recordId : -1));
    if (result.kind == cardAnswer::Failed) {
        if (hiddenAutoSave) {
            failHidden(result.message);
            return;
        }
        // Nothing was saved: the card stays open and may be saved again.
        AnswerFailed();
        host->Error(result.message, nullptr);
        return;
    }
    if (added)
        recordId = result.recordId;
    const bool withFiles = hasFileField || fileSubObject;
    if (added && withFiles && host->WorkLocal(false))
        moveNewRecordFolder();
    if (withFiles && host->CanWorkWithFiles() && !filesHandled && !returnValuesOnly) {
        saveFiles();
        return;
    }
    saveEnd();
}

void formModal::AnswerFailed()
{
    progress->Hide();
    waitingForAnswer = false;
    // The main window has shown why; a card nobody sees cannot be used or closed by the user.
    if (hiddenAutoSave) {
        failHidden(QString());
        return;
    }
    if (lockPending) {
        host->HideProgress();
        reject();
        return;
    }
    if (saveUnderWay) {
        saving = false;
        saveUnderWay = false;
        ui->ctrl_Save->setEnabled(true);
    }
}

QString formModal::UnansweredNote()
{
    if (!saving)
        return QString();
    const QString key = getRecKeyValue();
    return key.isEmpty()
               ? Translator::Tr(QStringLiteral("A record of \"%1\" may not have been saved: look "
                                               "for it before you enter it again."))
                     .arg(object->name)
               : Translator::Tr(QStringLiteral("Record \"%1\" of \"%2\" may not have been saved: "
                                               "look for it before you enter it again."))
                     .arg(key, object->name);
}

void formModal::failHidden(const QString &reason)
{
    progress->Hide();
    saving = false;
    saveUnderWay = false;
    host->HideProgress();
    const QString key = getRecKeyValue();
    QString text =
        key.isEmpty()
            ? Translator::Tr(QStringLiteral("A record of \"%1\" was not saved.")).arg(object->name)
            : Translator::Tr(QStringLiteral("Record \"%1\" of \"%2\" was not saved."))
                  .arg(key, object->name);
    if (!reason.isEmpty())
        text += Str::NewLine() + reason;
    log(QStringLiteral("   fm hidden card failed"));
    host->Error(text, nullptr);
    reject();
}
