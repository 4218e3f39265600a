#include "resultfixture.h"

#include "formulas/usefulfunctions.h"

#include <QTest>

// Result pages with post-conditions (28) over 1,300 numbered records, 1,200 of which pass the
// filter: every row the post-conditions keep comes back, whatever the page size, and the totals
// follow the rows kept.
class tst_DeraResultPost : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keptRows_data();
    void keptRows();
    void operandColumnsKeepTheirPlace();

private:
    QList<engineAnswer> page(const QString &names, const QString &columns = QString());

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<deraFixture> m_f;
    omFormRes *m_form = nullptr;
    int m_current = 0;
};

using namespace resultShop;

namespace {
constexpr int Numbers = 10;
constexpr int Parts = 11;
constexpr int FormId = 60;
constexpr int Records = 1300;

QString request(const QStringList &fields)
{
    return fields.join(Str::Sep2());
}
} // namespace

void tst_DeraResultPost::initTestCase()
{
    TestConnection::registerDriver();
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

// Number i (field 1 of object 10) has one part (object 11) of value i % 10. The form sums the
// parts into S and doubles S into P.
void tst_DeraResultPost::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    omObject *numbers = m_f->structure.AddObject(Numbers);
    named(testStructure::AddField(numbers, Enums::FT_Number, 1), QStringLiteral("N"));
    omObject *parts = m_f->structure.AddObject(Parts);
    addLink(parts, 1, Numbers, QStringLiteral("Number"));
    named(testStructure::AddField(parts, Enums::FT_Number, 2), QStringLiteral("V"));
    QCOMPARE(m_f->createTables(), QString());
    QVERIFY(m_f->exec(QStringLiteral("BEGIN")));
    for (int i = 1; i <= Records; ++i) {
        QVERIFY(m_f->insert(QStringLiteral("t10"), {QStringLiteral("f1")}, {i}));
        QVERIFY(m_f->insert(QStringLiteral("t11"), {QStringLiteral("f1"), QStringLiteral("f2")},
                            {i, i % 10}));
    }
    QVERIFY(m_f->exec(QStringLiteral("COMMIT")));

    m_form = addForm(m_f->structure, FormId, Numbers);
    addCalc(addColumn(m_form, QStringLiteral("S"), 0, Enums::TV_Bottom), Parts, 1, 2);
    addPostCalc(m_form, QStringLiteral("P"), QStringLiteral("[S]*2"), 0, Enums::TV_Bottom);
}

void tst_DeraResultPost::cleanup()
{
    m_f.reset();
}

// The column list ends with the operand column of N; the names list has N's name last, as the
// form view sends it.
QList<engineAnswer> tst_DeraResultPost::page(const QString &names, const QString &columns)
{
    return batchNotingRecord(
        *m_f, Enums::RC_ResultPost,
        request({QStringLiteral("10"), QString::number(FormId),
                 columns.isEmpty() ? QStringLiteral("10||.0||:10||.1||:10||.1") : columns,
                 QStringLiteral("N"), names, QStringLiteral("2||,1||.<=1200;"),
                 QStringLiteral("500||,0"), QStringLiteral("1:1:ASC"), QStringLiteral("1:2"),
                 QString(), QString()}),
        &m_current);
}

void tst_DeraResultPost::keptRows_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("usual");
    QTest::addColumn<QString>("sTotal");
    QTest::addColumn<QString>("pTotal");

    QTest::newRow("no post-condition") << "" << 1200 << "720600.00"
                                       << "5400"
                                       << "10800";
    QTest::newRow("result column from 5") << "[S]>=5" << 600 << "361200.00"
                                          << "4200"
                                          << "8400";
    QTest::newRow("≤ 4") << "[S]≤4" << 600 << "359400.00"
                         << "1200"
                         << "2400";
    QTest::newRow("<= 4") << "[S]<=4" << 600 << "359400.00"
                          << "1200"
                          << "2400";
    QTest::newRow("equal") << "[S]=3" << 120 << "71760.00"
                           << "360"
                           << "720";
    QTest::newRow("not equal") << "[S]!=3" << 1080 << "648840.00"
                               << "5040"
                               << "10080";
    QTest::newRow("a value that is no number is 0") << "[S]>abc" << 1080 << "648000.00"
                                                    << "5400"
                                                    << "10800";
    QTest::newRow("final calculation") << "[P]>10" << 480 << "289200.00"
                                       << "3600"
                                       << "7200";
    QTest::newRow("result column against an object field") << "[S]<[N]" << 1191 << "720555.00"
                                                           << "5355"
                                                           << "10710";
    QTest::newRow("two conditions") << "[S]>=5, [P]<16" << 360 << "216360.00"
                                    << "2160"
                                    << "4320";
    QTest::newRow("blanks around the operators") << "[S] >= 5, [P]  < 16" << 360 << "216360.00"
                                                 << "2160"
                                                 << "4320";
    QTest::newRow("contains keeps every row") << "[S]*=5" << 1200 << "720600.00"
                                              << "5400"
                                              << "10800";
}

void tst_DeraResultPost::keptRows()
{
    QFETCH(QString, condition);
    QFETCH(int, kept);
    QFETCH(QString, usual);
    QFETCH(QString, sTotal);
    QFETCH(QString, pTotal);
    m_form->postCondition = condition;

    const QList<engineAnswer> got = page(QStringLiteral("f0||:N||:S||:P||:N"));
    QCOMPARE(got.size(), 1);
    const QStringList fields = got.first().text.split(Str::Sep2());
    QCOMPARE(fields.size(), 7);
    const QStringList rows = fields.at(3).split(Str::Sep3(), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), kept);
    QCOMPARE(fields.at(1), QString::number(kept));
    QCOMPARE(fields.mid(4), (QStringList{usual, sTotal, pTotal}));
    QCOMPARE(fields.mid(0, 3), (QStringList{"1300", QString::number(kept), "1"}));
    // Record 1 is the current record even when it is dropped.
    QCOMPARE(m_current, 1);
    // The operand column is not shown; the others are.
    for (const QString &line : rows) {
        const QStringList cells = line.split(Str::Sep4());
        QCOMPARE(cells.size(), 4);
        const int n = cells.at(1).toInt();
        QCOMPARE(cells.at(0), QString::number(n));
        QCOMPARE(cells.at(2), QString::number(n % 10));
        QCOMPARE(cells.at(3), n % 10 ? QString::number(n % 10 * 2) : QString());
    }
}

// A final calculation over an object field finds it and writes its own cell although the
// names list gives the operand columns' names after the final calculations.
void tst_DeraResultPost::operandColumnsKeepTheirPlace()
{
    addPostCalc(m_form, QStringLiteral("T"), QStringLiteral("[N]+[S]"), 0);
    m_form->postCondition = QStringLiteral("[S]<[N],[T]>=1190");
    const QList<engineAnswer> got = page(QStringLiteral("f0||:N||:S||:P||:T||:N"));
    QCOMPARE(got.size(), 1);
    const QStringList fields = got.first().text.split(Str::Sep2());
    QCOMPARE(fields.value(3).split(Str::Sep3()).mid(0, 3),
             (QStringList{"1185||,1185||,5||,10||,1190", "1186||,1186||,6||,12||,1192",
                          "1187||,1187||,7||,14||,1194"}));
}

QTEST_GUILESS_MAIN(tst_DeraResultPost)
#include "tst_deraresultpost.moc"
