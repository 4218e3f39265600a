#include "runtime/viewform.h"

viewForm::viewForm(QWidget *parent, Enums::FormType type) : QWidget(parent), formType(type) {}

viewForm::~viewForm() = default;

void viewForm::AfterAddEdit(bool, int, int, int) {}

void viewForm::LoadData(int, bool) {}

void viewForm::Clear() {}

void viewForm::HandleAnswer(int, const QByteArray &) {}
