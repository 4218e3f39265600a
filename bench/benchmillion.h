#pragma once

// The main object of the list benchmarks and its records: what the engine benchmark and the
// list benchmark both time.
#include "benchsupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace benchMillion {
constexpr int MainObject = 100;
constexpr int FirstLinked = 101;
constexpr int SecondLinked = 102;
constexpr int LinkedRecords = 1000;

// The engine benchmark's object: eight fields of five kinds and two links, in a million
// records by default.
class benchStructure : public benchSupport::ownedStructure
{
public:
    benchStructure()
    {
        omObject *main = addObject(MainObject, QStringLiteral("Main"));
        const Enums::FieldType types[] = {Enums::FT_String, Enums::FT_Number, Enums::FT_Date,
                                          Enums::FT_String, Enums::FT_Number, Enums::FT_Switch,
                                          Enums::FT_Text,   Enums::FT_Number};
        for (int i = 0; i < 8; ++i)
            addField(main, types[i], i + 1, QStringLiteral("F%1").arg(i));
        // Fields 9 and 10 link to the two linked objects.
        const int links[][2] = {{9, FirstLinked}, {10, SecondLinked}};
        for (const auto &pair : links) {
            addLink(main, pair[0], QStringLiteral("Link"), pair[1]);
            addField(addObject(pair[1], QStringLiteral("Linked")), Enums::FT_String, 1,
                     QStringLiteral("Name"));
        }
    }
};

// The tables and the sort index as the schema layer makes them.
inline bool generate(QSqlDatabase db, const projectStructure &structure, int records)
{
    QSqlQuery query(db);
    QRandomGenerator random(20221229);
    QElapsedTimer timer;
    timer.start();
    // A table left from another size goes.
    if (!benchSupport::createTables(db, structure, true) || !db.transaction())
        return false;
    for (const char *table : {"t101", "t102"}) {
        query.prepare(QStringLiteral("INSERT INTO %1 (f1) VALUES (?)").arg(QLatin1String(table)));
        for (int i = 0; i < LinkedRecords; ++i) {
            query.addBindValue(benchSupport::letters(random, 8));
            if (!query.exec())
                return false;
        }
    }
    query.prepare(QStringLiteral("INSERT INTO t100 (f1, f2, f3, f4, f5, f6, f7, f8, f9, f10) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList variants = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < records; ++i) {
        query.addBindValue(benchSupport::letters(random, 6));
        query.addBindValue(random.bounded(100000) / 100.0);
        query.addBindValue(2450000 + random.bounded(10000));
        query.addBindValue(benchSupport::letters(random, 10));
        query.addBindValue(random.bounded(1000) / 10.0);
        query.addBindValue(variants.at(random.bounded(3)));
        query.addBindValue(benchSupport::letters(random, 24));
        query.addBindValue(double(random.bounded(500)));
        query.addBindValue(random.bounded(20) == 0 ? QVariant(QVariant::Int)
                                                   : QVariant(1 + random.bounded(LinkedRecords)));
        query.addBindValue(1 + random.bounded(LinkedRecords));
        if (!query.exec())
            return false;
    }
    if (!db.commit() || !DB::CreateIndex(&db, QStringLiteral("t100"), 1).isEmpty())
        return false;
    std::printf("generated %d records in %lld ms\n", records, timer.elapsed());
    return true;
}

} // namespace benchMillion
