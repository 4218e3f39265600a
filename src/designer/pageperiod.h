#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pagePeriod;
}

// The property page of Period fields: the two dates compared, the units shown and the text
// that stands for a negative period.
class pagePeriod : public pageField
{
    Q_OBJECT
public:
    explicit pagePeriod(QWidget *parent);
    ~pagePeriod() override;

    void Load(omField *field);

public slots:
    void periodDate1Changed(int idx);
    void periodDate2Changed(int idx);
    void periodDisplayChanged(int idx);
    void periodNegStringEdited(QString negString);
    void updateDateBoxes();

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    // Stores both dates unless they are the same one, which marks both boxes instead.
    void storeDates(const QString &first, const QString &second);

    Ui::pagePeriod *ui;
};
