#include "formulas/usefulfunctions.h"

#include <QTest>

class tst_UsefulFunctionsWidgets : public QObject
{
    Q_OBJECT
private slots:
    void dateWidth();
};

// Measured against the same font, so the machine's fonts do not matter.
void tst_UsefulFunctionsWidgets::dateWidth()
{
    usefulFunctions uf(nullptr, QLocale::c());
    const QString family = QStringLiteral("Sans");
    const int plain = uf.GetDateWidth(family, 10, false);

    uf.SetControlHeight(11);
    QCOMPARE(uf.GetDateWidth(family, 10, false), plain + 1);
    QCOMPARE(uf.GetDateWidth(family, 10, true), plain + 1 + 16);

    uf.SetDensity(5);
    QCOMPARE(uf.GetDateWidth(family, 10, false), plain + 1 + 6);
}

QTEST_MAIN(tst_UsefulFunctionsWidgets)
#include "tst_usefulfunctionswidgets.moc"
