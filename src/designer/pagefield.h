#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class omField;
class omObject;
class sdiObjects;

// A field's property page: its name, prefix and tooltip, and the signals by which the
// property panel stores the properties that every field type shares.
class pageField : public QWidget
{
    Q_OBJECT
public:
    explicit pageField(QWidget *parent);

    void SetObject(omObject *object, sdiObjects *page, QStringList existingNames);
    void Load(omField *field, QStringList detailTabs = {});

signals:
    void FieldNameEdited(QString name);
    void PrefixEdited(QLineEdit *lineEditName, QString prefix);
    void FieldSetDisplayList();
    void FieldSetDisplayTab();
    void FieldSetDisplayHidden();
    void FieldSetTab1();
    void FieldSetTab2();
    void FieldSetTab3();
    void FieldSetTab4();
    void FieldSetTab5();
    void FieldSetTab6();
    void FieldSetTab7();
    void FieldSetTab8();
    void FieldSetNewLine();
    void FieldSetSameLine();
    void TooltipEdited(QString text);
    void FieldSetNoFilter();
    void FieldSetFilterBelow();
    void FieldSetFilterOnTab();
    void ApplyCompositeFormula(int fieldId);

private:
    void nameEdited(const QString &name);

    QLineEdit *editName;
    QLineEdit *editPrefix;
    QLineEdit *editTooltip;
    omField *field = nullptr;
    QStringList existingNames;
};
