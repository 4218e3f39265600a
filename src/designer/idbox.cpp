#include "designer/idbox.h"

#include <QComboBox>

int idBox::At(const QComboBox *box, int index)
{
    const QVariant data = box->itemData(index);
    return data.isValid() ? data.toInt() : -1;
}

int idBox::Current(const QComboBox *box)
{
    return At(box, box->currentIndex());
}

void idBox::SelectIfPresent(QComboBox *box, int id)
{
    const int index = box->findData(id);
    if (index >= 0)
        box->setCurrentIndex(index);
}
