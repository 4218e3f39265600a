#pragma once

#include <QString>

class QDate;

// Dates to text exactly as QDate::toString(format) writes them, without its cost for the
// common numeric formats (d, dd, M, MM, yy, yyyy between punctuation) and years 1 to 9999.
// Everything else goes through Qt.
namespace dateText {
QString Format(const QDate &date, const QString &format);
} // namespace dateText
