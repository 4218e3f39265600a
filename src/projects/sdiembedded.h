#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

// The page of ready-made objects that can be added to the project.
class sdiEmbedded : public QWidget
{
    Q_OBJECT
public:
    explicit sdiEmbedded(QWidget *parent = nullptr);

signals:
    void AddEmbeddedObject(QString name, QString group, QList<QHash<int, QString>> records);
};
