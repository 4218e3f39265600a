#pragma once

#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omperiodfield.h"
#include "model/omstringfield.h"

#include <QHash>
#include <memory>
#include <vector>

// Small project models for the recalculation tests, built in code.
class recalcModel
{
public:
    omObject *add(int id, const QString &name)
    {
        m_objects.push_back(std::make_unique<omObject>(id, name, 1));
        omObject *object = m_objects.back().get();
        m_byId.insert(id, object);
        return object;
    }
    static omField *field(omObject *object, int id, Enums::FieldType type, const QString &name)
    {
        omField *f = omField::createField(type, id, name);
        object->AppendField(f);
        return f;
    }
    static omCalcField *calc(omObject *object, int id, const QString &name, const QString &formula,
                             int decimals = 0)
    {
        auto *f = static_cast<omCalcField *>(field(object, id, Enums::FT_Calculation, name));
        f->formula = formula;
        f->decimals = decimals;
        return f;
    }
    static omPeriodField *period(omObject *object, int id, const QString &name,
                                 const QString &first, const QString &second)
    {
        auto *f = static_cast<omPeriodField *>(field(object, id, Enums::FT_Period, name));
        f->firstDate = first;
        f->secondDate = second;
        f->periodDisplay = Enums::PD_Days;
        return f;
    }
    static omObjLinkField *link(omObject *object, int id, const QString &name, int target)
    {
        auto *f = static_cast<omObjLinkField *>(field(object, id, Enums::FT_Object, name));
        f->objectId = target;
        return f;
    }
    // The link object Prices (7) between Clients (2) and Goods (3), table "t2_3": Client,
    // Good, Price and Gross "[Price]*2".
    omObject *prices()
    {
        omObject *object = add(7, "Prices");
        object->type = Enums::OT_Link;
        link(object, 1, "Client", 2)->innerLink = true;
        link(object, 2, "Good", 3)->innerLink = true;
        field(object, 3, Enums::FT_Number, "Price");
        calc(object, 4, "Gross", "[Price]*2");
        return object;
    }
    omObject *find(int id) const { return m_byId.value(id); }
    std::function<omObject *(int)> finder() const
    {
        return [this](int id) { return find(id); };
    }

private:
    std::vector<std::unique_ptr<omObject>> m_objects;
    QHash<int, omObject *> m_byId;
};
