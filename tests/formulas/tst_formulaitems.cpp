#include "formulas/usefulfunctions.h"

#include <QTest>

// What a bracketed formula refers to: the names that callers look up and check, and the
// function items that the composite evaluator writes.
class tst_FormulaItems : public QObject
{
    Q_OBJECT
private slots:
    void fieldsList_data();
    void fieldsList();
    void functionsList_data();
    void functionsList();
};

void tst_FormulaItems::fieldsList_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("withBranches");
    QTest::addColumn<QStringList>("withoutBranches");

    QTest::newRow("names and arguments, once each")
        << "[Name] and [NumW(Sum)] and [Name]" << QStringList{"Name", "Sum"}
        << QStringList{"Name", "Sum"};
    QTest::newRow("conditional item")
        << "[String(Qty>10?many:few)]" << QStringList{"Qty", "many", "few"} << QStringList{"Qty"};
    QTest::newRow("String without comparison")
        << "[String(Qty)]" << QStringList{"Qty"} << QStringList{"Qty"};
    QTest::newRow("Image with comparison")
        << "[Image(Photo=1?Big:Small)]" << QStringList{"Photo", "Big", "Small"}
        << QStringList{"Photo"};
    QTest::newRow("Fill") << "[Fill(Code,5)]" << QStringList{"Code"} << QStringList{"Code"};
    QTest::newRow("Fill without comma") << "[Fill(Code)]" << QStringList() << QStringList();
    QTest::newRow("Week") << "[Week(Born,short)] [week(Born,short)]" << QStringList{"Born"}
                          << QStringList{"Born"};
    QTest::newRow("Split") << "[Split(Address,\",\",2)]" << QStringList{"Address"}
                           << QStringList{"Address"};
    QTest::newRow("Split without separator")
        << "[Split(Address)]" << QStringList() << QStringList();
    QTest::newRow("no closing parenthesis") << "[Upper(Name]" << QStringList() << QStringList();
    QTest::newRow("bracket inside an item") << "[a[b]" << QStringList{"a[b"} << QStringList{"a[b"};
    QTest::newRow("unclosed item ends the scan")
        << "[A] [B" << QStringList{"A"} << QStringList{"A"};
    QTest::newRow("dotted names and today")
        << "[Client.Name] [~today] [Del(3)]" << QStringList{"Client.Name", "~today", "3"}
        << QStringList{"Client.Name", "~today", "3"};
    QTest::newRow("empty") << "" << QStringList() << QStringList();
}

void tst_FormulaItems::fieldsList()
{
    QFETCH(QString, formula);
    const usefulFunctions uf(nullptr, QLocale::c());
    QTEST(uf.GetFieldsList(formula, true), "withBranches");
    QTEST(uf.GetFieldsList(formula, false), "withoutBranches");
}

void tst_FormulaItems::functionsList_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("functions");

    QTest::newRow("document functions left out")
        << "[NumW(Sum)] [Image(Photo)] [qr(Code)] [Name] [Del(3)] [NumW(Sum)]"
        << QStringList{"NumW(Sum)", "Del(3)"};
    QTest::newRow("barcodes left out")
        << "[Barcode(A)] [Code128(A)] [Code25(A)] [QR(A)]" << QStringList();
    QTest::newRow("letter case of barcodes")
        << "[code128(A)] [image(A)]" << QStringList{"code128(A)", "image(A)"};
    QTest::newRow("no closing parenthesis") << "[Upper(Name]" << QStringList();
}

void tst_FormulaItems::functionsList()
{
    QFETCH(QString, formula);
    const usefulFunctions uf(nullptr, QLocale::c());
    QTEST(uf.GetFunctionsList(formula), "functions");
}

QTEST_GUILESS_MAIN(tst_FormulaItems)
#include "tst_formulaitems.moc"
