#include "widgets/ctrlcombi.h"

#include "ui_ctrlcombi.h"
#include "widgets/multibox.h"

ctrlCombi::ctrlCombi(QWidget *parent, int fid, const QStringList &variants, bool host)
    : QWidget(parent), fid(fid), ui(new Ui_ctrlCombi), host(host), box(new MultiBox)
{
    ui->setupUi(this);
    box->addItems(variants);
    ui->horizontalLayout->addWidget(box);
    connect(box, &MultiBox::Changed, this, &ctrlCombi::CombiChanged);
}

ctrlCombi::~ctrlCombi()
{
    delete ui;
}

void ctrlCombi::SetValue(const QString &stored)
{
    QString text = stored;
    text.replace(QStringLiteral("##"), QStringLiteral(", "));
    text.remove(QLatin1Char('#'));
    box->setCheckedItems(text.split(QStringLiteral(", "), Qt::SkipEmptyParts));
}

QString ctrlCombi::GetValueForDB() const
{
    const QStringList checked = box->getCheckedItems();
    if (checked.isEmpty())
        return QString();
    return QLatin1Char('#') + checked.join(QStringLiteral("##")) + QLatin1Char('#');
}

QString ctrlCombi::GetDisplayValue() const
{
    const QStringList checked = box->getCheckedItems();
    return checked.isEmpty() ? QString() : checked.join(QStringLiteral(", "));
}

void ctrlCombi::Clear()
{
    box->setCheckedItems(QStringList());
}

void ctrlCombi::SetCombination(const QStringList &items)
{
    box->setCheckedItems(items);
    emit CombiChanged(items.join(QStringLiteral(", ")));
}
