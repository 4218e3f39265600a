#pragma once

#include "runtime/detail/detailpanel.h"

class omForm;

// The detail panel of a list form or an e-mail notification form: the current record's fields
// of the form's object on the detail tabs the form shows.
class avDetail : public detailPanel
{
    Q_OBJECT
public:
    avDetail(windowHost *host, omForm *form, const omObject *object, QWidget *parent = nullptr);

    int formId = -1;

    // The tab pages left after construction; 0 makes the view drop the panel.
    int GetTabsCount() const;
    // Over the system object 0, field 0 shows the name of the object or form with that id.
    void SetRecId(int id);

signals:
    void OpenModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void RequestData(Enums::RCode code, QByteArray data, bool wait = true);

private slots:
    void sendEmailClicked();

protected:
    void sendRequest(Enums::RCode code, const QByteArray &data) override;

private:
    void addSendButton();

    omForm *form;
};
