#include "widgets/formmodalpage.h"

#include <QBoxLayout>
#include <QSpacerItem>
#include <QVariant>

namespace {
// The text after the first "_", or empty.
QString idPart(const QString &name)
{
    const int at = name.indexOf(QLatin1Char('_'));
    return at < 0 ? QString() : name.mid(at + 1);
}

bool holdsLabel(const QList<Enums::FieldType> &types)
{
    return types.contains(Enums::FT_Label);
}

const char *const ParkedStyle = "parkedStyleSheet";
} // namespace

formModalPage::formModalPage(QWidget *parent) : QWidget(parent), rows(new QVBoxLayout(this))
{
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
}

void formModalPage::AddWidget(QWidget *widget)
{
    rows->addWidget(widget, 0);
}

void formModalPage::AddItem(QLayoutItem *item)
{
    rows->addItem(item);
    if (QSpacerItem *spacer = item->spacerItem())
        endSpacer = spacer;
}

QBoxLayout *formModalPage::rowLayout(int row) const
{
    QLayoutItem *item = rows->itemAt(row);
    QWidget *widget = item ? item->widget() : nullptr;
    return widget ? qobject_cast<QBoxLayout *>(widget->layout()) : nullptr;
}

void formModalPage::AddStretchToPrevRow(const QList<Enums::FieldType> &types)
{
    AddStretchAt(rows->count() - 1, types);
}

void formModalPage::AddStretchAt(int row, const QList<Enums::FieldType> &types)
{
    if (QBoxLayout *rowBox = rowLayout(row))
        rowBox->addStretch(holdsLabel(types) ? 0 : 1);
}

void formModalPage::RemoveStretchAt(int row)
{
    QBoxLayout *rowBox = rowLayout(row);
    if (!rowBox || rowBox->count() == 0)
        return;
    QLayoutItem *last = rowBox->itemAt(rowBox->count() - 1);
    if (!last->spacerItem())
        return;
    delete rowBox->takeAt(rowBox->count() - 1);
}

void formModalPage::SetupPrevRow(const QList<bool> &flags)
{
    QBoxLayout *rowBox = rowLayout(rows->count() - 1);
    if (!rowBox || rowBox->count() != flags.size())
        return;
    for (int i = 0; i < flags.size(); ++i)
        rowBox->setStretch(i, flags.at(i) ? 1 : 0);
    if (!flags.contains(true) && !flags.isEmpty())
        rowBox->setStretch(flags.size() - 1, 1);
}

QWidget *formModalPage::FindControl(const QString &id) const
{
    for (int row = 0; row < rows->count(); ++row) {
        QLayoutItem *rowItem = rows->itemAt(row);
        QWidget *rowWidget = rowItem ? rowItem->widget() : nullptr;
        if (!rowWidget || !rowWidget->layout())
            continue;
        const QString rowName = rowWidget->objectName();
        if (rowName == QLatin1String("sep") || rowName == QLatin1String("sep_bold") ||
            rowName == QLatin1String("label"))
            continue;
        QLayout *rowBox = rowWidget->layout();
        for (int i = 0; i < rowBox->count(); ++i) {
            QWidget *fieldWidget = rowBox->itemAt(i)->widget();
            if (!fieldWidget || idPart(fieldWidget->objectName()) != id)
                continue;
            const QList<QWidget *> children =
                fieldWidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            for (QWidget *child : children) {
                if (idPart(child->objectName()) == id)
                    return child;
            }
        }
    }
    return nullptr;
}

bool formModalPage::IsControl(const QWidget *control, const QString &id) const
{
    const QWidget *fieldWidget = control ? control->parentWidget() : nullptr;
    const QWidget *rowWidget = fieldWidget ? fieldWidget->parentWidget() : nullptr;
    if (!rowWidget || rowWidget->parentWidget() != this || !rowWidget->layout() ||
        rows->indexOf(const_cast<QWidget *>(rowWidget)) < 0)
        return false;
    const QString rowName = rowWidget->objectName();
    return rowName != QLatin1String("sep") && rowName != QLatin1String("sep_bold") &&
           rowName != QLatin1String("label") && idPart(fieldWidget->objectName()) == id &&
           idPart(control->objectName()) == id;
}

QWidget *formModalPage::FindFieldWidget(int fieldId) const
{
    return findChild<QWidget *>(QStringLiteral("FieldWidget_%1").arg(fieldId));
}

void formModalPage::HideField(QWidget *fieldWidget, bool hide)
{
    if (!fieldWidget)
        return;
    if (hide) {
        if (!fieldWidget->property(ParkedStyle).isValid())
            fieldWidget->setProperty(ParkedStyle, fieldWidget->styleSheet());
        fieldWidget->setStyleSheet(QString());
        fieldWidget->setFixedSize(0, 0);
        fieldWidget->hide();
        return;
    }
    fieldWidget->setMinimumSize(0, 0);
    fieldWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QVariant parked = fieldWidget->property(ParkedStyle);
    if (parked.isValid()) {
        fieldWidget->setStyleSheet(parked.toString());
        fieldWidget->setProperty(ParkedStyle, QVariant());
    }
    fieldWidget->show();
}

void formModalPage::SetFieldStyleSheet(QWidget *fieldWidget, const QString &styleSheet)
{
    if (!fieldWidget)
        return;
    if (fieldWidget->property(ParkedStyle).isValid())
        fieldWidget->setProperty(ParkedStyle, styleSheet);
    else
        fieldWidget->setStyleSheet(styleSheet);
}

void formModalPage::StretchSpacer(bool expand)
{
    if (!endSpacer)
        return;
    endSpacer->changeSize(20, expand ? 20 : 0, QSizePolicy::Minimum,
                          expand ? QSizePolicy::Expanding : QSizePolicy::Minimum);
    rows->invalidate();
}
