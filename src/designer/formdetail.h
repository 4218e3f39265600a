#pragma once

#include "core/enums.h"
#include "designer/fielddetail.h"

#include <QList>
#include <QString>

class omField;
class omForm;
class omFormEmailField;
class omFormEmailNotify;
class omFormLinkField;
class omFormResField;
class omObject;
class projectStructure;

// One value widget of a form page and the text it shows.
struct formLine
{
    QString widget; // object name of the page's line, label or text
    QString value;
    bool start = false; // shows its beginning: cursor at position 0

    bool operator==(const formLine &other) const
    {
        return widget == other.widget && value == other.value && start == other.start;
    }
};

// What the designer's form pages show: the values of a form's page and the property rows of
// one of its columns. Other objects and forms are looked up in the structure.
class formDetail
{
public:
    // The lines of the form's page, in page order; none for a kind outside 1 to 6. The
    // e-mail form's service lines come with EmailServiceLines.
    static QList<formLine> Lines(const omForm *form, const projectStructure &structure);
    // The service-field lines of an e-mail notification form over its object (empty values
    // when the object is gone).
    static QList<formLine> EmailServiceLines(const omFormEmailNotify *form, const omObject *object,
                                             const projectStructure &structure);

    // Rows of one column after its name (and in-list) rows. object is the form's object;
    // the inner column of a link to a field gets none.
    static QList<detailRow> LinkColumnRows(const omFormLinkField *column, const omObject *object,
                                           const projectStructure &structure);
    static QList<detailRow> ResFieldRows(const omFormResField *field, const omObject *object,
                                         const projectStructure &structure);
    static QList<detailRow> EmailFieldRows(const omFormEmailField *field,
                                           const projectStructure &structure);
    // Whether a column's rows end with a spacer: not when they end in a growing list formula,
    // which a Composite field (directly in a list form, or as the target of a link to a
    // field) shows.
    static bool ColumnNeedsSpacer(const omField *field, const omObject *object,
                                  const projectStructure &structure, bool listForm);

    // Detail-tab numbers through the object's tab titles, joined by ", ".
    static QString TabList(const omObject *object, const QList<int> &tabs);
    static QString Buttons(const QList<Enums::BtnType> &buttons);
    // A date filter bound: "no" when empty, "yesterday", "today" and "tomorrow" for -1, 0
    // and 1, else the stored text.
    static QString DateBound(const QString &bound);
    // The prefixed name of the object, empty when there is none.
    static QString ObjectName(const projectStructure &structure, int id);
};
