#pragma once

#include "network/smsgateways.h"
#include "widgets/windowhost.h"

#include <QHash>
#include <QMessageBox>
#include <QWidget>

// A main window for the widget tests: a plain widget with an in-memory size memory and no
// project. The benchmarks' host (bench/benchhost.h) builds on it.
class fakeHost : public QWidget, public windowHost
{
public:
    QWidget *HostWidget() override { return this; }
    QSqlDatabase *GetDB(bool) override { return nullptr; }
    QDir Dir(const QString &, bool) const override { return QDir(); }
    void Error(const QString &text, QWidget *) override { errors << text; }
    void Error(const QString &, const QString &text, QWidget *) override { errors << text; }
    QString CurrentProject() const override { return QString(); }
    void UpdateProgress() override {}
    void ShowProgress(bool, bool, bool) override { progressShown = true; }
    void SetProgressTitle(const QString &title) override { progressTitles << title; }
    void HideProgress() override { progressShown = false; }
    void SetProgressCancelHandler(std::function<void()>) override {}
    void SetProgressParent(QWidget *widget) override { progressParent = widget; }
    officeSuites Office() const override { return office; }
    QList<int> GetOFTemplates() const override { return templateIds; }
    bool KeepTemplatesDialog() const override { return keepTemplatesDialog; }
    void LongMsgBox(const QString &, const QString &text, bool, QWidget *) override
    {
        errors << text;
    }
    QSize GetSavedFormSize(const QString &name) const override
    {
        return sizes.value(name, QSize(0, 0));
    }
    void SaveFormSize(const QString &name, QSize size) override { sizes.insert(name, size); }
    QByteArray GetSplitterState(const QString &key) const override { return splitters.value(key); }
    bool IsClosing() const override { return closing; }
    void SaveSplitterState(const QString &key, QByteArray state) override
    {
        splitters.insert(key, state);
    }
    QSize TabIconSize() const override { return QSize(16, 16); }
    int GetTopMargin() const override { return topMargin; }
    void RegisterDialog(QDialog *) override {}
    void ConnectPicker(QDialog *picker) override { pickers << picker; }
    QList<int> GetOrder() const override { return {}; }
    omObject *FindObj(int) const override { return nullptr; }
    QList<omObject *> GetObjects() const override { return {}; }
    omForm *FindForm(int) const override { return nullptr; }
    QList<omForm *> GetForms() const override { return forms; }
    QList<omOperation *> GetMacros() const override { return {}; }
    omOperation *FindOperation(int) const override { return nullptr; }
    QList<int> GetOrderMacro() const override { return {}; }
    QString WebServiceAddress(const QString &) const override { return QString(); }
    const smsGatewayTable &SmsGateways() const override { return gateways; }
    omObject *FindObjByName(const QString &, bool) const override { return nullptr; }
    omForm *FindFormByName(const QString &, bool) const override { return nullptr; }
    QStringList ConstantNames() const override { return {}; }
    QFont GetFont() const override { return font(); }
    void msgBox(const QString &text, Enums::MessageType, QWidget *) override { errors << text; }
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
    bool LogUserOn() const override { return false; }
    bool WorkLocal(bool) const override { return local; }
    QHash<QString, QString> UserData() const override { return userData; }
    int PageSize() const override { return 500; }
    QString CsvSeparator() const override { return QStringLiteral(";"); }
    QString LastFolder() const override { return lastFolder; }
    void SetLastFolder(const QString &folder) override { lastFolder = folder; }
    void ResetWaitUrgentCode() override {}
    int FileStorageKind() const override { return storageKind; }
    void DownloadFiles(QWidget *, const QStringList &files, bool thumbs, bool) override
    {
        fileCalls << QStringLiteral("download %1 %2").arg(files.join(',')).arg(thumbs);
    }
    void UploadFiles(QWidget *, int objId, int recId, const QStringList &paths) override
    {
        fileCalls << QStringLiteral("upload %1 %2 %3").arg(objId).arg(recId).arg(paths.join(','));
    }
    void DelFile(QWidget *, int objId, int recId, const QString &name) override
    {
        fileCalls << QStringLiteral("delete %1 %2 %3").arg(objId).arg(recId).arg(name);
    }
    void YandexDownloadFiles(QWidget *, const QStringList &files, bool thumbs, bool) override
    {
        fileCalls << QStringLiteral("cloud download %1 %2").arg(files.join(',')).arg(thumbs);
    }
    void YandexPutFile(int objId, int recId, const QString &path) override
    {
        fileCalls << QStringLiteral("cloud upload %1 %2 %3").arg(objId).arg(recId).arg(path);
    }
    void YandexRenameFile(QWidget *, int objId, int recId, const QString &oldName,
                          const QString &newName) override
    {
        fileCalls << QStringLiteral("cloud rename %1 %2 %3 %4")
                         .arg(objId)
                         .arg(recId)
                         .arg(oldName, newName);
    }
    void YandexDeleteFile(QWidget *, int objId, int recId, const QString &name) override
    {
        fileCalls << QStringLiteral("cloud delete %1 %2 %3").arg(objId).arg(recId).arg(name);
    }
    QString GetFieldRequest(omObject *, omField *, QString prefix) const override { return prefix; }
    QString GetFormattedValueForField(QString value, const omObject *, omField *, bool,
                                      bool) const override
    {
        return value;
    }
    omField *GetFLinkInnerField(const omObject *, omField *) const override { return nullptr; }
    QString GetObjLinkFullName(omField *, QString) const override { return QString(); }
    QString GetFLinkFullName(const omObject *, omField *, QString) const override
    {
        return QString();
    }
    QHash<QString, QString> *GetConstants() const override { return nullptr; }
    int GetFieldAlignment(const omObject *, omField *) const override
    {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    QObject *GetListEventFilter() const override { return nullptr; }
    QObject *EscapeFilter() const override { return nullptr; }

    QHash<QString, QSize> sizes;
    QHash<QString, QByteArray> splitters;
    QStringList errors;
    QString lastFolder;
    QStringList progressTitles;
    bool progressShown = false;
    QWidget *progressParent = nullptr;
    officeSuites office;
    QList<int> templateIds;
    bool keepTemplatesDialog = false;
    bool closing = false;
    int topMargin = 50;
    bool local = true;
    QHash<QString, QString> userData;
    QList<QDialog *> pickers;
    QList<omForm *> forms;
    int storageKind = 1;
    QStringList fileCalls;
    smsGatewayTable gateways;
};
