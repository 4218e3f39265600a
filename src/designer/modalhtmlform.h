#pragma once

#include "model/omformhtml.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class omForm;
class sdiObjects;

namespace Ui {
class modalHtmlForm;
}

// The HTML-form designer: name, prefix, group and view kind of the form and its page, written
// as source and looked at as formatted text with the project's pictures. It edits a working
// copy and hands it back through SaveForm; Cancel drops it.
class modalHtmlForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalHtmlForm(sdiObjects *designer, QStringList existingNames, bool edit);
    ~modalHtmlForm() override;

    void Init(const omFormHtml &stored);

signals:
    void SaveForm(omForm *formEdit);

public slots:
    void htmlTextChanged();
    void htmlTabChanged(int index);
    void save();

private:
    void translateUI();
    void processImages();

    Ui::modalHtmlForm *ui;
    sdiObjects *designer;
    omFormHtml form;
    QStringList existingNames;
    QString loadedName; // prefixed; empty for a new form
    bool edit;
};
