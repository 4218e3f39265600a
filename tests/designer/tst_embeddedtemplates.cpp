// The ready-made objects' templates and the value lists their records feed, and the values a
// record card hands back for an initial record.
#include "core/enums2.h"
#include "structure/embeddedtemplates.h"
#include "structure/initialrecordanswer.h"
#include "model/omcompositefield.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"

#include <QTest>

using record = QHash<int, QString>;
Q_DECLARE_METATYPE(record)

class tst_EmbeddedTemplates : public QObject
{
    Q_OBJECT
private slots:
    void templates();
    void extended_data();
    void extended();
    void cardAnswer_data();
    void cardAnswer();
};

void tst_EmbeddedTemplates::templates()
{
    const QStringList titles = embeddedTemplates::Countries();
    QCOMPARE(titles.size(), 9);
    const QHash<QString, omObject *> built =
        embeddedTemplates::Build("Icons", "Countries", "SMS gateways", titles);
    QCOMPARE(built.size(), 3);
    const omObject *icons = built.value("Icons");
    QVERIFY(icons && icons->fields.isEmpty());
    QVERIFY(icons->detailTabs.isEmpty());

    const omObject *countries = built.value("Countries");
    QVERIFY(countries);
    QCOMPARE(countries->id, 1);
    QCOMPARE(countries->nextFieldId, 4);
    QCOMPARE(countries->fieldIds, (QList<int>{1, 2, 3}));
    QCOMPARE(countries->detailTabs, QString("Detail"));
    const auto *flag = static_cast<const omRadioField *>(countries->fields.at(0));
    QCOMPARE(flag->type, Enums::FT_Switch);
    QCOMPARE(flag->name, QString("Flag"));
    QCOMPARE(flag->variants, titles);
    QCOMPARE(flag->view, int(Enums2::RV_List));
    QCOMPARE(flag->style, int(Enums2::RS_Images));
    const auto *title = static_cast<const omCompositeField *>(countries->fields.at(1));
    QCOMPARE(title->type, Enums::FT_Composite);
    QCOMPARE(title->formula, QString("[Flag]"));
    QCOMPARE(countries->fields.at(2)->type, Enums::FT_String);
    QCOMPARE(omObject::GetFirstFid(countries), 1);

    const omObject *sms = built.value("SMS gateways");
    QVERIFY(sms);
    QCOMPARE(sms->nextFieldId, 4);
    const auto *gateway = static_cast<const omStringField *>(sms->fields.at(0));
    QCOMPARE(gateway->subtype, int(Enums::ST_Web));
    QVERIFY(gateway->unique);
    QVERIFY(omStringField::IsPassword(sms->fields.at(2)));
    QCOMPARE(omObject::GetFirstFid(sms), 1);
    qDeleteAll(built);
}

void tst_EmbeddedTemplates::extended_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("new ones appended in order")
        << QStringList{"a"} << QStringList{"c", "b"} << QStringList{"a", "c", "b"};
    QTest::newRow("known ones not repeated")
        << QStringList{"a", "b"} << QStringList{"b", "a", "c"} << QStringList{"a", "b", "c"};
    QTest::newRow("repeats among the added once")
        << QStringList{} << QStringList{"x", "x"} << QStringList{"x"};
    QTest::newRow("case counts") << QStringList{"a"} << QStringList{"A"} << QStringList{"a", "A"};
}

void tst_EmbeddedTemplates::extended()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, added);
    QFETCH(QStringList, result);
    QCOMPARE(embeddedTemplates::Extended(values, added), result);
}

void tst_EmbeddedTemplates::cardAnswer_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<record>("values");
    QTest::newRow("non-numeric id skipped, later item wins")
        << QStringList{"5||,abc", "x||,y", "5||,new"} << record{{5, "new"}};
    QTest::newRow("empty value kept") << QStringList{"3||,"} << record{{3, ""}};
    QTest::newRow("separator inside the value skipped") << QStringList{"3||,a||,b"} << record{};
    QTest::newRow("no separator skipped") << QStringList{"3"} << record{};
    QTest::newRow("signs and blanks are no id")
        << QStringList{"-1||,a", "+2||,b", " 4||,c", "||,d"} << record{};
    QTest::newRow("other separators are part of the value")
        << QStringList{"7||,a|||b"} << record{{7, "a|||b"}};
    QTest::newRow("empty answer") << QStringList{} << record{};
}

void tst_EmbeddedTemplates::cardAnswer()
{
    QFETCH(QStringList, items);
    QFETCH(record, values);
    QCOMPARE(initialRecordAnswer::Values(items), values);
}

QTEST_APPLESS_MAIN(tst_EmbeddedTemplates)
#include "tst_embeddedtemplates.moc"
