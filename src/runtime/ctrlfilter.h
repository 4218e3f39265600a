#pragma once

#include "core/enums.h"
#include "runtime/filterpanel.h"
#include "runtime/passparam.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

class QLineEdit;
class Ui_ctrlFilter;
class omCombiField;
class omField;
class omObjLinkField;
class omObject;
class omRadioField;
class windowHost;

// The filter panel of one object's record list: one row for every field whose filter
// placement is the panel's. What the user enters becomes the panel's filter, which the host
// window writes into the filter string of its list request when the panel applies.
class ctrlFilter : public filterPanel
{
    Q_OBJECT
public:
    ctrlFilter(windowHost *window, const omObject *object, Enums::FilterType placement,
               bool scrollable, QList<passParam> params);
    ~ctrlFilter() override;

    using filterPanel::FillData;
    using filterPanel::TagResponse;
    // The answers as they come from the engine.
    void FillData(const QByteArray &data);
    void TagResponse(const QByteArray &data);
    // Rebuilds the filter from the controls; with signal, tells the host.
    void CollectFilters(bool signal);
    // With layoutOnly, whether no row shows; otherwise whether the panel has no field.
    bool IsEmpty(bool layoutOnly) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void ApplyClicked(bool filterChanged);
    // Return pressed again on a filter that did not change.
    void DblEnter();

public slots:
    void btnApplyClicked() override;
    void fixScrollContentsWidth();

protected:
    void showEvent(QShowEvent *event) override;
    void enterPressed() override;

private:
    void addFieldToFilter(omField *field, bool focus);
    QWidget *createFilterPeriod(int fid);
    QWidget *createFilterRadio(omRadioField *field);
    QWidget *createFilterObj(omObjLinkField *field);
    QWidget *createFilterCombi(omCombiField *field);
    QWidget *createLabel(const QString &text);
    QString getFilterValue(int fid) const;
    QLineEdit *dateHalf(int fid, const char *which) const;
    bool validateFilters();

    Ui_ctrlFilter *ui;
    const omObject *object;
    QList<passParam> passParams;
    // Return presses caught, counted only up to two: what matters is whether there were two.
    int enterCount = 0;
};
