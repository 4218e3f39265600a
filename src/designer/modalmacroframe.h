#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class MultiBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class omObject;
class omOperation;
class sdiObjects;

// The frame every operation editor shares: prefix and name with their live check, the
// active switch, the owner (object or form), the record-card tabs, the execution type, the
// save sequence and the result signal. A kind's editor builds its form, hands the frame its
// widgets and adds its own rows, checks and fields through the virtual steps.
class modalMacroFrame : public sizeSavingDialog
{
    Q_OBJECT
public:
    ~modalMacroFrame() override;

    // True when the operation was valid and handed out through SaveMacro.
    bool save();

signals:
    // The valid operation; the pointer is the editor's own and valid only during the emission.
    void SaveMacro(omOperation *macro, bool edit);
    void RequestData(Enums::RCode code, QByteArray data, bool wait = true);

public slots:
    void nameEdited(const QString &name);
    void prefixChanged(const QString &prefix);
    void prefixEdited(const QString &prefix);
    void objFormChanged(int index);
    void saveAndClose();

protected:
    // The frame's widgets of the kind's generated form.
    struct frameWidgets
    {
        QTabWidget *tabs = nullptr;
        QScrollArea *scroll = nullptr;
        QWidget *content = nullptr;
        QGridLayout *grid = nullptr;
        int tabsRow = 2;
        QLineEdit *prefix = nullptr;
        QLineEdit *name = nullptr;
        QPushButton *activeYes = nullptr;
        QPushButton *activeNo = nullptr;
        QComboBox *owner = nullptr;
        QComboBox *execution = nullptr;
        QWidget *bottom = nullptr;
        QToolButton *save = nullptr;
        QToolButton *cancel = nullptr;
    };

    // The frame's widgets of an editor's generated form: every editor names them alike.
    template <typename Form> static frameWidgets frameOf(Form *ui, int tabsRow = 2)
    {
        frameWidgets widgets;
        widgets.tabs = ui->tabWidget;
        widgets.scroll = ui->scrollArea;
        widgets.content = ui->scrollAreaWidgetContents;
        widgets.grid = ui->gridLayout;
        widgets.tabsRow = tabsRow;
        widgets.prefix = ui->editPrefix;
        widgets.name = ui->editName;
        widgets.activeYes = ui->radio_ActiveYes;
        widgets.activeNo = ui->radio_ActiveNo;
        widgets.owner = ui->boxObjForm;
        widgets.execution = ui->boxExecution;
        widgets.bottom = ui->controlBottom;
        widgets.save = ui->ctrl_Save;
        widgets.cancel = ui->ctrl_Cancel;
        return widgets;
    }

    modalMacroFrame(sdiObjects *designer, const QStringList &forbiddenNames);

    // After the form is built: size memory, validators, execution types, Tabs chooser, owner
    // list. The kind then adds its controls and translates, and calls connectFrame.
    void setupFrame(const frameWidgets &widgets, const QList<Enums::MacroExecType> &execTypes);
    // The frame's connections, shortcuts and buttons, then the first layout pass.
    void connectFrame();
    // Loads the frame's part of the working model (already replaced by the kind).
    void initFrame(bool edit, bool copy);
    // The window title, the tab's title (an English key), the labels' keys and yes and no.
    void translateFrame(const QString &kindTitle, const QList<QLabel *> &labels);
    // Square icons of the owner and field lists.
    QSize listIconSize() const;

    // The kind's working model.
    virtual omOperation *model() = 0;
    // Refills the kind's field lists for the owner's object (null: none).
    virtual void ownerChanged(const omObject *object) { Q_UNUSED(object) }
    // The kind's own checks; false keeps the dialog open.
    virtual bool checkOwn() { return true; }
    // Writes the kind's own fields into the working model.
    virtual void writeOwn() {}

    sdiObjects *designer;
    bool edit = false;
    bool copy = false;
    QString loadedName;
    QStringList forbidden;
    // Record-card tab titles of the current owner, tab 1 first; empty without an owner.
    QStringList tabTitles;
    MultiBox *tabBox = nullptr;
    frameWidgets w;
    // Fits the dialog's height to its content instead of four fifths of the main window's.
    bool fitContentHeight = false;

private:
    void markName(const QString &prefixedName);
};
