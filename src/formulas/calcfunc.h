#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The functions of calculation formulas with their numbers of arguments.
class CalcFunc : public QObject
{
public:
    CalcFunc();
    ~CalcFunc() override;

    const QHash<QString, int> &Functions() const { return m_functions; }

private:
    QHash<QString, int> m_functions;
};
