// Times opening a record card of 50 fields (10 calculated or composite, 2 with autocomplete,
// 3 object links, 2 field links, 2 automatic numbers) on a table of 100,000 records, through
// the real main window and engine, until its Save button is enabled; in edit, add and copy
// mode, without and with a 150 ms pause at the end of the card's construction. Against the
// SQLite queries the same card needs, written by hand on their own connection: the row by id,
// the DISTINCT lists, the MAX numbers and the linked rows. Also prints the batches and requests
// the card sent.
#include "benchcard.h"
#include "projectfixture.h"
#include "storage/db.h"
#include "storage/sqlitecipherdriver.h"
#include "widgets/ctrlobjset.h"

#include <QCommandLineParser>
#include <QCompleter>
#include <QLineEdit>
#include <QSqlQuery>

#include <cstdio>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("BenchCard");
constexpr int Clients = 1;
constexpr int Products = 2;
constexpr int Regions = 3;
constexpr int Orders = 4;
constexpr int ClientCount = 1000;
constexpr int ProductCount = 1000;
constexpr int RegionCount = 100;
constexpr int PauseMs = 150;
const QStringList Variants{QStringLiteral("new"), QStringLiteral("paid"), QStringLiteral("sent")};

enum OrderField {
    Client = 1,
    Product,
    Region,
    City,
    Price,
    Title,
    Buyer,
    No,
    Serial,
    Qty,
    Discount,
    Rate,
    Ordered,
    Due,
    Note,
    Status,
    At,
    Total,
    Net,
    Tax,
    Gross,
    Each,
    Sum,
    Label,
    Summary,
    Place,
    Ref,
    FirstString = 28, // 10 strings
    FirstNumber = 38, // 6 numbers
    FirstDate = 44,   // 3 calendar dates
    FirstText = 47,   // 2 texts
    Clock = 49,
    Kind = 50,
};

struct fieldSpec
{
    int id;
    Enums::FieldType type;
    QString name;
    QJsonObject extra;
};

QList<fieldSpec> orderFields()
{
    const auto calc = [](const QString &formula) {
        return QJsonObject{{"fla", formula}, {"dec", 2}};
    };
    QList<fieldSpec> fields{
        {Client, Enums::FT_Object, "Client", {{"oid", Clients}}},
        {Product, Enums::FT_Object, "Product", {{"oid", Products}}},
        {Region, Enums::FT_Object, "Region", {{"oid", Regions}}},
        {City, Enums::FT_FieldLink, "City", {{"olfid", Client}, {"fidlo", 2}}},
        {Price, Enums::FT_FieldLink, "Price", {{"olfid", Product}, {"fidlo", 2}}},
        {Title, Enums::FT_String, "Title", {{"afit", 1}}},
        {Buyer, Enums::FT_String, "Buyer", {{"afit", 1}}},
        {No, Enums::FT_Number, "No", {{"ni", 1}, {"max_dep", Client}, {"dec", 0}}},
        {Serial, Enums::FT_Number, "Serial", {{"ni", 1}, {"dec", 0}}},
        {Qty, Enums::FT_Number, "Qty", {{"dec", 0}}},
        {Discount, Enums::FT_Number, "Discount", {{"dec", 2}}},
        {Rate, Enums::FT_Number, "Rate", {{"dec", 2}}},
        {Ordered, Enums::FT_Date, "Ordered", {{"v", 1}}},
        {Due, Enums::FT_Date, "Due", {{"v", 1}}},
        {Note, Enums::FT_Text, "Note", {}},
        {Status, Enums::FT_Switch, "Status", {{"var", Variants.join(',')}}},
        {At, Enums::FT_Time, "At", {}},
        {Total, Enums::FT_Calculation, "Total", calc("[Qty]*[Rate]")},
        {Net, Enums::FT_Calculation, "Net", calc("[Total]-[Discount]")},
        {Tax, Enums::FT_Calculation, "Tax", calc("[Net]*0.2")},
        {Gross, Enums::FT_Calculation, "Gross", calc("[Net]+[Tax]")},
        {Each, Enums::FT_Calculation, "Each", calc("[Gross]/([Qty]+1)")},
        {Sum, Enums::FT_Calculation, "Sum", calc("[Serial]+[No]")},
        {Label, Enums::FT_Composite, "Label", {{"fla", "[Client.Name] #[No]"}}},
        {Summary, Enums::FT_Composite, "Summary", {{"fla", "[Title] [Status]"}}},
        {Place, Enums::FT_Composite, "Place", {{"fla", "[Region.Name] [Buyer]"}}},
        {Ref, Enums::FT_Composite, "Ref", {{"fla", "[Serial]-[No]"}}},
    };
    for (int i = 0; i < 10; ++i)
        fields.append({FirstString + i, Enums::FT_String, QStringLiteral("S%1").arg(i + 1), {}});
    for (int i = 0; i < 6; ++i)
        fields.append(
            {FirstNumber + i, Enums::FT_Number, QStringLiteral("N%1").arg(i + 1), {{"dec", 2}}});
    for (int i = 0; i < 3; ++i)
        fields.append({FirstDate + i, Enums::FT_Date, QStringLiteral("D%1").arg(i + 1), {}});
    for (int i = 0; i < 2; ++i)
        fields.append({FirstText + i, Enums::FT_Text, QStringLiteral("T%1").arg(i + 1), {}});
    fields.append({Clock, Enums::FT_Time, "Clock", {}});
    fields.append({Kind, Enums::FT_Switch, "Kind", {{"var", Variants.join(',')}}});
    return fields;
}

// Three tabs: the linked and computed fields first, the plain ones after.
int tabOf(int id)
{
    return id < FirstString ? 1 : id < FirstNumber + 3 ? 2 : 3;
}

QJsonArray fieldsJson(const QList<fieldSpec> &fields)
{
    QJsonArray json;
    for (const fieldSpec &spec : fields) {
        QJsonObject extra = spec.extra;
        extra.insert("tab", tabOf(spec.id));
        extra.insert("d", 1);
        json.append(field(spec.id, spec.type, spec.name, extra));
    }
    return json;
}

QString createTable(int objectId, const QList<fieldSpec> &fields)
{
    QStringList columns{QStringLiteral("f0 INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const fieldSpec &spec : fields) {
        if (omField::IsDBField(spec.type))
            columns << QStringLiteral("f%1 %2").arg(spec.id).arg(DB::FieldDBType(spec.type));
    }
    return QStringLiteral("CREATE TABLE t%1 (%2)").arg(objectId).arg(columns.join(", "));
}

QList<int> dbColumns(const QList<fieldSpec> &fields)
{
    QList<int> ids;
    for (const fieldSpec &spec : fields) {
        if (omField::IsDBField(spec.type))
            ids << spec.id;
    }
    return ids;
}

QStringList pool(QRandomGenerator &random, int count, int length)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << benchSupport::letters(random, length);
    return words;
}

QVariant orderValue(const fieldSpec &spec, int row, QRandomGenerator &random,
                    const QStringList &titles, const QStringList &buyers, QHash<int, int> &counts,
                    QHash<int, double> &values)
{
    const auto number = [&values](int id) { return values.value(id); };
    const int day = 2450000 + random.bounded(10000);
    QVariant value;
    switch (spec.id) {
    case Client:
        value = 1 + random.bounded(ClientCount);
        counts[value.toInt()] += 1;
        break;
    case Product:
        value = 1 + random.bounded(ProductCount);
        break;
    case Region:
        value = 1 + random.bounded(RegionCount);
        break;
    case Title:
        return titles.at(random.bounded(titles.size()));
    case Buyer:
        return buyers.at(random.bounded(buyers.size()));
    case No:
        value = counts.value(int(values.value(Client)));
        break;
    case Serial:
        value = row + 1;
        break;
    case Qty:
        value = random.bounded(50);
        break;
    case Ordered:
    case Due:
        return day;
    case Total:
        value = number(Qty) * number(Rate);
        break;
    case Net:
        value = number(Total) - number(Discount);
        break;
    case Tax:
        value = number(Net) * 0.2;
        break;
    case Gross:
        value = number(Net) + number(Tax);
        break;
    case Each:
        value = number(Gross) / (number(Qty) + 1);
        break;
    case Sum:
        value = number(Serial) + number(No);
        break;
    default:
        switch (spec.type) {
        case Enums::FT_Number:
            value = random.bounded(100000) / 100.0;
            break;
        case Enums::FT_Date:
            return day;
        case Enums::FT_Text:
            return benchSupport::letters(random, 40);
        case Enums::FT_Switch:
            return Variants.at(random.bounded(Variants.size()));
        case Enums::FT_Time:
            return QStringLiteral("%1%2")
                .arg(random.bounded(24), 2, 10, QLatin1Char('0'))
                .arg(random.bounded(60), 2, 10, QLatin1Char('0'));
        default:
            return benchSupport::letters(random, 12);
        }
    }
    values.insert(spec.id, value.toDouble());
    return value;
}

bool makeProject(int records)
{
    const QList<fieldSpec> fields = orderFields();
    const auto shown = [](QJsonObject extra = QJsonObject()) {
        extra.insert("tab", 1);
        extra.insert("d", 1);
        return extra;
    };
    QJsonObject json = structure(QJsonArray{
        object(Clients, "Clients",
               QJsonArray{field(1, Enums::FT_String, "Name", shown()),
                          field(2, Enums::FT_String, "City", shown())}),
        object(Products, "Products",
               QJsonArray{field(1, Enums::FT_String, "Name", shown()),
                          field(2, Enums::FT_Number, "Price", shown({{"dec", 2}}))}),
        object(Regions, "Regions", QJsonArray{field(1, Enums::FT_String, "Name", shown())}),
        object(Orders, "Orders", fieldsJson(fields))});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return false;

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(folder(Project) + QStringLiteral("/Tirn6_1.tdb"));
    bool ok = db.open() && db.transaction();
    {
        QSqlQuery query(db);
        for (const QString &statement :
             {QStringLiteral("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT "
                             "default \"\", f2 TEXT default \"\")"),
              QStringLiteral("CREATE TABLE t2 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT "
                             "default \"\", f2 REAL default 0)"),
              QStringLiteral("CREATE TABLE t3 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT "
                             "default \"\")"),
              createTable(Orders, fields)})
            ok = ok && query.exec(statement);
        QRandomGenerator random(20261215);
        const auto fill = [&](const QString &sql, int count,
                              const std::function<void(QSqlQuery &)> &bind) {
            ok = ok && query.prepare(sql);
            for (int i = 0; ok && i < count; ++i) {
                bind(query);
                ok = query.exec();
            }
        };
        fill(QStringLiteral("INSERT INTO t1 (f1, f2) VALUES (?, ?)"), ClientCount,
             [&](QSqlQuery &q) {
                 q.addBindValue(benchSupport::letters(random, 8));
                 q.addBindValue(benchSupport::letters(random, 6));
             });
        fill(QStringLiteral("INSERT INTO t2 (f1, f2) VALUES (?, ?)"), ProductCount,
             [&](QSqlQuery &q) {
                 q.addBindValue(benchSupport::letters(random, 10));
                 q.addBindValue(random.bounded(10000) / 100.0);
             });
        fill(QStringLiteral("INSERT INTO t3 (f1) VALUES (?)"), RegionCount,
             [&](QSqlQuery &q) { q.addBindValue(benchSupport::letters(random, 7)); });

        const QList<int> columns = dbColumns(fields);
        QStringList names;
        QStringList marks;
        for (int id : columns) {
            names << QStringLiteral("f%1").arg(id);
            marks << QStringLiteral("?");
        }
        const QStringList titles = pool(random, 20000, 9);
        const QStringList buyers = pool(random, 2000, 7);
        QHash<int, int> counts;
        int row = 0;
        fill(QStringLiteral("INSERT INTO t%1 (%2) VALUES (%3)")
                 .arg(Orders)
                 .arg(names.join(", "))
                 .arg(marks.join(", ")),
             records, [&](QSqlQuery &q) {
                 QHash<int, double> values;
                 for (const fieldSpec &spec : fields) {
                     if (omField::IsDBField(spec.type))
                         q.addBindValue(
                             orderValue(spec, row, random, titles, buyers, counts, values));
                 }
                 ++row;
             });
    }
    ok = ok && db.commit();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return ok;
}

// The plain way: the queries the card's loading needs, on their own connection, every value
// read as text.
class baseline
{
public:
    explicit baseline(QSqlDatabase db) : m_db(db), m_columns(dbColumns(orderFields())) {}

    // The values of the record, for the linked rows and the numbers counted within its client.
    QHash<int, QString> row(int recordId)
    {
        QStringList names;
        for (int id : qAsConst(m_columns))
            names << QStringLiteral("f%1").arg(id);
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.prepare(
            QStringLiteral("SELECT %1 FROM t%2 WHERE f0==?").arg(names.join(", ")).arg(Orders));
        query.addBindValue(recordId);
        QHash<int, QString> values;
        if (query.exec() && query.next()) {
            for (int i = 0; i < m_columns.size(); ++i)
                values.insert(m_columns.at(i), query.value(i).toString());
        }
        return values;
    }

    QString linked(int objectId, int fieldId, const QString &recordId)
    {
        return single(QStringLiteral("SELECT f%1 FROM t%2 WHERE f0==?").arg(fieldId).arg(objectId),
                      recordId);
    }

    QString max(int fieldId, const QString &clientId)
    {
        QString sql = QStringLiteral("SELECT MAX( f%1 ) + 1 FROM t%2").arg(fieldId).arg(Orders);
        if (clientId.isEmpty())
            return single(sql, QVariant());
        return single(sql + QStringLiteral(" WHERE f%1==?").arg(Client), clientId);
    }

    int distinct(int fieldId)
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT DISTINCT f%1 FROM t%2 ORDER BY f%1 COLLATE LOCALE ASC")
                       .arg(fieldId)
                       .arg(Orders));
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values.size();
    }

    // What the card of the mode asks: mode 1 add, 2 edit, 3 copy. Returns the client's name.
    QString load(int mode, int recordId)
    {
        QString clientName;
        QHash<int, QString> values;
        if (mode != 1) {
            values = row(recordId);
            clientName = linked(Clients, 1, values.value(Client));
            linked(Products, 1, values.value(Product));
            linked(Regions, 1, values.value(Region));
            linked(Clients, 2, values.value(Client));
            linked(Products, 2, values.value(Product));
        }
        if (mode != 2)
            max(Serial, QString());
        distinct(Title);
        distinct(Buyer);
        if (mode == 3)
            max(No, values.value(Client));
        return clientName;
    }

private:
    QString single(const QString &sql, const QVariant &value)
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.prepare(sql);
        if (value.isValid())
            query.addBindValue(value);
        return query.exec() && query.next() ? query.value(0).toString() : QString();
    }

    QSqlDatabase m_db;
    QList<int> m_columns;
};

struct modeCase
{
    const char *name;
    int mode;
};
} // namespace

int main(int argc, char *argv[])
{
    benchSupport::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption recordsOption = benchSupport::numberOption(
        QStringLiteral("records"), QStringLiteral("Records of the card's object."),
        QStringLiteral("100000"));
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("7"));
    benchSupport::readOptions(
        parser, app, QStringLiteral("Record card of 50 fields against its queries written by hand"),
        {recordsOption, runsOption});
    const int records = benchSupport::atLeast(parser, recordsOption, 2);
    const int runs = benchSupport::atLeast(parser, runsOption, 1);

    const benchSupport::windowSetUp setUp;
    QElapsedTimer made;
    made.start();
    if (!makeProject(records)) {
        std::fprintf(stderr, "cannot build the project\n");
        return 1;
    }
    std::printf("generated %d records of %d fields in %lld ms\n", records,
                int(orderFields().size()), made.elapsed());
    const int recordId = records / 2;

    int status = 0;
    {
        MainWindow window;
        if (!benchSupport::openProject(window, Project))
            return 1;
        if (!benchSupport::openDatabase(QStringLiteral("base"),
                                        folder(Project) + QStringLiteral("/Tirn6_1.tdb")))
            return 1;
        baseline plain(QSqlDatabase::database(QStringLiteral("base")));
        benchCard::cardOpener opener(&window);

        std::printf("records %d, record %d, %d runs, medians in ms (wall clock / processor)\n",
                    records, recordId, runs);
        std::printf("%-6s %17s %17s %17s %7s %9s\n", "mode", "card", "card + pause", "queries",
                    "ratio", "requests");
        const modeCase modes[] = {{"edit", 2}, {"add", 1}, {"copy", 3}};
        for (const modeCase &mode : modes) {
            benchSupport::timings cardTimes, pausedTimes, plainTimes;
            QString shown;
            QString expected;
            QPair<int, int> counts;
            for (int run = 0; run <= runs; ++run) {
                const int asked = mode.mode == 1 ? -1 : recordId;
                opener.takeCounts();
                const benchSupport::timing card =
                    opener.open(Orders, asked, mode.mode == 3, 0, [&](formModal *ready) {
                        // What the loading showed: the client's name and the autocomplete list.
                        auto *link = ready->findSelectCtrl(Client);
                        auto *title =
                            ready->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(Title));
                        shown = link ? link->property("shownText").toString() : QString();
                        if (!title || !title->completer())
                            shown += QStringLiteral(" (no autocomplete)");
                    });
                counts = opener.takeCounts();
                const benchSupport::timing paused =
                    opener.open(Orders, asked, mode.mode == 3, PauseMs);
                const benchSupport::stopwatch watch;
                expected = plain.load(mode.mode, recordId);
                const benchSupport::timing queries = watch.read();
                if (card.wallMs < 0 || paused.wallMs < 0) {
                    std::fprintf(stderr, "%s: the card never became ready\n", mode.name);
                    status = 2;
                    break;
                }
                // The first run warms both.
                if (run == 0)
                    continue;
                cardTimes.add(card);
                pausedTimes.add(paused);
                plainTimes.add(queries);
            }
            if (cardTimes.isEmpty())
                continue;
            if (mode.mode != 1 && shown != expected) {
                std::fprintf(stderr, "%s: the card shows \"%s\", the query \"%s\"\n", mode.name,
                             qPrintable(shown), qPrintable(expected));
                status = 2;
            }
            std::printf(
                "%-6s %17s %17s %17s %7.2f %4d/%-4d\n", mode.name, qPrintable(cardTimes.medians(7)),
                qPrintable(pausedTimes.medians(7)), qPrintable(plainTimes.medians(7)),
                cardTimes.wallMedian() / plainTimes.wallMedian(), counts.first, counts.second);
        }
        window.closeDialogs();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("base"));
    QDir(root()).removeRecursively();
    return status;
}
