#include "widgets/ctrlfile.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ctrlFile::ctrlFile(QWidget *parent, int fid, bool readOnly) : QWidget(parent), fid(fid)
{
    setObjectName(QStringLiteral("ctrlFile"));
    resize(99, 22);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setAccessibleName(QStringLiteral("first"));
    // The card renames attached files through its own dialog, not by typing here.
    lineEdit->setReadOnly(true);
    addButton = new QPushButton(this);
    addButton->setObjectName(QStringLiteral("obj_Add"));
    addButton->setFocusPolicy(Qt::NoFocus);
    addButton->setAccessibleName(QStringLiteral("last"));
    addButton->setAccessibleDescription(QStringLiteral("file"));
    layout->addWidget(lineEdit);
    layout->addWidget(addButton);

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
