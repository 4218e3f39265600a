#include "derafixture.h"

#include "core/enums2.h"
#include "engine/fielddisplay.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"

#include <QDate>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

// CSV export chunks (14): rows under the list's filter and order, link columns, the id column,
// refused requests, chunks that follow one another, and a file written from the chunks that
// imports back unchanged.
class tst_DeraCsvExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chunks_data();
    void chunks();
    void refused_data();
    void refused();
    void chunksFollowOneAnother();
    void longList_data();
    void longList();
    void roundTrip_data();
    void roundTrip();

private:
    QStringList rows(const QString &sql) const { return m_f->rows(sql); }

    std::unique_ptr<deraFixture> m_f;
};

namespace {
QString written(const QList<engineAnswer> &answers)
{
    return deraFixture::written(answers).join(QStringLiteral(" / "));
}

QString request(const QString &table, const QString &columns, const QString &filter,
                const QString &sort, const QString &limit, const QString &offset)
{
    return QStringList{QStringLiteral("out.csv"), table, columns, filter, sort, limit, offset}.join(
        Str::Sep2());
}

// Goods: the id, the name, the maker's name and the maker's country's name, and the text.
const char goodsColumns[] = "5||.0||:5||.1||:5||.3||,7||.1||:5||.3||,7||.3||,9||.1||:5||.11";
const char byName[] = "0:1:ASC";

} // namespace

void tst_DeraCsvExport::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_DeraCsvExport::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
}

void tst_DeraCsvExport::cleanup()
{
    m_f.reset();
}

void tst_DeraCsvExport::chunks_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    const QString t5 = QStringLiteral("t5");
    QTest::newRow("first chunk by name")
        << request(t5, goodsColumns, QString(), byName, "3", "0")
        << "14 out.csv||;Apple||:Acme||:France||:He said \"\"hi\"\" / "
           "Apricot||:Zenith||:Japan||: / Banana||:||:||:";
    QTest::newRow("chunk in the middle, empty and missing links")
        << request(t5, goodsColumns, QString(), byName, "3", "2")
        << "14 out.csv||;Banana||:||:||: / Cherry||:||:||: / Fig||:||:||:";
    QTest::newRow("link to a record whose own link is empty")
        << request(t5, goodsColumns, QString(), byName, "1", "6")
        << "14 out.csv||;Say \"\"yes\"\"||:Bolt||:||:";
    QTest::newRow("filter and order by a linked object's field")
        << request(t5, "5||.0||:5||.1||:5||.3||,7||.1", "2||,2||.>=2;", "0:3:DESC:7:1", "10", "0")
        << "14 out.csv||;Grape||:Zenith / Apricot||:Zenith / Say \"\"yes\"\"||:Bolt / "
           "Fig||: / Cherry||: / Banana||:";
    QTest::newRow("filter that matches nothing")
        << request(t5, goodsColumns, "2||,2||.>=100;", byName, "10", "0") << "14 ";
    QTest::newRow("position past the last record")
        << request(t5, goodsColumns, QString(), byName, "10", "20") << "14 out.csv||;";
    QTest::newRow("id column not first, left out of the rows")
        << request(t5, "5||.2||:5||.0||:5||.3||,7||.2", "2||,2||.<2.5;", byName, "10", "0")
        << "14 out.csv||;1.5||:Paris / 2.25||:Osaka";
    QTest::newRow("without an id column the first column is left out")
        << request(t5, "5||.1||:5||.2", "2||,2||.<2.5;", byName, "10", "0")
        << "14 out.csv||;1.5 / 2.25";
    QTest::newRow("a single step of another object reads the list's table")
        << request(t5, "5||.0||:9||.1", "2||,2||.<2.5;", byName, "10", "0")
        << "14 out.csv||;Apple / Apricot";
    QTest::newRow("link object list through its own key")
        << request(QStringLiteral("t5_7"), "5_7||.0||:5_7||.3||:5_7||.1||,5||.1", QString(),
                   QString(), "10", "0")
        << "14 out.csv||;0.5||:Apple / 0.25||:Apricot / 1||:Cherry";
}

void tst_DeraCsvExport::chunks()
{
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QCOMPARE(written(m_f->single(Enums::RC_ExportCsv, payload))
                 .replace(Str::NewLineCRLF(), QStringLiteral(" / ")),
             answer);
}

void tst_DeraCsvExport::refused_data()
{
    QTest::addColumn<QString>("payload");

    const QString t5 = QStringLiteral("t5");
    QTest::newRow("six fields") << QStringList{"out.csv", "t5", "5||.0", "", "", "10"}.join(
        Str::Sep2());
    QTest::newRow("no column") << request(t5, QString(), QString(), QString(), "10", "0");
    QTest::newRow("columns of empty descriptors")
        << request(t5, "||:||:", QString(), QString(), "10", "0");
    QTest::newRow("descriptor without pieces")
        << request(t5, "5||.0||:||,||,", QString(), QString(), "10", "0");
    QTest::newRow("step without its separator")
        << request(t5, "5||.0||:5||.3||,7-1", QString(), QString(), "10", "0");
    QTest::newRow("field the object lacks")
        << request(t5, "5||.0||:5||.99", QString(), QString(), "10", "0");
    QTest::newRow("field id with a statement")
        << request(t5, "5||.0||:5||.1 FROM t7 --", QString(), QString(), "10", "0");
    QTest::newRow("step object with a statement")
        << request(t5, "5||.0||:5||.3||,7 x||.1", QString(), QString(), "10", "0");
    QTest::newRow("table with a condition")
        << request("t5 WHERE 1=1", "5||.0", QString(), QString(), "10", "0");
    QTest::newRow("count with a statement")
        << request(t5, "5||.0", QString(), QString(), "10; DROP TABLE t5", "0");
    QTest::newRow("position not a number")
        << request(t5, "5||.0", QString(), QString(), "10", "0 UNION SELECT 1");
    QTest::newRow("filter with a condition")
        << request(t5, "5||.0", "2||,2||.>=0 OR 1=1;", QString(), "10", "0");
}

void tst_DeraCsvExport::refused()
{
    QFETCH(QString, payload);
    QCOMPARE(written(m_f->single(Enums::RC_ExportCsv, payload)),
             QStringLiteral("-115 Wrong request format"));
    QCOMPARE(m_f->count(QStringLiteral("t5")), 7);
}

// Chunks that follow one another give the list once, in order: a record added meanwhile
// neither repeats nor pushes out one at the border of two chunks.
void tst_DeraCsvExport::chunksFollowOneAnother()
{
    const QString columns = QStringLiteral("5||.0||:5||.1");
    QStringList names;
    for (int offset = 0; offset < 10; offset += 2) {
        const QList<engineAnswer> got =
            m_f->single(Enums::RC_ExportCsv, request(QStringLiteral("t5"), columns, QString(),
                                                     byName, "2", QString::number(offset)));
        QCOMPARE(got.size(), 1);
        const QString rowsText = got.first().text.section(Str::Sep2(), 1);
        if (!rowsText.isEmpty())
            names << rowsText.split(Str::NewLineCRLF());
        if (offset == 2)
            QVERIFY(m_f->insert(QStringLiteral("t5"), {QStringLiteral("f1")}, {"Aardvark"}));
    }
    QCOMPARE(names, (QStringList{"Apple", "Apricot", "Banana", "Cherry", "Fig", "Grape",
                                 "Say \"\"yes\"\""}));

    // A new export, or any other request in between, reads the list again.
    const QString first = request(QStringLiteral("t5"), columns, QString(), byName, "2", "0");
    const QString second = request(QStringLiteral("t5"), columns, QString(), byName, "2", "2");
    QCOMPARE(m_f->single(Enums::RC_ExportCsv, first).first().text,
             QStringLiteral("out.csv||;Aardvark\r\nApple"));
    m_f->single(Enums::RC_Tags, QStringLiteral("x;5;4"));
    QVERIFY(m_f->exec(QStringLiteral("DELETE FROM t5 WHERE f1 = 'Apricot'")));
    QCOMPARE(m_f->single(Enums::RC_ExportCsv, second).first().text,
             QStringLiteral("out.csv||;Banana\r\nCherry"));
}

// A list longer than the rows read ahead at a time: every record once, in order, with its
// linked value; a record deleted while the list is exported is left out, nothing repeats.
// The records are stored in the list's order, or scattered through the table.
void tst_DeraCsvExport::longList_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("stored in the list's order") << 1;
    QTest::newRow("scattered through the table") << 7919;
}

void tst_DeraCsvExport::longList()
{
    QFETCH(int, step);
    QSqlDatabase db = m_f->connection().db();
    QVERIFY(db.transaction());
    for (int i = 0; i < 2500; ++i) {
        const int n = i * step % 2500;
        QVERIFY(m_f->insert(QStringLiteral("t5"), {QStringLiteral("f1"), QStringLiteral("f3")},
                            {QStringLiteral("n%1").arg(n, 4, 10, QLatin1Char('0')), 1 + n % 3}));
    }
    QVERIFY(db.commit());
    QStringList names;
    int chunks = 0;
    for (int offset = 0;; offset += 10, ++chunks) {
        const QList<engineAnswer> got = m_f->single(
            Enums::RC_ExportCsv, request(QStringLiteral("t5"), "5||.0||:5||.1||:5||.3||,7||.1",
                                         "1||,1||.n*", byName, "10", QString::number(offset)));
        QCOMPARE(got.size(), 1);
        const QString rowsText = got.first().text.section(Str::Sep2(), 1);
        if (rowsText.isEmpty())
            break;
        names << rowsText.split(Str::NewLineCRLF());
        if (offset == 500)
            QVERIFY(m_f->exec(QStringLiteral("DELETE FROM t5 WHERE f1 IN ('n1500', 'n2000')")));
    }
    QCOMPARE(chunks, 250);
    QCOMPARE(names.size(), 2498);
    QCOMPARE(names.first(), QStringLiteral("n0000||:Acme"));
    QCOMPARE(names.at(999), QStringLiteral("n0999||:Acme"));
    QCOMPARE(names.at(1000), QStringLiteral("n1000||:Zenith"));
    QCOMPARE(names.at(1500), QStringLiteral("n1501||:Zenith"));
    QCOMPARE(names.last(), QStringLiteral("n2499||:Acme"));
    QCOMPARE(names.removeDuplicates(), 0);
}

void tst_DeraCsvExport::roundTrip_data()
{
    QTest::addColumn<bool>("groupSeparators");
    QTest::newRow("as the object window writes") << false;
    QTest::newRow("thousands grouped") << true;
}

// Objects 30 and 31 have the same fields: those of a CSV file, two Calculations (a number and
// a date), and links to objects shown by a String, a Number, a Date, a Time, a Switch and a
// Calculation. A file written from the chunks of 30, each value shown as the object window
// shows it, imports into the empty 31 with every value equal and no linked record made again.
void tst_DeraCsvExport::roundTrip()
{
    QFETCH(bool, groupSeparators);
    // Thousands are grouped with a blank in this locale.
    usefulFunctions useful(nullptr, QLocale(QLocale::French, QLocale::France));
    useful.SetDateFormat(QStringLiteral("dd.MM.yyyy"));

    // The linked objects, by the type of the field they are shown by, with two records each.
    struct shownBy
    {
        int objectId;
        Enums::FieldType type;
        QVariantList values;
    };
    const QList<shownBy> linked = {
        {40, Enums::FT_Number, {1234.5, 2}},        {41, Enums::FT_Date, {2459247, 2459000}},
        {42, Enums::FT_Time, {"0905", "1730"}},     {43, Enums::FT_Switch, {"A", "B"}},
        {44, Enums::FT_Calculation, {7.25, -1500}},
    };
    for (const shownBy &one : linked) {
        omObject *object = m_f->structure.AddObject(one.objectId);
        omField *shown = testStructure::AddField(object, one.type, 1);
        if (one.type == Enums::FT_Number)
            static_cast<omNumberField *>(shown)->decimals = 2;
        if (one.type == Enums::FT_Calculation)
            static_cast<omCalcField *>(shown)->decimals = 2;
    }
    for (const int id : {30, 31}) {
        omObject *object = m_f->structure.AddCsvObject(id, false);
        static_cast<omCalcField *>(testStructure::AddField(object, Enums::FT_Calculation, 10))
            ->decimals = 2;
        static_cast<omCalcField *>(testStructure::AddField(object, Enums::FT_Calculation, 11))
            ->resultType = Enums2::CR_Date;
        for (int i = 0; i < linked.size(); ++i)
            testStructure::AddLink(object, 12 + i, linked.at(i).objectId);
    }
    QCOMPARE(m_f->createTables(), QString());
    for (const shownBy &one : linked) {
        for (const QVariant &value : one.values)
            QVERIFY(m_f->insert(QStringLiteral("t%1").arg(one.objectId), {"f1"}, {value}));
    }

    const QStringList columns = {"f1",  "f2",  "f3",  "f4",  "f5",  "f6",  "f7", "f8",
                                 "f10", "f11", "f12", "f13", "f14", "f15", "f16"};
    const QList<QVariantList> records = {
        {"Plain", 1.5, 2459247, "0905", "#red##blue#", 2, "one line", "A", 1234.5, 2459247, 1, 1, 1,
         1, 1},
        {"Quote \"in\"; semi", -1234.5, 0, "1730", "#green#", -1, "two\nlines", "", -0.5, 0, 2, 2,
         2, 2, 2},
        {"", 0, 2451545, "0000", "", 1, "\"quoted\"", "B", 0, 2451545, -1, -1, -1, -1, -1},
        {"Thousands", 1234567.25, 2459000, "", "#red#", 3, "a;b", "C", 1000000, 2459000, 1, 2, 1, 2,
         2},
    };
    for (const QVariantList &record : records)
        QVERIFY(m_f->insert(QStringLiteral("t30"), columns, record));

    // The columns the object window asks for: its own fields, and for a link the field its
    // object is shown by.
    const omObject *source = m_f->structure.FindObj(30);
    QStringList descriptors{QStringLiteral("30||.0")};
    QList<omField *> shownFields;
    QStringList header;
    for (omField *field : source->fields) {
        QString descriptor = QStringLiteral("30||.%1").arg(field->id);
        if (field->type == Enums::FT_Object)
            descriptor +=
                QStringLiteral("||,%1||.1").arg(static_cast<omObjLinkField *>(field)->objectId);
        descriptors << descriptor;
        shownFields << field;
        header << field->PrefixedName();
    }

    // The file: the header, then per row its cells shown as the window shows them, quoted when
    // they hold the separator, a line feed or a double quote (already doubled by the engine),
    // each line ended by CR LF.
    QByteArray file = header.join(QLatin1Char(';')).toUtf8() + "\r\n";
    for (int offset = 0;; offset += 3) {
        const QList<engineAnswer> got = m_f->single(
            Enums::RC_ExportCsv, request("t30", descriptors.join(Str::Sep3()), QString(), QString(),
                                         "3", QString::number(offset)));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().code, int(Enums::RC_ExportCsv));
        const QString rowsText = got.first().text.section(Str::Sep2(), 1);
        if (rowsText.isEmpty())
            break;
        for (const QString &row : rowsText.split(Str::NewLineCRLF())) {
            const QStringList cells = row.split(Str::Sep3());
            QCOMPARE(cells.size(), shownFields.size());
            QStringList out;
            for (int c = 0; c < cells.size(); ++c) {
                const QString text =
                    fieldDisplay::Format(&m_f->structure, cells.at(c), source, shownFields.at(c),
                                         false, !groupSeparators);
                const bool quote = text.contains(QLatin1Char(';')) ||
                                   text.contains(QLatin1Char('\n')) ||
                                   text.contains(QLatin1Char('"'));
                out << (quote ? QLatin1Char('"') + text + QLatin1Char('"') : text);
            }
            file += out.join(QLatin1Char(';')).toUtf8() + "\r\n";
        }
    }
    const QString grouped = QLatin1Char('1') + useful.SystemLocale().groupSeparator() + "234,50";
    QCOMPARE(file.contains(grouped.toUtf8()), groupSeparators);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    const QString import = QStringList{"31", "t31", "-1", "UTF-8", ";", path}.join(Str::Sep2());
    QCOMPARE(written(m_f->batch(Enums::RC_ImportCsv, import)), QStringLiteral("13 13"));
    const QString select = QStringLiteral("SELECT %1 FROM %2 ORDER BY f0");
    const QString typed = QStringLiteral("typeof(%1) || ':' || ifnull(%1, '')");
    QStringList both;
    for (const QString &column : columns)
        both << typed.arg(column);
    QCOMPARE(rows(select.arg(both.join(QStringLiteral(", ")), "t31")),
             rows(select.arg(both.join(QStringLiteral(", ")), "t30")));
    QCOMPARE(m_f->count(QStringLiteral("t7")), 3);
    for (const shownBy &one : linked)
        QCOMPARE(m_f->count(QStringLiteral("t%1").arg(one.objectId)), 2);
}

QTEST_MAIN(tst_DeraCsvExport)
#include "tst_deracsvexport.moc"
