// Times a balance form's two panels against plain baselines. The card: its request through the
// engine and the filled table for one client with 10,000 operations in three balance objects,
// against one hand-written query of the same operations whose running balance is summed while
// a QTableWidget is filled. The list: a page of 500 rows by 10 columns with three Paint rules
// and a picture column of 50 pictures, against the same texts put into a QTableWidget.
#include "benchhost.h"
#include "benchsupport.h"
#include "core/str.h"
#include "engine/dera.h"
#include "formulas/usefulfunctions.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalobj.h"
#include "model/omnumberfield.h"
#include "model/ompaintfield.h"
#include "model/omradiofield.h"
#include "runtime/avcardbal.h"
#include "runtime/avlistbal.h"
#include "runtime/balancecard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int Clients = 1;
constexpr int FirstBalance = 2;
constexpr int Balances = 3;
constexpr int ListRows = 500;
constexpr int Pictures = 50;
constexpr int NumberColumns = 8;

// Clients with a name, a rank drawn as a picture, eight numbers and three Paint rules; three
// objects of operations, each with its client, day, amount and note.
class balanceStructure : public benchSupport::ownedStructure
{
public:
    balanceStructure()
    {
        omObject *clients = addObject(Clients, QStringLiteral("Clients"));
        addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        auto *rank = static_cast<omRadioField *>(
            addField(clients, Enums::FT_Switch, 2, QStringLiteral("Rank")));
        rank->style = Enums2::RS_Images;
        for (int i = 0; i < NumberColumns; ++i)
            addField(clients, Enums::FT_Number, 3 + i, QStringLiteral("N%1").arg(3 + i));
        const char *rules[] = {"[N3] > 50", "[N4] < 10", "[N5] = 7"};
        for (int i = 0; i < 3; ++i) {
            auto *paint = static_cast<omPaintField *>(
                addField(clients, Enums::FT_Paint, 20 + i, QStringLiteral("P%1").arg(i)));
            paint->color = QStringLiteral("#ffd7d7");
            paint->conditions = QString::fromLatin1(rules[i]);
        }
        const QStringList names{"Payments", "Invoices", "Refunds"};
        for (int b = 0; b < Balances; ++b) {
            omObject *source = addObject(FirstBalance + b, names.at(b));
            addLink(source, 1, QStringLiteral("Client"), Clients);
            addField(source, Enums::FT_Date, 2, QStringLiteral("Day"));
            static_cast<omNumberField *>(
                addField(source, Enums::FT_Number, 3, QStringLiteral("Amount")))
                ->decimals = 2;
            addField(source, Enums::FT_String, 4, QStringLiteral("Note"));
        }
    }
};

// Income, expense, income: one form over the three objects with the note as extra column.
void fillForm(omFormBal &form)
{
    form.operationHeader = QStringLiteral("Operation");
    form.dateHeader = QStringLiteral("Date");
    form.incomeHeader = QStringLiteral("Income");
    form.expenseHeader = QStringLiteral("Expense");
    form.balanceHeader = QStringLiteral("Balance");
    form.extraFields << QSharedPointer<omFormBalExtraField>(
        new omFormBalExtraField(Enums::FT_String, 1, QStringLiteral("Note")));
    for (int b = 0; b < Balances; ++b) {
        QSharedPointer<omFormBalObj> balance(new omFormBalObj);
        balance->objectId = FirstBalance + b;
        balance->color = b == 1 ? QStringLiteral("#ffcccc") : QStringLiteral("#ccffcc");
        balance->linkFid = 1;
        balance->dateFid = 2;
        (b == 1 ? balance->expenseFid : balance->incomeFid) = 3;
        balance->extraFids.insert(1, 4);
        form.balObjects << balance;
    }
}

bool generate(QSqlDatabase db, const balanceStructure &structure, int operations)
{
    if (!benchSupport::createTables(db, structure, true))
        return false;
    QRandomGenerator random(7);
    const int firstDay = int(QDate(2025, 1, 1).toJulianDay());
    db.transaction();
    for (int i = 0; i < operations; ++i) {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO t%1 (f1, f2, f3, f4) VALUES (?, ?, ?, ?)")
                           .arg(FirstBalance + i % Balances));
        insert.addBindValue(Clients);
        insert.addBindValue(firstDay + int(random.bounded(730)));
        insert.addBindValue(double(random.bounded(100000)) / 100);
        insert.addBindValue(benchSupport::letters(random, 8));
        if (!insert.exec())
            return false;
    }
    return db.commit();
}

Q_NEVER_INLINE QString throughCard(Dera &engine, avCardBal &card)
{
    const QString request = balanceCard::Request(Clients, Clients, card.Items());
    QString answer;
    engine.RunBatch(Enums::RC_List, {request}, [&answer](int code, const QByteArray &data, int) {
        if (code > 0)
            answer = QString::fromUtf8(data);
    });
    card.FillData(answer);
    card.Table()->viewport()->repaint();
    QTableWidget *table = card.Table();
    return table->rowCount() > 0 ? table->item(table->rowCount() - 1, 4)->text() : QString();
}

// The same operations by one query; the balance summed while the rows go into the table.
Q_NEVER_INLINE QString cardBaseline(QSqlDatabase db, QTableWidget &table)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT 'Payments', f2, f3, 0, f4 FROM t2 WHERE f1 = 1 UNION ALL "
                           "SELECT 'Invoices', f2, 0, f3, f4 FROM t3 WHERE f1 = 1 UNION ALL "
                           "SELECT 'Refunds', f2, f3, 0, f4 FROM t4 WHERE f1 = 1 ORDER BY 2")))
        return QString();
    table.setUpdatesEnabled(false);
    table.clearContents();
    table.setRowCount(0);
    int row = 0;
    double balance = 0;
    QString last;
    while (query.next()) {
        table.insertRow(row);
        const double income = query.value(2).toDouble();
        const double expense = query.value(3).toDouble();
        balance += income - expense;
        last = QString::number(balance, 'f', 2);
        const QStringList texts{query.value(0).toString(),
                                QDate::fromJulianDay(query.value(1).toLongLong())
                                    .toString(QStringLiteral("dd.MM.yyyy")),
                                QString::number(income, 'f', 2),
                                QString::number(expense, 'f', 2),
                                last,
                                query.value(4).toString()};
        for (int column = 0; column < texts.size(); ++column)
            table.setItem(row, column, new QTableWidgetItem(texts.at(column)));
        ++row;
    }
    table.resizeColumnsToContents();
    table.setUpdatesEnabled(true);
    table.viewport()->repaint();
    return last;
}

// One page answer: id, name, rank, eight numbers, then the three Paint conditions' numbers.
QString listAnswer()
{
    QRandomGenerator random(11);
    QStringList rows;
    for (int r = 1; r <= ListRows; ++r) {
        QStringList cells{QString::number(r), benchSupport::letters(random, 10),
                          QStringLiteral("p%1").arg(r % Pictures, 2, 10, QLatin1Char('0'))};
        QStringList numbers;
        for (int i = 0; i < NumberColumns; ++i)
            numbers << QString::number(random.bounded(100));
        cells << numbers << numbers.mid(0, 3);
        rows << cells.join(Str::Sep4());
    }
    return QStringLiteral("L||;%1||;%1||;1||;").arg(ListRows) + rows.join(Str::Sep3());
}

Q_NEVER_INLINE int throughList(avListBal &list, const QString &answer)
{
    list.FillData(answer, -1, false);
    list.Table()->viewport()->repaint();
    return list.Table()->model()->rowCount();
}

Q_NEVER_INLINE int listBaseline(QTableWidget &table, const QString &answer)
{
    const QStringList rows = answer.split(Str::Sep2()).value(4).split(Str::Sep3());
    table.setUpdatesEnabled(false);
    table.clearContents();
    table.setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows.at(r).split(Str::Sep4());
        for (int c = 0; c < 2 + NumberColumns; ++c)
            table.setItem(r, c, new QTableWidgetItem(cells.value(c + 1)));
    }
    table.resizeColumnsToContents();
    table.setUpdatesEnabled(true);
    table.selectRow(0);
    table.viewport()->repaint();
    return table.rowCount();
}

void report(const char *name, QVector<double> ours, QVector<double> plain, const QString &a,
            const QString &b)
{
    const double oursMs = benchSupport::median(ours);
    const double plainMs = benchSupport::median(plain);
    std::printf("%-10s %10.1f %10.1f %7.2f %14s %14s\n", name, oursMs, plainMs, oursMs / plainMs,
                qPrintable(a), qPrintable(b));
}
} // namespace

int main(int argc, char *argv[])
{
    benchSupport::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption operationsOption = benchSupport::numberOption(
        QStringLiteral("operations"), QStringLiteral("Operations of the client."),
        QStringLiteral("10000"));
    const QCommandLineOption runsOption = benchSupport::runsOption(QStringLiteral("5"));
    benchSupport::readOptions(parser, app,
                              QStringLiteral("Balance card and list against plain tables"),
                              {operationsOption, runsOption});
    const int operations = parser.value(operationsOption).toInt();
    const int runs = benchSupport::atLeast(parser, runsOption, 1);

    QTemporaryDir dir;
    usefulFunctions useful;
    useful.SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    benchSupport::registerDriver();
    {
        if (!benchSupport::openDatabase(QStringLiteral("bench"),
                                        dir.filePath(QStringLiteral("Tirn6_1.tdb"))))
            return 1;
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        balanceStructure structure;
        if (!generate(db, structure, operations))
            return 1;
        // The pictures of the rank column.
        QDir(dir.path()).mkpath(Str::dirResource());
        for (int i = 0; i < Pictures; ++i) {
            QImage picture(48, 48, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 7, 200, 220));
            picture.save(dir.filePath(QStringLiteral("%1/p%2.png")
                                          .arg(Str::dirResource())
                                          .arg(i, 2, 10, QLatin1Char('0'))));
        }
        Dera engine(&structure, [db] { return db; });
        benchHost host(&structure, ListRows);
        host.project = QStringLiteral("bench");
        host.folder = dir.path();
        host.resize(1366, 768);
        omFormBal form(30, QStringLiteral("Ledger"), Clients);
        fillForm(form);
        omObject *clients = structure.FindObj(Clients);
        avCardBal card(&host, &form, clients, QString(), &host);
        card.resize(900, 700);
        avListBal list(&host, &form, clients, &host);
        list.resize(1366, 700);
        QTableWidget plainCard(0, 6, &host);
        QTableWidget plainList(0, 2 + NumberColumns, &host);
        for (QTableWidget *plain : {&plainCard, &plainList}) {
            plain->resize(1366, 700);
            plain->hide();
        }
        host.show();

        const QString answer = listAnswer();
        std::printf("%d operations, list of %d rows, %d runs, processor time, median\n", operations,
                    ListRows, runs);
        std::printf("%-10s %10s %10s %7s %14s %14s\n", "case", "ours ms", "plain ms", "ratio",
                    "ours", "plain");
        QVector<double> cardTimes, cardPlain, listTimes, listPlain;
        QString ours, plain;
        int ourRows = 0, plainRows = 0;
        for (int run = 0; run <= runs; ++run) {
            const double cardMs = benchSupport::cpuTime([&] { ours = throughCard(engine, card); });
            const double cardPlainMs =
                benchSupport::cpuTime([&] { plain = cardBaseline(db, plainCard); });
            const double listMs =
                benchSupport::cpuTime([&] { ourRows = throughList(list, answer); });
            const double listPlainMs =
                benchSupport::cpuTime([&] { plainRows = listBaseline(plainList, answer); });
            // The first run warms both.
            if (run > 0) {
                cardTimes << cardMs;
                cardPlain << cardPlainMs;
                listTimes << listMs;
                listPlain << listPlainMs;
            }
        }
        report("card", cardTimes, cardPlain, ours, plain);
        report("list", listTimes, listPlain, QString::number(ourRows), QString::number(plainRows));
        if (ours != plain)
            std::fprintf(stderr, "FINAL BALANCES DIFFER: %s against %s\n", qPrintable(ours),
                         qPrintable(plain));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
