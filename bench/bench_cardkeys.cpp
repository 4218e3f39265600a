// Times one key typed into a Number field of a record card that 20 calculated and composite
// fields name, through the real main window and card, until the last of them shows its new
// value. Against the plain work for the same 20 values: the formulas with the number put in,
// the calculations through usefulFunctions::CalcFormulaResult and the composite templates by
// replacement; and that work with the 20 results also put into 20 line edits.
#include "benchcard.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"

#include <QAbstractSpinBox>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("BenchKeys");
constexpr int Sheets = 1;
constexpr int Name = 1;
constexpr int Qty = 2;
constexpr int FirstComputed = 3;
constexpr int Decimals = 2;

const QStringList Calculations{"[Qty]*1.5",           "[Qty]+10",        "([Qty]*3-2)/4",
                               "[Qty]*[Qty]",         "[Qty]/7",         "[Qty]-100",
                               "([Qty]+1)*([Qty]-1)", "[Qty]*0.2+5",     "100/([Qty]+1)",
                               "[Qty]*[Qty]*[Qty]",   "([Qty]+[Qty])/3", "[Qty]*2-[Qty]/2"};
const QStringList Composites{"Qty [Qty]",   "[Qty] pcs", "#[Qty]#",      "Total: [Qty]",
                             "[Qty]-[Qty]", "([Qty])",   "[Name] [Qty]", "n=[Qty]"};

int computedCount()
{
    return Calculations.size() + Composites.size();
}

bool makeProject()
{
    const auto shown = [](QJsonObject extra = QJsonObject()) {
        extra.insert("tab", 1);
        extra.insert("d", 1);
        return extra;
    };
    QJsonArray fields{field(Name, Enums::FT_String, "Name", shown()),
                      field(Qty, Enums::FT_Number, "Qty", shown({{"dec", 0}}))};
    QStringList columns{"f0 INTEGER PRIMARY KEY AUTOINCREMENT", "f1 TEXT", "f2 REAL"};
    int id = FirstComputed;
    for (const QString &formula : Calculations) {
        fields.append(field(id, Enums::FT_Calculation, QStringLiteral("C%1").arg(id),
                            shown({{"fla", formula}, {"dec", Decimals}})));
        columns << QStringLiteral("f%1 REAL").arg(id++);
    }
    for (const QString &formula : Composites) {
        fields.append(field(id, Enums::FT_Composite, QStringLiteral("C%1").arg(id),
                            shown({{"fla", formula}})));
        columns << QStringLiteral("f%1 TEXT").arg(id++);
    }
    QJsonObject json = structure(QJsonArray{object(Sheets, "Sheets", fields)});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1");
    json.insert("OO", objects);
    return writeStructure(Project, json) &&
           execute(Project, {QStringLiteral("CREATE TABLE t1 (%1)").arg(columns.join(", ")),
                             "INSERT INTO t1 (f1, f2) VALUES ('sheet', 12)"});
}

// The plain way: each formula with the number put in, computed or filled in.
QStringList plainValues(usefulFunctions &useful, int qty)
{
    const QString value = QString::number(qty);
    QStringList results;
    for (const QString &formula : Calculations) {
        bool error = false;
        QStringList errors;
        results << useful.CalcFormulaResult(QString(formula).replace("[Qty]", value), Decimals,
                                            &error, &errors, QString());
    }
    for (const QString &formula : Composites)
        results << QString(formula).replace("[Qty]", value).replace("[Name]", "sheet");
    return results;
}

// The same, shown in line edits the way the card writes its numbers.
void plainShown(usefulFunctions &useful, int qty, const QList<QLineEdit *> &edits)
{
    const QStringList results = plainValues(useful, qty);
    const QLocale locale = useful.SystemLocale();
    for (int i = 0; i < results.size(); ++i) {
        edits.at(i)->setText(i < Calculations.size()
                                 ? locale.toString(results.at(i).toDouble(), 'f', Decimals)
                                 : results.at(i));
    }
}

QString shownValue(formModal *card, int fid)
{
    return card->getControlValue(fid, false, false, true, true, false);
}
} // namespace

int main(int argc, char *argv[])
{
    benchSupport::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption keysOption = benchSupport::numberOption(
        QStringLiteral("keys"), QStringLiteral("Timed keys."), QStringLiteral("200"));
    benchSupport::readOptions(
        parser, app,
        QStringLiteral("One key in a Number that 20 computed fields name, against the formulas"),
        {keysOption});
    const int keys = benchSupport::atLeast(parser, keysOption, 1);

    benchSupport::windowSetUp setUp;
    usefulFunctions &useful = setUp.useful;
    if (!makeProject()) {
        std::fprintf(stderr, "cannot build the project\n");
        return 1;
    }

    int status = 0;
    {
        MainWindow window;
        if (!benchSupport::openProject(window, Project))
            return 1;
        QWidget plainWindow;
        QList<QLineEdit *> edits;
        for (int i = 0; i < computedCount(); ++i)
            edits << new QLineEdit(&plainWindow);

        benchSupport::timings cardTimes, plainTimes, shownTimes;
        int wrong = 0;
        int batches = 0;
        benchCard::cardOpener opener(&window);
        const benchSupport::timing opened = opener.open(Sheets, 1, false, 0, [&](formModal *card) {
            auto *spin = card->findChild<QAbstractSpinBox *>(QStringLiteral("dspin_%1").arg(Qty));
            if (!spin)
                return;
            spin->setFocus();
            const int last = FirstComputed + computedCount() - 1;
            // The first key warms both.
            for (int key = 0; key <= keys; ++key) {
                const int qty = key % 2 ? 4 : 7;
                const QStringList expected = plainValues(useful, qty);
                spin->selectAll();
                opener.takeCounts();
                benchSupport::stopwatch watch;
                QTest::keyClick(spin, char('0' + qty));
                // Normally done inside the key's handling; whatever waits runs here.
                while (shownValue(card, last) != expected.last() && watch.wallMs() < 2000)
                    QCoreApplication::processEvents();
                const benchSupport::timing typed = watch.read();
                batches += opener.takeCounts().first;
                for (int i = 0; i < expected.size(); ++i)
                    wrong += shownValue(card, FirstComputed + i) != expected.at(i);

                watch.restart();
                plainValues(useful, qty);
                const benchSupport::timing plain = watch.read();
                watch.restart();
                plainShown(useful, qty, edits);
                const benchSupport::timing shown = watch.read();
                if (key == 0)
                    continue;
                cardTimes.add(typed);
                plainTimes.add(plain);
                shownTimes.add(shown);
            }
        });
        if (opened.wallMs < 0 || cardTimes.isEmpty()) {
            std::fprintf(stderr, "the card never became ready\n");
            return 2;
        }
        if (wrong > 0) {
            std::fprintf(stderr, "%d values differ from the plain ones\n", wrong);
            status = 2;
        }
        std::printf("%d keys, %d computed fields, medians in ms (wall clock / processor)\n", keys,
                    computedCount());
        const auto row = [](const char *name, const benchSupport::timings &times) {
            std::printf("%-40s %9.3f / %9.3f\n", name, times.wallMedian(), times.cpuMedian());
        };
        row("card: key until the last value shows", cardTimes);
        row("CalcFormulaResult and templates", plainTimes);
        row("the same, into 20 line edits", shownTimes);
        std::printf(
            "ratio card / plain %.1f, card / line edits %.1f; requests sent by %d keys: %d\n",
            cardTimes.wallMedian() / plainTimes.wallMedian(),
            cardTimes.wallMedian() / shownTimes.wallMedian(), keys + 1, batches);
        window.closeDialogs();
    }
    QDir(root()).removeRecursively();
    return status;
}
