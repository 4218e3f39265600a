// The designer page's form detail pages: the form's properties, its column lists and the
// property rows of the selected column.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/formdetail.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformbal.h"
#include "model/omformemailfield.h"
#include "model/omformemailnotify.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omobject.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {
using trKeys::trKey;

detailRow line(const char *caption, const QString &value)
{
    return detailRow::Make(detailRow::Line, trKey(caption), value);
}

template <class List> QList<int> fieldIds(const List &columns)
{
    QList<int> ids;
    for (const auto &column : columns)
        ids << column->id;
    return ids;
}
} // namespace

void sdiObjects::showFormDetail(omForm *form)
{
    if (!form)
        return;
    const QHash<int, QWidget *> pages{{Enums::FormT_List, ui->page_FormLink},
                                      {Enums::FormT_Result, ui->page_FormResult},
                                      {Enums::FormT_Balance, ui->page_FormBalance},
                                      {Enums::FormT_Html, ui->page_FormHTML},
                                      {Enums::FormT_SMS, ui->page_FormSMS},
                                      {Enums::FormT_EmailNotify, ui->page_FormEmailNotify}};
    QWidget *page = pages.value(form->type);
    if (!page)
        return;
    ui->stackedWidget->setCurrentWidget(page);
    switch (form->type) {
    case Enums::FormT_List: {
        auto *list = dynamic_cast<omFormLink *>(form);
        if (!list)
            return;
        QTabWidget *tabs = ui->tabWidget_FormLink;
        tabs->setCurrentIndex(0);
        const bool table = list->view == 2;
        const int at = tabs->indexOf(ui->tabLinkTable);
        if (table && at < 0)
            tabs->addTab(ui->tabLinkTable, QIcon(Res::FormIcon(Enums::FormT_List, true)),
                         trKey("Table view"));
        else if (!table && at >= 0)
            tabs->removeTab(at);
        tabs->setTabText(0, trKey(table ? "Form of table" : "Form of link"));
        applyFormLines(formDetail::Lines(form, *this));
        if (table) {
            const int height = qMax(1, ui->label_FormLinkColumn->height() - 2);
            ui->label_FormLinkSortColAsc->setPixmap(
                QPixmap(Res::SortIcon(list->sortColumnsAscending))
                    .scaledToHeight(height, Qt::SmoothTransformation));
            ui->label_FormLinkSortRowAsc->setPixmap(
                QPixmap(Res::SortIcon(list->sortRowsAscending))
                    .scaledToHeight(height, Qt::SmoothTransformation));
        }
        showFormLinkFields(list->objectId, list->columns);
        showFormLinkChildren(list, -1);
        break;
    }
    case Enums::FormT_Result: {
        auto *result = dynamic_cast<omFormRes *>(form);
        if (!result)
            return;
        applyFormLines(formDetail::Lines(form, *this));
        QList<omFormResField *> fields;
        for (const QSharedPointer<omFormResField> &field : qAsConst(result->fields))
            fields << field.data();
        showFormResFields(result->objectId, fields);
        showFormResResFields(result, QString());
        showFormResPostCalcs(result, 0);
        break;
    }
    case Enums::FormT_Balance:
        applyFormLines(formDetail::Lines(form, *this));
        if (auto *balance = dynamic_cast<omFormBal *>(form))
            showFormBalanceFieldsObjects(balance, true);
        break;
    case Enums::FormT_EmailNotify:
        ui->tabWidget_FormEmailNotify->setCurrentIndex(0);
        applyFormLines(formDetail::Lines(form, *this));
        if (auto *email = dynamic_cast<omFormEmailNotify *>(form))
            showFormEmailNotifyFields(email->objectId, email);
        break;
    default:
        applyFormLines(formDetail::Lines(form, *this));
        break;
    }
}

void sdiObjects::applyFormLines(const QList<formLine> &lines)
{
    for (const formLine &line : lines) {
        QWidget *widget = ui->stackedWidget->findChild<QWidget *>(line.widget);
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            edit->setText(line.value);
            if (line.start)
                edit->setCursorPosition(0);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setText(line.value);
        } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            text->setPlainText(line.value);
        }
    }
}

void sdiObjects::fillColumnList(QListWidget *list, QGridLayout *grid, int objectId,
                                const QList<int> &fieldIds)
{
    list->clear();
    const omObject *object = FindObj(objectId);
    if (object) {
        for (const int fid : fieldIds) {
            const omField *field = omObject::FindField(object, fid);
            if (!field)
                continue;
            auto *item = new QListWidgetItem(QIcon(Res::FieldIcon(field->type)),
                                             field->PrefixedName(), list);
            item->setData(Qt::UserRole, fid);
        }
    }
    // Without a column the rows of the form shown before would stay.
    if (list->count() == 0) {
        clearGridLayout(grid);
        return;
    }
    list->item(0)->setSelected(true);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(list);
}

void sdiObjects::showFormLinkFields(int objectId, const QList<omFormLinkField *> &columns)
{
    fillColumnList(ui->listFormLink_FieldsList, ui->gridFormLink_FieldsProp, objectId,
                   fieldIds(columns));
}

void sdiObjects::showFormResFields(int objectId, const QList<omFormResField *> &fields)
{
    fillColumnList(ui->listFormResult_FieldsList, ui->gridFormResult_FieldsProp, objectId,
                   fieldIds(fields));
}

void sdiObjects::showFormEmailNotifyFields(int objectId, omFormEmailNotify *form)
{
    if (!form)
        return;
    fillColumnList(ui->listFormEmailNotify_FieldsList, ui->gridFormEmailNotify_FieldsProp, objectId,
                   fieldIds(form->fields));
    applyFormLines(formDetail::EmailServiceLines(form, FindObj(objectId), *this));
}

int sdiObjects::appendFormLinkFieldProperties(int lastRow, omFormLinkField *column,
                                              omObject *object)
{
    return placeRows(ui->gridFormLink_FieldsProp, lastRow,
                     formDetail::LinkColumnRows(column, object, *this));
}

int sdiObjects::appendFormResFieldProperties(int lastRow, omFormResField *field, omObject *object)
{
    return placeRows(ui->gridFormResult_FieldsProp, lastRow,
                     formDetail::ResFieldRows(field, object, *this));
}

int sdiObjects::appendFormEmailNotifyFieldProperties(int lastRow, omFormEmailField *field,
                                                     omObject *)
{
    return placeRows(ui->gridFormEmailNotify_FieldsProp, lastRow,
                     formDetail::EmailFieldRows(field, *this));
}

namespace {
// The field id of the list's selected item, or -1.
int selectedFieldId(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}
} // namespace

void sdiObjects::selectedFormLinkFieldChanged()
{
    const int fid = selectedFieldId(ui->listFormLink_FieldsList);
    auto *form = selectedOFId != -1 ? dynamic_cast<omFormLink *>(FindForm(selectedOFId)) : nullptr;
    if (fid == -1 || !form)
        return;
    omFormLinkField *column = omFormLink::FindField(form, fid);
    omObject *object = FindObj(form->objectId);
    const omField *field = object ? omObject::FindField(object, fid) : nullptr;
    if (!field || !column) {
        selectedFieldName.clear();
        return;
    }
    selectedFieldName = field->PrefixedName();
    QGridLayout *grid = ui->gridFormLink_FieldsProp;
    clearGridLayout(grid);
    placeRows(grid, -1,
              {line("Name", field->name), line("In list", Str2::showHide(column->inList))});
    const int last = appendFormLinkFieldProperties(1, column, object);
    if (formDetail::ColumnNeedsSpacer(field, object, *this, true))
        addBottomSpacer(grid, last + 1);
}

void sdiObjects::selectedFormResultFieldChanged()
{
    const int fid = selectedFieldId(ui->listFormResult_FieldsList);
    auto *form = selectedOFId != -1 ? dynamic_cast<omFormRes *>(FindForm(selectedOFId)) : nullptr;
    if (fid == -1 || !form)
        return;
    omFormResField *listField = form->FindField(fid);
    omObject *object = FindObj(form->objectId);
    const omField *field = object ? omObject::FindField(object, fid) : nullptr;
    if (!field || !listField) {
        selectedFieldName.clear();
        return;
    }
    selectedFieldName = field->PrefixedName();
    QGridLayout *grid = ui->gridFormResult_FieldsProp;
    clearGridLayout(grid);
    placeRows(grid, -1,
              {line("Name", field->name), line("In list", Str2::showHide(listField->inList))});
    addBottomSpacer(grid, appendFormResFieldProperties(1, listField, object) + 1);
}

void sdiObjects::selectedFormEmailNotifyFieldChanged()
{
    const int fid = selectedFieldId(ui->listFormEmailNotify_FieldsList);
    auto *form =
        selectedOFId != -1 ? dynamic_cast<omFormEmailNotify *>(FindForm(selectedOFId)) : nullptr;
    if (fid == -1 || !form)
        return;
    omFormEmailField *emailField = omFormEmailNotify::FindField(form, fid);
    omObject *object = FindObj(form->objectId);
    const omField *field = object ? omObject::FindField(object, fid) : nullptr;
    if (!field || !emailField) {
        selectedFieldName.clear();
        return;
    }
    selectedFieldName = field->PrefixedName();
    QGridLayout *grid = ui->gridFormEmailNotify_FieldsProp;
    clearGridLayout(grid);
    placeRows(grid, -1, {line("Name", field->name)});
    const int last = appendFormEmailNotifyFieldProperties(0, emailField, object);
    if (formDetail::ColumnNeedsSpacer(field, object, *this, false))
        addBottomSpacer(grid, last + 1);
}

void sdiObjects::clearFormDetail(QWidget *page)
{
    const QList<QLineEdit *> lines = page->findChildren<QLineEdit *>();
    for (QLineEdit *line : lines)
        line->clear();
    const QList<QListWidget *> lists = page->findChildren<QListWidget *>();
    for (QListWidget *list : lists)
        list->clear();
    const QList<QTableWidget *> tables = page->findChildren<QTableWidget *>();
    for (QTableWidget *table : tables) {
        table->clearContents();
        table->setRowCount(0);
    }
    const QList<QTextEdit *> texts = page->findChildren<QTextEdit *>();
    for (QTextEdit *text : texts)
        text->clear();
    for (QLabel *label :
         {ui->label_FormHTMLView_Value, ui->label_FormLinkSortColAsc, ui->label_FormLinkSortRowAsc})
        label->clear();
    for (QGridLayout *grid :
         {ui->gridFormLink_FieldsProp, ui->gridFormLink_ChildProp, ui->gridFormResult_FieldsProp,
          ui->gridFormBal_FilterProp, ui->gridFormEmailNotify_FieldsProp}) {
        if (page->isAncestorOf(grid->parentWidget()))
            clearGridLayout(grid);
    }
}
