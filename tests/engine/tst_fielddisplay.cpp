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
};

void tst_FieldDisplay::format_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<bool>("zeroAsEmpty");
    QTest::addColumn<bool>("noGroupSeparators");
    QTest::addColumn<QString>("shown");

    // Object 1: Number f1 (2 decimals), Date f2, Time f3, Combination f4, Calculation f5
    // (date), f6 (time), f7 (number, 1 decimal), link f8 to object 2, link to field f9 (f8,
    // then f1 of object 2), String f10. Object 2: Number f1 with 1 decimal.
    QTest::newRow("number") << "1234.5" << 1 << false << false << "1.234,50";
    QTest::newRow("number without group separators") << "1234.5" << 1 << false << true << "1234,50";
    QTest::newRow("number in the locale's notation") << "1234,5" << 1 << false << true << "1234,50";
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
    auto *fieldLink =
        static_cast<omFieldLinkField *>(testStructure::AddField(first, Enums::FT_FieldLink, 9));
    fieldLink->linkFid = 8;
    fieldLink->linkedFid = 1;
    testStructure::AddField(first, Enums::FT_String, 10);
    static_cast<omNumberField *>(testStructure::AddField(second, Enums::FT_Number, 1))->decimals =
        1;

    QCOMPARE(fieldDisplay::Format(&structure, value, first, omObject::FindField(first, fieldId),
                                  zeroAsEmpty, noGroupSeparators),
             shown);
}

QTEST_GUILESS_MAIN(tst_FieldDisplay)
#include "tst_fielddisplay.moc"
