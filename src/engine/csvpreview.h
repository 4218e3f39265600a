#pragma once

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class omField;
class omObject;

// The first records of a CSV file as the import reads them: the same header cells and the
// same records, so that what the import dialog shows is what the import stores.
class csvPreview
{
public:
    // Records shown at most.
    static constexpr int Records = 10;

    enum Outcome {
        Shown,    // the header and the records up to the first fault or the limit
        Unopened, // the file cannot be read
        NoCodec,  // no text codec has the encoding's name
        Invalid,  // a record is not CSV; the records before it are shown
    };

    // Reads the file in the named encoding (a byte-order mark overrides it, as in the import).
    static csvPreview Load(const QString &path, const QByteArray &codecName, QChar separator,
                           const omObject *object);

    Outcome outcome = Shown;
    // One column per header cell, empty names included: a record's cells are in this order.
    QStringList header;
    // Names that stand more than once in the header; records are then not read.
    QStringList repeats;
    // The columns whose names name an importable field of the object.
    QHash<int, omField *> fields;
    QList<QStringList> records;
    // A further record follows the ones read.
    bool more = false;
    // The faulty record's place in the file, the header being the first.
    int invalidLine = 0;
};
