#pragma once

#include "formulas/exporthelper.h"

#include <QStringList>

class QWidget;
class omObject;
class usefulFunctions;
class windowHost;

// The references of an object's Composite formulas that name no field a formula can reach
// (Password strings cannot be named), no string constant and not "~today".
class compositeCheck
{
public:
    // One message per unknown reference, in field order; the fields after the one that
    // brought the count above three are not read.
    static QStringList Messages(const omObject *object,
                                const ExportHelper::ObjectFinder &findObject,
                                const QStringList &constantNames, const usefulFunctions &useful);
    // Shows the messages of the object's formulas as a warning, a long list in a scrollable
    // box; nothing when every reference is known.
    static void Warn(windowHost *host, const omObject *object, QWidget *parent);
};
