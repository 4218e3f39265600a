#pragma once

#include "engine/projectstructure.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class QThread;

// A project folder as the stand-in serves it: the structure from "Tirn6_1.tst", the page size
// from "Tirn6_1.ini" and a connection to "Tirn6_1.tdb" through the project's own driver.
//
// The connection belongs to the thread that opened the project. Asked from another thread,
// the project hands an invalid connection, so that the engine fails there instead of using
// a connection of another thread.
class standinProject : public projectStructure
{
public:
    // What the main window uses when the settings file names none.
    static constexpr int DefaultPageSize = 500;

    standinProject();
    ~standinProject() override;
    standinProject(const standinProject &) = delete;
    standinProject &operator=(const standinProject &) = delete;

    // Reads the folder and opens its database; false with ErrorText() when the folder cannot
    // be served. Opening again closes what was open first.
    bool Open(const QString &folder);
    QString ErrorText() const { return m_error; }

    QList<omObject *> Objects() const override { return m_objects; }
    QList<omForm *> Forms() const override { return m_forms; }
    QList<omOperation *> Macros() const override { return m_macros; }

    // The structure text as the structure file holds it; the login answer carries it.
    QByteArray StructureText() const { return m_structureText; }
    int PageSize() const { return m_pageSize; }
    // The open connection on the thread that opened the project; invalid anywhere else.
    QSqlDatabase Database() const;

private:
    void close();
    bool fail(const QString &error);

    QString m_connection;
    QThread *m_thread = nullptr;
    QList<omObject *> m_objects;
    QList<omForm *> m_forms;
    QList<omOperation *> m_macros;
    QByteArray m_structureText;
    int m_pageSize = DefaultPageSize;
    QString m_error;
};
