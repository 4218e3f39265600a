#include "runtime/sdi/areadetail.h"

#include "core/str.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

areaDetail::areaDetail(windowHost *host, const omObject *object, QWidget *parent)
    : QWidget(parent), m_host(host), m_object(object)
{
    setObjectName(QStringLiteral("areaDetail"));
    objId = object->id;
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    auto *form = new QFormLayout(page);
    scroll->setWidget(page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    for (omField *field : object->fields) {
        // Labels and SMS fields have no column to read, nor have the types the detail panel
        // never shows (Hint, Paint, Condition, Group): the engine refuses the whole request.
        if (!omField::CanBeInDetail(field->type) || field->type == Enums::FT_Label ||
            field->type == Enums::FT_SMS)
            continue;
        const QString request =
            host ? host->GetFieldRequest(const_cast<omObject *>(object), field, QString())
                 : QString();
        if (request.isEmpty())
            continue;
        auto *value = new QLabel(page);
        value->setObjectName(QStringLiteral("detailValue_%1").arg(field->id));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        form->addRow(field->name, value);
        m_fields << field;
        m_values << value;
        fieldRequests << request;
    }
}

void areaDetail::FillData(const QByteArray &cells)
{
    const QStringList texts = QString::fromUtf8(cells).split(Str::Sep4());
    if (cells.isEmpty() || texts.size() != m_values.size()) {
        Clear();
        return;
    }
    for (int i = 0; i < m_values.size(); ++i) {
        const QString text = m_host ? m_host->GetFormattedValueForField(
                                          texts.at(i), m_object, m_fields.at(i), false, false)
                                    : texts.at(i);
        m_values.at(i)->setText(text);
    }
}

void areaDetail::Clear()
{
    for (QLabel *value : qAsConst(m_values))
        value->clear();
}

void areaDetail::HandleSMSData(const QString &answer)
{
    if (dialogSMS)
        QMetaObject::invokeMethod(dialogSMS, "HandleSMSData", Q_ARG(QString, answer));
}

void areaDetail::CloseDialogSMS()
{
    if (dialogSMS)
        dialogSMS->close();
}
