#include "runtime/viewform.h"

viewForm::viewForm(QWidget *parent, Enums::FormType type) : workWindow(parent), formType(type) {}

viewForm::~viewForm() = default;

void viewForm::AfterAddEdit(bool, int, int, int) {}

void viewForm::AfterAddEdit(bool, int, int) {}

void viewForm::LoadData(int, bool) {}

void viewForm::Clear() {}

void viewForm::HandleAnswer(int, const QByteArray &) {}

int viewForm::CurrentRecordId() const
{
    return -1;
}
