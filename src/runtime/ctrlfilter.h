#pragma once

#include "core/enums.h"
#include "runtime/passparam.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QWidget>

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
class ctrlFilter : public QWidget
{
    Q_OBJECT
public:
    ctrlFilter(windowHost *window, const omObject *object, Enums::FilterType placement,
               bool scrollable, QList<passParam> params);
    ~ctrlFilter() override;

    // The lookups of preset object-link filters for request 8, joined by "||;".
    QString GetFilterRequest() const;
    // The one request 8 that looks up the presets of all the given panels; empty when none has any.
    static QString PresetsRequest(std::initializer_list<const ctrlFilter *> panels);
    // This panel's part of a code-8 answer: record ids of the preset object-link filters.
    void FillData(const QByteArray &data);
    // A code-30 answer for one of the panel's tag filters.
    void TagResponse(const QByteArray &data);
    // Rebuilds the filter from the controls; with signal, tells the host.
    void CollectFilters(bool signal);
    // With layoutOnly, whether no row shows; otherwise whether the panel has no field.
    bool IsEmpty(bool layoutOnly) const;
    void AdjustButtons();

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Filter key to "field id||.value text"; read by the host.
    QMultiHash<QString, QString> filter;

signals:
    void ApplyClicked(bool filterChanged);
    // Return pressed again on a filter that did not change.
    void DblEnter();
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    void btnApplyClicked();
    void btnClearClicked();
    void dateTextEdited();
    void objFilterClicked();
    void linkObjSelect(int sn, int recId, QString displayName);
    void fixScrollContentsWidth();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addFieldToFilter(omField *field, bool focus);
    QWidget *createFilterString(const QString &name);
    QWidget *createFilterStringTags(int fid, int objId, const QString &name);
    QWidget *createFilterPeriod(int fid);
    QWidget *createFilterRadio(omRadioField *field);
    QWidget *createFilterObj(omObjLinkField *field);
    QWidget *createFilterCombi(omCombiField *field);
    QWidget *createLabel(const QString &text);
    QString getFilterValue(int fid) const;
    QString dateHalf(int fid, const char *which) const;
    bool validateFilters();
    bool validateDates(int fid);
    void setFilterControlValue(int fid, const QString &value);
    void markTyped(QLineEdit *edit, bool invalid);
    QList<QLineEdit *> typedEdits() const;

    Ui_ctrlFilter *ui;
    windowHost *mainWindow;
    const omObject *object;
    Enums::FilterType placement;
    QHash<int, omField *> fields;
    // Field id to its control; a Date field has its two edits here.
    QMultiHash<int, QWidget *> controls;
    QStringList valueRequests;
    QList<passParam> passParams;
    // Return presses caught, counted only up to two: what matters is whether there were two.
    int enterCount = 0;
};
