#pragma once

#include "widgets/ctrlpathset.h"

// The path of a String field of the link-to-folder kind, with a folder chooser.
class ctrlDirSet : public ctrlPathSet
{
    Q_OBJECT
public:
    ctrlDirSet(QWidget *parent, int fid, QString path);

    // Trimmed; the line keeps its blanks.
    QString GetDir() const { return text(); }
    void SetDir(QString path) { setText(path); }

public slots:
    void dirTextChanged();
    void btnDirClicked();

signals:
    void DirEdited(int fid);

protected:
    void emitEdited() override { emit DirEdited(fid); }
};
