#pragma once

#include "core/answerhandler.h"
#include "core/enums.h"

#include <QByteArray>
#include <QWidget>

// The base of the form views: the form's identity and the four operations through which the
// main window drives every view without knowing its kind. Each is empty here; a view kind
// overrides those it serves. Answers to the view's requests reach HandleAnswer.
class viewForm : public QWidget, public answerHandler
{
    Q_OBJECT
public:
    viewForm(QWidget *parent, Enums::FormType type);
    ~viewForm() override;

    Enums::FormType formType;
    // Set by the view from its form.
    int formId = -1;
    int objId = -1;

    // A record card opened by the view has saved.
    virtual void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel);
    virtual void LoadData(int rIdToSel, bool warnOnNavFail);
    virtual void Clear();
    void HandleAnswer(int code, const QByteArray &data) override;
};
