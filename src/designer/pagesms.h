#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pageSMS;
}

// The property page of SMS message fields: where the phone number, the gateway and the text
// come from, and the fields that receive the date, time and answer of a sending.
class pageSMS : public pageField
{
    Q_OBJECT
public:
    explicit pageSMS(QWidget *parent);
    ~pageSMS() override;

    void Load(omField *field);

public slots:
    void smsPhoneEdited(const QString &phone);
    void smsGatewayEdited(const QString &gateway);
    void smsTextChanged(int idx);
    void smsDateChanged(int idx);
    void smsTimeChanged(int idx);
    void smsResultChanged(int idx);
    void updateSmsBoxes();

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    // The four field boxes with the id member each writes.
    QList<QPair<QComboBox *, int *>> fieldBoxes() const;

    Ui::pageSMS *ui;
};
