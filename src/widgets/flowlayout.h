#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// Lays its items out side by side and wraps them into further rows when the width runs out,
// as the total cells under a list need.
class FlowLayout : public QLayout
{
public:
    // The same margin on all four sides (-1 leaves the margins to the style); a negative
    // spacing leaves it to the style too.
    FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QLayoutItem *takeAt(int index) override;

private:
    // Lays the items out in rect, or only measures; the height used.
    int doLayout(const QRect &rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric pm) const;

    QList<QLayoutItem *> m_items;
    int m_margin;
    int m_hSpace;
    int m_vSpace;
};
