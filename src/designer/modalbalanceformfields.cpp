// The balance-form designer's extra columns and filter fields: what the two lists ask of the
// working form.
#include "designer/modalbalanceform.h"

#include "core/str2.h"
#include "designer/propformbal.h"
#include "model/omfield.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "structure/balanceformrules.h"

namespace {
// The ids of a list of the form's elements, in order.
template<typename Elements>
QList<int> balanceIds(const Elements &elements)
{
    QList<int> ids;
    for (const auto &element : elements)
        ids << element->id;
    return ids;
}
} // namespace

designerFieldList::formSide modalBalanceForm::extraColumns()
{
    designerFieldList::formSide side;
    side.ids = [this] { return balanceIds(form.extraFields); };
    side.add = [this](int type, int index) {
        // Ids only grow: a deleted column's id is never given again.
        const int id = form.nextExtraId++;
        const auto kind = Enums::FieldType(type);
        form.extraFields.insert(
            index, QSharedPointer<omFormBalExtraField>::create(kind, id, Str2::FieldType(kind)));
        return id;
    };
    side.type = [this](int index) { return int(form.extraFields.at(index)->type); };
    side.move = [this](int from, int to) { form.extraFields.move(from, to); };
    side.remove = [this](int index) {
        if (index >= 0)
            form.extraFields.removeAt(index);
        return true;
    };
    side.show = [](int) {};
    return side;
}

designerFieldList::formSide modalBalanceForm::filterFields()
{
    designerFieldList::formSide side;
    side.ids = [this] { return balanceIds(form.filterFields); };
    side.add = [this](int toolId, int index) {
        const omField *field = toolboxField(form.objectId, toolId, nullptr);
        if (!field || form.FindFilterField(field->id) || !balanceFormRules::CanFilter(field->type))
            return -1;
        QSharedPointer<omFormBalField> filter(omFormBalField::createField(field->type, field->id));
        if (!filter)
            return -1;
        form.filterFields.insert(index, filter);
        return field->id;
    };
    side.type = [this](int index) { return int(form.filterFields.at(index)->type); };
    side.move = [this](int from, int to) { form.filterFields.move(from, to); };
    side.remove = [this](int index) {
        // The panel lets go of the filter field before it goes.
        panel->LoadField(nullptr);
        if (index >= 0)
            form.filterFields.removeAt(index);
        return true;
    };
    side.show = [this](int id) {
        panel->setVisible(id >= 0);
        if (id < 0)
            return;
        if (omFormBalField *filter = form.FindFilterField(id))
            panel->LoadField(filter);
        else
            panel->LoadEmpty();
    };
    return side;
}

void modalBalanceForm::dropOnExtraList(const QObject *source, const QPoint &pos)
{
    extraList->Drop(source, pos);
}
