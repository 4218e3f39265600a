#include "formulas/calcfunc.h"

CalcFunc::CalcFunc()
{
    m_functions.insert(QStringLiteral("SQRT"), 1);
    m_functions.insert(QStringLiteral("INT"), 1);
    m_functions.insert(QStringLiteral("FRAC"), 2);
    m_functions.insert(QStringLiteral("POW"), 2);
    m_functions.insert(QStringLiteral("ABS"), 1);
    m_functions.insert(QStringLiteral("LN"), 1);
    m_functions.insert(QStringLiteral("ADDDAY"), 2);
    m_functions.insert(QStringLiteral("ADDMONTH"), 2);
    m_functions.insert(QStringLiteral("ADDYEAR"), 2);
}

CalcFunc::~CalcFunc() = default;
