#pragma once

#include "core/enums.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstring>

class QDate;
class QVariant;
class usefulFunctions;

// The values of one record as the formulas of Calculation and Period fields take them, and
// the evaluation of those formulas. Headless; safe on any thread while the formats stay.
class recalcValues
{
public:
    struct argument
    {
        QString name;
        QString value;
        Enums::FieldType type;
    };

    // The text of a stored value: a REAL in fixed notation with 9 decimals, NULL empty.
    static QString FromDatabase(const QVariant &value);
    // An argument's value as a Calculation formula takes it: an empty or zero date empty, a
    // day number in the display format; a time "HHmm" as "HH:mm", none as "0"; a number that
    // is empty or unreadable as "0"; anything else as it is. Period formulas take only the
    // date conversion (dateOnly).
    static QString Convert(const QString &value, Enums::FieldType type, const QString &dateFormat,
                           bool dateOnly);

    // A formula cut once at the "[name]"s it holds, so that each record only fills in its
    // values: what Fill gives is what substituting the same names gives.
    class cutFormula
    {
    public:
        cutFormula() = default;
        // names: the names of the values in the order Fill takes them; a name given twice
        // stands for its last place.
        cutFormula(const QString &formula, const QStringList &names);
        bool isEmpty() const { return m_empty; }
        // valueOf(i) gives the value of names[i].
        template <typename ValueOf> QString Fill(ValueOf valueOf) const
        {
            int size = m_textSize;
            for (const int place : m_places)
                size += valueOf(place).size();
            QString result(size, Qt::Uninitialized);
            QChar *to = result.data();
            const auto put = [&to](const QString &text) {
                std::memcpy(static_cast<void *>(to), text.constData(),
                            size_t(text.size()) * sizeof(QChar));
                to += text.size();
            };
            put(m_texts.at(0));
            for (int p = 0; p < m_places.size(); ++p) {
                put(valueOf(m_places.at(p)));
                put(m_texts.at(p + 1));
            }
            return result;
        }

    private:
        // The texts around the places, one more than the places.
        QStringList m_texts{QString()};
        QVector<int> m_places;
        int m_textSize = 0;
        bool m_empty = true;
    };

    // Every "[name]" of the formula replaced by its value in one pass, so that a value that
    // holds brackets is never read as a name.
    static QString Substitute(const QString &formula, const QHash<QString, QString> &values);
    // The formula of a Calculation or Period field cut at "~today" and the arguments' names,
    // as Calc and Period take it.
    static cutFormula Cut(const QString &formula, const QList<argument> &arguments);

    // The new value of a Calculation field; empty, without error, when a Date or Time
    // argument has no value. On an error *error is set and the message, followed by suffix,
    // is appended to *errors.
    static QString Calc(const usefulFunctions &useful, const cutFormula &formula, int decimals,
                        const QList<argument> &arguments, const QString &today, bool *error,
                        QStringList *errors, const QString &suffix);
    // The new value of a Period field: the period between the dates "[first]-[second]" in
    // words; empty, without error, when a date has no value.
    static QString Period(const usefulFunctions &useful, const QString &lang,
                          const cutFormula &formula, Enums::PeriodDisplay display,
                          const QString &negative, const QList<argument> &arguments,
                          const QString &today, bool *error, QStringList *errors,
                          const QString &suffix);
};
