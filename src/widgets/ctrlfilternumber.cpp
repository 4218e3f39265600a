#include "widgets/ctrlfilternumber.h"
#include "ui_ctrlfilternumber.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QFontMetrics>
#include <limits>

namespace {
struct operatorItem
{
    const char *text;
    Enums::FormulaOperand operand;
};

// "Contains" is not offered: it means nothing for a number.
const operatorItem Operators[] = {
    {"", Enums::Op_None},       {">", Enums::Op_Greater},    {">=", Enums::Op_GreaterEqual},
    {"<", Enums::Op_Less},      {"<=", Enums::Op_LessEqual}, {"=", Enums::Op_Equal},
    {"!=", Enums::Op_NotEqual},
};

QFont interfaceFont(windowHost *window, const QWidget *widget)
{
    return window ? window->GetFont() : widget->font();
}
} // namespace

ctrlFilterNumber::ctrlFilterNumber(QWidget *parent, int fid, windowHost *window)
    : QWidget(parent), fid(fid), ui(new Ui_ctrlFilterNumber), mainWindow(window)
{
    ui->setupUi(this);
    ui->labelNumberAnd->setText(Translator::Tr(QStringLiteral("and")));
    for (QDoubleSpinBox *spin : {ui->spinNumberFirst, ui->spinNumberSecond})
        spin->setRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    fillOperators(ui->boxNumberCondFirst);
    fillOperators(ui->boxNumberCondSecond);

    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 0;
    const int margin = useful ? useful->Density() : 0;
    const QFontMetrics metrics(interfaceFont(mainWindow, this));
    baseWidth = metrics.horizontalAdvance(QStringLiteral("00")) + unit / 3 + 2 * margin;
    ui->spinNumberFirst->setFixedWidth(baseWidth);
    ui->spinNumberSecond->setFixedWidth(baseWidth);
    const int iconWidth = useful ? useful->IconSize().width() : 0;
    if (iconWidth > 0) {
        ui->boxNumberCondFirst->setMinimumWidth(4 * iconWidth);
        ui->boxNumberCondSecond->setMinimumWidth(4 * iconWidth);
    }

    connect(ui->boxNumberCondFirst, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ctrlFilterNumber::condFirstChanged);
    connect(ui->boxNumberCondSecond, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ctrlFilterNumber::condSecondChanged);
    connect(ui->spinNumberFirst, &QDoubleSpinBox::textChanged, this,
            &ctrlFilterNumber::value1Changed);
    connect(ui->spinNumberSecond, &QDoubleSpinBox::textChanged, this,
            &ctrlFilterNumber::value2Changed);
}

ctrlFilterNumber::~ctrlFilterNumber()
{
    delete ui;
}

void ctrlFilterNumber::fillOperators(QComboBox *box)
{
    for (const operatorItem &item : Operators)
        box->addItem(QString::fromLatin1(item.text), int(item.operand));
}

void ctrlFilterNumber::preset(QComboBox *box, QDoubleSpinBox *spin, Enums::FormulaOperand operand,
                              int value)
{
    const int index = box->findData(int(operand));
    if (index < 0)
        return;
    box->setCurrentIndex(index);
    spin->setValue(value);
}

void ctrlFilterNumber::Init(Enums::FormulaOperand first, int firstValue,
                            Enums::FormulaOperand second, int secondValue)
{
    preset(ui->boxNumberCondFirst, ui->spinNumberFirst, first, firstValue);
    preset(ui->boxNumberCondSecond, ui->spinNumberSecond, second, secondValue);
}

void ctrlFilterNumber::Clear()
{
    ui->boxNumberCondFirst->setCurrentIndex(0);
    ui->boxNumberCondSecond->setCurrentIndex(0);
    for (QDoubleSpinBox *spin : {ui->spinNumberFirst, ui->spinNumberSecond}) {
        // clear() empties the text only; the old number would still be read.
        spin->setValue(0);
        spin->clear();
        spin->setFixedWidth(baseWidth);
    }
}

QString ctrlFilterNumber::condition(const QComboBox *box, const QDoubleSpinBox *spin, bool request)
{
    const QString op = box->currentText().trimmed();
    // An empty box is no number, whatever value the spin box still holds.
    if (op.isEmpty() || spin->cleanText().trimmed().isEmpty())
        return QString();
    // Whole numbers in plain digits: no decimals, no group separators, whatever the locale.
    const QString number = QString::number(spin->value(), 'f', 0);
    return request ? op + number : number;
}

QString ctrlFilterNumber::GetValue1(bool request) const
{
    return condition(ui->boxNumberCondFirst, ui->spinNumberFirst, request);
}

QString ctrlFilterNumber::GetValue2(bool request) const
{
    return condition(ui->boxNumberCondSecond, ui->spinNumberSecond, request);
}

void ctrlFilterNumber::condFirstChanged(int idx)
{
    ui->spinNumberFirst->setReadOnly(idx == 0);
}

void ctrlFilterNumber::condSecondChanged(int idx)
{
    ui->spinNumberSecond->setReadOnly(idx == 0);
}

void ctrlFilterNumber::fitToText(QDoubleSpinBox *spin, const QString &text)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 0;
    const QFontMetrics metrics(interfaceFont(mainWindow, this));
    spin->setFixedWidth(metrics.horizontalAdvance(text) + unit);
}

void ctrlFilterNumber::value1Changed(const QString &text)
{
    fitToText(ui->spinNumberFirst, text);
}

void ctrlFilterNumber::value2Changed(const QString &text)
{
    fitToText(ui->spinNumberSecond, text);
}
