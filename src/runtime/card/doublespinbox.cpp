#include "runtime/card/doublespinbox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegExpValidator>

#include <QVector>

#include <limits>

namespace {
QString patternFor(int decimals)
{
    return QStringLiteral("-?[0-9]*[.,]?[0-9]{,%1}").arg(decimals);
}

// The text of a bound, as the base class writes it for one locale, decimals and sign.
struct boundText
{
    QLocale locale;
    int decimals;
    bool groupsShown;
    bool negative;
    QString text;
};

// The card's boxes reach to the largest finite doubles. Written out these have over 300 digits,
// which are slow to produce, and the size hints ask for them whenever a box is laid out; so they
// are written once per kind (GUI thread only).
QVector<boundText> &boundTexts()
{
    static QVector<boundText> texts;
    return texts;
}
} // namespace

DoubleSpinBox::DoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent), pattern(patternFor(2), Qt::CaseSensitive, QRegExp::RegExp),
      validator(new QRegExpValidator(pattern, this))
{
    lineEdit()->setValidator(validator);
    setGroupSeparatorShown(false);
    installEventFilter(this);
}

void DoubleSpinBox::setDecimals(int decimals)
{
    QDoubleSpinBox::setDecimals(decimals);
    pattern.setPattern(patternFor(decimals));
    validator->setRegExp(pattern);
    lineEdit()->setValidator(validator);
}

QValidator::State DoubleSpinBox::validate(QString &, int &) const
{
    // The line edit's own validator filters the keys.
    return QValidator::Acceptable;
}

double DoubleSpinBox::ReadNumber(const QString &text, bool *ok)
{
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    // Group separators are refused: with 3 decimals "1,234" is 1.234, never 1234.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool read = false;
    double value = c.toDouble(plain, &read);
    if (!read)
        value = QLocale().toDouble(text.trimmed(), &read);
    if (ok)
        *ok = read;
    return read ? value : 0;
}

double DoubleSpinBox::valueFromText(const QString &text) const
{
    return ReadNumber(text, nullptr);
}

QString DoubleSpinBox::textFromValue(double value) const
{
    if (value != std::numeric_limits<double>::max() &&
        value != std::numeric_limits<double>::lowest())
        return QDoubleSpinBox::textFromValue(value);
    const QLocale shown = locale();
    const bool negative = value < 0;
    for (const boundText &known : qAsConst(boundTexts())) {
        if (known.negative == negative && known.decimals == decimals() &&
            known.groupsShown == isGroupSeparatorShown() && known.locale == shown)
            return known.text;
    }
    const QString text = QDoubleSpinBox::textFromValue(value);
    boundTexts().append({shown, decimals(), isGroupSeparatorShown(), negative, text});
    return text;
}

QString DoubleSpinBox::CleanPaste(const QString &text)
{
    QString cleaned;
    // The default locale is the system's unless the program sets another.
    const QChar group = QLocale().groupSeparator();
    for (const QChar ch : text) {
        if (ch.isSpace() || ch == group)
            continue;
        cleaned += ch;
    }
    bool ok = false;
    ReadNumber(cleaned, &ok);
    return ok && !cleaned.isEmpty() ? cleaned : text;
}

bool DoubleSpinBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        QClipboard *clipboard = QApplication::clipboard();
        const QString text = clipboard->text();
        const QString cleaned = CleanPaste(text);
        if (cleaned != text) {
            clipboard->setText(cleaned);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    return QDoubleSpinBox::eventFilter(watched, event);
}
