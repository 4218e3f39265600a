#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class omFormRes;
class omObject;

// Checks a result form's definitions against the project before its view asks for anything:
// every result column has calculations over existing objects and fields, final calculations
// use only the list's columns, and post-conditions compare a known column with a number or a
// numeric field of the form's object. The first failure gives its message.
class resultConditions
{
public:
    using ObjectFinder = std::function<omObject *(int)>;

    // The message of the first failure (translated and filled); empty when the form passes.
    // columnKeys are the list's column names, as sent with the page requests.
    static QString FirstFailure(const omFormRes *form, const omObject *object,
                                const QStringList &columnKeys, const ObjectFinder &findObject);
};
