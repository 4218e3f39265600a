#include "derafixture.h"

#include "engine/fielddisplay.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfieldlinkfield.h"

#include <QTest>

// Stored values written as the windows show them, in a German system locale.
class tst_FieldDisplay : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void withoutStructure();

private:
    static omFieldLinkField *addFieldLink(omObject *object, int id, int linkFid, int shownFid);
};

omFieldLinkField *tst_FieldDisplay::addFieldLink(omObject *object, int id, int linkFid,
                                                 int shownFid)
{
    auto *field =
        static_cast<omFieldLinkField *>(testStructure::AddField(object, Enums::FT_FieldLink, id));
    field->linkFid = linkFid;
    field->linkedFid = shownFid;
    return field;
}

void tst_FieldDisplay::format_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<bool>("zeroAsEmpty");
    QTest::addColumn<bool>("noGroupSeparators");
    QTest::addColumn<QString>("shown");

    // Object 1: Number f1 (2 decimals), Date f2, Time f3, Combination f4, Calculation f5
    // (date), f6 (time), f7 (number, 1 decimal), link f8 to object 2, link to field f9 (f8,
    // then f1 of object 2), String f10, link to field f11 (f8, then f2 of object 2), Number f12
    // with a broken decimals count of -1. Object 2: Number f1 with 1 decimal, link to field f2
    // (f3, then f1 of object 3), link f3 to object 3. Object 3: Number f1 with 3 decimals.
    QTest::newRow("number") << "1234.5" << 1 << false << false << "1.234,50";
    QTest::newRow("number without group separators") << "1234.5" << 1 << false << true << "1234,50";
    QTest::newRow("number in the locale's notation") << "1234,5" << 1 << false << true << "1234,50";
    QTest::newRow("comma is the locale's decimal point, not a group")
        << "1,500" << 1 << false << false << "1,50";
    QTest::newRow("negative decimals show none") << "7.25" << 12 << false << false << "7";
    QTest::newRow("zero") << "0" << 1 << false << false << "0,00";
    QTest::newRow("zero as empty") << "0" << 1 << true << false << "";
    QTest::newRow("text that is no number reads as 0") << "abc" << 1 << false << false << "0,00";
    QTest::newRow("date") << "2459000" << 2 << false << false << "30.05.2020";
    QTest::newRow("date 0 is empty") << "0" << 2 << false << false << "";
    QTest::newRow("date that is no day number") << "soon" << 2 << false << false << "soon";
    QTest::newRow("time") << "0905" << 3 << false << false << "09:05";
    QTest::newRow("time that is no time") << "9:5" << 3 << false << false << "9:5";
    QTest::newRow("combination") << "#a##b#" << 4 << false << false << "a, b";
    QTest::newRow("calculated date") << "2459000" << 5 << false << false << "30.05.2020";
    QTest::newRow("calculated time unchanged") << "0905" << 6 << false << false << "0905";
    QTest::newRow("calculated number") << "2.26" << 7 << false << false << "2,3";
    QTest::newRow("object link shows as its object's first field")
        << "3" << 8 << false << false << "3,0";
    QTest::newRow("link to field as the field it shows") << "7.5" << 9 << false << false << "7,5";
    QTest::newRow("empty link to a number field is 0") << "" << 9 << false << false << "0";
    QTest::newRow("empty link to a number field, zero as empty") << "" << 9 << true << false << "";
    QTest::newRow("link to a link to field as the field at its end")
        << "7.5" << 11 << false << false << "7,500";
    QTest::newRow("empty link to a link to a number field is 0")
        << "" << 11 << false << false << "0";
    QTest::newRow("empty number stays empty") << "" << 1 << false << false << "";
    QTest::newRow("other types unchanged") << "1234.5" << 10 << false << false << "1234.5";
    QTest::newRow("no such field") << "1234.5" << 99 << false << false << "1234.5";
}

void tst_FieldDisplay::format()
{
    QFETCH(QString, value);
    QFETCH(int, fieldId);
    QFETCH(bool, zeroAsEmpty);
    QFETCH(bool, noGroupSeparators);
    QFETCH(QString, shown);

    usefulFunctions uf(nullptr, QLocale(QLocale::German, QLocale::Germany));
    uf.SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    testStructure structure;
    omObject *first = structure.AddObject(1);
    omObject *second = structure.AddObject(2);
    omObject *third = structure.AddObject(3);
    static_cast<omNumberField *>(testStructure::AddField(first, Enums::FT_Number, 1))->decimals = 2;
    testStructure::AddField(first, Enums::FT_Date, 2);
    testStructure::AddField(first, Enums::FT_Time, 3);
    testStructure::AddField(first, Enums::FT_Combination, 4);
    const QList<QPair<int, int>> calculations{
        {5, Enums2::CR_Date}, {6, Enums2::CR_Time}, {7, Enums2::CR_Number}};
    for (const auto &calculation : calculations) {
        auto *field = static_cast<omCalcField *>(
            testStructure::AddField(first, Enums::FT_Calculation, calculation.first));
        field->resultType = calculation.second;
        field->decimals = 1;
    }
    testStructure::AddLink(first, 8, 2);
    addFieldLink(first, 9, 8, 1);
    testStructure::AddField(first, Enums::FT_String, 10);
    addFieldLink(first, 11, 8, 2);
    static_cast<omNumberField *>(testStructure::AddField(first, Enums::FT_Number, 12))->decimals =
        -1;
    static_cast<omNumberField *>(testStructure::AddField(second, Enums::FT_Number, 1))->decimals =
        1;
    addFieldLink(second, 2, 3, 1);
    testStructure::AddLink(second, 3, 3);
    static_cast<omNumberField *>(testStructure::AddField(third, Enums::FT_Number, 1))->decimals = 3;

    QCOMPARE(fieldDisplay::Format(&structure, value, first, omObject::FindField(first, fieldId),
                                  zeroAsEmpty, noGroupSeparators),
             shown);
}

// Plain values need no structure; links then cannot be followed and stay as stored.
void tst_FieldDisplay::withoutStructure()
{
    usefulFunctions uf(nullptr, QLocale(QLocale::German, QLocale::Germany));
    testStructure structure;
    omObject *object = structure.AddObject(1);
    omObject *linked = structure.AddObject(2);
    auto *number =
        static_cast<omNumberField *>(testStructure::AddField(object, Enums::FT_Number, 1));
    number->decimals = 2;
    testStructure::AddLink(object, 2, 2);
    omFieldLinkField *fieldLink = addFieldLink(object, 3, 2, 1);
    testStructure::AddField(linked, Enums::FT_Number, 1);

    QCOMPARE(fieldDisplay::Format(nullptr, "1234.5", object, number, false, false),
             QStringLiteral("1.234,50"));
    QCOMPARE(fieldDisplay::Format(nullptr, "7.5", object, fieldLink, false, false),
             QStringLiteral("7.5"));
    QCOMPARE(fieldDisplay::Format(nullptr, "", object, fieldLink, false, false), QString());
    QVERIFY(!fieldDisplay::InnerField(nullptr, object, fieldLink));
    QCOMPARE(fieldDisplay::InnerField(&structure, object, fieldLink),
             omObject::FindField(linked, 1));
}

QTEST_GUILESS_MAIN(tst_FieldDisplay)
#include "tst_fielddisplay.moc"
