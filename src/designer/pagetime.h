#pragma once

#include "designer/pagefield.h"

#include <QTime>

class SmartPlainTextEdit;

namespace Ui {
class pageTime;
}

// The property page of Time fields: the view of the record card (value, string, interval,
// list), the earliest and latest time, the step of the interval view, the list of times, the
// initial value and the field the time is copied from.
class pageTime : public pageField
{
    Q_OBJECT
public:
    explicit pageTime(QWidget *parent);
    ~pageTime() override;

    void Load(omField *field, QStringList detailTabs);

    // The time an initial-value text stands for: hour 0 to 23, a colon or a blank, minute
    // 0 to 59; invalid for anything else, incomplete input included.
    static QTime ReadInitial(const QString &text);

public slots:
    void timeSetViewValue();
    void timeSetViewString();
    void timeSetViewInterval();
    void timeSetViewList();
    void timeMinChanged(const QTime &time);
    void timeMaxChanged(const QTime &time);
    void timeInitialEdited(const QString &initial);
    void timeCopyEdited(const QString &value);
    void timeIntervalChanged(int idx);
    void timeListChanged();

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    void setView(int view);
    void enableRows(int view);

    Ui::pageTime *ui;
    SmartPlainTextEdit *listEditor = nullptr;
    QButtonGroup *viewGroup = nullptr;
};
