#include "derafixture.h"

#include <QTest>

// Walking a batch: one answer per batch in request order, the record carried from a page to
// the detail after it, failures answered under the negative code, and the detail page.
class tst_DeraBatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void batchAnswers_data();
    void batchAnswers();
    void detailPage_data();
    void detailPage();
    void singleCodesOutsideTheTableAreIgnored();
    void nestedRequestLeavesTheBatchAlone();

private:
    std::unique_ptr<deraFixture> m_f;
};

namespace {
// Answers written "code text", one item each.
QStringList written(const QList<engineAnswer> &answers)
{
    QStringList items;
    for (const engineAnswer &a : answers)
        items << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    return items;
}

QString list(const QString &filter, const QString &paging = QString())
{
    return QStringList{QStringLiteral("5"),
                       QStringLiteral("L"),
                       QStringLiteral("t5"),
                       QStringLiteral("5||.0||:5||.1"),
                       filter,
                       paging,
                       QStringLiteral("0:1:ASC")}
        .join(Str::Sep2());
}

QString detail(const QString &id, const QString &columns = QStringLiteral("5||.0||:5||.1"))
{
    return QStringList{QStringLiteral("5"), QStringLiteral("D"), id, columns}.join(Str::Sep2());
}

QString batchOf(const QStringList &requests)
{
    return requests.join(Str::Sep1());
}

// Banana, Cherry and Say "yes" cost 5 or more: the page of this filter starts with Banana.
const char dearPage[] = "L||;7||;3||;1||;3||,Banana||:4||,Cherry||:5||,Say \"yes\"";
const char dear[] = "2||,2||.>=5;";
} // namespace

void tst_DeraBatch::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_DeraBatch::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
}

void tst_DeraBatch::cleanup()
{
    m_f.reset();
}

void tst_DeraBatch::batchAnswers_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");

    const QString page = QString::fromUtf8(dearPage);
    const QString filter = QString::fromLatin1(dear);
    QTest::newRow("only separators") << QStringLiteral("||||||||||||") << QStringList{"4 "};
    QTest::newRow("one request, no separators")
        << detail(QStringLiteral("3")) << QStringList{"4 D||;3||,Banana"};
    QTest::newRow("list, then detail of the selected record")
        << batchOf({list(filter), detail(QString())})
        << QStringList{QStringLiteral("4 %1|||D||;3||,Banana").arg(page)};
    QTest::newRow("detail id -1 takes the selected record")
        << batchOf({list(filter), detail(QStringLiteral("-1"))})
        << QStringList{QStringLiteral("4 %1|||D||;3||,Banana").arg(page)};
    QTest::newRow("an explicit detail id wins")
        << batchOf({list(filter), detail(QStringLiteral("4"))})
        << QStringList{QStringLiteral("4 %1|||D||;4||,Cherry").arg(page)};
    QTest::newRow("empty page, then detail of no record")
        << batchOf({list(QStringLiteral("1||,1||.ZZZ")), detail(QString())})
        << QStringList{"4 L||;7||;0||;1||;|||"};
    QTest::newRow("a failed page keeps its place")
        << batchOf({list(filter), list(filter, QStringLiteral("0||,0")), detail(QString())})
        << QStringList{"-4 Wrong request format",
                       QStringLiteral("4 %1||||||D||;3||,Banana").arg(page)};
    QTest::newRow("second request with an object id that is no number")
        << batchOf({detail(QStringLiteral("3")), QStringLiteral("x||;D||;1||;5||.0")})
        << QStringList{"-4 Object not found"};
    QTest::newRow("request of one field")
        << QStringLiteral("5") << QStringList{"-4 Wrong request format"};
    QTest::newRow("list of six fields")
        << QStringLiteral("5||;L||;t5||;5||.0||;||;") << QStringList{"-4 Wrong request format"};
    QTest::newRow("detail of five fields") << detail(QStringLiteral("1")) + QStringLiteral("||;x")
                                           << QStringList{"-4 Wrong request format"};
    QTest::newRow("view code outside the table")
        << QStringLiteral("5||;X||;t5||;5||.0||;||;||;") << QStringList{"-4 Wrong request format"};
    QTest::newRow("table the model does not have")
        << QStringLiteral("5||;L||;t99||;99||.0||;||;||;")
        << QStringList{"-4 Wrong request format", "4 "};
    QTest::newRow("sub-list view code is echoed")
        << QStringLiteral("5||;SL.7||;t5||;5||.0||;102||,2||.-1||;||;")
        << QStringList{"4 SL.7||;7||;1||;1||;2"};
}

void tst_DeraBatch::batchAnswers()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QCOMPARE(written(m_f->batch(Enums::RC_List, payload)), answers);
}

void tst_DeraBatch::detailPage_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("record id and two fields")
        << "2"
        << "5||.0||:5||.1||:5||.2" << QStringList{"4 D||;2||,Apricot||,2.25"};
    QTest::newRow("four double quotes come back as two") << "8"
                                                         << "5||.1" << QStringList{"4 D||;x\"\"y"};
    QTest::newRow("chained column, empty first link")
        << "3"
        << "5||.0||:5||.3||,7||.1" << QStringList{"4 D||;3||,"};
    QTest::newRow("chained column, two links")
        << "2"
        << "5||.3||,7||.3||,9||.1" << QStringList{"4 D||;Japan"};
    QTest::newRow("deleted record") << "99"
                                    << "5||.0||:5||.1" << QStringList{"4 D||;||,"};
    QTest::newRow("direct column of another object") << "2"
                                                     << "7||.1" << QStringList{"4 D||;Zenith"};
    QTest::newRow("chain step of one part")
        << "2"
        << "5||.3||,7" << QStringList{"-4 Wrong request format", "4 "};
    QTest::newRow("column empty after splitting")
        << "2"
        << "5||.0||:||," << QStringList{"-4 Data read error", "4 "};
}

void tst_DeraBatch::detailPage()
{
    QFETCH(QString, id);
    QFETCH(QString, columns);
    QFETCH(QStringList, answers);
    QVERIFY(m_f->insert(QStringLiteral("t5"), {QStringLiteral("f0"), QStringLiteral("f1")},
                        {8, QStringLiteral("x\"\"\"\"y")}));
    QCOMPARE(written(m_f->batch(Enums::RC_List, detail(id, columns))), answers);
}

void tst_DeraBatch::singleCodesOutsideTheTableAreIgnored()
{
    for (const int code : {7, 12, 19, 20, 21, 22, 23}) {
        QVERIFY2(m_f->single(Enums::RCode(code), QStringLiteral("5||;1")).isEmpty(),
                 qPrintable(QString::number(code)));
    }
}

// A request served while another batch waits (a message box runs its own event loop) must
// not change the record that batch carries.
void tst_DeraBatch::nestedRequestLeavesTheBatchAlone()
{
    QList<engineAnswer> inner;
    bool nested = false;
    const requestEngine::Responder respond = [&](int code, const QByteArray &data, int) {
        if (code == -Enums::RC_List && !nested) {
            nested = true;
            m_f->engine.RunBatch(Enums::RC_List, {list(QStringLiteral("1||,1||.CHERRY"))},
                                 [&](int c, const QByteArray &d, int) {
                                     inner << engineAnswer{c, QString::fromUtf8(d)};
                                 });
        }
        m_f->answers << engineAnswer{code, QString::fromUtf8(data)};
    };
    m_f->answers.clear();
    m_f->engine.RunBatch(Enums::RC_List,
                         {list(QString::fromLatin1(dear)),
                          list(QString::fromLatin1(dear), QStringLiteral("0||,0")),
                          detail(QString())},
                         respond);
    QCOMPARE(written(inner), QStringList{"4 L||;7||;1||;1||;4||,Cherry"});
    QCOMPARE(written(m_f->answers).last(),
             QStringLiteral("4 %1||||||D||;3||,Banana").arg(QString::fromUtf8(dearPage)));
}

QTEST_GUILESS_MAIN(tst_DeraBatch)
#include "tst_derabatch.moc"
