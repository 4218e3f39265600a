// Any request code from 0 to 120 (the first byte) with any text (the rest) for the request
// engine, on the shop fixture of the engine tests and what the other codes need beside it,
// inside a transaction that is rolled back after each input. A CSV import (13) reads the bytes
// after the text's first NUL as its file, which the request names "%csv%". The engine never
// changes the schema, never lets a write escape the transaction, answers only with the codes it
// may use for that request, and answers a single request at most once and a batch at most once
// with its own code (a CSV import besides once for each part that maps no column).
#include "fuzzcommon.h"
#include "jsonleak.h"

#include "engineshop.h"
#include "formulas/usefulfunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlRecord>

#include <filesystem>
#include <string>

namespace {

// The project's driver, with the engine's own transactions turned into savepoints, so that
// they nest inside the transaction each input runs in and what they commit is undone with it.
class savepointDriver : public SQLiteCipherDriver
{
public:
    bool beginTransaction() override { return run("SAVEPOINT engine"); }
    bool commitTransaction() override { return run("RELEASE engine"); }
    bool rollbackTransaction() override
    {
        return run("ROLLBACK TO engine") && run("RELEASE engine");
    }

private:
    bool run(const char *statement)
    {
        QSqlQuery query(createResult());
        return query.exec(QLatin1String(statement));
    }
};

// Codes the dispatcher hands to RunBatch; the others go to ProcessRequest.
bool isBatchCode(int code)
{
    static const QSet<int> codes = {
        Enums::RC_List,          Enums::RC_Select,   Enums::RC_ReadModal,  Enums::RC_Add,
        Enums::RC_Edit,          Enums::RC_Delete,   Enums::RC_ImportCsv,  Enums::RC_DeleteSub,
        Enums::RC_ReadSMS,       Enums::RC_Result,   Enums::RC_ResultPost, Enums::RC_SMSResult,
        Enums::RC_SubListRecord, Enums::RC_FieldHint};
    return codes.contains(code);
}

// Besides its own code and its negative, the fixed failure code a request may be answered
// with. Add the pair here when a request gets one.
int failureCode(int code)
{
    switch (code) {
    case Enums::RC_Delete:
    case Enums::RC_DeleteSub:
        return Enums::RC_DeleteFailed;
    case Enums::RC_ImportCsv:
        return Enums::RC_ImportFailed;
    case Enums::RC_ExportCsv:
        return Enums::RC_CsvExportFailed;
    case Enums::RC_Office:
    case Enums::RC_OfficeList:
    case Enums::RC_OfficeChildList:
    case Enums::RC_OfficeFilter:
    case Enums::RC_OfficeResult:
    case Enums::RC_OfficeResultPost:
        return Enums::RC_OfficeFailed;
    case Enums::RC_CalcSum:
    case Enums::RC_CompositeFromChildren:
        return Enums::RC_CalcFailed;
    default:
        return code;
    }
}

// Never destroyed: Qt's statics are gone by the time ours would go, so at exit only the
// fixture's folder is removed, without Qt.
struct Shop
{
    deraFixture *fixture = nullptr;
    std::string folder;
    QString csvFile;
    QString schema;
    QString contents;
};

QString dump(const deraFixture &f, const QString &select)
{
    QSqlQuery query(f.connection().db());
    FUZZ_CHECK(query.exec(select));
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells << query.value(i).toString();
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n'));
}

QString schemaOf(const deraFixture &f)
{
    return dump(f, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                  "ORDER BY type, name"));
}

QString contentsOf(const deraFixture &f)
{
    QString text;
    for (const QString &table : f.connection().db().tables())
        text += table + QLatin1Char('\n') + dump(f, QStringLiteral("SELECT * FROM %1").arg(table)) +
                QLatin1Char('\n');
    return text;
}

Shop &shop()
{
    static Shop *s = new Shop;
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    // Kept here as well: the leak checker does not always see Qt's own reference.
    static auto *creator = new QSqlDriverCreator<savepointDriver>;
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"), creator);
    // Dates shown and read the way the engine tests show and read them.
    static auto *useful = new usefulFunctions(nullptr, QLocale::c());
    useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    Shop &s = shop();
    s.fixture = new deraFixture;
    s.folder = QFileInfo(s.fixture->connection().db().databaseName()).path().toStdString();
    s.csvFile = QDir(s.fixture->folder()).filePath(QStringLiteral("import.csv"));
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(shop().folder, ignored);
    });
    FUZZ_CHECK(s.fixture->opened() && engineShop::build(*s.fixture));
    s.fixture->engine.SetImportFormats(QStringLiteral("dd.MM.yyyy"),
                                       QLocale(QLocale::German, QLocale::Germany));
    s.schema = schemaOf(*s.fixture);
    s.contents = contentsOf(*s.fixture);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Shop &s = shop();
    deraFixture &f = *s.fixture;
    const auto code = Enums::RCode(data[0] % 121);
    QByteArray text(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (code == Enums::RC_ImportCsv) {
        const int end = text.indexOf('\0');
        QFile file(s.csvFile);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray contents = end < 0 ? QByteArray() : text.mid(end + 1);
        FUZZ_CHECK(file.write(contents) == contents.size());
        file.close();
        if (end >= 0)
            text.truncate(end);
        text.replace("%csv%", s.csvFile.toUtf8());
    }

    FUZZ_CHECK(f.exec(QStringLiteral("BEGIN")));
    int parts = 1;
    QList<engineAnswer> answers;
    if (isBatchCode(code)) {
        parts = QString::fromUtf8(text).split(Str::Sep1(), Qt::SkipEmptyParts).size();
        answers = f.batch(code, QString::fromUtf8(text));
    } else {
        answers = f.single(code, text);
    }
    FUZZ_CHECK(schemaOf(f) == s.schema);
    FUZZ_CHECK(f.exec(QStringLiteral("ROLLBACK")));
    FUZZ_CHECK(contentsOf(f) == s.contents);

    int ownCode = 0;
    for (const engineAnswer &answer : qAsConst(answers)) {
        if (answer.code != code && answer.code != -code && answer.code != failureCode(code)) {
            std::fprintf(stderr, "Request %d answered with code %d\n", int(code), answer.code);
            FUZZ_CHECK(false);
        }
        if (answer.code == code)
            ++ownCode;
    }
    // A CSV import that maps no column answers at once as well as with its batch: the object
    // window reloads its list on both.
    FUZZ_CHECK(ownCode <= (code == Enums::RC_ImportCsv ? parts + 1 : 1));
    FUZZ_CHECK(isBatchCode(code) ? answers.size() <= parts + 1 : answers.size() <= 1);
    return 0;
}
