#pragma once

#include "core/enums.h"

#include <QList>
#include <QWidget>

class QBoxLayout;
class QLayoutItem;
class QSpacerItem;
class QVBoxLayout;

// One tab page of a record card or detail panel: rows of field widgets, one under the other.
// A field widget is named "FieldWidget_<id>" and holds the field's caption and control.
class formModalPage : public QWidget
{
    Q_OBJECT
public:
    explicit formModalPage(QWidget *parent);

    // Appends a row (stretch 0).
    void AddWidget(QWidget *widget);
    // Appends a layout item; the last spacer added this way is the page's end spacer.
    void AddItem(QLayoutItem *item);
    // Closes the last row with a stretch: factor 0 when it holds a Label, else 1.
    void AddStretchToPrevRow(const QList<Enums::FieldType> &types);
    void AddStretchAt(int row, const QList<Enums::FieldType> &types);
    void RemoveStretchAt(int row);
    // With one item per flag in the last row: stretch 1 for true, 0 for false; the last item
    // stretches when no flag is set.
    void SetupPrevRow(const QList<bool> &flags);
    // The control named "<prefix>_<id>" inside the field widget "FieldWidget_<id>"; null when
    // there is none.
    QWidget *FindControl(const QString &id) const;
    // Whether FindControl(id) would find the control, without searching the rows.
    bool IsControl(const QWidget *control, const QString &id) const;
    QWidget *FindFieldWidget(int fieldId) const;
    // Hides a field row by giving it zero size; its style sheet is parked meanwhile.
    void HideField(QWidget *fieldWidget, bool hide);
    // Sets a field row's style sheet; a hidden row gets it when it is shown again.
    void SetFieldStyleSheet(QWidget *fieldWidget, const QString &styleSheet);
    // The end spacer takes the free height (20 high) or none.
    void StretchSpacer(bool expand);

private:
    QBoxLayout *rowLayout(int row) const;

    QVBoxLayout *rows;
    QSpacerItem *endSpacer = nullptr;
};
