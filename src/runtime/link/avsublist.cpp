#include "runtime/link/avsublist.h"

#include "core/translator.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "runtime/listanswer.h"
#include "widgets/paintdelegate.h"
#include "widgets/windowhost.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {
constexpr int RecIdRole = Qt::UserRole;
} // namespace

avSublist::avSublist(windowHost *host, int relation, const omObject *listed, int objId, bool manage,
                     QWidget *parent)
    : QWidget(parent), relation(relation), objId(objId), host(host), listed(listed),
      m_manage(manage), m_table(new QTableView(this)), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("avSublist_%1").arg(listed ? listed->id : -1));
    listedObjId = listed ? listed->id : -1;
    singleFile = omObject::IsSingleFileObject(listed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (manage) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(0);
        const auto add = [&](const QString &name, const QString &text, const QString &icon,
                             const std::function<void()> &action) {
            auto *button = new QToolButton(this);
            button->setObjectName(name);
            button->setText(Translator::Tr(text));
            button->setIcon(QIcon(icon));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QToolButton::clicked, this, action);
            buttons->addWidget(button);
            m_buttons << button;
        };
        add(QStringLiteral("btn_Create"), QStringLiteral("Create"),
            QStringLiteral(":/tool/img/tool/add.png"), [this] { create(); });
        add(QStringLiteral("btn_Edit"), QStringLiteral("Edit"),
            QStringLiteral(":/ctrl/img/ctrl/edit.png"), [this] { edit(); });
        add(QStringLiteral("btn_Delete"), QStringLiteral("Delete"),
            QStringLiteral(":/tool/img/tool/cancel.png"), [this] {
                if (recId != -1)
                    emit DeleteRecord(listedObjId, recId);
            });
        buttons->addStretch();
        layout->addLayout(buttons);
    }
    m_table->setObjectName(QStringLiteral("tbl_Sublist"));
    m_table->setModel(m_model);
    // Drawn as the form's own list draws its rows, selected ones included.
    m_table->setItemDelegate(new PaintDelegate(m_table));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->installEventFilter(this);
    layout->addWidget(m_table);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &avSublist::currentRowChanged);
    connect(m_table, &QTableView::doubleClicked, this, [this] {
        if (m_manage && recId != -1)
            emit DoubleClick(listedObjId, recId);
    });
}

void avSublist::addColumn(omField *field)
{
    if (singleFile || !host || !listed)
        return;
    const QString request = host->GetFieldRequest(const_cast<omObject *>(listed), field, QString());
    if (request.isEmpty())
        return;
    m_fields << field;
    colRequests << request;
    m_model->setColumnCount(m_fields.size());
    m_model->setHeaderData(m_fields.size() - 1, Qt::Horizontal, field->name);
}

void avSublist::HandleAnswer(int, const QString &) {}

void avSublist::FillData(const QString &part, int rIdToSel)
{
    const listAnswer answer =
        listAnswer::Parse(part, QStringLiteral("SL.%1").arg(listedObjId), false);
    m_model->removeRows(0, m_model->rowCount());
    recId = -1;
    if (!answer.valid)
        return;
    int selected = 0;
    for (const QString &line : answer.rows) {
        const QStringList cells = listAnswer::Cells(line);
        QList<QStandardItem *> items;
        for (int column = 0; column < m_fields.size(); ++column) {
            const QString value = cells.value(column + 1);
            auto *item =
                new QStandardItem(host ? host->GetFormattedValueForField(
                                             value, listed, m_fields.at(column), false, false)
                                       : value);
            item->setData(cells.value(0).toInt(), RecIdRole);
            items << item;
        }
        if (items.isEmpty()) {
            auto *item = new QStandardItem(cells.value(0));
            item->setData(cells.value(0).toInt(), RecIdRole);
            items << item;
        }
        if (cells.value(0).toInt() == rIdToSel)
            selected = m_model->rowCount();
        m_model->appendRow(items);
    }
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(selected, 0));
}

void avSublist::currentRowChanged()
{
    recId = m_table->currentIndex().data(RecIdRole).toInt();
    if (!m_table->currentIndex().isValid())
        recId = -1;
}

bool avSublist::IsEmpty() const
{
    return m_model->rowCount() == 0;
}

void avSublist::Clear()
{
    m_model->removeRows(0, m_model->rowCount());
    recId = -1;
}

void avSublist::EnableControlButtons(bool enable)
{
    for (QToolButton *button : qAsConst(m_buttons))
        button->setEnabled(enable);
}

QString avSublist::GetFirstFidValue() const
{
    const int row = m_table->currentIndex().row();
    for (int column = 0; row >= 0 && column < m_model->columnCount(); ++column) {
        const QString text = m_model->index(row, column).data().toString();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString avSublist::GetPagingStr() const
{
    return QString();
}

QString avSublist::GetSortStr() const
{
    return QString();
}

bool avSublist::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress && m_manage &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && recId != -1) {
        emit DeleteRecord(listedObjId, recId);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
