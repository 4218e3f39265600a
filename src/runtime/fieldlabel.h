#pragma once

#include <QString>

class QLabel;
class QWidget;

// The text of a Label field, as the record card and the detail panel show it.
class fieldLabel
{
public:
    // "---" and "===" make a thin and a bold separator line (styled by their object names);
    // any other text shows under objectName, in the colour when that is a valid one.
    static QLabel *Create(QWidget *parent, const QString &text, const QString &colour,
                          const QString &objectName);
};
