#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pageDate;
}

// The property page of Date fields: how the record card offers the date and the field the
// date is copied from.
class pageDate : public pageField
{
    Q_OBJECT
public:
    explicit pageDate(QWidget *parent);
    ~pageDate() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void dateSetViewCalendar();
    void dateSetViewString();
    void dateCopyEdited(const QString &value);

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();

    Ui::pageDate *ui;
    QButtonGroup *viewGroup = nullptr;
};
