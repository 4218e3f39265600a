#include "engine/deletionquestion.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QTest>

// Which objects' records go with a deleted record, and the question that names them.
class tst_DeletionQuestion : public QObject
{
    Q_OBJECT
private slots:
    void objectsTakenAlong_data();
    void objectsTakenAlong();
    void text_data();
    void text();
    void listedText();
};

namespace {
// Objects "A" to "F" with ids 1 to 6. Each link reads "B>A" (an inner link of B to A), "B-A"
// (a plain Object field of B to A) or "F=A+B" (F is a link object joining A and B); a link
// object with one end only, "F=A", has no table.
QList<omObject *> makeObjects(const QStringList &links)
{
    QList<omObject *> objects;
    for (int id = 1; id <= 6; ++id)
        objects << new omObject(id, QString(QChar('A' + id - 1)), 1);
    const auto objectNamed = [&objects](QChar name) { return objects.at(name.unicode() - 'A'); };
    const auto addLink = [](omObject *holder, int linked, bool inner) {
        auto *link = new omObjLinkField(holder->nextFieldId++, QStringLiteral("Link"));
        link->objectId = linked;
        link->innerLink = inner;
        holder->AppendField(link);
    };
    for (const QString &text : links) {
        omObject *holder = objectNamed(text.at(0));
        if (text.at(1) == QLatin1Char('=')) {
            holder->type = Enums::OT_Link;
            for (const QString &end : text.mid(2).split(QLatin1Char('+')))
                addLink(holder, objectNamed(end.at(0))->id, true);
        } else {
            addLink(holder, objectNamed(text.at(2))->id, text.at(1) == QLatin1Char('>'));
        }
    }
    return objects;
}
} // namespace

void tst_DeletionQuestion::objectsTakenAlong_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("taken");
    QTest::newRow("nothing links") << QStringList() << "";
    QTest::newRow("plain links are cleared, not taken") << QStringList{"B-A", "C-A"} << "";
    QTest::newRow("children, then grandchildren")
        << QStringList{"D>B", "B>A", "C>A", "E-A"} << "B C D";
    QTest::newRow("a grandchild through a plain link is not taken")
        << QStringList{"B>A", "C-B"} << "B";
    QTest::newRow("a child of two owners is named once")
        << QStringList{"B>A", "C>A", "D>B", "D>C"} << "B C D";
    QTest::newRow("records that own each other") << QStringList{"A>A"} << "A";
    QTest::newRow("objects that own each other end") << QStringList{"B>A", "A>B"} << "B A";
    QTest::newRow("a link object's rows") << QStringList{"F=A+B"} << "F";
    QTest::newRow("a link object without a table") << QStringList{"F=A"} << "";
}

void tst_DeletionQuestion::objectsTakenAlong()
{
    QFETCH(QStringList, links);
    QFETCH(QString, taken);
    const QList<omObject *> objects = makeObjects(links);
    QStringList names;
    for (const omObject *object : deletionQuestion::ObjectsTakenAlong(objects, 1))
        names << object->name;
    qDeleteAll(objects);
    QCOMPARE(names.join(QLatin1Char(' ')), taken);
}

void tst_DeletionQuestion::text_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<bool>("warnReferences");
    QTest::addColumn<QString>("text");
    const QString references = QStringLiteral(
        "Warning: all references on deleted record from other objects will be lost.\n");
    QTest::newRow("no children, references")
        << QStringList{"B-A"} << true << references + "Delete record?";
    QTest::newRow("no children, a sub-list row") << QStringList() << false << "Delete record?";
    QTest::newRow("children, references")
        << QStringList{"B>A", "C>B"} << true
        << references +
               "Records of \"B\", \"C\" that belong to this record will be deleted with it.\n"
               "Delete record?";
    QTest::newRow("children, a sub-list row")
        << QStringList{"B>A"} << false
        << "Records of \"B\" that belong to this record will be deleted with it.\nDelete record?";
}

void tst_DeletionQuestion::text()
{
    QFETCH(QStringList, links);
    QFETCH(bool, warnReferences);
    QFETCH(QString, text);
    const QList<omObject *> objects = makeObjects(links);
    const QString asked = deletionQuestion::Text(objects, 1, warnReferences);
    qDeleteAll(objects);
    QCOMPARE(asked, text);
}

void tst_DeletionQuestion::listedText()
{
    const QString all =
        QStringLiteral("All object records matching filter will be deleted. Continue?");
    QList<omObject *> objects = makeObjects({"B>A", "C-A"});
    QCOMPARE(deletionQuestion::ListedText(objects, 1),
             "Records of \"B\" that belong to these records will be deleted with them.\n" + all);
    QCOMPARE(deletionQuestion::ListedText(objects, 3), all);
    qDeleteAll(objects);
}

QTEST_APPLESS_MAIN(tst_DeletionQuestion)
#include "tst_deletionquestion.moc"
