#include "widgets/ctrlpathset.h"

#include "core/translator.h"
#include "widgets/compoundcontrol.h"
#include "widgets/programfolderpath.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

ctrlPathSet::ctrlPathSet(QWidget *parent, int fid, const QString &path, const QString &editName,
                         const QString &buttonName, const QString &description)
    : QWidget(parent), fid(fid)
{
    resize(255, 34);
    edit = compoundControl::LineEdit(this, editName);
    button = compoundControl::Row(this, edit, buttonName, description);
    edit->setText(path);
}

QString ctrlPathSet::text() const
{
    return edit->text().trimmed();
}

void ctrlPathSet::setText(const QString &text)
{
    edit->setText(text);
}

bool ctrlPathSet::choose(bool folder)
{
    const QString start = programFolderPath::Expand(edit->text());
    const QString chosen =
        folder
            ? QFileDialog::getExistingDirectory(this,
                                                Translator::Tr(QStringLiteral("Choose a folder")),
                                                start, QFileDialog::ShowDirsOnly)
            : QFileDialog::getOpenFileName(this, Translator::Tr(QStringLiteral("Choose a file")),
                                           start);
    if (chosen.isEmpty())
        return false;
    edit->setText(programFolderPath::Shorten(QDir::toNativeSeparators(chosen)));
    emitEdited();
    return true;
}
