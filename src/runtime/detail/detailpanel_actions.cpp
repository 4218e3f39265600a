// What the detail panels do on the record on screen: go to a linked record, send one SMS and
// store its result, and the macro buttons of macros run while viewing.
#include "runtime/detail/detailpanel.h"

#include "core/logger.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "model/omsmsfield.h"
#include "runtime/detail/modalsmsone.h"
#include "runtime/sms/smsmailing.h"
#include "widgets/ctrlmacros.h"
#include "widgets/windowhost.h"

#include <QDate>
#include <QHBoxLayout>
#include <QMap>
#include <QTime>
#include <QVBoxLayout>

void detailPanel::gotoObjForm(int ctrlNumber, int objId)
{
    if (objId == 0)
        return;
    emit Goto(objId, linkedRecIds.value(ctrlNumber, -1));
}

void detailPanel::sendSMSClicked(int fid, QString text)
{
    // A message still on its way keeps its own dialog, hidden, until its result is stored;
    // this opening gets a new one.
    if (dialogSMS && dialogSMS->IsSending())
        dialogSMS.clear();
    if (!dialogSMS) {
        auto *dialog = new modalSMSOne(host, smsCatalogue, objId, this);
        dialogSMS = dialog;
        connect(dialog, &modalSMSOne::RequestData, this,
                [this](Enums::RCode code, const QByteArray &data) { sendRequest(code, data); });
        connect(dialog, &modalSMSOne::SendResult, this,
                [this, dialog](int recordId, int fid, const QString &comment) {
                    setSendResult(dialog, recordId, fid, comment);
                });
    }
    auto *sms = dynamic_cast<omSMSField *>(fieldById(fid));
    if (!sms)
        return;
    dialogSMS->Init(recId, fid, sms, text);
    if (host)
        host->RegisterDialog(dialogSMS);
    dialogSMS->open();
}

void detailPanel::HandleSMSData(const QString &answer)
{
    if (dialogSMS)
        dialogSMS->HandleSMSData(answer);
}

void detailPanel::SMSRequestFailed()
{
    if (dialogSMS)
        dialogSMS->RequestFailed();
}

void detailPanel::CloseDialogSMS()
{
    // Only once its own message is done: the stored result may be an earlier dialog's.
    if (dialogSMS && dialogSMS->ResultCame())
        dialogSMS->close();
}

void detailPanel::setSendResult(modalSMSOne *dialog, int recordId, int fid, QString comment)
{
    if (host && host->LogOn() && logger::instance())
        logger::instance()->Write(
            QStringLiteral("sendResult for %1: %2").arg(recordId).arg(comment));
    // A dialog left behind by a newer one has nothing more to do.
    if (dialog != dialogSMS)
        dialog->deleteLater();
    auto *sms = dynamic_cast<omSMSField *>(fieldById(fid));
    if (!sms)
        return;
    if (!fieldById(sms->resultFid)) {
        dialog->close();
        if (host)
            host->msgBox(comment, Enums::MT_Info, nullptr);
        return;
    }
    QStringList items;
    if (fieldById(sms->dateFid))
        items << QString::number(sms->dateFid) + Str::Sep4() +
                     QString::number(QDate::currentDate().toJulianDay());
    if (fieldById(sms->timeFid))
        items << QString::number(sms->timeFid) + Str::Sep4() +
                     QTime::currentTime().toString(QStringLiteral("HHmm"));
    items << QString::number(sms->resultFid) + Str::Sep4() + smsMailing::StorableValue(comment);
    const QString request = QStringList{QString::number(objId), QStringLiteral("t%1").arg(objId),
                                        QString::number(recordId), items.join(Str::Sep3())}
                                .join(Str::Sep2());
    sendRequest(Enums::RC_SMSResult, request.toUtf8());
}

void detailPanel::initMacros(int owner)
{
    if (!host)
        return;
    const QList<omOperation *> macros = host->GetMacros();
    QMap<int, QList<omOperation *>> byTab;
    for (omOperation *macro : macros) {
        if (!macro->active || macro->execType != Enums::MET_ManualView ||
            (owner != -1 && macro->ownerId != owner))
            continue;
        for (int tab : macro->tabs)
            byTab[tab].prepend(macro);
    }
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const auto style =
        Qt::ToolButtonStyle(useful ? useful->ToolButtonStyle() : int(Qt::ToolButtonTextBesideIcon));
    for (auto it = byTab.cbegin(); it != byTab.cend(); ++it) {
        const int index = it.key() >= 1 && it.key() <= tabWidgets.size() ? it.key() - 1 : 0;
        QHBoxLayout *buttons = formPanel ? buttonLayouts.value(index) : nullptr;
        if (formPanel && !buttons)
            continue;
        auto *row = new ctrlMacros(style, it.key(), nullptr);
        row->setObjectName(QStringLiteral("macros_%1").arg(it.key()));
        connect(row, &ctrlMacros::MacroClicked, this, &detailPanel::macroClicked);
        for (omOperation *macro : it.value())
            row->AddMacroButton(macro->name, macro->id, tabImages.value(macro->name.toLower()));
        row->AddSpacer();
        if (buttons)
            buttons->addWidget(row);
        else
            tabLayouts.at(index)->insertWidget(0, row);
        row->AdjustButtons();
    }
}

void detailPanel::macroClicked(int id)
{
    // Macros run on a record being edited; on a record that is only viewed the button finds
    // its macro and leaves the record as it is.
    if (host)
        host->FindOperation(id);
}
