#pragma once

#include "core/enums.h"
#include "core/enums2.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Display names of enumeration values, most of them translated, and small text helpers.
class Str2
{
public:
    // Interface language code for a system language; "en" for languages without a file.
    static QString LangCode(QLocale::Language language);
    // The language's name for itself, first letter upper-cased.
    static QString LocaleLangName(QLocale::Language language);
    // Content language of the news panel for an interface language: "ru" or "en".
    static QString GetNearestLang(const QString &code);

    static QString RCode(int code);

    static QString FieldType(Enums::FieldType type);
    static QString StringType(Enums::StringType type);
    static QString NumberInitial(Enums::NumberInitialType type);
    static QString FieldDisplay(Enums::FieldDisplay display);
    static QString DateView(Enums2::DateView view);
    static QString RadioView(Enums2::RadioView view);
    static QString RadioStyle(Enums2::RadioStyle style);
    static QString TimeView(Enums2::TimeView view);
    static QString ExecMode(Enums2::ExecMode mode);
    static QString BtnType(Enums::BtnType type);
    static QString FormFilter(Enums::FilterType type);
    static QString FormRelation(Enums::FormRelation relation);
    static QString FormResult(Enums::FormResultType type);
    static QString PeriodDisplay(Enums::PeriodDisplay display);
    static QString CalcDate(Enums::CalcDateType type);
    static QString CalcDateOperand(Enums::CalcDateType type);
    static QString CalcPeriod(Enums::CalcPeriodType type);
    static QString CalcResult(Enums2::CalcResultType type);
    static QString TableType(Enums2::TableType type);
    static QString ConditionExecution(Enums2::CondExecutionType type);
    static QString HtmlView(Enums2::HtmlViewType type);
    static QString MacroExecType(Enums::MacroExecType type);
    static QString MacroTypeName(Enums::MacroType type);
    static QString MacroCase(Enums::CaseType type);
    // The case's name in the language of that code (empty: the current one).
    static QString MacroCase(Enums::CaseType type, const QString &langCode);
    static QString MacroNotify(Enums::MacroNotifyType type);
    static QString DatabaseType(Enums::ProjectType type);
    static QString AutoArchive(Enums::AutoArchiveType type);
    static QString UserWorkName(Enums::WorkType type);
    static QString FileStorage(Enums::FileStorage storage);
    static QString MapName(Enums::MapType type);
    static QString OperandToStr(Enums::FormulaOperand operand);
    static QString YesNo(bool value, bool lower);
    static QString showHide(bool show);

    static QStringList FileType_ResourceImages();
    static QStringList FileType_AllDocTemplates();
    static QStringList FileType_DocTemplates(int word, int excel, int outlook, bool suite);
    // Operators offered by filters and conditions, in the order they are offered.
    static QStringList Operands();
    // Field types that cannot be chosen for Paint colouring of sub-lists and e-mail lists.
    static QList<Enums::FieldType> ExcludeFieldTypes4Paint();

    static QString FromBase64(const QString &text);
    static bool IsBase64(const QString &text);
    static bool ContainsDublicates(const QStringList &list);
    static Enums::FormulaOperand StrToOperand(const QString &text);
    static Enums::TemplateType TemplateTypeByExtension(const QString &extension);
    // A QFontDatabase::WritingSystem value; kept as int so that headless code can ask.
    static int WritingSystem(const QString &langCode);
    static QString MakeIP(quint8 a, quint8 b, quint8 c, quint8 d);
};
