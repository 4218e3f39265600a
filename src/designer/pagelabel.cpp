#include "designer/pagelabel.h"
#include "ui_pagelabel.h"

#include "widgets/ctrlcolor.h"

pageLabel::pageLabel(QWidget *parent) : pageField(Enums::FT_Label, parent), ui(new Ui::pageLabel)
{
    ui->setupUi(this);
    color = new ctrlColor(this, false);
    ui->gl_Label->addWidget(color, 3, 1);
    commonRows rows;
    rows.name = ui->editLabelName;
    rows.prefix = ui->editLabelPrefix;
    rows.tabs = {ui->radio_LabelTab1, ui->radio_LabelTab2, ui->radio_LabelTab3,
                 ui->radio_LabelTab4, ui->radio_LabelTab5, ui->radio_LabelTab6,
                 ui->radio_LabelTab7, ui->radio_LabelTab8};
    rows.newLine = ui->radio_LabelNewLineYes;
    rows.sameLine = ui->radio_LabelNewLineNo;
    rows.group = ui->boxLabelGroup;
    rows.groupSection = {ui->label_LabelGroupTitle, ui->label_LabelGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Label);
    translateTexts();
    updateLabelWidthes(ui->vl_Label);
    connect(color, &ctrlColor::Color, this, &pageLabel::labelColorChanged);
}

pageLabel::~pageLabel()
{
    delete ui;
}

void pageLabel::Load(omField *field, QStringList)
{
    loadCommonTop(field);
    // A long name shows its beginning.
    ui->editLabelName->setCursorPosition(0);
    loading = true;
    loadColor(color);
    loadCommonBottom();
    loading = false;
}

void pageLabel::labelColorChanged(const QString &name)
{
    storeColor(name);
}
