#include "runtime/sdi/compositecheck.h"

#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omcompositefield.h"
#include "model/omobject.h"
#include "model/omstringfield.h"
#include "widgets/windowhost.h"

#include <QSet>

namespace {
// Links are followed as deep as a formula may follow them.
constexpr unsigned char Depth = 4;
constexpr int MessagesToStop = 3;
// More messages than this go to the scrollable box.
constexpr int MaxBoxMessages = 10;
} // namespace

QStringList compositeCheck::Messages(const omObject *object,
                                     const ExportHelper::ObjectFinder &findObject,
                                     const QStringList &constantNames,
                                     const usefulFunctions &useful)
{
    QStringList messages;
    const QList<omField *> composites = omObject::FindFieldsByType(object, Enums::FT_Composite);
    if (composites.isEmpty())
        return messages;
    ExportHelper catalogue(findObject, nullptr);
    const QList<Enums::FieldType> excluded{Enums::FT_File, Enums::FT_Period, Enums::FT_Executable};
    for (omField *field : object->fields) {
        const auto *string = dynamic_cast<const omStringField *>(field);
        if (string && string->subtype == Enums::ST_Password)
            continue;
        catalogue.processField4Export(object->id, field, QString(), QString(), -1, false, Depth,
                                      excluded);
    }
    const QSet<QString> known(catalogue.names.cbegin(), catalogue.names.cend());
    const QSet<QString> constants(constantNames.cbegin(), constantNames.cend());
    for (omField *field : composites) {
        if (messages.size() > MessagesToStop)
            break;
        const auto *composite = static_cast<const omCompositeField *>(field);
        for (const QString &reference : useful.GetFieldsList(composite->formula, false)) {
            if (reference.isEmpty() || reference == Str::TildaToday() ||
                constants.contains(reference) || known.contains(reference))
                continue;
            messages << Translator::Tr(
                            QStringLiteral("Composite field \"%1\" formula contains an unknown "
                                           "field <b>\"%2\"</b>"))
                            .arg(field->PrefixedName(), reference);
        }
    }
    return messages;
}

void compositeCheck::Warn(windowHost *host, const omObject *object, QWidget *parent)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful || !host || !object)
        return;
    QStringList constants = host->ConstantNames();
    constants.removeDuplicates();
    const QStringList messages = Messages(
        object, [host](int id) { return host->FindObj(id); }, constants, *useful);
    if (messages.isEmpty())
        return;
    const QString text = messages.join(QStringLiteral("<br/>"));
    if (messages.size() <= MaxBoxMessages)
        host->msgBox(text, Enums::MT_Warning, parent);
    else
        host->LongMsgBox(Translator::Tr(QStringLiteral("Warning")), text, true, parent);
}
