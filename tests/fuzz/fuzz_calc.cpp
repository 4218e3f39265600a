// Any text as a calculation formula, with references already replaced by values: the
// calculator gives a value or reports an error, never both, and reports every error it
// flags. The first byte picks the decimals and the locale.
#include "fuzzcommon.h"

#include "formulas/usefulfunctions.h"

#include <memory>

namespace {

// Day-first with a comma as decimal point, month-first, and the plain "C" locale.
const usefulFunctions &calculator(int choice)
{
    static const std::unique_ptr<usefulFunctions> calculators[] = {
        std::make_unique<usefulFunctions>(nullptr, QLocale::c()),
        std::make_unique<usefulFunctions>(nullptr, QLocale(QStringLiteral("de_DE"))),
        std::make_unique<usefulFunctions>(nullptr, QLocale(QStringLiteral("en_US")))};
    return *calculators[choice % 3];
}

void check(const QString &result, bool error, const QStringList &errors)
{
    FUZZ_CHECK(!error || result.isEmpty());
    FUZZ_CHECK(error == !errors.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    calculator(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int decimals = data[0] % 10;
    const usefulFunctions &calc = calculator(data[0] / 10);
    const QString formula =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString context = QStringLiteral(" (context)");

    bool error = false;
    QStringList errors;
    check(calc.CalcFormulaResult(formula, decimals, &error, &errors, context), error, errors);
    for (const QString &message : qAsConst(errors))
        FUZZ_CHECK(message.endsWith(context));

    error = false;
    errors.clear();
    check(calc.ProcessCalc(formula, decimals, &error, &errors, context), error, errors);
    return 0;
}
