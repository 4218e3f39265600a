#pragma once

// The main window of the benchmarks that build windows: the structure's objects, one-step
// column requests and the engine's display of values.
#include "engine/fielddisplay.h"
#include "engine/projectstructure.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "widgets/windowhost.h"

#include <QMessageBox>
#include <QWidget>

#include <cstdio>

// The main window as far as the list needs it, over the benchmark's structure.
class benchHost : public QWidget, public windowHost
{
public:
    benchHost(const projectStructure *structure, int pageSize)
        : m_structure(structure), m_pageSize(pageSize)
    {}

    QWidget *HostWidget() override { return this; }
    QSqlDatabase *GetDB(bool) override { return nullptr; }
    QDir Dir(const QString &, bool) const override { return QDir(folder); }
    void Error(const QString &text, QWidget *) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    void Error(const QString &, const QString &text, QWidget *parent) override
    {
        Error(text, parent);
    }
    QString CurrentProject() const override { return project; }
    void UpdateProgress() override {}
    QSize GetSavedFormSize(const QString &) const override { return QSize(); }
    void SaveFormSize(const QString &, QSize) override {}
    int GetTopMargin() const override { return 0; }
    void RegisterDialog(QDialog *) override {}
    QList<int> GetOrder() const override { return {}; }
    omObject *FindObj(int id) const override { return m_structure->FindObj(id); }
    omForm *FindForm(int) const override { return nullptr; }
    QList<omForm *> GetForms() const override { return {}; }
    QList<omOperation *> GetMacros() const override { return {}; }
    omOperation *FindOperation(int) const override { return nullptr; }
    QList<int> GetOrderMacro() const override { return {}; }
    QString WebServiceAddress(const QString &) const override { return QString(); }
    QString GetFLinkFullName(const omObject *, omField *, QString) const override { return {}; }
    QHash<QString, QString> *GetConstants() const override { return nullptr; }
    QStringList ConstantNames() const override { return {}; }
    QFont GetFont() const override { return font(); }
    void msgBox(const QString &text, Enums::MessageType, QWidget *) override
    {
        Error(text, nullptr);
    }
    int Question(const QString &, const QString &, const QString &, const QString &, bool,
                 QWidget *) override
    {
        return QMessageBox::No;
    }
    bool LoadProject(const QString &) override { return false; }
    bool CheckDBLocked(const QString &) override { return false; }
    QString GetGlobalIniPath() const override { return QString(); }
    void HideHint() override {}
    int GetDateWidth(bool) const override { return 100; }
    bool LogOn() const override { return false; }
    int PageSize() const override { return m_pageSize; }
    QString CsvSeparator() const override { return QStringLiteral(";"); }
    QString LastFolder() const override { return QString(); }
    void SetLastFolder(const QString &) override {}
    void ResetWaitUrgentCode() override {}
    int FileStorageKind() const override { return Enums::FS_Local; }
    void DownloadFiles(QWidget *, const QStringList &, bool, bool) override {}
    void UploadFiles(QWidget *, int, int, const QStringList &) override {}
    void DelFile(QWidget *, int, int, const QString &) override {}
    void ShowProgress(bool, bool, bool) override {}
    void HideProgress() override {}
    bool WorkLocal(bool) const override { return true; }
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
    QString GetObjLinkFullName(omField *, QString) const override { return QString(); }
    int GetFieldAlignment(const omObject *, omField *field) const override
    {
        return omObject::GetFieldAlignment(field, nullptr);
    }
    QObject *GetListEventFilter() const override { return nullptr; }
    void SetProgressTitle(const QString &) override {}
    QByteArray GetSplitterState(const QString &) const override { return QByteArray(); }
    void SaveSplitterState(const QString &, QByteArray) override {}
    bool IsClosing() const override { return false; }
    QSize TabIconSize() const override { return QSize(16, 16); }
    void ConnectPicker(QDialog *) override {}
    omObject *FindObjByName(const QString &, bool) const override { return nullptr; }
    omForm *FindFormByName(const QString &, bool) const override { return nullptr; }
    void LongMsgBox(const QString &, const QString &, bool, QWidget *) override {}
    bool LogUserOn() const override { return false; }
    QHash<QString, QString> UserData() const override { return {}; }
    QObject *EscapeFilter() const override { return nullptr; }

    // The project's folder and images; none unless set.
    QString project;
    QString folder;

private:
    const projectStructure *m_structure;
    int m_pageSize;
};
