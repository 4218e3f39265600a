#include "derafixture.h"

#include <QTest>

// Composite fields of parents rebuilt from their child records (code 34).
class tst_DeraComposite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void compose_data();
    void compose();

private:
    std::unique_ptr<deraFixture> m_f;
};

namespace {
// One sub-request over the children (61) of a parent (60), written into the parent's f1.
QString sub(int parent, const QString &rowTemplate, const QString &items, const QString &tail,
            int parentField = 1)
{
    return QStringList{QStringLiteral("61"),
                       QStringLiteral("1"),
                       QStringLiteral("60"),
                       QString::number(parentField),
                       QString::number(parent),
                       rowTemplate,
                       QStringLiteral("-1||,61||+0||:") + items,
                       tail}
        .join(Str::Sep2());
}

const char names[] = "Name||,61||+2";
} // namespace

void tst_DeraComposite::initTestCase()
{
    TestConnection::registerDriver();
}

// Parents (60) with a Composite f1, and an f2 that has no column; children (61) linked to a
// parent by f1, with a name f2, an amount f3, a country f4 (a link to 9), a String f6 and an
// f5 that has no column. Parent 1 has children A, B and C, parent 2 none, parent 3 one.
void tst_DeraComposite::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    omObject *countries = m_f->structure.AddObject(9);
    testStructure::AddField(countries, Enums::FT_String, 1);
    omObject *parents = m_f->structure.AddObject(60);
    testStructure::AddField(parents, Enums::FT_Composite, 1);
    omObject *children = m_f->structure.AddObject(61);
    testStructure::AddLink(children, 1, 60);
    testStructure::AddField(children, Enums::FT_String, 2);
    testStructure::AddField(children, Enums::FT_Number, 3);
    testStructure::AddLink(children, 4, 9);
    testStructure::AddField(children, Enums::FT_String, 6);
    QCOMPARE(m_f->createTables(), QString());
    testStructure::AddField(parents, Enums::FT_Composite, 2);
    testStructure::AddField(children, Enums::FT_String, 5);

    const QStringList one{QStringLiteral("f1")};
    QVERIFY(m_f->insert(QStringLiteral("t9"), one, {"France"}));
    QVERIFY(m_f->insert(QStringLiteral("t9"), one, {"Japan"}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_f->insert(QStringLiteral("t60"), one, {"old"}));
    const QStringList columns{QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                              QStringLiteral("f4"), QStringLiteral("f6")};
    const QVariant none(QVariant::Int);
    QVERIFY(m_f->insert(QStringLiteral("t61"), columns, {1, "A", 2.5, 1, "2.50"}));
    QVERIFY(m_f->insert(QStringLiteral("t61"), columns, {1, "B", 10, none, "1,000"}));
    QVERIFY(m_f->insert(QStringLiteral("t61"), columns, {1, "C", 0.1 + 0.2, 2, "x"}));
    QVERIFY(m_f->insert(QStringLiteral("t61"), columns, {3, "Say \"hi\"", 1, 1, ""}));
}

void tst_DeraComposite::cleanup()
{
    m_f.reset();
}

void tst_DeraComposite::compose_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");
    // The composite text of parents 1, 2 and 3 afterwards, joined by "|".
    QTest::addColumn<QString>("stored");

    const QString name = QString::fromLatin1(names);
    const QStringList done{"34 "};
    QTest::newRow("names joined, the tail trims and ends")
        << sub(1, "[Name], ", name, "[Del(2)].") << done << "A, B, C.|old|old";
    QTest::newRow("empty tail keeps the separator")
        << sub(1, "[Name], ", name, "") << done << "A, B, C, |old|old";
    QTest::newRow("suffix holding ')' reads no number and appends nothing")
        << sub(1, "[Name], ", name, "[Del(2)].)") << done << "A, B, C, |old|old";
    QTest::newRow("negative count trims as much")
        << sub(1, "[Name], ", name, "[Del(-2)]!") << done << "A, B, C!|old|old";
    QTest::newRow("no children: the suffix alone")
        << sub(2, "[Name], ", name, "[Del(2)].") << done << "old|.|old";
    QTest::newRow("no children, no tail: empty")
        << sub(2, "[Name], ", name, "") << done << "old||old";
    QTest::newRow("the id item's name stays")
        << sub(1, "[-1][Name]", name, "") << done << "[-1]A[-1]B[-1]C|old|old";
    QTest::newRow("floating-point values in six significant digits")
        << sub(1, "[V];", "V||,61||+3", "") << done << "2.5;10;0.3;|old|old";
    QTest::newRow("text values unchanged")
        << sub(1, "[V];", "V||,61||+6", "") << done << "2.50;1,000;x;|old|old";
    QTest::newRow("through a link, an empty link gives an empty value")
        << sub(1, "[Name] ([Country]) ", name + "||:Country||,61||+4||.9||+1", "") << done
        << "A (France) B () C (Japan) |old|old";
    QTest::newRow("double quotes stored as composed")
        << sub(3, "<[Name]>", name, "") << done << "old|old|<Say \"hi\">";
    QTest::newRow("parents served in order")
        << sub(1, "[Name]", name, "") + "|||" + sub(3, "[Name]", name, "") << done
        << "ABC|old|Say \"hi\"";
    QTest::newRow("second sub-request of seven fields: the first stays written")
        << sub(1, "[Name]", name, "") + "|||61||;1||;60||;1||;3||;[Name]||;" + name
        << QStringList{"-116 Wrong request format"} << "ABC|old|old";
    QTest::newRow("one-step chain that is not object and field")
        << sub(1, "[Name]", "Name||,61", "") << QStringList{"-116 Wrong request format"}
        << "old|old|old";
    QTest::newRow("longer chain with a step that is not object and field")
        << sub(1, "[C]", "C||,61||+4||.9", "") << QStringList{"-116 Data read error"}
        << "old|old|old";
    QTest::newRow("field the child lacks")
        << sub(1, "[N]", "N||,61||+99", "") << QStringList{"-116 Wrong request format"}
        << "old|old|old";
    QTest::newRow("parent field the model lacks")
        << sub(1, "[Name]", name, "", 99) << QStringList{"-116 Wrong request format"}
        << "old|old|old";
    QTest::newRow("a read that fails keeps the old text; the next parent is rebuilt")
        << sub(1, "[N]", "N||,61||+5", "") + "|||" + sub(3, "[Name]", name, "")
        << QStringList{"-116 Data read error"} << "old|old|Say \"hi\"";
    QTest::newRow("a write that fails is told; the next parent is rebuilt")
        << sub(1, "[Name]", name, "", 2) + "|||" + sub(3, "[Name]", name, "")
        << QStringList{"-116 Data write error"} << "old|old|Say \"hi\"";
}

void tst_DeraComposite::compose()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QFETCH(QString, stored);
    QStringList got;
    for (const engineAnswer &a : m_f->single(Enums::RC_CompositeFromChildren, payload))
        got << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    QCOMPARE(got, answers);
    QStringList texts;
    for (int parent = 1; parent <= 3; ++parent)
        texts << m_f->connection()
                     .scalar(QStringLiteral("SELECT f1 FROM t60 WHERE f0=%1").arg(parent))
                     .toString();
    QCOMPARE(texts.join(QLatin1Char('|')), stored);
}

QTEST_GUILESS_MAIN(tst_DeraComposite)
#include "tst_deracomposite.moc"
