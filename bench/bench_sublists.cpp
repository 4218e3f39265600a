// Times the child sub-list of a list form from request to painted table (its columns, request 4
// through the engine, filling with pictures and row colours) against a plain baseline: one
// hand-written query on the link column filling a QTableWidget with the same cells.
#include "benchhost.h"
#include "benchsupport.h"
#include "benchtable.h"
#include "core/enums2.h"
#include "core/str.h"
#include "engine/dera.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omformchild.h"
#include "model/ompaintfield.h"
#include "model/omradiofield.h"
#include "runtime/link/avsublistsub.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
constexpr int Orders = 200;
constexpr int Lines = 201;
constexpr int Columns = 10;

// Orders and their lines: a link to the order, ten shown fields (a Switch of pictures among
// them) and two Paint fields.
class sublistStructure : public benchSupport::ownedStructure
{
public:
    sublistStructure()
    {
        addField(addObject(Orders, QStringLiteral("Orders")), Enums::FT_String, 1, "Title");
        omObject *lines = addObject(Lines, QStringLiteral("Lines"));
        addLink(lines, 1, QStringLiteral("Order"), Orders);
        static_cast<omObjLinkField *>(lines->fields.first())->innerLink = true;
        const QList<Enums::FieldType> types{Enums::FT_String, Enums::FT_String, Enums::FT_Number,
                                            Enums::FT_Number, Enums::FT_Date,   Enums::FT_Switch,
                                            Enums::FT_Text,   Enums::FT_String, Enums::FT_String,
                                            Enums::FT_Number};
        for (int i = 0; i < types.size(); ++i)
            addField(lines, types.at(i), i + 2, QStringLiteral("F%1").arg(i + 2));
        auto *flag = static_cast<omRadioField *>(lines->fields.at(6));
        flag->variants = QStringList{"on", "off"};
        flag->style = Enums2::RS_Images;
        const QList<QPair<QString, QString>> paints{{"#ffd7d7", "[F4]>50"}, {"#d7ffd7", "[F7]=on"}};
        for (int i = 0; i < paints.size(); ++i) {
            auto *paint =
                static_cast<omPaintField *>(addField(lines, Enums::FT_Paint, 20 + i, "Paint"));
            paint->color = paints.at(i).first;
            paint->conditions = paints.at(i).second;
        }
    }
};

bool generate(QSqlDatabase db, const projectStructure &structure, int rows)
{
    if (!benchSupport::createTables(db, structure, true) || !db.transaction())
        return false;
    QSqlQuery query(db);
    query.exec(QStringLiteral("INSERT INTO t200 (f1) VALUES ('first'), ('second')"));
    query.prepare(QStringLiteral("INSERT INTO t201 (f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QRandomGenerator random(7);
    for (int i = 0; i < rows; ++i) {
        query.addBindValue(i % 10 == 9 ? 2 : 1);
        query.addBindValue(benchSupport::letters(random, 8));
        query.addBindValue(benchSupport::letters(random, 4));
        query.addBindValue(random.bounded(100));
        query.addBindValue(random.bounded(10000) / 100.0);
        query.addBindValue(2460000 + random.bounded(400));
        query.addBindValue(i % 3 ? QStringLiteral("on") : QStringLiteral("off"));
        query.addBindValue(QStringLiteral("line one\nline two"));
        query.addBindValue(benchSupport::letters(random, 12));
        query.addBindValue(benchSupport::letters(random, 6));
        query.addBindValue(random.bounded(1000));
        if (!query.exec())
            return false;
    }
    return db.commit();
}

// The baseline: the child records of the order into a table widget.
// Out of line, as is the other side, so that a profile can count each.
Q_NEVER_INLINE int baseline(QSqlDatabase db, QTableWidget &table)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT f0, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11 FROM t201 "
                                 "WHERE f1 = ?"));
    query.addBindValue(1);
    if (!query.exec())
        return -1;
    return benchTable::Fill(table, query, Columns);
}

// The sub-list: its request as the view builds it, request 4 through the engine, the fill.
Q_NEVER_INLINE int throughSublist(Dera &engine, avSublistSub &list)
{
    const QString part = QStringList{QString::number(Lines),
                                     QStringLiteral("SL.%1").arg(Lines),
                                     QStringLiteral("t%1").arg(Lines),
                                     list.RequestColumns().join(Str::Sep3()),
                                     QStringLiteral("10||,1||.1"),
                                     list.GetPagingStr(),
                                     list.GetSortStr()}
                             .join(Str::Sep2());
    QString answer;
    engine.RunBatch(Enums::RC_List, {part}, [&answer](int code, const QByteArray &data, int) {
        if (code > 0)
            answer = QString::fromUtf8(data);
    });
    list.FillData(answer, -1);
    list.Table()->viewport()->repaint();
    return list.Table()->rowCount();
}
} // namespace

int main(int argc, char *argv[])
{
    benchSupport::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption rowsOption = benchSupport::numberOption(
        QStringLiteral("rows"), QStringLiteral("Child records of the order."),
        QStringLiteral("10000"));
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("5"));
    benchSupport::readOptions(parser, app, QStringLiteral("Child sub-list against a plain table"),
                              {rowsOption, runsOption});
    // Every tenth line belongs to the other order.
    const int rows = parser.value(rowsOption).toInt() * 10 / 9;
    const int runs = benchSupport::atLeast(parser, runsOption, 1);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(Str::dirResource());
    for (const QString &name : {QStringLiteral("~on"), QStringLiteral("~off")}) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(name == QLatin1String("~on") ? Qt::green : Qt::red);
        picture.save(dir.filePath(Str::dirResource() + QLatin1Char('/') + name + ".png"));
    }
    usefulFunctions useful;
    benchSupport::registerDriver();
    {
        if (!benchSupport::openDatabase(QStringLiteral("bench"), dir.filePath("Tirn6_1.tdb")))
            return 1;
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        sublistStructure structure;
        if (!generate(db, structure, rows))
            return 1;
        Dera engine(&structure, [db] { return db; });
        benchHost host(&structure, 500);
        host.project = QStringLiteral("P");
        host.folder = dir.path();
        host.resize(1366, 768);
        std::unique_ptr<omForm> form(
            omForm::createForm(Enums::FormT_List, 300, QStringLiteral("Orders"), Orders));
        omFormChild child;
        child.childObjectId = Lines;
        child.relation = Enums::Rel_Subordinated;
        child.manageRecords = true;
        avSublistSub list(&host, form.get(), &child, &host);
        list.resize(1366, 700);
        QTableWidget plain(0, Columns, &host);
        plain.resize(1366, 700);
        plain.hide();
        host.show();

        QVector<double> listTimes;
        QVector<double> plainTimes;
        int listRows = 0;
        int plainRows = 0;
        for (int run = 0; run <= runs; ++run) {
            const double listMs =
                benchSupport::cpuTime([&] { listRows = throughSublist(engine, list); });
            const double plainMs = benchSupport::cpuTime([&] { plainRows = baseline(db, plain); });
            // The first run warms both.
            if (run > 0) {
                listTimes << listMs;
                plainTimes << plainMs;
            }
        }
        const double listMs = benchSupport::median(listTimes);
        const double plainMs = benchSupport::median(plainTimes);
        std::printf("child rows %d of %d, %d columns, %d runs, processor time, median\n", listRows,
                    rows, Columns, runs);
        std::printf("%-24s %10s %10s %7s %6s %6s\n", "case", "sub-list", "plain ms", "ratio",
                    "rows", "plain");
        std::printf("%-24s %10.1f %10.1f %7.2f %6d %6d\n", "FillData", listMs, plainMs,
                    listMs / plainMs, listRows, plainRows);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
