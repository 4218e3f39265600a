#include "runtime/avlistresult.h"
#include "runtime/modaldocuments.h"

#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "formulas/paintrules.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omobject.h"
#include "runtime/listshared.h"
#include "runtime/resultanswer.h"
#include "runtime/totalsbar.h"
#include "ui_arealistbase.h"
#include "widgets/smartcontextmenu.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {
constexpr unsigned char CatalogueDepth = 3;

QList<int> listedFieldIds(const omFormRes *form)
{
    QList<int> ids;
    if (!form)
        return ids;
    for (const auto &field : form->fields) {
        if (field->inList)
            ids << field->id;
    }
    return ids;
}

// A catalogue path (steps of object "||+" field joined by "||.") as a page column.
QString pagePath(const QString &path)
{
    QStringList steps = path.split(Str::Sep5());
    for (QString &step : steps)
        step.replace(Str::Sep6(), Str::Sep5());
    return steps.join(Str::Sep4());
}

QString numberText(const QString &value, int decimals)
{
    return listTotals::Format(value, decimals);
}
} // namespace

avListResult::avListResult(windowHost *host, omFormRes *form, const omObject *object,
                           QWidget *parent)
    : areaListBase(host, object, listedFieldIds(form), parent), m_form(form)
{
    setObjectName(QStringLiteral("avListResult"));
    setCountHidden(form && form->hideRecordCount);
    if (!form || !object)
        return;
    buildColumns();
    buildRequests();
    buildTotals();
    buildButtons();
}

void avListResult::buildColumns()
{
    QStringList headers = model()->Headers();
    QVector<int> alignments = model()->Alignments();
    m_firstComputedColumn = headers.size();
    for (const auto &column : m_form->resFields) {
        if (column->inList)
            m_computed << computed{column->name, column->decimals, column->total};
    }
    for (const auto &column : m_form->postCalcs)
        m_computed << computed{column->name, column->decimals, column->total};
    for (const computed &column : qAsConst(m_computed)) {
        headers << column.header;
        alignments << int(Qt::AlignRight | Qt::AlignVCenter);
    }
    model()->SetColumns(headers, alignments, model()->PictureColumns());
    Table()->setColumnWidth(headers.size(), 1);
}

void avListResult::buildRequests()
{
    columnKeys << QStringLiteral("f0");
    for (int id : qAsConst(colFieldIds))
        columnKeys << omObject::FindField(object(), id)->PrefixedName();
    for (int key = 0; paint() && key < paint()->KeyCount(); ++key)
        columnKeys << (paint()->KeyField(key) ? paint()->KeyField(key)->PrefixedName() : QString());

    for (const auto &field : m_form->fields) {
        const auto *link = qobject_cast<const omFormResObjField *>(field.data());
        if (!link || link->gotoId == -1 || !link->inList)
            continue;
        const omField *own = omObject::FindField(object(), link->id);
        if (!own)
            continue;
        if (!addGotoAction(link->id, link->gotoId, gotoRequests.size()))
            continue;
        gotoRequests << CatalogueStep(objId, link->id);
        columnKeys << own->PrefixedName();
    }

    // The object fields that final calculations and post-conditions name.
    ExportHelper catalogue([this](int id) { return host() ? host()->FindObj(id) : nullptr; },
                           nullptr);
    for (omField *field : object()->fields)
        catalogue.processField4Export(objId, field, QString(), QString(), -1, false,
                                      CatalogueDepth, QList<Enums::FieldType>());
    QStringList computedNames;
    for (const auto &column : m_form->resFields)
        computedNames << column->PrefixedName();
    for (const auto &column : m_form->postCalcs)
        computedNames << column->PrefixedName();
    QStringList named;
    for (const auto &column : m_form->postCalcs) {
        const QStringList names = column->GetFieldsList();
        for (const QString &name : names) {
            if (computedNames.contains(name) || named.contains(name))
                continue;
            const int entry = catalogue.IndexOf(name);
            if (entry < 0)
                continue;
            named << name;
            postCalcRequests << pagePath(catalogue.paths.value(entry));
        }
    }
    columnKeys << named << computedNames;
    if (m_form->postCondition.trimmed().isEmpty())
        return;
    const QStringList conditions = m_form->GetPostConditionsList();
    for (const QString &condition : conditions) {
        const QString value = omFormRes::GetFieldOperandValue(condition).value(2).trimmed();
        if (value.size() < 3 || !value.startsWith(QLatin1Char('[')) ||
            !value.endsWith(QLatin1Char(']')))
            continue;
        const QString name = value.mid(1, value.size() - 2);
        const int entry = catalogue.IndexOf(name);
        if (entry < 0 || operandNames.contains(name))
            continue;
        operandNames << name;
        operandRequests << pagePath(catalogue.paths.value(entry));
    }
    columnKeys << operandNames;
}

void avListResult::buildTotals()
{
    m_totals = new totalsBar(this);
    ui->layoutTab->insertWidget(ui->layoutTab->indexOf(ui->tbl_List) + 1, m_totals);
    QList<listTotals::Item> cells;
    QList<listTotals::Item> rows;
    QList<int> cellColumns;
    QList<int> rowColumns;
    for (const auto &field : m_form->fields) {
        const auto *numeric = qobject_cast<const omFormResNumericField *>(field.data());
        const omField *own = omObject::FindField(object(), field->id);
        if (!numeric || !own || numeric->total == Enums::TV_None)
            continue;
        const listTotals::Item item{own->id, listTotals::Decimals(own),
                                    numeric->total == Enums::TV_Row};
        if (item.asRow) {
            rows << item;
            rowColumns << columnOfField(own->id);
            continue;
        }
        cells << item;
        cellColumns << columnOfField(own->id);
        m_totals->AddCell(own->PrefixedName(), own->name, listTotals::Suffix(own), item.decimals,
                          columnOfField(own->id));
    }
    m_usual = cells + rows;
    m_usualColumns = cellColumns + rowColumns;

    int column = m_firstComputedColumn;
    for (const auto &result : m_form->resFields) {
        const int shown = result->inList ? column++ : -1;
        if (result->total == Enums::TV_None)
            continue;
        m_resultTotals << computed{result->PrefixedName(), result->decimals, result->total};
        m_resultTotalColumns << shown;
        if (result->total == Enums::TV_Bottom)
            m_totals->AddCell(result->PrefixedName(), result->name, QString(), result->decimals,
                              shown);
    }
    for (const auto &post : m_form->postCalcs) {
        const int shown = column++;
        if (post->total == Enums::TV_None)
            continue;
        m_postTotals << computed{post->PrefixedName(), post->decimals, post->total};
        m_postTotalColumns << shown;
        if (post->total == Enums::TV_Bottom)
            m_totals->AddCell(post->PrefixedName(), post->name, QString(), post->decimals, shown);
    }
}

void avListResult::buildButtons()
{
    if (colFieldIds.isEmpty() && m_computed.isEmpty())
        return;
    if (m_form->buttons.contains(Enums::Btn_Create)) {
        QToolButton *create = addCreateButton();
        connect(create, &QToolButton::clicked, this, [this] { emit OpenModal(-1, CardFirstTab); });
    }
    if (m_form->buttons.contains(Enums::Btn_Edit)) {
        m_edit = addEditButton();
        connect(m_edit, &QToolButton::clicked, this, [this] {
            if (recId != -1)
                emit OpenModal(recId, CardFirstTab);
        });
    }
    addDocumentsButton(m_form);
    finishTopButtons();
    rowsChanged(false);
    if (m_form->buttons.contains(Enums::Btn_Delete))
        addDeleteAction();
}

QString avListResult::GetRequest4UsualTotals() const
{
    return listTotals::Request(m_usual);
}

void avListResult::FillData(const QString &answer, int rIdToSel, bool warnOnNavFail)
{
    const resultAnswer parsed = resultAnswer::Parse(answer);
    if (parsed.kind == resultAnswer::Message) {
        if (host())
            host()->msgBox(parsed.message, Enums::MT_Warning, this);
        return;
    }
    if (parsed.kind != resultAnswer::Page || !m_form)
        return;
    setPageCounts(parsed.total, parsed.filtered, parsed.page);

    const int fieldCells = colFieldIds.size();
    const int keys = paint() ? paint()->KeyCount() : 0;
    const int extraCells = gotoRequests.size();
    const int namedCells = postCalcRequests.size();
    const int firstComputed = 1 + fieldCells + keys + extraCells + namedCells;
    const int expected = firstComputed + m_computed.size();
    const int columns = model()->Headers().size();
    QVector<listModel::Row> rows;
    rows.reserve(parsed.rows.size() + 1);
    for (const QString &line : parsed.rows) {
        listModel::Row row;
        const QStringList cells = line.split(Str::Sep4());
        if (cells.size() != expected) {
            rows << row;
            continue;
        }
        row.complete = true;
        row.recId = cells.at(0).toInt();
        row.texts = QVector<QString>(columns);
        for (int i = 0; i < fieldCells; ++i) {
            const int column = columnOfField(colFieldIds.at(i));
            omField *field = omObject::FindField(object(), colFieldIds.at(i));
            if (column >= 0)
                row.texts[column] = host() ? host()->GetFormattedValueForField(
                                                 cells.at(1 + i), object(), field, true, false)
                                           : cells.at(1 + i);
        }
        if (keys > 0) {
            QStringList values;
            for (int key = 0; key < keys; ++key) {
                const QString value = cells.at(1 + fieldCells + key);
                values << (host() ? host()->GetFormattedValueForField(
                                        value, object(), paint()->KeyField(key), false, false)
                                  : value);
            }
            row.colour = paint()->RowColour(values);
        }
        row.extra = cells.mid(1 + fieldCells + keys, extraCells);
        for (int i = 0; i < m_computed.size(); ++i)
            row.texts[m_firstComputedColumn + i] =
                numberText(cells.at(firstComputed + i), m_computed.at(i).decimals);
        rows << row;
    }

    // The totals: the usual ones in request order, then those of the result columns and of
    // the final calculations; cells take theirs in that order, the rest go to the totals row.
    QStringList cellValues;
    listModel::Row totalsRow;
    totalsRow.complete = true;
    totalsRow.texts = QVector<QString>(columns);
    bool anyRowTotal = false;
    const auto place = [&](const QString &value, int decimals, bool asRow, int column) {
        if (!asRow) {
            cellValues << value;
            return;
        }
        anyRowTotal = true;
        if (column >= 0 && column < columns)
            totalsRow.texts[column] = numberText(value, decimals);
    };
    for (int i = 0; i < m_usual.size(); ++i)
        place(parsed.usualTotals.value(i), m_usual.at(i).decimals, m_usual.at(i).asRow,
              m_usualColumns.at(i));
    for (int i = 0; i < m_resultTotals.size(); ++i)
        place(parsed.resultTotals.value(i), m_resultTotals.at(i).decimals,
              m_resultTotals.at(i).total == Enums::TV_Row, m_resultTotalColumns.at(i));
    for (int i = 0; i < m_postTotals.size(); ++i)
        place(parsed.postTotals.value(i), m_postTotals.at(i).decimals,
              m_postTotals.at(i).total == Enums::TV_Row, m_postTotalColumns.at(i));
    const int records = rows.size();
    if (anyRowTotal && records > 0)
        rows << totalsRow;

    showPage(rows, rIdToSel, -1, warnOnNavFail);
    if (records > 0) {
        m_totals->SetValues(cellValues);
    } else {
        m_totals->Clear();
    }
    m_totals->FollowColumns(Table());
    if (!m_form->hideRecordCount)
        ui->labelRecCount->setText(
            Translator::Tr(QStringLiteral("%1 of %2")).arg(records).arg(parsed.total));
}

void avListResult::Clear()
{
    areaListBase::Clear();
    if (m_totals)
        m_totals->Clear();
}

void avListResult::documentsDialogMade(modalDocuments *dialog)
{
    connect(
        dialog, &modalDocuments::ExportToOffice, this,
        [this](const QString &name, bool printOrSend) { emit ExportToOffice(name, printOrSend); });
}

void avListResult::deleteOne(bool confirm)
{
    if (recId != -1)
        emit DeleteRecord(objId, recId, confirm);
}

void avListResult::rowsChanged(bool hasRows)
{
    if (m_edit)
        m_edit->setEnabled(hasRows);
}
