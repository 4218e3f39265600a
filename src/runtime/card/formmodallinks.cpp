// The record card's Object links: the record picker, a chosen or cleared record, and what the
// picker's filters receive from the card.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "runtime/formselect.h"
#include "widgets/ctrlobjset.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

namespace {
QString paramOut(const omField *field)
{
    if (const auto *link = dynamic_cast<const omObjLinkField *>(field))
        return link->paramOut;
    if (const auto *radio = dynamic_cast<const omRadioField *>(field))
        return radio->paramOut;
    if (const auto *shown = dynamic_cast<const omFieldLinkField *>(field))
        return shown->paramOut;
    return QString();
}
} // namespace

QList<passParam> formModal::passParameters() const
{
    QList<passParam> params;
    for (int id : passParamSources) {
        omField *field = omObject::FindField(object, id);
        if (!field)
            continue;
        passParam param;
        param.name = paramOut(field);
        param.type = field->type;
        if (!hiddenFieldsAndLinks.contains(id)) {
            param.value = getControlValue(id, false, true, false, false, false);
        } else if (loadedValues.contains(id)) {
            param.value = loadedValues.value(id);
        } else if (storedValues.contains(id)) {
            param.value = storedValues.value(id);
        } else {
            continue;
        }
        // The local picker finds the record itself: the text carries the object and record.
        if (host->WorkLocal(false) && field->type == Enums::FT_Object && !param.value.isEmpty()) {
            param.value =
                QStringLiteral("%2%1%3%1%4")
                    .arg(QStringLiteral("##"), param.value,
                         QString::number(static_cast<omObjLinkField *>(field)->objectId),
                         getFieldValue(id, nullptr, true, true, false, false, false, false));
        }
        params << param;
    }
    return params;
}

void formModal::linkObjClicked()
{
    auto *control = qobject_cast<ctrlObjSet *>(sender());
    omField *field = control ? omObject::FindField(object, control->fid) : nullptr;
    if (!field || field->type != Enums::FT_Object)
        return;
    const omObject *linked = host->FindObj(static_cast<omObjLinkField *>(field)->objectId);
    if (!linked)
        return;
    formSelect *picker =
        formSelect::Create(host, field->id, linked, false, selectedRecordIds.value(field->id, -1),
                           true, passParameters());
    connect(picker, &formSelect::SelectOne, this, &formModal::linkObjSelect);
    picker->Open();
}

void formModal::linkObjSelect(int fieldId, int recordId, QString displayText)
{
    userChange = true;
    settingValues = true;
    findControlSetValue(fieldId, QString::number(recordId), true, true, false);
    findControlSetValue(fieldId, displayText, false, true, false);
    settingValues = false;
    addChanged(fieldId);
    linkChanged = true;
    if (usefulFunctions::s_pInstance)
        usefulFunctions::s_pInstance->PinkStylesheet(linkControls.value(fieldId), false);
    activateWindow();
    afterLinkChange(fieldId);
}

void formModal::linkObjCleared(int fid)
{
    userChange = true;
    selectedRecordIds.insert(fid, -1);
    // Whatever reads the link's text from now on (composites, conditions, the picker's
    // parameters, macros) must find it empty, as the control shows it.
    if (ctrlObjSet *link = linkControls.value(fid))
        link->setProperty("shownText", QString());
    addChanged(fid);
    linkChanged = true;
    afterLinkChange(fid);
}

void formModal::afterLinkChange(int fid)
{
    const bool network = !host->WorkLocal(false);
    if (network)
        progress->Show(QString());
    if (!handleFieldChanging(fid, Enums::FT_Object) && network)
        progress->Hide();
}
