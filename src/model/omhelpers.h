#pragma once

#include "core/enums.h"

#include <QList>
#include <QString>
#include <QStringList>

// Small conversions shared by the model classes' readers and writers.
class omHelpers
{
public:
    // The older XML structure keeps some texts Base64-encoded; other texts pass unchanged.
    static QString DecodedIfBase64(const QString &text);
    // Numbers joined by "," as the structure file keeps integer lists.
    static QString JoinInts(const QList<int> &list);
    // Splits at ",", drops empty parts and parts that are not whole numbers; with distinct,
    // a part repeating an earlier one (as text) is dropped too.
    static QList<int> SplitInts(const QString &text, bool distinct);
    // Record buttons of a form kept as their numbers joined by ","; every whole number
    // counts, repeats included.
    static QString JoinButtons(const QList<Enums::BtnType> &buttons);
    static QList<Enums::BtnType> SplitButtons(const QString &text);
    // The older XML structure names a field of the logged-in user's record, bare or in
    // brackets; the newer one keeps the reference "[~User.Name]".
    static QString UserReference(QString fieldName);
    // The text inside each "[" ... "]" pair, in order; an unclosed "[" ends the scan.
    static QStringList BracketedTexts(const QString &text);
    // The names a formula refers to: its bracketed texts without function calls (texts with
    // "("), each once, in order of first use.
    static QStringList FormulaNames(const QString &formula);
};
