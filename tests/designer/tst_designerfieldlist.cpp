// The form designers' field list over two real lists and a form whose entries may lack a row:
// where an added or moved row puts its entry, what a deletion takes, and the greying of the
// toolbox rows in use.
#include "designer/designerfieldlist.h"

#include <QListWidget>
#include <QSharedPointer>
#include <QTest>

namespace {
struct entry
{
    int id;
    int type;
};

QList<int> rowIds(const QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

void selectRow(QListWidget *list, int row)
{
    list->clearSelection();
    list->item(row)->setSelected(true);
}
} // namespace

class tst_DesignerFieldList : public QObject
{
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void greyingAndRefusals();

private:
    // A list over entries whose ids are in form, the ids in listed with a row; the toolbox
    // offers the fields 1 to 9.
    designerFieldList *make(QWidget *dialog, QList<QSharedPointer<entry>> &entries,
                            const QList<int> &form, const QList<int> &listed, bool keepLast);
};

designerFieldList *tst_DesignerFieldList::make(QWidget *dialog,
                                               QList<QSharedPointer<entry>> &entries,
                                               const QList<int> &form, const QList<int> &listed,
                                               bool keepLast)
{
    auto *toolbox = new QListWidget(dialog);
    toolbox->setObjectName("toolbox");
    auto *list = new QListWidget(dialog);
    list->setObjectName("list");
    for (const int id : form)
        entries << QSharedPointer<entry>::create(entry{id, 1});
    designerFieldList::formSide side = designerFieldList::ListSide(entries, [] {});
    side.add = designerFieldList::AddFrom(
        entries,
        [](int id) {
            return id >= 1 && id <= 9 ? QSharedPointer<entry>::create(entry{id, 2}) : nullptr;
        },
        [](const QSharedPointer<entry> &field) {
            return new entry{field->id, field->type};
        });
    if (keepLast) {
        const auto remove = side.remove;
        side.remove = [&entries, remove](int index) { return entries.size() > 1 && remove(index); };
    }
    side.show = [](int) {};
    auto *fields =
        new designerFieldList(dialog, toolbox, list, side,
                              designerFieldList::Greying | designerFieldList::Drops, "fieldMenu");
    QList<designerFieldList::row> tools;
    for (int id = 1; id <= 9; ++id)
        tools.append({1, QString::number(id), id});
    fields->FillToolbox(tools);
    QList<designerFieldList::row> rows;
    for (const int id : form) {
        if (listed.contains(id))
            rows.append({1, QString::number(id), id});
    }
    fields->Load(rows, QString());
    return fields;
}

void tst_DesignerFieldList::edits_data()
{
    QTest::addColumn<QList<int>>("form");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QList<int>>("formAfter");
    QTest::addColumn<QList<int>>("rowsAfter");

    const QList<int> all{1, 2, 3};
    // Entry 7 has no row: rows 0, 1, 2 are the entries 1, 2, 3 around it.
    const QList<int> gap{1, 7, 2, 3};
    const QList<int> shown{1, 2, 3};
    QTest::newRow("append") << all << all << "insert" << 5 << -1 << QList<int>{1, 2, 3, 5}
                            << QList<int>{1, 2, 3, 5};
    QTest::newRow("insert before row 1")
        << all << all << "insert" << 5 << 1 << QList<int>{1, 5, 2, 3} << QList<int>{1, 5, 2, 3};
    QTest::newRow("insert past the end")
        << all << all << "insert" << 5 << 9 << QList<int>{1, 2, 3, 5} << QList<int>{1, 2, 3, 5};
    QTest::newRow("insert a field already in") << all << all << "insert" << 2 << 0 << all << all;
    QTest::newRow("insert what makes none") << all << all << "insert" << 0 << 0 << all << all;
    QTest::newRow("insert before a row after a gap")
        << gap << shown << "insert" << 5 << 1 << QList<int>{1, 7, 5, 2, 3}
        << QList<int>{1, 5, 2, 3};
    QTest::newRow("move down") << all << all << "move" << 0 << 2 << QList<int>{2, 1, 3}
                               << QList<int>{2, 1, 3};
    QTest::newRow("move up") << all << all << "move" << 2 << 0 << QList<int>{3, 1, 2}
                             << QList<int>{3, 1, 2};
    QTest::newRow("move onto itself") << all << all << "move" << 1 << 1 << all << all;
    QTest::newRow("move just below itself") << all << all << "move" << 1 << 2 << all << all;
    QTest::newRow("move across a gap")
        << gap << shown << "move" << 0 << 2 << QList<int>{7, 2, 1, 3} << QList<int>{2, 1, 3};
    QTest::newRow("move to the end")
        << all << all << "end" << 0 << -1 << QList<int>{2, 3, 1} << QList<int>{2, 3, 1};
    QTest::newRow("move to the end past a gap")
        << QList<int>{1, 2, 7} << QList<int>{1, 2} << "end" << 0 << -1 << QList<int>{2, 7, 1}
        << QList<int>{2, 1};
    QTest::newRow("delete") << all << all << "delete" << 1 << -1 << QList<int>{1, 3}
                            << QList<int>{1, 3};
    QTest::newRow("delete beside a gap")
        << gap << shown << "delete" << 0 << -1 << QList<int>{7, 2, 3} << QList<int>{2, 3};
}

void tst_DesignerFieldList::edits()
{
    QFETCH(QList<int>, form);
    QFETCH(QList<int>, listed);
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QList<int>, formAfter);
    QFETCH(QList<int>, rowsAfter);

    QWidget dialog;
    QList<QSharedPointer<entry>> entries;
    designerFieldList *fields = make(&dialog, entries, form, listed, false);
    auto *toolbox = dialog.findChild<QListWidget *>("toolbox");
    auto *list = dialog.findChild<QListWidget *>("list");
    if (op == "insert") {
        // A row of no field (id 0) makes no entry.
        if (a < 1)
            toolbox->addItem("none");
        toolbox->item(a >= 1 ? a - 1 : toolbox->count() - 1)->setSelected(true);
        fields->Insert(b);
    } else if (op == "move") {
        selectRow(list, a);
        fields->Move(b);
    } else if (op == "end") {
        selectRow(list, a);
        fields->MoveToEnd();
    } else {
        selectRow(list, a);
        fields->Delete();
    }
    QList<int> ids;
    for (const auto &each : entries)
        ids << each->id;
    QCOMPARE(ids, formAfter);
    QCOMPARE(rowIds(list), rowsAfter);
}

// Rows in use grey their toolbox row until they go; a form that refuses to lose an entry
// keeps its row.
void tst_DesignerFieldList::greyingAndRefusals()
{
    QWidget dialog;
    QList<QSharedPointer<entry>> entries;
    designerFieldList *fields = make(&dialog, entries, {4}, {4}, true);
    auto *toolbox = dialog.findChild<QListWidget *>("toolbox");
    auto *list = dialog.findChild<QListWidget *>("list");
    const auto grey = [toolbox](int id) {
        return toolbox->item(id - 1)->foreground().color() == QColor("#aaa");
    };
    QVERIFY(grey(4));
    QVERIFY(!grey(5));
    selectRow(list, 0);
    fields->Delete();
    QCOMPARE(rowIds(list), QList<int>{4});
    QCOMPARE(fields->SelectedText(), QStringLiteral("4"));

    toolbox->item(4)->setSelected(true);
    fields->Append();
    QVERIFY(grey(5));
    QCOMPARE(fields->SelectedText(), QStringLiteral("5"));
    fields->Delete();
    QCOMPARE(rowIds(list), QList<int>{4});
    QVERIFY(!grey(5));
    QVERIFY(grey(4));
}

QTEST_MAIN(tst_DesignerFieldList)
#include "tst_designerfieldlist.moc"
