#pragma once

#include "designer/pagefield.h"

class SmartPlainTextEdit;
class ctrlColor;

namespace Ui {
class pageGroup;
}

// The property page of Group fields: the background colour and the conditions under which
// the group is coloured, blocked and hidden.
class pageGroup : public pageField
{
    Q_OBJECT
public:
    explicit pageGroup(QWidget *parent);
    ~pageGroup() override;

    void Load(omField *field);

public slots:
    void groupColorChanged(const QString &color);
    void groupConditionBgChanged();
    void groupConditionBlockChanged();
    void groupConditionHideChanged();

private:
    // The condition of the editor, trimmed, unless the page is loading.
    void storeCondition(QString &target, const SmartPlainTextEdit *editor) const;

    Ui::pageGroup *ui;
    ctrlColor *color = nullptr;
    SmartPlainTextEdit *bgEditor = nullptr;
    SmartPlainTextEdit *blockEditor = nullptr;
    SmartPlainTextEdit *hideEditor = nullptr;
};
