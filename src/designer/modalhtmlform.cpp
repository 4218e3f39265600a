#include "designer/modalhtmlform.h"
#include "ui_modalhtmlform.h"

#include "core/str.h"
#include "core/translator.h"
#include "designer/formnameedits.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "structure/messageformrules.h"
#include "structure/resultformrules.h"
#include "widgets/windowhost.h"

#include <QImage>
#include <QKeySequence>
#include <QTextDocument>
#include <QUrl>

modalHtmlForm::modalHtmlForm(sdiObjects *designer, QStringList existingNames, bool edit)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalHtmlForm), designer(designer), existingNames(std::move(existingNames)),
      edit(edit)
{
    ui->setupUi(this);
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    translateUI();
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        ui->tabWidget_FormProp->setIconSize(useful->IconSize());
    ui->tabWidget_FormProp->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/form_html.png")));

    formNameEdits::SetValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();
    ui->tabWidget_Html->setCurrentIndex(0);

    formNameEdits::MarkRefused(ui->editName, ui->editPrefix, [this](const QString &prefixedName) {
        return resultFormRules::NameRefused(prefixedName, loadedName, this->existingNames);
    });
    connect(ui->textSource, &QPlainTextEdit::textChanged, this, &modalHtmlForm::htmlTextChanged);
    connect(ui->tabWidget_Html, &QTabWidget::currentChanged, this, &modalHtmlForm::htmlTabChanged);

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
    }
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalHtmlForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalHtmlForm::~modalHtmlForm()
{
    delete ui;
}

void modalHtmlForm::translateUI()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    for (QLabel *label : {ui->labelName, ui->labelGroup, ui->labelView, ui->label_AddTags})
        label->setText(Translator::Tr(label->text()));
    for (QPushButton *button : {ui->radio_ViewUsual, ui->radio_ViewWindow, ui->radio_ViewWindowTop})
        button->setText(Translator::Tr(button->text()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Html}) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, Translator::Tr(tabs->tabText(i)));
    }
    ui->editPrefix->setToolTip(Translator::Tr(ui->editPrefix->toolTip()));
    ui->ctrl_Save->setText(Translator::Tr(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(Translator::Tr(ui->ctrl_Cancel->text()));
}

void modalHtmlForm::Init(const omFormHtml &stored)
{
    form = stored;
    loadedName = formNameEdits::Load(ui->editName, ui->editPrefix, ui->editGroup, form, false,
                                     existingNames);
    QPushButton *view = ui->radio_ViewUsual;
    if (form.view == Enums2::HV_Window)
        view = ui->radio_ViewWindow;
    else if (form.view == Enums2::HV_WindowOnTop)
        view = ui->radio_ViewWindowTop;
    view->setChecked(true);
    ui->textSource->setPlainText(form.source);
}

void modalHtmlForm::htmlTextChanged()
{
    ui->ctrl_Save->setEnabled(messageFormRules::HtmlSourceFits(ui->textSource->toPlainText()));
}

void modalHtmlForm::htmlTabChanged(int index)
{
    if (index != 1)
        return;
    ui->textFormatted->setHtml(ui->textSource->toPlainText());
    processImages();
}

void modalHtmlForm::processImages()
{
    windowHost *window = designer ? designer->m_window : nullptr;
    if (!window)
        return;
    QDir folder = window->Dir(window->CurrentProject(), true);
    folder.mkpath(Str::dirResource());
    if (!folder.cd(Str::dirResource()))
        return;
    const auto pictures =
        messageFormRules::ResourcePictures(ui->textSource->toPlainText(), folder.path());
    QTextDocument *document = ui->textFormatted->document();
    for (const auto &picture : pictures) {
        const QImage image(picture.second);
        if (!image.isNull())
            document->addResource(QTextDocument::ImageResource,
                                  QUrl(picture.first, QUrl::TolerantMode), image);
    }
    // The pictures were asked for before they were added.
    document->markContentsDirty(0, document->characterCount());
    ui->textFormatted->viewport()->update();
}

void modalHtmlForm::save()
{
    const QString name = ui->editName->text().simplified();
    // Tested as stored, and whenever it differs from the loaded one: a new prefix alone can
    // make a taken name.
    const QString prefix = ui->editPrefix->text().trimmed();
    if (name.isEmpty() || resultFormRules::NameRefused(prefix + name, loadedName, existingNames)) {
        formNameEdits::Refuse(ui->editName);
        return;
    }
    // Objects and forms draw their ids from one counter.
    if (!edit && designer)
        form.id = designer->nextOFId++;
    form.name = name;
    form.prefix = prefix;
    form.group = ui->editGroup->text().trimmed();
    if (ui->radio_ViewWindow->isChecked())
        form.view = Enums2::HV_Window;
    else if (ui->radio_ViewWindowTop->isChecked())
        form.view = Enums2::HV_WindowOnTop;
    else
        form.view = Enums2::HV_Usual;
    form.source = ui->textSource->toPlainText().trimmed();
    emit SaveForm(&form);
    accept();
}
