// Any bytes as the structure file: the unpacker gives the text or nothing, a text packed the
// way the designer packs it comes back unchanged, and the JSON reader makes model elements
// that survive being written and read again.
#include "fuzzcommon.h"
#include "modelcheck.h"

#include "storage/tirnzip.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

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

QJsonArray arrayIn(const QJsonObject &root, const char *section, const char *list)
{
    const QJsonValue value = root.value(QLatin1String(section));
    return list ? value.toObject().value(QLatin1String(list)).toArray() : value.toArray();
}

// Reads the objects, forms and macros the way the designer reads them from the structure
// file. Hook: once the project's own structure reader exists, call it here instead and check
// the model it gives.
void readStructure(const QJsonObject &root)
{
    for (const QJsonValue &element : arrayIn(root, "OO", "OL")) {
        omObject object(-1, QString(), -1);
        object.LoadJson(element.toObject());
        fuzz::checkObject(object);
    }
    for (const QJsonValue &element : arrayIn(root, "VF", nullptr)) {
        const std::unique_ptr<omForm> form = fuzz::formFromJson(element.toObject());
        if (form)
            fuzz::checkForm(*form);
    }
    for (const QJsonValue &element : arrayIn(root, "MM", "ML")) {
        const QJsonObject macroElement = element.toObject();
        if (!macroElement.contains(QLatin1String("t")))
            continue;
        const std::unique_ptr<omOperation> macro(omOperation::createMacro(
            Enums::MacroType(macroElement.value(QLatin1String("t")).toInt())));
        if (!macro)
            continue;
        macro->LoadJson(macroElement);
        fuzz::checkMacro(*macro);
    }
}

} // namespace

// Qt 5.15's JSON parser itself loses the value of a key that an object repeats. Its frames
// have no frame pointers, so only the slow unwinder sees where such a leak comes from.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString path = structurePath();

    // The bytes as a packed file: its stated length, or nothing.
    writeFile(path, input);
    const QByteArray unpacked = tirnZip::UnzipFile(path);
    FUZZ_CHECK(unpacked.isEmpty() || quint32(unpacked.size()) == statedSize(input));

    // The bytes as the text of a structure file the designer wrote.
    writeFile(path, qCompress(input, 9));
    FUZZ_CHECK(tirnZip::UnzipFile(path) == input);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input, &error);
    FUZZ_CHECK(document.isNull() == (error.error != QJsonParseError::NoError));
    if (document.isObject())
        readStructure(document.object());
    return 0;
}
