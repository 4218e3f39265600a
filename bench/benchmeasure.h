#pragma once

// What every benchmark does around the work it times: its command line, the two clocks, the
// medians of its runs and waiting for the event loop. Needs nothing but Qt Core.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QString>
#include <QVector>

#include <algorithm>
#include <functional>

#include <time.h>

namespace benchSupport {

// Windows without a display, unless the caller chose a platform. Before the application.
inline void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// An option that takes a number.
inline QCommandLineOption numberOption(const QString &name, const QString &description,
                                       const QString &byDefault)
{
    return QCommandLineOption(name, description, QStringLiteral("n"), byDefault);
}

inline QCommandLineOption runsOption(const QString &byDefault)
{
    return numberOption(QStringLiteral("runs"), QStringLiteral("Timed runs."), byDefault);
}

// The description, --help and the options, read from the command line; --help or a wrong
// option ends the program.
inline void readOptions(QCommandLineParser &parser, const QCoreApplication &app,
                        const QString &description, const QList<QCommandLineOption> &options)
{
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addOptions(options);
    parser.process(app);
}

inline int atLeast(const QCommandLineParser &parser, const QCommandLineOption &option, int least)
{
    return std::max(least, parser.value(option).toInt());
}

// Processor time of this process in milliseconds: on a busy machine it says more than the
// clock.
inline double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The processor time the work takes.
template <typename Work> double cpuTime(Work &&work)
{
    const double start = cpuMs();
    work();
    return cpuMs() - start;
}

template <typename T> double median(QVector<T> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

// The upper of the two middle values when their count is even, 0 when there are none: the
// network benchmarks' figure.
inline double upperMedian(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.value(values.size() / 2);
}

// Milliseconds on the clock and of processor time; -1 when not taken.
struct timing
{
    double wallMs = -1;
    double cpuMs = -1;
};

// Both clocks, from its construction or the last restart.
class stopwatch
{
public:
    stopwatch() { restart(); }
    void restart()
    {
        m_cpu = benchSupport::cpuMs();
        m_clock.start();
    }
    double wallMs() const { return m_clock.nsecsElapsed() / 1e6; }
    double cpuMs() const { return benchSupport::cpuMs() - m_cpu; }
    timing read() const { return {wallMs(), cpuMs()}; }

private:
    QElapsedTimer m_clock;
    double m_cpu = 0;
};

// The timings of one side over the runs.
class timings
{
public:
    void add(const timing &taken)
    {
        m_wall << taken.wallMs;
        m_cpu << taken.cpuMs;
    }
    bool isEmpty() const { return m_wall.isEmpty(); }
    double wallMedian() const { return median(m_wall); }
    double cpuMedian() const { return median(m_cpu); }
    // "clock / processor", the medians with one decimal, each right-aligned in `width`.
    QString medians(int width) const
    {
        return QStringLiteral("%1 / %2")
            .arg(wallMedian(), width, 'f', 1)
            .arg(cpuMedian(), width, 'f', 1);
    }

private:
    QVector<double> m_wall;
    QVector<double> m_cpu;
};

// Spins the event loop until done() or the time runs out.
inline bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace benchSupport
