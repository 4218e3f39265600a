#pragma once

#include <QMultiMap>
#include <QString>

// One record change the server reported: who made it, when, on which record, and how
// (Enums::RCode 9 creation, 10 editing, 11 deletion).
struct journalRecord
{
    QString time;
    int objId = -1;
    QString recKey;
    int action = 0;
    QString user;
};

// The changes reported while the project is worked on through the server, by time text;
// changes with equal times stand side by side.
using changeJournal = QMultiMap<QString, journalRecord>;
