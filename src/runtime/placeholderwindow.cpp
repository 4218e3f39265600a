#include "runtime/placeholderwindow.h"

#include "core/str.h"
#include "core/translator.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// The position filter of a list request: the page that holds the record.
constexpr int PositionKey = 100;
} // namespace

placeholderWindow::placeholderWindow(windowHost *host, const omObject *object, const omForm *form,
                                     QWidget *parent)
    : workWindow(parent), m_host(host), m_title(new QLabel(this)), m_list(new QListWidget(this))
{
    if (form) {
        setObjectName(QStringLiteral("viewForm_%1").arg(form->id));
        m_title->setText(form->name);
    } else if (object) {
        setObjectName(QStringLiteral("formSdi_%1").arg(object->id));
        m_title->setText(object->name);
    }
    if (object) {
        m_objectId = object->id;
        m_firstFieldId = omObject::GetFirstFid(object);
    }
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_list->setObjectName(QStringLiteral("listRecords"));
    m_list->setVisible(m_objectId >= 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);
}

void placeholderWindow::LoadData(int rIdToSel, bool warnOnNavFail)
{
    if (m_objectId < 0)
        return;
    m_wanted = rIdToSel;
    m_warn = warnOnNavFail;
    const QString table = QStringLiteral("t%1").arg(m_objectId);
    // The record id leads every row.
    QString columns = QStringLiteral("%1||.0").arg(m_objectId);
    if (m_firstFieldId >= 0)
        columns += Str::Sep3() + QStringLiteral("%1||.%2").arg(m_objectId).arg(m_firstFieldId);
    const QString position =
        rIdToSel < 0 ? QString() : QStringLiteral("%1||,%2||.").arg(PositionKey).arg(rIdToSel);
    const QString paging = QStringLiteral("%1||,0").arg(qMax(1, m_host->PageSize()));
    const QStringList request{QString::number(m_objectId),
                              QStringLiteral("L"),
                              table,
                              columns,
                              position,
                              paging,
                              QString()};
    emit RequestData(Enums::RC_List, request.join(Str::Sep2()).toUtf8());
}

void placeholderWindow::Clear()
{
    m_list->clear();
}

int placeholderWindow::CurrentRecordId() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void placeholderWindow::HandleAnswer(int code, const QByteArray &data)
{
    if (code == Enums::RC_ChangeNotice && data.isEmpty()) {
        LoadData(CurrentRecordId(), false);
        return;
    }
    if (code != Enums::RC_List)
        return;
    m_host->ResetWaitUrgentCode();
    showRows(QString::fromUtf8(data).split(Str::Sep1()).value(0));
}

void placeholderWindow::showRows(const QString &answer)
{
    m_list->clear();
    const QStringList parts = answer.split(Str::Sep2());
    const QStringList rows = parts.value(4).split(Str::Sep3(), Qt::SkipEmptyParts);
    QListWidgetItem *selected = nullptr;
    for (const QString &row : rows) {
        const QStringList cells = row.split(Str::Sep4());
        auto *item = new QListWidgetItem(cells.mid(1).join(QStringLiteral(", ")), m_list);
        const int id = cells.value(0).toInt();
        item->setData(Qt::UserRole, id);
        if (!selected || id == m_wanted)
            selected = item;
    }
    if (selected)
        m_list->setCurrentItem(selected);
    const bool missed = m_wanted >= 0 && (!selected || CurrentRecordId() != m_wanted);
    if (missed && m_warn)
        m_host->Error(Translator::Tr(QStringLiteral("Record not found")), this);
}

void placeholderWindow::AfterAddEdit(bool, int, int rIdToSel)
{
    LoadData(rIdToSel < 0 ? CurrentRecordId() : rIdToSel, false);
}

void placeholderWindow::cancelModal(int, int)
{
    LoadData(CurrentRecordId(), false);
}
