#include "widgets/ctrldirset.h"

#include <QLineEdit>
#include <QPushButton>

ctrlDirSet::ctrlDirSet(QWidget *parent, int fid, QString path)
    : ctrlPathSet(parent, fid, path, QStringLiteral("editDir"), QStringLiteral("goto_Dir"),
                  QStringLiteral("dir"))
{
    setObjectName(QStringLiteral("ctrlDirSet"));
    connect(edit, &QLineEdit::textChanged, this, &ctrlDirSet::dirTextChanged);
    connect(button, &QPushButton::clicked, this, &ctrlDirSet::btnDirClicked);
}

void ctrlDirSet::dirTextChanged()
{
    emit DirEdited(fid);
}

void ctrlDirSet::btnDirClicked()
{
    choose(true);
}
