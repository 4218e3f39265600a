// Reading and setting the values of the record card's controls, in the stored form that
// requests carry or in the display form.
#include "runtime/card/formmodal.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "runtime/card/cardvalues.h"
#include "runtime/card/doublespinbox.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrldatecalendar.h"
#include "widgets/ctrldatestring.h"
#include "widgets/ctrldirset.h"
#include "widgets/ctrlfile.h"
#include "widgets/ctrlfileset.h"
#include "widgets/ctrlobjset.h"
#include "widgets/ctrltime.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
usefulFunctions *valuesUseful()
{
    return usefulFunctions::s_pInstance;
}

QString displayDateFormat()
{
    return valuesUseful() ? valuesUseful()->DateFormat() : QStringLiteral("dd.MM.yyyy");
}

// The first child in the control's own layout whose object name starts with the prefix.
template <typename T> T *layoutChild(QWidget *control, const char *prefix)
{
    QLayout *layout = control ? control->layout() : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        if (widget && widget->objectName().startsWith(QLatin1String(prefix)))
            return qobject_cast<T *>(widget);
    }
    return nullptr;
}

// A typed or calculated date: its completion, as a day number or in the display format.
QString typedDate(QWidget *control, bool asDayNumber)
{
    auto *date = qobject_cast<ctrlDateString *>(control);
    if (!date)
        return QString();
    const QString completed = date->GetDateStr();
    if (completed.isEmpty())
        return QString();
    const QString again = valuesUseful() ? valuesUseful()->GetDateHint(completed) : completed;
    if (again == QLatin1String("?"))
        return QString();
    if (!asDayNumber)
        return again;
    const QDate day = QDate::fromString(again, displayDateFormat());
    return day.isValid() ? QString::number(day.toJulianDay()) : QString();
}

QString calcValue(const omCalcField *calc, QWidget *control, bool asDayNumber,
                  const QLocale &locale)
{
    switch (calc->resultType) {
    case Enums2::CR_Number: {
        auto *line = layoutChild<QLineEdit>(control, "lineCalcNum_");
        if (!line || line->text().isEmpty())
            return QString();
        bool ok = false;
        const double value = locale.toDouble(line->text(), &ok);
        return ok ? QString::number(value, 'f', calc->decimals) : line->text();
    }
    case Enums2::CR_Time: {
        auto *line = layoutChild<QLineEdit>(control, "lineCalcTime_");
        if (!line || line->text().isEmpty())
            return QString();
        return QTime::fromString(line->text(), QStringLiteral("HH:mm")).isValid() ? line->text()
                                                                                  : QString();
    }
    case Enums2::CR_Date:
        return typedDate(control, asDayNumber);
    default:
        return QString();
    }
}
} // namespace

QString formModal::getWidgetValue(omField *field, QWidget *control, bool asRecordId,
                                  bool asDayNumber, bool timeForDisplay, bool combiForDisplay,
                                  bool localeNumber) const
{
    if (!field || !control)
        return QString();
    switch (field->type) {
    case Enums::FT_String: {
        const int subtype = static_cast<omStringField *>(field)->subtype;
        if (subtype == Enums::ST_Folder)
            return static_cast<ctrlDirSet *>(control)->GetDir();
        if (subtype == Enums::ST_File)
            return static_cast<ctrlFileSet *>(control)->GetFile();
        auto *edit = qobject_cast<QLineEdit *>(control);
        return edit ? edit->text().simplified() : QString();
    }
    case Enums::FT_Number: {
        auto *spin = layoutChild<DoubleSpinBox>(control, "dspin_");
        if (!spin)
            return QString();
        const int decimals = static_cast<omNumberField *>(field)->decimals;
        return localeNumber ? cardValues::LocaleNumber(spin->value(), decimals, locale)
                            : QString::number(spin->value(), 'f', decimals);
    }
    case Enums::FT_Date:
        if (auto *calendar = qobject_cast<ctrlDateCalendar *>(control))
            return calendar->GetDateStr(asDayNumber);
        return typedDate(control, asDayNumber);
    case Enums::FT_Text:
    case Enums::FT_Executable: {
        auto *edit = qobject_cast<QPlainTextEdit *>(control);
        return edit ? cardValues::PlainText(edit->toPlainText()) : QString();
    }
    case Enums::FT_Time: {
        auto *time = qobject_cast<ctrlTime *>(control);
        const QString text = time ? time->GetTimeStr(!timeForDisplay) : QString();
        if (!text.isEmpty())
            return text;
        return timeForDisplay ? QTime(0, 0).toString(QStringLiteral("HH:mm")) : QString();
    }
    case Enums::FT_Switch: {
        const int view = static_cast<omRadioField *>(field)->view;
        if (view == 0) {
            const QList<QPushButton *> buttons =
                control->findChildren<QPushButton *>(QStringLiteral("radio_%1").arg(field->id));
            for (QPushButton *button : buttons) {
                if (button->isChecked())
                    return button->text();
            }
            return QString();
        }
        auto *combo = qobject_cast<QComboBox *>(control);
        return view == 1 && combo ? combo->currentText() : QString();
    }
    case Enums::FT_Object: {
        auto *link = qobject_cast<ctrlObjSet *>(control);
        if (!link)
            return QString();
        return asRecordId ? QString::number(link->recId) : link->property("shownText").toString();
    }
    case Enums::FT_Combination: {
        auto *combi = qobject_cast<ctrlCombi *>(control);
        if (!combi)
            return QString();
        return combiForDisplay ? combi->GetDisplayValue() : combi->GetValueForDB();
    }
    case Enums::FT_File: {
        auto *file = qobject_cast<ctrlFile *>(control);
        return file ? file->currentName : QString();
    }
    case Enums::FT_Calculation:
        return calcValue(static_cast<omCalcField *>(field), control, asDayNumber, locale);
    case Enums::FT_Period:
    case Enums::FT_Composite: {
        auto *edit = qobject_cast<QLineEdit *>(control);
        return edit ? edit->text() : QString();
    }
    case Enums::FT_FieldLink: {
        auto *link = static_cast<omFieldLinkField *>(field);
        auto *linkField =
            dynamic_cast<omObjLinkField *>(omObject::FindField(object, link->linkFid));
        const omObject *linked = linkField ? host->FindObj(linkField->objectId) : nullptr;
        omField *shown = linked ? omObject::FindField(linked, link->linkedFid) : nullptr;
        if (!shown)
            return QString();
        if (shown->type == Enums::FT_Number) {
            auto *spin = layoutChild<DoubleSpinBox>(control, "dspin_");
            return spin ? QString::number(spin->value(), 'f',
                                          static_cast<omNumberField *>(shown)->decimals)
                        : QString();
        }
        if (shown->type == Enums::FT_Calculation)
            return calcValue(static_cast<omCalcField *>(shown), control, asDayNumber, locale);
        if (shown->type == Enums::FT_Text) {
            auto *edit = qobject_cast<QPlainTextEdit *>(control);
            return edit ? edit->toPlainText() : QString();
        }
        auto *edit = qobject_cast<QLineEdit *>(control);
        return edit ? edit->text() : QString();
    }
    default:
        return QString();
    }
}

QString formModal::getControlValue(int fieldId, bool asRecordId, bool asDayNumber,
                                   bool timeForDisplay, bool combiForDisplay,
                                   bool localeNumber) const
{
    omField *field = object ? omObject::FindField(object, fieldId) : nullptr;
    if (!field || !tabFieldIds.contains(field->tab, fieldId))
        return QString();
    QWidget *control = field->type == Enums::FT_Object
                           ? static_cast<QWidget *>(linkControls.value(fieldId))
                           : findControl(field->tab, QString::number(fieldId));
    if (!control)
        return QString();
    return getWidgetValue(field, control, asRecordId, asDayNumber, timeForDisplay, combiForDisplay,
                          localeNumber);
}

QString formModal::getFieldValue(int fieldId, bool *found, bool asRecordId, bool asDayNumber,
                                 bool timeForDisplay, bool combiForDisplay, bool localeNumber,
                                 bool hiddenForDisplay) const
{
    if (found)
        *found = true;
    if (controlNames.contains(fieldId))
        return getControlValue(fieldId, asRecordId, asDayNumber, timeForDisplay, combiForDisplay,
                               localeNumber);
    omField *field = object ? omObject::FindField(object, fieldId) : nullptr;
    if (!field || (field->type == Enums::FT_Object && !asRecordId))
        return QString();
    QString value;
    if (storedValues.contains(fieldId)) {
        value = storedValues.value(fieldId);
    } else if (loadedValues.contains(fieldId)) {
        value = loadedValues.value(fieldId);
    } else {
        if (found)
            *found = false;
        return QString();
    }
    return hiddenForDisplay ? cardValues::HiddenForDisplay(field->type, value, displayDateFormat())
                            : value;
}

void formModal::findControlSetValue(int fieldId, QString value, bool asRecordId, bool compute,
                                    bool askLinkRecord)
{
    omField *field = (fieldId == -1 || !object) ? nullptr : omObject::FindField(object, fieldId);
    if (!field)
        return;
    if (field->type == Enums::FT_Date && value == QLatin1String("[~today]"))
        value = QString::number(QDate::currentDate().toJulianDay());
    if (field->type == Enums::FT_Object ? asRecordId : omField::IsDBField(field->type))
        storedValues.insert(fieldId, value);
    // A link given its text must also get the record behind it, or the save keeps the old one.
    // Inside a change the request goes with the change's batch.
    if (field->type == Enums::FT_Object && !asRecordId && askLinkRecord)
        lookUpLinkRecord(field, value, busy);
    if (!tabFieldIds.contains(field->tab, fieldId))
        return;
    QWidget *control = field->type == Enums::FT_Object
                           ? static_cast<QWidget *>(linkControls.value(fieldId))
                           : findControl(field->tab, QString::number(fieldId));
    if (!control)
        return;
    const QString name = control->objectName();
    const auto startsWith = [&name](const char *prefix) {
        return name.startsWith(QLatin1String(prefix));
    };

    if (startsWith("frameNumber_")) {
        if (auto *spin = layoutChild<DoubleSpinBox>(control, "dspin_"))
            spin->setValue(cardValues::ReadNumber(value, locale, nullptr));
    } else if (startsWith("frameCalc_") || startsWith("calcDateCtrl_")) {
        setCalcValue(field, control, value);
    } else if (startsWith("calcPeriod_")) {
        auto *line = static_cast<QLineEdit *>(control);
        if (!compute) {
            line->setText(value);
        } else if (value.isEmpty()) {
            line->clear();
            if (valuesUseful())
                valuesUseful()->PinkStylesheet(line, false);
        } else if (valuesUseful()) {
            const auto *period = static_cast<omPeriodField *>(field);
            bool error = false;
            QStringList errors;
            line->setText(valuesUseful()->CalcPeriod(
                Translator::instance() ? Translator::instance()->CurrentLanguage() : QString(),
                value, Enums::PeriodDisplay(period->periodDisplay), period->negativeText, &error,
                &errors, QString()));
            valuesUseful()->PinkStylesheet(line, error);
        }
    } else if (startsWith("ctrlDateCalendar")) {
        const QDate date = cardValues::ReadDate(value, displayDateFormat());
        if (date.isValid())
            static_cast<ctrlDateCalendar *>(control)->SetDate(date);
    } else if (startsWith("ctrlDateString")) {
        const QDate date = cardValues::ReadDate(value, displayDateFormat());
        static_cast<ctrlDateString *>(control)->SetDateStr(
            date.isValid() ? date.toString(displayDateFormat()) : QString());
    } else if (startsWith("edit_") || startsWith("composite_")) {
        static_cast<QLineEdit *>(control)->setText(value);
        const auto *text = dynamic_cast<omStringField *>(field);
        if (text && !text->autofit && !settingValues)
            handleFieldChanging(fieldId, Enums::FT_String);
        if (mode == 3)
            addChanged(fieldId);
    } else if (startsWith("text_")) {
        static_cast<QPlainTextEdit *>(control)->setPlainText(value);
        if (mode == 3)
            addChanged(fieldId);
    } else if (startsWith("frameRadio_")) {
        const QList<QPushButton *> buttons =
            control->findChildren<QPushButton *>(QStringLiteral("radio_%1").arg(fieldId));
        for (QPushButton *button : buttons) {
            if (button->text() != value)
                continue;
            const bool was = button->isChecked();
            button->setChecked(true);
            if (!was)
                handleFieldChanging(fieldId, Enums::FT_Switch);
            break;
        }
    } else if (startsWith("comboRadio_")) {
        auto *combo = static_cast<QComboBox *>(control);
        const int at = combo->findText(value, Qt::MatchFixedString);
        combo->setCurrentIndex(at < 0 ? 0 : at);
    } else if (startsWith("ctrlObjSet_")) {
        auto *link = static_cast<ctrlObjSet *>(control);
        if (asRecordId) {
            bool ok = false;
            int id = value.toInt(&ok);
            if (!ok)
                id = -1;
            selectedRecordIds.insert(fieldId, id);
            link->recId = id;
            addChanged(fieldId);
            if (!settingValues)
                handleFieldChanging(fieldId, Enums::FT_Object);
        } else {
            const QString shown =
                host->GetFormattedValueForField(value, object, field, false, false);
            link->SetDisplayName(shown);
            link->setProperty("shownText", shown);
        }
    } else if (startsWith("ctrlDirSet_")) {
        static_cast<ctrlDirSet *>(control)->SetDir(value);
    } else if (startsWith("ctrlFileSet_")) {
        static_cast<ctrlFileSet *>(control)->SetFile(value);
    } else if (startsWith("ctrlCombi_")) {
        static_cast<ctrlCombi *>(control)->SetValue(value);
    } else if (startsWith("ctrlFile_")) {
        static_cast<ctrlFile *>(control)->SetName(value, true);
    } else if (startsWith("ctrlTime")) {
        static_cast<ctrlTime *>(control)->SetTime(value);
    } else if (startsWith("ll_")) {
        static_cast<QLabel *>(control)->setText(value);
    }
}

void formModal::setCalcValue(omField *field, QWidget *control, const QString &value)
{
    const omCalcField *calc = dynamic_cast<omCalcField *>(field);
    const bool viaLink = field->type == Enums::FT_FieldLink;
    if (viaLink) {
        auto *link = static_cast<omFieldLinkField *>(field);
        auto *linkField =
            dynamic_cast<omObjLinkField *>(omObject::FindField(object, link->linkFid));
        const omObject *linked = linkField ? host->FindObj(linkField->objectId) : nullptr;
        calc = linked ? dynamic_cast<omCalcField *>(omObject::FindField(linked, link->linkedFid))
                      : nullptr;
    }
    if (!calc)
        return;
    if (control->objectName().startsWith(QLatin1String("calcDateCtrl_"))) {
        auto *date = static_cast<ctrlDateString *>(control);
        QString text;
        bool ok = false;
        const qint64 day = value.toLongLong(&ok);
        if (value.isEmpty()) {
            text.clear();
        } else if (ok && day != 0) {
            const QDate shown = QDate::fromJulianDay(day);
            if (shown.isValid() && shown.year() >= 1)
                text = shown.toString(displayDateFormat());
        } else {
            bool error = false;
            const QString result = calcFormula(value, calc->decimals, &error);
            text = result == QLatin1String("0") ? QString() : result;
        }
        // An unchanged date must not start the dependants again.
        const bool wasSetting = settingValues;
        if (text == date->GetText())
            settingValues = true;
        date->SetDateStr(text);
        settingValues = wasSetting;
        if (calc->showCalculation && !viaLink)
            date->SetHint(QString(value).replace(QLatin1Char('\\'), QLatin1Char('/')));
        return;
    }
    bool error = false;
    const QString result = calcFormula(value, calc->decimals, &error);
    if (auto *line = layoutChild<QLineEdit>(control, "lineCalcNum_")) {
        bool ok = false;
        const double number = cardValues::ReadNumber(result, locale, &ok);
        if (error || !ok)
            line->clear();
        else
            line->setText(locale.toString(number, 'f', calc->decimals));
        if (valuesUseful())
            valuesUseful()->PinkStylesheet(line, error);
    } else if (auto *time = layoutChild<QLineEdit>(control, "lineCalcTime_")) {
        time->setText(result);
        if (valuesUseful())
            valuesUseful()->PinkStylesheet(time, error);
    }
    if (calc->showCalculation && !viaLink) {
        if (auto *suffix = layoutChild<QLabel>(control, "labelSuffix_"))
            suffix->setText(QString(value).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
}

QString formModal::calcFormula(QString formula, int decimals, bool *error) const
{
    if (!valuesUseful()) {
        *error = true;
        return QString();
    }
    QStringList errors;
    return valuesUseful()->CalcFormulaResult(cardValues::FoldSigns(formula), decimals, error, &errors,
                                       QString());
}

void formModal::prepareFValList()
{
    for (int id : qAsConst(fieldLinkFields))
        changedFields.removeAll(id);
    for (auto it = storedValues.begin(); it != storedValues.end();) {
        if (!hiddenFields.contains(it.key()) && !changedFields.contains(it.key()))
            it = storedValues.erase(it);
        else
            ++it;
    }
    for (int id : qAsConst(changedFields)) {
        omField *field = omObject::FindField(object, id);
        if (!field || field->type == Enums::FT_FieldLink)
            continue;
        if (id == parentLinkField && parentLinkField != -1 && parentObjId != -1)
            continue;
        if (!hiddenFields.contains(id)) {
            QString value =
                getControlValue(id, !returnValuesOnly, !returnValuesOnly, false, false, false);
            if (field->type == Enums::FT_File && filesFailedToUpload.contains(value))
                value.clear();
            storedValues.insert(id, value);
        } else if (!storedValues.contains(id)) {
            storedValues.insert(id, QString());
        }
    }
    for (auto it = storedValues.begin(); it != storedValues.end(); ++it) {
        omField *field = omObject::FindField(object, it.key());
        if (field && (field->type == Enums::FT_Number || field->type == Enums::FT_Calculation))
            it.value().replace(QLatin1Char(','), QLatin1Char('.'));
    }
}
