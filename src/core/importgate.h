#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// When an archive handed over by a second start may be imported. Importing closes the project
// and its windows, so while record cards or dialogs are open it waits until they are closed:
// closing them would throw their edits away. It also waits until the event loops they ran in
// have returned, because the windows that opened them are still inside their handlers until
// then, and it goes only from the outermost loop: a nested loop runs inside some handler whose
// work would go on over the import. Levels are event-loop levels of the window's thread.
class importGate
{
public:
    // The level of the program's own loop; tests turn events without any loop (level 0).
    static constexpr int MainLoopLevel = 1;

    // A path handed over at the given level; `modal` tells whether a modal window is up, and
    // `openerLevels` are the levels the open dialogs were opened from. Paths wait in the order
    // they came; one already waiting is not added again.
    void Hand(const QString &path, int level, bool modal, const QList<int> &openerLevels);
    bool Waiting() const { return !m_paths.isEmpty(); }
    // The next path to import now, no longer waiting; empty while it must wait or none waits.
    QString Take(int level, bool modal, bool dialogsOpen);

private:
    QStringList m_paths;
    // The deepest level at which nothing that was open is still on the stack.
    int m_safeLevel = 0;
};
