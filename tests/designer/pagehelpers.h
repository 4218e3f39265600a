#pragma once

#include <QListWidget>
#include <QStringList>

// Small readers shared by the designer page's tests.
namespace pageHelpers {
template <typename T> T *find(QObject *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

inline QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}
} // namespace pageHelpers
