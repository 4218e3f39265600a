#pragma once

#include "core/enums.h"
#include "runtime/filterpanel.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class Ui_ctrlFilterLink;
class omField;
class omForm;
class omFormEmailNotify;
class omFormField;
class omFormLink;
class omObject;
class windowHost;

// The filter panel of a list form: one row for every column of the form whose filter
// placement is the panel's, started from the column's presets. A Link-to-field column gets
// the control of the field the link finally shows and filters through the chain of links.
// What the user enters becomes the panel's filter, which the host writes into the filter
// string of its page request.
class ctrlFilterLink : public filterPanel
{
    Q_OBJECT
public:
    // withHidden: the columns of the hidden placement are added too, as hidden rows.
    ctrlFilterLink(windowHost *window, const omFormLink *form, Enums::FilterType placement,
                   bool scrollable, bool withHidden);
    // The same over the fields of an e-mail notification form.
    ctrlFilterLink(windowHost *window, const omFormEmailNotify *form,
                   Enums::FilterType placement, bool scrollable, bool withHidden);
    ~ctrlFilterLink() override;

    // One link of a Link-to-field chain: the Object field, the object it links to, and the
    // field of that object the chain goes on with (or ends at).
    struct chainStep
    {
        int linkFid;
        int linkedObjId;
        omField *field;
    };
    // The chain from a Link-to-field field of the object to the field it finally shows; empty
    // when a link is missing or the chain goes round.
    static QList<chainStep> Chain(const std::function<omObject *(int)> &findObj,
                                  const omObject *object, const omField *field);
    // The filter value of a chain: its steps joined by "||*", each the link field, the linked
    // object, the field, its type and, on the last step only, the value, joined by "||^".
    static QString ChainValue(const QList<chainStep> &chain, const QString &value);

    // With layoutOnly, whether no row shows (hidden rows do not count); otherwise whether the
    // panel has no field.
    bool IsEmpty(bool layoutOnly) const;
    // Rebuilds the filter from the controls; with signal, emits FilterChanged, then
    // ApplyClicked.
    void CollectFilters(bool signal);
    // Hands every part of a request 8 answer to both panels (either may be null), then
    // applies them with one announced rebuild: one load for the whole answer.
    static void TakeValues(const QByteArray &answer, ctrlFilterLink *below, ctrlFilterLink *tab);
    // The value text of one row as the request carries it; empty for no entry, a single
    // space for a switch left blank on purpose.
    QString getFilterValue(int fid) const;

signals:
    void FilterChanged();
    void ApplyClicked();

public slots:
    void btnApplyClicked() override;

protected:
    QWidget *controlOf(int fid) const override;
    const omField *fieldOf(int fid) const override;
    QList<QWidget *> rowWidgets() const override;

private:
    // Both public constructors end here, with the form's columns.
    ctrlFilterLink(windowHost *window, const omForm *form,
                   const QList<const omFormField *> &columns, Enums::FilterType placement,
                   bool scrollable, bool withHidden);

    struct row
    {
        omField *field = nullptr;        // the field whose value is filtered
        const omObject *owner = nullptr; // the object that field belongs to
        QList<chainStep> chain;          // the links to it, for a Link-to-field column
        QList<QWidget *> parts;          // the controls of the row
    };

    void setUp(Enums::FilterType placement, bool scrollable);
    void addColumns(const QList<const omFormField *> &columns, Enums::FilterType placement,
                    bool withHidden);
    void addColumn(const omFormField *column, bool hidden);
    QWidget *createNumber(int fid, const omFormField *column);
    QWidget *createDate(int fid, const omFormField *column);
    QWidget *createSwitch(int fid, omField *field, const omFormField *column);
    QWidget *createObject(int fid, omField *field, const omFormField *column);
    QWidget *createCombination(int fid, omField *field, const omFormField *column);
    QLineEdit *part(int fid, const QString &prefix) const;
    QComboBox *monthBox(int fid) const;
    QString dateValue(int fid) const;
    QString plainValue(int fid) const;
    bool validateFilters();
    bool validateDates(int fid);

    Ui_ctrlFilterLink *ui;
    const omForm *form;
    const omObject *object;
    QHash<int, row> rows;
    QList<int> order;
    QHash<int, bool> logic;
    int shownRows = 0;
};
