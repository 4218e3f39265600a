#pragma once

// The main window of the benchmarks that build windows: the structure's objects, one-step
// column requests and the engine's display of values.
#include "../tests/widgets/fakehost.h"
#include "engine/fielddisplay.h"
#include "engine/projectstructure.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <cstdio>

// The widget tests' main window over the benchmark's structure; it remembers no sizes, so that
// every run opens its windows alike, and prints what it would tell the user.
class benchHost : public fakeHost
{
public:
    benchHost(const projectStructure *structure, int pageSize)
        : m_structure(structure), m_pageSize(pageSize)
    {
        topMargin = 0;
        storageKind = Enums::FS_Local;
    }

    QDir Dir(const QString &, bool) const override { return QDir(folder); }
    void Error(const QString &text, QWidget *) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    void Error(const QString &, const QString &text, QWidget *parent) override
    {
        Error(text, parent);
    }
    void msgBox(const QString &text, Enums::MessageType, QWidget *) override
    {
        Error(text, nullptr);
    }
    void LongMsgBox(const QString &, const QString &, bool, QWidget *) override {}
    QString CurrentProject() const override { return project; }
    QSize GetSavedFormSize(const QString &) const override { return QSize(); }
    QByteArray GetSplitterState(const QString &) const override { return QByteArray(); }
    omObject *FindObj(int id) const override { return m_structure->FindObj(id); }
    int PageSize() const override { return m_pageSize; }
    QString GetFieldRequest(omObject *obj, omField *field, QString) const override
    {
        QString request = QStringLiteral("%1||.%2").arg(obj->id).arg(field->id);
        if (const auto *link = dynamic_cast<const omObjLinkField *>(field))
            request += QStringLiteral("||,%1||.1").arg(link->objectId);
        return request;
    }
    QString GetFormattedValueForField(QString value, const omObject *obj, omField *field,
                                      bool zeroAsEmpty, bool removeGroupSeparators) const override
    {
        return fieldDisplay::Format(m_structure, value, obj, field, zeroAsEmpty,
                                    removeGroupSeparators);
    }
    omField *GetFLinkInnerField(const omObject *obj, omField *field) const override
    {
        return fieldDisplay::InnerField(m_structure, obj, field);
    }
    int GetFieldAlignment(const omObject *, omField *field) const override
    {
        return omObject::GetFieldAlignment(field, nullptr);
    }

    // The project's folder and images; none unless set.
    QString project;
    QString folder;

private:
    const projectStructure *m_structure;
    int m_pageSize;
};
