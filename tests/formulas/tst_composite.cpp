#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QTest>

#include <memory>

// The composite formula language, evaluated the way the record card does (its own rules on)
// and the way stored records are rewritten (rules off), side by side.
class tst_Composite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void evaluate_data();
    void evaluate();
    void callersFeedNamesDifferently();
    void valuesAreNotReadAsFormula();
    void namesReplacedAsQtReplaces_data();
    void namesReplacedAsQtReplaces();
    void systemLocaleReadsNumbersAndNamesDays();

private:
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<omObject> m_record;
    std::unique_ptr<omObject> m_client;
    std::unique_ptr<ExportHelper> m_catalogue;
};

namespace {

const QString NotCompleted = QStringLiteral("<not completed>");

void addField(omObject *object, Enums::FieldType type, int id, const QString &name)
{
    object->AppendField(omField::createField(type, id, name));
}

// Born is a Date field holding 5 March 2021 (a Friday); the display date format is
// dd.MM.yyyy.
QHash<QString, QString> recordValues()
{
    return {{"Code", "ABCDE"},
            {"Born", "05.03.2021"},
            {"Due", "30.12.2024"},
            {"Qty", "11"},
            {"Amount", "21"},
            {"Sum", "12,50"},
            {"Name", "ann"},
            {"Note", ""},
            {"Status", "Open"},
            {"Phones", "111, 222, 333"},
            {"At", "09:30"},
            {"Client.Title", "acme"},
            {"Client.Since", "17.08.1999"}};
}

// Changes to the record's values: "Name=text" sets, "-Name" removes.
QHash<QString, QString> withChanges(const QStringList &changes)
{
    QHash<QString, QString> values = recordValues();
    for (const QString &change : changes) {
        if (change.startsWith(QLatin1Char('-')))
            values.remove(change.mid(1));
        else
            values.insert(change.section(QLatin1Char('='), 0, 0),
                          change.section(QLatin1Char('='), 1));
    }
    return values;
}

} // namespace

void tst_Composite::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QLocale::setDefault(QLocale::c());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
    m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
    QCOMPARE(m_useful->DateFormat(), QStringLiteral("dd.MM.yyyy"));

    m_record = std::make_unique<omObject>(1, QStringLiteral("Record"), -1);
    addField(m_record.get(), Enums::FT_String, 1, QStringLiteral("Code"));
    addField(m_record.get(), Enums::FT_Date, 2, QStringLiteral("Born"));
    addField(m_record.get(), Enums::FT_Number, 3, QStringLiteral("Qty"));
    addField(m_record.get(), Enums::FT_Number, 4, QStringLiteral("Amount"));
    addField(m_record.get(), Enums::FT_String, 5, QStringLiteral("Name"));
    addField(m_record.get(), Enums::FT_String, 6, QStringLiteral("Note"));
    addField(m_record.get(), Enums::FT_String, 7, QStringLiteral("Status"));
    addField(m_record.get(), Enums::FT_String, 8, QStringLiteral("Phones"));
    addField(m_record.get(), Enums::FT_Time, 9, QStringLiteral("At"));
    auto *due = static_cast<omCalcField *>(
        omField::createField(Enums::FT_Calculation, 10, QStringLiteral("Due")));
    due->resultType = Enums2::CR_Date;
    m_record->AppendField(due);
    auto *link = static_cast<omObjLinkField *>(
        omField::createField(Enums::FT_Object, 11, QStringLiteral("Client")));
    link->objectId = 2;
    m_record->AppendField(link);

    m_client = std::make_unique<omObject>(2, QStringLiteral("Client"), -1);
    addField(m_client.get(), Enums::FT_String, 1, QStringLiteral("Title"));
    addField(m_client.get(), Enums::FT_Date, 2, QStringLiteral("Since"));

    m_catalogue = std::make_unique<ExportHelper>(
        [this](int id) { return id == 2   ? m_client.get()
                                : id == 1 ? m_record.get()
                                          : nullptr; },
        nullptr);
    for (omField *f : m_record->fields)
        m_catalogue->processField4Export(1, f, QString(), QString(), -1, false, 4,
                                         {Enums::FT_File, Enums::FT_Executable});
}

void tst_Composite::cleanupTestCase()
{
    m_catalogue.reset();
    m_useful.reset();
    m_translator.reset();
}

void tst_Composite::evaluate_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("stored");

    const auto same = [](const char *name, const QString &formula, const QString &result,
                         const QStringList &changes = {}) {
        QTest::newRow(name) << formula << changes << result << result;
    };
    const auto differ = [](const char *name, const QString &formula, const QString &card,
                           const QString &stored, const QStringList &changes = {}) {
        QTest::newRow(name) << formula << changes << card << stored;
    };

    same("plain text", "no items here", "no items here");
    same("name", "Total: [Sum]", "Total: 12,50");
    same("unknown name stays", "Total: [Sum]", "Total: [Sum]", {"-Sum"});
    same("dotted name", "[Client.Title] since [Year(Client.Since)]", "acme since 1999");

    same("number in words", "[NumW(Amount)]", "Twenty one");
    same("number in words, small letter", "[numW(Amount)]", "twenty one");
    same("language form", "[NumW_EN(Amount)] / [NumW_RU(Amount)]", "Twenty one / Двадцать один");
    same("unlisted language stays", "[NumW_XX(Amount)]", "[NumW_XX(Amount)]");
    same("fill", "[Fill(Amount,5)]", "00021");
    same("fill without a number stays", "[Fill(Amount,x)]", "[Fill(Amount,x)]");

    same("upper of a missing name stays", "[Upper(Missing)]", "[Upper(Missing)]");
    same("lower, upper, capital", "[Lower(Code)] [Upper(Name)] [Capital(Name)]", "abcde ANN Ann");
    same("capital of an empty value", "<[Capital(Note)]>", "<>");

    same("character from the start", "[3(Code)]", "C");
    same("character from the end", "[-1(Code)]", "E");
    same("character zero and beyond", "<[0(Code)][9(Code)][-9(Code)]>", "<>");
    same("character of a linked text", "[1(Client.Title)]", "a");

    same("day, month, year", "[Day(Born)].[Month(Born)].[Year(Born)]", "05.03.2021");
    same("digits of a date", "[1(Born)][5(Born)]", "02");
    same("digit beyond the date stays", "[9(Born)]", "[9(Born)]");
    same("day of an invalid date", "<[Day(Born)]>", "<>", {"Born=soon"});
    same("day of a text stays", "[Day(Name)]", "[Day(Name)]");
    same("calculation with a date result", "[Day(Due)] [8(Due)]", "30 4");
    same("month names", "[MonthW(Born)] [monthW(Born)] [monthW2(Born)]", "March march march");
    same("month name in a language", "[MonthW_RU(Born)] [monthW2_RU(Born)]", "март марта");
    same("date in words", "[DateW(Born)]", "5th day of March, 2021");
    same("time in words", "[TimeW(At)]", "09 hour 30 min.");

    same("week day number", "[Week(Born,number)]", "5");
    same("week day names", "[Week(Born,short)] [week(Born,short)] [WEEK(Born,full)]",
         "Fri fri friday");
    same("week day by pattern", "[Week(Born,\"ddd\")] [Week(Born, \"dddd\" )]", "Fri Friday");
    same("week day, other form", "<[Week(Born,other)]>", "<>");
    same("week day of an invalid date", "<[Week(Born,number)]>", "<>", {"Born=31.02.2021"});
    same("week day without a form stays", "[Week(Born)]", "[Week(Born)]");

    same("split", "[Split(Phones,\", \",2)]", "222");
    same("split beyond the pieces", "<[Split(Phones,\", \",4)]>", "<>");
    same("split of a missing name", "<[Split(Nothing,\",\",1)]>", "<>");
    same("split with ? is a conditional", "[Split(Code,\"?\",2)]", "[Split(Code,\"?\",2)]");
    differ("split without separator", "[Upper(Name)] [Split(Phones,2)]", NotCompleted,
           "ANN [Split(Phones,2)]");
    differ("split with item 0", "[Split(Phones,\",\",0)]", NotCompleted, "[Split(Phones,\",\",0)]");

    same("number comparison above", "[String(Qty>10?many:few)]", "many");
    same("number comparison not above", "[String(Qty>10?many:few)]", "few", {"Qty=10"});
    same("number comparison against text", "<[String(Qty>10?many:few)]>", "<>", {"Qty=abc"});
    same("equal numbers written differently", "[String(Qty=11.00?eq:ne)]", "eq");
    same("text comparison in quotes", "[String(Status=Open?\"yes\":\"no\")]", "yes");
    same("text comparison fails", "[String(Status=Open?\"yes\":\"no\")]", "no", {"Status=Closed"});
    same("quotes are part of the comparison", "[String(Status=\"Open\"?yes:no)]", "no");
    same("greater than on text tests equality", "[String(Status>Open?yes:no)]", "yes");
    same("empty comparison", "[String(Note=?empty:filled)]", "empty");
    same("empty comparison, filled", "[String(Note=?empty:filled)]", "filled", {"Note=x"});
    same("branch that is a name", "[String(Qty>10?Name:Code)]", "ann");
    same("guillemets and curly quotes", "[String(Qty>10?«a b»:x)] [String(Qty<10?x:“c”)]", "a b c");
    same("branch not trimmed", "[String(Qty>10? a :b)]", " a ");
    same("no colon stays", "[String(Qty>10?a)]", "[String(Qty>10?a)]");
    same("two question marks stay", "[String(Qty>10?a?b:c)]", "[String(Qty>10?a?b:c)]");
    same("only String chooses", "[Upper(Qty>10?a:b)]", "[Upper(Qty>10?a:b)]");
    same("no operator stays", "[String(Qty?a:b)]", "[String(Qty?a:b)]");
    differ("doubled apostrophes", "[String(Qty>10?''big'':small)]", "big", "''big''");
    differ("control value as branch", "[String(Qty>10?Shown:small)]", "on screen", "Shown");

    differ("trim", "Price: [Sum] USD[Del(4)]", "Price: 12,50", "Price: 12,50 USD[Del(4)]");
    differ("trim beyond the start", "ab[Del(5)]", "", "ab[Del(5)]");
    differ("empty name and its blank", "[Note] [Del(1)]", "", " [Del(1)]");
    differ("negative trim", "abc[Del(-2)]", "a", "abc[Del(-2)]");
    differ("only the first marker", "abc[Del(1)]def[Del(2)]", "abdef[Del(2)]",
           "abc[Del(1)]def[Del(2)]");

    same("document functions stay", "[Image(Photo)] [Barcode(Code)] [QR(Code)] [qr(Code)]",
         "[Image(Photo)] [Barcode(Code)] [QR(Code)] [qr(Code)]");
    same("unclosed item", "[Upper(Name) and [Name]", "[Upper(Name) and ann");
    same("unknown function stays", "[Reverse(Name)]", "[Reverse(Name)]");
}

void tst_Composite::evaluate()
{
    QFETCH(QString, formula);
    QFETCH(QStringList, changes);
    QFETCH(QString, card);
    QFETCH(QString, stored);

    const QHash<QString, QString> values = withChanges(changes);
    const QStringList items = m_useful->GetFunctionsList(formula);
    const TextFunc::ControlLookup controls = [](const QString &name, QString *value) {
        if (name != QLatin1String("Shown"))
            return false;
        *value = QStringLiteral("on screen");
        return true;
    };
    TextFunc words;

    bool completed = false;
    const QString cardText = words.GetCompositeValue(formula, {}, values, items, *m_catalogue, true,
                                                     controls, &completed);
    QCOMPARE(completed ? cardText : NotCompleted, card);

    completed = false;
    const QString storedText = words.GetCompositeValue(formula, {}, values, items, *m_catalogue,
                                                       false, controls, &completed);
    QVERIFY(completed);
    QCOMPARE(storedText, stored);
}

// The record card hands the card's fields as direct values and constants in the value table;
// stored records are rewritten with the constants first. So a name that is both a constant and
// a field takes the field's value in the card and the constant's text over stored records.
void tst_Composite::callersFeedNamesDifferently()
{
    const QString formula = QStringLiteral("[Title] [Upper(Title)] [~today] [~now]");
    const QStringList items = m_useful->GetFunctionsList(formula);
    const QHash<QString, QString> constants = {{"Title", "Mr"}};
    const QHash<QString, QString> fields = {{"Title", "boss"}};
    TextFunc words;

    QHash<QString, QString> cardTable = constants;
    cardTable.insert(QStringLiteral("~today"), QStringLiteral("14.12.2026"));
    cardTable.insert(QStringLiteral("~now"), QStringLiteral("08:15"));
    cardTable.insert(fields);
    QCOMPARE(words.GetCompositeValue(formula, fields, cardTable, items, *m_catalogue, true),
             QStringLiteral("boss BOSS 14.12.2026 08:15"));

    QCOMPARE(words.GetCompositeValue(formula, constants, fields, items, *m_catalogue, false),
             QStringLiteral("Mr BOSS [~today] [~now]"));
}

// A value that looks like an item is text: it is never split into items of its own.
void tst_Composite::valuesAreNotReadAsFormula()
{
    const QString formula = QStringLiteral("[Name] [Upper(Code)]");
    const QHash<QString, QString> values = {{"Name", "[Del(3)] [Lower(Code)]"}, {"Code", "abc"}};
    TextFunc words;
    QCOMPARE(words.GetCompositeValue(formula, {}, values, m_useful->GetFunctionsList(formula),
                                     *m_catalogue, true),
             QStringLiteral("[Del(3)] [Lower(Code)] ABC"));
}

// A name's value goes in wherever "[name]" stands, left to right, exactly as QString::replace
// puts it: the value is not searched again, brackets around and inside stay as they are.
void tst_Composite::namesReplacedAsQtReplaces_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("twice") << "[a] and [a]" << "a" << "x";
    QTest::newRow("in brackets") << "[[a]]" << "a" << "x";
    QTest::newRow("unclosed") << "[a" << "a" << "x";
    QTest::newRow("longer name beside") << "[ab] [a] [a" << "a" << "x";
    QTest::newRow("value holds the name") << "[a][a]" << "a" << "[a]";
    QTest::newRow("name with a bracket") << "[[a]] [a]" << "[a" << "y";
    QTest::newRow("empty name") << "[] x []" << "" << "e";
    QTest::newRow("empty value") << "<[a]>" << "a" << "";
    QTest::newRow("at the very end") << "end[a]" << "a" << "1";
    QTest::newRow("no brackets") << "plain text" << "a" << "x";
    QTest::newRow("empty formula") << "" << "a" << "x";
    QTest::newRow("other script") << "Имя: [Имя], [имя]" << "Имя" << "Анна";
}

void tst_Composite::namesReplacedAsQtReplaces()
{
    QFETCH(QString, formula);
    QFETCH(QString, name);
    QFETCH(QString, value);
    TextFunc words;
    const QString expected =
        QString(formula).replace(QLatin1Char('[') + name + QLatin1Char(']'), value);
    QCOMPARE(words.GetCompositeValue(formula, {}, {{name, value}}, {}, *m_catalogue, false),
             expected);
}

void tst_Composite::systemLocaleReadsNumbersAndNamesDays()
{
    const QString formula =
        QStringLiteral("[String(Sum<12,6?lt:ge)] [String(Sum=12.5?eq:ne)] [Week(Born,short)]");
    const QHash<QString, QString> values = {{"Sum", "12,5"}, {"Born", "05.03.2021"}};
    QString text;
    {
        const usefulFunctions german(nullptr, QLocale(QStringLiteral("de_DE")));
        TextFunc words;
        text = words.GetCompositeValue(formula, {}, values, m_useful->GetFunctionsList(formula),
                                       *m_catalogue, false);
    }
    usefulFunctions::s_pInstance = m_useful.get();
    QCOMPARE(text, QStringLiteral("lt eq Fr."));
}

QTEST_GUILESS_MAIN(tst_Composite)
#include "tst_composite.moc"
