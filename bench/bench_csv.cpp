// Times the CSV import of request 13 and the chunked CSV export of request 14 against the SQLite
// command-line tool's ".import" and csv output on the same file and the same table, at several
// sizes, so that both their speed and how it grows with the rows can be read.
#include "benchsupport.h"
#include "core/str.h"
#include "engine/csvreader.h"
#include "engine/dera.h"
#include "model/omnumberfield.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTime>
#include <QVariant>

#include <cstdio>

#include <sys/resource.h>
#include <time.h>

namespace {
constexpr int ItemsObject = 100;
constexpr int MakersObject = 101;
constexpr int Makers = 1000;

// Items: a name, a price of 2 decimals, a date, a note, a switch, a maker and a time.
class benchStructure : public benchSupport::ownedStructure
{
public:
    benchStructure()
    {
        omObject *items = addObject(ItemsObject, QStringLiteral("Items"));
        const Enums::FieldType types[] = {Enums::FT_String, Enums::FT_Number, Enums::FT_Date,
                                          Enums::FT_Text, Enums::FT_Switch};
        for (int i = 0; i < 5; ++i)
            addField(items, types[i], i + 1, QStringLiteral("Field %1").arg(i + 1));
        static_cast<omNumberField *>(items->fields.at(1))->decimals = 2;
        addLink(items, 6, QStringLiteral("Field 6"), MakersObject);
        addField(items, Enums::FT_Time, 7, QStringLiteral("Field 7"));
        addField(addObject(MakersObject, QStringLiteral("Makers")), Enums::FT_String, 1,
                 QStringLiteral("Name"));
    }
};

// Processor time of the finished children in milliseconds: on a busy machine it says more
// than the clock.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

QString makerName(int i)
{
    return QStringLiteral("Maker %1").arg(i);
}

// The file every import reads: a header and one record per row, some notes quoted.
bool writeFile(const QString &path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QRandomGenerator random(20240601);
    const QDate first(2000, 1, 1);
    QByteArray block = "Field 1;Field 2;Field 3;Field 4;Field 5;Field 6;Field 7\r\n";
    const char *switches[] = {"A", "B", "C"};
    for (int i = 0; i < rows; ++i) {
        QString note = benchSupport::letters(random, 20);
        if (i % 50 == 0)
            note = QStringLiteral("\"with \"\"quotes\"\"; and a separator\"");
        const QString line =
            QStringList{
                benchSupport::letters(random, 8),
                QString::number(random.bounded(1000000) / 100.0, 'f', 2),
                first.addDays(random.bounded(9000)).toString(QStringLiteral("dd.MM.yyyy")),
                note,
                QLatin1String(switches[random.bounded(3)]),
                makerName(1 + random.bounded(Makers)),
                QTime(random.bounded(24), random.bounded(60)).toString(QStringLiteral("HH:mm"))}
                .join(QLatin1Char(';'));
        block += line.toUtf8() + "\r\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    return file.write(block) == block.size();
}

// A project database with the tables and the makers, not yet the items.
bool makeDatabase(const QString &name, const QString &path, const benchStructure &structure)
{
    if (!benchSupport::openDatabase(name, path))
        return false;
    QSqlDatabase db = QSqlDatabase::database(name);
    if (!benchSupport::createTables(db, structure, false))
        return false;
    QSqlQuery query(db);
    if (!db.transaction() || !query.prepare(QStringLiteral("INSERT INTO t101 (f1) VALUES (?)")))
        return false;
    for (int i = 1; i <= Makers; ++i) {
        query.addBindValue(makerName(i));
        if (!query.exec())
            return false;
    }
    return db.commit();
}

// Runs the tool on the database with the commands on its input; its processor milliseconds,
// or -1.
double runTool(const QString &tool, const QString &database, const QByteArray &commands)
{
    QProcess process;
    const double before = childrenCpuMs();
    process.start(tool, {database});
    if (!process.waitForStarted())
        return -1;
    process.write(commands);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(tool), process.readAllStandardError().data());
        return -1;
    }
    return childrenCpuMs() - before;
}

// Imports the file into the database's items through the engine; processor milliseconds, or
// -1.
double engineImport(const QString &name, const QString &file, int mode,
                    const benchStructure &structure)
{
    Dera engine(&structure, [name] { return QSqlDatabase::database(name); });
    QStringList answers;
    const requestEngine::Responder respond = [&answers](int code, const QByteArray &data, int) {
        answers << QStringLiteral("%1 %2").arg(code).arg(QString::fromUtf8(data));
    };
    const QString request =
        QStringList{QString::number(ItemsObject), QStringLiteral("t100"), QString::number(mode),
                    QStringLiteral("UTF-8"),      QStringLiteral(";"),    file}
            .join(Str::Sep2());
    engine.SetImportFormats(QStringLiteral("dd.MM.yyyy"), QLocale::c());
    const double elapsed =
        benchSupport::cpuTime([&] { engine.RunBatch(Enums::RC_ImportCsv, {request}, respond); });
    if (answers != QStringList{QStringLiteral("13 13")}) {
        std::fprintf(stderr, "import answered %s\n", qPrintable(answers.join(QLatin1Char(' '))));
        return -1;
    }
    return elapsed;
}

// Appends the rows of an export answer to the file's text as the object window writes them:
// cells joined by the separator, each in double quotes when it holds the separator, a line feed
// or a double quote (whose doubling the engine has done), every row ending with CR LF.
qlonglong appendRows(const QString &rows, QString *out)
{
    const QChar *at = rows.constData();
    const QChar *end = at + rows.size();
    const QChar *cell = at;
    bool quote = false;
    qlonglong count = 0;
    auto putCell = [&](const QChar *cellEnd) {
        if (quote)
            *out += QLatin1Char('"');
        out->append(cell, int(cellEnd - cell));
        if (quote)
            *out += QLatin1Char('"');
        quote = false;
    };
    while (at < end) {
        const char16_t c = at->unicode();
        if (c == '|' && end - at >= 3 && at[1] == QLatin1Char('|') && at[2] == QLatin1Char(':')) {
            putCell(at);
            *out += QLatin1Char(';');
            at += 3;
            cell = at;
        } else if (c == '\r' && end - at >= 2 && at[1] == QLatin1Char('\n')) {
            putCell(at);
            *out += Str::NewLineCRLF();
            ++count;
            at += 2;
            cell = at;
        } else {
            quote = quote || c == ';' || c == '\n' || c == '"';
            ++at;
        }
    }
    putCell(end);
    *out += Str::NewLineCRLF();
    return count + 1;
}

// Exports the items chunk by chunk as the object window does and, when asked, writes the file
// as it writes it; processor milliseconds, or -1.
double engineExport(const QString &name, const QString &path, int chunk, bool write,
                    const benchStructure &structure, qlonglong *rows)
{
    Dera engine(&structure, [name] { return QSqlDatabase::database(name); });
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QByteArray answer;
    int answerCode = 0;
    const requestEngine::Responder respond = [&](int code, const QByteArray &data, int) {
        answerCode = code;
        answer = data;
    };
    const QString columns = QStringLiteral("100||.0||:100||.1||:100||.2||:100||.3||:100||.4||:"
                                           "100||.5||:100||.6||,101||.1||:100||.7");
    const QByteArray separator = Str::baSep2();
    const double start = benchSupport::cpuMs();
    file.write("Field 1;Field 2;Field 3;Field 4;Field 5;Field 6;Field 7\r\n");
    *rows = 0;
    QString out;
    for (qlonglong offset = 0;; offset += chunk) {
        const QString request = QStringList{path,
                                            QStringLiteral("t100"),
                                            columns,
                                            QString(),
                                            QString(),
                                            QString::number(chunk),
                                            QString::number(offset)}
                                    .join(Str::Sep2());
        engine.ProcessRequest(Enums::RC_ExportCsv, request.toUtf8(), respond);
        if (answerCode != Enums::RC_ExportCsv)
            return -1;
        const int tag = answer.indexOf(separator);
        if (tag < 0 || tag + separator.size() == answer.size())
            break;
        if (!write) {
            *rows += answer.count("\r\n") + 1;
            continue;
        }
        // The main window hands the answer on as text.
        const QString text = QString::fromUtf8(answer);
        out.clear();
        *rows += appendRows(text.mid(text.indexOf(Str::Sep2()) + Str::Sep2().size()), &out);
        file.write(out.toUtf8());
    }
    file.flush();
    return benchSupport::cpuMs() - start;
}

// Cells that say the same: equal texts, or numbers of the same value (the tool writes "5.0"
// where the engine writes "5").
bool sameCells(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        bool okA = false;
        bool okB = false;
        if (a.at(i) != b.at(i) &&
            (a.at(i).toDouble(&okA) != b.at(i).toDouble(&okB) || !okA || !okB))
            return false;
    }
    return true;
}

// Whether the export's file holds the tool's rows, cell for cell; the tool writes no header
// and quotes more cells.
bool sameRows(const QString &exported, const QString &tool)
{
    QFile ours(exported);
    QFile theirs(tool);
    if (!ours.open(QIODevice::ReadOnly) || !theirs.open(QIODevice::ReadOnly))
        return false;
    QBuffer withHeader;
    withHeader.setData(ours.readLine() + theirs.readAll());
    ours.seek(0);
    if (!withHeader.open(QIODevice::ReadOnly))
        return false;
    csvReader a(&ours, nullptr, QLatin1Char(';'));
    csvReader b(&withHeader, nullptr, QLatin1Char(';'));
    const int count = a.readHeader().size();
    b.readHeader();
    QStringList cellsA;
    QStringList cellsB;
    while (!a.atEnd() || !b.atEnd()) {
        if (a.readCsvRecord(count, &cellsA) != csvReader::Complete ||
            b.readCsvRecord(count, &cellsB) != csvReader::Complete || !sameCells(cellsA, cellsB))
            return false;
    }
    return true;
}

// A row of a table as "type:value" cells, the types as the database names them.
QStringList storedRow(const QSqlQuery &query, int cells)
{
    QStringList row;
    for (int i = 0; i < cells; ++i)
        row << query.value(2 * i).toString() + QLatin1Char(':') + query.value(2 * i + 1).toString();
    return row;
}

// Whether the import stored in the items what the tool stored in its typed table, record for
// record in file order: names, prices, notes and switches as the same values of the same types;
// the engine's dates (day numbers), links (ids of the makers) and times (four digits) as the
// texts the tool keeps of them. Says where they first differ.
bool sameStored(const QString &name, const QString &toolDatabase)
{
    const QString tool = QStringLiteral("tool-stored");
    bool same = false;
    {
        if (!benchSupport::openDatabase(tool, toolDatabase))
            return false;
        QSqlQuery ours(QSqlDatabase::database(name));
        QSqlQuery theirs(QSqlDatabase::database(tool));
        ours.setForwardOnly(true);
        theirs.setForwardOnly(true);
        const bool read =
            ours.exec(QStringLiteral(
                "SELECT typeof(t100.f1), t100.f1, typeof(t100.f2), t100.f2, "
                "typeof(t100.f3), t100.f3, typeof(t100.f4), t100.f4, typeof(t100.f5), t100.f5, "
                "typeof(t101.f1), t101.f1, typeof(t100.f7), t100.f7 "
                "FROM t100 LEFT JOIN t101 ON t100.f6 = t101.f0 ORDER BY t100.f0")) &&
            theirs.exec(QStringLiteral(
                "SELECT typeof(f1), f1, typeof(f2), f2, typeof(f3), f3, typeof(f4), f4, "
                "typeof(f5), f5, typeof(f6), f6, typeof(f7), f7 FROM items ORDER BY rowid"));
        const QString text = QStringLiteral("text:");
        qlonglong record = 0;
        same = read;
        while (same) {
            const bool more = ours.next();
            if (more != theirs.next()) {
                std::fprintf(stderr, "%s holds %s records than the tool's table\n",
                             qPrintable(name), more ? "more" : "fewer");
                same = false;
                break;
            }
            if (!more)
                break;
            ++record;
            QStringList a = storedRow(ours, 7);
            const QStringList b = storedRow(theirs, 7);
            // Day numbers and four-digit times as the file wrote them; the maker's name is
            // already the one the stored id links to.
            if (ours.value(4).toString() == QLatin1String("integer"))
                a[2] = text + QDate::fromJulianDay(ours.value(5).toLongLong())
                                  .toString(QStringLiteral("dd.MM.yyyy"));
            QString time = ours.value(13).toString();
            if (time.size() == 4)
                a[6] =
                    ours.value(12).toString() + QLatin1Char(':') + time.insert(2, QLatin1Char(':'));
            if (a != b) {
                std::fprintf(stderr, "record %lld of %s differs from the tool's:\n  %s\n  %s\n",
                             record, qPrintable(name), qPrintable(a.join(QLatin1Char('|'))),
                             qPrintable(b.join(QLatin1Char('|'))));
                same = false;
            }
        }
        if (!read)
            std::fprintf(stderr, "cannot read the stored records\n");
    }
    QSqlDatabase::database(tool, false).close();
    QSqlDatabase::removeDatabase(tool);
    return same;
}

// The median of several measurements; a failed one (negative) makes the whole fail.
struct measured
{
    double ms = -1;
    bool failed = false;
    QVector<double> values;
    void add(double value)
    {
        failed = failed || value < 0;
        values << value;
        ms = failed ? -1 : benchSupport::median(values);
    }
};

// The file without its header line, for the tool's import into an existing table.
bool withoutHeader(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    in.readLine();
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (out.write(block) != block.size())
            return false;
    }
    return true;
}

void report(const char *what, qlonglong rows, double ms, double toolMs)
{
    const double perSecond = ms > 0 ? rows * 1000.0 / ms : 0;
    const double toolPerSecond = toolMs > 0 ? rows * 1000.0 / toolMs : 0;
    std::printf("  %-28s %7.0f ms %9.0f rows/s   tool %6.0f ms %9.0f rows/s   %5.1f %%\n", what, ms,
                perSecond, toolMs, toolPerSecond,
                toolPerSecond > 0 ? 100.0 * perSecond / toolPerSecond : 0.0);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption rowsOption(
        QStringLiteral("rows"), QStringLiteral("Row counts to run, comma-separated."),
        QStringLiteral("n,..."), QStringLiteral("250000,500000,1000000"));
    const QCommandLineOption chunkOption = benchSupport::numberOption(
        QStringLiteral("chunk"),
        QStringLiteral("Records per export request; the object window asks for 10."),
        QStringLiteral("10"));
    const QCommandLineOption toolOption(QStringLiteral("tool"),
                                        QStringLiteral("SQLite command-line tool."),
                                        QStringLiteral("program"), QStringLiteral("sqlcipher"));
    const QCommandLineOption runsOption = benchSupport::numberOption(
        QStringLiteral("runs"), QStringLiteral("Runs of each measurement; their median counts."),
        QStringLiteral("3"));
    benchSupport::readOptions(
        parser, app,
        QStringLiteral("CSV import and export of the engine against the command-line tool"),
        {rowsOption, chunkOption, toolOption, runsOption});
    const int runs = benchSupport::atLeast(parser, runsOption, 1);
    const int chunk = benchSupport::atLeast(parser, chunkOption, 1);
    const QString tool = parser.value(toolOption);

    benchSupport::registerDriver();
    const benchStructure structure;
    const QStringList sizes = parser.value(rowsOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &size : sizes) {
        const int rows = size.toInt();
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("items.csv"));
        const QString headless = dir.filePath(QStringLiteral("rows.csv"));
        if (rows <= 0 || !writeFile(csv, rows) || !withoutHeader(csv, headless)) {
            std::fprintf(stderr, "cannot write %d rows\n", rows);
            return 1;
        }
        std::printf("%d rows, file %.1f MB, export chunks of %d; processor time, median of %d\n",
                    rows, QFileInfo(csv).size() / 1e6, chunk, runs);

        // The tool reads the file into a new table of text columns, and into a table with the
        // column types of the project's table (the same file without its header line).
        const QByteArray toolImport =
            ".mode csv\n.separator ;\n.import " + csv.toUtf8() + " items\n";
        const QByteArray toolImportTyped =
            "CREATE TABLE items (f1 TEXT, f2 REAL, f3 INTEGER, f4 TEXT, f5 TEXT, f6 INTEGER, "
            "f7 TEXT);\n.mode csv\n.separator ;\n.import " +
            headless.toUtf8() + " items\n";
        const QByteArray toolExport =
            ".mode csv\n.separator ;\n.once " + dir.filePath(QStringLiteral("tool.csv")).toUtf8() +
            "\nSELECT t100.f1, t100.f2, t100.f3, t100.f4, t100.f5, t101.f1, t100.f7 FROM t100 "
            "LEFT JOIN t101 ON t100.f6 = t101.f0 ORDER BY t100.f0;\n";
        const int modes[2] = {Enums::IM_NoCheck, Enums::IM_Skip};
        const QString names[2] = {QStringLiteral("nocheck"), QStringLiteral("skip")};
        measured toolMs;
        measured toolTypedMs;
        measured importMs[2];
        measured exportMs;
        measured answersMs;
        measured toolExportMs;
        // The first pass only checks that both sides store the same: it is not timed.
        for (int run = -1; run < runs; ++run) {
            measured check;
            auto keep = [&](measured &into, double ms) { (run < 0 ? check : into).add(ms); };
            for (const char *file : {"tool.db", "typed.db"})
                QFile::remove(dir.filePath(QLatin1String(file)));
            keep(toolMs, runTool(tool, dir.filePath(QStringLiteral("tool.db")), toolImport));
            keep(toolTypedMs,
                 runTool(tool, dir.filePath(QStringLiteral("typed.db")), toolImportTyped));
            for (int m = 0; m < 2; ++m) {
                const QString path = dir.filePath(names[m] + QStringLiteral(".tdb"));
                QFile::remove(path);
                if (!makeDatabase(names[m], path, structure))
                    return 1;
                keep(importMs[m], engineImport(names[m], csv, modes[m], structure));
                if (check.failed ||
                    !sameStored(names[m], dir.filePath(QStringLiteral("typed.db")))) {
                    std::fprintf(stderr, "the import did not store the tool's %d rows\n", rows);
                    return 1;
                }
            }
            for (const bool write : {false, true}) {
                qlonglong exported = 0;
                keep(write ? exportMs : answersMs,
                     engineExport(names[0], dir.filePath(QStringLiteral("out.csv")), chunk, write,
                                  structure, &exported));
                if (exported != rows) {
                    std::fprintf(stderr, "the export gave %lld of %d rows\n", exported, rows);
                    return 1;
                }
            }
            keep(toolExportMs,
                 runTool(tool, dir.filePath(names[0] + QStringLiteral(".tdb")), toolExport));
            if (check.failed || !sameRows(dir.filePath(QStringLiteral("out.csv")),
                                          dir.filePath(QStringLiteral("tool.csv")))) {
                std::fprintf(stderr, "the export's rows differ from the tool's in %s\n",
                             qPrintable(dir.path()));
                dir.setAutoRemove(false);
                return 1;
            }
            for (const QString &name : names) {
                QSqlDatabase::database(name, false).close();
                QSqlDatabase::removeDatabase(name);
            }
        }
        std::printf("  against the tool's import into a new table of text columns:\n");
        report("import, no duplicate check", rows, importMs[0].ms, toolMs.ms);
        report("import, skipping duplicates", rows, importMs[1].ms, toolMs.ms);
        std::printf("  against the tool's import into a table of the project's column types:\n");
        report("import, no duplicate check", rows, importMs[0].ms, toolTypedMs.ms);
        report("import, skipping duplicates", rows, importMs[1].ms, toolTypedMs.ms);
        std::printf("  against the tool's csv output of the same rows and linked names:\n");
        report("export, file written", rows, exportMs.ms, toolExportMs.ms);
        report("export, answers only", rows, answersMs.ms, toolExportMs.ms);
    }
    return 0;
}
