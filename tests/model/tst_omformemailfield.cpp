#include "model/omformemailcompositefield.h"
#include "model/omformemailnumberfield.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformemailstringfield.h"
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
    void createFieldCopy();
};

void tst_omFormEmailField::createField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("made");
    QTest::newRow("1 String") << 1 << true;
    QTest::newRow("2 Number") << 2 << true;
    QTest::newRow("3 Date") << 3 << true;
    QTest::newRow("5 Time") << 5 << true;
    QTest::newRow("8 Switch") << 8 << true;
    QTest::newRow("9 Composite") << 9 << true;
    QTest::newRow("10 Object") << 10 << true;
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
    QTest::newRow("date keeps no filter") << 3 << false << 2 << R"({"id":3,"t":3})";
    QTest::newRow("string keeps no initial filter")
        << 1 << true << 1 << R"({"id":3,"l":1,"t":1,"f":1})";
    QTest::newRow("switch with filter")
        << 8 << true << 2 << R"({"id":3,"l":1,"t":8,"f":2,"fini":"A"})";
    QTest::newRow("switch without filter drops fini") << 8 << false << 0 << R"({"id":3,"t":8})";
    QTest::newRow("object with filter")
        << 10 << true << 1
        << R"({"id":3,"l":1,"t":10,"ini":"5","goto":4,"f":1,"fini":"[~User.Id]"})";
    QTest::newRow("object without filter")
        << 10 << false << 0 << R"({"id":3,"t":10,"ini":"5","goto":4})";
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
    if (auto *s = qobject_cast<omFormEmailStringField *>(f.get()))
        s->initialFilter = QStringLiteral("kept in memory only");
    if (auto *r = qobject_cast<omFormEmailRadioField *>(f.get()))
        r->initialFilter = QStringLiteral("A");
    if (auto *o = qobject_cast<omFormEmailObjField *>(f.get())) {
        o->initialValue = QStringLiteral("5");
        o->gotoId = 4;
        o->initialFilter = QStringLiteral("[~User.Id]");
    }
    QCOMPARE(f->ToJsonObject(), QJsonDocument::fromJson(expected.toUtf8()).object());
}

void tst_omFormEmailField::reading_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("texts");
    QTest::newRow("l 0 still listed") << 9 << R"({"id":3,"t":9,"l":0})" << true << 0 << "";
    QTest::newRow("no l") << 9 << R"({"id":3,"t":9})" << false << 0 << "";
    QTest::newRow("composite filter") << 9 << R"({"id":3,"t":9,"f":2})" << false << 2 << "";
    QTest::newRow("number ignores filter")
        << 2 << R"({"id":3,"t":2,"f":1,"l":1})" << true << 0 << "";
    QTest::newRow("time ignores filter") << 5 << R"({"id":3,"t":5,"f":1})" << false << 0 << "";
    QTest::newRow("date ignores filter") << 3 << R"({"id":3,"t":3,"f":1})" << false << 0 << "";
    QTest::newRow("string reads no fini")
        << 1 << R"({"id":3,"t":1,"f":1,"fini":"x","l":1})" << true << 1 << "";
    QTest::newRow("switch fini with filter")
        << 8 << R"({"id":3,"t":8,"f":2,"fini":"A"})" << false << 2 << "A";
    QTest::newRow("switch fini without filter")
        << 8 << R"({"id":3,"t":8,"fini":"A"})" << false << 0 << "";
    QTest::newRow("object all keys")
        << 10 << R"({"id":3,"t":10,"l":1,"ini":"5","goto":4,"f":1,"fini":"7"})" << true << 1
        << "5|4|7";
    QTest::newRow("object fini without filter")
        << 10 << R"({"id":3,"t":10,"ini":"5","fini":"7"})" << false << 0 << "5|-1|";
}

void tst_omFormEmailField::reading()
{
    QFETCH(int, type);
    QFETCH(QString, element);
    QFETCH(bool, inList);
    QFETCH(int, filter);
    QFETCH(QString, texts);
    std::unique_ptr<omFormEmailField> f(
        omFormEmailField::createField(Enums::FormFieldType(type), 3));
    f->LoadJson(QJsonDocument::fromJson(element.toUtf8()).object());
    QCOMPARE(f->inList, inList);
    QCOMPARE(f->filter, filter);
    QCOMPARE(f->id, 3);
    QString read;
    if (auto *s = qobject_cast<omFormEmailStringField *>(f.get()))
        read = s->initialFilter;
    if (auto *r = qobject_cast<omFormEmailRadioField *>(f.get()))
        read = r->initialFilter;
    if (auto *o = qobject_cast<omFormEmailObjField *>(f.get()))
        read = o->initialValue + '|' + QString::number(o->gotoId) + '|' + o->initialFilter;
    QCOMPARE(read, texts);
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

void tst_omFormEmailField::createFieldCopy()
{
    omFormEmailStringField string(1);
    string.filter = 2;
    string.initialFilter = QStringLiteral("s");
    omFormEmailObjField object(2);
    object.inList = false;
    object.initialValue = QStringLiteral("3");
    object.initialFilter = QStringLiteral("[~User.Id]");
    object.gotoId = 6;
    object.filter = 1;
    omFormEmailRadioField radio(3);
    radio.filter = 1;
    radio.initialFilter = QStringLiteral("On");
    for (omFormEmailField *source :
         std::initializer_list<omFormEmailField *>{&string, &object, &radio}) {
        std::unique_ptr<omFormEmailField> copy(omFormEmailField::createFieldCopy(source));
        QVERIFY(copy);
        QCOMPARE(copy->metaObject(), source->metaObject());
        QCOMPARE(copy->ToJsonObject(), source->ToJsonObject());
        QVERIFY(!copy->parent());
    }
    std::unique_ptr<omFormEmailField> stringCopy(omFormEmailField::createFieldCopy(&string));
    QCOMPARE(qobject_cast<omFormEmailStringField *>(stringCopy.get())->initialFilter,
             QStringLiteral("s"));
    std::unique_ptr<omFormEmailField> objCopy(omFormEmailField::createFieldCopy(&object));
    qobject_cast<omFormEmailObjField *>(objCopy.get())->initialValue = QStringLiteral("9");
    QCOMPARE(object.initialValue, QStringLiteral("3"));
    omFormEmailField base(Enums::FT_Text);
    QVERIFY(!omFormEmailField::createFieldCopy(&base));
    QVERIFY(!omFormEmailField::createFieldCopy(nullptr));
}

QTEST_GUILESS_MAIN(tst_omFormEmailField)
#include "tst_omformemailfield.moc"
