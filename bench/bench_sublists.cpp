// Times the child sub-list of a list form from request to painted table (its columns, request 4
// through the engine, filling with pictures and row colours) against a plain baseline: one
// hand-written query on the link column filling a QTableWidget with the same cells. Before
// timing, both tables must show the same: headers, rows in order, and per cell its text,
// picture, tooltip, alignment and background.
#include "benchhost.h"
#include "benchsupport.h"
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
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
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

// How the plain table shows the lines the way the sub-list does: numbers in the locale without
// decimals and zero empty, dates as text, line breaks as blanks, the Switch as its picture,
// each row in the colour of the first Paint rule that holds. The pictures are loaded once.
struct plainLook
{
    QLocale locale;
    QString dateFormat;
    int rowHeight = 0;
    QPixmap on;
    QPixmap off;
};

QString plainNumber(const plainLook &look, double number)
{
    return number == 0 ? QString() : look.locale.toString(number, 'f', 0);
}

// The baseline: the child records of the order into a table widget.
// Out of line, as is the other side, so that a profile can count each.
Q_NEVER_INLINE int baseline(QSqlDatabase db, QTableWidget &table, const plainLook &look)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT f0, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11 FROM t201 "
                                 "WHERE f1 = ?"));
    query.addBindValue(1);
    if (!query.exec())
        return -1;
    const QVariant left = int(Qt::AlignLeft | Qt::AlignVCenter);
    const QVariant right = int(Qt::AlignRight | Qt::AlignVCenter);
    const QVariant centre = int(Qt::AlignCenter);
    const QVariant plainBackground = QColor(QStringLiteral("#66ffffff"));
    const QVariant high = QColor(QStringLiteral("#ffd7d7"));
    const QVariant on = QColor(QStringLiteral("#d7ffd7"));
    table.setUpdatesEnabled(false);
    table.clearContents();
    table.setRowCount(0);
    table.verticalHeader()->setDefaultSectionSize(look.rowHeight);
    int row = 0;
    while (query.next()) {
        table.insertRow(row);
        const QVariant id = query.value(0);
        const int quantity = query.value(3).toInt();
        const QString flag = query.value(6).toString();
        const QVariant &background = quantity > 50 ? high : flag == QLatin1String("on") ? on
                                                                                        : plainBackground;
        QString text = query.value(7).toString();
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString texts[Columns] = {
            query.value(1).toString(),
            query.value(2).toString(),
            plainNumber(look, quantity),
            plainNumber(look, query.value(4).toDouble()),
            QDate::fromJulianDay(query.value(5).toLongLong()).toString(look.dateFormat),
            QString(),
            text,
            query.value(8).toString(),
            query.value(9).toString(),
            plainNumber(look, query.value(10).toDouble())};
        const QVariant *alignments[Columns] = {&left,  &left, &right, &right, &centre,
                                               &centre, &left, &left,  &left,  &right};
        for (int column = 0; column < Columns; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setData(Qt::TextAlignmentRole, *alignments[column]);
            item->setData(Qt::BackgroundRole, background);
            table.setItem(row, column, item);
        }
        QTableWidgetItem *picture = table.item(row, 5);
        picture->setData(Qt::DecorationRole, flag == QLatin1String("on") ? look.on : look.off);
        picture->setToolTip(flag);
        table.item(row, 0)->setData(Qt::UserRole, id);
        ++row;
    }
    table.resizeColumnsToContents();
    table.setUpdatesEnabled(true);
    table.selectRow(0);
    table.viewport()->repaint();
    return row;
}

QString colourName(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("none");
    const QColor colour = value.type() == QVariant::String ? QColor(value.toString())
                                                           : value.value<QColor>();
    return colour.name(QColor::HexArgb);
}

// What the table shows: the headers, then per row each cell's text, picture (its size and
// centre colour), tooltip, alignment and background.
QStringList shown(const QTableWidget &table)
{
    QStringList headers;
    for (int column = 0; column < Columns; ++column) {
        const QTableWidgetItem *header = table.horizontalHeaderItem(column);
        headers << (header ? header->text() : QString());
    }
    QStringList rows{headers.join(QLatin1Char('|'))};
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Columns; ++column) {
            const QTableWidgetItem *item = table.item(row, column);
            if (!item) {
                cells << QStringLiteral("(no item)");
                continue;
            }
            QString picture;
            const QVariant decoration = item->data(Qt::DecorationRole);
            if (decoration.isValid()) {
                const QImage image = decoration.value<QPixmap>().toImage();
                picture = QStringLiteral("%1x%2 %3")
                              .arg(image.width())
                              .arg(image.height())
                              .arg(image.isNull() ? QString()
                                                  : image.pixelColor(image.width() / 2,
                                                                     image.height() / 2)
                                                        .name());
            }
            cells << QStringList{item->text(), picture, item->toolTip(),
                                 QString::number(item->data(Qt::TextAlignmentRole).toInt()),
                                 colourName(item->data(Qt::BackgroundRole))}
                         .join(QLatin1Char('/'));
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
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
        for (int column = 0; column < Columns; ++column)
            plain.setHorizontalHeaderItem(
                column, new QTableWidgetItem(column == 5 ? QStringLiteral("F7")
                                                         : QStringLiteral("F%1").arg(column + 2)));
        plainLook look;
        look.locale = useful.SystemLocale();
        look.dateFormat = useful.DateFormat();
        look.rowHeight = QFontMetrics(host.GetFont()).height() + 2 + 2 * useful.Density();
        for (QPixmap *picture : {&look.on, &look.off}) {
            picture->load(dir.filePath(Str::dirResource() +
                                       (picture == &look.on ? "/~on.png" : "/~off.png")));
            *picture = picture->scaledToWidth(int(look.rowHeight * 0.9), Qt::SmoothTransformation);
        }
        host.show();

        // An untimed pass of each first: both tables must show the same.
        throughSublist(engine, list);
        baseline(db, plain, look);
        if (!benchSupport::sameStoredRows("shown rows", shown(*list.Table()), shown(plain)))
            return 1;

        QVector<double> listTimes;
        QVector<double> plainTimes;
        int listRows = 0;
        int plainRows = 0;
        for (int run = 0; run <= runs; ++run) {
            const double listMs =
                benchSupport::cpuTime([&] { listRows = throughSublist(engine, list); });
            const double plainMs = benchSupport::cpuTime([&] { plainRows = baseline(db, plain, look); });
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
