// The designer page's operations: creating one through the kind chooser and the kind's editor,
// editing, copying, deleting and reordering them, and showing the selected one.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/translator.h"
#include "designer/modalmacroprevrecdata.h"
#include "designer/modalmacrorunmacro.h"
#include "designer/modalmacrocase.h"
#include "designer/modalmacrodadatainn.h"
#include "designer/modalmacrosetvalue.h"
#include "designer/modalmacrourlencoding.h"
#include "designer/modalnewmacro.h"
#include "designer/propmacro.h"
#include "formulas/usefulfunctions.h"
#include "model/omoperation.h"
#include "model/omoperationprevrecdata.h"
#include "model/omoperationrunmacro.h"
#include "model/omoperationcase.h"
#include "model/omoperationdadatainn.h"
#include "model/omoperationsetvalue.h"
#include "model/omoperationurlencode.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Operation dialogs run window-modally on their own; the page's dialogOpen stays unset.
void openMacroDialog(windowHost *window, QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        dialog->setStyleSheet(useful->StyleSheet());
    window->RegisterDialog(dialog);
    dialog->open();
}

// A kind's editor over a copy of the stored operation (none for a new one).
template <typename Editor, typename Model>
void openKindEditor(sdiObjects *page, const QStringList &names, const omOperation *stored,
                    bool edit, bool copy)
{
    auto *editor = new Editor(page, names);
    if (stored)
        editor->Init(*static_cast<const Model *>(stored), edit, copy);
    QObject::connect(editor, &Editor::SaveMacro, page, &sdiObjects::saveMacro);
    openMacroDialog(page->m_window, editor);
}
} // namespace

void sdiObjects::paintMacroItem(QListWidgetItem *item, bool active)
{
    item->setForeground(active ? QColor(Qt::black) : QColor(QStringLiteral("#aaa")));
    QFont font = item->font();
    font.setItalic(!active);
    item->setFont(font);
}

void sdiObjects::selectedMacroChanged()
{
    if (refillingLists)
        return;
    // The operations tab shows the operation page, whichever element the list selected.
    if (ui->tabWidget_Struct->currentIndex() == 1)
        ui->stackedWidget->setCurrentWidget(ui->page_Operation);
    const QList<QListWidgetItem *> selected = ui->listMacros->selectedItems();
    btnMacroEdit->setEnabled(!selected.isEmpty());
    btnMacroCopy->setEnabled(!selected.isEmpty());
    if (selected.isEmpty()) {
        selectedMacroId = -1;
        macroPanel->LoadEmpty();
        return;
    }
    selectedMacroId = selected.first()->data(Qt::UserRole).toInt();
    if (omOperation *macro = FindOperation(selectedMacroId))
        showMacroDetail(macro);
}

void sdiObjects::showMacroDetail(omOperation *macro)
{
    if (macro)
        macroPanel->LoadMacro(macro);
    else
        macroPanel->LoadEmpty();
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listMacros);
}

void sdiObjects::createMacroClicked()
{
    auto *chooser = new modalNewMacro(m_window);
    connect(chooser, &modalNewMacro::NewMacro, this,
            [this](Enums::MacroType type, QLocale::Language lang) { createMacro(type, lang); });
    openMacroDialog(m_window, chooser);
}

void sdiObjects::createMacro(Enums::MacroType macroType, QLocale::Language lang)
{
    setupMacro(macroType, false, false, lang);
}

void sdiObjects::setupMacro(Enums::MacroType type, bool edit, bool copy, QLocale::Language lang)
{
    const omOperation *stored = nullptr;
    if (edit || copy) {
        stored = FindOperation(selectedMacroId);
        if (!stored || stored->type != type)
            return;
    }
    if (type == Enums::MacroT_Declension) {
        auto *editor = new modalMacroCase(this, getExistingMacroNames(), lang);
        if (stored)
            editor->Init(*static_cast<const omOperationCase *>(stored), edit, copy);
        connect(editor, &modalMacroCase::SaveMacro, this, &sdiObjects::saveMacro);
        openMacroDialog(m_window, editor);
        return;
    }
    if (type == Enums::MacroT_Organization) {
        auto *editor = new modalMacroDadataINN(this, getExistingMacroNames());
        if (stored)
            editor->Init(*static_cast<const omOperationDadataINN *>(stored), edit, copy);
        connect(editor, &modalMacroDadataINN::SaveMacro, this, &sdiObjects::saveMacro);
        openMacroDialog(m_window, editor);
        return;
    }
    if (type == Enums::MacroT_SetValue) {
        auto *editor = new modalMacroSetValue(this, getExistingMacroNames());
        if (stored)
            editor->Init(*static_cast<const omOperationSetValue *>(stored), edit, copy);
        connect(editor, &modalMacroSetValue::SaveMacro, this, &sdiObjects::saveMacro);
        openMacroDialog(m_window, editor);
        return;
    }
    if (type == Enums::MacroT_RunMacro)
        return openKindEditor<modalMacroRunMacro, omOperationRunMacro>(
            this, getExistingMacroNames(), stored, edit, copy);
    if (type == Enums::MacroT_PrevValue)
        return openKindEditor<modalMacroPrevRecData, omOperationPrevRecData>(
            this, getExistingMacroNames(), stored, edit, copy);
    if (type == Enums::MacroT_UrlEncode)
        return openKindEditor<modalMacroUrlEncoding, omOperationUrlEncode>(
            this, getExistingMacroNames(), stored, edit, copy);
}

void sdiObjects::setupMacroSetValue(bool edit, bool copy)
{
    setupMacro(Enums::MacroT_SetValue, edit, copy, QLocale::AnyLanguage);
}

void sdiObjects::setupMacroRunMacro(bool edit, bool copy)
{
    setupMacro(Enums::MacroT_RunMacro, edit, copy, QLocale::AnyLanguage);
}

void sdiObjects::setupMacroCase(bool edit, bool copy, QLocale::Language lang)
{
    setupMacro(Enums::MacroT_Declension, edit, copy, lang);
}

void sdiObjects::setupMacroDadataINN(bool edit, bool copy)
{
    setupMacro(Enums::MacroT_Organization, edit, copy, QLocale::AnyLanguage);
}

void sdiObjects::setupMacroDataFromPrevRec(bool edit, bool copy)
{
    setupMacro(Enums::MacroT_PrevValue, edit, copy, QLocale::AnyLanguage);
}

void sdiObjects::setupMacroURLEncoding(bool edit, bool copy)
{
    setupMacro(Enums::MacroT_UrlEncode, edit, copy, QLocale::AnyLanguage);
}

void sdiObjects::editMacroClicked()
{
    if (const omOperation *macro = FindOperation(selectedMacroId))
        setupMacro(macro->type, true, false, QLocale::AnyLanguage);
}

void sdiObjects::copyMacroClicked()
{
    if (const omOperation *macro = FindOperation(selectedMacroId))
        setupMacro(macro->type, false, true, QLocale::AnyLanguage);
}

void sdiObjects::saveMacro(omOperation *macro, bool edit)
{
    if (!macro)
        return;
    if (edit) {
        omOperation *stored = FindOperation(macro->id);
        // Deleted while its editor was open: nothing is left to change.
        if (!stored)
            return;
        omOperation *replacement = omOperation::createMacro(macro);
        if (!replacement || !ReplaceMacro(stored, replacement)) {
            delete replacement;
            return;
        }
        if (QListWidgetItem *item = findListWidgetItem(ui->listMacros, replacement->id)) {
            item->setText(replacement->PrefixedName());
            paintMacroItem(item, replacement->active);
        }
        showMacroDetail(replacement);
    } else {
        omOperation *added = omOperation::createMacro(macro);
        if (!added)
            return;
        AddMacro(added);
        macroOrder.append(added->id);
        auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/tool/img/tool/macro.png")),
                                         added->PrefixedName(), ui->listMacros);
        item->setData(Qt::UserRole, added->id);
        paintMacroItem(item, added->active);
        ui->listMacros->clearSelection();
        item->setSelected(true);
        ui->listMacros->scrollToItem(item);
    }
    if (!saveStructure())
        ReportSaveFailure();
}

void sdiObjects::moveMacro(int row)
{
    const QList<QListWidgetItem *> selected = ui->listMacros->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem *old = selected.first();
    const int from = ui->listMacros->row(old);
    if (from == row)
        return;
    const int id = old->data(Qt::UserRole).toInt();
    const omOperation *macro = FindOperation(id);
    if (!macro)
        return;
    auto *item =
        new QListWidgetItem(QIcon(QStringLiteral(":/tool/img/tool/macro.png")), old->text());
    item->setData(Qt::UserRole, id);
    // The entry keeps the look of its operation wherever it lands.
    paintMacroItem(item, macro->active);
    ui->listMacros->insertItem(row, item);
    const int at = macroOrder.indexOf(id);
    if (at >= 0)
        macroOrder.move(at, qBound(0, from < row ? row - 1 : row, macroOrder.size() - 1));
    delete ui->listMacros->takeItem(from < row ? from : from + 1);
    ui->listMacros->clearSelection();
    item->setSelected(true);
    ui->listMacros->setAcceptDrops(false);
    if (!saveStructure())
        ReportSaveFailure();
    ui->listMacros->setAcceptDrops(true);
}

void sdiObjects::moveMacroToEnd() {}

void sdiObjects::macroContextMenu(const QPoint &pos)
{
    if (ui->listMacros->itemAt(pos))
        menuMacros->popup(ui->listMacros->viewport()->mapToGlobal(pos));
}

void sdiObjects::deleteMacro()
{
    const QList<QListWidgetItem *> selected = ui->listMacros->selectedItems();
    if (selected.isEmpty())
        return;
    omOperation *macro = FindOperation(selected.first()->data(Qt::UserRole).toInt());
    if (!macro)
        return;
    if (m_window->Question(Translator::Tr(QStringLiteral("Operation deletion")),
                           Translator::Tr(QStringLiteral("Delete operation <b>%1</b>?"))
                               .arg(macro->name.toHtmlEscaped()),
                           Translator::Tr(QStringLiteral("Yes")),
                           Translator::Tr(QStringLiteral("No")), true, this) != QMessageBox::Yes)
        return;
    RemoveMacro(macro);
    macroOrder.removeAll(macro->id);
    delete ui->listMacros->takeItem(ui->listMacros->row(selected.first()));
    if (!saveStructure())
        ReportSaveFailure();
    const int count = ui->listMacros->count();
    if (count > 0) {
        ui->listMacros->clearSelection();
        ui->listMacros->item(count - 1)->setSelected(true);
    } else {
        showMacroDetail(nullptr);
    }
}

void sdiObjects::macroGotoObjFormClicked(int objFormId)
{
    QListWidgetItem *item = findListWidgetItem(ui->listObjForm, objFormId);
    if (!item)
        return;
    ui->tabWidget_Struct->setCurrentIndex(0);
    ui->listObjForm->clearSelection();
    item->setSelected(true);
    ui->listObjForm->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    selectedOFChanged();
}
