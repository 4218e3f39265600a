#include "resultfixture.h"

#include "formulas/usefulfunctions.h"

#include <QTest>

// The sums of result columns over the same linked records are made in one pass; they are exact,
// so the pass gives the answers that a pass per column gives, whatever order the records come
// in, on values whose floating-point sum depends on that order.
class tst_DeraResultSums : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneScanEqualsScanPerColumn_data();
    void oneScanEqualsScanPerColumn();

private:
    // The page's answer fields for the form; its cells "id|name|columns..." per row.
    QStringList page(int formId, const QString &names, QStringList *rows);

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<deraFixture> m_f;
};

using namespace resultShop;

namespace {
constexpr int Merged = 60;
constexpr int OnlyT = 61;
constexpr int OnlyAll = 62;

// Column `index` of every row.
QStringList columnOf(const QStringList &rows, int index)
{
    QStringList cells;
    for (const QString &row : rows)
        cells << row.split(QLatin1Char('|')).value(index);
    return cells;
}
} // namespace

void tst_DeraResultSums::initTestCase()
{
    TestConnection::registerDriver();
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
}

void tst_DeraResultSums::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(build(*m_f));
}

void tst_DeraResultSums::cleanup()
{
    m_f.reset();
}

QStringList tst_DeraResultSums::page(int formId, const QString &names, QStringList *rows)
{
    const QList<engineAnswer> answers = m_f->batch(
        Enums::RC_Result,
        QStringList{QStringLiteral("1"), QString::number(formId), QStringLiteral("1||.0||:1||.1"),
                    names, QString(), QStringLiteral("10||,0"), QStringLiteral("1:0:ASC"),
                    QString(), QString(), QString()}
            .join(Str::Sep2()));
    if (answers.size() != 1 || answers.first().code != Enums::RC_Result)
        return {};
    const QStringList fields = answers.first().text.split(Str::Sep2());
    rows->clear();
    const QStringList lines = fields.value(3).split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        *rows << line.split(Str::Sep4()).join(QLatin1Char('|'));
    return fields;
}

void tst_DeraResultSums::oneScanEqualsScanPerColumn_data()
{
    QTest::addColumn<QVariantList>("amounts");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("moreClients");
    QTest::addColumn<bool>("finalTotal");
    QTest::addColumn<QString>("expected");

    // Added one after the other, 0.55.
    const QVariantList between{1e15, 0.3, -1e15, 0.3};
    // Added one after the other, -0.864197493.
    QVariantList negative;
    for (int i = 0; i < 7; ++i)
        negative << -0.123456789;
    negative << 1e-9 << 1e-9 << 1e-9 << 5e8 << -5e8;

    QTest::newRow("small values between large ones")
        << between << 1 << 2 << 0 << false << QStringLiteral("0.60");
    QTest::newRow("negative values of many decimals")
        << negative << 1 << 9 << 0 << false << QStringLiteral("-0.864197520");
    // Added one after the other, 2999.99999999837.
    QTest::newRow("many tenths") << QVariantList{0.1} << 30000 << 11 << 0 << false
                                 << QStringLiteral("3000.00000000000");
    // The totals then come from a pass over every client, more than a list of ids can hold.
    QTest::newRow("totals over many clients")
        << between << 1 << 2 << 1200 << true << QStringLiteral("0.60");
    QTest::newRow("many tenths, totals over many clients")
        << QVariantList{0.1} << 30000 << 11 << 1200 << true << QStringLiteral("3000.00000000000");
}

void tst_DeraResultSums::oneScanEqualsScanPerColumn()
{
    QFETCH(QVariantList, amounts);
    QFETCH(int, repeat);
    QFETCH(int, decimals);
    QFETCH(int, moreClients);
    QFETCH(bool, finalTotal);
    QFETCH(QString, expected);

    QVERIFY(m_f->exec(QStringLiteral("BEGIN")));
    QVERIFY(m_f->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM n WHERE i < %1) INSERT INTO t1 (f1, f2) "
                                     "SELECT printf('Z%05d', i), 0 FROM n WHERE i <= %1")
                          .arg(moreClients)));
    // Ann's sales of kind T; the other clients' sales and the extra clients' are summed too.
    for (int r = 0; r < repeat; ++r) {
        for (const QVariant &amount : qAsConst(amounts))
            QVERIFY(m_f->insert(QStringLiteral("t2"),
                                {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                                 QStringLiteral("f4")},
                                {1, amount, Day + 100, QStringLiteral("T")}));
    }
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO t2 (f1, f2, f3, f4) SELECT f0, f0 / 7.0, %1, "
                                     "'T' FROM t1 WHERE f0 > 4 AND f0 % 3 = 0")
                          .arg(Day)));
    QVERIFY(m_f->exec(QStringLiteral("COMMIT")));

    const auto form = [&](int id, bool t, bool all) {
        omFormRes *result = addForm(m_f->structure, id, Clients);
        if (t)
            addCalc(addColumn(result, QStringLiteral("T"), decimals, Enums::TV_Bottom), Sales, 1, 2,
                    QStringLiteral("[Kind]=T"));
        if (all)
            addCalc(addColumn(result, QStringLiteral("All"), decimals, Enums::TV_Bottom), Sales, 1,
                    2);
        if (finalTotal)
            addPostCalc(result, QStringLiteral("D"), QStringLiteral("2*3"), 0, Enums::TV_Bottom);
    };
    form(Merged, true, true);
    form(OnlyT, true, false);
    form(OnlyAll, false, true);

    QStringList mergedRows;
    QStringList tRows;
    QStringList allRows;
    const QStringList merged = page(Merged, QStringLiteral("f0||:Name||:T||:All||:D"), &mergedRows);
    const QStringList onlyT = page(OnlyT, QStringLiteral("f0||:Name||:T||:D"), &tRows);
    const QStringList onlyAll = page(OnlyAll, QStringLiteral("f0||:Name||:All||:D"), &allRows);
    QCOMPARE(merged.size(), 7);
    QCOMPARE(onlyT.size(), 7);
    QCOMPARE(onlyAll.size(), 7);

    QCOMPARE(mergedRows.size(), 4 + qMin(moreClients, 6));
    QCOMPARE(mergedRows.first().section(QLatin1Char('|'), 0, 2),
             QStringLiteral("1|Ann|") + expected);
    QCOMPARE(columnOf(mergedRows, 2), columnOf(tRows, 2));
    QCOMPARE(columnOf(mergedRows, 3), columnOf(allRows, 2));

    // The totals: of T, which only Ann's sales and the extra clients' have, and of All.
    const QStringList totals = merged.at(5).split(Str::Comma());
    QCOMPARE(totals.size(), 2);
    if (moreClients == 0)
        QCOMPARE(totals.at(0), expected);
    QCOMPARE(totals.at(0), onlyT.at(5));
    QCOMPARE(totals.at(1), onlyAll.at(5));
    QCOMPARE(merged.at(6), onlyT.at(6));
    if (finalTotal)
        QCOMPARE(merged.at(6), QString::number(6 * (4 + moreClients)));
}

QTEST_MAIN(tst_DeraResultSums)
#include "tst_deraresultsums.moc"
