#pragma once

#include <QLabel>

// A label whose bold text carries a light outline, so that it stays readable on a background
// picture.
class ConturedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
