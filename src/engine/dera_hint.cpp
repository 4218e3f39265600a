// The text of a Hint field for one record (code 42): the names in square brackets of its text
// formula replaced with the record's values and those of linked records, as they are shown.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/fielddisplay.h"
#include "engine/projectstructure.h"
#include "engine/sqlclause.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omhintfield.h"
#include "model/omobject.h"
#include "model/omstringfield.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int HintFields = 3;
// How many objects deep a hint follows object links, its own object included.
constexpr unsigned char HintDepth = 6;
} // namespace

QString Dera::GetFieldHint(const QStringList &fields)
{
    if (fields.size() != HintFields)
        return QString();
    const QString head = QString::number(currentObjectId) + Str::Sep2();
    const omObject *object = listObject(currentObjectId);
    const omField *field = omObject::FindField(object, fields.at(1).toInt());
    const usefulFunctions *uf = usefulFunctions::s_pInstance;
    if (!field || field->type != Enums::FT_Hint || !uf)
        return head;
    QString text = static_cast<const omHintField *>(field)->formula;
    const QStringList names = uf->GetFieldsList(text, true);

    ExportHelper catalogue([this](int id) { return m_structure->FindObj(id); }, nullptr);
    for (omField *own : object->fields) {
        if (omField::CanBeExported(own->type) && !omStringField::IsPassword(own))
            catalogue.processField4Export(object->id, own, QString(), QString(), -1, false,
                                          HintDepth, {Enums::FT_FieldLink});
    }

    // Names of the record's own fields are read in one statement, the others each along its
    // chain of links.
    struct reference
    {
        QString name;
        const omField *field;
        QStringList steps;
        QString value;
    };
    QList<reference> references;
    QList<int> direct;
    QStringList columns;
    const QString table = QStringLiteral("t%1").arg(object->id);
    for (const QString &name : names) {
        const int index = catalogue.IndexOf(name);
        if (index < 0)
            continue;
        const QStringList steps =
            catalogue.paths.value(index).split(Str::Sep5(), Qt::SkipEmptyParts);
        if (steps.size() == 1 && catalogue.ids.value(index).first == object->id &&
            isColumn(object, catalogue.ids.value(index).second)) {
            direct << references.size();
            columns << sqlClause::Column(table, catalogue.ids.value(index).second);
        }
        references.append({name, catalogue.fields.value(index), steps, QString()});
    }

    const QString &recordId = fields.at(2);
    if (!columns.isEmpty()) {
        QSqlQuery query(db());
        query.setForwardOnly(true);
        const sqlClause select(QStringLiteral("SELECT %2 FROM %1 WHERE f0==?")
                                   .arg(table, columns.join(QStringLiteral(", "))),
                               {sqlClause::RecordKey(recordId)});
        if (!select.prepare(query) || !query.exec()) {
            report(Err::ReadData());
            return QString();
        }
        if (query.next()) {
            for (int c = 0; c < direct.size(); ++c)
                references[direct.at(c)].value = query.value(c).toString();
        }
    }
    for (int i = 0; i < references.size(); ++i) {
        if (direct.contains(i))
            continue;
        if (!walkChain(references.at(i).steps, recordId, 0, &references[i].value)) {
            report(Err::WrongRequest());
            return QString();
        }
    }

    for (const reference &one : qAsConst(references)) {
        text.replace(QLatin1Char('[') + one.name + QLatin1Char(']'),
                     fieldDisplay::Format(m_structure, one.value, object, one.field, false, false));
    }
    return head + text;
}
