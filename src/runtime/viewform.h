#pragma once

#include "core/enums.h"
#include "runtime/workwindow.h"

#include <QByteArray>

// The base of the form views: the form's identity and the four operations through which the
// main window drives every view without knowing its kind. Each is empty here; a view kind
// overrides those it serves. Answers to the view's requests reach HandleAnswer.
class viewForm : public workWindow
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
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel) override;
    void LoadData(int rIdToSel, bool warnOnNavFail) override;
    void Clear() override;
    void HandleAnswer(int code, const QByteArray &data) override;
    int CurrentRecordId() const override;

public slots:
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel) override;
};
