#include "core/const.h"
#include "core/err.h"
#include "core/res.h"
#include "core/str.h"
#include "core/str2.h"

#include <QTest>

class tst_Vocabulary : public QObject
{
    Q_OBJECT
private slots:
    void errorCode_data();
    void errorCode();
    void rcodeNames_data();
    void rcodeNames();
    void unknownValues();
    void isBase64_data();
    void isBase64();
    void fromBase64RoundTrip();
    void containsDublicates_data();
    void containsDublicates();
    void strToOperand_data();
    void strToOperand();
    void docTemplates_data();
    void docTemplates();
    void templateTypeByExtension_data();
    void templateTypeByExtension();
    void constants();
    void translatedAtCallTime();
};

void tst_Vocabulary::errorCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("-116") << -116 << QString() << QStringLiteral("Unknown error -116");
    QTest::newRow("-103 versions") << -103 << QStringLiteral("6.1.4, 6.1.5")
                                   << QStringLiteral("Your version of the program is forbidden to "
                                                     "connect. Allowed versions: 6.1.4, 6.1.5");
    QTest::newRow("-101") << -101 << QString() << QStringLiteral("User access not set");
    QTest::newRow("-106") << -106 << QString() << QStringLiteral("Delete record error");
    QTest::newRow("-107") << -107 << QString() << QStringLiteral("Import data error");
    QTest::newRow("-112") << -112 << QString() << QStringLiteral("Office export error");
    QTest::newRow("-115") << -115 << QString() << QStringLiteral("CSV export error");
    QTest::newRow("other") << -5 << QStringLiteral("ignored") << QStringLiteral("Unknown error -5");
}

void tst_Vocabulary::errorCode()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Err::ErrorCode(code, text), expected);
}

void tst_Vocabulary::rcodeNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("change notice") << 23 << QStringLiteral("(?)");
    QTest::newRow("add") << 9 << QStringLiteral("Creation");
    QTest::newRow("edit") << 10 << QStringLiteral("Editing");
    QTest::newRow("delete") << 11 << QStringLiteral("Deletion");
    QTest::newRow("relayed") << 106 << QStringLiteral("RC_ManagerToClient");
    QTest::newRow("worker packet") << 110 << QStringLiteral("(?)");
}

void tst_Vocabulary::rcodeNames()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(Str2::RCode(code), expected);
}

void tst_Vocabulary::unknownValues()
{
    QCOMPARE(Str2::FieldType(Enums::FieldType(6)), QStringLiteral("?"));
    QCOMPARE(Res::FieldIcon(Enums::FieldType(6)), QString());
    QCOMPARE(Res::FieldIcon(Enums::FT_Switch), QStringLiteral(":/field/img/field/radio.png"));
    QCOMPARE(Str2::StringType(Enums::StringType(12)), QStringLiteral("Unknown string type 12"));
    QCOMPARE(Str2::CalcDateOperand(Enums::CalcDateType(1)), QStringLiteral("allN"));
    QCOMPARE(Str2::PeriodDisplay(Enums::PeriodDisplay(0)), QString());
    QCOMPARE(Res::FormIcon(Enums::FormT_List, true),
             QStringLiteral(":/ctrl/img/ctrl/form_table.png"));
    QCOMPARE(Res::FormIcon(Enums::FormType(7), true), QString());
    QCOMPARE(Str2::YesNo(true, true), QStringLiteral("yes"));
}

void tst_Vocabulary::isBase64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("three valid characters") << QStringLiteral("abc") << false;
    QTest::newRow("four") << QStringLiteral("ab+/") << true;
    QTest::newRow("padded") << QStringLiteral("YWI=") << true;
    QTest::newRow("length 6") << QStringLiteral("abcdef") << false;
    QTest::newRow("space") << QStringLiteral("ab c") << false;
    QTest::newRow("url alphabet") << QStringLiteral("ab-_") << false;
}

void tst_Vocabulary::isBase64()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(Str2::IsBase64(text), expected);
}

void tst_Vocabulary::fromBase64RoundTrip()
{
    const QString text = QStringLiteral("Grüße ≥ 1");
    QCOMPARE(Str2::FromBase64(QString::fromLatin1(text.toUtf8().toBase64())), text);
}

void tst_Vocabulary::containsDublicates_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("expected");
    QTest::newRow("trimmed equal")
        << QStringList{QStringLiteral("a"), QStringLiteral(" a ")} << true;
    QTest::newRow("case differs") << QStringList{QStringLiteral("a"), QStringLiteral("A")} << false;
    QTest::newRow("empty") << QStringList() << false;
}

void tst_Vocabulary::containsDublicates()
{
    QFETCH(QStringList, list);
    QFETCH(bool, expected);
    QCOMPARE(Str2::ContainsDublicates(list), expected);
}

void tst_Vocabulary::strToOperand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    const QStringList texts = {">", ">=", "<", "<=", "=", "!=", "<>", "*=", "≥", "≤", "=>", ""};
    const QList<int> values = {1, 2, 3, 4, 5, 6, 6, 7, 2, 4, -1, -1};
    for (int i = 0; i < texts.size(); ++i)
        QTest::newRow(qPrintable(texts[i].isEmpty() ? QStringLiteral("empty") : texts[i]))
            << texts[i] << values[i];
}

void tst_Vocabulary::strToOperand()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(int(Str2::StrToOperand(text)), expected);
    // Every operator that names a code spells back (the two symbol forms map to their ASCII twins).
    if (expected > 0)
        QCOMPARE(Str2::StrToOperand(Str2::OperandToStr(Enums::FormulaOperand(expected))),
                 Enums::FormulaOperand(expected));
}

void tst_Vocabulary::docTemplates_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("excel");
    QTest::addColumn<int>("outlook");
    QTest::addColumn<bool>("suite");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("old word, outlook")
        << 11 << -1 << 0 << false << QStringList{QStringLiteral("*.dot"), QStringLiteral("*.oft")};
    QTest::newRow("new office, suite")
        << 16 << 12 << -1 << true
        << QStringList{"*.dot", "*.dotx", "*.dotm", "*.xlt", "*.xltx", "*.xltm", "*.ott", "*.ots"};
    QTest::newRow("nothing") << -1 << -1 << -1 << false << QStringList();
}

void tst_Vocabulary::docTemplates()
{
    QFETCH(int, word);
    QFETCH(int, excel);
    QFETCH(int, outlook);
    QFETCH(bool, suite);
    QFETCH(QStringList, expected);
    QCOMPARE(Str2::FileType_DocTemplates(word, excel, outlook, suite), expected);
}

void tst_Vocabulary::templateTypeByExtension_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    QTest::newRow("dotm") << "dotm" << 1 << ":/img/img/doc/word2.png";
    QTest::newRow("XLT") << "XLT" << 2 << ":/img/img/doc/excel1.png";
    QTest::newRow("ott") << "ott" << 3 << ":/img/img/doc/lo_writer.png";
    QTest::newRow("ots") << "ots" << 4 << ":/img/img/doc/lo_calc.png";
    QTest::newRow("oft") << "oft" << 5 << ":/img/img/doc/outlook2.png";
    QTest::newRow("docx") << "docx" << -1 << "";
}

void tst_Vocabulary::templateTypeByExtension()
{
    QFETCH(QString, ext);
    QFETCH(int, type);
    QFETCH(QString, icon);
    QCOMPARE(int(Str2::TemplateTypeByExtension(ext)), type);
    QCOMPARE(Res::TemplateIconByExtension(ext, true), icon);
}

void tst_Vocabulary::constants()
{
    QCOMPARE(Const::AppName(), QStringLiteral("TirnBase 6.1.5"));
    QCOMPARE(Const::ReleaseDate(), QDate(2022, 12, 29));
    QCOMPARE(
        Str::FMT4().arg(Str::Sep2(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")),
        QStringLiteral("a||;b||;c"));
    QCOMPARE(Str2::MakeIP(192, 168, 0, 255), QStringLiteral("192.168.0.255"));
    QCOMPARE(Str2::WritingSystem(QStringLiteral("kz")), 3);
    QCOMPARE(Str2::WritingSystem(QStringLiteral("cn")), 25);
    QCOMPARE(Str2::WritingSystem(QStringLiteral("de")), 1);
}

void tst_Vocabulary::translatedAtCallTime()
{
    Translator translator(QStringLiteral("de"));
    translator.LoadLanguages();
    QCOMPARE(Str2::FieldType(Enums::FT_String), QStringLiteral("Zeichenkette"));
    QCOMPARE(Err::ErrorCode(-116, QString()), QStringLiteral("Unbekannter Fehler -116"));
    QCOMPARE(Str2::YesNo(true, true), QStringLiteral("ja"));
    QCOMPARE(Const::AppName(), QStringLiteral("TirnBasis 6.1.5"));
    QCOMPARE(Str2::StringType(Enums::StringType(12)),
             QStringLiteral("Unbekannter Zeichenkettentyp 12"));
    // Plain names stay as they are even where a table holds them.
    QCOMPARE(Str2::StringType(Enums::ST_Email), QStringLiteral("Email"));
    QCOMPARE(Str2::MapName(Enums::Map_MapQuest), QStringLiteral("MapQuest"));

    translator.SetCurrentLanguage(QStringLiteral("en"));
    QCOMPARE(Str2::FieldType(Enums::FT_String), QStringLiteral("String"));
}

QTEST_GUILESS_MAIN(tst_Vocabulary)
#include "tst_vocabulary.moc"
