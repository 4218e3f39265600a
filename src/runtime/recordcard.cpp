#include "runtime/recordcard.h"

recordCard::recordCard(QWidget *parent) : sizeSavingDialog(parent) {}
