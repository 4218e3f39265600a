#include "designer/pagefieldlink.h"
#include "ui_pagefieldlink.h"

#include "core/str2.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "model/omfieldlinkfield.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

pageFieldLink::pageFieldLink(QWidget *parent)
    : pageField(Enums::FT_FieldLink, parent), ui(new Ui::pageFieldLink)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_FieldLink);
    connectSignalsToSlots();
}

pageFieldLink::~pageFieldLink()
{
    delete ui;
}

void pageFieldLink::setupControls()
{
    commonRows rows;
    rows.name = ui->editFieldLinkName;
    rows.prefix = ui->editFieldLinkPrefix;
    rows.display = {{ui->radio_FieldLinkDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_FieldLinkDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_FieldLinkTab1, ui->radio_FieldLinkTab2, ui->radio_FieldLinkTab3,
                 ui->radio_FieldLinkTab4, ui->radio_FieldLinkTab5, ui->radio_FieldLinkTab6,
                 ui->radio_FieldLinkTab7, ui->radio_FieldLinkTab8};
    rows.newLine = ui->radio_FieldLinkNewLineYes;
    rows.sameLine = ui->radio_FieldLinkNewLineNo;
    rows.tooltip = ui->editFieldLinkTooltip;
    rows.group = ui->boxFieldLinkGroup;
    rows.groupSection = {ui->label_FieldLinkGroupTitle, ui->label_FieldLinkGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_FieldLink);
}

void pageFieldLink::translateUi()
{
    translateTexts();
    if (!ui->editFieldLinkParamOut->placeholderText().isEmpty())
        ui->editFieldLinkParamOut->setPlaceholderText(
            Translator::Tr(ui->editFieldLinkParamOut->placeholderText()));
}

void pageFieldLink::connectSignalsToSlots()
{
    connect(ui->boxFieldLinkObjLink, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageFieldLink::linkFieldObjLinkChanged);
    connect(ui->boxFieldLinkField, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageFieldLink::linkFieldFieldChanged);
    connect(ui->editFieldLinkParamOut, &QLineEdit::textEdited, this,
            &pageFieldLink::linkFieldParamOutEdited);
}

void pageFieldLink::updateFieldLink()
{
    loading = true;
    const int linkRow = ui->boxFieldLinkObjLink->currentIndex();
    const int fieldRow = ui->boxFieldLinkField->currentIndex();
    FillIdCombo(ui->boxFieldLinkObjLink, FieldEntries(ownerObject, {Enums::FT_Object}),
                IC_Sorted | IC_EmptyOnlyWithEntries);
    ui->boxFieldLinkObjLink->setCurrentIndex(linkRow);
    ui->boxFieldLinkField->setCurrentIndex(fieldRow);
    loading = false;
}

void pageFieldLink::linkFieldObjLinkChanged(int idx)
{
    if (!editedField || editedField->type != Enums::FT_FieldLink)
        return;
    auto *fieldLink = static_cast<omFieldLinkField *>(editedField);
    const QVariant data = ui->boxFieldLinkObjLink->itemData(idx);
    fieldLink->linkFid = data.isNull() ? -1 : data.toInt();
    ui->boxFieldLinkField->clear();
    const auto *link =
        dynamic_cast<omObjLinkField *>(omObject::FindField(ownerObject, fieldLink->linkFid));
    const omObject *linked = link && designerPage ? designerPage->FindObj(link->objectId) : nullptr;
    if (!linked)
        return;
    QList<idEntry> entries;
    for (const omField *field : linked->fields) {
        if (field->CanBeFieldLinkField())
            entries << idEntry{field->PrefixedName(), field->id, int(field->type)};
    }
    FillIdCombo(ui->boxFieldLinkField, entries, IC_Icons);
}

void pageFieldLink::linkFieldFieldChanged(int idx)
{
    if (loading || !editedField || editedField->type != Enums::FT_FieldLink)
        return;
    const QVariant data = ui->boxFieldLinkField->itemData(idx);
    static_cast<omFieldLinkField *>(editedField)->linkedFid = data.isNull() ? -1 : data.toInt();
    const QString name = ui->editFieldLinkName->text();
    if (name.isEmpty() || name == Str2::FieldType(Enums::FT_FieldLink))
        autoName(ui->editFieldLinkName, ui->boxFieldLinkField->currentText().trimmed());
}

void pageFieldLink::linkFieldParamOutEdited(QString text)
{
    if (editedField)
        static_cast<omFieldLinkField *>(editedField)->paramOut = CleanText(text, TC_Simplified);
}

bool pageFieldLink::usedInForms() const
{
    if (!designerPage || !ownerObject || !editedField)
        return false;
    for (const omForm *form : designerPage->Forms()) {
        if (form->objectId != ownerObject->id)
            continue;
        if (form->type == Enums::FormT_List) {
            const auto *list = static_cast<const omFormLink *>(form);
            for (const omFormLinkField *column :
                 omFormLink::FindFieldsByType(list, Enums::FT_FieldLink)) {
                if (column->id == editedField->id)
                    return true;
            }
        } else if (form->type == Enums::FormT_Result) {
            const auto *result = static_cast<const omFormRes *>(form);
            for (const omFormResField *field :
                 omFormRes::FindFieldsByType(result, Enums::FT_FieldLink)) {
                if (field->id == editedField->id)
                    return true;
            }
        }
    }
    return false;
}

void pageFieldLink::Load(omField *field)
{
    auto *fieldLink = static_cast<omFieldLinkField *>(field);
    loadCommonTop(field);
    loading = true;
    const int linkedFid = fieldLink->linkedFid;
    // Nothing is selected yet, so any entry fills the field list and writes "olfid": a
    // link field that is gone becomes -1.
    SelectData(ui->boxFieldLinkObjLink, QString::number(fieldLink->linkFid));
    SelectId(ui->boxFieldLinkField, linkedFid);
    const bool locked = usedInForms();
    ui->boxFieldLinkObjLink->setEnabled(!locked);
    ui->boxFieldLinkField->setEnabled(!locked);
    ui->editFieldLinkParamOut->setText(fieldLink->paramOut);
    loadCommonBottom();
    loading = false;
}
