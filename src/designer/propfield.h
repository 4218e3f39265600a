#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class omField;
class omObject;
class pageField;
class sdiObjects;

namespace Ui {
class propField;
}

// The field property panel of the object editor: shows the page of the selected field,
// stores the properties every field type shares and keeps prefixed names unique.
class propField : public QWidget
{
    Q_OBJECT
public:
    propField(QWidget *parent, sdiObjects *designer, omObject *object);
    ~propField() override;

    void SetObject(omObject *object);
    void LoadField(omField *field);
    void LoadEmpty();
    // A name no field of the object bears: name, else name followed by a blank and a number.
    QString GetUniqueName(QString name) const;

    omField *editedField = nullptr;
    sdiObjects *designerPage = nullptr;
    omObject *ownerObject = nullptr;
    QStringList detailTabs;
    QStringList existingNames;

signals:
    void NameEdited(int fieldId, QString oldName, QString newName);
    void ApplyCompositeFormula(int fieldId);

public slots:
    void fieldNameEdited(QString name);
    void prefixEdited(QLineEdit *lineEditName, const QString &prefix);
    void fieldSetDisplayList();
    void fieldSetDisplayTab();
    void fieldSetDisplayHidden();
    void fieldSetTab1();
    void fieldSetTab2();
    void fieldSetTab3();
    void fieldSetTab4();
    void fieldSetTab5();
    void fieldSetTab6();
    void fieldSetTab7();
    void fieldSetTab8();
    void fieldSetTab(int tab);
    void fieldSetNewLine();
    void fieldSetSameLine();
    void tooltipEdited(QString text);
    void fieldSetNoFilter();
    void fieldSetFilterBelow();
    void fieldSetFilterOnTab();

private:
    void clearPage();
    void connectPageSignals(pageField *page);
    // Connects the page and puts it into the panel, ready for its Load.
    template <class Page> Page *addPage(Page *page);
    QStringList getExistingFieldNames() const;

    Ui::propField *ui;
};
