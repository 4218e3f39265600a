#include "core/str2.h"

#include "core/translator.h"

#include <QSet>

namespace {
// Values of QFontDatabase::WritingSystem; the headless library cannot include QtGui.
constexpr int WritingSystemLatin = 1;
constexpr int WritingSystemCyrillic = 3;
constexpr int WritingSystemSimplifiedChinese = 25;

using trKeys::tr;

QString plain(const char *text)
{
    return QString::fromUtf8(text);
}
} // namespace

QString Str2::RCode(int code)
{
    switch (code) {
    case Enums::RC_Add:
        return tr("Creation");
    case Enums::RC_Edit:
        return tr("Editing");
    case Enums::RC_Delete:
        return tr("Deletion");
    case Enums::RC_ManagerHello:
        return plain("RC_ManagerHello");
    case Enums::RC_ClientHello:
        return plain("RC_ClientHello");
    case Enums::RC_ClientGoodbye:
        return plain("RC_ClientGoodbye");
    case Enums::RC_ManagerToClient:
        return plain("RC_ManagerToClient");
    case Enums::RC_ClientToManager:
        return plain("RC_ClientToManager");
    case Enums::RC_CountInfo:
        return plain("RC_CountInfo");
    default:
        return plain("(?)");
    }
}

QString Str2::FieldType(Enums::FieldType type)
{
    switch (type) {
    case Enums::FT_String:
        return tr("String");
    case Enums::FT_Number:
        return tr("Number");
    case Enums::FT_Date:
        return tr("Date");
    case Enums::FT_Text:
        return tr("Text");
    case Enums::FT_Time:
        return tr("Time");
    case Enums::FT_Switch:
        return tr("Switch");
    case Enums::FT_Composite:
        return tr("Composite");
    case Enums::FT_Object:
        return tr("Object");
    case Enums::FT_Label:
        return tr("Label");
    case Enums::FT_Combination:
        return tr("Combination");
    case Enums::FT_File:
        return tr("File");
    case Enums::FT_Paint:
        return tr("Paint");
    case Enums::FT_Calculation:
        return tr("Calculation");
    case Enums::FT_Period:
        return tr("Period");
    case Enums::FT_FieldLink:
        return tr("Link to field");
    case Enums::FT_SMS:
        return tr("SMS message");
    case Enums::FT_Executable:
        return tr("Executable");
    case Enums::FT_Hint:
        return tr("Hint");
    case Enums::FT_Condition:
        return tr("Condition");
    case Enums::FT_Group:
        return tr("Group");
    }
    return plain("?");
}

QString Str2::StringType(Enums::StringType type)
{
    switch (type) {
    case Enums::ST_String:
        return tr("String");
    case Enums::ST_Text:
        return tr("Text");
    case Enums::ST_Email:
        return plain("Email");
    case Enums::ST_Web:
        return tr("Web link");
    case Enums::ST_Folder:
        return tr("Link to folder");
    case Enums::ST_Password:
        return tr("Password");
    case Enums::ST_Map:
        return tr("Map");
    case Enums::ST_Tags:
        return tr("Tags");
    case Enums::ST_File:
        return tr("Link to file");
    default:
        break;
    }
    // Language tables trim their texts: the space before the number is added here.
    return tr("Unknown string type ").trimmed() + QLatin1Char(' ') + QString::number(int(type));
}

QString Str2::NumberInitial(Enums::NumberInitialType type)
{
    switch (type) {
    case Enums::NI_Value:
        return tr("value");
    case Enums::NI_MaxPlusOne:
        return tr("max+1");
    case Enums::NI_Last:
        return tr("last");
    }
    return tr("Unknown number initial type");
}

QString Str2::FieldDisplay(Enums::FieldDisplay display)
{
    switch (display) {
    case Enums::FD_ListAndTab:
        return tr("list and tab");
    case Enums::FD_Tab:
        return tr("tab");
    default:
        return tr("hidden");
    }
}

QString Str2::DateView(Enums2::DateView view)
{
    return view == Enums2::DV_Calendar ? tr("calendar") : tr("string");
}

QString Str2::RadioView(Enums2::RadioView view)
{
    return view == Enums2::RV_Row ? tr("row") : tr("list");
}

QString Str2::RadioStyle(Enums2::RadioStyle style)
{
    return style == Enums2::RS_Images ? tr("images") : tr("text");
}

QString Str2::TimeView(Enums2::TimeView view)
{
    switch (view) {
    case Enums2::TimeV_String:
        return tr("string");
    case Enums2::TimeV_Interval:
        return tr("interval");
    case Enums2::TimeV_List:
        return tr("list");
    default:
        return tr("value");
    }
}

QString Str2::ExecMode(Enums2::ExecMode mode)
{
    switch (mode) {
    case Enums2::EM_PrevSucceeded:
        return tr("previous succeeded");
    case Enums2::EM_PrevFailed:
        return tr("previous failed");
    default:
        return tr("all");
    }
}

QString Str2::BtnType(Enums::BtnType type)
{
    switch (type) {
    case Enums::Btn_Create:
        return tr("Create");
    case Enums::Btn_Edit:
        return tr("Edit");
    case Enums::Btn_Delete:
        return tr("Delete");
    }
    return plain("?");
}

QString Str2::FormFilter(Enums::FilterType type)
{
    switch (type) {
    case Enums::Filter_No:
        return tr("no");
    case Enums::Filter_Below:
        return tr("below");
    case Enums::Filter_Hidden:
        return tr("hidden");
    case Enums::Filter_Tab:
        return tr("on tab");
    }
    return plain("?");
}

QString Str2::FormRelation(Enums::FormRelation relation)
{
    switch (relation) {
    case Enums::Rel_Subordinated:
        return tr("subordinatedW");
    case Enums::Rel_Equal:
        return tr("equalW");
    }
    return plain("?");
}

QString Str2::FormResult(Enums::FormResultType type)
{
    switch (type) {
    case Enums::FRT_ForDate:
        return tr("for date");
    case Enums::FRT_ForPeriod:
        return tr("for period");
    default:
        return tr("total");
    }
}

QString Str2::PeriodDisplay(Enums::PeriodDisplay display)
{
    switch (display) {
    case Enums::PD_YMD:
        return tr("Years months days");
    case Enums::PD_Years:
        return tr("Years");
    case Enums::PD_Days:
        return tr("Days");
    case Enums::PD_YM:
        return tr("Years months");
    }
    return QString();
}

QString Str2::CalcDate(Enums::CalcDateType type)
{
    switch (type) {
    case Enums::CD_Before:
        return tr("up to date");
    case Enums::CD_UpTo:
        return tr("by date");
    case Enums::CD_After:
        return tr("after date");
    case Enums::CD_From:
        return tr("from the date");
    default:
        return tr("allN");
    }
}

QString Str2::CalcDateOperand(Enums::CalcDateType type)
{
    switch (type) {
    case Enums::CD_Before:
        return plain("<");
    case Enums::CD_UpTo:
        return plain("<=");
    case Enums::CD_After:
        return plain(">");
    case Enums::CD_From:
        return plain(">=");
    default:
        return tr("allN");
    }
}

QString Str2::CalcPeriod(Enums::CalcPeriodType type)
{
    switch (type) {
    case Enums::CP_BeforeStart:
        return tr("before the beginning of period");
    case Enums::CP_UntilEnd:
        return tr("until the end of period");
    default:
        return tr("for period");
    }
}

QString Str2::CalcResult(Enums2::CalcResultType type)
{
    switch (type) {
    case Enums2::CR_Number:
        return tr("number");
    case Enums2::CR_Date:
        return tr("date");
    case Enums2::CR_Time:
        return tr("time");
    default:
        return tr("(unknown)");
    }
}

QString Str2::TableType(Enums2::TableType type)
{
    switch (type) {
    case Enums2::TabT_Period:
        return tr("Period fixed");
    case Enums2::TabT_Day:
        return tr("Day fixed");
    default:
        return tr("Objects");
    }
}

QString Str2::ConditionExecution(Enums2::CondExecutionType type)
{
    switch (type) {
    case Enums2::CE_Assign:
        return tr("Assign value to field");
    case Enums2::CE_Block:
        return tr("Block saving of the record");
    case Enums2::CE_Message:
        return tr("Message when saving");
    }
    return QString();
}

QString Str2::HtmlView(Enums2::HtmlViewType type)
{
    switch (type) {
    case Enums2::HV_Window:
        return tr("window");
    case Enums2::HV_WindowOnTop:
        return tr("window on top");
    default:
        return tr("usual");
    }
}

QString Str2::MacroExecType(Enums::MacroExecType type)
{
    switch (type) {
    case Enums::MET_ManualEdit:
        return tr("manual when editing");
    case Enums::MET_ManualView:
        return tr("manual when viewing");
    case Enums::MET_AutoSave:
        return tr("automatic when saving");
    case Enums::MET_AutoCreate:
        return tr("automatic when creating a record");
    case Enums::MET_AutoOpenEdit:
        return tr("automatic when opened for editing");
    case Enums::MET_AutoFieldEdit:
        return tr("automatic when field editing");
    }
    return plain("?");
}

QString Str2::MacroTypeName(Enums::MacroType type)
{
    switch (type) {
    case Enums::MacroT_SetValue:
        return tr("Set field value");
    case Enums::MacroT_RunMacro:
        return tr("Run another operation");
    case Enums::MacroT_Document:
        return tr("Make document");
    case Enums::MacroT_Declension:
        return tr("Declination by case");
    case Enums::MacroT_Organization:
        return tr("Organization for TIN");
    case Enums::MacroT_PrevValue:
        return tr("Value from previous record");
    case Enums::MacroT_UrlEncode:
        return tr("URL encoding");
    }
    return QString();
}

QString Str2::MacroCase(Enums::CaseType type)
{
    return MacroCase(type, QString());
}

// translator keys
QString Str2::MacroCase(Enums::CaseType type, const QString &langCode)
{
    const char *key = nullptr;
    switch (type) {
    case Enums::Case_Genitive:
        key = "Genitive";
        break;
    case Enums::Case_Dative:
        key = "Dative";
        break;
    case Enums::Case_Accusative:
        key = "Accusative";
        break;
    case Enums::Case_Instrumental:
        key = "Instrumental";
        break;
    }
    return key ? Translator::Tr(QString::fromUtf8(key), langCode) : QString();
}

QString Str2::MacroNotify(Enums::MacroNotifyType type)
{
    switch (type) {
    case Enums::MN_IfFailed:
        return tr("if not implemented");
    case Enums::MN_Always:
        return tr("always");
    }
    return QString();
}

QString Str2::DatabaseType(Enums::ProjectType type)
{
    switch (type) {
    case Enums::PT_Multi:
        return tr("multi-user");
    case Enums::PT_Remote:
        return tr("remote");
    default:
        return tr("single-user");
    }
}

QString Str2::AutoArchive(Enums::AutoArchiveType type)
{
    switch (type) {
    case Enums::AA_Daily:
        return tr("daily");
    case Enums::AA_Weekly:
        return tr("weekly");
    case Enums::AA_Monthly:
        return tr("monthly");
    default:
        return tr("no");
    }
}

QString Str2::UserWorkName(Enums::WorkType type)
{
    switch (type) {
    case Enums::WT_Lan:
        return tr("work in LAN");
    case Enums::WT_Internet:
        return tr("work in Internet");
    default:
        return tr("local work");
    }
}

QString Str2::FileStorage(Enums::FileStorage storage)
{
    switch (storage) {
    case Enums::FS_Cloud:
        return tr("Yandex.Disk");
    case Enums::FS_FTP:
        return plain("FTP");
    default:
        return tr("local drive");
    }
}

QString Str2::MapName(Enums::MapType type)
{
    switch (type) {
    case Enums::Map_Google:
        return tr("Google");
    case Enums::Map_Bing:
        return tr("Bing");
    case Enums::Map_MapQuest:
        return plain("MapQuest");
    case Enums::Map_Yandex:
        return tr("Yandex");
    }
    return plain("?");
}

QString Str2::OperandToStr(Enums::FormulaOperand operand)
{
    switch (operand) {
    case Enums::Op_Greater:
        return plain(">");
    case Enums::Op_GreaterEqual:
        return plain(">=");
    case Enums::Op_Less:
        return plain("<");
    case Enums::Op_LessEqual:
        return plain("<=");
    case Enums::Op_Equal:
        return plain("=");
    case Enums::Op_NotEqual:
        return plain("!=");
    case Enums::Op_Contains:
        return plain("*=");
    default:
        return QString();
    }
}

QString Str2::YesNo(bool value, bool lower)
{
    const QString text = value ? tr("Yes") : tr("No");
    return lower ? text.toLower() : text;
}

QString Str2::showHide(bool show)
{
    return show ? tr("show") : tr("hide");
}

QStringList Str2::FileType_ResourceImages()
{
    return {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
}

QStringList Str2::FileType_AllDocTemplates()
{
    return {QStringLiteral("*.dot"), QStringLiteral("*.dotx"), QStringLiteral("*.dotm"),
            QStringLiteral("*.xlt"), QStringLiteral("*.xltx"), QStringLiteral("*.xltm"),
            QStringLiteral("*.oft"), QStringLiteral("*.ott"),  QStringLiteral("*.ots")};
}

QStringList Str2::FileType_DocTemplates(int word, int excel, int outlook, bool suite)
{
    QStringList list;
    if (word != -1) {
        list << QStringLiteral("*.dot");
        if (word > 11)
            list << QStringLiteral("*.dotx") << QStringLiteral("*.dotm");
    }
    if (excel != -1) {
        list << QStringLiteral("*.xlt");
        if (excel > 11)
            list << QStringLiteral("*.xltx") << QStringLiteral("*.xltm");
    }
    if (outlook != -1)
        list << QStringLiteral("*.oft");
    if (suite)
        list << QStringLiteral("*.ott") << QStringLiteral("*.ots");
    return list;
}

QStringList Str2::Operands()
{
    return {QStringLiteral(">="), QStringLiteral("<="), QStringLiteral(">"),
            QStringLiteral("<"),  QStringLiteral("="),  QStringLiteral("!="),
            QStringLiteral("*="), QStringLiteral("≤"),  QStringLiteral("≥")};
}

QList<Enums::FieldType> Str2::ExcludeFieldTypes4Paint()
{
    return {Enums::FT_FieldLink, Enums::FT_String,      Enums::FT_Text, Enums::FT_Date,
            Enums::FT_Time,      Enums::FT_Combination, Enums::FT_File, Enums::FT_SMS,
            Enums::FT_Period,    Enums::FT_Executable};
}

QString Str2::FromBase64(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toUtf8()));
}

bool Str2::IsBase64(const QString &text)
{
    if (text.size() < 4 || text.size() % 4 != 0)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '+' || u == '/' || u == '=';
        if (!ok)
            return false;
    }
    return true;
}

bool Str2::ContainsDublicates(const QStringList &list)
{
    QSet<QString> seen;
    for (const QString &entry : list)
        seen.insert(entry.trimmed());
    return seen.size() < list.size();
}

Enums::FormulaOperand Str2::StrToOperand(const QString &text)
{
    if (text == QLatin1String(">"))
        return Enums::Op_Greater;
    if (text == QLatin1String(">=") || text == QStringLiteral("≥"))
        return Enums::Op_GreaterEqual;
    if (text == QLatin1String("<"))
        return Enums::Op_Less;
    if (text == QLatin1String("<=") || text == QStringLiteral("≤"))
        return Enums::Op_LessEqual;
    if (text == QLatin1String("="))
        return Enums::Op_Equal;
    if (text == QLatin1String("!=") || text == QLatin1String("<>"))
        return Enums::Op_NotEqual;
    if (text == QLatin1String("*="))
        return Enums::Op_Contains;
    return Enums::Op_None;
}

Enums::TemplateType Str2::TemplateTypeByExtension(const QString &extension)
{
    const QString ext = extension.toLower();
    if (ext == QLatin1String("dot") || ext == QLatin1String("dotx") || ext == QLatin1String("dotm"))
        return Enums::TT_Word;
    if (ext == QLatin1String("xlt") || ext == QLatin1String("xltx") || ext == QLatin1String("xltm"))
        return Enums::TT_Excel;
    if (ext == QLatin1String("ott"))
        return Enums::TT_Writer;
    if (ext == QLatin1String("ots"))
        return Enums::TT_Calc;
    if (ext == QLatin1String("oft"))
        return Enums::TT_Outlook;
    return Enums::TT_Unknown;
}

int Str2::WritingSystem(const QString &langCode)
{
    static const QStringList cyrillic = {QStringLiteral("ru"), QStringLiteral("by"),
                                         QStringLiteral("ua"), QStringLiteral("ro"),
                                         QStringLiteral("kz")};
    if (cyrillic.contains(langCode))
        return WritingSystemCyrillic;
    if (langCode == QLatin1String("cn"))
        return WritingSystemSimplifiedChinese;
    return WritingSystemLatin;
}

QString Str2::MakeIP(quint8 a, quint8 b, quint8 c, quint8 d)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
}
