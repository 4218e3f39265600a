#pragma once

#include "model/projectinfo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class omForm;
class omObject;

// Brings a project of an older version up to date: converts its XML structure into the
// current structure file with the model classes themselves, and moves the document templates
// of its elements out of their ".template" folders. Folders are names under the projects root.
class DBImporter : public QObject
{
    Q_OBJECT
public:
    explicit DBImporter(const QString &projectsRoot, QObject *parent = nullptr);
    ~DBImporter() override;

    // Converts the folder's XML structure file in place; true when the new file was written.
    // On false the file keeps its older content.
    bool importXmlConvertToJson(const QString &folder, const projectInfo &info);
    // Writes what the last conversion read as the folder's structure file.
    bool trySaveStructure(const QString &folder, const projectInfo &info);
    // Moves every entry of an element's ".template" folder up into the element's folder; an
    // entry whose name is taken there stays, and so does its ".template" folder.
    bool processDotFolders(const QString &folder);

    // What the last conversion read, for those who check it.
    QList<int> Order() const { return m_order; }
    QHash<QString, QString> Constants() const { return m_constants; }

private:
    void clear();
    QString path(const QString &folder) const;

    QString m_root;
    int m_nextId = 0;
    QList<omObject *> m_objects;
    QList<omForm *> m_forms;
    QList<int> m_order;
    QHash<QString, QString> m_constants;
};
