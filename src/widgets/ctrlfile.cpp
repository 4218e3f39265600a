#include "widgets/ctrlfile.h"

#include "widgets/compoundcontrol.h"

#include <QLineEdit>
#include <QPushButton>

ctrlFile::ctrlFile(QWidget *parent, int fid, bool readOnly) : QWidget(parent), fid(fid)
{
    setObjectName(QStringLiteral("ctrlFile"));
    resize(99, 22);
    lineEdit = compoundControl::LineEdit(this, QStringLiteral("lineEdit"));
    // The card renames attached files through its own dialog, not by typing here.
    lineEdit->setReadOnly(true);
    addButton =
        compoundControl::Row(this, lineEdit, QStringLiteral("obj_Add"), QStringLiteral("file"));

    if (readOnly) {
        addButton->hide();
        addButton->setEnabled(false);
        return;
    }
    connect(addButton, &QPushButton::clicked, this, &ctrlFile::Add);
    connect(lineEdit, &QLineEdit::textEdited, this, &ctrlFile::nameEdited);
}

void ctrlFile::SetName(QString name, bool loaded)
{
    if (loaded)
        loadedName = name;
    currentName = name;
    lineEdit->setText(name);
}

void ctrlFile::nameEdited(QString name)
{
    currentName = name;
    emit NameEdited();
}
