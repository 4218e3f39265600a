#pragma once

#include <QtTest>

// A line edit's clear button fades with an animation that has no parent and deletes itself at
// its next tick after the edit is gone; tests that leave such edits behind let the last fades
// end before the process does, or the leak checker reports them.
inline void waitForLineEditFades()
{
    QTest::qWait(300);
}
