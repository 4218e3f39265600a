#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>

// Small readers shared by the designer page's tests.
namespace pageHelpers {
template <typename T> T *find(QObject *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

inline QStringList comboTexts(QDialog *dialog, const char *box)
{
    auto *combo = find<QComboBox>(dialog, QString::fromLatin1(box));
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Whether the control carries the invalid-input mark.
inline bool pinked(const QWidget *widget)
{
    return widget->styleSheet().contains(
        QLatin1String(" QWidget { background: rgb(255, 170, 170);}"));
}

inline QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Captions and values of a property grid, row by row ("caption=value"); a heading or a
// caption without value gives "caption=".
inline QStringList gridRows(QGridLayout *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem *caption = grid->itemAtPosition(row, 0);
        auto *label = caption ? qobject_cast<QLabel *>(caption->widget()) : nullptr;
        if (!label)
            continue;
        QLayoutItem *value = grid->itemAtPosition(row, 1);
        QString text;
        if (value && value != caption) {
            if (auto *line = qobject_cast<QLineEdit *>(value->widget()))
                text = line->text();
            else if (auto *edit = qobject_cast<QPlainTextEdit *>(value->widget()))
                text = edit->toPlainText();
            else if (value->layout())
                text = qobject_cast<QLineEdit *>(value->layout()->itemAt(0)->widget())->text();
        }
        rows << label->text() + "=" + text;
    }
    return rows;
}
} // namespace pageHelpers
