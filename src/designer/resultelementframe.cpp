#include "designer/resultelementframe.h"

#include "core/enums.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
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
