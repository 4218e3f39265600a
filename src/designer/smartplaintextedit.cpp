#include "designer/smartplaintextedit.h"

#include "formulas/usefulfunctions.h"

SmartPlainTextEdit::SmartPlainTextEdit(const QString &text, QWidget *parent)
    : QPlainTextEdit(text, parent)
{
    setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    m_hint = QSize(50, 2 * (useful ? useful->ControlHeight() : 22));
}
