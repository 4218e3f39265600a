#include "structure/formcopy.h"

#include "model/omformbal.h"
#include "model/omformemailnotify.h"
#include "model/omformhtml.h"
#include "model/omformlink.h"
#include "model/omformres.h"
#include "model/omformsms.h"

namespace {
// The kind number is what says the class; a form whose class does not fit it is not copied.
template <typename T> omForm *copyAs(const omForm *form)
{
    const auto *typed = dynamic_cast<const T *>(form);
    return typed ? new T(*typed) : nullptr;
}
} // namespace

omForm *formCopy::Of(const omForm *form)
{
    if (!form)
        return nullptr;
    switch (form->type) {
    case Enums::FormT_List:
        return copyAs<omFormLink>(form);
    case Enums::FormT_Result:
        return copyAs<omFormRes>(form);
    case Enums::FormT_Balance:
        return copyAs<omFormBal>(form);
    case Enums::FormT_Html:
        return copyAs<omFormHtml>(form);
    case Enums::FormT_SMS:
        return copyAs<omFormSMS>(form);
    case Enums::FormT_EmailNotify:
        return copyAs<omFormEmailNotify>(form);
    }
    return nullptr;
}
