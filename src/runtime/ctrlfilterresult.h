#pragma once

#include "core/enums.h"

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QWidget>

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
class ctrlFilterResult : public QWidget
{
    Q_OBJECT
public:
    ctrlFilterResult(windowHost *window, const omFormRes *form, Enums::FilterType placement,
                     bool scrollable);
    ~ctrlFilterResult() override;

    // With layoutOnly, whether no row shows; otherwise whether the panel has no field.
    bool IsEmpty(bool layoutOnly) const;
    // The lookups of preset object-link filters for request 8, joined by "||;".
    QString GetFilterRequest() const;
    // This panel's part of a code-8 answer, and a code-30 answer.
    void FillData(const QString &data);
    void TagResponse(const QString &data);
    // Rebuilds the filter from the controls; with signal, emits FilterChanged; ApplyClicked
    // always.
    void CollectFilters(bool signal);
    void AdjustButtons();

    // The condition date (as a day number with julian, else as shown); empty without one.
    QString GetCondDate(bool julian) const;
    // The condition period as begin ":" end day numbers; empty without one.
    QString GetCondPeriod() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Filter key to "field id||.value text"; one key may occur several times.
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

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addConditionRow(int resultType);
    void addFieldToFilter(const omFormResField *formField, omField *field);
    QWidget *createFilterString(int fid);
    QWidget *createFilterPeriod(const QString &name, QLineEdit **begin, QLineEdit **end);
    QLineEdit *createDateEdit(QWidget *parent, const QString &name);
    QWidget *createFilterNumber(const omFormResField *formField, int fid);
    QWidget *createFilterObj(int fid, int linkedObjId, const QString &preset);
    QString getFilterValue(int fid) const;
    bool validateFilters();
    bool validatePeriod(QLineEdit *begin, QLineEdit *end, bool required);

    Ui_ctrlFilterResult *ui;
    windowHost *mainWindow;
    const omObject *object = nullptr;
    Enums::FilterType placement;
    QHash<int, omField *> fields;
    QHash<int, QWidget *> controls;
    // The two edits of a Date field's period, by field id.
    QHash<int, QPair<QLineEdit *, QLineEdit *>> periods;
    QStringList valueRequests;
    QLineEdit *condDate = nullptr;
    QLineEdit *condBegin = nullptr;
    QLineEdit *condEnd = nullptr;
};
