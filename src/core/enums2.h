#pragma once

// Kinds of windows and of view settings of fields and forms.
namespace Enums2 {

// Kind of a requesting window and of an entry of the main window's window stack.
enum ViewType : int {
    VT_None = 0,
    VT_Sdi = 1,
    VT_Select = 2,
    VT_Modal = 3,
    VT_Form = 4,
};

enum DateView : int { DV_Calendar = 0, DV_String = 1 };

enum RadioView : int { RV_Row = 0, RV_List = 1 };

enum RadioStyle : int { RS_Text = 0, RS_Images = 1 };

enum TimeView : int { TimeV_Value = 0, TimeV_String = 1, TimeV_Interval = 2, TimeV_List = 3 };

enum ExecMode : int { EM_All = 0, EM_PrevSucceeded = 1, EM_PrevFailed = 2 };

enum CalcResultType : int { CR_Undecided = 0, CR_Number = 1, CR_Date = 2, CR_Time = 3 };

enum TableType : int { TabT_Period = 0, TabT_Day = 1, TabT_Objects = 2 };

enum CondExecutionType : int { CE_Assign = 1, CE_Block = 2, CE_Message = 3 };

enum HtmlViewType : int { HV_Usual = 1, HV_Window = 2, HV_WindowOnTop = 3 };

} // namespace Enums2
