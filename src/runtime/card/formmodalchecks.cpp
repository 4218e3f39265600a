// The record card's checks on Save: regular expressions of String fields and the fields an
// e-mail notification needs.
#include "runtime/card/formmodal.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformemailnotify.h"
#include "model/omobject.h"
#include "model/omstringfield.h"
#include "widgets/windowhost.h"

#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QRegExpValidator>

namespace {
QString hiddenFieldMessage()
{
    return Translator::Tr(
        QStringLiteral("The value of the hidden field does not match the regular expression."));
}
} // namespace

bool formModal::validateRegexFields()
{
    QMap<int, QList<int>> byTab;
    for (int id : qAsConst(plainFields)) {
        const auto *string = dynamic_cast<omStringField *>(omObject::FindField(object, id));
        if (string && !string->regex.isEmpty() && qobject_cast<QLineEdit *>(controls.value(id)))
            byTab[string->tab].append(id);
    }
    for (const QList<int> &ids : qAsConst(byTab)) {
        for (int id : ids) {
            auto *edit = qobject_cast<QLineEdit *>(controls.value(id));
            const QValidator *validator = edit->validator();
            QString text = edit->text();
            int position = 0;
            if (!validator || validator->validate(text, position) == QValidator::Acceptable)
                continue;
            if (fieldsHiddenByGroups.contains(id))
                host->Error(hiddenFieldMessage());
            else
                markField(id);
            return false;
        }
    }
    for (auto it = hiddenFields.cbegin(); it != hiddenFields.cend(); ++it) {
        const auto *string = dynamic_cast<omStringField *>(omObject::FindField(object, it.key()));
        if (!string || string->regex.isEmpty())
            continue;
        QString value = storedValues.contains(it.key()) ? storedValues.value(it.key())
                                                        : loadedValues.value(it.key());
        QRegExpValidator validator(QRegExp(string->regex, Qt::CaseSensitive, QRegExp::RegExp),
                                   nullptr);
        int position = 0;
        if (validator.validate(value, position) != QValidator::Acceptable) {
            host->Error(hiddenFieldMessage());
            return false;
        }
    }
    return true;
}

bool formModal::validateFormFields()
{
    const auto *mail = form && form->type == Enums::FormT_EmailNotify
                           ? dynamic_cast<const omFormEmailNotify *>(form)
                           : nullptr;
    if (!mail)
        return true;
    const QList<QPair<int, QString>> wanted{
        {mail->dateFid, Translator::Tr(QStringLiteral("Date"))},
        {mail->timeFid, Translator::Tr(QStringLiteral("Time"))},
        {mail->recipientFid, Translator::Tr(QStringLiteral("Recipient"))},
        {mail->subjectFid, Translator::Tr(QStringLiteral("Subject"))},
        {mail->bodyFid, Translator::Tr(QStringLiteral("Content"))}};
    QList<int> missing;
    QStringList names;
    for (const auto &entry : wanted) {
        // A form that does not name the field cannot ask for it.
        if (!omObject::FindField(object, entry.first))
            continue;
        const QString value =
            getFieldValue(entry.first, nullptr, true, true, false, false, false, false);
        if (value.isEmpty() ||
            (entry.first == mail->recipientFid && value == QLatin1String("-1"))) {
            missing.append(entry.first);
            names.append(entry.second);
        }
    }
    if (missing.isEmpty())
        return true;
    if (host->Question(Translator::Tr(QStringLiteral("Confirmation")),
                       Translator::Tr(QStringLiteral("Fields not set: %1. Continue?"))
                           .arg(names.join(QStringLiteral(", "))),
                       Translator::Tr(QStringLiteral("Yes")), Translator::Tr(QStringLiteral("No")),
                       true, this) == QMessageBox::Yes)
        return true;
    for (int id : qAsConst(missing)) {
        omField *field = omObject::FindField(object, id);
        QWidget *control = findControl(field->tab, QString::number(id));
        if (!control)
            control = controls.value(id);
        if (control && usefulFunctions::s_pInstance)
            usefulFunctions::s_pInstance->PinkStylesheet(control, true);
    }
    return false;
}
