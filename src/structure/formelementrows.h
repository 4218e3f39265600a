#pragma once

#include "core/enums.h"

#include <QList>
#include <QPair>
#include <QString>

class omFormBal;
class omFormBalObj;
class omFormResResFieldCalc;
class projectStructure;

// The texts of the designer's tables and lists of a form's elements: the source of a result
// calculation, a balance form's list columns and a balance object's field mapping.
class formElementRows
{
public:
    formElementRows() = delete;

    // The source object's prefixed name, "." and the link field's; a part that is gone is
    // empty.
    static QString CalcSource(const projectStructure &structure, const omFormResResFieldCalc &calc);
    // The summed field's prefixed name; empty when it is gone.
    static QString CalcField(const projectStructure &structure, const omFormResResFieldCalc &calc);
    // Whether a calculation of a column offers a date condition: never on a total form, on a
    // for-date form only for a column that restricts by date.
    static bool DateCondition(int resultType, int dateType);

    // The list columns of a balance form in card order: the type whose icon it shows and its
    // heading.
    static QList<QPair<Enums::FieldType, QString>> BalanceColumns(const omFormBal &form);
    // A balance object's source object by its prefixed name, "(unknown)" when it is gone.
    static QString BalanceObjectName(const projectStructure &structure, const omFormBalObj &object);
    // Heading and mapped field of each row of a balance object's mapping; none when its
    // source object or date field is gone. A mapped field that is gone reads "(unknown)".
    static QList<QPair<QString, QString>> BalanceMapping(const projectStructure &structure,
                                                         const omFormBal &form,
                                                         const omFormBalObj &object);
};
