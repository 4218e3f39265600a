#include "designer/pageobjlink.h"
#include "ui_pageobjlink.h"

#include "core/str2.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

pageObjLink::pageObjLink(QWidget *parent)
    : pageField(Enums::FT_Object, parent), ui(new Ui::pageObjLink)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_ObjLink);
    connectSignalsToSlots();
}

pageObjLink::~pageObjLink()
{
    delete ui;
}

void pageObjLink::setupControls()
{
    commonRows rows;
    rows.name = ui->editObjLinkName;
    rows.prefix = ui->editObjLinkPrefix;
    rows.display = {{ui->radio_ObjDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_ObjDisplayTab, Enums::FD_Tab},
                    {ui->radio_ObjDisplayHidden, Enums::FD_Hidden}};
    rows.tabs = {ui->radio_ObjTab1, ui->radio_ObjTab2, ui->radio_ObjTab3, ui->radio_ObjTab4,
                 ui->radio_ObjTab5, ui->radio_ObjTab6, ui->radio_ObjTab7, ui->radio_ObjTab8};
    rows.newLine = ui->radio_ObjNewLineYes;
    rows.sameLine = ui->radio_ObjNewLineNo;
    rows.tooltip = ui->editObjLinkTooltip;
    rows.filter = {{ui->radio_ObjFilterNo, Enums::Filter_No},
                   {ui->radio_ObjFilterBelow, Enums::Filter_Below},
                   {ui->radio_ObjFilterOnTab, Enums::Filter_Tab}};
    rows.ownFilter = true;
    rows.group = ui->boxObjGroup;
    rows.groupSection = {ui->label_ObjLinkGroupTitle, ui->label_ObjLinkGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_ObjLink);
}

void pageObjLink::translateUi()
{
    translateTexts();
    for (QLineEdit *edit : {ui->editObjParamOut, ui->editObjParamIn}) {
        if (!edit->placeholderText().isEmpty())
            edit->setPlaceholderText(Translator::Tr(edit->placeholderText()));
    }
    ui->editObjCopyOf->setToolTip(Translator::Tr(QStringLiteral("[Switch] or [Object.Field]")));
    ui->editObjCopyOf->setPlaceholderText(ui->editObjCopyOf->toolTip());
}

void pageObjLink::connectSignalsToSlots()
{
    connect(ui->radio_ObjFilterNo, &QPushButton::clicked, this, &pageObjLink::objSetNoFilter);
    connect(ui->radio_ObjFilterBelow, &QPushButton::clicked, this, &pageObjLink::objSetFilterBelow);
    connect(ui->radio_ObjFilterOnTab, &QPushButton::clicked, this, &pageObjLink::objSetFilterOnTab);
    connect(ui->boxObjSource, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageObjLink::linkObjSourceChanged);
    connect(ui->editObjInitial, &QLineEdit::textEdited, this, &pageObjLink::linkObjInitialEdited);
    connect(ui->boxObjBacklink, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageObjLink::linkObjBacklinkChanged);
    connect(ui->editObjFilterInitial, &QLineEdit::textEdited, this,
            &pageObjLink::linkObjFilterInitialChanged);
    connect(ui->editObjParamOut, &QLineEdit::textEdited, this, &pageObjLink::linkObjParamOutEdited);
    connect(ui->editObjParamIn, &QLineEdit::textEdited, this, &pageObjLink::linkObjParamInEdited);
    connect(ui->editObjCopyOf, &QLineEdit::textEdited, this, &pageObjLink::linkObjCopyEdited);
}

void pageObjLink::Load(omField *field, QStringList detailTabs)
{
    auto *link = static_cast<omObjLinkField *>(field);
    loadCommonTop(field);
    loading = true;
    ui->boxObjSource->setEnabled(!link->innerLink);
    if (link->objectId == -1) {
        ui->boxObjSource->setCurrentIndex(0);
        ui->editObjInitial->clear();
    } else {
        SelectId(ui->boxObjSource, link->objectId);
        ui->editObjInitial->setText(link->initialValue);
    }
    SelectId(ui->boxObjBacklink, link->backLinkFid);
    loadCommonBottom();
    const bool filtered = link->filter != Enums::Filter_No;
    ui->editObjFilterInitial->setEnabled(filtered);
    ui->editObjFilterInitial->setText(link->filterInitialValue);
    ui->labelObjParamIn->setEnabled(filtered);
    ui->editObjParamIn->setEnabled(filtered);
    ui->editObjParamOut->setText(link->paramOut);
    ui->editObjParamIn->setText(link->paramIn);
    ui->editObjCopyOf->setText(link->copyFrom);
    loading = false;
    setTabTooltips(detailTabs);
}

void pageObjLink::setFilter(int placement)
{
    if (!editedField)
        return;
    editedField->filter = placement;
    const bool on = placement != Enums::Filter_No;
    ui->editObjFilterInitial->setEnabled(on);
    ui->labelObjParamIn->setEnabled(on);
    ui->editObjParamIn->setEnabled(on);
    if (!on)
        ui->editObjParamIn->clear();
}

void pageObjLink::objSetNoFilter()
{
    setFilter(Enums::Filter_No);
}

void pageObjLink::objSetFilterBelow()
{
    setFilter(Enums::Filter_Below);
}

void pageObjLink::objSetFilterOnTab()
{
    setFilter(Enums::Filter_Tab);
}

void pageObjLink::updateObjBox()
{
    const bool wasLoading = loading;
    loading = true;
    QList<idEntry> entries;
    if (designerPage) {
        for (const omObject *object : designerPage->Objects()) {
            if (object->type == Enums::OT_List && object->id != 0)
                entries << idEntry{object->PrefixedName(), object->id};
        }
    }
    FillIdCombo(ui->boxObjSource, entries, IC_Sorted | IC_EmptyOnlyWithEntries);
    loading = wasLoading;
}

void pageObjLink::updateBackLink(int objectId)
{
    const bool wasLoading = loading;
    loading = true;
    const int row = ui->boxObjBacklink->currentIndex();
    const omObject *source = designerPage ? designerPage->FindObj(objectId) : nullptr;
    const QList<omField *> links = omObject::FindFieldsByType(source, Enums::FT_Object);
    QList<idEntry> entries;
    for (const omField *field : links) {
        if (ownerObject && static_cast<const omObjLinkField *>(field)->objectId == ownerObject->id)
            entries << idEntry{field->PrefixedName(), field->id};
    }
    if (links.isEmpty())
        ui->boxObjBacklink->clear();
    else
        FillIdCombo(ui->boxObjBacklink, entries, 0);
    ui->boxObjBacklink->setCurrentIndex(row < ui->boxObjBacklink->count() ? row : -1);
    loading = wasLoading;
}

void pageObjLink::linkObjSourceChanged(int index)
{
    const QString text = ui->boxObjSource->currentText();
    const QVariant data = ui->boxObjSource->itemData(index);
    const int id = data.isNull() ? -1 : data.toInt();
    updateBackLink(id);
    if (loading || !editedField)
        return;
    auto *link = static_cast<omObjLinkField *>(editedField);
    link->objectId = id;
    // A back link belongs to its source: another source starts without one.
    link->backLinkFid = -1;
    loading = true;
    if (ui->boxObjBacklink->count() > 0)
        ui->boxObjBacklink->setCurrentIndex(0);
    loading = false;
    if (id == -1)
        return;
    const QString typeName = Str2::FieldType(Enums::FT_Object);
    if (ui->editObjLinkName->text() == typeName && text != typeName)
        autoName(ui->editObjLinkName, text.trimmed());
}

void pageObjLink::linkObjInitialEdited(const QString &initial)
{
    if (editedField)
        static_cast<omObjLinkField *>(editedField)->initialValue =
            CleanText(initial, TC_Simplified);
}

void pageObjLink::linkObjBacklinkChanged(int index)
{
    if (loading || !editedField)
        return;
    const QVariant data = ui->boxObjBacklink->itemData(index);
    static_cast<omObjLinkField *>(editedField)->backLinkFid = data.isNull() ? -1 : data.toInt();
}

void pageObjLink::linkObjFilterInitialChanged(const QString &value)
{
    if (editedField)
        static_cast<omObjLinkField *>(editedField)->filterInitialValue =
            CleanText(value, TC_Simplified);
}

void pageObjLink::linkObjParamOutEdited(const QString &text)
{
    if (editedField)
        static_cast<omObjLinkField *>(editedField)->paramOut = CleanText(text, TC_Simplified);
}

void pageObjLink::linkObjParamInEdited(const QString &text)
{
    if (editedField)
        static_cast<omObjLinkField *>(editedField)->paramIn = CleanText(text, TC_Simplified);
}

void pageObjLink::linkObjCopyEdited(const QString &text)
{
    if (editedField)
        static_cast<omObjLinkField *>(editedField)->copyFrom = CleanText(text, TC_Simplified);
}
