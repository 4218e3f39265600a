#pragma once

#include <QString>
#include <QWidget>

class Ui_ctrlObjSet;

// The control of an object-link field: the chosen record's name in a read-only line that can
// be cleared, a "not set" button and a button that asks the host for a record picker. The
// host writes the picked record back into recId and SetDisplayName.
class ctrlObjSet : public QWidget
{
    Q_OBJECT
public:
    ctrlObjSet(QWidget *parent, int fid, bool showEmpty);
    ~ctrlObjSet() override;

    // A display text of three "##" parts shows its first part; any other shows whole.
    void SetDisplayName(const QString &text);

    // Whether the "not set" choice shows: records whose link is empty.
    bool EmptyChosen() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    int recId = -1;
    int fid;

public slots:
    void Clear();
    void emptyClicked();

signals:
    void Click();
    void Clear(int fid);
    void Empty(int fid);

private:
    QString elided() const;

    Ui_ctrlObjSet *ui;
    QString displayName;
    bool nameShown = false;
};
