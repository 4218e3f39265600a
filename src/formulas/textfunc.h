#pragma once

#include "core/enums.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// Writes values in words in any interface language; every word is the translation of an
// English key, loaded per language on first use.
class TextFunc : public QObject
{
public:
    TextFunc();
    ~TextFunc() override;

    void loadHashesForLanguage(const QString &lang);
    // The word form a number takes (0 to 5), from its last two digits.
    int get0_5Index(long long n, const QString &lang) const;
    QString PeriodStr(const QString &lang, int years, int months, long long days,
                      Enums::PeriodDisplay display);

private:
    QHash<QString, QStringList> m_years;
    QHash<QString, QStringList> m_months;
    QHash<QString, QStringList> m_days;
};
