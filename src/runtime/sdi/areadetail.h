#pragma once

#include "runtime/detail/detailpanel.h"

// The detail panel of an object window: the current record's fields of the object, read-only,
// on the object's detail tabs.
class areaDetail : public detailPanel
{
    Q_OBJECT
public:
    areaDetail(windowHost *host, const omObject *object, QWidget *parent = nullptr);

    void SetRecId(int id) { recId = id; }
    // The text the field's control shows: line edits and text browsers only.
    QString GetFieldValue(int fieldId) const;

signals:
    void OpenModal(int objId, int recId, int tabCode, bool copy);
    void RequestData(Enums::RCode code, QByteArray data);

protected:
    void sendRequest(Enums::RCode code, const QByteArray &data) override;
};
