#include "designer/modalresultformpostcalc.h"
#include "ui_modalresultformpostcalc.h"

#include "core/translator.h"
#include "designer/resultelementframe.h"
#include "formulas/usefulfunctions.h"
#include "model/omformrespostcalc.h"
#include "structure/resultelementrules.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QKeySequence>

modalResultFormPostCalc::modalResultFormPostCalc(windowHost *window, QStringList taken)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr),
      ui(new Ui::modalResultFormPostCalc), taken(std::move(taken)),
      created(std::make_unique<omFormResPostCalc>()), calc(created.get())
{
    ui->setupUi(this);
    resultElementFrame::Build(this, window, ui->tabWidget,
                              QStringLiteral(":/field/img/field/calc.png"), ui->ctrl_Save,
                              ui->ctrl_Cancel);
    ui->editName->setFocus();
    formulaMenu = new ContextMenu(this, true);
    formulaMenu->setObjectName(QStringLiteral("formulaMenu"));
    formulaMenu->addAction(Translator::Tr(QStringLiteral("Copy")), this,
                           &modalResultFormPostCalc::copyToClipboard, QKeySequence::Copy);
    formulaMenu->addAction(Translator::Tr(QStringLiteral("Paste")), this,
                           &modalResultFormPostCalc::pasteFromClipboard, QKeySequence::Paste);
    formulaMenu->addAction(Translator::Tr(QStringLiteral("Select all")), this,
                           &modalResultFormPostCalc::selectAll, QKeySequence::SelectAll);
    formulaMenu->addAction(Translator::Tr(QStringLiteral("Square brackets [ ]")), this,
                           &modalResultFormPostCalc::insertSquareBrackets);

    connect(ui->editName, &QLineEdit::textEdited, this, &modalResultFormPostCalc::nameEdited);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalResultFormPostCalc::prefixEdited);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultFormPostCalc::save);
    connect(ui->textFormula, &QWidget::customContextMenuRequested, this,
            &modalResultFormPostCalc::formulaContextMenu);
}

modalResultFormPostCalc::~modalResultFormPostCalc()
{
    delete ui;
}

void modalResultFormPostCalc::Init(omFormResPostCalc *stored, int index)
{
    if (!stored)
        return;
    calc = stored;
    created.reset();
    editIdx = index;
    ownName = calc->PrefixedName();
    ui->editPrefix->setText(calc->prefix);
    ui->editName->setText(calc->name);
    ui->spinDecimals->setValue(calc->decimals);
    resultElementFrame::ShowTotal(calc->total, ui->radio_TotalAtBottom, ui->radio_TotalAddRow,
                                  ui->radio_TotalNo);
    ui->textFormula->setPlainText(calc->formula);
}

void modalResultFormPostCalc::markName(const QString &prefix, const QString &name)
{
    usefulFunctions::Pink(ui->editName,
                          resultElementRules::NameMarked(prefix.trimmed() + name.trimmed(), taken));
}

void modalResultFormPostCalc::nameEdited(QString name)
{
    markName(ui->editPrefix->text(), name);
}

void modalResultFormPostCalc::prefixEdited(QString prefix)
{
    markName(prefix, ui->editName->text());
}

void modalResultFormPostCalc::save()
{
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    if (resultElementRules::NameRefused(name, prefix + name, ownName, taken)) {
        usefulFunctions::Pink(ui->editName, true);
        return;
    }
    calc->name = name;
    calc->prefix = prefix;
    calc->decimals = ui->spinDecimals->value();
    calc->total = resultElementFrame::CheckedTotal(ui->radio_TotalAtBottom, ui->radio_TotalAddRow);
    calc->formula = ui->textFormula->toPlainText().trimmed();
    emit SaveResultPostCalc(calc, editIdx);
    accept();
}

void modalResultFormPostCalc::formulaContextMenu(QPoint pos)
{
    formulaMenu->popup(ui->textFormula->mapToGlobal(pos) +
                       QPoint(0, ui->textFormula->cursorRect().height() / 2));
}

void modalResultFormPostCalc::copyToClipboard()
{
    ui->textFormula->copy();
}

void modalResultFormPostCalc::pasteFromClipboard()
{
    ui->textFormula->paste();
}

void modalResultFormPostCalc::selectAll()
{
    ui->textFormula->selectAll();
}

void modalResultFormPostCalc::insertSquareBrackets()
{
    resultElementFrame::Bracket(ui->textFormula);
}
