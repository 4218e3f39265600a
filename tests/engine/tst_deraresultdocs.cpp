#include "resultfixture.h"

#include "formulas/usefulfunctions.h"

#include <QTest>

// The columns of a result form as tagged value lists for office documents: every record that
// passes the filter (29), or those its post-conditions keep (33), and the failures of both.
class tst_DeraResultDocs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void failures_data();
    void failures();
    void namesPastTheCells_data();
    void namesPastTheCells();

private:
    QList<engineAnswer> serve(int code, const QString &postCondition,
                              const QString &columns = QString(),
                              const QString &operandNames = QString(),
                              const QString &filter = QString());

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<deraFixture> m_f;
    omFormRes *m_form = nullptr;
    omFormResResFieldCalc *m_calc = nullptr;
    QString m_resultTags;
    QString m_period;
    int m_fieldCount = 0;
};

using namespace resultShop;

namespace {
constexpr int FormId = 70;

// The id (not answered), the name, the region through a link, an item without a tag and one
// without a path (both ignored).
const char columns[] = "id||,1||+0||:Name||,1||+1||:Region||,1||+3||.3||+1||:||,1||+2||:Lim||,";

QStringList written(const QList<engineAnswer> &answers)
{
    QStringList items;
    for (const engineAnswer &a : answers)
        items << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    return items;
}
} // namespace

void tst_DeraResultDocs::initTestCase()
{
    TestConnection::registerDriver();
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
}

// R sums the sales, S the visits of the client's contracts, P doubles R.
void tst_DeraResultDocs::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(build(*m_f));
    m_form = addForm(m_f->structure, FormId, Clients, Enums::FRT_ForPeriod);
    omFormResResField *r = addColumn(m_form, QStringLiteral("R"), 1);
    r->periodType = Enums::CP_UntilEnd;
    m_calc = addCalc(r, Sales, 1, 2, QString(), QStringLiteral("[Day]"));
    addCalc(addColumn(m_form, QStringLiteral("S"), 1), Visits, 3, 2);
    addPostCalc(m_form, QStringLiteral("P"), QStringLiteral("[R]*2"), 1);
    m_resultTags = QStringLiteral("TR,TS,TP");
    m_period = QStringLiteral("%1:%2").arg(Day).arg(Day + 500);
    m_fieldCount = 0;
}

void tst_DeraResultDocs::cleanup()
{
    m_f.reset();
}

QList<engineAnswer> tst_DeraResultDocs::serve(int code, const QString &postCondition,
                                              const QString &columnList,
                                              const QString &operandNames, const QString &filter)
{
    m_form->postCondition = postCondition;
    QStringList fields{
        QString::number(FormId),
        columnList.isEmpty() ? QString::fromLatin1(columns) : columnList,
        m_resultTags,
        operandNames.isEmpty()
            ? QStringLiteral("f0||:Name||:Region||:R||:S||:P")
            : QStringLiteral("f0||:Name||:Region||:%1||:R||:S||:P").arg(operandNames),
        filter,
        QStringLiteral("1:0:ASC"),
        QString(),
        m_period,
        operandNames};
    if (code == 29)
        fields.removeLast();
    if (m_fieldCount > 0)
        fields = fields.mid(0, m_fieldCount);
    return m_f->single(Enums::RCode(code), fields.join(Str::Sep2()));
}

void tst_DeraResultDocs::answers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("postCondition");
    QTest::addColumn<QString>("operandNames");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("answer");

    const QString every = QStringLiteral("Name||,Ann||.Bob||.Cid||.Dan||:"
                                         "Region||,North||.South||.||.||:"
                                         "TR||,16.9||.8.4||.||.||:"
                                         "TS||,3.5||.4.0||.||.||:"
                                         "TP||,33.8||.16.8||.||.");
    QTest::newRow("every record; no sum, no value")
        << 29 << QString() << QString() << QString() << "29 " + every;
    QTest::newRow("filter matching nothing") << 29 << QString() << QString() << "1||,1||.ZZZ"
                                             << "29 Name||,||:Region||,||:TR||,||:TS||,||:TP||,";
    QTest::newRow("post-condition on a result column")
        << 33 << "[R]>10" << QString() << QString()
        << "33 Name||,Ann||:Region||,North||:TR||,16.9||:TS||,3.5||:TP||,33.8";
    QTest::newRow("post-condition on a final calculation; no value is 0")
        << 33 << "[P]<20" << QString() << QString()
        << "33 Name||,Bob||.Cid||.Dan||:Region||,South||.||.||:TR||,8.4||.||.||:"
           "TS||,4.0||.||.||:TP||,16.8||.||.";
    QTest::newRow("final calculation against a named value is not applied")
        << 33 << "[P]>[R]" << QString() << QString() << "33 " + every;
    QTest::newRow("result column against an operand column, which is not answered")
        << 33 << "[R]<[Lim]"
        << "Lim" << QString()
        << "33 Name||,Ann||.Bob||:Region||,North||.South||:TR||,16.9||.8.4||:"
           "TS||,3.5||.4.0||:TP||,33.8||.16.8";
}

void tst_DeraResultDocs::answers()
{
    QFETCH(int, code);
    QFETCH(QString, postCondition);
    QFETCH(QString, operandNames);
    QFETCH(QString, filter);
    QFETCH(QString, answer);
    QString list = QString::fromLatin1(columns);
    if (!operandNames.isEmpty())
        list += QStringLiteral("||:Lim||,1||+2");
    QCOMPARE(written(serve(code, postCondition, list, operandNames, filter)), QStringList{answer});
}

void tst_DeraResultDocs::failures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("answer");

    const QString format = QStringLiteral("-112 Wrong request format");
    const QString conditions = QStringLiteral("-112 Wrong conditions");
    const QString results = QStringLiteral("-112 Wrong conditions (Result fields)");
    QTest::newRow("29, two result tags for three columns") << 29 << "two tags" << format;
    QTest::newRow("33, two result tags for three columns") << 33 << "two tags" << format;
    QTest::newRow("29, seven fields") << 29 << "7 fields" << format;
    QTest::newRow("33, eight fields") << 33 << "8 fields" << format;
    QTest::newRow("29, not a result form") << 29 << "list form" << format;
    QTest::newRow("29, one-step path of one part") << 29 << "one part"
                                                   << "-112 -112";
    QTest::newRow("29, path step of one part") << 29 << "bad step"
                                               << "-29 Data read error";
    QTest::newRow("33, path step of one part") << 33 << "bad step"
                                               << "-33 Data read error";
    QTest::newRow("29, missing source object") << 29 << "no source" << conditions;
    QTest::newRow("33, missing source object") << 33 << "no source" << results;
    QTest::newRow("29, missing link field") << 29 << "no link" << results;
    QTest::newRow("29, unknown operand") << 29 << "no operand" << conditions;
    QTest::newRow("29, bad period") << 29 << "bad period" << conditions;
    QTest::newRow("29, failed sum") << 29 << "no table"
                                    << "-112 Database operation failed";
    QTest::newRow("29, unknown formula operand") << 29 << "no formula operand"
                                                 << "-29 Wrong conditions (Final calculations)";
    QTest::newRow("33, unknown formula operand") << 33 << "no formula operand" << conditions;
    QTest::newRow("33, unknown post-condition column") << 33 << "no column" << conditions;
    QTest::newRow("33, value naming no operand column") << 33 << "no value column" << conditions;
}

// A failure is answered once, under -112 or, where a message box tells it, under the negative
// code; nothing follows it.
void tst_DeraResultDocs::failures()
{
    QFETCH(int, code);
    QFETCH(QString, setup);
    QFETCH(QString, answer);
    QString list;
    QString postCondition = QStringLiteral("[R]>1");
    if (setup == QLatin1String("two tags"))
        m_resultTags = QStringLiteral("TR,,TS");
    else if (setup == QLatin1String("7 fields"))
        m_fieldCount = 7;
    else if (setup == QLatin1String("8 fields"))
        m_fieldCount = 8;
    else if (setup == QLatin1String("list form"))
        m_form->id = 72;
    else if (setup == QLatin1String("one part"))
        list = QStringLiteral("Name||,1");
    else if (setup == QLatin1String("bad step"))
        list = QStringLiteral("Region||,1||+3||.3");
    else if (setup == QLatin1String("no source"))
        m_calc->objectId = 99;
    else if (setup == QLatin1String("no link"))
        m_calc->linkFieldId = 99;
    else if (setup == QLatin1String("no operand"))
        m_calc->condition = QStringLiteral("[Nope]=1");
    else if (setup == QLatin1String("bad period"))
        m_period = QStringLiteral("1");
    else if (setup == QLatin1String("no table"))
        QVERIFY(m_f->exec(QStringLiteral("DROP TABLE t2")));
    else if (setup == QLatin1String("no formula operand"))
        m_form->postCalcs.first()->formula = QStringLiteral("[Nope]*2");
    else if (setup == QLatin1String("no column"))
        postCondition = QStringLiteral("[Nope]>1");
    else if (setup == QLatin1String("no value column"))
        postCondition = QStringLiteral("[R]>[Nope]");
    if (setup == QLatin1String("list form"))
        m_f->structure.AddForm(new omFormLink(FormId, QStringLiteral("List"), Clients));
    QCOMPARE(written(serve(code, postCondition, list)), QStringList{answer});
}

void tst_DeraResultDocs::namesPastTheCells_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("answer");

    QTest::newRow("29") << 29 << "-29 Wrong conditions (Final calculations)";
    QTest::newRow("33") << 33 << "-112 Wrong conditions";
}

// The names name one cell more than the columns make, an operand column the list lacks: the
// last name, P, names no cell, and the final calculation has nowhere to go.
void tst_DeraResultDocs::namesPastTheCells()
{
    QFETCH(int, code);
    QFETCH(QString, answer);
    QCOMPARE(written(serve(code, QStringLiteral("[R]>1"), QString(), QStringLiteral("Lim"))),
             QStringList{answer});
}

QTEST_GUILESS_MAIN(tst_DeraResultDocs)
#include "tst_deraresultdocs.moc"
