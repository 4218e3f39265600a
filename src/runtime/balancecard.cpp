#include "runtime/balancecard.h"

#include "core/str.h"
#include "engine/exactsum.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalobj.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QtMath>

#include <algorithm>

namespace {
constexpr int LeftAligned = int(Qt::AlignLeft | Qt::AlignVCenter);
constexpr int Centred = int(Qt::AlignCenter);
constexpr int RightAligned = int(Qt::AlignRight | Qt::AlignVCenter);

int amountDecimals(const omField *field)
{
    if (const auto *number = dynamic_cast<const omNumberField *>(field))
        return number->decimals;
    if (const auto *calc = dynamic_cast<const omCalcField *>(field)) {
        if (calc->resultType == Enums2::CR_Number)
            return calc->decimals;
    }
    return 0;
}

int amountFieldId(const omFormBalObj *balance)
{
    return balance->incomeFid != -1 ? balance->incomeFid : balance->expenseFid;
}

// One operation of the card, in the order it was received.
struct operation
{
    int day;
    int index;
    int recId;
};
} // namespace

balanceCard::balanceCard(const omFormBal *form, const windowHost *host) : m_form(form), m_host(host)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    m_dateFormat = useful && !useful->DateFormat().isEmpty() ? useful->DateFormat()
                                                             : QStringLiteral("dd.MM.yyyy");
    if (!form)
        return;
    if (form->operationShown)
        m_headers << form->operationHeader;
    m_headers << form->dateHeader;
    if (form->amountsShown)
        m_headers << form->incomeHeader << form->expenseHeader << form->balanceHeader;
    for (const auto &extra : form->extraFields)
        m_headers << extra->header;

    for (int index = 0; index < form->balObjects.size(); ++index) {
        const omFormBalObj *balance = form->balObjects.at(index).data();
        omObject *source = host ? host->FindObj(balance->objectId) : nullptr;
        if (source)
            m_decimals = qMax(m_decimals,
                              amountDecimals(omObject::FindField(source, amountFieldId(balance))));
        m_sources << source;
        m_slots << slotsOf(balance, source);
        const QString text = item(index, balance, source);
        if (!text.isEmpty())
            m_items << text;
    }
}

QList<balanceCard::valueSlot> balanceCard::slotsOf(const omFormBalObj *balance,
                                                   omObject *source) const
{
    QList<valueSlot> found;
    if (!source || !m_host)
        return found;
    const auto add = [&](int extraId, int fieldId) {
        omField *field = omObject::FindField(source, fieldId);
        if (!field)
            return;
        const QString request = m_host->GetFieldRequest(source, field, QString());
        if (!request.isEmpty())
            found << valueSlot{extraId, field, MoveDown(request)};
    };
    if (m_form->amountsShown && amountFieldId(balance) != -1)
        add(-1, amountFieldId(balance));
    for (const auto &extra : m_form->extraFields) {
        const int fieldId = balance->extraFids.value(extra->id, -1);
        if (fieldId != -1)
            add(extra->id, fieldId);
    }
    return found;
}

QString balanceCard::item(int index, const omFormBalObj *balance, omObject *source) const
{
    // An object, link or date that is gone would make the engine refuse the whole card: such a
    // balance object is left out, and the others still show.
    if (!source || !omObject::FindField(source, balance->linkFid))
        return QString();
    omField *date = omObject::FindField(source, balance->dateFid);
    const QString dateRequest =
        date ? MoveDown(m_host->GetFieldRequest(source, date, QString())) : QString();
    if (dateRequest.isEmpty())
        return QString();
    QStringList parts{QString::number(index), QString::number(source->id),
                      QString::number(balance->linkFid),
                      QString::number(source->id) + Str::Sep6() + QStringLiteral("0"), dateRequest};
    for (const valueSlot &value : m_slots.at(index))
        parts << value.request;
    return parts.join(Str::Sep4());
}

QString balanceCard::Request(int objId, int recId, const QStringList &items)
{
    return QStringList{QString::number(objId), QStringLiteral("C"), QString::number(recId),
                       items.join(Str::Sep3())}
        .join(Str::Sep2());
}

QString balanceCard::MoveDown(const QString &request)
{
    QString moved = request;
    moved.replace(Str::Sep5(), Str::Sep6());
    moved.replace(Str::Sep4(), Str::Sep5());
    return moved;
}

QString balanceCard::Amount(double value, int decimals)
{
    QString text = QString::number(value, 'f', qMax(0, decimals));
    if (text.startsWith(QLatin1Char('-')) &&
        std::all_of(text.cbegin() + 1, text.cend(),
                    [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); }))
        text.remove(0, 1);
    return text;
}

QVector<balanceCard::Row> balanceCard::Rows(const QString &part) const
{
    QVector<Row> rows;
    const QStringList halves = part.split(Str::Sep2());
    if (halves.size() != 2 || !m_form)
        return rows;
    const QStringList items = halves.at(1).split(Str::Sep3(), Qt::SkipEmptyParts);

    QVector<operation> operations;
    QHash<QPair<int, int>, QStringList> values;
    for (const QString &itemText : items) {
        const QStringList records = itemText.split(Str::Sep4());
        if (records.size() < 2)
            continue;
        const int index = records.at(0).toInt();
        for (int r = 1; r < records.size(); ++r) {
            const QStringList cells = records.at(r).split(Str::Sep5());
            if (cells.size() < 2)
                continue;
            const int recId = cells.at(0).toInt();
            operations << operation{cells.at(1).toInt(), index, recId};
            values.insert({index, recId}, cells.mid(2));
        }
    }
    // Of operations on one day, the one received later stands first.
    std::reverse(operations.begin(), operations.end());
    std::stable_sort(operations.begin(), operations.end(),
                     [](const operation &a, const operation &b) { return a.day < b.day; });

    rows.reserve(operations.size());
    exactSum balance;
    for (const operation &op : qAsConst(operations))
        rows << row(op.day, op.index, values.value({op.index, op.recId}), &balance);
    if (!m_form->datesAscending)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

balanceCard::Row balanceCard::row(int day, int index, const QStringList &values,
                                  exactSum *balance) const
{
    Row out;
    const int columns = m_headers.size();
    for (int c = 0; c < columns; ++c) {
        out.texts << QString();
        out.alignments << 0;
    }
    const omFormBalObj *balanceObject = m_form->GetBalObject(index);
    if (!balanceObject)
        return out;
    out.colour = balanceObject->color;
    omObject *source = m_sources.value(index);
    if (!source)
        return out;

    int c = 0;
    if (m_form->operationShown) {
        out.texts[0] = source->name;
        out.alignments[0] = LeftAligned;
        c = 1;
    }
    // An empty date counts as day 0 in the order; it has no date to show.
    if (day > 0)
        out.texts[c] = QDate::fromJulianDay(day).toString(m_dateFormat);
    out.alignments[c] = Centred;

    const QList<valueSlot> &cells = m_slots.at(index);
    int next = 0;
    const auto take = [&](bool *has) {
        *has = next < values.size();
        return *has ? values.at(next++) : QString();
    };
    int extraStart = c + 1;
    if (m_form->amountsShown) {
        for (int k = 1; k <= 3; ++k)
            out.alignments[c + k] = RightAligned;
        if (!cells.isEmpty() && cells.first().extraId == -1) {
            bool has = false;
            double amount = take(&has).toDouble();
            if (!qIsFinite(amount))
                amount = 0;
            if (has) {
                const bool income = balanceObject->incomeFid != -1;
                out.texts[c + (income ? 1 : 2)] = Amount(amount, m_decimals);
                balance->add(income ? amount : -amount);
            }
        }
        out.texts[c + 3] = Amount(balance->value(), m_decimals);
        extraStart = c + 4;
    }
    for (const valueSlot &value : cells) {
        if (value.extraId == -1)
            continue;
        bool has = false;
        const QString text = take(&has);
        if (!has)
            break;
        int k = 0;
        while (k < m_form->extraFields.size() && m_form->extraFields.at(k)->id != value.extraId)
            ++k;
        const int column = extraStart + k;
        if (column >= columns)
            continue;
        out.texts[column] =
            m_host->GetFormattedValueForField(text, source, value.field, true, false);
        out.alignments[column] = m_host->GetFieldAlignment(source, value.field);
    }
    return out;
}
