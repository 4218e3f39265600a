#pragma once

#include <QStringList>
#include <QWidget>

class MultiBox;
class Ui_ctrlCombi;

// The control of a combination field: the field's variants in a box of tickable items. The
// choice is stored as "#" + items joined by "##" + "#" and shown as the items joined by ", ",
// in the variants' order.
class ctrlCombi : public QWidget
{
    Q_OBJECT
public:
    ctrlCombi(QWidget *parent, int fid, const QStringList &variants, bool host);
    ~ctrlCombi() override;

    // Ticks exactly the variants that the stored form names; emits nothing.
    void SetValue(const QString &stored);
    // Null when nothing is ticked.
    QString GetValueForDB() const;
    QString GetDisplayValue() const;
    // Unticks everything; emits nothing.
    void Clear();

    int fid;

public slots:
    void SetCombination(const QStringList &items);

signals:
    void CombiChanged(const QString &text);

private:
    Ui_ctrlCombi *ui;
    bool host;
    MultiBox *box;
};
