// The operations of the utility singleton that need fonts or widgets.
#include "formulas/usefulfunctions.h"

#include <QFont>
#include <QFontMetrics>

#include <cmath>

int usefulFunctions::GetDateWidth(const QString &family, unsigned int pointSize,
                                  bool withButton) const
{
    const QFont font(family, int(pointSize));
    const QFontMetrics metrics(font);
    double width = metrics.horizontalAdvance(QStringLiteral("09.09.2009----")) + 2 * m_density +
                   m_controlHeight;
    if (withButton)
        width += std::floor(m_controlHeight * 1.5);
    return int(width);
}
