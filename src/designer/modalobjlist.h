#pragma once

#include "model/omobject.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class propField;
class sdiObjects;

namespace Ui {
class modalObjList;
}

// The object editor: name, prefix and the fields of a working copy of an object, handed back
// through SaveObject.
class modalObjList : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existing: the prefixed names of all objects and forms, which the object may not take.
    modalObjList(sdiObjects *page, QStringList existing, bool isNew, bool isCopy);
    ~modalObjList() override;

    // Loads a working copy and the prefixed name of the field to open on.
    void Init(const omObject &object, const QString &fieldName);

signals:
    void SaveObject(const omObject &object, QString lastFieldName);

public slots:
    void save();

private slots:
    void addField();
    void deleteField();
    void fieldSelected();
    void fieldNameEdited(int fieldId, QString oldName, QString newName);

private:
    void fillFields(const QString &current);

    Ui::modalObjList *ui;
    propField *panel;
    sdiObjects *page;
    QStringList existing;
    bool isNew;
    omObject object;
};
