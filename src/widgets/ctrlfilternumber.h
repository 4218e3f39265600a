#pragma once

#include "core/enums.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class Ui_ctrlFilterNumber;
class windowHost;

// Two conditions on one number, each an operator from a list and a whole number, for the
// Number and Calculation rows of the form filter panels. A number can be typed only while its
// operator is chosen.
class ctrlFilterNumber : public QWidget
{
    Q_OBJECT
public:
    ctrlFilterNumber(QWidget *parent, int fid, windowHost *window);
    ~ctrlFilterNumber() override;

    // Presets both conditions; an operand the lists do not offer leaves its condition as it is.
    void Init(Enums::FormulaOperand first, int firstValue, Enums::FormulaOperand second,
              int secondValue);
    // Back to no condition.
    void Clear();
    // With request true the operator and the number (">=15"), else the number alone; empty
    // while the operator is blank.
    QString GetValue1(bool request) const;
    QString GetValue2(bool request) const;
    // The width the number boxes start from and return to.
    int BaseWidth() const { return baseWidth; }

    int fid;

public slots:
    void condFirstChanged(int idx);
    void condSecondChanged(int idx);
    void value1Changed(const QString &text);
    void value2Changed(const QString &text);

private:
    static void fillOperators(QComboBox *box);
    static void preset(QComboBox *box, QDoubleSpinBox *spin, Enums::FormulaOperand operand,
                       int value);
    static QString condition(const QComboBox *box, const QDoubleSpinBox *spin, bool request);
    void fitToText(QDoubleSpinBox *spin, const QString &text);

    Ui_ctrlFilterNumber *ui;
    windowHost *mainWindow;
    int baseWidth = 0;
};
