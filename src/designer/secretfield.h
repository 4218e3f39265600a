#pragma once

#include "structure/servicemacrorules.h"

#include <QObject>

class QLineEdit;

// Binds a line edit to the secret it edits: the edit shows the stored secret's mask, and the
// value is the stored secret until the user changes the text.
class secretField : public QObject
{
    Q_OBJECT
public:
    explicit secretField(QLineEdit *edit);

    void Load(const QString &stored);
    // The secret to save.
    QString Value() const;

private:
    void remember();
    void edited(const QString &text);

    QLineEdit *m_edit;
    secretEntry m_entry;
    // The selection (or the cursor) before the next edit.
    int m_start = 0;
    int m_length = 0;
};
