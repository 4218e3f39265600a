#include "runtime/link/avsublist.h"

#include "core/enums2.h"
#include "core/str.h"
#include "core/str2.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "runtime/listpaint.h"
#include "widgets/contextmenu.h"
#include "widgets/paintdelegate.h"
#include "widgets/windowhost.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>

namespace {
const QString CellBackground = QStringLiteral("#66ffffff");
constexpr int LongTextCut = 1000;
constexpr double PictureScale = 0.9;
constexpr int ShortHeader = 2;
// View code, total, filtered count, page and rows.
constexpr int AnswerParts = 5;

QStringList requestParts(const QString &request)
{
    return request.split(Str::Sep4(), Qt::SkipEmptyParts);
}
} // namespace

avSublist::avSublist(windowHost *mainWindow, Enums::FormRelation relation, QWidget *parent)
    : QWidget(parent), relation(relation), mainWindow(mainWindow)
{}

avSublist::~avSublist() = default;

void avSublist::setWidgets(QTableWidget *table, QListWidget *files, QWidget *modalTop,
                           QFrame *paging, QLabel *recCount)
{
    this->table = table;
    this->files = files;
    this->modalTop = modalTop;
    framePaging = paging;
    labelRecCount = recCount;
}

QStringList avSublist::RequestColumns() const
{
    QStringList columns{QString::number(listObjId) + Str::Sep5() + QStringLiteral("0")};
    if (!singleFile)
        columns << valueRequests << paintDataRequests;
    columns << fileRequests << extraIdRequests << smsRequests;
    return columns;
}

QToolButton *avSublist::createButton(const QString &text, const QString &icon)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setProperty("iconSource", icon);
    button->setAccessibleName(QStringLiteral("menu"));
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    button->setToolButtonStyle(
        Qt::ToolButtonStyle(useful ? useful->ToolButtonStyle() : Qt::ToolButtonTextBesideIcon));
    return button;
}

void avSublist::equalWidths(const QList<QToolButton *> &buttons, bool extra)
{
    int width = 0;
    for (QToolButton *button : buttons) {
        button->adjustSize();
        width = qMax(width, button->width());
    }
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (extra && useful && useful->ToolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        width += 3 * useful->Density();
    for (QToolButton *button : buttons)
        button->setMaximumWidth(width);
}

void avSublist::adjustButtons(const QList<QToolButton *> &buttons)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons(buttons, false, false);
}

void avSublist::setObjects(const omForm *form, const omObject *listObject, int childObjId)
{
    this->form = form;
    this->listObject = listObject;
    listObjId = listObject ? listObject->id : -1;
    this->childObjId = childObjId;
}

void avSublist::prepareFiles()
{
    singleFile = omObject::IsSingleFileObject(listObject);
    fileOnly = omObject::IsWithFileObject(listObject);
    auto *splitter = qobject_cast<QSplitter *>(table->parentWidget()->parentWidget());
    if (splitter) {
        splitter->setHandleWidth(fileOnly ? 9 : 1);
        for (int i = 0; i < splitter->count(); ++i)
            splitter->handle(i)->setEnabled(fileOnly);
    }
    initFiles();
    if (singleFile) {
        table->setMaximumWidth(0);
    } else if (fileOnly && splitter) {
        splitter->setStretchFactor(0, 100);
        splitter->setStretchFactor(1, 1);
    } else {
        files->setMaximumWidth(0);
    }
}

void avSublist::installListFilter()
{
    if (QObject *filter = mainWindow ? mainWindow->GetListEventFilter() : nullptr) {
        table->installEventFilter(filter);
        table->viewport()->installEventFilter(filter);
    }
}

void avSublist::addDeleteAction()
{
    QAction *remove = listMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                                          Translator::Tr(QStringLiteral("Delete")));
    remove->setObjectName(QStringLiteral("act_Delete"));
    remove->setShortcut(QKeySequence::Delete);
    // The key works on the table as well as in the open menu.
    remove->setShortcutContext(Qt::WidgetShortcut);
    table->addAction(remove);
    connect(remove, &QAction::triggered, this, &avSublist::deleteOne);
}

void avSublist::connectTable()
{
    if (singleFile)
        return;
    connect(table, &QWidget::customContextMenuRequested, this, &avSublist::listContextMenu);
    connect(table, &QTableWidget::itemSelectionChanged, this, &avSublist::listSelectionChanged);
}

QString avSublist::columnHeader(omField *field, const omObject *lookupObject) const
{
    omField *numeric = field;
    if (field->type == Enums::FT_FieldLink && mainWindow)
        numeric = mainWindow->GetFLinkInnerField(lookupObject, field);
    QString suffix;
    if (const auto *number = dynamic_cast<const omNumberField *>(numeric))
        suffix = number->suffix;
    else if (const auto *calc = dynamic_cast<const omCalcField *>(numeric))
        suffix = calc->suffix;
    return suffix.isEmpty() ? field->name : QStringLiteral("%1\n%2").arg(field->name, suffix);
}

void avSublist::addHintColumn(omField *hint)
{
    columnFields << hint;
    table->setColumnCount(columnFields.size());
    table->setHorizontalHeaderItem(columnFields.size() - 1, new QTableWidgetItem(hint->name));
}

void avSublist::addValueColumn(omField *field, const QString &header, const QString &request)
{
    columnFields << field;
    valueFields << field->id;
    valueRequests << request;
    table->setColumnCount(columnFields.size());
    table->setHorizontalHeaderItem(columnFields.size() - 1, new QTableWidgetItem(header));
}

QString avSublist::linkedRequest(omField *link, const omObject *linked, omField *field) const
{
    if (!mainWindow)
        return QString();
    QStringList parts = requestParts(
        mainWindow->GetFieldRequest(const_cast<omObject *>(listObject), link, QString()));
    if (!parts.isEmpty())
        parts.removeLast();
    parts << requestParts(
        mainWindow->GetFieldRequest(const_cast<omObject *>(linked), field, QString()));
    return parts.join(Str::Sep4());
}

void avSublist::addFieldColumns(const omObject *lookupObject,
                                const std::function<void(omObjLinkField *)> &innerLink)
{
    for (omField *field : listObject->fields) {
        if (!omField::CanBeInList(field->type))
            continue;
        if (field->type == Enums::FT_Hint) {
            addHintColumn(field);
            continue;
        }
        if (omField::IsInnerLink(field)) {
            innerLink(static_cast<omObjLinkField *>(field));
            continue;
        }
        if (field->display != Enums::FD_ListAndTab)
            continue;
        if (field->type == Enums::FT_FieldLink &&
            (!mainWindow || !mainWindow->GetFLinkInnerField(lookupObject, field)))
            continue;
        addValueColumn(field, columnHeader(field, lookupObject),
                       mainWindow ? mainWindow->GetFieldRequest(const_cast<omObject *>(listObject),
                                                                field, QString())
                                  : QString());
    }
}

void avSublist::finishColumns(const omObject *lookupObject)
{
    for (int column = 0; column < columnFields.size(); ++column) {
        omField *field = columnFields.at(column);
        // What the column shows: a link's linked first field, a Link to field's inner field.
        omField *shown = field;
        if (const auto *link = dynamic_cast<const omObjLinkField *>(field))
            shown =
                omObject::GetFirstField(mainWindow ? mainWindow->FindObj(link->objectId) : nullptr);
        else if (field->type == Enums::FT_FieldLink && mainWindow)
            shown = mainWindow->GetFLinkInnerField(lookupObject, field);
        if (const auto *text = dynamic_cast<const omStringField *>(shown)) {
            if (text->columnWidth != 0)
                fixedWidths.insert(column, text->columnWidth);
        }
        if (const auto *radio = dynamic_cast<const omRadioField *>(shown)) {
            if (radio->style == Enums2::RS_Images)
                imageColumns.insert(column, field->name);
        }
    }
    paint = MakeListPaint(listObject, mainWindow);
    paintDataFields = paint->Keys();
    paintDataRequests = paint->ExtraRequests();
    table->setItemDelegate(new PaintDelegate(table));
    if (form && form->type == Enums::FormT_List && listObject) {
        int k = 0;
        for (omField *field : omObject::FindFieldsByType(listObject, Enums::FT_File)) {
            fileFields << qMakePair(field->id, valueFields.size() + paintDataFields.size() + k++);
            fileRequests << (mainWindow ? mainWindow->GetFieldRequest(
                                              const_cast<omObject *>(listObject), field, QString())
                                        : QString());
            fileFieldIds << field->id;
        }
    }
    table->setColumnCount(columnFields.size() + 1);
    table->setHorizontalHeaderItem(columnFields.size(), new QTableWidgetItem(QString()));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

bool avSublist::answerRows(const QString &answer, QStringList *rows)
{
    const QStringList parts = answer.split(Str::Sep2());
    if (parts.size() != AnswerParts)
        return false;
    *rows = parts.at(AnswerParts - 1).split(Str::Sep3(), Qt::SkipEmptyParts);
    return true;
}

QList<bool> avSublist::fillTable(const QStringList &rows, int recIdToSelect, bool hintItems)
{
    filling = true;
    table->clearContents();
    table->setRowCount(0);
    files->clear();
    fileValues.clear();
    QList<bool> accepted;
    if (singleFile) {
        for (const QString &row : rows) {
            const QStringList values = row.split(Str::Sep4());
            accepted << (values.size() == fileFields.size() + 1);
            if (!accepted.last())
                continue;
            for (int k = 0; k < fileFields.size(); ++k)
                fileValues.insert(values.at(0).toInt(),
                                  qMakePair(fileFields.at(k).first, values.at(k + 1)));
        }
        filling = false;
        recId = recIdToSelect;
        setFileValues(-1, true);
        return accepted;
    }
    fillState state;
    state.rowHeight = rowHeight();
    state.colourRows = true;
    table->verticalHeader()->setDefaultSectionSize(state.rowHeight);
    if (relation == Enums::Rel_Subordinated)
        table->verticalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->setRowCount(rows.size());
    enableRowButtons(!rows.isEmpty());
    if (rows.isEmpty()) {
        updatePaging();
        table->resizeColumnsToContents();
        filling = false;
        listSelectionChanged();
        return accepted;
    }
    table->setUpdatesEnabled(false);
    table->hide();
    updatePaging();
    table->clearSelection();
    state.paths = pictureMap();
    // The hidden table hears of its new cells once, not once a cell.
    QAbstractItemModel *model = table->model();
    const bool wasBlocked = model->blockSignals(true);
    for (int i = 0; i < rows.size(); ++i)
        accepted << fillRow(i, rows.at(i), recIdToSelect, &state, hintItems);
    model->blockSignals(wasBlocked);
    emit model->dataChanged(model->index(0, 0),
                            model->index(rows.size() - 1, table->columnCount() - 1));
    finishFill();
    return accepted;
}

int avSublist::rowHeight() const
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QFont font = mainWindow ? mainWindow->GetFont() : this->font();
    return QFontMetrics(font).height() + 2 + 2 * (useful ? useful->Density() : 0);
}

QHash<QString, QString> avSublist::pictureMap() const
{
    QHash<QString, QString> map;
    if (!mainWindow || mainWindow->CurrentProject().isEmpty())
        return map;
    QDir dir = mainWindow->Dir(mainWindow->CurrentProject(), false);
    if (!dir.cd(Str::dirResource()))
        return map;
    const QFileInfoList entries =
        dir.entryInfoList(Str2::FileType_ResourceImages(), QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries) {
        QString key = entry.completeBaseName().toLower();
        if (key.startsWith(QLatin1Char('~')))
            key.remove(0, 1);
        map.insert(key, entry.filePath());
    }
    return map;
}

QPixmap avSublist::picture(const QString &text, fillState *state) const
{
    const QString key = text.toLower();
    auto cached = state->cache.constFind(key);
    if (cached != state->cache.constEnd())
        return cached.value();
    QPixmap pixmap;
    const QString path = state->paths.value(key);
    if (!path.isEmpty() && pixmap.load(path))
        pixmap =
            pixmap.scaledToWidth(int(state->rowHeight * PictureScale), Qt::SmoothTransformation);
    state->cache.insert(key, pixmap);
    return pixmap;
}

QTableWidgetItem *avSublist::makeItem(int column, const QString &value, int rowRecId,
                                      const QString &background, fillState *state) const
{
    omField *field = columnFields.at(column);
    QString text;
    if (childObjId == 0) {
        // The object of objects and forms lists the project's elements by id.
        bool ok = false;
        const int id = value.toInt(&ok);
        if (!ok)
            return nullptr;
        if (const omObject *object = mainWindow ? mainWindow->FindObj(id) : nullptr)
            text = object->PrefixedName();
        else if (const omForm *other = mainWindow ? mainWindow->FindForm(id) : nullptr)
            text = other->PrefixedName();
        else
            text = QStringLiteral("(deleted)");
    } else {
        text = mainWindow
                   ? mainWindow->GetFormattedValueForField(value, listObject, field, true, false)
                   : value;
        if ((field->type == Enums::FT_Text || field->type == Enums::FT_Executable) &&
            text.contains(QLatin1Char('\n')))
            text = text.replace(QLatin1Char('\n'), QLatin1Char(' ')).left(LongTextCut);
    }
    const bool pictured = imageColumns.contains(column) && !text.isEmpty();
    auto *item = pictured ? new QTableWidgetItem : new QTableWidgetItem(text);
    item->setData(Qt::UserRole, rowRecId);
    if (state->alignments.isEmpty()) {
        for (omField *shown : columnFields)
            state->alignments << (mainWindow ? mainWindow->GetFieldAlignment(listObject, shown)
                                             : int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    item->setData(Qt::TextAlignmentRole, state->alignments.at(column));
    item->setData(Qt::BackgroundRole, background);
    if (pictured) {
        item->setData(Qt::DecorationRole, picture(text, state));
        item->setToolTip(text);
    }
    itemMade(item, value);
    return item;
}

bool avSublist::fillRow(int row, const QString &line, int recIdToSelect, fillState *state,
                        bool hintItems)
{
    const QStringList values = line.split(Str::Sep4());
    const int expected = 1 + valueFields.size() + paintDataFields.size() + fileFields.size() +
                         extraIdFields.size() + smsKeys.size();
    if (values.size() != expected)
        return false;
    const int rowRecId = values.at(0).toInt();
    int next = 1;
    for (const omField *field : qAsConst(columnFields)) {
        if (field->type != Enums::FT_Hint)
            ++next;
    }
    // The row's colour from its Paint data, which follow the shown values: each field once,
    // formatted with zeros as numbers. It goes on the items before they join the table, where
    // every change would be announced to the view.
    QString colour;
    if (state->colourRows && paint && paint->KeyCount() > 0) {
        // The shown values in key order; a key without a field has none in every row.
        QStringList shown;
        shown.reserve(paintDataFields.size());
        for (int key = 0; key < paintDataFields.size(); ++key) {
            omField *field = paint->KeyField(key);
            const QString &value = values.at(next + key);
            if (!field)
                shown << QString();
            else
                shown << (mainWindow ? mainWindow->GetFormattedValueForField(value, listObject,
                                                                             field, false, false)
                                     : value);
        }
        const auto known = state->colours.constFind(shown);
        if (known != state->colours.constEnd()) {
            colour = known.value();
        } else {
            QHash<QPair<int, int>, QString> rowValues;
            for (int key = 0; key < paintDataFields.size(); ++key) {
                if (paint->KeyField(key))
                    rowValues.insert(paintDataFields.at(key), shown.at(key));
            }
            colour = paint->RowColourByKey(rowValues);
            state->colours.insert(shown, colour);
        }
    }
    const QString &background = colour.isEmpty() ? CellBackground : colour;
    next = 1;
    for (int column = 0; column < columnFields.size(); ++column) {
        omField *field = columnFields.at(column);
        QTableWidgetItem *item = nullptr;
        if (field->type == Enums::FT_Hint) {
            if (!hintItems) {
                hintCell(row, column, field, rowRecId);
                continue;
            }
            item = new QTableWidgetItem;
            item->setData(Qt::UserRole, rowRecId);
            item->setData(Qt::BackgroundRole, background);
        } else {
            item = makeItem(column, values.at(next++), rowRecId, background, state);
            if (!item)
                continue;
        }
        table->setItem(row, column, item);
        if (rowRecId == recIdToSelect) {
            item->setSelected(true);
            if (column == 0)
                table->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        }
    }
    next += paintDataFields.size();
    for (const QPair<int, int> &file : qAsConst(fileFields)) {
        if (omObject::FindField(listObject, file.first))
            fileValues.insert(rowRecId, qMakePair(file.first, values.value(1 + file.second)));
    }
    next += fileFields.size();
    extraValues(rowRecId, values, &next);
    return true;
}

void avSublist::finishFill()
{
    for (auto it = imageColumns.cbegin(); it != imageColumns.cend(); ++it) {
        QTableWidgetItem *header = table->horizontalHeaderItem(it.key());
        if (!header)
            continue;
        if (header->text().size() > ShortHeader)
            header->setText(header->text().left(1));
        header->setToolTip(it.value());
    }
    table->resizeColumnsToContents();
    PaintDelegate::CapColumnWidths(table);
    for (auto it = fixedWidths.cbegin(); it != fixedWidths.cend(); ++it)
        table->setColumnWidth(it.key(), it.value());
    table->setUpdatesEnabled(true);
    table->show();
    table->setColumnWidth(columnFields.size(), 1);
    if (table->rowCount() > 0 && table->selectedItems().isEmpty()) {
        // The first cell with an item: a Hint column's cells hold only their buttons.
        for (int column = 0; column < table->columnCount(); ++column) {
            if (QTableWidgetItem *first = table->item(0, column)) {
                table->setCurrentItem(first);
                first->setSelected(true);
                break;
            }
        }
    }
    filling = false;
    listSelectionChanged();
}

void avSublist::updatePaging()
{
    const int pageSize = mainWindow ? mainWindow->PageSize() : 0;
    const bool paged = pageSize > 0 && table->rowCount() > pageSize;
    framePaging->setVisible(paged);
    if (paged)
        labelRecCount->setText(QString::number(table->rowCount()));
}

void avSublist::hintCell(int, int, omField *, int) {}

void avSublist::itemMade(QTableWidgetItem *, const QString &) const {}

void avSublist::extraValues(int, const QStringList &, int *) {}

void avSublist::listContextMenu(const QPoint &pos)
{
    if (!listMenu || !table->itemAt(pos))
        return;
    listMenu->popup(table->viewport()->mapToGlobal(pos));
}

void avSublist::listSelectionChanged()
{
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    recId = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
    if (!filling && !singleFile)
        setFileValues(recId, false);
    emit SelRecordChanged(recId);
}

void avSublist::deleteOne()
{
    if (recId != -1)
        emit DeleteRecord(listObjId, recId);
}

void avSublist::HandleAnswer(int, const QString &) {}

void avSublist::FillData(const QString &, int) {}

bool avSublist::IsEmpty() const
{
    return !table || table->rowCount() == 0;
}

void avSublist::Clear()
{
    filling = true;
    table->clearContents();
    table->setRowCount(0);
    updatePaging();
    filling = false;
    files->clear();
    recId = -1;
}

void avSublist::EnableControlButtons(bool) {}

QString avSublist::GetFirstFidValue() const
{
    const int row = table ? table->currentRow() : -1;
    for (int column = 0; row >= 0 && column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->item(row, column);
        if (item && !item->text().isEmpty())
            return item->text();
    }
    return QString();
}

QString avSublist::GetPagingStr() const
{
    return QString();
}

QString avSublist::GetSortStr() const
{
    if (!listObject || listObject->sortField == -1)
        return QString();
    QStringList keys;
    const QList<QPair<int, bool>> sorts{{listObject->sortField, listObject->sortAscending},
                                        {listObject->sortField2, listObject->sortAscending2}};
    for (const auto &sort : sorts) {
        if (sort.first == -1)
            continue;
        const QString direction = sort.second ? QStringLiteral("ASC") : QStringLiteral("DESC");
        omField *field = omObject::FindField(listObject, sort.first);
        // A sort field that is gone gives no key rather than one the engine cannot read.
        if (!field)
            continue;
        if (field->type == Enums::FT_Object) {
            const auto *link = dynamic_cast<const omObjLinkField *>(field);
            const omObject *linked =
                link && mainWindow ? mainWindow->FindObj(link->objectId) : nullptr;
            const omField *first = omObject::GetFirstField(linked);
            if (!first)
                return QString();
            keys << QStringLiteral("%2%1%3%1%4%1%5%1%6")
                        .arg(QStringLiteral(":"))
                        .arg(first->type == Enums::FT_Number ? 1 : 0)
                        .arg(field->id)
                        .arg(direction)
                        .arg(linked->id)
                        .arg(first->id);
        } else {
            keys << Str::FMT4()
                        .arg(QStringLiteral(":"))
                        .arg(field->type == Enums::FT_Number ? 1 : 0)
                        .arg(field->id)
                        .arg(direction);
        }
    }
    return keys.join(Str::Sep3());
}
