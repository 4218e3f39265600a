#include "runtime/selectobjform.h"

#include "core/res.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "ui_selectobjform.h"
#include "widgets/checkboxheader.h"
#include "widgets/windowhost.h"

#include <QFontMetrics>
#include <QMap>
#include <QTableWidget>

#include <utility>

namespace {
constexpr int NameColumn = 1;

// Rows are ordered by name; alike names keep every id, the smaller first.
using rowKey = std::pair<QString, int>;
} // namespace

selectObjForm::selectObjForm(windowHost *window, int objIdOrFID)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui_selectObjForm),
      objIdOrFID(objIdOrFID)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("selectObjForm_%1").arg(objIdOrFID));
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    layout()->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(Translator::Tr(QStringLiteral("Objects and forms")));
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));

    QTableWidget *table = ui->tbl_List;
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful && useful->ControlHeight() > 0)
        table->verticalHeader()->setDefaultSectionSize(useful->ControlHeight());
    const QFont font = window ? window->GetFont() : this->font();
    auto *header = new CheckBoxHeader(Qt::Horizontal, QFontMetrics(font).height(), table);
    table->setHorizontalHeader(header);
    header->setHighlightSections(false);
    connect(header, &CheckBoxHeader::checkBoxClicked, this,
            &selectObjForm::toggleHeaderCheckbox);

    ui->tab_List->setTabText(0, Translator::Tr(QStringLiteral("~Objects and forms")));
    table->setHorizontalHeaderLabels(
        {QString(), Translator::Tr(QStringLiteral("Name")), QString()});
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setMinimumSectionSize(1);

    table->setUpdatesEnabled(false);
    if (window)
        fillRows();
    table->setUpdatesEnabled(true);

    header->setSectionResizeMode(QHeaderView::Fixed);
    table->resizeColumnsToContents();
    table->setColumnWidth(2, 1);

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Save->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/ok.png"));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->ctrl_Cancel->setProperty("iconSource", QStringLiteral(":/tool/img/tool/cancel.png"));
    if (usefulFunctions *adjuster = usefulFunctions::s_pInstance)
        adjuster->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);

    connect(table, &QTableWidget::itemSelectionChanged, this,
            &selectObjForm::listSelectionChanged);
    connect(table, &QTableWidget::itemDoubleClicked, this, &selectObjForm::listRecordDblClicked);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &selectObjForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

selectObjForm::~selectObjForm()
{
    delete ui;
}

void selectObjForm::fillRows()
{
    QMap<rowKey, QString> forms;
    QMap<rowKey, QString> objects;
    const QList<int> order = mainWindow->GetOrder();
    for (int id : order) {
        if (const omObject *object = mainWindow->FindObj(id)) {
            if (object->type == Enums::OT_Link)
                continue;
            objects.insert({object->PrefixedName(), id},
                           object->type == Enums::OT_List ? Res::ObjIcon(Enums::OT_List)
                                                          : QString());
        } else if (const omForm *form = mainWindow->FindForm(id)) {
            const auto *list = dynamic_cast<const omFormLink *>(form);
            forms.insert({form->PrefixedName(), id},
                         Res::FormIcon(form->type, list && list->view == 2));
        }
    }
    QTableWidget *table = ui->tbl_List;
    table->setRowCount(forms.size() + objects.size());
    int row = 0;
    for (const QMap<rowKey, QString> *rows : {&forms, &objects}) {
        for (auto it = rows->cbegin(); it != rows->cend(); ++it, ++row) {
            auto *check = new QTableWidgetItem;
            check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            check->setCheckState(Qt::Unchecked);
            table->setItem(row, 0, check);
            auto *name = new QTableWidgetItem(it.key().first);
            name->setData(Qt::UserRole, it.key().second);
            if (!it.value().isEmpty())
                name->setIcon(QIcon(it.value()));
            table->setItem(row, NameColumn, name);
            table->setItem(row, 2, new QTableWidgetItem);
        }
    }
}

void selectObjForm::toggleHeaderCheckbox(bool checked)
{
    QTableWidget *table = ui->tbl_List;
    for (int row = 0; row < table->rowCount(); ++row)
        table->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void selectObjForm::listSelectionChanged()
{
    ui->ctrl_Save->setEnabled(!ui->tbl_List->selectedItems().isEmpty());
}

void selectObjForm::listRecordDblClicked(QTableWidgetItem *item)
{
    if (item)
        pickRow(item->row());
}

void selectObjForm::pickRow(int row)
{
    const QTableWidgetItem *name = ui->tbl_List->item(row, NameColumn);
    const int id = name->data(Qt::UserRole).toInt();
    accept();
    emit SelectMulti(objIdOrFID, {id}, {{id, name->text()}});
}

void selectObjForm::save()
{
    QTableWidget *table = ui->tbl_List;
    QList<int> ids;
    QHash<int, QString> names;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->checkState() != Qt::Checked)
            continue;
        const QTableWidgetItem *name = table->item(row, NameColumn);
        const int id = name->data(Qt::UserRole).toInt();
        ids << id;
        names.insert(id, name->text());
    }
    if (ids.isEmpty()) {
        const QList<QTableWidgetItem *> selected = table->selectedItems();
        if (!selected.isEmpty()) {
            pickRow(selected.first()->row());
            return;
        }
    }
    accept();
    emit SelectMulti(objIdOrFID, ids, names);
}
