// The designer page's object and field detail panes and the read-only row helpers that every
// detail pane builds its property grid with.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/res.h"
#include "core/str.h"
#include "core/str2.h"
#include "designer/fielddetail.h"
#include "designer/smartplaintextedit.h"
#include "structure/designernavigation.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "widgets/windowhost.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>

QLabel *sdiObjects::createLabel(const QString &text, int indent)
{
    auto *label = new QLabel(text, this);
    label->setAccessibleName(QStringLiteral("pl"));
    if (indent != 0)
        label->setIndent(indent);
    return label;
}

QLineEdit *sdiObjects::createReadonlyLineEdit(const QString &text, const QString &accessibleName)
{
    auto *line = new QLineEdit(text, this);
    line->setReadOnly(true);
    line->setCursorPosition(0);
    line->setAccessibleName(accessibleName);
    return line;
}

QHBoxLayout *sdiObjects::createReadonlyGoto(const QString &text, int targetId)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(createReadonlyLineEdit(text, QStringLiteral("first")), 1);
    auto *jump = new QPushButton(this);
    jump->setAccessibleName(QStringLiteral("last"));
    jump->setAccessibleDescription(QStringLiteral("right"));
    jump->setObjectName(QStringLiteral("goto_ObjLink_%1").arg(targetId));
    jump->setEnabled(targetId != -1);
    connect(jump, SIGNAL(clicked(bool)), this, SLOT(gotoSourceClicked()));
    row->addWidget(jump, 0);
    return row;
}

SmartPlainTextEdit *sdiObjects::createReadonlyTextEdit(const QString &text)
{
    auto *edit = new SmartPlainTextEdit(text, this);
    edit->setReadOnly(true);
    return edit;
}

void sdiObjects::clearBoxLayout(QBoxLayout *layout)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->ClearLayout(layout);
}

void sdiObjects::clearGridLayout(QGridLayout *layout)
{
    // Collect first: removing items renumbers the rest.
    QList<QLayoutItem *> items;
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (columnSpan == 1 || (columnSpan == 2 && column == 0))
            items << layout->itemAtPosition(row, column);
    }
    for (QLayoutItem *item : qAsConst(items)) {
        if (!item)
            continue;
        if (QLayout *nested = item->layout()) {
            if (auto *box = qobject_cast<QBoxLayout *>(nested))
                clearBoxLayout(box);
            layout->removeItem(item);
            delete item;
        } else if (QWidget *widget = item->widget()) {
            layout->removeWidget(widget);
            delete widget;
        } else {
            layout->removeItem(item);
            delete item;
        }
    }
}

void sdiObjects::clearObjDetail()
{
    for (QLineEdit *line : {ui->lineName, ui->lineSort1, ui->lineSort2, ui->line_ObjInMenu,
                            ui->lineGroup, ui->lineTabs})
        line->clear();
    ui->listFields->clear();
    clearGridLayout(ui->gridLayoutField);
}

void sdiObjects::showObjDetail(omObject *object, bool showFields)
{
    ui->stackedWidget->setCurrentWidget(ui->page_ObjectList);
    if (showFields) {
        ui->tabWidget_ObjFieldsInitials->setCurrentIndex(0);
        ui->stackedWidget_ObjFieldInitial->setCurrentWidget(ui->page_FieldDetail);
    }
    clearObjDetail();
    ui->lineName->setText(object->PrefixedName());

    const int height = ui->label_Sort1->height() - 2;
    const auto showSort = [&](int fid, bool ascending, QLabel *icon, QLineEdit *line) {
        if (fid == -1) {
            icon->clear();
            icon->setMaximumWidth(0);
            return;
        }
        icon->setMaximumWidth(QWIDGETSIZE_MAX);
        icon->setPixmap(QPixmap(Res::SortIcon(ascending))
                            .scaledToHeight(qMax(1, height), Qt::SmoothTransformation));
        if (const omField *field = omObject::FindField(object, fid))
            line->setText(field->PrefixedName());
    };
    showSort(object->sortField, object->sortAscending, ui->label_SortAsc1, ui->lineSort1);
    showSort(object->sortField2, object->sortAscending2, ui->label_SortAsc2, ui->lineSort2);
    ui->line_ObjInMenu->setText(Str2::showHide(object->inMenu));
    ui->lineTabs->setText(object->detailTabs);
    ui->lineGroup->setText(object->group);
    for (QLineEdit *line : {ui->lineName, ui->lineSort1, ui->lineSort2, ui->line_ObjInMenu,
                            ui->lineGroup, ui->lineTabs})
        line->setCursorPosition(0);
    showObjFields();
}

void sdiObjects::showObjFields()
{
    ui->listFields->clear();
    const omObject *object = FindObj(selectedOFId);
    if (!object)
        return;
    const QString prefixFilter = ui->editFieldFilterPrefix->text();
    const QString nameFilter = ui->editFieldFilterName->text();
    QList<const omField *> columns;
    QStringList headers;
    for (const omField *field : object->fields) {
        if (field->display == Enums::FD_ListAndTab) {
            columns << field;
            headers << field->name;
        }
        if (!designerNavigation::Passes(field->prefix, field->name, prefixFilter, nameFilter))
            continue;
        auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(field->type)), field->PrefixedName(),
                                         ui->listFields);
        if (omField::IsInnerLink(field)) {
            item->setForeground(QColor(QStringLiteral("#aaa")));
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
        }
    }
    if (ui->listFields->count() > 0)
        ui->listFields->item(0)->setSelected(true);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listFields);

    // The pictures are the open project's own, never those of a folder beside it.
    QFileInfoList images;
    const QString project = m_window->CurrentProject();
    QDir pictures(projectFolder(project));
    if (!project.isEmpty() && pictures.dirName() == project && pictures.cd(Str::dirResource()))
        images =
            pictures.entryInfoList(Str2::FileType_ResourceImages(), QDir::Files, QDir::Unsorted);

    QTableWidget *table = ui->tbl_ObjInitialRecords;
    table->clear();
    QList<int> imageColumns;
    if (object->initialRecords.isEmpty()) {
        table->setRowCount(0);
        table->setColumnCount(0);
    } else {
        if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
            table->verticalHeader()->setDefaultSectionSize(useful->ControlHeight());
        table->setColumnCount(columns.size());
        table->setHorizontalHeaderLabels(headers);
        table->setRowCount(object->initialRecords.size());
        for (int r = 0; r < object->initialRecords.size(); ++r) {
            const QHash<int, QString> &record = object->initialRecords.at(r);
            for (int c = 0; c < columns.size(); ++c) {
                const omField *field = columns.at(c);
                const QString value = record.value(field->id);
                auto *cell = new QTableWidgetItem;
                if (field->type == Enums::FT_Switch &&
                    static_cast<const omRadioField *>(field)->style == Enums2::RS_Images) {
                    if (r == 0)
                        imageColumns << c;
                    const QString wanted = value.toLower();
                    for (const QFileInfo &image : images) {
                        if (image.completeBaseName().toLower() == wanted) {
                            cell->setIcon(QIcon(image.filePath()));
                            break;
                        }
                    }
                } else if (field->type == Enums::FT_String &&
                           static_cast<const omStringField *>(field)->subtype ==
                               Enums::ST_Password) {
                    cell->setText(fieldDetail::Masked(value));
                } else {
                    cell->setText(value);
                }
                table->setItem(r, c, cell);
            }
        }
        table->setCurrentCell(0, 0);
    }
    table->resizeColumnsToContents();
    for (const int c : qAsConst(imageColumns)) {
        table->setColumnWidth(c, 32);
        QTableWidgetItem *header = table->horizontalHeaderItem(c);
        const QString name = columns.at(c)->name;
        if (name.size() > 2)
            header->setText(name.left(1));
        header->setToolTip(name);
    }
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->setColumnCount(table->columnCount() + 1);
    table->setHorizontalHeaderItem(table->columnCount() - 1, new QTableWidgetItem);
    table->setColumnWidth(table->columnCount() - 1, 1);
    selectedObjInitialRecordChanged();
}

void sdiObjects::clearOFDetail()
{
    QWidget *page = ui->stackedWidget->currentWidget();
    if (page == ui->page_ObjectList)
        clearObjDetail();
    else if (page != ui->page_Operation)
        clearFormDetail(page);
}

void sdiObjects::selectedFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty()) {
        clearGridLayout(ui->gridLayoutField);
        return;
    }
    if (selectedOFId == -1)
        return;
    const omObject *object = FindObj(selectedOFId);
    const omField *field =
        object ? omObject::FindFieldByPrefixedName(object, selected.first()->text()) : nullptr;
    if (!field) {
        selectedFieldName.clear();
        return;
    }
    selectedFieldName = field->PrefixedName();
    QGridLayout *grid = ui->gridLayoutField;
    clearGridLayout(grid);
    const int last = placeRows(grid, -1, fieldDetail::Rows(field, object, *this));
    if (fieldDetail::NeedsSpacer(field))
        addBottomSpacer(grid, last + 1);
}

int sdiObjects::placeRows(QGridLayout *grid, int lastRow, const QList<detailRow> &rows)
{
    int row = lastRow;
    for (const detailRow &entry : rows) {
        ++row;
        QLabel *caption = createLabel(entry.caption, entry.indent);
        switch (entry.kind) {
        case detailRow::Heading:
            grid->addWidget(caption, row, 0, 1, 2);
            break;
        case detailRow::Caption:
            grid->addWidget(caption, row, 0);
            break;
        case detailRow::Line: {
            grid->addWidget(caption, row, 0);
            QLineEdit *line = createReadonlyLineEdit(entry.value, QStringLiteral("string"));
            if (!entry.styleSheet.isEmpty())
                line->setStyleSheet(entry.styleSheet);
            grid->addWidget(line, row, 1);
            break;
        }
        case detailRow::Text:
            grid->addWidget(caption, row, 0);
            grid->addWidget(createReadonlyTextEdit(entry.value), row, 1);
            break;
        case detailRow::Jump:
            grid->addWidget(caption, row, 0);
            grid->addLayout(createReadonlyGoto(entry.value, entry.target), row, 1);
            break;
        }
    }
    return row;
}

void sdiObjects::addBottomSpacer(QGridLayout *grid, int row)
{
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1,
                  2);
}
