#pragma once

#include <QString>
#include <QWidget>

class Ui_ctrlTotal;

// One total under a list: the caption, the read-only value and an optional suffix. The key is
// the prefixed name of the totalled field; the decimals are those the total is asked with.
class ctrlTotal : public QWidget
{
    Q_OBJECT
public:
    ctrlTotal(const QString &key, const QString &caption, const QString &suffix, int decimals,
              int width, QWidget *parent = nullptr);
    ~ctrlTotal() override;

    void Clear();
    // Shows text as it came; stores it with the local decimal point.
    void SetValue(const QString &text);
    // The value's width; the lists keep it equal to their column's.
    void SetWidth(int width);

    QString Key() const { return m_key; }
    int Decimals() const { return m_decimals; }
    QString Value() const { return m_value; }
    QString Text() const;

private:
    Ui_ctrlTotal *ui;
    QString m_key;
    int m_decimals;
    QString m_value;
};
