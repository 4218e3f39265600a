#pragma once

#include <QCoreApplication>
#include <QVariantAnimation>
#include <QtTest>

// A line edit's clear button fades with an animation that has no parent and deletes itself at
// its next tick after the edit is gone; tests that leave such edits behind let the last fades
// end before the process does, or the leak checker reports them. All running animations advance
// on the same ticks, so once a probe started now has run longer than a fade lasts, every fade
// started before it has ended and its deletion is posted.
inline void waitForLineEditFades()
{
    QVariantAnimation probe;
    probe.setStartValue(0);
    probe.setEndValue(1);
    probe.setDuration(300);
    probe.start();
    QTRY_COMPARE_WITH_TIMEOUT(probe.state(), QAbstractAnimation::Stopped, 20000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
