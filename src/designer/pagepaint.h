#pragma once

#include "designer/pagefield.h"

class SmartPlainTextEdit;
class ctrlColor;

namespace Ui {
class pagePaint;
}

// The property page of Paint fields: the colour of the list rows whose record meets the
// condition, and the condition.
class pagePaint : public pageField
{
    Q_OBJECT
public:
    explicit pagePaint(QWidget *parent);
    ~pagePaint() override;

    void Load(omField *field);

public slots:
    void paintColorChanged(const QString &color);
    void paintConditionChanged();

private:
    Ui::pagePaint *ui;
    ctrlColor *color = nullptr;
    SmartPlainTextEdit *conditionEditor = nullptr;
};
