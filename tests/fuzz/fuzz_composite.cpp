// Any text as a composite formula over a record whose values come from the input too: the
// pieces are split at 0x01 bytes, the formula first, then the values of Code, Born, Qty,
// Amount, Sum, Name, Note, Status, Phones, At, Due, Client.Title and Client.Since (a missing
// piece keeps the usual value). Only the record card's rules may abandon a formula, which then
// gives no text, and the same formula always gives the same text.
#include "fuzzcommon.h"

#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <memory>

namespace {

struct Record
{
    Translator translator{QStringLiteral("en")};
    usefulFunctions useful{nullptr, QLocale::c()};
    omObject record{1, QStringLiteral("Record"), -1};
    omObject client{2, QStringLiteral("Client"), -1};
    std::unique_ptr<ExportHelper> catalogue;
    TextFunc words;

    Record()
    {
        translator.LoadLanguages();
        const QList<QPair<Enums::FieldType, QString>> fields = {
            {Enums::FT_String, "Code"},   {Enums::FT_Date, "Born"},     {Enums::FT_Number, "Qty"},
            {Enums::FT_Number, "Amount"}, {Enums::FT_String, "Name"},   {Enums::FT_String, "Note"},
            {Enums::FT_String, "Status"}, {Enums::FT_String, "Phones"}, {Enums::FT_Time, "At"},
            {Enums::FT_Number, "Sum"}};
        int id = 0;
        for (const auto &field : fields)
            record.AppendField(omField::createField(field.first, ++id, field.second));
        auto *due = static_cast<omCalcField *>(
            omField::createField(Enums::FT_Calculation, ++id, QStringLiteral("Due")));
        due->resultType = Enums2::CR_Date;
        record.AppendField(due);
        auto *link = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, ++id, QStringLiteral("Client")));
        link->objectId = 2;
        record.AppendField(link);
        client.AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Title")));
        client.AppendField(omField::createField(Enums::FT_Date, 2, QStringLiteral("Since")));

        catalogue = std::make_unique<ExportHelper>(
            [this](int objectId) {
                return objectId == 1 ? &record : objectId == 2 ? &client : nullptr;
            },
            nullptr);
        for (omField *field : qAsConst(record.fields))
            catalogue->processField4Export(1, field, QString(), QString(), -1, false, 4,
                                           {Enums::FT_File, Enums::FT_Executable});
    }
};

Record &fixture()
{
    static Record record;
    return record;
}

const QList<QPair<QString, QString>> &usualValues()
{
    static const QList<QPair<QString, QString>> values = {{"Code", "ABCDE"},
                                                          {"Born", "05.03.2021"},
                                                          {"Qty", "11"},
                                                          {"Amount", "21"},
                                                          {"Sum", "12,50"},
                                                          {"Name", "ann"},
                                                          {"Note", ""},
                                                          {"Status", "Open"},
                                                          {"Phones", "111, 222, 333"},
                                                          {"At", "09:30"},
                                                          {"Due", "30.12.2024"},
                                                          {"Client.Title", "acme"},
                                                          {"Client.Since", "17.08.1999"}};
    return values;
}

} // namespace

// At file scope with C++ linkage: the resource macro declares its function where it stands.
static void loadResources()
{
    Q_INIT_RESOURCE(tirn);
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    loadResources();
    fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Record &f = fixture();
    const QList<QByteArray> pieces = fuzz::bytes(data, size).split('\x01');
    const QString formula = QString::fromUtf8(pieces.at(0));
    QHash<QString, QString> values;
    for (int i = 0; i < usualValues().size(); ++i)
        values.insert(usualValues().at(i).first, i + 1 < pieces.size()
                                                     ? QString::fromUtf8(pieces.at(i + 1))
                                                     : usualValues().at(i).second);
    const QStringList items = f.useful.GetFunctionsList(formula);
    const TextFunc::ControlLookup controls = [](const QString &name, QString *value) {
        if (name != QLatin1String("Shown"))
            return false;
        *value = QStringLiteral("on screen");
        return true;
    };

    bool completed = false;
    const QString card = f.words.GetCompositeValue(formula, {}, values, items, *f.catalogue, true,
                                                   controls, &completed);
    FUZZ_CHECK(completed || card.isEmpty());
    bool again = false;
    FUZZ_CHECK(f.words.GetCompositeValue(formula, {}, values, items, *f.catalogue, true, controls,
                                         &again) == card &&
               again == completed);

    completed = false;
    f.words.GetCompositeValue(formula, {}, values, items, *f.catalogue, false, controls,
                              &completed);
    FUZZ_CHECK(completed);
    return 0;
}
