// The formula helper menu of the property pages: editing entries, field brackets, the today
// placeholder and the function names of the calculation and composite languages.
#include "designer/pagefield.h"

#include "core/translator.h"
#include "widgets/contextmenu.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

void pageField::initFormulaHelper()
{
    helperMenu = new ContextMenu(this, true);
    helperMenu->setObjectName(QStringLiteral("formulaHelper"));
    QAction *copy = helperMenu->addAction(Translator::Tr(QStringLiteral("Copy")), this,
                                          &pageField::copyToClipboard);
    copy->setShortcut(QKeySequence::Copy);
    QAction *paste = helperMenu->addAction(Translator::Tr(QStringLiteral("Paste")), this,
                                           &pageField::pasteFromClipboard);
    paste->setShortcut(QKeySequence::Paste);
    QAction *all = helperMenu->addAction(Translator::Tr(QStringLiteral("Select all")), this,
                                         &pageField::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    helperMenu->addAction(Translator::Tr(QStringLiteral("Square brackets [ ]")), this,
                          &pageField::insertSquareBrackets);
    todayAction = new QAction(QStringLiteral("[~today]"), this);
    connect(todayAction, &QAction::triggered, this, &pageField::insertTildaToday);
    helperMenu->addAction(todayAction);

    const QString number = Translator::Tr(QStringLiteral("Function (number)"));
    const QString date = Translator::Tr(QStringLiteral("Function (date)"));
    compositeNumberMenu = addFunctionMenu(
        number, {"NumW", "numW", "Group", "Money", "MoneyW", "moneyW", "MoneyW2", "moneyW2", "Euro",
                 "EuroW", "euroW", "EuroW2", "euroW2", "Fill", "currency", "coin"});
    calcNumberMenu = addFunctionMenu(number, {"SQRT", "POW", "INT", "FRAC", "ABS", "LN"});
    stringMenu = addFunctionMenu(Translator::Tr(QStringLiteral("Function (string)")),
                                 {"String", "Lower", "Upper", "Capital", "Split"});
    compositeDateMenu = addFunctionMenu(date, {"Date", "DateW", "DateW2", "Day", "Month", "Year",
                                               "MonthW", "monthW", "monthW2", "Week"});
    calcDateMenu = addFunctionMenu(date, {"AddDay", "AddMonth", "AddYear"});
    calcNumberAction = helperMenu->addMenu(calcNumberMenu);
    calcDateAction = helperMenu->addMenu(calcDateMenu);
    compositeNumberAction = helperMenu->addMenu(compositeNumberMenu);
    compositeDateAction = helperMenu->addMenu(compositeDateMenu);
    stringAction = helperMenu->addMenu(stringMenu);
}

ContextMenu *pageField::addFunctionMenu(const QString &title, const QStringList &names)
{
    auto *menu = new ContextMenu(this, true);
    menu->setTitle(title);
    for (const QString &name : names)
        menu->addAction(name, this, &pageField::insertFunction);
    return menu;
}

void pageField::ShowFormulaHelper(QWidget *editor, const QPoint &pos, int parts, bool lowered)
{
    targetEditor = editor;
    // Every opening sets all six, so that nothing of an earlier opening shows.
    todayAction->setVisible(parts & HP_Today);
    calcNumberAction->setVisible(parts & HP_CalcNumber);
    calcDateAction->setVisible(parts & HP_CalcDate);
    compositeNumberAction->setVisible(parts & HP_CompositeNumber);
    compositeDateAction->setVisible(parts & HP_CompositeDate);
    stringAction->setVisible(parts & HP_String);
    QPoint at = editor ? editor->mapToGlobal(pos) : pos;
    if (lowered) {
        if (const auto *text = qobject_cast<QPlainTextEdit *>(editor))
            at.ry() += text->cursorRect().height() / 2;
    }
    helperMenu->popup(at);
}

void pageField::setHelperEditors(const QList<QPlainTextEdit *> &editors, int parts)
{
    helperParts = parts;
    helperEditors.clear();
    for (QPlainTextEdit *editor : editors) {
        helperEditors << editor;
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this, &pageField::textContextMenu);
    }
}

void pageField::textContextMenu(QPoint pos)
{
    targetEditor = nullptr;
    QPlainTextEdit *target = nullptr;
    if (helperEditors.size() == 1) {
        target = helperEditors.first();
    } else {
        for (const auto &editor : qAsConst(helperEditors)) {
            if (editor && editor->hasFocus()) {
                target = editor;
                break;
            }
        }
    }
    if (target)
        ShowFormulaHelper(target, pos, helperParts, true);
}

void pageField::editContextMenu(QPoint pos)
{
    ShowFormulaHelper(qobject_cast<QWidget *>(sender()), pos, HP_Edit);
}

QString pageField::selectedText() const
{
    if (auto *text = qobject_cast<QPlainTextEdit *>(targetEditor))
        return text->textCursor().selectedText();
    if (auto *line = qobject_cast<QLineEdit *>(targetEditor))
        return line->selectedText();
    return QString();
}

void pageField::insertText(const QString &text)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(targetEditor))
        plain->insertPlainText(text);
    else if (auto *line = qobject_cast<QLineEdit *>(targetEditor))
        line->insert(text);
}

void pageField::copyToClipboard()
{
    if (qobject_cast<QPlainTextEdit *>(targetEditor) || qobject_cast<QLineEdit *>(targetEditor))
        QApplication::clipboard()->setText(selectedText());
}

void pageField::pasteFromClipboard()
{
    // A line edit's paste goes through its validator and length limit, as typing does.
    if (auto *line = qobject_cast<QLineEdit *>(targetEditor))
        line->paste();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(targetEditor))
        plain->paste();
}

void pageField::selectAll()
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(targetEditor))
        plain->selectAll();
    else if (auto *line = qobject_cast<QLineEdit *>(targetEditor))
        line->selectAll();
}

void pageField::insertSquareBrackets()
{
    insertText(QLatin1Char('[') + selectedText() + QLatin1Char(']'));
}

void pageField::insertTildaToday()
{
    insertText(QStringLiteral("[~today]"));
}

void pageField::insertFunction()
{
    const auto *entry = qobject_cast<QAction *>(sender());
    if (!entry)
        return;
    const QString name = entry->text();
    QString pattern;
    if (name == QLatin1String("String"))
        pattern = QStringLiteral("[%1(%2=?:)]");
    else if (name == QLatin1String("Fill"))
        pattern = QStringLiteral("[%1(%2,5)]");
    else if (name == QLatin1String("Split"))
        pattern = QStringLiteral("[%1(%2,\"\u2014\",1)]");
    else if (name == QLatin1String("Week"))
        pattern = QStringLiteral("[%1(%2,\"ddd\")]");
    else if (fieldType != Enums::FT_Calculation)
        pattern = QStringLiteral("[%1(%2)]");
    else if (name == QLatin1String("FRAC") || name == QLatin1String("POW"))
        pattern = QStringLiteral("%1([%2];2)");
    else if (name.startsWith(QLatin1String("Add")))
        pattern = QStringLiteral("%1([%2];1)");
    else
        pattern = QStringLiteral("%1([%2])");
    insertText(pattern.arg(name, selectedText()));
}
