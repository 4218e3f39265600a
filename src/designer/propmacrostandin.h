#pragma once

#include <QWidget>

class omOperation;
class sdiObjects;

namespace Ui {
class propMacroStandIn;
}

// A plain read-only panel of the selected operation: its kind as the tab title, its name,
// whether it is active and the object or form it belongs to, with a button that goes there.
// It stands in for the operation property panel that is not there yet.
class propMacroStandIn : public QWidget
{
    Q_OBJECT
public:
    explicit propMacroStandIn(sdiObjects *page);
    ~propMacroStandIn() override;

    // Shows the operation and keeps it for the go-to button.
    void LoadMacro(omOperation *macro);
    // Tab title "Properties", nothing shown, no operation kept.
    void LoadEmpty();
    // The operation shown; null after LoadEmpty.
    omOperation *Macro() const { return macro; }

signals:
    void GotoObjForm(int objFormId);

private:
    Ui::propMacroStandIn *ui;
    sdiObjects *page;
    omOperation *macro = nullptr;
};
