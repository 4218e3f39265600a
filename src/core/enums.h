#pragma once

#include <QObject>

// Codes and kinds shared by the model, the engine, the network client and the windows.
// Unscoped so that stored numbers convert without casts; values are part of stored files and
// of the request protocol, so they never change.
namespace Enums {
Q_NAMESPACE

// Request and answer code; negative values are failure answers.
enum RCode : int {
    RC_None = 0,
    RC_Login = 2,
    RC_ServerMessage = 3,
    RC_List = 4,
    RC_Select = 5,
    RC_ReadModal = 6,
    RC_FilterData = 8,
    RC_Add = 9,
    RC_Edit = 10,
    RC_Delete = 11,
    RC_Resource = 12,
    RC_ImportCsv = 13,
    RC_ExportCsv = 14,
    RC_Office = 15,
    RC_OfficeList = 16,
    RC_OfficeChildList = 17,
    RC_OfficeFilter = 18,
    RC_Templates = 19,
    RC_OfficeFromForm = 20,
    RC_Unlock = 22,
    RC_ChangeNotice = 23,
    RC_DeleteSub = 24,
    RC_ReadSMS = 25,
    RC_CalcSum = 26,
    RC_Result = 27,
    RC_ResultPost = 28,
    RC_OfficeResult = 29,
    RC_Tags = 30,
    RC_OfficeResultPost = 33,
    RC_CompositeFromChildren = 34,
    RC_ServerNotice = 37,
    RC_ServerNotice2 = 38,
    RC_SMSGateways = 39,
    RC_SMSResult = 40,
    RC_SubListRecord = 41,
    RC_FieldHint = 42,
    RC_MacroQuery = 43,
    RC_ResourceChanged = 44,
    RC_EmailNotify = 45,
    RC_RelayFile = 46,
    RC_ManagerHello = 100,
    RC_ClientHello = 104,
    RC_ClientGoodbye = 105,
    RC_ManagerToClient = 106,
    RC_ClientToManager = 107,
    RC_CountInfo = 108,
    RC_WorkerPacket = 110,

    RC_AuthRequired = -100,
    RC_AccessNotSet = -101,
    RC_VersionRefused = -103,
    RC_DeleteFailed = -106,
    RC_ImportFailed = -107,
    RC_OfficeFailed = -112,
    RC_CsvExportFailed = -115,
    RC_CalcFailed = -116,
};
Q_ENUM_NS(RCode)

// Sub-code of record-card data requests (codes 6 and 25).
enum RSubCode : int {
    RSC_Lock = 0,
    RSC_Values = 1,
    RSC_Autogen = 2,
    RSC_LinkArea = 3,
    RSC_Hidden = 4,
    RSC_LinkDefault = 5,
    RSC_Autofit = 6,
    RSC_Unique = 7,
    RSC_FormulaLinks = 8,
    RSC_FieldLinks = 9,
    RSC_LinkArea2 = 12,
    RSC_LinkDefault2 = 13,
    RSC_PassParams = 15,
};

enum FieldType : int {
    FT_String = 1,
    FT_Number = 2,
    FT_Date = 3,
    FT_Text = 4,
    FT_Time = 5,
    FT_Switch = 8,
    FT_Composite = 9,
    FT_Object = 10,
    FT_Label = 20,
    FT_Combination = 21,
    FT_File = 22,
    FT_Paint = 23,
    FT_Calculation = 24,
    FT_Period = 25,
    FT_FieldLink = 26,
    FT_SMS = 27,
    FT_Executable = 28,
    FT_Hint = 29,
    FT_Condition = 30,
    FT_Group = 31,
};

// Kinds of form fields use the numbers and names of the field types.
using FormFieldType = FieldType;

enum StringType : int {
    ST_String = 1,
    ST_Text = 2,
    ST_Email = 3,
    ST_Web = 4,
    ST_Folder = 5,
    ST_Password = 6,
    ST_Map = 7,
    ST_Tags = 8,
    ST_File = 9,
    ST_SMS = 11,
};

enum NumberInitialType : int { NI_Value = 0, NI_MaxPlusOne = 1, NI_Last = 2 };

enum FieldDisplay : int { FD_ListAndTab = 1, FD_Tab = 2, FD_Hidden = 3 };

enum FormType : int {
    FormT_List = 1,
    FormT_Result = 2,
    FormT_Balance = 3,
    FormT_Html = 4,
    FormT_SMS = 5,
    FormT_EmailNotify = 6,
};

enum ObjectType : int { OT_List = 1, OT_Link = 2 };

enum MacroType : int {
    MacroT_SetValue = 1,
    MacroT_RunMacro = 2,
    MacroT_Document = 3,
    MacroT_Declension = 4,
    MacroT_Organization = 5,
    MacroT_PrevValue = 6,
    MacroT_UrlEncode = 10,
};

enum MacroExecType : int {
    MET_ManualEdit = 1,
    MET_ManualView = 2,
    MET_AutoSave = 3,
    MET_AutoCreate = 4,
    MET_AutoOpenEdit = 5,
    MET_AutoFieldEdit = 6,
};

enum CaseType : int {
    Case_Genitive = 2,
    Case_Dative = 3,
    Case_Accusative = 4,
    Case_Instrumental = 5
};

enum MacroNotifyType : int { MN_IfFailed = 1, MN_Always = 2 };

enum BtnType : int { Btn_Create = 1, Btn_Edit = 3, Btn_Delete = 4 };

enum FilterType : int { Filter_No = 0, Filter_Below = 1, Filter_Hidden = 2, Filter_Tab = 3 };

enum FormRelation : int { Rel_Subordinated = 1, Rel_Equal = 2 };

enum FormResultType : int { FRT_Total = 1, FRT_ForDate = 2, FRT_ForPeriod = 3 };

enum PeriodDisplay : int { PD_YMD = 1, PD_Years = 2, PD_Days = 3, PD_YM = 4 };

enum CalcDateType : int {
    CD_All = 1,
    CD_Before = 2,
    CD_UpTo = 3,
    CD_After = 4,
    CD_From = 5,
};

enum CalcPeriodType : int { CP_BeforeStart = 1, CP_UntilEnd = 2, CP_InPeriod = 3 };

enum TotalView : int { TV_None = 0, TV_Bottom = 1, TV_Row = 2 };

enum FormulaOperand : int {
    Op_None = -1,
    Op_Greater = 1,
    Op_GreaterEqual = 2,
    Op_Less = 3,
    Op_LessEqual = 4,
    Op_Equal = 5,
    Op_NotEqual = 6,
    Op_Contains = 7,
};

enum TemplateType : int {
    TT_Unknown = -1,
    TT_Word = 1,
    TT_Excel = 2,
    TT_Writer = 3,
    TT_Calc = 4,
    TT_Outlook = 5,
};

enum ProjectType : int { PT_None = -1, PT_Single = 1, PT_Multi = 2, PT_Remote = 3 };

enum WorkType : int { WT_None = -1, WT_Local = 1, WT_Lan = 2, WT_Internet = 3 };

enum NetState : int { NS_Lost = 0, NS_Connected = 1 };

enum MessageType : int { MT_Error = 0, MT_Warning = 1, MT_Info = 2, MT_Alert = 4 };

enum ImportMode : int { IM_NoCheck = -1, IM_Skip = 0, IM_Replace = 1 };

enum AutoArchiveType : int { AA_None = 0, AA_Daily = 1, AA_Weekly = 2, AA_Monthly = 3 };

enum FileStorage : int { FS_Local = 1, FS_Cloud = 2, FS_FTP = 3 };

enum MapType : int { Map_Google = 1, Map_Bing = 2, Map_MapQuest = 4, Map_Yandex = 5 };

enum DialogResizeMode : int { DRM_Content = 1, DRM_Large = 2, DRM_Tall = 3 };

} // namespace Enums
