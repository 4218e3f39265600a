#pragma once

#include "core/enums.h"
#include "runtime/filterpanel.h"

#include <QHash>
#include <QString>

class Ui_ctrlFilterBal;
class omField;
class omFormBal;
class omFormBalField;
class omObject;
class windowHost;

// The filter panel of a balance form's list of main-object records. Its rows are the form's
// filter fields; hidden ones are fixed filters that the user neither sees nor clears. It makes
// the same filter as the object filter panel. Hidden filters only narrow what the window asks
// for: the requests can be changed, so rows a user must not see are the server's to withhold.
class ctrlFilterBal : public filterPanel
{
    Q_OBJECT
public:
    ctrlFilterBal(windowHost *window, const omFormBal *form, Enums::FilterType placement,
                  bool withHidden);
    ~ctrlFilterBal() override;

    // With layoutOnly, whether no row shows (hidden rows do not count); otherwise whether the
    // panel has no field.
    bool IsEmpty(bool layoutOnly) const;
    // Rebuilds the filter from the controls; with signal, emits FilterChanged; ApplyClicked
    // always.
    void CollectFilters(bool signal);

signals:
    void ApplyClicked();
    void FilterChanged();

public slots:
    void btnApplyClicked() override;
    void btnClearClicked() override;

private:
    void addFieldToFilter(int fid, omFormBalField *balField, omField *field,
                          const QString &caption);
    // A typed preset with the user's data filled in; empty when that data is missing.
    QString presetText(const QString &initial) const;
    QWidget *createFilterObj(int fid, int linkedObjId, const QString &initial);

    Ui_ctrlFilterBal *ui;
    QHash<int, omFormBalField *> balFields;
    const omObject *object = nullptr;
    int shownRows = 0;
};
