#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QHash>
#include <QLocale>

class QListWidget;
class windowHost;

namespace Ui {
class modalNewMacro;
}

// The chooser of a new operation's kind: a general page and one page per declension
// language, a description of the kind under the cursor, and NewMacro with the choice.
class modalNewMacro : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalNewMacro(windowHost *window);
    ~modalNewMacro() override;

signals:
    void NewMacro(Enums::MacroType macroType, QLocale::Language lang = QLocale::AnyLanguage);

public slots:
    void hideOtherLanguages();
    void showOtherLanguages();
    void toolboxPageChanged(int idx);
    void selectedToolItemChanged();
    void createClicked();

private:
    void translateUi();
    // The language code of a tool-box page; empty for the general page.
    QString pageLanguage(const QWidget *page) const;
    QListWidget *pageList(const QWidget *page) const;
    void appendPage(const QString &code);

    Ui::modalNewMacro *ui;
    QHash<QString, QWidget *> languagePages;
    bool otherLanguagesShown = true;
    Enums::MacroType chosenType = Enums::MacroType(0);
    QLocale::Language chosenLanguage = QLocale::AnyLanguage;
};
