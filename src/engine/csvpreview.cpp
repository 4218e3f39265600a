#include "engine/csvpreview.h"

#include "engine/csvreader.h"
#include "model/omfield.h"
#include "model/omobject.h"

#include <QFile>
#include <QSet>
#include <QTextCodec>

csvPreview csvPreview::Load(const QString &path, const QByteArray &codecName, QChar separator,
                            const omObject *object)
{
    csvPreview preview;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        preview.outcome = Unopened;
        return preview;
    }
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec) {
        preview.outcome = NoCodec;
        return preview;
    }
    csvReader reader(&file, codec, separator);
    preview.header = reader.readHeader();

    QSet<QString> seen;
    for (int column = 0; column < preview.header.size(); ++column) {
        const QString &name = preview.header.at(column);
        if (name.isEmpty())
            continue;
        if (seen.contains(name)) {
            if (!preview.repeats.contains(name))
                preview.repeats << name;
            continue;
        }
        seen.insert(name);
        omField *field = omObject::FindFieldByPrefixedName(object, name);
        if (field && omField::CanBeImported(field->type))
            preview.fields.insert(column, field);
    }
    if (preview.fields.isEmpty() || !preview.repeats.isEmpty())
        return preview;

    const int count = preview.header.size();
    QStringList cells;
    while (preview.records.size() <= Records) {
        const csvReader::Outcome read = reader.readCsvRecord(count, &cells);
        if (read == csvReader::Dropped)
            break;
        if (preview.records.size() == Records) {
            // Whether it is sound is the import's to say.
            preview.more = true;
            break;
        }
        if (read == csvReader::Fault) {
            preview.outcome = Invalid;
            preview.invalidLine = preview.records.size() + 2;
            break;
        }
        preview.records << cells;
    }
    return preview;
}
