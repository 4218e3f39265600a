#include "designer/pagemacrosetvalue.h"
#include "ui_pagemacrosetvalue.h"

#include "core/translator.h"
#include "designer/smartplaintextedit.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omoperationsetvalue.h"

pageMacroSetValue::pageMacroSetValue(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroSetValue)
{
    ui->setupUi(this);
    const auto makeText = [this](const char *name, int row) {
        auto *text = new SmartPlainTextEdit(QString(), this);
        text->setObjectName(QLatin1String(name));
        text->setReadOnly(true);
        ui->gridLayout->addWidget(text, row, 1);
        return text;
    };
    textValue = makeText("textValue", 6);
    textCondition = makeText("textCondition", 7);
    textMessageSuccess = makeText("textMessageSuccess", 9);
    textMessageFail = makeText("textMessageFail", 10);
    translateUi();
}

pageMacroSetValue::~pageMacroSetValue()
{
    delete ui;
}

void pageMacroSetValue::translateUi()
{
    frameWidgets widgets = frameOf(ui);
    widgets.gotoOwner = ui->goto_ObjForm;
    widgets.labels << ui->labelField << ui->labelValue << ui->labelCondition << ui->labelMessages
                   << ui->labelMessageSuccess << ui->labelMessageFail;
    setupFrame(widgets);
}

void pageMacroSetValue::loadOwn(omOperation *macro, omObject *object, omForm *form)
{
    Q_UNUSED(form)
    const auto *setValue = dynamic_cast<const omOperationSetValue *>(macro);
    if (!setValue)
        return;
    const omField *field = omObject::FindField(object, setValue->targetFid);
    ui->lineSourceField->setText(field ? field->PrefixedName() : QString());
    textValue->setPlainText(setValue->value);
    textCondition->setPlainText(setValue->condition);
    textMessageSuccess->setPlainText(setValue->messageOk);
    textMessageFail->setPlainText(setValue->messageRefused);
}
