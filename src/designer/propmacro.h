#pragma once

#include <QWidget>

class omOperation;
class pageMacro;
class sdiObjects;

namespace Ui {
class propMacro;
}

// The designer's read-only panel of the selected operation: one tab titled with the kind's
// name, holding the kind's page, whose go-to button leads to the operation's owner.
class propMacro : public QWidget
{
    Q_OBJECT
public:
    explicit propMacro(sdiObjects *designer);
    ~propMacro() override;

    // Tab title "Properties", no page, no operation shown.
    void LoadEmpty();
    // Shows the operation; it must stay valid until the next LoadMacro or LoadEmpty.
    void LoadMacro(omOperation *macro);
    // The operation shown; null when none.
    omOperation *Macro() const { return macro; }

signals:
    void GotoObjForm(int objFormId);

public slots:
    void gotoObjFormClicked();

private:
    void loadMacroSetValue();
    void loadMacroRunMacro();
    void loadMacroMakeDocument();
    void loadMacroCase();
    void loadMacroDadataINN();
    void loadMacroPrevRecData();
    void loadMacroUrlEncode();
    // Puts the page into the tab and loads it with the owner the operation names.
    void showPage(pageMacro *page);

    Ui::propMacro *ui;
    omOperation *macro = nullptr;
    sdiObjects *designer;
};
