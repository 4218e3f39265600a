#include "runtime/link/avdetail.h"

#include "core/str.h"
#include "core/translator.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

avDetail::avDetail(windowHost *host, const omFormLink *form, const omObject *object,
                   QWidget *parent)
    : QWidget(parent), m_host(host), m_object(object), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("avDetail"));
    m_tabs->setObjectName(QStringLiteral("tabs_Detail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    if (!form || !object)
        return;
    const QStringList titles = omObject::GetDetailTabs(object);
    for (int tab : form->tabs) {
        QFormLayout *rows = nullptr;
        for (omField *field : object->fields) {
            if (field->tab != tab || field->display == Enums::FD_Hidden ||
                field->type == Enums::FT_Hint || !omField::CanBeInDetail(field->type))
                continue;
            const QString request =
                host ? host->GetFieldRequest(const_cast<omObject *>(object), field, QString())
                     : QString();
            if (request.isEmpty())
                continue;
            if (!rows) {
                auto *scroll = new QScrollArea(m_tabs);
                scroll->setWidgetResizable(true);
                scroll->setFrameShape(QFrame::NoFrame);
                auto *page = new QWidget(scroll);
                rows = new QFormLayout(page);
                scroll->setWidget(page);
                const QString title = titles.value(tab - 1);
                m_tabs->addTab(scroll, title.isEmpty()
                                           ? Translator::Tr(QStringLiteral("Tab %1")).arg(tab)
                                           : title);
                m_tabNumbers << tab;
            }
            auto *value = new QLabel(rows->parentWidget());
            value->setObjectName(QStringLiteral("detailValue_%1").arg(field->id));
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setWordWrap(true);
            rows->addRow(field->name, value);
            m_fields << field;
            m_values << value;
            fieldRequests << request;
        }
    }
}

int avDetail::GetTabsCount() const
{
    return m_tabs->count();
}

int avDetail::GetCurrentTab() const
{
    return m_tabNumbers.value(m_tabs->currentIndex(), 0);
}

void avDetail::FillData(const QByteArray &cells)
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

void avDetail::Clear()
{
    for (QLabel *value : qAsConst(m_values))
        value->clear();
}
