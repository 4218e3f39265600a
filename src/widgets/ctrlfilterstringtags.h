#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class Ui_ctrlFilterStringTags;
class filterTagsList;
class windowHost;

// The filter of a tag string field: tags typed with commas between them, and a button that
// asks the engine for the tags the field holds (code 30) and lets the user tick them.
class ctrlFilterStringTags : public QWidget
{
    Q_OBJECT
public:
    // tagRequest is the code-30 text "key field id;object id;column field id".
    ctrlFilterStringTags(windowHost *window, const QString &fieldName,
                         const QByteArray &tagRequest);
    ~ctrlFilterStringTags() override;

    // The typed tags joined with "," (no spaces).
    QString GetValue() const;
    void Clear();
    // The tags of a code-30 answer (the part after the field id).
    void TagsReady(const QString &tags);
    QLineEdit *LineEdit() const;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    void ApplyFilter(QStringList tags);

public slots:
    void openTagsList();
    void setCheckedTags(const QStringList &list);

private:
    Ui_ctrlFilterStringTags *ui;
    QByteArray tagRequest;
    // Owned by the main window, so that it opens over it; deleted with the control.
    QPointer<filterTagsList> picker;
    windowHost *mainWindow;
};
