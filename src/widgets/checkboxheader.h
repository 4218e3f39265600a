#pragma once

#include <QHeaderView>

// A header that draws a select-all check box in section 0, centred in the given width from the
// section's left edge; a press on that section toggles it.
class CheckBoxHeader : public QHeaderView
{
    Q_OBJECT
public:
    CheckBoxHeader(Qt::Orientation orientation, int height, QWidget *parent = nullptr);

    bool isChecked() const { return m_checked; }
    // The box's place in the header's viewport.
    QRect checkBoxRect() const;

signals:
    void checkBoxClicked(bool checked);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect boxRect(const QRect &section) const;

    int m_width;
    bool m_checked = false;
};
