#pragma once

#include "widgets/sizesavingdialog.h"

#include <QHash>
#include <QString>

class omObject;
class windowHost;

namespace Ui {
class modalEmbeddedObj;
}

// Asks for the name a ready-made object gets in the project. An existing object of that name
// takes the records only when it has the template's fields.
class modalEmbeddedObj : public sizeSavingDialog
{
    Q_OBJECT
public:
    // The proposed name is the catalogue name; the catalogue holds the templates by name.
    modalEmbeddedObj(windowHost *window, const QString &name,
                     const QHash<QString, omObject *> &catalogue);
    ~modalEmbeddedObj() override;

signals:
    void AddObject(QString name);

private slots:
    void nameEdited(const QString &text);
    void save();

private:
    // Empty when the project's object of the entered name has every template field with its
    // type; else the name of the first one missing, or the entered name itself when it names
    // no template.
    QString validateObjStructure();

    Ui::modalEmbeddedObj *ui;
    windowHost *m_window;
    QHash<QString, omObject *> m_catalogue;
};
