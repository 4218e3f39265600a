// The record card's value-change slots, its loading entry points and its save.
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

void formModal::SetMainObjRecId(int parentObjId, int parentRecId)
{
    this->parentObjId = parentObjId;
    this->parentRecId = parentRecId;
    if (!object)
        return;
    omObjLinkField *link = omObject::FindInnerLink(const_cast<omObject *>(object), parentObjId);
    if (!link || !link->innerLink)
        return;
    settingValues = true;
    parentLinkField = link->id;
    findControlSetValue(link->id, QString::number(parentRecId), true, false, false);
    addChanged(link->id);
    settingValues = false;
}

void formModal::InitWithValues(QHash<int, QString> values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        findControlSetValue(it.key(), it.value(), false, false, false);
        addChanged(it.key());
    }
}

void formModal::ProcessDefaults(bool, QHash<int, QString>)
{
    // The defaults of the fields and of the caller are put in here once they exist.
}

void formModal::LoadData()
{
    if (host && host->LogOn() && logger::instance())
        logger::instance()->Write(QStringLiteral("formModal::LoadData"));
    // The record's data is not fetched yet: loading ends at once.
    endLoading();
}

void formModal::LoadNext() {}

void formModal::endLoading()
{
    loading = false;
    moveLineEditCursorsToStart();
    ui->ctrl_Save->setEnabled(true);
    // A hidden card saves itself; later, so that the modal loop it may run in has begun.
    if (hiddenAutoSave)
        QTimer::singleShot(0, this, &formModal::saveClicked);
}

void formModal::saveClicked()
{
    if (!object || saving || !ui->ctrl_Save->isEnabled())
        return;
    prepareFValList();
    QStringList items;
    QList<int> ids = storedValues.keys();
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids)) {
        QString value = storedValues.value(id);
        if (!returnValuesOnly)
            value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        items << QString::number(id) + Str::Sep4() + value;
    }
    if (returnValuesOnly) {
        emit ReturnValues(recordId, items);
        accept();
        return;
    }
    if (items.isEmpty()) {
        accept();
        return;
    }
    const bool edit = mode == 2;
    QStringList request{QString::number(object->id), tableName, items.join(Str::Sep3()), QString(),
                        QString()};
    if (edit)
        request << QString::number(recordId);
    saving = true;
    ui->ctrl_Save->setEnabled(false);
    emit RequestData(edit ? Enums::RC_Edit : Enums::RC_Add, request.join(Str::Sep2()).toUtf8(),
                     true);
}

void formModal::HandleAnswer(int code, const QByteArray &data)
{
    if (code != Enums::RC_Add && code != Enums::RC_Edit)
        return;
    host->ResetWaitUrgentCode();
    saving = false;
    bool ok = false;
    const int id = QString::fromUtf8(data).split(Str::Sep1()).value(0).toInt(&ok);
    if (!ok) {
        ui->ctrl_Save->setEnabled(true);
        return;
    }
    const bool added = code == Enums::RC_Add;
    emit UpdateCaller(added, object->id, id);
    emit UpdateCaller(added, object->id, id, -1);
    accept();
}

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

void formModal::addChanged(int fid)
{
    if (!changedFields.contains(fid))
        changedFields.append(fid);
}

bool formModal::handleFieldChanging(int fid, Enums::FieldType)
{
    // Dependent fields, macros and linked values follow a change once they exist.
    Q_UNUSED(fid)
    return false;
}

void formModal::ctrlValueChangedAuto()
{
    const int id = senderFieldId();
    if (id < 0)
        return;
    addChanged(id);
    omField *field = omObject::FindField(object, id);
    if (settingValues || !field)
        return;
    handleFieldChanging(id, field->type);
    if (usefulFunctions::s_pInstance)
        usefulFunctions::s_pInstance->PinkStylesheet(qobject_cast<QWidget *>(sender()), false);
}

void formModal::ctrlValueEditedAuto()
{
    const int id = senderFieldId();
    omField *field = id < 0 ? nullptr : omObject::FindField(object, id);
    if (!field)
        return;
    ctrlValueEdited(id, field->type);
    if (usefulFunctions::s_pInstance)
        usefulFunctions::s_pInstance->PinkStylesheet(qobject_cast<QWidget *>(sender()), false);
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
    handleFieldChanging(id, Enums::FT_Switch);
}

void formModal::timeChanged(int sn)
{
    userChange = true;
    handleFieldChanging(sn, Enums::FT_Time);
}

void formModal::combiChanged(QString)
{
    const int id = senderFieldId();
    bool known = false;
    for (auto it = tabFieldIds.cbegin(); it != tabFieldIds.cend() && !known; ++it)
        known = it.value() == id;
    if (known)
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
    if (!settingValues)
        userChange = true;
}

void formModal::dateChanged(int sn, QString hint)
{
    namedValues.insert(controlNames.value(sn), hint == QLatin1String("?") ? QString() : hint);
}

void formModal::linkObjClicked()
{
    // The record picker of an Object link opens here with the object links.
}

void formModal::linkObjCleared(int fid)
{
    selectedRecordIds.insert(fid, -1);
    addChanged(fid);
}

void formModal::addFileClicked()
{
    // Choosing and uploading a file comes with the files of the card.
}

void formModal::fileNameEdited()
{
    const int id = senderFieldId();
    if (id >= 0)
        addChanged(id);
}
