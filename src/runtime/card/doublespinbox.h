#pragma once

#include <QDoubleSpinBox>
#include <QRegExp>

class QRegExpValidator;

// The number box of a Number field: an optional minus, digits, one '.' or ',' and at most
// the field's decimals, whatever the locale; both marks read as the decimal point. Pasting a
// number drops its spaces and group separators, so that "1 234,50" pastes as "1234,50".
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DoubleSpinBox(QWidget *parent);

    void setDecimals(int decimals);

    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The text read as a number: '.' or ',' as the decimal point, no group separators; then
    // as the default locale writes numbers. ok tells whether either read.
    static double ReadNumber(const QString &text, bool *ok);
    // What a paste of the text puts in: a number loses its spaces and the system locale's
    // group separators; any other text stays as it is.
    static QString CleanPaste(const QString &text);

private:
    QRegExp pattern;
    QRegExpValidator *validator;
};
