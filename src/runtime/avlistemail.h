#pragma once

#include "runtime/arealistbase.h"

class QToolButton;
class omFormEmailNotify;

// The list of an e-mail notification form: the form's fields marked for the list, rows
// coloured by the object's Paint fields (a Number may be compared with another field of the
// same row), and the record buttons the form offers. Over the system object 0 it lists the
// project's objects and forms instead.
class avListEmail : public areaListBase
{
    Q_OBJECT
public:
    avListEmail(windowHost *host, omFormEmailNotify *form, const omObject *object,
                const QString &iconSource, QWidget *parent = nullptr);

    // The list has no total cells.
    QString GetRequest4UsualTotals() const { return QString(); }
    // Fills the page; a fill that cannot select rIdToSel selects the fallback row and makes
    // it the record above as well, so that a deletion there reloads on it.
    void FillDataList(const QString &part, int rIdToSel, int fallbackRecId, bool warnOnNavFail);

signals:
    void OpenModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void Edit(int recId);
    void DeleteRecord(int objId, int recId, bool confirmDel);

protected:
    void deleteOne(bool confirm) override;
    void rowsChanged(bool hasRows) override;

private:
    void setTab(const QString &iconSource);
    bool editable() const;
    void buildButtons();
    void listObjectsAndForms();

    omFormEmailNotify *m_form;
    QToolButton *m_create = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_copy = nullptr;
};
