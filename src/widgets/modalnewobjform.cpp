#include "widgets/modalnewobjform.h"
#include "ui_modalnewobjform.h"

#include "core/res.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QKeySequence>

namespace {
struct entry
{
    const char *text;
    const char *description;
    int kind;
    Enums::FormType formType;
    bool table;
};

// translator keys: 1 2
const entry Entries[] = {
    {"Object", "A table of records with fields of your choice.", 1, Enums::FormT_List, false},
    {"Form of link", "A list of an object's records with their linked records on tabs.", 0,
     Enums::FormT_List, false},
    {"Form of table", "An object's records as an editable table.", 0, Enums::FormT_List, true},
    {"Form of results", "Totals and groupings over the records of an object.", 0,
     Enums::FormT_Result, false},
    {"Form of balance", "Balances of amounts over objects and periods.", 0, Enums::FormT_Balance,
     false},
    {"HTML form", "A page built from an HTML template.", 0, Enums::FormT_Html, false},
    {"SMS-mailing form", "Text messages to the records of an object.", 0, Enums::FormT_SMS, false},
    {"Email notify form", "E-mail notices about the records of an object.", 0,
     Enums::FormT_EmailNotify, false},
};
} // namespace

modalNewObjForm::modalNewObjForm(windowHost *window, bool noObjects)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalNewObjForm)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    setWindowTitle(Translator::Tr(QStringLiteral("Create")));
    ui->ctrl_Create->setText(Translator::Tr(QStringLiteral("Create")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_Create->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));

    for (const entry &e : Entries) {
        const QString icon =
            e.kind == 1 ? Res::ObjIcon(Enums::OT_List) : Res::FormIcon(e.formType, e.table);
        auto *item = new QListWidgetItem(QIcon(icon), Translator::Tr(QString::fromUtf8(e.text)),
                                         ui->listKinds);
        if (noObjects && e.kind != 1)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    ui->listKinds->setCurrentRow(0);
    currentChanged();

    connect(ui->listKinds, &QListWidget::currentRowChanged, this, &modalNewObjForm::currentChanged);
    connect(ui->listKinds, &QListWidget::itemDoubleClicked, this, &modalNewObjForm::create);
    connect(ui->ctrl_Create, &QToolButton::clicked, this, &modalNewObjForm::create);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Create, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Create, QKeySequence(Qt::Key_Enter));
        useful->AdjustButtons({ui->ctrl_Create, ui->ctrl_Cancel}, true, false);
    }
    ui->listKinds->setFocus();
}

modalNewObjForm::~modalNewObjForm()
{
    delete ui;
}

void modalNewObjForm::currentChanged()
{
    const int row = ui->listKinds->currentRow();
    ui->label_Description->setText(
        row < 0 ? QString() : Translator::Tr(QString::fromUtf8(Entries[row].description)));
}

void modalNewObjForm::create()
{
    const QListWidgetItem *item = ui->listKinds->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const entry &e = Entries[ui->listKinds->currentRow()];
    kind = e.kind;
    formType = e.formType;
    tableView = e.table;
    accept();
}
