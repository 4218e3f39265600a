#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QWidget>

class Ui_ctrlFilterBal;
class omField;
class omFormBal;
class omFormBalField;
class omObject;
class omRadioField;
class windowHost;

// The filter panel of a balance form's list of main-object records. Its rows are the form's
// filter fields; hidden ones are fixed filters that the user neither sees nor clears. It makes
// the same filter as the object filter panel. Hidden filters only narrow what the window asks
// for: the requests can be changed, so rows a user must not see are the server's to withhold.
class ctrlFilterBal : public QWidget
{
    Q_OBJECT
public:
    ctrlFilterBal(windowHost *window, const omFormBal *form, Enums::FilterType placement,
                  bool withHidden);
    ~ctrlFilterBal() override;

    // The lookups of preset object-link filters for request 8, joined by "||;".
    QString GetFilterRequest() const;
    // With layoutOnly, whether no row shows (hidden rows do not count); otherwise whether the
    // panel has no field.
    bool IsEmpty(bool layoutOnly) const;
    void AdjustButtons();
    // Rebuilds the filter from the controls; with signal, emits FilterChanged; ApplyClicked
    // always.
    void CollectFilters(bool signal);
    // This panel's part of a code-8 answer, and a code-30 answer.
    void FillData(const QString &data);
    void TagResponse(const QString &data);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Filter key to "field id||.value text"; read by the host.
    QMultiHash<QString, QString> filter;

signals:
    void ApplyClicked();
    void FilterChanged();
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    void btnApplyClicked();
    void btnClearClicked();
    void objFilterClicked();
    void linkObjSelect(int sn, int recId, QString displayName);

private:
    void addFieldToFilter(int fid, omFormBalField *balField, omField *field,
                          const QString &caption);
    QWidget *createFilterString(const QString &name, const QString &initial);
    QWidget *createFilterStringTags(int fid, int objId, const QString &name);
    QWidget *createFilterRadio(omRadioField *field, const QString &initial);
    QWidget *createFilterObj(int fid, int linkedObjId, const QString &initial);
    QString getFilterValue(int fid) const;
    void setFilterControlValue(int fid, const QString &value);

    Ui_ctrlFilterBal *ui;
    windowHost *mainWindow;
    QHash<int, omFormBalField *> balFields;
    QHash<int, omField *> fields;
    QHash<int, QWidget *> controls;
    QStringList valueRequests;
    const omObject *object = nullptr;
    int shownRows = 0;
};
