#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class omForm;
class omObject;
class omOperation;

// The frame of the operation panel's read-only pages: name with the active mark, owner,
// tabs, execution type and the heading of the kind's own rows. Each kind's page builds its
// form, hands the frame its widgets and fills its own rows.
class pageMacro : public QWidget
{
    Q_OBJECT
public:
    // Fills the page; with neither object nor form nothing is filled.
    void Load(omOperation *macro, omObject *object, omForm *form);

signals:
    void gotoObjFormClicked();

protected:
    struct frameWidgets
    {
        QLineEdit *name = nullptr;
        QLabel *activeIcon = nullptr;
        QLineEdit *objectForm = nullptr;
        QLineEdit *tabs = nullptr;
        QLineEdit *execution = nullptr;
        // Null on the pages without one.
        QPushButton *gotoOwner = nullptr;
        QList<QLabel *> labels;
    };

    // The frame's widgets of a page's generated form: every page names them alike.
    template <typename Form> static frameWidgets frameOf(Form *ui)
    {
        frameWidgets widgets;
        widgets.name = ui->lineName;
        widgets.activeIcon = ui->labelActiveIcon;
        widgets.objectForm = ui->lineObjectForm;
        widgets.tabs = ui->lineTabs;
        widgets.execution = ui->lineExecution;
        widgets.labels = {ui->labelName, ui->labelActive,    ui->labelObjectForm,
                          ui->labelTabs, ui->labelExecution, ui->labelSourceData};
        return widgets;
    }

    explicit pageMacro(QWidget *parent);
    // Translates the labels, shows the check picture and connects the go-to button.
    void setupFrame(const frameWidgets &widgets);
    virtual void loadOwn(omOperation *macro, omObject *object, omForm *form);

    frameWidgets f;
};
