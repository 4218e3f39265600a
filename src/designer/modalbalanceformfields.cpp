// The balance-form designer's extra columns and filter fields: what the two lists ask of the
// working form.
#include "designer/modalbalanceform.h"

#include "core/str2.h"
#include "designer/propformbal.h"
#include "model/omfield.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "structure/balanceformrules.h"

designerFieldList::formSide modalBalanceForm::extraColumns()
{
    designerFieldList::formSide side = designerFieldList::ListSide(form.extraFields, [] {});
    side.add = [this](int type, int index) {
        // Ids only grow: a deleted column's id is never given again.
        const int id = form.nextExtraId++;
        const auto kind = Enums::FieldType(type);
        form.extraFields.insert(
            index, QSharedPointer<omFormBalExtraField>::create(kind, id, Str2::FieldType(kind)));
        return id;
    };
    side.show = [](int) {};
    return side;
}

designerFieldList::formSide modalBalanceForm::filterFields()
{
    // The panel lets go of a filter field before it goes.
    designerFieldList::formSide side =
        designerFieldList::ListSide(form.filterFields, [this] { panel->LoadField(nullptr); });
    side.add = designerFieldList::AddFrom(
        form.filterFields, [this](int id) { return toolboxField(form.objectId, id); },
        [](const omField *field) {
            return balanceFormRules::CanFilter(field->type)
                       ? omFormBalField::createField(field->type, field->id)
                       : nullptr;
        });
    side.show = designerFieldList::ShowIn(
        panel, [this](int id) { return form.FindFilterField(id); },
        [this](omFormBalField *filter) { panel->LoadField(filter); });
    return side;
}

void modalBalanceForm::dropOnExtraList(const QObject *source, const QPoint &pos)
{
    extraList->Drop(source, pos);
}
