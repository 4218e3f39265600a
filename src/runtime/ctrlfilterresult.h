#pragma once

#include "core/enums.h"
#include "runtime/filterpanel.h"

#include <QHash>
#include <QString>

class QLineEdit;
class Ui_ctrlFilterResult;
class omField;
class omFormRes;
class omFormResField;
class omObject;
class windowHost;

// The filter panel of a result form: one row for every field of the form whose filter
// placement is the panel's, preset from the form, and in the panel below the list the date or
// the period the result columns are computed for. It makes the same filter as the object
// filter panel.
class ctrlFilterResult : public filterPanel
{
    Q_OBJECT
public:
    ctrlFilterResult(windowHost *window, const omFormRes *form, Enums::FilterType placement,
                     bool scrollable);
    ~ctrlFilterResult() override;

    // With layoutOnly, whether no row shows; otherwise whether the panel has no field.
    bool IsEmpty(bool layoutOnly) const;
    // Rebuilds the filter from the controls; with signal, emits FilterChanged; ApplyClicked
    // always.
    void CollectFilters(bool signal);

    // The condition date (as a day number with julian, else as shown); empty without one.
    QString GetCondDate(bool julian) const;
    // The condition period as begin ":" end day numbers; empty without one.
    QString GetCondPeriod() const;

signals:
    void ApplyClicked();
    void FilterChanged();

public slots:
    void btnApplyClicked() override;

protected:
    QList<QWidget *> rowWidgets() const override;

private:
    void addConditionRow(int resultType);
    void addFieldToFilter(const omFormResField *formField, omField *field);
    QWidget *createFilterNumber(const omFormResField *formField, int fid);
    QWidget *createFilterObj(int fid, int linkedObjId, const QString &preset);
    QString getFilterValue(int fid) const;
    bool validateFilters();

    Ui_ctrlFilterResult *ui;
    const omObject *object = nullptr;
    // The two edits of a Date field's period, by field id.
    QHash<int, QPair<QLineEdit *, QLineEdit *>> periods;
    QLineEdit *condDate = nullptr;
    QLineEdit *condBegin = nullptr;
    QLineEdit *condEnd = nullptr;
};
