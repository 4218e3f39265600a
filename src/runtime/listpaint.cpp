#include "runtime/listpaint.h"

#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

std::unique_ptr<paintRules> MakeListPaint(const omObject *object, const windowHost *host,
                                          bool fieldOperands)
{
    paintRules::Services services;
    services.findObject = [host](int id) { return host ? host->FindObj(id) : nullptr; };
    services.fieldRequest = [host](omObject *owner, omField *field) {
        return host ? host->GetFieldRequest(owner, field, QString()) : QString();
    };
    services.locale = usefulFunctions::s_pInstance ? usefulFunctions::s_pInstance->SystemLocale()
                                                   : QLocale::system();
    services.fieldOperands = fieldOperands;
    return std::make_unique<paintRules>(object, std::move(services));
}
