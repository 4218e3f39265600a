#pragma once

#include "core/enums.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <functional>

class QComboBox;
class QLayout;
class QLineEdit;
class QObject;
class QScrollArea;
class QToolButton;
class ctrlObjSet;
class QWidget;
class ctrlFilterStringTags;
class omField;
class omRadioField;
class windowHost;

// Controls that the filter panels build alike.
class filterControls
{
public:
    // The margin around a panel's rows on a tab, and the gap before a date's recurring day.
    static constexpr int TabMargin = 9;

    // A String field of tags, filtered by its own tag control.
    static bool IsTags(const omField *field);
    // The key of a field's filter item: tags have their own.
    static QString KeyOf(const omField *field);
    // The filter of a panel's fields in field order: the value of each field's control that
    // gives one, under the field's key.
    static QMultiHash<QString, QString> Collect(QList<int> ids, const QHash<int, omField *> &fields,
                                                const std::function<QString(int)> &valueOf);
    // Apply and Clear: their texts and icons.
    static void SetUpButtons(QToolButton *apply, QToolButton *clear);
    // On a tab the panel keeps a margin around its rows; a panel that does not scroll lets its
    // scroll area grow with the rows.
    static void SetUpScrolling(Enums::FilterType placement, bool scrollable, QLayout *main,
                               QScrollArea *area, QWidget *contents);
    // A Switch filter: a blank first item, then the variants, drawn with the project's images
    // of the same name when the field shows images.
    static QComboBox *SwitchBox(windowHost *host, const omRadioField *field, QWidget *parent);
    // Selects the variant whose text is exactly the preset; the blank item otherwise.
    static void SelectPreset(QComboBox *box, const QString &preset);
    // A tag filter of field fid of object objId, asking for its tags with request 30.
    static ctrlFilterStringTags *TagControl(windowHost *host, int fid, int objId,
                                            const QString &name);
    // The invalid-input mark of an edit, on or off.
    static void Mark(QWidget *widget, bool on);
    // The display date format.
    static QString DateFormat();
    // The typed date of an edit as a day number; empty when it is no date.
    static QString DayOf(const QLineEdit *edit);
    // The value text of a text, tag, number, switch or object-link control; empty for none.
    static QString ValueOf(QWidget *control);
    // Back to the empty state: no text, the blank item, no record, nothing ticked, no
    // condition.
    static void Clear(QWidget *control);
    // A picked record into an object-link control.
    static void ShowRecord(QWidget *control, int recId, const QString &displayName);
    // The filter string has no escape, so a typed text that would break it is refused: the
    // first such edit is marked and focused and tells which characters cannot be searched
    // for, until it is edited. False when one was refused.
    static bool RefuseSeparators(const QList<QLineEdit *> &edits);
    static QString SeparatorsMessage();
    // Completes the typed dates of a period (end may be null for a single date); false, with
    // the offending edit marked and focused, when a date cannot be completed, the end comes
    // before the begin, or, when required, a date is missing.
    static bool ValidatePeriod(QLineEdit *begin, QLineEdit *end, bool required = false);
    // Lets the user pick the record of an object-link filter: the object and form picker for
    // the project's own objects and forms (linked object 0), else the record picker of the
    // linked object. The choice goes to picked as field id, record id and display name.
    static void PickRecord(windowHost *host, ctrlObjSet *link, int linkedObjId, QObject *receiver,
                           const std::function<void(int, int, QString)> &picked);
    // Shows the preset of an object-link filter. A name among the project's own objects and
    // forms (linked object 0) is looked up at once; otherwise user marks are filled in and the
    // returned request asks for the record (empty when nothing is to be asked).
    static QString PresetObjectLink(windowHost *host, ctrlObjSet *link, int fid, int linkedObjId,
                                    const QString &preset);
};
