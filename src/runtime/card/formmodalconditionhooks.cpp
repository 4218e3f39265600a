// Where conditions and groups join a change of the record card: the computed fields call these
// after their own updates. The card has no conditions or groups of its own yet, so nothing
// follows here.
#include "runtime/card/formmodal.h"

void formModal::updateCondition(int) {}

void formModal::updateGroup(int, bool) {}
