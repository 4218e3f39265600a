#include "designer/formnameedits.h"

#include "designer/pagefield.h"
#include "formulas/usefulfunctions.h"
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
