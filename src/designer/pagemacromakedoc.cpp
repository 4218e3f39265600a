#include "designer/pagemacromakedoc.h"
#include "ui_pagemacromakedoc.h"

#include "core/translator.h"
#include "model/omoperationdocument.h"

pageMacroMakeDoc::pageMacroMakeDoc(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroMakeDoc)
{
    ui->setupUi(this);
    frameWidgets widgets;
    widgets.name = ui->lineName;
    widgets.activeIcon = ui->labelActiveIcon;
    widgets.objectForm = ui->lineObjectForm;
    widgets.tabs = ui->lineTabs;
    widgets.execution = ui->lineExecution;
    widgets.labels = {ui->labelName,     ui->labelActive,    ui->labelObjectForm,
                      ui->labelTabs,     ui->labelExecution, ui->labelSourceData,
                      ui->labelTemplate, ui->labelAction};
    setupFrame(widgets);
}

pageMacroMakeDoc::~pageMacroMakeDoc()
{
    delete ui;
}

void pageMacroMakeDoc::loadOwn(omOperation *macro, omObject *object, omForm *form)
{
    Q_UNUSED(object)
    Q_UNUSED(form)
    const auto *document = dynamic_cast<const omOperationDocument *>(macro);
    if (!document)
        return;
    ui->lineTemplate->setText(document->templateName);
    ui->lineAction->setText(
        Translator::Tr(document->print ? QStringLiteral("Print") : QStringLiteral("Open")));
}
