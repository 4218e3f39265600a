#pragma once

#include <QString>

// Numbers to and from text exactly as QString::number(value, 'f', decimals) and
// QString::toDouble write and read them, without their cost for the common cases: plain
// decimal texts and values below a billion. Everything else goes through Qt.
namespace numberText {

// What QString::number(value, 'f', decimals) gives.
QString Fixed(double value, int decimals);
// What QString::number(value) gives.
QString Whole(qint64 value);
// What text.toDouble(ok) gives.
double Read(const QString &text, bool *ok);

} // namespace numberText
