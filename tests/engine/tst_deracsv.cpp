#include "../data/csv/otherprograms.h"
#include "derafixture.h"

#include "core/enums2.h"
#include "model/omcalcfield.h"

#include <QFile>
#include <QSqlRecord>
#include <QTest>

// CSV import (13): requests refused, the duplicate modes, linked records, conversions by field
// type, one transaction, faults of the file, cancelling, and files written by other programs.
class tst_DeraCsv : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refused_data();
    void refused();
    void noColumnMapped_data();
    void noColumnMapped();
    void modes_data();
    void modes();
    void linkedRecords();
    void linkShownByValue_data();
    void linkShownByValue();
    void conversions_data();
    void conversions();
    void cellsStayText_data();
    void cellsStayText();
    void failingStatementRollsBack();
    void failingLinkedRecord();
    void manyRecords_data();
    void manyRecords();
    void faultOfTheFile_data();
    void faultOfTheFile();
    void cancel();
    void linkObject_data();
    void linkObject();
    void linkObjectWithoutLinks();
    void otherPrograms_data();
    void otherPrograms();

private:
    QString file(const QByteArray &bytes);
    QStringList import(const QString &object, const QString &table, int mode, const QString &path,
                       const QString &codec = QStringLiteral("UTF-8"));
    QStringList importText(const QByteArray &bytes, int mode = Enums::IM_NoCheck);
    QStringList rows(const QString &sql) const { return m_f->rows(sql); }

    std::unique_ptr<deraFixture> m_f;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_files = 0;
};

namespace {
QStringList written(const QList<engineAnswer> &answers)
{
    return deraFixture::written(answers);
}

const QStringList done = {QStringLiteral("13 13")};
} // namespace

void tst_DeraCsv::initTestCase()
{
    TestConnection::registerDriver();
}

// Besides the shop, items (30): a name, a Number of 2 decimals, a Date, a Time, a
// Combination, a link to the makers, a Text, a Switch, a Label, and Calculations of a number
// of 2 decimals, of a date and of a time.
void tst_DeraCsv::init()
{
    m_f = std::make_unique<deraFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
    omObject *items = m_f->structure.AddCsvObject(30);
    static_cast<omCalcField *>(testStructure::AddField(items, Enums::FT_Calculation, 10))
        ->decimals = 2;
    static_cast<omCalcField *>(testStructure::AddField(items, Enums::FT_Calculation, 11))
        ->resultType = Enums2::CR_Date;
    static_cast<omCalcField *>(testStructure::AddField(items, Enums::FT_Calculation, 12))
        ->resultType = Enums2::CR_Time;
    // Objects shown by a Number, a Date and a Calculation, which items link to.
    const QList<QPair<int, Enums::FieldType>> shownBy = {
        {50, Enums::FT_Number}, {51, Enums::FT_Date}, {52, Enums::FT_Calculation}};
    for (int i = 0; i < shownBy.size(); ++i) {
        omObject *linked = m_f->structure.AddObject(shownBy.at(i).first);
        omField *shown = testStructure::AddField(linked, shownBy.at(i).second, 1);
        if (shown->type == Enums::FT_Number)
            static_cast<omNumberField *>(shown)->decimals = 2;
        else if (shown->type == Enums::FT_Calculation)
            static_cast<omCalcField *>(shown)->decimals = 1;
        testStructure::AddLink(items, 13 + i, shownBy.at(i).first);
    }
    QCOMPARE(m_f->createTables(), QString());
    for (const auto &[table, value] : QList<QPair<QString, QVariant>>{
             {"t50", 1234.5}, {"t50", 2}, {"t51", 2459247}, {"t52", 7.5}})
        QVERIFY(m_f->insert(table, {QStringLiteral("f1")}, {value}));
    m_f->engine.SetImportFormats(QStringLiteral("dd.MM.yyyy"),
                                 QLocale(QLocale::German, QLocale::Germany));
}

void tst_DeraCsv::cleanup()
{
    m_f.reset();
    m_dir.reset();
}

QString tst_DeraCsv::file(const QByteArray &bytes)
{
    const QString path = m_dir->filePath(QStringLiteral("import%1.csv").arg(++m_files));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

QStringList tst_DeraCsv::import(const QString &object, const QString &table, int mode,
                                const QString &path, const QString &codec)
{
    const QString request =
        QStringList{object, table, QString::number(mode), codec, QStringLiteral(";"), path}.join(
            Str::Sep2());
    return written(m_f->batch(Enums::RC_ImportCsv, request));
}

QStringList tst_DeraCsv::importText(const QByteArray &bytes, int mode)
{
    return import(QStringLiteral("30"), QStringLiteral("t30"), mode, file(bytes));
}

void tst_DeraCsv::refused_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("answers");

    const QString path = QStringLiteral("/nonexistent/file.csv");
    auto request = [](const QStringList &fields) { return fields.join(Str::Sep2()); };
    QTest::newRow("five fields") << request({"30", "t30", "0", "UTF-8", ";"})
                                 << QStringList{"-107 Wrong request format", "13 "};
    QTest::newRow("seven fields") << request({"30", "t30", "0", "UTF-8", ";", path, "x"})
                                  << QStringList{"-107 Wrong request format", "13 "};
    QTest::newRow("unknown object") << request({"31", "t31", "0", "UTF-8", ";", path})
                                    << QStringList{"-107 Object not found", "13 "};
    QTest::newRow("table of another object") << request({"30", "t5", "0", "UTF-8", ";", path})
                                             << QStringList{"-107 Wrong request format", "13 "};
    QTest::newRow("table with a statement")
        << request({"30", "t30; DROP TABLE t5", "0", "UTF-8", ";", path})
        << QStringList{"-107 Wrong request format", "13 "};
    QTest::newRow("unknown mode") << request({"30", "t30", "2", "UTF-8", ";", path})
                                  << QStringList{"-107 Wrong request format", "13 "};
    QTest::newRow("two-character separator") << request({"30", "t30", "0", "UTF-8", ";;", path})
                                             << QStringList{"-107 Wrong request format", "13 "};
    QTest::newRow("file missing") << request({"30", "t30", "0", "UTF-8", ";", path})
                                  << QStringList{"-107 Unable to open file " + path, "13 "};
}

void tst_DeraCsv::refused()
{
    QFETCH(QString, request);
    QFETCH(QStringList, answers);
    QCOMPARE(written(m_f->batch(Enums::RC_ImportCsv, request)), answers);
    QCOMPARE(m_f->count(QStringLiteral("t30")), 0);
}

void tst_DeraCsv::noColumnMapped_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("other names") << QByteArray("Name;Price");
    QTest::newRow("letter case differs") << QByteArray("field 1;FIELD 2");
    QTest::newRow("blanks around inside the line") << QByteArray("x; Field 1 ;y");
}

// The object window reloads its list on the first answer and again on the batch's answer.
void tst_DeraCsv::noColumnMapped()
{
    QFETCH(QByteArray, header);
    QCOMPARE(importText(header + "\r\nApple;1;2\r\n"), (QStringList{"13 13", "13 "}));
    QCOMPARE(m_f->count(QStringLiteral("t30")), 0);
}

void tst_DeraCsv::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("goods");

    // Apple is stored as record 1 (price 1.5); the file has it again and a new Kiwi.
    QTest::newRow("skip") << int(Enums::IM_Skip)
                          << QStringList{"1|Apple|1.5", "8|Kiwi|2", "9|Kiwi|2"};
    QTest::newRow("replace") << int(Enums::IM_Replace)
                             << QStringList{"1|Apple|9", "8|Kiwi|2", "9|Kiwi|2"};
    QTest::newRow("no check") << int(Enums::IM_NoCheck)
                              << QStringList{"1|Apple|1.5", "8|Apple|9", "9|Kiwi|2", "10|Kiwi|2"};
}

// The file's own duplicates are checked against the stored records only.
void tst_DeraCsv::modes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, goods);
    const QString path = file("Field 1;Field 2\r\nApple;9\r\nKiwi;2\r\nKiwi;2\r\n");
    QCOMPARE(import(QStringLiteral("5"), QStringLiteral("t5"), mode, path), done);
    QCOMPARE(rows(QStringLiteral("SELECT f0, f1, f2 FROM t5 WHERE f1 IN ('Apple', 'Kiwi') ORDER BY "
                                 "f0")),
             goods);
}

// A link text names a maker by its first field; a missing maker is made once and the records
// after it link to the same one, also when the text has blanks around it (a no-break space
// among them) or letters beyond ASCII.
void tst_DeraCsv::linkedRecords()
{
    QCOMPARE(importText("Field 1;Field 6\r\n"
                        "a;Zenith\r\n"
                        "b;Nova\r\n"
                        "c; Nova \r\n"
                        "d;\r\n"
                        "e;  Acme\r\n"
                        "f;Nova\xc2\xa0\r\n"
                        "g;\xd0\x81\xd0\xb6\r\n"
                        "h;\t\xd0\x81\xd0\xb6 \r\n"),
             done);
    QCOMPARE(rows(QStringLiteral("SELECT f1, f6 FROM t30 ORDER BY f0")),
             (QStringList{"a|2", "b|4", "c|4", "d|-1", "e|1", "f|4", "g|5", "h|5"}));
    QCOMPARE(rows(QStringLiteral("SELECT f0, f1 FROM t7 WHERE f0 > 3")),
             (QStringList{"4|Nova", QStringLiteral("5|\u0401\u0436")}));
}

void tst_DeraCsv::linkShownByValue_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QString>("links");
    QTest::addColumn<QStringList>("linked");

    const QStringList numbers{"1|1234.5", "2|2"};
    QTest::newRow("number as shown")
        << "Field 13" << QByteArray("1234,50\r\nb;1 234,50") << "1|1" << numbers;
    QTest::newRow("number with other decimals")
        << "Field 13" << QByteArray("2\r\nb;2,0") << "2|2" << numbers;
    QTest::newRow("number not stored")
        << "Field 13" << QByteArray("3,5\r\nb;3,50") << "3|3" << (numbers + QStringList{"3|3.5"});
    QTest::newRow("text that is no number") << "Field 13" << QByteArray("many\r\nb; many") << "3|3"
                                            << (numbers + QStringList{"3|many"});
    QTest::newRow("date as shown") << "Field 14" << QByteArray("01.02.2021\r\nb;01.02.2021")
                                   << "1|1" << QStringList{"1|2459247"};
    QTest::newRow("date not stored") << "Field 14" << QByteArray("02.02.2021\r\nb;02.02.2021")
                                     << "2|2" << QStringList{"1|2459247", "2|2459248"};
    QTest::newRow("calculation as shown")
        << "Field 15" << QByteArray("7,5\r\nb;7,50") << "1|1" << QStringList{"1|7.5"};
}

// A link cell shows the linked record as the list shows the field its object is shown by:
// numbers in the locale with their decimals, dates in the date format. It finds the stored
// record so shown; one that is not stored is made once, with the value in its stored form.
void tst_DeraCsv::linkShownByValue()
{
    QFETCH(QString, column);
    QFETCH(QByteArray, cells);
    QFETCH(QString, links);
    QFETCH(QStringList, linked);
    QCOMPARE(importText("Field 1;" + column.toUtf8() + "\r\na;" + cells + "\r\n"), done);
    const QString field = QStringLiteral("f") + column.mid(6);
    QCOMPARE(rows(QStringLiteral("SELECT group_concat(%1, '|') FROM t30").arg(field)),
             QStringList{links});
    const QString table = QStringLiteral("t%1").arg(column.mid(6).toInt() + 37);
    QCOMPARE(rows(QStringLiteral("SELECT f0, f1 FROM %1 ORDER BY f0").arg(table)), linked);
}

void tst_DeraCsv::conversions_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("stored");

    // Numbers of the system locale (here a decimal comma), else of the C notation.
    QTest::newRow("number with a decimal comma") << "Field 2" << QByteArray("1,5") << "real 1.5";
    QTest::newRow("number with a group separator")
        << "Field 2" << QByteArray("1.234,5") << "real 1234.5";
    QTest::newRow("number in C notation") << "Field 2" << QByteArray("2.25") << "real 2.25";
    QTest::newRow("number with a group separator only")
        << "Field 2" << QByteArray("1.234") << "real 1234.0";
    QTest::newRow("number of many digits")
        << "Field 2" << QByteArray("12345678901234567,5") << "real 1.23456789012346e+16";
    QTest::newRow("negative zero") << "Field 2" << QByteArray("-0,0") << "real 0.0";
    QTest::newRow("number with leading zeros") << "Field 2" << QByteArray("007,5") << "real 7.5";
    QTest::newRow("number with blanks") << "Field 2" << QByteArray(" 2,5 ") << "real 2.5";
    QTest::newRow("number rounded to the decimals")
        << "Field 2" << QByteArray("1,006") << "real 1.01";
    QTest::newRow("number unreadable") << "Field 2" << QByteArray("abc") << "real 0.0";
    QTest::newRow("number empty is 0") << "Field 2" << QByteArray("") << "real 0.0";
    QTest::newRow("number of blanks is 0") << "Field 2" << QByteArray("  ") << "real 0.0";
    QTest::newRow("number grouped with blanks")
        << "Field 2" << QByteArray("1 234 567,5") << "real 1234567.5";
    QTest::newRow("number grouped with no-break spaces") << "Field 2"
                                                         << QByteArray("-1\xc2\xa0"
                                                                       "234,50")
                                                         << "real -1234.5";
    QTest::newRow("calculation as shown") << "Field 10" << QByteArray("1234,50") << "real 1234.5";
    QTest::newRow("calculation grouped with blanks")
        << "Field 10" << QByteArray("1 234,50") << "real 1234.5";
    QTest::newRow("calculation grouped with narrow no-break spaces") << "Field 10"
                                                                     << QByteArray("1\xe2\x80\xaf"
                                                                                   "234,50")
                                                                     << "real 1234.5";
    QTest::newRow("calculation rounded to its decimals")
        << "Field 10" << QByteArray("0,125") << "real 0.13";
    QTest::newRow("calculation unreadable") << "Field 10" << QByteArray("abc") << "real 0.0";
    QTest::newRow("calculation empty is not made yet") << "Field 10" << QByteArray("") << "null ";
    QTest::newRow("calculation of a date")
        << "Field 11" << QByteArray("01.02.2021") << "real 2459247.0";
    QTest::newRow("calculation of a date, no date") << "Field 11" << QByteArray("x") << "real 0.0";
    QTest::newRow("calculation of a date, empty") << "Field 11" << QByteArray("") << "real 0.0";
    QTest::newRow("calculation of a time") << "Field 12" << QByteArray("09:05") << "text 09:05";
    QTest::newRow("date") << "Field 3" << QByteArray("01.02.2021") << "integer 2459247";
    QTest::newRow("date of another format") << "Field 3" << QByteArray("2021-02-01") << "integer 0";
    QTest::newRow("date empty") << "Field 3" << QByteArray("") << "integer 0";
    QTest::newRow("date that does not exist")
        << "Field 3" << QByteArray("31.02.2021") << "integer 0";
    QTest::newRow("date with other separators")
        << "Field 3" << QByteArray("01/02/2021") << "integer 0";
    QTest::newRow("time as shown") << "Field 4" << QByteArray("09:05") << "text 0905";
    QTest::newRow("time of one hour digit") << "Field 4" << QByteArray("9:05") << "text 0905";
    QTest::newRow("time as stored") << "Field 4" << QByteArray("0905") << "text 0905";
    QTest::newRow("time not a time") << "Field 4" << QByteArray("25:99") << "text 25:99";
    QTest::newRow("time with blanks around") << "Field 4" << QByteArray(" 9:05 ") << "text 0905";
    QTest::newRow("time of a digit beyond ASCII")
        << "Field 4" << QByteArray("\xef\xbc\x99:05") << QStringLiteral("text \uff19:05");
    QTest::newRow("combination as shown")
        << "Field 5" << QByteArray("\"red, blue\"") << "text #red##blue#";
    QTest::newRow("combination of one") << "Field 5" << QByteArray("green") << "text #green#";
    QTest::newRow("combination as stored")
        << "Field 5" << QByteArray("#red##blue#") << "text #red##blue#";
    QTest::newRow("combination empty") << "Field 5" << QByteArray("") << "text ";
    QTest::newRow("text with a line break")
        << "Field 7" << QByteArray("\"line 1\r\nline 2\"") << "text line 1\nline 2";
    QTest::newRow("switch") << "Field 8" << QByteArray(" B ") << "text  B ";
    QTest::newRow("string empty") << "Field 1" << QByteArray("") << "text ";
    QTest::newRow("string beyond ASCII")
        << "Field 1" << QByteArray("\xc3\x9c \xe2\x82\xac \xf0\x9f\x98\x80")
        << QStringLiteral("text \u00dc \u20ac ") + QString::fromUcs4(U"\U0001F600");
    QTest::newRow("date beyond ASCII")
        << "Field 3" << QByteArray("01.02.2021\xc2\xa0") << "integer 0";
}

void tst_DeraCsv::conversions()
{
    QFETCH(QString, column);
    QFETCH(QByteArray, cell);
    QFETCH(QString, stored);
    QCOMPARE(importText(column.toUtf8() + ";Field 9\r\n" + cell + ";label\r\n"), done);
    const QString field = QStringLiteral("f") + column.mid(6);
    QCOMPARE(rows(QStringLiteral("SELECT typeof(%1) || ' ' || ifnull(%1, '') FROM t30").arg(field)),
             QStringList{stored});
}

void tst_DeraCsv::cellsStayText_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("stored");

    QTest::newRow("one double quote") << QByteArray("\"say \"\"hi\"\"\"") << "say \"hi\"";
    QTest::newRow("two double quotes in a row") << QByteArray("\"a\"\"\"\"b\"") << "a\"\"b";
    QTest::newRow("three double quotes") << QByteArray("\"\"\"\"\"\"\"\"") << "\"\"\"";
    QTest::newRow("single quotes and a statement")
        << QByteArray("\"x'); DROP TABLE t5; --\"") << "x'); DROP TABLE t5; --";
    QTest::newRow("a column name") << QByteArray("f0") << "f0";
    QTest::newRow("separators and request separators")
        << QByteArray("\"a;b||;c||,d|||\"") << "a;b||;c||,d|||";
    QTest::newRow("a placeholder") << QByteArray("?") << "?";
}

// Cells reach the database as bound values: they stay the text they are, in the table and as
// the text of a new linked record.
void tst_DeraCsv::cellsStayText()
{
    QFETCH(QByteArray, cell);
    QFETCH(QString, stored);
    QCOMPARE(
        importText("Field 1;Field 6\r\n" + cell + ";" + cell + "\r\n" + cell + ";" + cell + "\r\n",
                   Enums::IM_Skip),
        done);
    QCOMPARE(rows(QStringLiteral("SELECT f1, f6 FROM t30")),
             (QStringList{stored + "|4", stored + "|4"}));
    QCOMPARE(rows(QStringLiteral("SELECT f1 FROM t7 WHERE f0 = 4")), QStringList{stored});
    QCOMPARE(m_f->count(QStringLiteral("t5")), 7);
}

// A statement that fails undoes the whole import; the answer carries the database's words.
void tst_DeraCsv::failingStatementRollsBack()
{
    QVERIFY(m_f->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t30 WHEN NEW.f1 = "
                                     "'Boom' BEGIN SELECT RAISE(ABORT, 'Boom is refused'); END")));
    QCOMPARE(importText("Field 1;Field 2\r\nfirst;1\r\nsecond;2\r\nBoom;3\r\nlast;4\r\n"),
             (QStringList{"-107 Database operation failed\nBoom is refused", "13 "}));
    QCOMPARE(m_f->count(QStringLiteral("t30")), 0);

    // The database is left usable: the same file without the refused record goes in.
    QCOMPARE(importText("Field 1;Field 2\r\nfirst;1\r\nsecond;2\r\n"), done);
    QCOMPARE(m_f->count(QStringLiteral("t30")), 2);
}

// A linked record that cannot be made fails the import: no record links to another one in its
// place. The linked records made before it stay.
void tst_DeraCsv::failingLinkedRecord()
{
    QVERIFY(m_f->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t7 WHEN NEW.f1 = "
                                     "'Bad' BEGIN SELECT RAISE(ABORT, 'Bad is refused'); END")));
    QCOMPARE(importText("Field 1;Field 6\r\na;Nova\r\nb;Bad\r\nc;Vega\r\n"),
             (QStringList{"-107 Database operation failed\nBad is refused", "13 "}));
    QCOMPARE(m_f->count(QStringLiteral("t30")), 0);
    QCOMPARE(rows(QStringLiteral("SELECT f0, f1 FROM t7 WHERE f0 > 3")), QStringList{"4|Nova"});
}

void tst_DeraCsv::manyRecords_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("refused");
    QTest::newRow("inserts") << int(Enums::IM_NoCheck) << -1;
    QTest::newRow("inserts and updates in file order") << int(Enums::IM_Replace) << -1;
    QTest::newRow("a refused record late in the file") << int(Enums::IM_NoCheck) << 433;
}

// Files longer than the records written together: every record in file order, updates after
// the inserts before them, and a failure anywhere undoing all.
void tst_DeraCsv::manyRecords()
{
    QFETCH(int, mode);
    QFETCH(int, refused);
    // Stored: r5 and r300, which mode 1 updates.
    QVERIFY(m_f->insert(QStringLiteral("t30"), {QStringLiteral("f1"), QStringLiteral("f2")},
                        {"r5", 0}));
    QVERIFY(m_f->insert(QStringLiteral("t30"), {QStringLiteral("f1"), QStringLiteral("f2")},
                        {"r300", 0}));
    QVERIFY(m_f->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t30 WHEN NEW.f1 = "
                                     "'r%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(refused)));
    const int records = 500;
    QByteArray content = "Field 1;Field 2;Field 6\r\n";
    QStringList expected{"1|r5|5", "2|r300|300"};
    for (int i = 0; i < records; ++i) {
        // The record r5 comes twice: once stored, once again within the file.
        const int n = i == 250 ? 5 : i;
        content += QStringLiteral("r%1;%1;Maker %2\r\n").arg(n).arg(i % 7).toUtf8();
    }
    const QStringList answers = importText(content, mode);
    const int makers = m_f->count(QStringLiteral("t7"));
    if (refused >= 0) {
        QCOMPARE(answers, (QStringList{"-107 Database operation failed\nrefused", "13 "}));
        QCOMPARE(m_f->count(QStringLiteral("t30")), 2);
        QCOMPARE(makers, 3 + 7);
        return;
    }
    QCOMPARE(answers, done);
    QCOMPARE(makers, 3 + 7);
    if (mode == Enums::IM_NoCheck) {
        QCOMPARE(m_f->count(QStringLiteral("t30")), 2 + records);
        QCOMPARE(rows(QStringLiteral("SELECT f1, f2 FROM t30 WHERE f0 IN (3, 253, 502)")),
                 (QStringList{"r0|0", "r5|5", "r499|499"}));
        return;
    }
    // Mode 1: r5 and r300 update the stored records (r5 twice, the later value kept), the
    // others are inserted in file order.
    QCOMPARE(m_f->count(QStringLiteral("t30")), 2 + records - 3);
    QCOMPARE(rows(QStringLiteral("SELECT f0, f1, f2 FROM t30 WHERE f1 IN ('r5', 'r300')")),
             (QStringList{"1|r5|5", "2|r300|300"}));
    QCOMPARE(rows(QStringLiteral("SELECT group_concat(f1) FROM (SELECT f1 FROM t30 WHERE f0 > 2 "
                                 "ORDER BY f0 LIMIT 6)")),
             QStringList{"r0,r1,r2,r3,r4,r6"});
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM t30 t JOIN t7 m ON t.f6 = m.f0 WHERE "
                                 "m.f1 = 'Maker ' || (CAST(substr(t.f1, 2) AS INTEGER) % 7) "
                                 "AND t.f0 > 2")),
             QStringList{QString::number(records - 3)});
}

void tst_DeraCsv::faultOfTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("makers");

    // Line %1 counts records as if each took one line, the header being line 1; %2 counts the
    // line breaks after the header.
    QTest::newRow("lone CR in the third record") << QByteArray("Field 1;Field 6;Field 2\r\n"
                                                               "a;Nova;1\r\n"
                                                               "b;\"two\r\nlines\";2\r\n"
                                                               "c;Vega\rz;3\r\n")
                                                 << "Invalid CSV file (line 4/4: c)" << 5;
    QTest::newRow("text after a closing quote")
        << QByteArray("Field 1;Field 6;Field 2\n\"a\"b;x;1\n") << "Invalid CSV file (line 2/1: )"
        << 3;
}

// A faulty file writes no record; linked records made before the fault stay.
void tst_DeraCsv::faultOfTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(int, makers);
    QCOMPARE(importText(content), (QStringList{"-107 " + message, "13 "}));
    QCOMPARE(m_f->count(QStringLiteral("t30")), 0);
    QCOMPARE(m_f->count(QStringLiteral("t7")), makers);
}

// Cancel takes effect before the next record is read: nothing of the file is written, linked
// records made before stay, and the answer is 13. The title shows how far the reading got.
void tst_DeraCsv::cancel()
{
    QStringList titles;
    int updates = 0;
    Dera::progressHooks hooks;
    hooks.show = [&] { titles << QStringLiteral("shown"); };
    hooks.setTitle = [&](const QString &title) { titles << title; };
    hooks.update = [&] {
        m_f->engine.importProgressTimeout();
        // Events are let through at most every few hundredths of a second.
        QTest::qSleep(60);
        if (++updates == 2)
            m_f->engine.importProgressCanceled();
    };
    m_f->engine.SetProgressHooks(hooks);
    QCOMPARE(importText("Field 1;Field 6\r\na;Nova\r\nb;Vega\r\nc;Orion\r\nd;x\r\n"), done);
    QCOMPARE(m_f->count(QStringLiteral("t30")), 0);
    QCOMPARE(rows(QStringLiteral("SELECT f1 FROM t7 WHERE f0 > 3")),
             (QStringList{"Nova", "Vega", "Orion"}));
    QCOMPARE(titles, (QStringList{"shown", "Data import", "Data import (1)", "Data import (3)"}));

    // The next import starts afresh.
    titles.clear();
    updates = -100;
    QCOMPARE(importText("Field 1\r\na\r\n"), done);
    QCOMPARE(titles, (QStringList{"shown", "Data import", "Data import (1)", "Database update"}));
    QCOMPARE(m_f->count(QStringLiteral("t30")), 1);
}

void tst_DeraCsv::linkObject_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("links");

    // Stored: Apple-Acme 0.5, Apricot-Acme 0.25, Cherry-Zenith 1. The file has Apple-Acme
    // again, Banana-Bolt, and a new maker Nova for Fig.
    QTest::newRow("skip") << int(Enums::IM_Skip)
                          << QStringList{"1|1|0.5", "2|1|0.25", "4|2|1", "3|3|7", "6|4|8"};
    QTest::newRow("replace") << int(Enums::IM_Replace)
                             << QStringList{"1|1|5", "2|1|0.25", "4|2|1", "3|3|7", "6|4|8"};
    QTest::newRow("no check") << int(Enums::IM_NoCheck)
                              << QStringList{"1|1|0.5", "2|1|0.25", "4|2|1",
                                             "1|1|5",   "3|3|7",    "6|4|8"};
}

// The cells of a link object's other columns are stored as read, double quotes included.
void tst_DeraCsv::linkObject()
{
    QFETCH(int, mode);
    QFETCH(QStringList, links);
    const QString path = file("Field 1;Field 2;Field 3\r\n"
                              "Apple;Acme;5\r\n"
                              "Banana;Bolt;7\r\n"
                              "Fig;Nova;8\r\n");
    QCOMPARE(import(QStringLiteral("20"), QStringLiteral("t5_7"), mode, path), done);
    QCOMPARE(rows(QStringLiteral("SELECT f1, f2, f3 FROM t5_7 ORDER BY f0")), links);
    QCOMPARE(rows(QStringLiteral("SELECT f1 FROM t7 WHERE f0 = 4")), QStringList{"Nova"});

    const QString quoted = file("Field 1;Field 2;Field 3\r\nGrape;Zenith;\"say \"\"hi\"\"\"\r\n");
    QCOMPARE(import(QStringLiteral("20"), QStringLiteral("t5_7"), mode, quoted), done);
    QCOMPARE(rows(QStringLiteral("SELECT f3 FROM t5_7 WHERE f1 = 7")), QStringList{"say \"hi\""});
}

void tst_DeraCsv::linkObjectWithoutLinks()
{
    omObject *loose = m_f->structure.AddObject(40, Enums::OT_Link);
    testStructure::AddLink(loose, 1, 5, true);
    testStructure::AddField(loose, Enums::FT_String, 2);
    QCOMPARE(import(QStringLiteral("40"), QString(), Enums::IM_Skip, file("Field 2\r\nx\r\n")),
             done);
}

void tst_DeraCsv::otherPrograms_data()
{
    addOtherProgramRows();
}

// The same table written by other programs reads as its authors meant it. The fixtures and
// the script that made them are in tests/data/csv.
void tst_DeraCsv::otherPrograms()
{
    QFETCH(QString, fixture);
    QFETCH(QString, codec);
    const QString path = QStringLiteral(TIRN_TEST_DATA "/csv/") + fixture;
    QVERIFY(QFile::exists(path));
    QCOMPARE(import(QStringLiteral("30"), QStringLiteral("t30"), Enums::IM_NoCheck, path, codec),
             done);
    QCOMPARE(rows(QStringLiteral("SELECT f1, f2, f3, f4, f7 FROM t30 ORDER BY f0")),
             (QStringList{
                 "Plain|1.5|2459247|0905|one line",
                 "Кириллица Ёж|-1234.5|0|1730|two\nlines",
                 "Quote \"inside\"|0|2451545||a;b",
                 "Last|2.25|2459247|0000|",
             }));
}

QTEST_MAIN(tst_DeraCsv)
#include "tst_deracsv.moc"
