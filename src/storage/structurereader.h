#pragma once

#include "model/projectinfo.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class omForm;
class omObject;
class omOperation;

// Reads a project's structure file "Tirn6_1.tst" (compressed JSON) into the model: objects,
// forms, macros, string constants, the two navigation orders and the project information.
// Shows nothing: a failed read leaves an error text (translated; empty for the failures that
// carry no message) for the caller to show, and nothing to take.
//
// The reader owns what it read until the Take functions hand it over; what is never taken is
// deleted with the reader.
class structureReader
{
public:
    enum Result {
        Loaded,
        // No structure file: a new, empty project.
        NoStructure,
        Failed,
    };

    structureReader() = default;
    ~structureReader();
    structureReader(const structureReader &) = delete;
    structureReader &operator=(const structureReader &) = delete;

    // Reads the structure file of the project folder; `projectName` goes into the upgrade
    // message.
    Result ReadProject(const QString &projectDir, const QString &projectName);
    // Reads an uncompressed structure text; an empty text is a structure with errors.
    Result ReadText(const QByteArray &text, const QString &projectName);
    // Reads the structure a server sent at login: no version check, and the navigation order
    // keeps only the allowed ids (in the order of "seq") and is never filled in.
    Result ReadServerText(const QByteArray &text, const QList<int> &allowed);

    QString ErrorText() const { return m_error; }

    QList<omObject *> TakeObjects();
    QList<omForm *> TakeForms();
    QList<omOperation *> TakeMacros();

    const QList<omObject *> &Objects() const { return m_objects; }
    const QList<omForm *> &Forms() const { return m_forms; }
    const QList<omOperation *> &Macros() const { return m_macros; }
    // Ids of the objects and forms in navigation order, and of the macros in their order.
    QList<int> Order() const { return m_order; }
    QList<int> MacroOrder() const { return m_macroOrder; }
    int NextId() const { return m_nextId; }
    int NextMacroId() const { return m_nextMacroId; }
    QHash<QString, QString> Constants() const { return m_constants; }
    projectInfo Info() const { return m_info; }
    // The structure's "ver" as read ("6.1" for a JSON null).
    QString Version() const { return m_version; }

    // The ids of a "seq" text: empty parts and repeated ids dropped, other text read as 0.
    static QList<int> ParseSequence(const QString &text);

private:
    void clear();
    Result fail(const QString &error);
    bool checkVersion(const QString &projectName);
    // The text's top-level object; empty for a text that is none. The text ends at a NUL.
    static QJsonObject parse(const QByteArray &text);
    // allowed is null for a local structure.
    Result read(const QJsonObject &root, const QList<int> *allowed);

    QList<omObject *> m_objects;
    QList<omForm *> m_forms;
    QList<omOperation *> m_macros;
    QList<int> m_order;
    QList<int> m_macroOrder;
    int m_nextId = 0;
    int m_nextMacroId = 0;
    QHash<QString, QString> m_constants;
    projectInfo m_info;
    QString m_version;
    QString m_error;
};
