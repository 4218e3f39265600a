#include "model/omformemailcompositefield.h"
#include "model/omformemailnumberfield.h"
#include "model/omformemailtimefield.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

void loadXml(omFormEmailField *field, const char *xml)
{
    QDomDocument doc;
    doc.setContent(QByteArray(xml));
    QDomNode node = doc.documentElement();
    field->Load(&node);
}

} // namespace

class tst_omFormEmailField : public QObject
{
    Q_OBJECT
private slots:
    void createField_data();
    void createField();
    void writing_data();
    void writing();
    void reading_data();
    void reading();
    void xml();
    void copies();
};

void tst_omFormEmailField::createField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("made");
    QTest::newRow("2 Number") << 2 << true;
    QTest::newRow("5 Time") << 5 << true;
    QTest::newRow("9 Composite") << 9 << true;
    QTest::newRow("4 Text") << 4 << false;
    QTest::newRow("24 Calculation") << 24 << false;
    QTest::newRow("-1") << -1 << false;
}

void tst_omFormEmailField::createField()
{
    QFETCH(int, type);
    QFETCH(bool, made);
    std::unique_ptr<omFormEmailField> f(
        omFormEmailField::createField(Enums::FormFieldType(type), 12));
    QCOMPARE(bool(f), made);
    if (!f)
        return;
    QCOMPARE(int(f->type), type);
    QCOMPARE(f->id, 12);
    QVERIFY(f->inList);
    QCOMPARE(f->filter, 0);
    QVERIFY(f->metaObject() != &omFormEmailField::staticMetaObject);
}

void tst_omFormEmailField::writing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("composite listed, no filter") << 9 << true << 0 << R"({"id":3,"l":1,"t":9})";
    QTest::newRow("composite hidden filter") << 9 << false << 2 << R"({"f":2,"id":3,"t":9})";
    QTest::newRow("number keeps no filter") << 2 << true << 1 << R"({"id":3,"l":1,"t":2})";
    QTest::newRow("time not listed") << 5 << false << 1 << R"({"id":3,"t":5})";
}

void tst_omFormEmailField::writing()
{
    QFETCH(int, type);
    QFETCH(bool, inList);
    QFETCH(int, filter);
    QFETCH(QString, expected);
    std::unique_ptr<omFormEmailField> f(
        omFormEmailField::createField(Enums::FormFieldType(type), 3));
    f->inList = inList;
    f->filter = filter;
    QCOMPARE(f->ToJsonObject(), QJsonDocument::fromJson(expected.toUtf8()).object());
}

void tst_omFormEmailField::reading_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<int>("filter");
    QTest::newRow("l 0 still listed") << 9 << R"({"id":3,"t":9,"l":0})" << true << 0;
    QTest::newRow("no l") << 9 << R"({"id":3,"t":9})" << false << 0;
    QTest::newRow("composite filter") << 9 << R"({"id":3,"t":9,"f":2})" << false << 2;
    QTest::newRow("number ignores filter") << 2 << R"({"id":3,"t":2,"f":1,"l":1})" << true << 0;
    QTest::newRow("time ignores filter") << 5 << R"({"id":3,"t":5,"f":1})" << false << 0;
}

void tst_omFormEmailField::reading()
{
    QFETCH(int, type);
    QFETCH(QString, element);
    QFETCH(bool, inList);
    QFETCH(int, filter);
    std::unique_ptr<omFormEmailField> f(
        omFormEmailField::createField(Enums::FormFieldType(type), 3));
    f->LoadJson(QJsonDocument::fromJson(element.toUtf8()).object());
    QCOMPARE(f->inList, inList);
    QCOMPARE(f->filter, filter);
    QCOMPARE(f->id, 3);
}

void tst_omFormEmailField::xml()
{
    omFormEmailCompositeField composite(1);
    loadXml(&composite, R"(<f id="1" t="9" f="2"/>)");
    QVERIFY(!composite.inList);
    QCOMPARE(composite.filter, 2);
    omFormEmailNumberField number(1);
    loadXml(&number, R"(<f id="1" t="2" l="0" f="1"/>)");
    QVERIFY(number.inList);
    QCOMPARE(number.filter, 0);
    omFormEmailTimeField time(1);
    loadXml(&time, R"(<f id="1" t="5"/>)");
    QVERIFY(!time.inList);
    time.Load(nullptr);
    QCOMPARE(time.id, 1);
}

void tst_omFormEmailField::copies()
{
    omFormEmailCompositeField composite(4);
    composite.inList = false;
    composite.filter = 1;
    omFormEmailCompositeField copy(composite);
    QCOMPARE(copy.ToJsonObject(), composite.ToJsonObject());
    QVERIFY(!copy.parent());
    omFormEmailTimeField time(6);
    time.inList = false;
    omFormEmailTimeField timeCopy(time);
    QCOMPARE(timeCopy.ToJsonObject(), time.ToJsonObject());
    omFormEmailNumberField number(7);
    QCOMPARE(omFormEmailNumberField(number).ToJsonObject(), number.ToJsonObject());
}

QTEST_GUILESS_MAIN(tst_omFormEmailField)
#include "tst_omformemailfield.moc"
