// Any bytes as the structure file: the unpacker gives the text or nothing, a text packed the
// way the designer packs it comes back unchanged, and the project's structure reader gives its
// elements or its error, never both. Each element it hands over survives being written and
// read again, and so does the whole structure written from them.
#include "fuzzcommon.h"
#include "jsonleak.h"
#include "modelcheck.h"

#include "storage/structurereader.h"
#include "storage/tirnzip.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

const QString ProjectName = QStringLiteral("Fuzz");

QString structurePath()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("Tirn6_1.tst"));
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(data) == data.size());
}

quint32 statedSize(const QByteArray &packed)
{
    return packed.size() < 4 ? 0
                             : quint32(quint8(packed[0])) << 24 | quint32(quint8(packed[1])) << 16 |
                                   quint32(quint8(packed[2])) << 8 | quint32(quint8(packed[3]));
}

bool nothingHeld(const structureReader &reader)
{
    return reader.Objects().isEmpty() && reader.Forms().isEmpty() && reader.Macros().isEmpty();
}

// A failure leaves nothing to take; a read that worked leaves no error.
void checkResult(const structureReader &reader, structureReader::Result result)
{
    switch (result) {
    case structureReader::Loaded:
        FUZZ_CHECK(reader.ErrorText().isEmpty());
        break;
    case structureReader::NoStructure:
        FUZZ_CHECK(reader.ErrorText().isEmpty() && nothingHeld(reader));
        break;
    case structureReader::Failed:
        FUZZ_CHECK(nothingHeld(reader));
        break;
    }
}

// The same read, told the same way.
bool sameRead(const structureReader &a, structureReader::Result resultA, const structureReader &b,
              structureReader::Result resultB)
{
    return resultA == resultB && a.ErrorText() == b.ErrorText() &&
           a.Objects().size() == b.Objects().size() && a.Forms().size() == b.Forms().size() &&
           a.Macros().size() == b.Macros().size() && a.Order() == b.Order() &&
           a.MacroOrder() == b.MacroOrder() && a.Constants() == b.Constants();
}

QString sequence(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// The ids with repeated ones dropped, the first kept: what a sequence written from them
// reads back as.
QList<int> withoutRepeats(const QList<int> &ids)
{
    QList<int> kept;
    for (int id : ids) {
        if (!kept.contains(id))
            kept << id;
    }
    return kept;
}

// The structure text of what the reader handed over, laid out the way the reader reads it.
QByteArray structureText(const structureReader &reader, const QList<omObject *> &objects,
                         const QList<omForm *> &forms, const QList<omOperation *> &macros)
{
    QJsonArray objectList;
    for (omObject *object : objects)
        objectList << object->ToJsonObject();
    QJsonArray formList;
    for (omForm *form : forms)
        formList << form->ToJsonObject();
    QJsonArray macroList;
    for (omOperation *macro : macros)
        macroList << macro->ToJsonObject();
    QJsonArray constants;
    const QHash<QString, QString> values = reader.Constants();
    for (auto it = values.begin(); it != values.end(); ++it)
        constants << QJsonObject{{QStringLiteral("n"), it.key()},
                                 {QStringLiteral("v"), it.value()}};
    const QJsonObject root{
        {QStringLiteral("ver"), reader.Version()},
        {QStringLiteral("pname"), reader.Info().name},
        {QStringLiteral("prem"), reader.Info().remarks},
        {QStringLiteral("CC"), constants},
        {QStringLiteral("OO"), QJsonObject{{QStringLiteral("nid"), reader.NextId()},
                                           {QStringLiteral("seq"), sequence(reader.Order())},
                                           {QStringLiteral("OL"), objectList}}},
        {QStringLiteral("VF"), formList},
        {QStringLiteral("MM"), QJsonObject{{QStringLiteral("nid"), reader.NextMacroId()},
                                           {QStringLiteral("seq"), sequence(reader.MacroOrder())},
                                           {QStringLiteral("ML"), macroList}}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The structure written from what was handed over reads back as the same structure.
void checkRewritten(const structureReader &reader, const QList<omObject *> &objects,
                    const QList<omForm *> &forms, const QList<omOperation *> &macros)
{
    structureReader again;
    FUZZ_CHECK(again.ReadText(structureText(reader, objects, forms, macros), ProjectName) ==
               structureReader::Loaded);
    FUZZ_CHECK(again.Objects().size() == objects.size());
    for (int i = 0; i < objects.size(); ++i)
        FUZZ_CHECK(fuzz::sameJson(again.Objects().at(i)->ToJsonObject(),
                                  fuzz::readBackJson(*objects.at(i))));
    FUZZ_CHECK(again.Forms().size() == forms.size());
    for (int i = 0; i < forms.size(); ++i) {
        FUZZ_CHECK(again.Forms().at(i)->id == forms.at(i)->id);
        FUZZ_CHECK(again.Forms().at(i)->type == forms.at(i)->type);
    }
    FUZZ_CHECK(again.Macros().size() == macros.size());
    for (int i = 0; i < macros.size(); ++i)
        FUZZ_CHECK(
            fuzz::sameJson(again.Macros().at(i)->ToJsonObject(), macros.at(i)->ToJsonObject()));
    FUZZ_CHECK(again.NextId() == reader.NextId());
    FUZZ_CHECK(again.NextMacroId() == reader.NextMacroId());
    FUZZ_CHECK(again.Constants() == reader.Constants());
    FUZZ_CHECK(again.Info().name == reader.Info().name);
    FUZZ_CHECK(again.Info().remarks == reader.Info().remarks);
    FUZZ_CHECK(again.Order() == withoutRepeats(reader.Order()));
    const QList<int> macroOrder = withoutRepeats(reader.MacroOrder());
    if (macroOrder.size() == macros.size())
        FUZZ_CHECK(again.MacroOrder() == macroOrder);
}

// What the reader hands over now belongs to the caller, which checks and deletes it.
void checkHandedOver(structureReader &reader)
{
    const QList<omObject *> objects = reader.TakeObjects();
    const QList<omForm *> forms = reader.TakeForms();
    const QList<omOperation *> macros = reader.TakeMacros();
    FUZZ_CHECK(nothingHeld(reader));
    for (omObject *object : objects)
        fuzz::checkObject(*object);
    for (omForm *form : forms)
        fuzz::checkForm(*form);
    for (omOperation *macro : macros)
        fuzz::checkMacro(*macro);
    checkRewritten(reader, objects, forms, macros);
    qDeleteAll(objects);
    qDeleteAll(forms);
    qDeleteAll(macros);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString path = structurePath();
    const QString folder = QFileInfo(path).path();

    // The bytes as a packed file: its stated length, or nothing; the project read from it
    // fails or works like any other.
    writeFile(path, input);
    const QByteArray unpacked = tirnZip::UnzipFile(path);
    FUZZ_CHECK(unpacked.isEmpty() || quint32(unpacked.size()) == statedSize(input));
    {
        structureReader reader;
        checkResult(reader, reader.ReadProject(folder, ProjectName));
    }

    // The bytes as the text of a structure file the designer wrote: the project read from the
    // file is the text read.
    writeFile(path, qCompress(input, 9));
    FUZZ_CHECK(tirnZip::UnzipFile(path) == input);
    structureReader fromFile;
    const structureReader::Result fileResult = fromFile.ReadProject(folder, ProjectName);
    structureReader reader;
    const structureReader::Result result = reader.ReadText(input, ProjectName);
    checkResult(reader, result);
    FUZZ_CHECK(sameRead(fromFile, fileResult, reader, result));
    if (result == structureReader::Loaded)
        checkHandedOver(reader);
    return 0;
}
