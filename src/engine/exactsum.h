#pragma once

#include <QVarLengthArray>
#include <QtGlobal>

// The sum of floating-point numbers rounded once, at the end: the same whatever order they come
// in, so that sums grouped in one pass equal the sums of separate passes. The running sum is
// kept exactly as a few non-overlapping parts (Shewchuk's method).
class exactSum
{
public:
    void add(double value);
    // Whole numbers exactly, even beyond the 53 bits of a double.
    void add(qint64 value);
    // The exact sum rounded to the nearest double, ties to even; an infinite sum is infinite,
    // and one of infinities of both signs is not a number.
    double value() const;

private:
    QVarLengthArray<double, 4> m_parts;
    // Infinities and sums too large for a double, added plainly.
    double m_special = 0;
    bool m_overflow = false;
};
