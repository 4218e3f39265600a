#pragma once

#include <QString>
#include <QWidget>

class Ui_ctrlMacros;

// One row of macro buttons for one tab of a record card or a detail panel. The row knows a
// macro only by name, id and picture; its owner chooses the macros and runs them.
class ctrlMacros : public QWidget
{
    Q_OBJECT
public:
    ctrlMacros(Qt::ToolButtonStyle style, int tabNumber, QWidget *parent);
    ~ctrlMacros() override;

    int TabNumber() const { return m_tabNumber; }
    // A button named "macro_<id>"; an empty iconPath gives the default macro picture.
    void AddMacroButton(const QString &name, int macroId, QString iconPath);
    void AddSpacer();
    // Style, icon size and too-small icons of the buttons; call once the row is placed.
    void AdjustButtons();

signals:
    void MacroClicked(int macroId);

public slots:
    void btnMacroClicked();

private:
    Ui_ctrlMacros *ui;
    Qt::ToolButtonStyle m_style;
    int m_tabNumber;
};
