#pragma once

#include <QComboBox>
#include <QStringList>

// A combo box of tickable items: a press on an item of the pop-up ticks or unticks it and the
// pop-up stays open; the box shows the ticked items joined by ", ", cut with "..." when they
// do not fit.
class MultiBox : public QComboBox
{
    Q_OBJECT
public:
    explicit MultiBox(QWidget *parent = nullptr);

    // Ticks exactly the items named (exact, case-sensitive; unknown names are ignored)
    // without emitting Changed.
    void setCheckedItems(const QStringList &items);
    // The ticked texts in item order.
    QStringList getCheckedItems() const;
    // The same by row, for lists whose texts may repeat.
    void setCheckedRows(const QList<int> &rows);
    QList<int> getCheckedRows() const;
    // What the box shows.
    QString displayText() const { return m_displayText; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The user ticked or unticked an item; the argument is the shown text.
    void Changed(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeCheckable(const QModelIndex &parent, int first, int last);
    void itemChanged();
    void updateText();

    QString m_displayText;
};
