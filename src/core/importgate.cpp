#include "core/importgate.h"

#include <algorithm>

void importGate::Hand(const QString &path, int level, bool modal, const QList<int> &openerLevels)
{
    if (path.isEmpty())
        return;
    // A modal window runs its own loop: whatever opened it sits one level further out.
    int safe = modal ? level - 1 : level;
    for (int opener : openerLevels)
        safe = std::min(safe, opener);
    m_safeLevel = Waiting() ? std::min(m_safeLevel, safe) : safe;
    if (!m_paths.contains(path))
        m_paths << path;
}

QString importGate::Take(int level, bool modal, bool dialogsOpen)
{
    if (!Waiting() || modal || dialogsOpen || level > m_safeLevel || level > MainLoopLevel)
        return QString();
    return m_paths.takeFirst();
}
