// Any bytes as a language file: the reader keeps only "key|text" lines, with the text
// trimmed, and never fails.
#include "fuzzcommon.h"

#include "core/translator.h"

#include <QBuffer>
#include <QHash>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input = fuzz::bytes(data, size);
    QBuffer file(&input);
    file.open(QIODevice::ReadOnly);
    QHash<QString, QString> table;
    Translator::readLanguage(&file, table);

    // Every entry is one line split at its only bar.
    FUZZ_CHECK(table.size() <= input.count('\n') + 1);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        FUZZ_CHECK(!it.key().contains(QLatin1Char('|')) && !it.key().contains(QLatin1Char('\n')));
        FUZZ_CHECK(!it.value().contains(QLatin1Char('|')) && it.value() == it.value().trimmed());
    }

    // Reading the same file again gives the same table.
    file.seek(0);
    QHash<QString, QString> again;
    Translator::readLanguage(&file, again);
    FUZZ_CHECK(again == table);
    return 0;
}
