#pragma once

#include "widgets/ctrlpathset.h"

// The path of a String field of the link-to-file kind, with a file chooser.
class ctrlFileSet : public ctrlPathSet
{
    Q_OBJECT
public:
    ctrlFileSet(QWidget *parent, int fid, QString path);

    // Trimmed; the line keeps its blanks.
    QString GetFile() const { return text(); }
    void SetFile(QString path) { setText(path); }

public slots:
    void fileTextChanged();
    void btnFileClicked();

signals:
    void FileEdited(int fid);

protected:
    void emitEdited() override { emit FileEdited(fid); }
};
