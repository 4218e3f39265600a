#pragma once

#include "formulas/paintrules.h"

#include <memory>

class omObject;
class windowHost;

// The Paint rules of a list's object, reading the project and its locale through the main
// window; every list that colours rows builds them here.
// fieldOperands: a Number item may name another field of the row as its value.
std::unique_ptr<paintRules> MakeListPaint(const omObject *object, const windowHost *host,
                                          bool fieldOperands = false);
