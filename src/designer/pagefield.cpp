#include "designer/pagefield.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"

#include <QFormLayout>
#include <QLineEdit>

pageField::pageField(QWidget *parent)
    : QWidget(parent), editName(new QLineEdit(this)), editPrefix(new QLineEdit(this)),
      editTooltip(new QLineEdit(this))
{
    editName->setObjectName(QStringLiteral("editName"));
    editPrefix->setObjectName(QStringLiteral("editPrefix"));
    editTooltip->setObjectName(QStringLiteral("editTooltip"));
    auto *layout = new QFormLayout(this);
    layout->addRow(Translator::Tr(QStringLiteral("Prefix")), editPrefix);
    layout->addRow(Translator::Tr(QStringLiteral("Name")), editName);
    layout->addRow(Translator::Tr(QStringLiteral("Tooltip")), editTooltip);
    connect(editName, &QLineEdit::textEdited, this, &pageField::nameEdited);
    connect(editPrefix, &QLineEdit::textEdited, this,
            [this](const QString &prefix) { emit PrefixEdited(editName, prefix); });
    connect(editTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
}

void pageField::SetObject(omObject *, sdiObjects *, QStringList existing)
{
    existingNames = std::move(existing);
}

void pageField::Load(omField *loaded, QStringList)
{
    field = loaded;
    existingNames.removeOne(field->PrefixedName());
    editPrefix->setText(field->prefix);
    editName->setText(field->name);
    editTooltip->setText(field->tooltip);
}

void pageField::nameEdited(const QString &name)
{
    const QString simple = name.simplified();
    const bool wrong = simple.isEmpty() || existingNames.contains(field->prefix + simple);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(editName, wrong);
    emit FieldNameEdited(name);
}
