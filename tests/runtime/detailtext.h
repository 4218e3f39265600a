#pragma once

#include "runtime/detail/detailpanel.h"

#include <QLineEdit>
#include <QString>
#include <QTextBrowser>

// The text that a window's detail panel shows for a field: its line edit or text browser.
inline QString detailText(const QWidget *window, int fieldId)
{
    const auto *panel = qobject_cast<const detailPanel *>(window);
    if (!panel)
        panel = window->findChild<detailPanel *>();
    const QWidget *fieldWidget =
        panel ? panel->findChild<QWidget *>(QStringLiteral("FieldWidget_%1").arg(fieldId))
              : nullptr;
    if (!fieldWidget)
        return QStringLiteral("<no field>");
    if (const auto *browser = fieldWidget->findChild<QTextBrowser *>())
        return browser->toPlainText();
    if (const auto *line = fieldWidget->findChild<QLineEdit *>())
        return line->text();
    return QStringLiteral("<no control>");
}
