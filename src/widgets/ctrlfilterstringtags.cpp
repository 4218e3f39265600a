#include "widgets/ctrlfilterstringtags.h"
#include "ui_ctrlfilterstringtags.h"

#include "core/filterstring.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "widgets/filtertagslist.h"
#include "widgets/windowhost.h"

ctrlFilterStringTags::ctrlFilterStringTags(windowHost *window, const QString &fieldName,
                                           const QByteArray &tagRequest)
    : QWidget(nullptr), ui(new Ui_ctrlFilterStringTags), tagRequest(tagRequest), mainWindow(window)
{
    ui->setupUi(this);
    picker = new filterTagsList(window, fieldName);
    connect(picker, &filterTagsList::Select, this, &ctrlFilterStringTags::setCheckedTags);
    connect(ui->obj_Tags, &QPushButton::clicked, this, &ctrlFilterStringTags::openTagsList);
}

ctrlFilterStringTags::~ctrlFilterStringTags()
{
    delete picker.data();
    delete ui;
}

QString ctrlFilterStringTags::GetValue() const
{
    return filterString::Tags(ui->lineEdit->text()).join(Str::Comma());
}

void ctrlFilterStringTags::Clear()
{
    ui->lineEdit->clear();
}

QLineEdit *ctrlFilterStringTags::LineEdit() const
{
    return ui->lineEdit;
}

void ctrlFilterStringTags::TagsReady(const QString &tags)
{
    if (picker)
        picker->SetTags(tags.split(Str::Sep3(), Qt::SkipEmptyParts));
}

void ctrlFilterStringTags::openTagsList()
{
    if (!picker)
        return;
    picker->SetCheckedTags(filterString::Tags(ui->lineEdit->text()));
    if (mainWindow)
        mainWindow->RegisterDialog(picker);
    emit RequestData(Enums::RC_Tags, tagRequest);
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        picker->setStyleSheet(useful->StyleSheet());
    // Window-modal without a nested loop: the answer and the choice arrive as signals.
    picker->open();
}

void ctrlFilterStringTags::setCheckedTags(const QStringList &list)
{
    ui->lineEdit->setText(list.join(Str::CommaSpace()));
    emit ApplyFilter(list);
}
