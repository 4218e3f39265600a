#include "designer/formnameedits.h"

#include "core/translator.h"
#include "designer/pagefield.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "structure/macroeditorrules.h"

#include <QLineEdit>
#include <QRegExpValidator>

void formNameEdits::SetValidators(QLineEdit *name, QLineEdit *prefix)
{
    name->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("([^|<>()=\"&:*?\\\\/\\[\\]]+$)")), name));
    prefix->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("([^|<>()=\"&.+-]+$)")), prefix));
}

void formNameEdits::MarkRefused(QLineEdit *name, QLineEdit *prefix,
                                std::function<bool(const QString &)> refused)
{
    QObject::connect(
        name, &QLineEdit::textEdited, name, [name, prefix, refused](const QString &text) {
            usefulFunctions::Pink(name, refused(macroEditorRules::TypedName(prefix->text(), text)));
        });
    QObject::connect(prefix, &QLineEdit::textEdited, name, [name, refused](const QString &text) {
        usefulFunctions::Pink(name, refused(text + name->text().trimmed()));
    });
}

void formNameEdits::FitPrefix(QLineEdit *prefix)
{
    QObject::connect(prefix, &QLineEdit::textChanged, prefix,
                     [prefix](const QString &text) { pageField::FitPrefixEdit(prefix, text); });
}

QString formNameEdits::Load(QLineEdit *name, QLineEdit *prefix, QLineEdit *group,
                            const omForm &form, bool copy, QStringList &existing)
{
    QString loaded;
    if (copy) {
        name->setText(form.name + QLatin1Char(' ') + Translator::Tr(QStringLiteral("- copy")));
    } else {
        existing.removeOne(form.PrefixedName());
        loaded = form.PrefixedName();
        name->setText(form.name);
    }
    name->selectAll();
    prefix->setText(form.prefix);
    group->setText(form.group);
    return loaded;
}

void formNameEdits::ProposeObjectName(QLineEdit *name, QLineEdit *prefix, const QString &objectName)
{
    if (!name->text().isEmpty())
        return;
    name->setText(objectName);
    prefix->setText(QStringLiteral("_"));
}

void formNameEdits::Refuse(QLineEdit *name)
{
    usefulFunctions::Pink(name, true);
    name->setFocus();
}
