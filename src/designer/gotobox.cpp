#include "designer/gotobox.h"

#include "core/res.h"
#include "structure/structurestore.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omobject.h"

#include <QComboBox>
#include <QIcon>

void gotoBox::Append(QComboBox *box, const structureStore &store, const omObject &target,
                     bool tableIcons)
{
    for (const omForm *form : store.FindObjForms(target.id)) {
        const auto *list = dynamic_cast<const omFormLink *>(form);
        const bool table = tableIcons && list && list->view == 2;
        box->addItem(QIcon(Res::FormIcon(form->type, table)), form->PrefixedName(), form->id);
    }
    box->addItem(QIcon(Res::ObjIcon(Enums::ObjectType(target.type))), target.PrefixedName(),
                 target.id);
}
