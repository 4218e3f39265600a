#include "widgets/ctrltotal.h"

#include "formulas/usefulfunctions.h"
#include "ui_ctrltotal.h"

ctrlTotal::ctrlTotal(const QString &key, const QString &caption, const QString &suffix,
                     int decimals, int width, QWidget *parent)
    : QWidget(parent), ui(new Ui_ctrlTotal), m_key(key), m_decimals(decimals)
{
    ui->setupUi(this);
    ui->labelName->setText(caption);
    ui->labelSuffix->setText(suffix);
    if (suffix.isEmpty())
        ui->labelSuffix->setFixedWidth(0);
    ui->editValue->setFixedWidth(width);
}

ctrlTotal::~ctrlTotal()
{
    delete ui;
}

void ctrlTotal::Clear()
{
    m_value.clear();
    ui->editValue->clear();
}

void ctrlTotal::SetValue(const QString &text)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QLocale locale = useful ? useful->SystemLocale() : QLocale::system();
    m_value = text;
    m_value.replace(QLatin1Char('.'), locale.decimalPoint());
    ui->editValue->setText(text);
}

void ctrlTotal::SetWidth(int width)
{
    ui->editValue->setFixedWidth(width);
}

QString ctrlTotal::Text() const
{
    return ui->editValue->text();
}
