#pragma once

#include "runtime/arealistbase.h"

// The single-choice list of the record picker. With record buttons asked for, and list columns
// present, it offers Create, Copy and Edit.
class areaListSelect : public areaListBase
{
    Q_OBJECT
public:
    areaListSelect(windowHost *host, const omObject *object, bool recordButtons,
                   QWidget *parent = nullptr);

signals:
    void OpenModal(int objId, int recId, int tabCode, bool copy);
    void Edit(int recId);

protected:
    void rowsChanged(bool hasRows) override;

private:
    QToolButton *m_edit = nullptr;
    QToolButton *m_copy = nullptr;
};
