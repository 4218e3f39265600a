#include "runtime/recordcard.h"

#include "formulas/usefulfunctions.h"

recordCard::recordCard(QWidget *parent) : QDialog(parent) {}

int recordCard::Show()
{
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        setStyleSheet(useful->StyleSheet());
    return exec();
}
