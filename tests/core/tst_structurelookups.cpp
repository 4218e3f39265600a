#include <QTest>
class tst_StructureLookups : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_StructureLookups)
#include "tst_structurelookups.moc"
