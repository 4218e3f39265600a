#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QDate>
#include <QDir>
#include <QTest>

namespace {
// Dates and numbers are shown as in Russia: day first, a comma before the decimals and a
// no-break space between digit groups.
const QLocale Russian(QLocale::Russian, QLocale::Russia);

QString grouped(const QString &thousands, const QString &rest)
{
    return thousands + Russian.groupSeparator() + rest;
}
} // namespace

class tst_StructureLookups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fieldRequest_data();
    void fieldRequest();
    void formattedValue_data();
    void formattedValue();
    void fullNames_data();
    void fullNames();
    void alignment_data();
    void alignment();
    void linksToObject();
    void linkCyclesEnd();

private:
    // Builds the structure; with sevenShowsLink, object 7 is shown by its link to object 9.
    void build(bool sevenShowsLink);
    omObject *add(int id, int type = Enums::OT_List);
    static omField *addField(omObject *object, Enums::FieldType type, int id,
                             const QString &prefix = QString());
    static void link(omObject *object, int id, int linkedObjectId, bool inner = false);
    static void fieldLink(omObject *object, int id, int linkFid, int shownFid);

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<MainWindow> m_window;
    sdiObjects *m_page = nullptr;
};

void tst_StructureLookups::initTestCase()
{
    QFile::remove(Settings::GetGlobalIniPath());
    m_useful = std::make_unique<usefulFunctions>(nullptr, Russian);
    m_window = std::make_unique<MainWindow>();
    m_window->Init(QString());
    m_page = m_window->findChild<sdiObjects *>();
    QVERIFY(m_page);
}

void tst_StructureLookups::cleanupTestCase()
{
    m_window.reset();
    QFile::remove(Settings::GetGlobalIniPath());
    QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Project")).removeRecursively();
}

omObject *tst_StructureLookups::add(int id, int type)
{
    auto *object = new omObject(id, QStringLiteral("Object %1").arg(id), 1);
    object->type = type;
    m_page->AddObject(object);
    return object;
}

omField *tst_StructureLookups::addField(omObject *object, Enums::FieldType type, int id,
                                        const QString &prefix)
{
    omField *field = omField::createField(type, id, QStringLiteral("F%1").arg(id));
    field->prefix = prefix;
    object->AppendField(field);
    return field;
}

void tst_StructureLookups::link(omObject *object, int id, int linkedObjectId, bool inner)
{
    auto *field = static_cast<omObjLinkField *>(addField(object, Enums::FT_Object, id, "o"));
    field->objectId = linkedObjectId;
    field->innerLink = inner;
}

void tst_StructureLookups::fieldLink(omObject *object, int id, int linkFid, int shownFid)
{
    auto *field = static_cast<omFieldLinkField *>(addField(object, Enums::FT_FieldLink, id, "l"));
    field->linkFid = linkFid;
    field->linkedFid = shownFid;
}

void tst_StructureLookups::build(bool sevenShowsLink)
{
    m_page->clearStruct();

    omObject *system = add(0);
    addField(system, Enums::FT_String, 1);

    omObject *five = add(5);
    addField(five, Enums::FT_String, 2, "s");
    addField(five, Enums::FT_String, 3, "s");
    link(five, 4, 7);
    fieldLink(five, 8, 4, 2);
    link(five, 9, 0);
    link(five, 10, 13);
    addField(five, Enums::FT_Hint, 11);
    static_cast<omNumberField *>(addField(five, Enums::FT_Number, 12))->decimals = 2;
    addField(five, Enums::FT_Date, 13);
    addField(five, Enums::FT_Time, 14);
    addField(five, Enums::FT_Combination, 15);
    static_cast<omCalcField *>(addField(five, Enums::FT_Calculation, 16))->resultType =
        Enums2::CR_Date;
    auto *calc = static_cast<omCalcField *>(addField(five, Enums::FT_Calculation, 17));
    calc->decimals = 1;
    fieldLink(five, 18, 4, 5);
    link(five, 20, 99);
    fieldLink(five, 21, 77, 2);
    link(five, 22, 8);
    fieldLink(five, 23, 4, 6);

    omObject *seven = add(7);
    if (sevenShowsLink)
        link(seven, 6, 9);
    addField(seven, Enums::FT_String, 2, "q");
    static_cast<omNumberField *>(addField(seven, Enums::FT_Number, 5))->decimals = 2;
    if (!sevenShowsLink)
        link(seven, 6, 9);

    omObject *eight = add(8);
    static_cast<omNumberField *>(addField(eight, Enums::FT_Number, 1))->decimals = 2;

    omObject *nine = add(9);
    addField(nine, Enums::FT_String, 1, "n");

    // A link object between 7 and 3, and one with a single inner link.
    omObject *linkObject = add(12, Enums::OT_Link);
    addField(linkObject, Enums::FT_String, 2);
    link(linkObject, 3, 7, true);
    link(linkObject, 4, 3, true);
    omObject *halfLink = add(14, Enums::OT_Link);
    link(halfLink, 1, 7, true);

    // Shown by nothing: a label has no column.
    omObject *noDisplay = add(13);
    addField(noDisplay, Enums::FT_Label, 1);
    omObject *three = add(3);
    addField(three, Enums::FT_String, 1);
}

void tst_StructureLookups::fieldRequest_data()
{
    QTest::addColumn<bool>("sevenShowsLink");
    QTest::addColumn<int>("objectId");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("request");
    QTest::newRow("plain field") << false << 5 << 3 << ""
                                 << "5||.3";
    QTest::newRow("object link") << false << 5 << 4 << ""
                                 << "5||.4||,7||.2";
    QTest::newRow("object link shown by another link") << true << 5 << 4 << ""
                                                       << "5||.4||,7||.6||,9||.1";
    QTest::newRow("link to field") << false << 5 << 8 << ""
                                   << "5||.4||,7||.2";
    QTest::newRow("link to a field that is a link") << false << 5 << 23 << ""
                                                    << "5||.4||,7||.6||,9||.1";
    QTest::newRow("field of a link object") << false << 12 << 2 << ""
                                            << "3_7||.2";
    QTest::newRow("link to the system object") << false << 5 << 9 << ""
                                               << "5||.9";
    QTest::newRow("after a prefix") << false << 5 << 2 << "5||.1"
                                    << "5||.1||,5||.2";
    QTest::newRow("linked object without display field") << false << 5 << 10 << "5||.1"
                                                         << "5||.1||,";
    QTest::newRow("link object with one inner link") << false << 14 << 1 << "5||.1"
                                                     << "5||.1";
    QTest::newRow("hint") << false << 5 << 11 << "5||.1"
                          << "";
    QTest::newRow("missing linked object") << false << 5 << 20 << "5||.1"
                                           << "";
    QTest::newRow("missing link field") << false << 5 << 21 << "5||.1"
                                        << "";
}

void tst_StructureLookups::fieldRequest()
{
    QFETCH(bool, sevenShowsLink);
    QFETCH(int, objectId);
    QFETCH(int, fieldId);
    QFETCH(QString, prefix);
    QFETCH(QString, request);
    build(sevenShowsLink);
    omObject *object = m_window->FindObj(objectId);
    QVERIFY(object);
    omField *field = omObject::FindField(object, fieldId);
    QVERIFY(field);
    QCOMPARE(m_window->GetFieldRequest(object, field, prefix), request);
}

void tst_StructureLookups::formattedValue_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("zeroAsEmpty");
    QTest::addColumn<bool>("removeGroups");
    QTest::addColumn<QString>("shown");

    const QString day = QString::number(QDate(2022, 1, 1).toJulianDay());
    QTest::newRow("number") << 12 << "1234.5" << false << false << grouped("1", "234,50");
    QTest::newRow("number without groups") << 12 << "1234.5" << false << true << "1234,50";
    QTest::newRow("number in local notation")
        << 12 << "1234,5" << false << false << grouped("1", "234,50");
    QTest::newRow("zero as empty") << 12 << "0" << true << false << "";
    QTest::newRow("zero") << 12 << "0" << false << false << "0,00";
    QTest::newRow("not a number") << 12 << "abc" << false << false << "0,00";
    QTest::newRow("empty number") << 12 << "" << false << false << "";
    QTest::newRow("date zero") << 13 << "0" << false << false << "";
    QTest::newRow("date") << 13 << day << false << false << "01.01.2022";
    QTest::newRow("date that is not a number") << 13 << "soon" << false << false << "soon";
    QTest::newRow("time") << 14 << "0930" << false << false << "09:30";
    QTest::newRow("time in another form") << 14 << "9:30" << false << false << "9:30";
    QTest::newRow("combination") << 15 << "#a##b#" << false << false << "a, b";
    QTest::newRow("calculated date zero") << 16 << "0" << false << false << "";
    QTest::newRow("calculated date") << 16 << day << false << false << "01.01.2022";
    QTest::newRow("calculated number") << 17 << "2.26" << false << false << "2,3";
    QTest::newRow("object link shown as its display field")
        << 22 << "3" << false << false << "3,00";
    QTest::newRow("link to a number field") << 18 << "7.5" << false << false << "7,50";
    QTest::newRow("empty link to a number field") << 18 << "" << false << false << "0";
    QTest::newRow("empty link to a number field, zero as empty") << 18 << "" << true << false << "";
    QTest::newRow("empty link to a text field") << 8 << "" << false << false << "";
    QTest::newRow("plain text") << 3 << "#x#" << false << false << "#x#";
}

void tst_StructureLookups::formattedValue()
{
    QFETCH(int, fieldId);
    QFETCH(QString, value);
    QFETCH(bool, zeroAsEmpty);
    QFETCH(bool, removeGroups);
    QFETCH(QString, shown);
    build(false);
    omObject *five = m_window->FindObj(5);
    omField *field = omObject::FindField(five, fieldId);
    QVERIFY(field);
    QCOMPARE(m_window->GetFormattedValueForField(value, five, field, zeroAsEmpty, removeGroups),
             shown);
}

void tst_StructureLookups::fullNames_data()
{
    QTest::addColumn<bool>("sevenShowsLink");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("name");
    QTest::newRow("object link") << false << 4 << "oF4.qF2";
    QTest::newRow("object link shown by another link") << true << 4 << "oF4.oF6.nF1";
    QTest::newRow("object link without display field") << false << 10 << "";
    QTest::newRow("link to field") << false << 8 << "oF4.qF2";
    QTest::newRow("link to a field that is a link") << false << 23 << "oF4.oF6.nF1";
    QTest::newRow("link to field without link field") << false << 21 << "";
}

void tst_StructureLookups::fullNames()
{
    QFETCH(bool, sevenShowsLink);
    QFETCH(int, fieldId);
    QFETCH(QString, name);
    build(sevenShowsLink);
    omObject *five = m_window->FindObj(5);
    omField *field = omObject::FindField(five, fieldId);
    const QString full = field->type == Enums::FT_Object
                             ? m_window->GetObjLinkFullName(field, QString())
                             : m_window->GetFLinkFullName(five, field, QString());
    QCOMPARE(full, name);
}

void tst_StructureLookups::alignment_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("alignment");
    QTest::newRow("number") << 12 << 130;
    QTest::newRow("date") << 13 << 132;
    QTest::newRow("text") << 3 << 129;
    QTest::newRow("object link shown by a number") << 22 << 130;
    QTest::newRow("object link to a missing object") << 20 << 129;
    QTest::newRow("link to a number field") << 18 << 130;
    QTest::newRow("link to field without link field") << 21 << 129;
}

void tst_StructureLookups::alignment()
{
    QFETCH(int, fieldId);
    QFETCH(int, alignment);
    build(false);
    omObject *five = m_window->FindObj(5);
    QCOMPARE(m_window->GetFieldAlignment(five, omObject::FindField(five, fieldId)), alignment);
}

void tst_StructureLookups::linksToObject()
{
    build(false);
    omObject *five = m_window->FindObj(5);
    QList<int> ids;
    for (const omField *field : m_window->FindLinksToObject(five, 7, false))
        ids << field->id;
    QCOMPARE(ids, QList<int>{4});
    ids.clear();
    for (const omField *field : m_window->FindLinksToObject(five, 9, true))
        ids << field->id;
    QCOMPARE(ids, QList<int>{23});
}

void tst_StructureLookups::linkCyclesEnd()
{
    m_page->clearStruct();
    omObject *a = add(30);
    omObject *b = add(31);
    link(a, 1, 31);
    link(b, 1, 30);
    fieldLink(a, 2, 1, 3);
    fieldLink(b, 3, 1, 2);
    omField *loop = omObject::FindField(a, 1);
    omField *fieldLoop = omObject::FindField(a, 2);
    QVERIFY(m_window->GetFieldRequest(a, loop, QString()).startsWith("30||.1||,31||.1"));
    QCOMPARE(m_window->GetFormattedValueForField("x", a, loop, false, false), QStringLiteral("x"));
    QVERIFY(!m_window->GetFLinkInnerField(a, fieldLoop));
    QVERIFY(m_window->GetObjLinkFullName(loop, QString()).isEmpty());
    QVERIFY(m_window->GetFLinkFullName(a, fieldLoop, QString()).isEmpty());
}

QTEST_MAIN(tst_StructureLookups)
#include "tst_structurelookups.moc"
