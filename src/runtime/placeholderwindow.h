#pragma once

#include "runtime/workwindow.h"

class QLabel;
class QListWidget;
class omForm;
class omObject;
class windowHost;

// Stands in for an object window or a form view until the real window exists: it shows the
// name and the records of its object (the form's main object), asks for them with a list
// request and keeps the selected record. A view without an object shows only its name.
class placeholderWindow : public workWindow
{
    Q_OBJECT
public:
    // An object window when form is null, else the view of the form.
    placeholderWindow(windowHost *host, const omObject *object, const omForm *form,
                      QWidget *parent = nullptr);

    void LoadData(int rIdToSel, bool warnOnNavFail) override;
    void Clear() override;
    int CurrentRecordId() const override;
    void HandleAnswer(int code, const QByteArray &data) override;

public slots:
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel) override;
    // The list shows again as it was before the card.
    void cancelModal(int objId, int recId) override;

private:
    void showRows(const QString &answer);

    windowHost *m_host;
    int m_objectId = -1;
    int m_firstFieldId = -1;
    int m_wanted = -1;
    bool m_warn = false;
    QLabel *m_title;
    QListWidget *m_list;
};
