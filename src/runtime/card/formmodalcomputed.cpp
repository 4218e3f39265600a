// The record card's computed fields: calculations, composite texts, periods and fields that
// copy another field. Init finds what each refers to; the update operations recompute one field
// from the card's values and named values.
#include "runtime/card/formmodal.h"

#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omcompositefield.h"
#include "model/omdatefield.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omformlinkcompositefield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"
#include "runtime/card/cardrequest.h"
#include "widgets/windowhost.h"

#include <QDate>
#include <QTime>

namespace {
usefulFunctions *computedUseful()
{
    return usefulFunctions::s_pInstance;
}

QString dateFormat()
{
    return computedUseful() ? computedUseful()->DateFormat() : QStringLiteral("dd.MM.yyyy");
}

QString today()
{
    return QDate::currentDate().toString(dateFormat());
}

QString bracketed(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// The "copy" property of the field kinds that may copy another field.
QString copyProperty(const omField *field)
{
    if (const auto *f = dynamic_cast<const omStringField *>(field))
        return f->copyFrom;
    if (const auto *f = dynamic_cast<const omNumberField *>(field))
        return f->copyFrom;
    if (const auto *f = dynamic_cast<const omDateField *>(field))
        return f->copyFrom;
    if (const auto *f = dynamic_cast<const omTextField *>(field))
        return f->copyFrom;
    if (const auto *f = dynamic_cast<const omTimeField *>(field))
        return f->copyFrom;
    if (const auto *f = dynamic_cast<const omRadioField *>(field))
        return f->copyFrom;
    if (const auto *f = dynamic_cast<const omObjLinkField *>(field))
        return f->copyFrom;
    return QString();
}

// Every field of the card, tab by tab, in field order within a tab.
template <typename Fields, typename Visit> void eachField(const Fields &tabFields, Visit visit)
{
    QList<int> tabs = tabFields.keys();
    std::sort(tabs.begin(), tabs.end());
    for (int tab : qAsConst(tabs)) {
        for (omField *field : tabFields.value(tab))
            visit(field);
    }
}
} // namespace

int formModal::ownFieldId(const QString &name) const
{
    for (auto it = fieldNames.cbegin(); it != fieldNames.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

QString formModal::nameDefault(const QString &name) const
{
    omField *field = catalogue->FieldOf(name);
    return field ? omObject::GetDefaultValueStr(field, false, name.contains(QLatin1Char('.')))
                 : QString();
}

void formModal::registerName(int dependent, const QString &name, bool composite)
{
    const int entry = catalogue->IndexOf(name);
    if (entry < 0)
        return;
    if (!catalogue->paths.value(entry).contains(Str::Sep5())) {
        const int fid = catalogue->ids.value(entry).second;
        if (!ownDependencies.contains(dependent, fid))
            ownDependencies.insert(dependent, fid);
        return;
    }
    // The card's link through which the name is reached.
    int link = -1;
    if (composite) {
        link = linkReaching(name, controlNames);
        if (link == -1)
            link = linkReaching(name, fieldNames, controlNames);
    } else {
        link = linkReaching(name, fieldNames);
    }
    if (link != -1 && !linkDependencies.contains(dependent, link))
        linkDependencies.insert(dependent, link);
}

int formModal::linkReaching(const QString &name, const QHash<int, QString> &names,
                            const QHash<int, QString> &leftOut) const
{
    for (int id : object->fieldIds) {
        const QString linkName = names.value(id);
        if (!leftOut.contains(id) && !linkName.isEmpty() && name.startsWith(linkName + Str::Dot()))
            return id;
    }
    return -1;
}

void formModal::initCalcFields()
{
    namedValues.insert(QStringLiteral("~today"), today());
    namedValues.insert(QStringLiteral("~now"), QTime::currentTime().toString(Str::TimeFormatHM()));
    eachField(tabFields, [this](omField *field) {
        const auto *calc = dynamic_cast<omCalcField *>(field);
        if (!calc || calc->formula.isEmpty())
            return;
        QStringList names;
        for (const QString &name : calc->GetFieldsList()) {
            omField *named = catalogue->FieldOf(name);
            if (named && omField::CanBeInCalcFormula(named->type))
                names << name;
        }
        dependencyNames.insert(field->id, names);
        if (names.isEmpty()) {
            // Nothing will ever change it: it is computed once, in every mode.
            bool error = false;
            const QString result =
                calcFormula(QString(calc->formula).replace(QStringLiteral("[~today]"), today()),
                            calc->decimals, &error);
            if (controlNames.contains(field->id))
                findControlSetValue(field->id, result, false, true, false);
            else
                storedValues.insert(field->id, result);
            return;
        }
        for (const QString &name : qAsConst(names)) {
            omField *named = catalogue->FieldOf(name);
            if (named->type == Enums::FT_Time) {
                namedValues.insert(name, QStringLiteral("?"));
            } else {
                const QString value = nameDefault(name);
                if (!value.isEmpty())
                    namedValues.insert(name, value);
            }
            nameTypes.insert(name, named->type);
            registerName(field->id, name, false);
        }
    });
}

void formModal::updateCalc(int fid, bool propagate)
{
    const auto *calc = dynamic_cast<omCalcField *>(omObject::FindField(object, fid));
    if (!calc || calc->formula.isEmpty() || !computedUseful())
        return;
    QString formula = calc->formula;
    if (mode == 3 && calcsOverChildTotals.contains(fid)) {
        // The copy has no child records yet.
        formula = QStringLiteral("0");
    } else {
        for (const QString &name : computedUseful()->GetFieldsList(formula, true)) {
            QString value;
            const int own = ownFieldId(name);
            if (own != -1)
                value = getFieldValue(own, nullptr, true, false, true, false, false, false);
            else if (namedValues.contains(name))
                value = namedValues.value(name);
            else
                break; // this name and the ones after it stay as written
            switch (nameTypes.value(name, Enums::FieldType(-1))) {
            case Enums::FT_Date: {
                bool whole = false;
                const qint64 day = value.toLongLong(&whole);
                if (!value.isEmpty() && value != QLatin1String("0") && whole)
                    value = QDate::fromJulianDay(day).toString(dateFormat());
                break;
            }
            case Enums::FT_Time: {
                const QTime time = QTime::fromString(value, Str::TimeFormatInner());
                if (time.isValid())
                    value = time.toString(Str::TimeFormatHM());
                break;
            }
            case Enums::FT_Number:
            case Enums::FT_Calculation:
                if (value.isEmpty())
                    value = QStringLiteral("0");
                break;
            default:
                break;
            }
            formula.replace(bracketed(name), value);
        }
    }
    if (controlNames.contains(fid)) {
        findControlSetValue(fid, formula, false, true, false);
        return;
    }
    bool error = false;
    const QString result = calcFormula(formula, calc->decimals, &error);
    const QString before = storedValues.value(fid);
    storedValues.insert(fid, result);
    if (propagate && result != before)
        handleFieldChanging(fid, Enums::FT_Calculation);
}

void formModal::initCompositeFields()
{
    if (const QHash<QString, QString> *constants = host->GetConstants()) {
        for (auto it = constants->cbegin(); it != constants->cend(); ++it)
            namedValues.insert(it.key(), it.value());
    }
    // A list form fills these columns from the child records itself.
    QList<int> filledByForm;
    if (const auto *list = dynamic_cast<const omFormLink *>(form)) {
        for (omFormLinkField *column : list->columns) {
            const auto *composite = qobject_cast<omFormLinkCompositeField *>(column);
            if (composite && composite->childObjectId != -1)
                filledByForm << column->id;
        }
    }
    if (!textFunctions) {
        textFunctions = new TextFunc();
        textFunctions->setParent(this);
    }
    eachField(tabFields, [&](omField *field) {
        const auto *composite = dynamic_cast<omCompositeField *>(field);
        if (!composite || composite->formula.isEmpty() || filledByForm.contains(field->id) ||
            !computedUseful())
            return;
        QStringList names;
        for (const QString &name : computedUseful()->GetFieldsList(composite->formula, true)) {
            omField *named = catalogue->FieldOf(name);
            // A composite never waits for another composite of its own record.
            if (named && !(named->type == Enums::FT_Composite && ownFieldId(name) != -1))
                names << name;
        }
        dependencyNames.insert(field->id, names);
        functionTokens.insert(field->id, computedUseful()->GetFunctionsList(composite->formula));
        for (const QString &name : qAsConst(names)) {
            namedValues.insert(name, nameDefault(name));
            registerName(field->id, name, true);
        }
        updateComposite(field->id, names.isEmpty());
    });
}

void formModal::updateComposite(int fid, bool propagate)
{
    const auto *composite = dynamic_cast<omCompositeField *>(omObject::FindField(object, fid));
    if (!composite || !functionTokens.contains(fid) || !computedUseful())
        return;
    QHash<QString, QString> own;
    for (const QString &name : computedUseful()->GetFieldsList(composite->formula, true)) {
        const int id = ownFieldId(name);
        omField *field = id == -1 ? nullptr : omObject::FindField(object, id);
        if (!field)
            continue;
        QString value = getFieldValue(id, nullptr, false, false, false, false, false, false);
        if (field->type != Enums::FT_Object)
            value = host->GetFormattedValueForField(value, object, field, false, true);
        own.insert(name, value);
    }
    const TextFunc::ControlLookup control = [this](const QString &name, QString *value) {
        const int id = ownFieldId(name);
        if (id == -1 || !controlNames.contains(id))
            return false;
        *value = getControlValue(id, false, false, false, false, false);
        return true;
    };
    bool completed = true;
    const QString text = textFunctions->GetCompositeValue(composite->formula, own, namedValues,
                                                          functionTokens.value(fid), *catalogue,
                                                          true, control, &completed);
    // A malformed Split item leaves the field as it was.
    if (!completed)
        return;
    if (controlNames.contains(fid)) {
        findControlSetValue(fid, text, false, true, false);
        return;
    }
    const QString before = storedValues.value(fid);
    storedValues.insert(fid, text);
    if (mode != 2 || userChange || propagate || text != before)
        handleFieldChanging(fid, Enums::FT_Composite);
}

void formModal::initPeriodFields()
{
    eachField(tabFields, [this](omField *field) {
        const auto *period = dynamic_cast<omPeriodField *>(field);
        if (!period)
            return;
        QStringList names;
        QList<int> sides;
        for (const QString &side : {period->firstDate, period->secondDate}) {
            if (side == QLatin1String("~today")) {
                namedValues.insert(side, today());
                names << side;
                sides << -1;
                continue;
            }
            bool ok = false;
            const int id = side.toInt(&ok);
            if (!ok || !omObject::FindField(object, id))
                return;
            QString name;
            for (const auto &entry : catalogue->entriesByObject.values(object->id)) {
                if (entry.first == id &&
                    !catalogue->paths.value(entry.second).contains(Str::Sep5()))
                    name = catalogue->names.value(entry.second);
            }
            names << name;
            sides << id;
        }
        if (names.at(0).isEmpty() && names.at(1).isEmpty())
            return;
        for (int i = 0; i < 2; ++i) {
            if (sides.at(i) == -1 || names.at(i).isEmpty())
                continue;
            const auto *date =
                dynamic_cast<omDateField *>(omObject::FindField(object, sides.at(i)));
            if (date && date->view == Enums2::DV_Calendar)
                namedValues.insert(names.at(i), today());
            if (!ownDependencies.contains(field->id, sides.at(i)))
                ownDependencies.insert(field->id, sides.at(i));
        }
        if (names.at(0).isEmpty() || names.at(1).isEmpty())
            return;
        periodTexts.insert(field->id, QStringLiteral("[%1]-[%2]").arg(names.at(0), names.at(1)));
        if (mode == 1)
            updatePeriod(field->id);
    });
}

void formModal::updatePeriod(int fid)
{
    const auto *period = dynamic_cast<omPeriodField *>(omObject::FindField(object, fid));
    if (!period || !periodTexts.contains(fid))
        return;
    QString text = periodTexts.value(fid);
    bool empty = false;
    for (auto it = namedValues.cbegin(); it != namedValues.cend() && !empty; ++it) {
        const QString name = bracketed(it.key());
        if (!text.contains(name))
            continue;
        empty = it.value().isEmpty();
        text.replace(name, it.value());
    }
    // A side without any value gives no period either.
    if (empty || text.contains(QLatin1Char('[')))
        text.clear();
    if (controlNames.contains(fid)) {
        findControlSetValue(fid, text, false, true, false);
        return;
    }
    QString result;
    if (!text.isEmpty() && computedUseful()) {
        bool error = false;
        QStringList errors;
        result = computedUseful()->CalcPeriod(
            Translator::instance() ? Translator::instance()->CurrentLanguage() : QString(), text,
            Enums::PeriodDisplay(period->periodDisplay), period->negativeText, &error, &errors,
            QString());
    }
    storedValues.insert(fid, result);
    waitingFields.insert(fid, false);
}

void formModal::initCopyFields()
{
    eachField(tabFields, [this](omField *field) {
        const QString copy = copyProperty(field);
        if (!copy.startsWith(QLatin1Char('[')) || !copy.endsWith(QLatin1Char(']')))
            return;
        const QString name = QString(copy).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        const int entry = catalogue->IndexOf(name);
        if (entry < 0)
            return;
        copySources.insert(field->id, name);
        const QString value = nameDefault(name);
        const auto reject = [this, field] {
            copySources.remove(field->id);
            host->Error(Translator::Tr(QStringLiteral("Field %1: error in the \"Copy from\" "
                                                      "property"))
                            .arg(field->PrefixedName()),
                        this);
        };
        if (!catalogue->paths.value(entry).contains(Str::Sep5())) {
            const int source = catalogue->ids.value(entry).second;
            if (!value.isEmpty())
                namedValues.insert(name, value);
            if (source == field->id) {
                reject();
                return;
            }
            if (!ownDependencies.contains(field->id, source))
                ownDependencies.insert(field->id, source);
            if (!value.isEmpty())
                updateCopyField(field->id, false, true);
            return;
        }
        const int link = linkReaching(name, fieldNames);
        if (link == field->id) {
            reject();
            return;
        }
        if (link == -1)
            return;
        if (!linkDependencies.contains(field->id, link))
            linkDependencies.insert(field->id, link);
        const auto *linkField = dynamic_cast<omObjLinkField *>(omObject::FindField(object, link));
        omField *first =
            linkField ? omObject::GetFirstField(host->FindObj(linkField->objectId)) : nullptr;
        if (first && name.mid(name.indexOf(Str::Dot()) + 1) == first->PrefixedName())
            copiedLinkDisplays.insert(field->id, link);
    });
}

void formModal::updateCopyField(int fid, bool propagate, bool collect)
{
    omField *field = copySources.contains(fid) ? omObject::FindField(object, fid) : nullptr;
    if (!field)
        return;
    QString value = namedValues.value(copySources.value(fid));
    if (field->type == Enums::FT_Object) {
        if (value.isEmpty())
            return;
        if (copiedLinkDisplays.contains(fid)) {
            // The same record as the link shows: no lookup needed.
            const QString record =
                getControlValue(copiedLinkDisplays.value(fid), true, true, false, false, false);
            findControlSetValue(fid, record, true, true, false);
            findControlSetValue(fid, value, false, true, false);
            return;
        }
        lookUpLinkRecord(field, value, collect);
        return;
    }
    if (field->type == Enums::FT_Date) {
        const QDate date = QDate::fromString(value, dateFormat());
        if (date.isValid())
            value = QString::number(date.toJulianDay());
    }
    if (controlNames.contains(fid)) {
        findControlSetValue(fid, value, false, true, false);
        // Saved like a typed value.
        addChanged(fid);
        return;
    }
    if (field->type == Enums::FT_Time) {
        const QTime time = QTime::fromString(value, Str::TimeFormatHM());
        if (time.isValid())
            value = time.toString(Str::TimeFormatInner());
    }
    if (storedValues.value(fid) == value)
        return;
    storedValues.insert(fid, value);
    waitingFields.insert(fid, false);
    if (propagate)
        handleFieldChanging(fid, field->type);
}

void formModal::lookUpLinkRecord(omField *field, const QString &text, bool collect)
{
    const omObject *linked = host->FindObj(static_cast<omObjLinkField *>(field)->objectId);
    const int first = linked ? omObject::GetFirstFid(linked) : -1;
    if (first == -1)
        return;
    linkDefaultTexts.insert(field->id, text);
    if (!controlNames.contains(field->id))
        loadedValues.insert(field->id, text);
    pendingRequests << cardRequest::LinkDefault(field->id, linked->id, first, text);
    if (!collect)
        sendPending();
}
