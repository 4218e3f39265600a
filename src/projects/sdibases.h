#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class windowHost;

// The projects page: the local projects under the projects root and the server connections.
class sdiBases : public QWidget
{
    Q_OBJECT
public:
    sdiBases(windowHost *window, const QString &projectsRoot, QWidget *parent = nullptr);

    QString GetCurrentBase() const;
    void LoadBases(const QString &selectName = QString(), bool clearFilter = false);
    QStringList getExistNames() const;
    bool HasProjects() const;
    void SaveSplitters() {}
    void AdjustButtons() {}

public slots:
    void importTirn(const QString &path);

signals:
    void ImportRequested(const QString &path);

private:
    windowHost *m_window;
    QString m_root;
    QListWidget *m_list;
};
