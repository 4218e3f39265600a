// The record card's value-change slots.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/card/ui_formmodal.h"
#include "widgets/windowhost.h"

#include <QTimer>
#include <QToolButton>

int formModal::senderFieldId() const
{
    const QObject *source = sender();
    if (!source)
        return -1;
    const QString name = source->objectName();
    const int at = name.indexOf(QLatin1Char('_'));
    if (at < 0)
        return -1;
    bool ok = false;
    const int id = name.mid(at + 1).toInt(&ok);
    return ok ? id : -1;
}

void formModal::unmarkSender()
{
    if (usefulFunctions::s_pInstance)
        usefulFunctions::s_pInstance->PinkStylesheet(qobject_cast<QWidget *>(sender()), false);
}

void formModal::addChanged(int fid)
{
    if (!changedFields.contains(fid))
        changedFields.append(fid);
}

void formModal::ctrlValueChangedAuto()
{
    const int id = senderFieldId();
    if (id < 0)
        return;
    // A value the card loads goes back only where a rule asks for it (copy mode, a copy
    // source): sent back unchanged it could only lose something on the way.
    if (settingValues)
        return;
    addChanged(id);
    omField *field = omObject::FindField(object, id);
    if (!field)
        return;
    handleFieldChanging(id, field->type);
    unmarkSender();
}

void formModal::ctrlValueEditedAuto()
{
    const int id = senderFieldId();
    omField *field = id < 0 ? nullptr : omObject::FindField(object, id);
    if (!field)
        return;
    ctrlValueEdited(id, field->type);
    unmarkSender();
}

void formModal::ctrlValueEdited(int fid, Enums::FieldType type)
{
    userChange = true;
    addChanged(fid);
    handleFieldChanging(fid, type);
}

void formModal::switchValueChanged()
{
    const int id = senderFieldId();
    if (id < 0)
        return;
    if (!settingValues)
        userChange = true;
    addChanged(id);
    handleFieldChanging(id, Enums::FT_Switch);
}

void formModal::timeChanged(int sn)
{
    userChange = true;
    addChanged(sn);
    handleFieldChanging(sn, Enums::FT_Time);
}

void formModal::combiChanged(QString)
{
    const int id = senderFieldId();
    bool known = false;
    for (auto it = tabFieldIds.cbegin(); it != tabFieldIds.cend() && !known; ++it)
        known = it.value() == id;
    if (!known)
        return;
    addChanged(id);
    handleFieldChanging(id, Enums::FT_Combination);
}

void formModal::stringDirFileEdited(int sn)
{
    addChanged(sn);
}

void formModal::dateCalendarChanged(int sn, QDate date)
{
    const QString format = usefulFunctions::s_pInstance ? usefulFunctions::s_pInstance->DateFormat()
                                                        : QStringLiteral("dd.MM.yyyy");
    namedValues.insert(controlNames.value(sn), date.toString(format));
    addChanged(sn);
    if (date.isValid())
        unmarkSender();
    if (settingValues)
        return;
    userChange = true;
    // A date goes to its direct dependants only, without requests.
    for (int dependent : inFieldOrder(ownDependencies.keys(sn))) {
        updateCalc(dependent, true);
        updateComposite(dependent, false);
        updateCopyField(dependent, false, false);
        updatePeriod(dependent);
        updateCondition(dependent);
    }
    // Condition fields are kept with the rules: they follow the picked date too, groups not.
    for (int rule : inFieldOrder(ruleDependencies.values(sn)))
        updateCondition(rule);
}

void formModal::dateChanged(int sn, QString hint)
{
    namedValues.insert(controlNames.value(sn), hint == QLatin1String("?") ? QString() : hint);
    addChanged(sn);
    if (hint != QLatin1String("?"))
        unmarkSender();
    if (settingValues)
        return;
    for (int dependent : inFieldOrder(ownDependencies.keys(sn))) {
        updatePeriod(dependent);
        updateCalc(dependent, true);
        updateComposite(dependent, false);
        updateCopyField(dependent, true, false);
        updateCondition(dependent);
        updateGroup(dependent, false);
    }
    // A typed date also reaches the conditions and groups naming it; a picked one does not.
    updateRulesAfterChange(sn);
}

void formModal::fileNameEdited()
{
    const int id = senderFieldId();
    if (id >= 0)
        addChanged(id);
}
