// Times the object list from request to painted table (the list's strings, request 4 through
// the engine, filling the list and painting it) against a plain baseline: a hand-written page
// query with the counts the paging bar needs, filling a QTableWidget with the same cells.
#include "benchhost.h"
#include "benchmillion.h"
#include "benchtable.h"
#include "core/str.h"
#include "engine/dera.h"
#include "engine/fielddisplay.h"
#include "formulas/usefulfunctions.h"
#include "model/omhintfield.h"
#include "model/ompaintfield.h"
#include "runtime/arealist.h"
#include "runtime/listrequest.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
using benchMillion::MainObject;
constexpr int PageSize = 500;
constexpr int Columns = 10;
constexpr int HintField = 11;

// One case: the list's filter, sort and page, and the baseline's SQL for the same page.
struct benchCase
{
    QString name;
    QString filter;
    int page = 1;
    // A column header to click first; -1 for none.
    int sortColumn = -1;
    QString baselineSql;
    std::function<int(QSqlDatabase)> baselineOffset;
};

const char BaselineColumns[] =
    "SELECT t.f0, t.f1, t.f2, t.f3, t.f4, t.f5, t.f6, t.f7, t.f8, a.f1, b.f1 FROM t100 t "
    "LEFT JOIN t101 a ON t.f9 = a.f0 LEFT JOIN t102 b ON t.f10 = b.f0 ";

int scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
}

// The baseline: the page query and the counts of the paging bar, into a table widget.
// Out of line, as is the other side, so that a profile can count each.
Q_NEVER_INLINE int baseline(QSqlDatabase db, QTableWidget &table, const benchCase &test,
                            bool filtered)
{
    const int total = scalar(db, QStringLiteral("SELECT COUNT(*) FROM t100"));
    if (filtered)
        scalar(db, QStringLiteral("SELECT COUNT(*) FROM t100 WHERE UPPER(f1) LIKE '%AB%'"));
    const int offset = test.baselineOffset ? test.baselineOffset(db) : (test.page - 1) * PageSize;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(test.baselineSql +
                    QStringLiteral(" LIMIT %1 OFFSET %2").arg(PageSize).arg(offset)))
        return -1;
    const int row = benchTable::Fill(table, query, Columns);
    return total < 0 ? -1 : row;
}

// Whether the list shows what the plain table holds: the same records in the same order, each
// value as the list shows that field's stored value, and an enabled Hint button for its own
// record in every row in view. Prints the first difference.
bool sameShown(const benchHost &host, const omObject *main, areaList &list,
               const QTableWidget &plain, const QString &name)
{
    const QAbstractItemModel *model = list.Table()->model();
    const auto differ = [&name](int row, int column, const QString &ours, const QString &theirs) {
        std::fprintf(stderr, "SHOWN VALUES DIFFER (%s): row %d, column %d: list \"%s\", plain \"%s\"\n",
                     qPrintable(name), row + 1, column + 1, qPrintable(ours), qPrintable(theirs));
        return false;
    };
    if (model->rowCount() != plain.rowCount() || plain.rowCount() == 0)
        return differ(-1, -1, QString::number(model->rowCount()),
                      QString::number(plain.rowCount()));
    QList<omField *> fields;
    for (int id : qAsConst(list.colFieldIds))
        fields << omObject::FindField(main, id);
    const int hintColumn = fields.size();
    if (fields.size() != Columns || model->columnCount() < hintColumn + 1)
        return differ(-1, -1, QString::number(fields.size()), QString::number(Columns));
    const QTableView *view = list.Table();
    const int firstInView = view->rowAt(0);
    int lastInView = view->rowAt(view->viewport()->height() - 1);
    if (lastInView < 0)
        lastInView = model->rowCount() - 1;
    for (int row = 0; row < plain.rowCount(); ++row) {
        const QString id = model->index(row, 0).data(Qt::UserRole).toString();
        const QString plainId = plain.item(row, 0)->data(Qt::UserRole).toString();
        if (id != plainId)
            return differ(row, 0, id, plainId);
        for (int column = 0; column < Columns; ++column) {
            const QString shown = model->index(row, column).data().toString();
            const QTableWidgetItem *item = plain.item(row, column);
            const QString stored = item ? item->text() : QString();
            const QString expected =
                host.GetFormattedValueForField(stored, main, fields.at(column), true, false);
            if (shown != expected)
                return differ(row, column, shown, expected);
        }
        if (row < firstInView || row > lastInView)
            continue;
        const auto *button = qobject_cast<const QPushButton *>(
            view->indexWidget(model->index(row, hintColumn)));
        const QString want = QStringLiteral("btn_%1_%2").arg(HintField).arg(id);
        if (!button || button->objectName() != want || !button->isEnabled())
            return differ(row, hintColumn, button ? button->objectName() : QString(), want);
    }
    return true;
}

// The list: its strings, request 4 through the engine, filling and painting.
Q_NEVER_INLINE int throughList(Dera &engine, areaList &list, const QString &filter, int rIdToSel)
{
    const QString part = listRequest::ListPart(
        MainObject, QStringLiteral("t100"),
        listRequest::Columns(MainObject, list.colRequests, list.extraRequests),
        listRequest::FilterString(filter.isEmpty() ? QStringList() : QStringList{filter}, rIdToSel),
        list.GetPagingStr(), list.GetSortStr());
    QString answer;
    engine.RunBatch(Enums::RC_List, {part}, [&answer](int code, const QByteArray &data, int) {
        if (code > 0)
            answer = QString::fromUtf8(data);
    });
    list.FillData(answer, rIdToSel, -1, false);
    list.Table()->viewport()->repaint();
    return list.Table()->model()->rowCount();
}
} // namespace

int main(int argc, char *argv[])
{
    benchSupport::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption recordsOption = benchSupport::numberOption(
        QStringLiteral("records"), QStringLiteral("Records of the main object."),
        QStringLiteral("1000000"));
    const QCommandLineOption fileOption = benchSupport::databaseOption();
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("5"));
    const QCommandLineOption showOption(
        QStringLiteral("show"),
        QStringLiteral("Only show the first page, with a hint open, until closed."));
    const QCommandLineOption caseOption(
        QStringLiteral("case"),
        QStringLiteral("Only the case of this name, such as for a profile."),
        QStringLiteral("name"));
    benchSupport::readOptions(parser, app,
                              QStringLiteral("Object list against a plain table widget"),
                              {recordsOption, fileOption, runsOption, showOption, caseOption});
    const int records = parser.value(recordsOption).toInt();
    const int runs = benchSupport::atLeast(parser, runsOption, 1);
    QTemporaryDir dir;
    const QString file = benchSupport::databaseFile(parser, fileOption, dir);
    usefulFunctions useful;
    benchSupport::registerDriver();
    {
        if (!benchSupport::openDatabase(QStringLiteral("bench"), file))
            return 1;
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        benchMillion::benchStructure structure;
        if (benchSupport::rowCount(db, QStringLiteral("t100")) != records &&
            !benchMillion::generate(db, structure, records))
            return 1;
        omObject *main = structure.FindObj(MainObject);
        main->sortField = 1;
        // A Hint column and a colouring rule, which the engine's own benchmark does not need.
        auto *hint = static_cast<omHintField *>(
            omField::createField(Enums::FT_Hint, HintField, QStringLiteral("Info")));
        hint->formula = QStringLiteral("[F0] / [F3]");
        main->AppendField(hint);
        auto *paint = static_cast<omPaintField *>(
            omField::createField(Enums::FT_Paint, 12, QStringLiteral("Dear")));
        paint->color = QStringLiteral("#ffd7d7");
        paint->conditions = QStringLiteral("[F4]>80");
        main->AppendField(paint);
        Dera engine(&structure, [db] { return db; });

        benchHost host(&structure, PageSize);
        host.resize(1366, 768);
        areaList list(&host, main, true, &host);
        list.resize(1366, 700);
        QTableWidget plain(0, Columns + 1, &host);
        plain.resize(1366, 700);
        plain.hide();
        host.show();
        if (parser.isSet(showOption)) {
            QObject::connect(&list, &areaList::RequestData, &list,
                             [&engine, &list](Enums::RCode code, const QByteArray &data) {
                                 engine.RunBatch(code, {QString::fromUtf8(data)},
                                                 [&list](int answer, const QByteArray &text, int) {
                                                     const QStringList parts =
                                                         QString::fromUtf8(text).split(Str::Sep2());
                                                     list.HandleAnswer(answer, parts.value(1));
                                                 });
                             });
            throughList(engine, list, QString(), -1);
            QTimer::singleShot(500, &list, [&list] {
                const QList<QPushButton *> buttons = list.findChildren<QPushButton *>();
                if (buttons.size() > 3) {
                    QPushButton *button = buttons.at(3);
                    emit button->pressed();
                }
            });
            return app.exec();
        }

        const int deepPage = std::max(1, records / PageSize * 9 / 10);
        const int nearEnd = std::max(1, records - 3 * PageSize / 2);
        const QString order = QStringLiteral("ORDER BY t.f1 COLLATE LOCALE ASC");
        const QList<benchCase> cases{
            {QStringLiteral("first page"), QString(), 1, -1,
             QString::fromLatin1(BaselineColumns) + order, nullptr},
            {QStringLiteral("next page"), QString(), 2, -1,
             QString::fromLatin1(BaselineColumns) + order, nullptr},
            {QStringLiteral("deep page %1").arg(deepPage), QString(), deepPage, -1,
             QString::fromLatin1(BaselineColumns) + order, nullptr},
            {QStringLiteral("text filter AB"), QStringLiteral("1||,1||.AB"), 1, -1,
             QString::fromLatin1(BaselineColumns) +
                 QStringLiteral("WHERE UPPER(t.f1) LIKE '%AB%' ") + order,
             nullptr},
            {QStringLiteral("on record %1").arg(nearEnd), QString(), 1, -1,
             QString::fromLatin1(BaselineColumns) + order,
             [nearEnd](QSqlDatabase base) {
                 const int rank = scalar(base, QStringLiteral("SELECT COUNT(*) FROM t100 WHERE f1 "
                                                              "COLLATE LOCALE < (SELECT f1 FROM "
                                                              "t100 WHERE f0 = %1)")
                                                   .arg(nearEnd));
                 return rank / PageSize * PageSize;
             }},
            // Last: the click stays for the rest of the run.
            {QStringLiteral("sort through a link"), QString(), 1, 8,
             QString::fromLatin1(BaselineColumns) +
                 QStringLiteral("ORDER BY a.f1 COLLATE LOCALE ASC"),
             nullptr},
        };

        std::printf("records %d, page size %d, %d runs, processor time, median\n", records,
                    PageSize, runs);
        std::printf("%-24s %10s %10s %7s %6s %6s\n", "case", "list ms", "plain ms", "ratio", "rows",
                    "plain");
        for (const benchCase &test : cases) {
            if (parser.isSet(caseOption) && test.name != parser.value(caseOption))
                continue;
            QVector<double> listTimes;
            QVector<double> plainTimes;
            int listRows = 0;
            int plainRows = 0;
            const int rIdToSel = test.baselineOffset ? nearEnd : -1;
            for (int run = 0; run <= runs; ++run) {
                double start = benchSupport::cpuMs();
                if (test.sortColumn >= 0) {
                    // The header click that sorts; its reload is the timed request.
                    QHeaderView *header = list.Table()->horizontalHeader();
                    if (list.Sort().ClickedField() == -1)
                        emit header->sectionClicked(test.sortColumn);
                }
                list.ClearPaging();
                if (test.page > 1) {
                    throughList(engine, list, test.filter, -1);
                    for (int page = 1; page < test.page; ++page)
                        QMetaObject::invokeMethod(&list, "gotoNextPage");
                    start = benchSupport::cpuMs();
                }
                listRows = throughList(engine, list, test.filter, rIdToSel);
                const double listMs = benchSupport::cpuMs() - start;
                const double plainMs = benchSupport::cpuTime(
                    [&] { plainRows = baseline(db, plain, test, !test.filter.isEmpty()); });
                // Before any run is timed, both sides must show the same rows.
                if (run == 0 && !sameShown(host, main, list, plain, test.name))
                    return 1;
                // The first run warms both.
                if (run > 0) {
                    listTimes << listMs;
                    plainTimes << plainMs;
                }
            }
            const double listMs = benchSupport::median(listTimes);
            const double plainMs = benchSupport::median(plainTimes);
            std::printf("%-24s %10.1f %10.1f %7.2f %6d %6d\n", qPrintable(test.name), listMs,
                        plainMs, listMs / plainMs, listRows, plainRows);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
