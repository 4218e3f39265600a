#include "designer/resultelementframe.h"

#include "core/enums.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "structure/resultelementrules.h"
#include "widgets/contextmenu.h"
#include "widgets/sizesavingdialog.h"
#include "widgets/windowhost.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

void resultElementFrame::Build(sizeSavingDialog *dialog, windowHost *window, QTabWidget *tabs,
                               const QString &tabIcon, QToolButton *save, QToolButton *cancel)
{
    dialog->setMW(window);
    dialog->readSize(window ? window->GetSavedFormSize(dialog->objectName()) : QSize(),
                     Enums::DRM_Large);
    dialog->setWindowTitle(Translator::Tr(dialog->windowTitle()));
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabText(i, Translator::Tr(tabs->tabText(i)));
    tabs->setTabIcon(0, QIcon(tabIcon));
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        // The dot between source and link is no word.
        if (label->objectName() != QLatin1String("label"))
            label->setText(Translator::Tr(label->text()));
    }
    const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        button->setText(Translator::Tr(button->text()));
    const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (!edit->placeholderText().isEmpty())
            edit->setPlaceholderText(Translator::Tr(edit->placeholderText()));
        if (!edit->toolTip().isEmpty())
            edit->setToolTip(Translator::Tr(edit->toolTip()));
    }
    save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    QObject::connect(cancel, &QToolButton::clicked, dialog, &QDialog::reject);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        if (window)
            tabs->setIconSize(useful->IconSize());
        useful->AdjustButtons({save, cancel}, true, false);
        useful->BindShortcut(save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(save, QKeySequence::Save);
    }
}

void resultElementFrame::ShowTotal(int mode, QAbstractButton *bottom, QAbstractButton *row,
                                   QAbstractButton *none)
{
    QAbstractButton *checked = none;
    if (mode == Enums::TV_Bottom)
        checked = bottom;
    else if (mode == Enums::TV_Row)
        checked = row;
    checked->setChecked(true);
}

int resultElementFrame::CheckedTotal(const QAbstractButton *bottom, const QAbstractButton *row)
{
    if (bottom->isChecked())
        return Enums::TV_Bottom;
    return row->isChecked() ? Enums::TV_Row : Enums::TV_None;
}

void resultElementFrame::Bracket(QPlainTextEdit *edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.insertText(QStringLiteral("[%1]").arg(cursor.selectedText()));
    edit->setTextCursor(cursor);
}

void resultElementFrame::Bracket(QLineEdit *edit)
{
    edit->insert(QStringLiteral("[%1]").arg(edit->selectedText()));
}

namespace {
template <typename Edit, typename LineHeight>
ContextMenu *attachFormulaMenu(Edit *edit, const QString &objectName, bool withSelectAll,
                               LineHeight lineHeight)
{
    auto *menu = new ContextMenu(edit->window(), true);
    menu->setObjectName(objectName);
    menu->addAction(
        Translator::Tr(QStringLiteral("Copy")), edit, [edit] { edit->copy(); }, QKeySequence::Copy);
    menu->addAction(
        Translator::Tr(QStringLiteral("Paste")), edit, [edit] { edit->paste(); },
        QKeySequence::Paste);
    if (withSelectAll)
        menu->addAction(
            Translator::Tr(QStringLiteral("Select all")), edit, [edit] { edit->selectAll(); },
            QKeySequence::SelectAll);
    menu->addAction(Translator::Tr(QStringLiteral("Square brackets [ ]")), edit,
                    [edit] { resultElementFrame::Bracket(edit); });
    QObject::connect(edit, &QWidget::customContextMenuRequested, menu,
                     [edit, menu, lineHeight](const QPoint &pos) {
                         menu->popup(edit->mapToGlobal(pos) + QPoint(0, lineHeight() / 2));
                     });
    return menu;
}
} // namespace

ContextMenu *resultElementFrame::FormulaMenu(QPlainTextEdit *edit, const QString &objectName)
{
    return attachFormulaMenu(edit, objectName, true,
                             [edit] { return edit->cursorRect().height(); });
}

ContextMenu *resultElementFrame::FormulaMenu(QLineEdit *edit, const QString &objectName,
                                             bool withSelectAll)
{
    return attachFormulaMenu(edit, objectName, withSelectAll, [edit] { return edit->height(); });
}

void resultElementFrame::MarkName(QLineEdit *name, QLineEdit *prefix, const QStringList *taken)
{
    const auto mark = [name, prefix, taken] {
        usefulFunctions::Pink(name, resultElementRules::NameMarked(
                                        prefix->text().trimmed() + name->text().trimmed(), *taken));
    };
    QObject::connect(name, &QLineEdit::textEdited, name, mark);
    QObject::connect(prefix, &QLineEdit::textEdited, name, mark);
}

bool resultElementFrame::NameAccepted(QLineEdit *name, QLineEdit *prefix, const QString &ownName,
                                      const QStringList &taken)
{
    const QString typed = name->text().trimmed();
    if (resultElementRules::NameRefused(typed, prefix->text().trimmed() + typed, ownName, taken)) {
        usefulFunctions::Pink(name, true);
        return false;
    }
    return true;
}
