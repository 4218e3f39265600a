#include "designer/modalbalanceformobj.h"
#include "ui_modalbalanceformobj.h"

#include "core/res.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalobj.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "structure/balanceformrules.h"
#include "widgets/ctrlcolor.h"
#include "widgets/windowhost.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSpacerItem>

namespace {
void markBox(QWidget *widget, bool on)
{
    if (widget)
        usefulFunctions::Pink(widget, on);
}

// The id kept by the combo's current entry; -1 for the blank entry or no entry.
int chosenId(const QComboBox *box)
{
    if (!box)
        return -1;
    const QVariant data = box->currentData();
    return data.isValid() ? data.toInt() : -1;
}

void chooseId(QComboBox *box, int id)
{
    if (!box || id < 0)
        return;
    const int index = box->findData(id);
    if (index >= 0)
        box->setCurrentIndex(index);
}
} // namespace

modalBalanceFormObj::modalBalanceFormObj(sdiObjects *designer, omFormBal *form, int editIdx)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalBalanceFormObj), designer(designer), form(form),
      balObj(std::make_unique<omFormBalObj>()), editIdx(editIdx)
{
    ui->setupUi(this);
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);

    ui->boxObject->addItem(QString(), -1);
    if (designer && form) {
        const QList<const omObject *> sources =
            balanceFormRules::SourceObjects(*designer, form->objectId);
        for (const omObject *source : sources)
            ui->boxObject->addItem(source->PrefixedName(), source->id);
    }
    // An edited balance object keeps its source object.
    ui->boxObject->setEnabled(editIdx == -1);

    colorControl = new ctrlColor(this, true);
    colorControl->setObjectName(QStringLiteral("ctrlColor"));
    colorControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    ui->vl_Top->addWidget(colorControl, 2, 1);

    setWindowTitle(Translator::Tr(QStringLiteral("Object for balance calculation")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("GeneralN")));
    ui->tabWidget->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/form_balance.png")));
    for (QLabel *label : {ui->labelObject, ui->labelField, ui->labelColor})
        label->setText(Translator::Tr(label->text()));
    ui->ctrl_Save->setText(Translator::Tr(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(Translator::Tr(ui->ctrl_Cancel->text()));
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        ui->tabWidget->setIconSize(useful->IconSize());
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
    }
    // Field icons keep to the height of the combo's text.
    ui->boxField->setIconSize(comboIconSize());

    connect(ui->boxObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalBalanceFormObj::objChanged);
    connect(colorControl, &ctrlColor::Color, this, &modalBalanceFormObj::objColorChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalBalanceFormObj::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalBalanceFormObj::~modalBalanceFormObj()
{
    delete ui;
}

QSize modalBalanceFormObj::comboIconSize() const
{
    const int side = qRound(QFontMetrics(font()).height() * 0.8);
    return QSize(side, side);
}

QLabel *modalBalanceFormObj::createLabel(const QString &text)
{
    auto *label = new QLabel(text, ui->scroll_Contents);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

QComboBox *modalBalanceFormObj::createCombobox(const QString &name, Enums::FieldType type,
                                               const omObject *source)
{
    auto *box = new QComboBox(ui->scroll_Contents);
    box->setObjectName(name);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaxVisibleItems(99);
    box->setIconSize(comboIconSize());
    box->addItem(QString());
    if (designer) {
        const QList<const omField *> fields = balanceFormRules::SlotFields(*designer, source, type);
        for (const omField *field : fields)
            box->addItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName(), field->id);
    }
    return box;
}

void modalBalanceFormObj::clearLayout()
{
    QGridLayout *grid = ui->gridLayout;
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    boxDate = nullptr;
    boxIncome = nullptr;
    boxExpense = nullptr;
    extraBoxes.clear();
}

void modalBalanceFormObj::objChanged(int idx)
{
    markBox(ui->boxObject, false);
    clearLayout();
    ui->boxField->clear();
    if (idx == -1 || !designer || !form)
        return;
    const omObject *source = designer->FindObj(ui->boxObject->itemData(idx).toInt());
    if (!source)
        return;
    const QList<omObjLinkField *> links = source->FindLinksToObject(form->objectId);
    for (const omObjLinkField *link : links)
        ui->boxField->addItem(QIcon(Res::FieldIcon(Enums::FT_Object)), link->PrefixedName(),
                              link->id);

    QGridLayout *grid = ui->gridLayout;
    int row = 1;
    grid->addWidget(createLabel(form->dateHeader), row, 0);
    boxDate = createCombobox(QStringLiteral("boxDate"), Enums::FT_Date, source);
    grid->addWidget(boxDate, row++, 1);
    connect(boxDate, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalBalanceFormObj::dateIndexChanged);
    if (form->amountsShown) {
        grid->addWidget(createLabel(form->incomeHeader), row, 0);
        boxIncome = createCombobox(QStringLiteral("boxIncome"), Enums::FT_Number, source);
        grid->addWidget(boxIncome, row++, 1);
        connect(boxIncome, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &modalBalanceFormObj::incomeIndexChanged);
        grid->addWidget(createLabel(form->expenseHeader), row, 0);
        boxExpense = createCombobox(QStringLiteral("boxExpense"), Enums::FT_Number, source);
        grid->addWidget(boxExpense, row++, 1);
        connect(boxExpense, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &modalBalanceFormObj::expenseIndexChanged);
    }
    for (const auto &extra : qAsConst(form->extraFields)) {
        grid->addWidget(createLabel(extra->header), row, 0);
        QComboBox *box =
            createCombobox(QStringLiteral("box_%1").arg(extra->id), extra->type, source);
        grid->addWidget(box, row++, 1);
        extraBoxes.insert(extra->id, box);
    }
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1,
                  2);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->InstallWheelEater(grid);
        // The new controls take the dialog style only when it is set again.
        setStyleSheet(useful->StyleSheet());
    }
}

void modalBalanceFormObj::dateIndexChanged(int)
{
    markBox(boxDate, false);
}

void modalBalanceFormObj::incomeIndexChanged(int idx)
{
    markBox(boxIncome, false);
    if (!boxExpense)
        return;
    // A balance object has an income or an expense field, never both; one chosen answers the
    // mark that asked for either.
    if (idx > 0) {
        boxExpense->setCurrentIndex(0);
        markBox(boxExpense, false);
    }
    boxExpense->setEnabled(idx <= 0);
}

void modalBalanceFormObj::expenseIndexChanged(int idx)
{
    markBox(boxExpense, false);
    if (!boxIncome)
        return;
    if (idx > 0) {
        boxIncome->setCurrentIndex(0);
        markBox(boxIncome, false);
    }
    boxIncome->setEnabled(idx <= 0);
}

void modalBalanceFormObj::objColorChanged(QString color)
{
    colorText = color;
}

void modalBalanceFormObj::Init(omFormBalObj *stored)
{
    if (!stored)
        return;
    balObj = std::make_unique<omFormBalObj>(*stored);
    const int index = ui->boxObject->findData(balObj->objectId);
    if (index < 0 || balObj->objectId < 0)
        return;
    if (ui->boxObject->currentIndex() == index)
        objChanged(index);
    else
        ui->boxObject->setCurrentIndex(index);
    colorControl->setColorOrClear(QColor(balObj->color));
    chooseId(ui->boxField, balObj->linkFid);
    if (!boxDate)
        return;
    const int date = boxDate->findData(balObj->dateFid);
    if (balObj->dateFid < 0 || date < 0)
        return;
    boxDate->setCurrentIndex(date);
    if (boxIncome)
        chooseId(boxIncome, balObj->incomeFid);
    if (boxExpense)
        chooseId(boxExpense, balObj->expenseFid);
    for (auto it = balObj->extraFids.cbegin(); it != balObj->extraFids.cend(); ++it)
        chooseId(extraBoxes.value(it.key()), it.value());
}

void modalBalanceFormObj::save()
{
    if (chosenId(ui->boxObject) < 0) {
        markBox(ui->boxObject, true);
        return;
    }
    if (chosenId(boxDate) < 0) {
        markBox(boxDate, true);
        return;
    }
    const bool amounts = form && form->amountsShown;
    if (amounts && chosenId(boxIncome) < 0 && chosenId(boxExpense) < 0) {
        markBox(boxIncome, true);
        markBox(boxExpense, true);
        return;
    }
    balObj->objectId = chosenId(ui->boxObject);
    balObj->color = colorText;
    balObj->linkFid = chosenId(ui->boxField);
    balObj->dateFid = chosenId(boxDate);
    balObj->incomeFid = amounts && boxIncome->currentIndex() >= 1 ? chosenId(boxIncome) : -1;
    balObj->expenseFid = amounts && boxExpense->currentIndex() >= 1 ? chosenId(boxExpense) : -1;
    balObj->extraFids.clear();
    for (auto it = extraBoxes.cbegin(); it != extraBoxes.cend(); ++it) {
        const int fieldId = chosenId(it.value());
        if (fieldId >= 0)
            balObj->extraFids.insert(it.key(), fieldId);
    }
    emit SaveBalObj(balObj.get(), editIdx);
    accept();
}
