#include "engine/dera.h"

#include "core/err.h"
#include "core/logger.h"
#include "core/str.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "storage/transactionguard.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

#include <utility>

namespace {
// Fields a batch request needs, the object id included.
constexpr int MinBatchFields = 2;
constexpr int MinListFields = 7;
constexpr int DetailFields = 4;
constexpr int MinTableFields = 7;
constexpr int MinCardFields = 4;
constexpr int MinModalFields = 4;
constexpr int MinSMSResultFields = 4;
constexpr int MinResultFields = 10;
constexpr int MinResultPostFields = 11;
} // namespace

Dera::Dera(const projectStructure *structure, DatabaseProvider database, QObject *parent)
    : QObject(parent), m_structure(structure), m_database(std::move(database))
{}

Dera::~Dera() = default;

void Dera::SetLogSwitch(std::function<bool()> logOn)
{
    m_logOn = std::move(logOn);
}

void Dera::RunBatch(Enums::RCode code, const QStringList &requests, const Responder &respond)
{
    QScopedValueRollback<Enums::RCode> codeGuard(currentCode, code);
    QScopedValueRollback<const Responder *> responderGuard(currentResponder, &respond);
    QScopedValueRollback<int> objectGuard(currentObjectId, -1);
    QScopedValueRollback<int> recordGuard(currentRecordId, -1);
    // Export chunks follow one another; anything else may change what they list.
    m_exportCursor.reset();

    // Several writes share one transaction, each in a savepoint of it; the failures they tell
    // wait for its commit, so that no message box stays open over the transaction.
    std::optional<TransactionGuard> writes;
    QVector<heldAnswer> held;
    const Responder holder = [&held](int answerCode, const QByteArray &data, int number) {
        held.append({answerCode, data, number});
    };
    if (requests.size() > 1 && sharesTransaction(code)) {
        writes.emplace(db());
        if (writes->isActive())
            currentResponder = &holder;
        else
            writes.reset();
    }
    // Only the batch's own transaction takes savepoints: a save never hides in another's.
    QScopedValueRollback<bool> nestingGuard(batchTransaction, writes.has_value());
    // Keeps the writes served so far and tells what was held; false when they are lost.
    const auto finishWrites = [&]() {
        if (!writes)
            return true;
        batchTransaction = false;
        const bool kept = writes->commit();
        const QVector<recordRef> folders = std::exchange(batchFolders, {});
        if (kept)
            moveRecordFolders(folders);
        currentResponder = &respond;
        for (const heldAnswer &h : qAsConst(held))
            respond(h.code, h.data, h.number);
        if (!kept)
            report(Err::DbOperationFailed());
        return kept;
    };

    QStringList answers;
    for (const QString &request : requests) {
        const QStringList fields = request.split(Str::Sep2());
        if (fields.size() < MinBatchFields) {
            report(Err::WrongRequest());
            finishWrites();
            return;
        }
        bool ok = false;
        const int objectId = fields.at(0).toInt(&ok);
        if (!ok) {
            report(Err::ObjNotFound());
            finishWrites();
            return;
        }
        currentObjectId = objectId;
        QString part;
        if (!serveBatchRequest(fields, &part)) {
            finishWrites();
            return;
        }
        answers << part;
    }
    if (finishWrites())
        answer(code, answers.join(Str::Sep1()));
}

// The codes whose requests write only to the database; a sub-list row's deletion also takes
// its files, which must wait for its own commit.
bool Dera::sharesTransaction(Enums::RCode code)
{
    return code == Enums::RC_Add || code == Enums::RC_Edit || code == Enums::RC_Delete;
}

// Serves one request of a batch; false when the batch ends here, after its failure was told.
bool Dera::serveBatchRequest(const QStringList &fields, QString *answer)
{
    switch (currentCode) {
    case Enums::RC_List:
    case Enums::RC_Select:
    case Enums::RC_SubListRecord:
        return servePage(fields, answer);
    case Enums::RC_Add:
    case Enums::RC_Edit:
    case Enums::RC_Delete:
    case Enums::RC_DeleteSub:
        return serveWrite(fields, answer);
    case Enums::RC_ReadModal:
    case Enums::RC_ReadSMS: {
        if (fields.size() < MinModalFields) {
            report(Err::WrongRequest());
            return false;
        }
        bool ok = false;
        const int subCode = fields.at(2).toInt(&ok);
        if (!ok) {
            report(Err::WrongRequest());
            return false;
        }
        *answer = LoadModal(Enums::RSubCode(subCode), fields.at(1), fields.at(3));
        return true;
    }
    case Enums::RC_SMSResult:
        if (fields.size() < MinSMSResultFields) {
            report(Err::WrongRequest());
            return false;
        }
        *answer = SMSResult(fields.at(1), fields.at(2), fields.at(3));
        return true;
    case Enums::RC_FieldHint:
        *answer = GetFieldHint(fields);
        return true;
    case Enums::RC_Result:
    case Enums::RC_ResultPost: {
        const bool post = currentCode == Enums::RC_ResultPost;
        if (fields.size() < (post ? MinResultPostFields : MinResultFields)) {
            report(Err::WrongRequest());
            return false;
        }
        *answer = post ? LoadListResultPostCond(fields.mid(1)) : LoadListResult(fields.mid(1));
        return true;
    }
    case Enums::RC_ImportCsv:
        *answer = ImportCSV(fields);
        return true;
    default:
        report(Err::WrongRequest());
        return false;
    }
}

bool Dera::servePage(const QStringList &fields, QString *answer)
{
    const QString view = fields.at(1);
    if (view.startsWith(QLatin1String("L")) || view.startsWith(QLatin1String("SL"))) {
        if (fields.size() < MinListFields) {
            report(Err::WrongRequest());
            return false;
        }
        *answer = LoadList(view, fields.mid(2));
        return true;
    }
    if (view.startsWith(QLatin1String("D"))) {
        if (fields.size() != DetailFields) {
            report(Err::WrongRequest());
            return false;
        }
        bool ok = false;
        const int recordId = fields.at(2).toInt(&ok);
        if (ok && recordId != -1)
            currentRecordId = recordId;
        *answer = LoadDetail(view, fields.at(3));
        return true;
    }
    if (view.startsWith(QLatin1String("T")) || view.startsWith(QLatin1String("C"))) {
        const bool table = view.startsWith(QLatin1String("T"));
        if (fields.size() < (table ? MinTableFields : MinCardFields)) {
            report(Err::WrongRequest());
            return false;
        }
        *answer = table ? LoadTable(view, fields.mid(2)) : LoadCard(view, fields.mid(2));
        return true;
    }
    report(Err::WrongRequest());
    return false;
}

void Dera::ProcessRequest(Enums::RCode code, const QByteArray &data, const Responder &respond)
{
    QScopedValueRollback<Enums::RCode> codeGuard(currentCode, code);
    QScopedValueRollback<const Responder *> responderGuard(currentResponder, &respond);
    if (code != Enums::RC_ExportCsv)
        m_exportCursor.reset();
    switch (code) {
    case Enums::RC_FilterData:
        GetFilterData(data);
        break;
    case Enums::RC_Tags:
        GetTagsList(data);
        break;
    case Enums::RC_CalcSum:
        CalcSum(data);
        break;
    case Enums::RC_CompositeFromChildren:
        CompositeByChild(data);
        break;
    case Enums::RC_SMSGateways:
        SMSGateParams(data);
        break;
    case Enums::RC_MacroQuery:
        MacroDera(data);
        break;
    case Enums::RC_OfficeResult:
        ExportOfficeListResult(data);
        break;
    case Enums::RC_OfficeResultPost:
        ExportOfficeListResultPostCond(data);
        break;
    case Enums::RC_ExportCsv:
        ExportCSV(data);
        break;
    case Enums::RC_Office:
        ExportOffice(data);
        break;
    case Enums::RC_OfficeList:
        ExportOfficeList(data);
        break;
    case Enums::RC_OfficeChildList:
        ExportOfficeChildList(data);
        break;
    case Enums::RC_OfficeFilter:
        ExportOfficeFilters(data);
        break;
    default:
        break;
    }
}

void Dera::report(const QString &message) const
{
    answer(-int(currentCode), message);
}

void Dera::answer(int code, const QString &text) const
{
    answerUtf8(code, text.toUtf8());
}

void Dera::answerUtf8(int code, const QByteArray &text) const
{
    if (currentResponder && *currentResponder)
        (*currentResponder)(code, text, 0);
}

void Dera::log(const QString &line) const
{
    if (m_logOn && m_logOn() && logger::instance())
        logger::instance()->Write(line);
}

const omObject *Dera::tableObject(const QString &table) const
{
    static const QRegularExpression pattern(QStringLiteral("^t(\\d+)(?:_(\\d+))?$"));
    const QRegularExpressionMatch match = pattern.match(table);
    if (!match.hasMatch() || !m_structure)
        return nullptr;
    bool ok = false;
    const int first = match.captured(1).toInt(&ok);
    if (!ok)
        return nullptr;
    const omObject *object = nullptr;
    if (match.captured(2).isEmpty()) {
        object = m_structure->FindObj(first);
    } else {
        const int second = match.captured(2).toInt(&ok);
        if (!ok)
            return nullptr;
        object = m_structure->FindLinkObj(first, second);
    }
    return object && omObject::TableName(object) == table ? object : nullptr;
}

const omObject *Dera::listObject(int objectId) const
{
    const omObject *object = m_structure ? m_structure->FindObj(objectId) : nullptr;
    return object && object->type != Enums::OT_Link ? object : nullptr;
}

const omObject *Dera::listObject(const QString &objectId) const
{
    bool ok = false;
    const int id = objectId.toInt(&ok);
    return ok ? listObject(id) : nullptr;
}

bool Dera::isColumn(const omObject *object, int fieldId)
{
    if (!object)
        return false;
    if (fieldId == 0)
        return true;
    // The two record links of a link table have fixed columns.
    if (object->type == Enums::OT_Link && (fieldId == 1 || fieldId == 2))
        return true;
    const omField *field = omObject::FindField(object, fieldId);
    return field && omField::IsDBField(field->type);
}

bool Dera::isColumn(const omObject *object, const QString &fieldId)
{
    bool ok = false;
    const int id = fieldId.toInt(&ok);
    return ok && isColumn(object, id);
}
