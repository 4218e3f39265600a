#pragma once

#include "core/str.h"

#include <QString>

// Record cards open on their first tab.
constexpr int CardFirstTab = 1;
// A splitter handle between a list and its filter or detail panel, while the panel shows.
constexpr int PanelHandleWidth = 9;
// Room for a filter holder's frame below its tab bar.
constexpr int FilterFrame = 27;

// One step of a catalogue path: the object and the field followed from it.
inline QString CatalogueStep(int objId, int fieldId)
{
    return QString::number(objId) + Str::Sep5() + QString::number(fieldId);
}
