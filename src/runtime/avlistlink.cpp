#include "runtime/avlistlink.h"
#include "runtime/modaldocuments.h"

#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinktotalfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/formpagerequest.h"
#include "runtime/listshared.h"
#include "runtime/listtotals.h"
#include "runtime/totalsbar.h"
#include "ui_arealistbase.h"
#include "widgets/ctrltotal.h"
#include "widgets/smartcontextmenu.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int IdsRole = Qt::UserRole;

QList<int> listedFieldIds(const omFormLink *form)
{
    QList<int> ids;
    if (!form)
        return ids;
    for (const omFormLinkField *column : form->columns) {
        if (column->inList)
            ids << column->id;
    }
    return ids;
}

} // namespace

avListLink::avListLink(windowHost *host, omFormLink *form, const omObject *object,
                       QWidget *parent)
    : areaListBase(host, object, listedFieldIds(form), parent), m_form(form)
{
    setObjectName(QStringLiteral("avListLink"));
    acceptTotals = true;
    buildTotals();
    buildGotoActions();
    buildButtons();
    buildTable();
    SetupListTable();
    listObjectsAndForms();
}

void avListLink::listObjectsAndForms()
{
    // Object id 0 stands for the project's own objects and forms, which need no request.
    if (objId != 0 || !host())
        return;
    model()->SetColumns({Translator::Tr(QStringLiteral("Name"))},
                        {int(Qt::AlignLeft | Qt::AlignVCenter)}, {});
    QVector<listModel::Row> rows;
    const QList<int> order = host()->GetOrder();
    for (int id : order) {
        listModel::Row row;
        if (const omObject *element = id != 0 ? host()->FindObj(id) : nullptr)
            row.texts = {element->name};
        else if (const omForm *form = host()->FindForm(id))
            row.texts = {form->name};
        else
            continue;
        row.recId = id;
        row.complete = true;
        rows << row;
    }
    setPageCounts(rows.size(), rows.size(), 1);
    showPage(rows, -1, -1, false);
}

void avListLink::buildButtons()
{
    if (!m_form || colFieldIds.isEmpty())
        return;
    const bool card = !m_form->editTabs.isEmpty();
    if (card && m_form->buttons.contains(Enums::Btn_Create)) {
        m_create = addCreateButton();
        connect(m_create, &QToolButton::clicked, this,
                [this] { emit OpenModal(m_form->id, objId, -1, CardFirstTab, false, -1); });
    }
    if (card && m_form->buttons.contains(Enums::Btn_Edit)) {
        m_edit = addEditButton();
        connect(m_edit, &QToolButton::clicked, this, [this] {
            if (recId != -1)
                emit Edit(recId);
        });
    }
    addDocumentsButton(m_form);
    finishTopButtons();
    rowsChanged(false);
    if (m_form->buttons.contains(Enums::Btn_Delete))
        addDeleteAction();
}

void avListLink::buildTotals()
{
    m_totals = new totalsBar(this);
    ui->layoutTab->insertWidget(ui->layoutTab->indexOf(ui->tbl_List) + 1, m_totals);
    if (!m_form || !object())
        return;
    for (const omFormLinkField *column : m_form->columns) {
        const auto *total = qobject_cast<const omFormLinkTotalField *>(column);
        if (!total || !total->total || !column->inList)
            continue;
        const omField *field = omObject::FindField(object(), column->id);
        if (!field)
            continue;
        m_totals->AddCell(field->PrefixedName(), field->name, listTotals::Suffix(field),
                          listTotals::Decimals(field), columnOfField(column->id));
    }
}

void avListLink::buildGotoActions()
{
    if (!m_form || !object() || colFieldIds.isEmpty())
        return;
    for (const omFormLinkField *column : m_form->columns) {
        const auto *link = qobject_cast<const omFormLinkObjField *>(column);
        if (!link || link->gotoId == -1 || !omObject::FindField(object(), column->id))
            continue;
        if (!addGotoAction(column->id, link->gotoId, gotoFieldIds.size()))
            continue;
        gotoFieldIds << column->id;
        gotoRequests << CatalogueStep(objId, column->id);
    }
    trailingCells = gotoRequests.size();
}

void avListLink::buildTable()
{
    if (!m_form || m_form->view != 2 || !object())
        return;
    omField *date = omObject::FindField(object(), m_form->columnFid);
    omField *row = omObject::FindField(object(), m_form->rowFid);
    omField *value = omObject::FindField(object(), m_form->valueFid);
    if (date && row && value && host()) {
        auto *self = const_cast<omObject *>(object());
        tableFieldIds = {date->id, row->id, row->id, value->id};
        tableRequests = QStringList{CatalogueStep(objId, date->id), CatalogueStep(objId, row->id),
                                    host()->GetFieldRequest(self, row, QString()),
                                    host()->GetFieldRequest(self, value, QString())};
        if (tableRequests.contains(QString())) {
            tableFieldIds.clear();
            tableRequests.clear();
        }
    }
    m_tableTab = new QWidget(this);
    m_tableTab->setObjectName(QStringLiteral("tabTable"));
    auto *layout = new QVBoxLayout(m_tableTab);
    m_table = new QTableView(m_tableTab);
    m_table->setObjectName(QStringLiteral("tbl_Table"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setWordWrap(false);
    m_tableModel = new QStandardItemModel(this);
    m_table->setModel(m_tableModel);
    m_tableNote = new QLabel(m_tableTab);
    m_tableNote->setObjectName(QStringLiteral("labelTableNote"));
    m_tableNote->setWordWrap(true);
    m_tableNote->hide();
    layout->addWidget(m_tableNote);
    layout->addWidget(m_table);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &avListLink::tableCellChanged);
    connect(m_table, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { tableDoubleClicked(index.row(), index.column()); });
    connect(ui->tab_List, &QTabWidget::currentChanged, this, &avListLink::tabChanged);
}

void avListLink::SetupListTable()
{
    QTabWidget *tabs = ui->tab_List;
    if (!m_tableTab) {
        m_lastTab = tabs->currentWidget();
        return;
    }
    const bool both = m_form->groupValues;
    if (tabs->indexOf(m_tableTab) < 0) {
        tabs->insertTab(0, m_tableTab, QIcon(QStringLiteral(":/tool/img/tool/detail.png")),
                        m_form->name);
        tabs->setCurrentWidget(m_tableTab);
    }
    const int list = tabs->indexOf(ui->tabList);
    if (both && list < 0)
        tabs->insertTab(1, ui->tabList, QIcon(QStringLiteral(":/tool/img/tool/list.png")),
                        Translator::Tr(QStringLiteral("List")));
    else if (!both && list >= 0)
        tabs->removeTab(list);
    m_lastTab = tabs->currentWidget();
}

QString avListLink::GetCurrentCtrlCode() const
{
    if (!m_tableTab)
        return QStringLiteral("L");
    const bool listShown = ui->tab_List->indexOf(ui->tabList) >= 0;
    if (listShown && ui->tab_List->currentWidget() != m_tableTab)
        return QStringLiteral("L");
    return QStringLiteral("T");
}

QString avListLink::GetColObjRequest() const
{
    if (!m_form || !object())
        return QString();
    const auto *link =
        dynamic_cast<const omObjLinkField *>(omObject::FindField(object(), m_form->rowFid));
    if (!link)
        return QString();
    const omObject *linked = host() ? host()->FindObj(link->objectId) : nullptr;
    const omField *first = omObject::GetFirstField(linked);
    if (!first)
        return QString();
    return formPageRequest::RowObjectItem(linked->id, first->id, m_form->sortRowsAscending);
}

QString avListLink::GetRequest4UsualTotals() const
{
    QList<listTotals::Item> items;
    for (int i = 0; i < m_totals->Count(); ++i) {
        const omField *field =
            omObject::FindFieldByPrefixedName(object(), m_totals->Cell(i)->Key());
        if (field)
            items << listTotals::Item{field->id, m_totals->Cell(i)->Decimals(), false};
    }
    return listTotals::Request(items);
}

void avListLink::SetDateRange(int firstDay, int lastDay)
{
    m_firstDay = firstDay;
    m_lastDay = lastDay;
}

void avListLink::FillDataList(const QString &part, int rIdToSel, int fallbackRecId,
                              bool warnOnNavFail)
{
    FillData(part, rIdToSel, fallbackRecId, warnOnNavFail);
}

void avListLink::totalsRead(const QString &totals)
{
    m_totals->SetValues(listTotals::Split(totals));
    m_totals->FollowColumns(Table());
}

void avListLink::FillDataTable(const QString &part, int rIdToSel, bool warnOnNavFail)
{
    if (!m_table)
        return;
    QStringList headers;
    QStringList rows;
    QString totals;
    if (!dateTable::ParseAnswer(part, &headers, &rows, &totals))
        return;
    // The further columns of the request follow the table's own cells.
    for (QString &row : rows)
        row = row.split(Str::Sep4()).mid(0, dateTable::CellsPerRow).join(Str::Sep4());

    dateTable::Settings settings;
    omField *rowField = omObject::FindField(object(), m_form->rowFid);
    omField *valueField = omObject::FindField(object(), m_form->valueFid);
    settings.rowsByObject = rowField && rowField->type == Enums::FT_Object;
    settings.daysAscending = m_form->sortColumnsAscending;
    settings.rowsAscending = m_form->sortRowsAscending;
    settings.showEmptyDays = m_form->showEmptyColumns;
    settings.showEmptyRows = m_form->showEmptyRows;
    settings.firstDay = m_firstDay;
    settings.lastDay = m_lastDay;
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        settings.dayMonthFormat = useful->DayMonthFormat();
    windowHost *host = this->host();
    const omObject *object = this->object();
    if (host) {
        settings.rowText = [host, object, rowField](const QString &text) {
            return host->GetFormattedValueForField(text, object, rowField, false, false);
        };
        settings.valueText = [host, object, valueField](const QString &text) {
            return host->GetFormattedValueForField(text, object, valueField, false, false);
        };
    }
    m_dates.Build(settings, headers, rows);
    if (m_dates.cutFrom > 0) {
        const QDate from = QDate::fromJulianDay(m_dates.cutFrom);
        const usefulFunctions *useful = usefulFunctions::s_pInstance;
        const QString note = Translator::Tr(
            QStringLiteral("At most %1 days, from %2. Set the Date filter to see other days."));
        m_tableNote->setText(
            note.arg(dateTable::MaxDays)
                .arg(useful ? from.toString(useful->DateFormat()) : from.toString(Qt::ISODate)));
    }
    m_tableNote->setVisible(m_dates.cutFrom > 0);

    m_tableFilling = true;
    m_tableModel->clear();
    m_tableModel->setColumnCount(m_dates.days.size());
    m_tableModel->setRowCount(m_dates.rows.size());
    m_tableModel->setHorizontalHeaderLabels(m_dates.dayHeaders);
    QStringList rowHeaders;
    for (const dateTable::Row &row : qAsConst(m_dates.rows))
        rowHeaders << row.header;
    m_tableModel->setVerticalHeaderLabels(rowHeaders);
    for (int r = 0; r < m_dates.cells.size(); ++r) {
        for (int c = 0; c < m_dates.cells.at(r).size(); ++c) {
            const dateTable::Cell &cell = m_dates.cells.at(r).at(c);
            auto *item = new QStandardItem(cell.texts.join(Str::CommaSpace()));
            item->setData(cell.ids, IdsRole);
            m_tableModel->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
    QPair<int, int> at = m_dates.CellOf(QString::number(rIdToSel));
    if (at.first < 0 && !m_dates.cells.isEmpty() && !m_dates.days.isEmpty())
        at = qMakePair(0, 0);
    if (at.first >= 0)
        m_table->setCurrentIndex(m_tableModel->index(at.first, at.second));
    m_tableFilling = false;
    tableRefresh = false;
    m_totals->SetValues(listTotals::Split(totals));
    if (rIdToSel != -1 && m_dates.CellOf(QString::number(rIdToSel)).first < 0 && warnOnNavFail &&
        host)
        host->msgBox(Translator::Tr(QStringLiteral("Record is out of filter range.")),
                     Enums::MT_Warning, this);
    if (signalOnFill)
        emit SelRecordChanged(CurrentCellIds(), false);
}

QStringList avListLink::CurrentCellIds() const
{
    if (!m_table)
        return QStringList();
    return m_table->currentIndex().data(IdsRole).toStringList();
}

void avListLink::tableCellChanged()
{
    if (m_tableFilling)
        return;
    emit SelRecordChanged(CurrentCellIds(), true);
}

void avListLink::tableDoubleClicked(int row, int column)
{
    if (row < 0 || row >= m_dates.rows.size() || column < 0 || column >= m_dates.days.size())
        return;
    const QStringList ids = m_dates.cells.at(row).at(column).ids;
    emit DoubleClick(ids.isEmpty() ? -1 : ids.first().toInt(),
                     QString::number(m_dates.days.at(column)), m_dates.rows.at(row).key);
}

void avListLink::tabChanged(int)
{
    QWidget *current = ui->tab_List->currentWidget();
    if (m_lastTab == m_tableTab && current == ui->tabList)
        emit TableGotoList(CurrentCellIds());
    m_lastTab = current;
}

void avListLink::Clear()
{
    ClearList();
    if (m_tableModel) {
        m_tableModel->clear();
        m_dates.Clear();
    }
}

void avListLink::ClearList()
{
    areaListBase::Clear();
    m_totals->Clear();
}

void avListLink::documentsDialogMade(modalDocuments *dialog)
{
    connect(dialog, &modalDocuments::ExportToOffice, this,
            [this](const QString &name, bool printOrSend, const QString &subFolder) {
                emit ExportToOffice(name, printOrSend, subFolder);
                documentsNotMadeHere();
            });
}

void avListLink::deleteOne(bool confirm)
{
    if (recId != -1)
        emit DeleteRecord(objId, recId, confirm);
}

void avListLink::rowsChanged(bool hasRows)
{
    if (m_edit)
        m_edit->setEnabled(hasRows);
}
