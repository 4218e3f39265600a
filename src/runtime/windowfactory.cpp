#include "runtime/windowfactory.h"

#include "core/enums.h"
#include "model/omform.h"
#include "model/omformbal.h"
#include "model/omformemailnotify.h"
#include "model/omformhtml.h"
#include "model/omformres.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "runtime/card/formmodal.h"
#include "runtime/email/viewformemailnotify.h"
#include "runtime/html/viewformhtml.h"
#include "runtime/link/viewformlink.h"
#include "runtime/sdi/formsdi.h"
#include "runtime/sms/viewformsms.h"
#include "runtime/viewformbal.h"
#include "runtime/viewformresult.h"

workWindow *windowFactory::ObjectWindow(windowHost *host, const omObject *object, QWidget *parent)
{
    return new formSdi(host, object, parent);
}

workWindow *windowFactory::FormView(windowHost *host, const omForm *form, const QString &iconSource,
                                    QWidget *parent)
{
    switch (form->type) {
    case Enums::FormT_List:
        return new viewFormLink(host, const_cast<omForm *>(form), parent);
    case Enums::FormT_Result:
        if (const auto *result = dynamic_cast<const omFormRes *>(form))
            return new viewFormResult(host, result, parent);
        return nullptr;
    case Enums::FormT_SMS:
        if (dynamic_cast<const omFormSMS *>(form))
            return new viewFormSMS(host, const_cast<omForm *>(form), parent);
        return nullptr;
    case Enums::FormT_Balance:
        if (const auto *balance = dynamic_cast<const omFormBal *>(form))
            return new viewFormBal(host, balance, iconSource, parent);
        return nullptr;
    case Enums::FormT_Html:
        if (const auto *html = dynamic_cast<const omFormHtml *>(form))
            return new viewFormHtml(host, html, parent);
        return nullptr;
    case Enums::FormT_EmailNotify:
        if (dynamic_cast<const omFormEmailNotify *>(form))
            return new viewFormEmailNotify(host, const_cast<omFormEmailNotify *>(
                                                     static_cast<const omFormEmailNotify *>(form)),
                                           iconSource, parent);
        return nullptr;
    default:
        return nullptr;
    }
}

recordCard *windowFactory::Card(windowHost *host, const omObject *object, int formId,
                                const QList<int> &tabs, int activeTab, bool autoSave,
                                bool initialRecordMode, bool singleFileMode)
{
    return new formModal(host, formId, object->id, tabs, activeTab, autoSave, initialRecordMode,
                         singleFileMode);
}
