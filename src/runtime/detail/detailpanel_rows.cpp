// The rows of the detail pages: registration of each placed field, the SMS fields' checks,
// the extra values that Group conditions need and the caption widths.
#include "runtime/detail/detailpanel.h"

#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omgroupfield.h"
#include "model/omlabelfield.h"
#include "model/omobject.h"
#include "model/omsmsfield.h"
#include "runtime/fieldlabel.h"
#include "widgets/windowhost.h"

#include <QHBoxLayout>
#include <QLabel>

void detailPanel::fillRowWidget(QWidget *row, omField *field, int tabIndex, bool newRow)
{
    if (field->group != -1) {
        if (auto *group = dynamic_cast<omGroupField *>(fieldById(field->group))) {
            groups.insert(group->id, group);
            groupMembers.insert(group->id, field->id);
        }
    }
    const bool label = field->type == Enums::FT_Label;
    const bool sms = field->type == Enums::FT_SMS;
    QString request;
    if (!label && !sms) {
        request = host ? host->GetFieldRequest(const_cast<omObject *>(object), field, QString())
                       : QString();
        if (request.isEmpty())
            return;
    }
    QWidget *fieldWidget = nullptr;
    if (row) {
        if (!row->layout()) {
            auto *rowBox = new QHBoxLayout(row);
            rowBox->setSpacing(0);
            rowBox->setContentsMargins(0, 0, 0, 0);
        }
        fieldWidget = new QWidget(this);
        fieldWidget->setObjectName(QStringLiteral("FieldWidget_%1").arg(field->id));
        auto *box = new QHBoxLayout(fieldWidget);
        box->setSpacing(0);
        box->setContentsMargins(1, 1, 1, 1);
        if (label) {
            QLabel *text =
                fieldLabel::Create(this, field->name, static_cast<omLabelField *>(field)->color,
                                   QStringLiteral("ll_"));
            box->addWidget(text, 1);
            static_cast<QBoxLayout *>(row->layout())->addWidget(fieldWidget, 1);
            text->setMinimumWidth(10);
            return;
        }
        if (field->type != Enums::FT_File) {
            auto *caption = new QLabel(field->name, fieldWidget);
            caption->setObjectName(
                QStringLiteral("QLabel__%1__%2").arg(int(field->type)).arg(field->id));
            box->addWidget(caption, 0);
            if (newRow)
                rowCaptions.insert(tabIndex, caption);
        }
    }
    if (sms) {
        if (validateSMSField(field))
            smsTexts.insert(static_cast<omSMSField *>(field)->textFid, field->id);
    } else {
        requestedFields << field->id;
        fieldRequests << request;
        if (field->type == Enums::FT_Object) {
            const QStringList parts = request.split(Str::Sep4(), Qt::SkipEmptyParts);
            if (parts.size() > 1) {
                linkRequestIds << field->id;
                linkRequests << parts.first();
            }
        }
    }
    if (field->type == Enums::FT_File) {
        fileFields << field->id;
        // Row i of the tab's file list stands for the tab's i-th File field.
        if (host && host->CanWorkWithFiles()) {
            createListWidgetFiles(tabIndex);
            tabFileFields[tabIndex] << field->id;
        }
        return;
    }
    QWidget *control = createFieldControl(field);
    if (fieldWidget) {
        if (control)
            fieldWidget->layout()->addWidget(control);
        static_cast<QBoxLayout *>(row->layout())->addWidget(fieldWidget, 0);
    } else if (control) {
        control->deleteLater();
    }
}

bool detailPanel::validateSMSField(omField *field)
{
    auto *sms = static_cast<omSMSField *>(field);
    auto known = [this](QString name) { return smsCatalogue && smsCatalogue->IndexOf(name) >= 0; };
    auto stripped = [](QString text) {
        return text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    };
    const QString notSet = Translator::Tr(QStringLiteral("Field \"%1\" not set."));
    QStringList entries;
    if (!fieldById(sms->textFid))
        entries << notSet.arg(Translator::Tr(QStringLiteral("Text")));
    if (!known(stripped(sms->phoneSource)))
        entries << notSet.arg(Translator::Tr(QStringLiteral("Phone")));
    const QString gateway = stripped(sms->gatewaySource);
    if (!known(QStringLiteral("%1.%2").arg(gateway, Translator::Tr(QStringLiteral("Name")))) ||
        !known(QStringLiteral("%1.%2").arg(gateway, Translator::Tr(QStringLiteral("Parameters")))))
        entries << notSet.arg(Translator::Tr(QStringLiteral("Gateway")));
    if (entries.isEmpty())
        return true;
    if (host)
        host->msgBox(QStringLiteral("%1: %2").arg(sms->PrefixedName(), entries.join('\n')),
                     Enums::MT_Error, nullptr);
    return false;
}

void detailPanel::collectExtraValues(const QList<omField *> &groupFields)
{
    if (!groupCatalogue || !host)
        return;
    for (omField *field : groupFields) {
        auto *group = dynamic_cast<omGroupField *>(field);
        if (!group || (group->hideCondition.isEmpty() && group->bgCondition.isEmpty()))
            continue;
        const QStringList conditions = omObject::GetConditionsList(group->hideCondition) +
                                       omObject::GetConditionsList(group->bgCondition);
        for (const QString &condition : conditions) {
            const QString operand = omObject::GetFieldOperandValue(condition, true).value(0);
            const int index = groupCatalogue->IndexOf(operand);
            if (index < 0)
                continue;
            const QPair<int, int> ids = groupCatalogue->ids.value(index);
            omField *named = groupCatalogue->fields.value(index);
            if (ids.first == objId) {
                omField *own = omObject::FindFieldByPrefixedName(object, operand);
                if (!own || requestedFields.contains(own->id))
                    continue;
                const QString item =
                    host->GetFieldRequest(const_cast<omObject *>(object), own, QString());
                if (item.isEmpty())
                    continue;
                extraKeys << linkFieldInfo{-1, objId, own->id};
                extraRequests << item;
                continue;
            }
            omField *link = nullptr;
            for (omField *candidate : object->fields) {
                if (candidate->type == Enums::FT_Object &&
                    operand.startsWith(candidate->PrefixedName() + QLatin1Char('.'))) {
                    link = candidate;
                    break;
                }
            }
            omObject *linked = host->FindObj(ids.first);
            if (!link || !linked || !named)
                continue;
            const linkFieldInfo key{link->id, ids.first, ids.second};
            if (extraKeys.contains(key))
                continue;
            QStringList parts =
                host->GetFieldRequest(const_cast<omObject *>(object), link, QString())
                    .split(Str::Sep4(), Qt::SkipEmptyParts);
            if (!parts.isEmpty())
                parts.removeLast();
            parts << host->GetFieldRequest(linked, named, QString())
                         .split(Str::Sep4(), Qt::SkipEmptyParts);
            extraKeys << key;
            extraRequests << parts.join(Str::Sep4());
        }
    }
}

void detailPanel::collectSMSSources()
{
    if (!host)
        return;
    for (auto it = smsTexts.cbegin(); it != smsTexts.cend(); ++it) {
        if (requestedFields.contains(it.key()))
            continue;
        omField *text = fieldById(it.key());
        if (!text)
            continue;
        smsSourceFields << it.key();
        smsSourceRequests << host->GetFieldRequest(const_cast<omObject *>(object), text, QString());
    }
}

void detailPanel::updateLabelWidthes()
{
    const QList<int> tabIndexes = rowCaptions.uniqueKeys();
    for (int tab : tabIndexes) {
        const QList<QLabel *> captions = rowCaptions.values(tab);
        int width = 0;
        for (QLabel *caption : captions) {
            caption->adjustSize();
            width = qMax(width, caption->width());
        }
        for (QLabel *caption : captions)
            caption->setFixedWidth(width);
    }
}
