#include "designer/pagemacrokinds.h"
#include "ui_pagemacroprevrecdata.h"
#include "ui_pagemacrorunmacro.h"
#include "ui_pagemacrourlencode.h"

#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omoperationprevrecdata.h"
#include "model/omoperationrunmacro.h"
#include "model/omoperationurlencode.h"

pageMacroRunMacro::pageMacroRunMacro(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroRunMacro)
{
    ui->setupUi(this);
    frameWidgets widgets = frameOf(ui);
    widgets.labels << ui->labelField << ui->labelMacro;
    setupFrame(widgets);
}

pageMacroRunMacro::~pageMacroRunMacro()
{
    delete ui;
}

pageMacroPrevRecData::pageMacroPrevRecData(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroPrevRecData)
{
    ui->setupUi(this);
    frameWidgets widgets = frameOf(ui);
    widgets.gotoOwner = ui->goto_ObjForm;
    widgets.labels << ui->labelField << ui->labelDepends << ui->labelResult << ui->labelFieldResult;
    setupFrame(widgets);
}

pageMacroPrevRecData::~pageMacroPrevRecData()
{
    delete ui;
}

pageMacroUrlEncode::pageMacroUrlEncode(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroUrlEncode)
{
    ui->setupUi(this);
    frameWidgets widgets = frameOf(ui);
    widgets.labels << ui->labelFieldSource << ui->labelEncoding << ui->labelResultHint
                   << ui->labelFieldResult;
    setupFrame(widgets);
}

pageMacroUrlEncode::~pageMacroUrlEncode()
{
    delete ui;
}

void pageMacroRunMacro::Load(omOperation *macro, omObject *object, omForm *form,
                             const QString &name)
{
    runName = name;
    pageMacro::Load(macro, object, form);
}

namespace {
// The prefixed name of the object's field with the id; empty when it has none.
QString pageFieldName(const omObject *object, int fid)
{
    const omField *field = fid == -1 ? nullptr : omObject::FindField(object, fid);
    return field ? field->PrefixedName() : QString();
}
} // namespace

void pageMacroRunMacro::loadOwn(omOperation *macro, omObject *object, omForm *form)
{
    Q_UNUSED(form)
    if (const auto *run = dynamic_cast<const omOperationRunMacro *>(macro))
        ui->lineSourceField->setText(pageFieldName(object, run->watchedFid));
    ui->lineMacro->setText(runName);
}

void pageMacroPrevRecData::loadOwn(omOperation *macro, omObject *object, omForm *form)
{
    Q_UNUSED(form)
    const auto *previous = dynamic_cast<const omOperationPrevRecData *>(macro);
    if (!previous)
        return;
    ui->lineSourceField->setText(pageFieldName(object, previous->sourceFid));
    ui->lineSourceDepends->setText(pageFieldName(object, previous->dependencyFid));
    ui->lineResultField->setText(pageFieldName(object, previous->resultFid));
}

void pageMacroUrlEncode::loadOwn(omOperation *macro, omObject *object, omForm *form)
{
    Q_UNUSED(form)
    const auto *encode = dynamic_cast<const omOperationUrlEncode *>(macro);
    if (!encode)
        return;
    ui->lineFieldSource->setText(pageFieldName(object, encode->sourceFid));
    // The stored name as it stands, whether or not this platform has such a codec.
    const int end = encode->encoding.indexOf('\0');
    ui->lineEncoding->setText(
        QString::fromUtf8(end < 0 ? encode->encoding : encode->encoding.left(end)));
    ui->lineFieldResult->setText(pageFieldName(object, encode->resultFid));
}
