// Times the CSV export of an object window, 100,000 records asked for in chunks of 10 through
// the real main window and engine, against one streamed SELECT writing the same file.
#include "benchsupport.h"
#include "benchwindow.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "runtime/sdi/formsdi.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("BenchExport");
const QString DateFormat = QStringLiteral("dd.MM.yyyy");
constexpr int Items = 9;

bool makeProject(int rows)
{
    QStringList statements{"CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 INTEGER)",
                           "BEGIN"};
    for (int start = 1; start <= rows; start += 1000) {
        QStringList values;
        for (int i = start; i < start + 1000 && i <= rows; ++i)
            values << QStringLiteral("('item %1%2', %3, %4)")
                          .arg(i)
                          .arg(i % 7 == 0 ? QStringLiteral(";x") : QString())
                          .arg(i * 1.25)
                          .arg(QDate(2000, 1, 1).addDays(i % 9000).toJulianDay());
        statements << QStringLiteral("INSERT INTO t9 (f1, f2, f3) VALUES ") + values.join(", ");
    }
    statements << "COMMIT";
    if (!execute(Project, statements))
        return false;
    const QJsonObject json = structure(
        QJsonArray{object(Items, "Items",
                          QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                                     field(2, Enums::FT_Number, "Weight", {{"d", 1}, {"dec", 2}}),
                                     field(3, Enums::FT_Date, "Day", {{"d", 1}})})});
    return writeStructure(Project, json);
}

QString quoted(const QString &text)
{
    return text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
                   text.contains(QLatin1Char('\n'))
               ? QLatin1Char('"') + text + QLatin1Char('"')
               : text;
}

// The plain way: one query over the table, each row formatted and written at once.
qint64 baseline(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), QStringLiteral("base"));
    db.setDatabaseName(folder(Project) + QStringLiteral("/Tirn6_1.tdb"));
    if (!db.open())
        return -1;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -1;
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << "Name;Weight;Day\r\n";
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT f1, f2, f3 FROM t9 ORDER BY f0"));
        while (query.next()) {
            out << quoted(query.value(0).toString()) << ';'
                << QString::number(query.value(1).toDouble(), 'f', 2) << ';'
                << QDate::fromJulianDay(query.value(2).toLongLong()).toString(DateFormat) << "\r\n";
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("base"));
    return timer.elapsed();
}

// The window's way: Export, the file chosen, the chunks until the overlay goes.
qint64 throughWindow(MainWindow &window, const QString &path)
{
    window.openSdiForm(Items, -1, QString(), false);
    auto *sdi = qobject_cast<formSdi *>(window.formWindows.value(Items));
    if (!sdi)
        return -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *dialog = sdi->findChild<QFileDialog *>();
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    poll.start(5);
    QElapsedTimer timer;
    timer.start();
    sdi->findChild<QToolButton *>(QStringLiteral("btn_Export"))->click();
    while (poll.isActive() || window.IsProgressVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return timer.elapsed();
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption rowsOption = benchSupport::numberOption(
        QStringLiteral("rows"), QStringLiteral("Records to export."), QStringLiteral("100000"));
    benchSupport::readOptions(parser, app, QString(), {rowsOption});
    const int rows = benchSupport::atLeast(parser, rowsOption, 1);

    benchSupport::windowSetUp setUp;
    usefulFunctions &useful = setUp.useful;
    if (!makeProject(rows)) {
        std::fprintf(stderr, "cannot build the project\n");
        return 1;
    }
    QTemporaryDir out;
    const QString plainPath = out.filePath(QStringLiteral("plain.csv"));
    const QString windowPath = out.filePath(QStringLiteral("window.csv"));

    const qint64 plain = baseline(plainPath);
    qint64 chunked = -1;
    {
        MainWindow window;
        if (!benchSupport::openProject(window, Project))
            return 1;
        useful.SetDateFormat(DateFormat);
        chunked = throughWindow(window, windowPath);
        window.closeDialogs();
    }
    QFile a(plainPath);
    QFile b(windowPath);
    const bool same =
        a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
    std::printf("records %d\n", rows);
    std::printf("streamed SELECT      %8lld ms\n", plain);
    std::printf("window, chunks of 10 %8lld ms  (%.1f x)\n", chunked,
                plain > 0 ? double(chunked) / double(plain) : 0.0);
    std::printf("files equal: %s\n", same ? "yes" : "no");
    QDir(root()).removeRecursively();
    return same ? 0 : 2;
}
