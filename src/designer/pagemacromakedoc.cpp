#include "designer/pagemacromakedoc.h"
#include "ui_pagemacromakedoc.h"

#include "core/translator.h"
#include "model/omoperationdocument.h"

pageMacroMakeDoc::pageMacroMakeDoc(QWidget *parent)
    : pageMacro(parent), ui(new Ui::pageMacroMakeDoc)
{
    ui->setupUi(this);
    frameWidgets widgets = frameOf(ui);
    widgets.labels << ui->labelTemplate << ui->labelAction;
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
