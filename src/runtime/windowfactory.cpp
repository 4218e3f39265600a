#include "runtime/windowfactory.h"

#include "core/enums.h"
#include "model/omform.h"
#include "runtime/placeholdercard.h"
#include "runtime/placeholderwindow.h"

workWindow *windowFactory::ObjectWindow(windowHost *host, const omObject *object, QWidget *parent)
{
    return new placeholderWindow(host, object, nullptr, parent);
}

workWindow *windowFactory::FormView(windowHost *host, const omForm *form,
                                    const omObject *mainObject, const QString &, QWidget *parent)
{
    switch (form->type) {
    case Enums::FormT_List:
    case Enums::FormT_Result:
    case Enums::FormT_Balance:
    case Enums::FormT_Html:
    case Enums::FormT_SMS:
    case Enums::FormT_EmailNotify:
        return new placeholderWindow(host, mainObject, form, parent);
    default:
        return nullptr;
    }
}

recordCard *windowFactory::Card(windowHost *host, const omObject *object, int formId,
                                const QList<int> &, int, bool autoSave, bool initialRecordMode,
                                bool, QWidget *parent)
{
    return new placeholderCard(host, object, formId, autoSave, initialRecordMode, parent);
}
