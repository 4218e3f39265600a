#include "runtime/card/cardvalues.h"
#include "runtime/card/doublespinbox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <limits>

// The number box under the C, German and Russian locales: the keys it takes, the numbers it
// reads and what a paste puts in.
class tst_DoubleSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void keys_data();
    void keys();
    void reads_data();
    void reads();
    void paste_data();
    void paste();
    void conversions_data();
    void conversions();
    void bounds_data();
    void bounds();
};

namespace {
void addLocales(const std::function<void(const char *, const QLocale &)> &add)
{
    add("C", QLocale::c());
    add("de_DE", QLocale(QLocale::German, QLocale::Germany));
    add("ru_RU", QLocale(QLocale::Russian, QLocale::Russia));
}
} // namespace

void tst_DoubleSpinBox::keys_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    addLocales([](const char *name, const QLocale &locale) {
        const QByteArray tag(name);
        QTest::newRow(tag + " 12") << locale << 0 << "12"
                                   << "12" << 12.0;
        QTest::newRow(tag + " -5") << locale << 0 << "-5"
                                   << "-5" << -5.0;
        // The mark is taken, the digit after it is refused.
        QTest::newRow(tag + " no decimals") << locale << 0 << "12,5"
                                            << "12," << 12.0;
        QTest::newRow(tag + " no decimals point") << locale << 0 << "12.5"
                                                  << "12." << 12.0;
        QTest::newRow(tag + " 1,234") << locale << 3 << "1,234"
                                      << "1,234" << 1.234;
        QTest::newRow(tag + " 1.234") << locale << 3 << "1.234"
                                      << "1.234" << 1.234;
        QTest::newRow(tag + " fourth decimal") << locale << 3 << "1,2345"
                                               << "1,234" << 1.234;
        QTest::newRow(tag + " letters") << locale << 2 << "7a"
                                        << "7" << 7.0;
    });
}

void tst_DoubleSpinBox::keys()
{
    QFETCH(QLocale, locale);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(double, value);
    QLocale::setDefault(locale);
    DoubleSpinBox box(nullptr);
    box.setMinimum(-1e9);
    box.setMaximum(1e9);
    box.setDecimals(decimals);
    box.show();
    box.findChild<QLineEdit *>()->clear();
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.findChild<QLineEdit *>()->text(), text);
    QCOMPARE(box.value(), value);
}

void tst_DoubleSpinBox::reads_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    addLocales([](const char *name, const QLocale &locale) {
        const QByteArray tag(name);
        // Never a group separator: with 3 decimals both marks are the decimal point.
        QTest::newRow(tag + " comma") << locale << "1,234" << 1.234;
        QTest::newRow(tag + " point") << locale << "1.234" << 1.234;
        QTest::newRow(tag + " minus") << locale << "-0,5" << -0.5;
        QTest::newRow(tag + " empty") << locale << "" << 0.0;
    });
}

void tst_DoubleSpinBox::reads()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    QLocale::setDefault(locale);
    DoubleSpinBox box(nullptr);
    box.setDecimals(3);
    QCOMPARE(box.valueFromText(text), value);
}

void tst_DoubleSpinBox::paste_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<double>("value");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("ru spaces") << ru << "1 234,50"
                               << "1234,50" << 1234.5;
    QTest::newRow("ru no-break space") << ru << QString("1\u00a0234,50") << "1234,50" << 1234.5;
    QTest::newRow("de group points") << de << "1.234,50"
                                     << "1234,50" << 1234.5;
    QTest::newRow("C plain") << QLocale::c() << "12.5"
                             << "12.5" << 12.5;
    QTest::newRow("a word") << ru << "abc"
                            << "" << 0.0;
}

void tst_DoubleSpinBox::paste()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, clipboard);
    QFETCH(QString, pasted);
    QFETCH(double, value);
    QLocale::setDefault(locale);
    DoubleSpinBox box(nullptr);
    box.setMinimum(-1e9);
    box.setMaximum(1e9);
    box.setDecimals(2);
    box.show();
    box.findChild<QLineEdit *>()->clear();
    QApplication::clipboard()->setText(clipboard);
    QTest::keySequence(&box, QKeySequence::Paste);
    QCOMPARE(box.findChild<QLineEdit *>()->text(), pasted);
    QCOMPARE(box.value(), value);
    // A word stays on the clipboard as it was.
    if (clipboard == QLatin1String("abc"))
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void tst_DoubleSpinBox::conversions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("output");
    QTest::newRow("fold plus minus") << "fold"
                                     << "5+-3" << 0 << "5-3";
    QTest::newRow("fold minus minus") << "fold"
                                      << "5--3" << 0 << "5+3";
    QTest::newRow("plain text") << "plain"
                                << "  a||b||c \n"
                                << 0 << "abc";
    QTest::newRow("hidden date") << "hidden" << QString::number(QDate(2021, 3, 4).toJulianDay())
                                 << int(Enums::FT_Date) << "04.03.2021";
    QTest::newRow("hidden no date") << "hidden"
                                    << "0" << int(Enums::FT_Date) << "0";
    QTest::newRow("hidden time") << "hidden"
                                 << "0905" << int(Enums::FT_Time) << "09:05";
    QTest::newRow("hidden combination") << "hidden"
                                        << "#a##b#" << int(Enums::FT_Combination) << "a, b";
    QTest::newRow("hidden text") << "hidden"
                                 << "#a#" << int(Enums::FT_String) << "#a#";
    QTest::newRow("number point") << "number"
                                  << "1.5" << 0 << "1.5";
    QTest::newRow("number comma") << "number"
                                  << "1,5" << 0 << "1.5";
    QTest::newRow("number word") << "number"
                                 << "x" << 0 << "0";
    QTest::newRow("date day") << "date" << QString::number(QDate(2020, 1, 2).toJulianDay()) << 0
                              << "2020-01-02";
    QTest::newRow("date text") << "date"
                               << "03.02.2020" << 0 << "2020-02-03";
    QTest::newRow("date zero") << "date"
                               << "0" << 0 << "";
    QTest::newRow("locale number") << "locale"
                                   << "1234567.5" << 0 << "1234567,50";
}

void tst_DoubleSpinBox::conversions()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(int, type);
    QFETCH(QString, output);
    const QLocale de(QLocale::German, QLocale::Germany);
    QString result;
    if (function == "fold")
        result = cardValues::FoldSigns(input);
    else if (function == "plain")
        result = cardValues::PlainText(input);
    else if (function == "hidden")
        result = cardValues::HiddenForDisplay(Enums::FieldType(type), input, "dd.MM.yyyy");
    else if (function == "number")
        result = QString::number(cardValues::ReadNumber(input, de, nullptr));
    else if (function == "date")
        result = cardValues::ReadDate(input, "dd.MM.yyyy").toString(Qt::ISODate);
    else
        result = cardValues::LocaleNumber(input.toDouble(), 2, de);
    QCOMPARE(result, output);
}

void tst_DoubleSpinBox::bounds_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("decimals");
    addLocales([](const char *name, const QLocale &locale) {
        const QByteArray tag(name);
        QTest::newRow(tag + " 0") << locale << 0;
        QTest::newRow(tag + " 2") << locale << 2;
    });
}

// The largest finite doubles, which the card's boxes reach to, are written as the base class
// writes them, for each locale and number of decimals, also when asked again.
void tst_DoubleSpinBox::bounds()
{
    QFETCH(QLocale, locale);
    QFETCH(int, decimals);
    QLocale::setDefault(locale);
    DoubleSpinBox box(nullptr);
    box.setDecimals(decimals);
    box.setRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    for (const double bound :
         {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()}) {
        QString written = locale.toString(bound, 'f', decimals);
        written.remove(locale.groupSeparator());
        QVERIFY(written.size() > 300);
        QCOMPARE(box.textFromValue(bound), written);
        QCOMPARE(box.textFromValue(bound), written);
    }
    QCOMPARE(box.textFromValue(-12.5), locale.toString(-12.5, 'f', decimals));
}

QTEST_MAIN(tst_DoubleSpinBox)
#include "tst_doublespinbox.moc"
