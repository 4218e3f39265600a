#include "designer/pagepending.h"

#include "core/translator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

pagePending::pagePending(Enums::FieldType type, QWidget *parent) : pageField(type, parent)
{
    commonRows rows;
    rows.name = new QLineEdit(this);
    rows.name->setObjectName(QStringLiteral("editPendingName"));
    rows.name->setAccessibleName(QStringLiteral("last"));
    rows.prefix = new QLineEdit(this);
    rows.prefix->setObjectName(QStringLiteral("editPendingPrefix"));
    rows.prefix->setAccessibleName(QStringLiteral("first"));
    rows.prefix->setMaxLength(10);
    rows.tooltip = new QLineEdit(this);
    rows.tooltip->setObjectName(QStringLiteral("editPendingTooltip"));
    auto *name = new QHBoxLayout;
    name->setSpacing(0);
    name->addWidget(rows.prefix);
    name->addWidget(rows.name);
    auto *layout = new QFormLayout(this);
    layout->addRow(Translator::Tr(QStringLiteral("Name")), name);
    layout->addRow(Translator::Tr(QStringLiteral("Tooltip")), rows.tooltip);
    setCommonRows(rows);
}

void pagePending::Load(omField *field, QStringList)
{
    loadCommonTop(field);
}
