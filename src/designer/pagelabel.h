#pragma once

#include "designer/pagefield.h"

class ctrlColor;

namespace Ui {
class pageLabel;
}

// The property page of Label fields: name, tab, new line, group and the label's colour.
class pageLabel : public pageField
{
    Q_OBJECT
public:
    explicit pageLabel(QWidget *parent);
    ~pageLabel() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void labelColorChanged(const QString &color);

private:
    Ui::pageLabel *ui;
    ctrlColor *color = nullptr;
};
