#include "widgets/ctrlfileset.h"

#include <QLineEdit>
#include <QPushButton>

ctrlFileSet::ctrlFileSet(QWidget *parent, int fid, QString path)
    : ctrlPathSet(parent, fid, path, QStringLiteral("editFile"), QStringLiteral("goto_File"),
                  QStringLiteral("file"))
{
    setObjectName(QStringLiteral("ctrlFileSet"));
    connect(edit, &QLineEdit::textChanged, this, &ctrlFileSet::fileTextChanged);
    connect(button, &QPushButton::clicked, this, &ctrlFileSet::btnFileClicked);
}

void ctrlFileSet::fileTextChanged()
{
    emit FileEdited(fid);
}

void ctrlFileSet::btnFileClicked()
{
    choose(false);
}
