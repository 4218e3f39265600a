#pragma once

#include <QList>
#include <QPair>
#include <QString>

class omField;
class omObject;
class projectStructure;

// Rules of the HTML and SMS-mailing form designers that need no widget.
class messageFormRules
{
public:
    messageFormRules() = delete;

    // An HTML form's source, trimmed, must stay under this many characters.
    static constexpr int HtmlSourceLimit = 51200;
    static bool HtmlSourceFits(const QString &source);

    // The pictures of the source that the resource folder holds: for each "img" element, in
    // document order, whose "src" ends in the name of a file of the folder, the "src" value and
    // that file's path. A source that is no well-formed document names none.
    static QList<QPair<QString, QString>> ResourcePictures(const QString &source,
                                                           const QString &folder);

    // The recipient's Object fields, in field order, whose linked object has the fields
    // "Name" and "Parameters" (translated, prefixed names) of an SMS gateway.
    static QList<const omField *> GatewayFields(const projectStructure &structure,
                                                const omObject *recipient);
};
