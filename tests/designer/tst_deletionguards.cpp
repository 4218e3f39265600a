// What keeps an object or a form from being deleted, where a deleted or renamed element's
// folder may be, and moves in the navigation order by id.
#include "structure/deletionguards.h"
#include "structure/ordermove.h"
#include "structure/structurestore.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omoperation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
omObjLinkField *link(int id, int objectId, bool inner)
{
    auto *field = new omObjLinkField(id, QStringLiteral("Link %1").arg(id));
    field->objectId = objectId;
    field->innerLink = inner;
    return field;
}

omObject *object(int id, const QString &name, QList<omField *> fields = {})
{
    auto *obj = new omObject(id, name, fields.size() + 1);
    for (omField *field : fields)
        obj->AppendField(field);
    return obj;
}

// 1 Clients, linked from 2 Orders; 3 Goods owning an operation; 4 Notes under form 10 with
// an equal-link tab on 5 Tags through link object 6; 7 Plain, the object of form 11, which
// owns an operation; 8 and 9, joined by link object 12 that an SMS form 13 uses; 14 Free.
void build(structureStore &store)
{
    store.AddObject(object(1, "Clients"));
    store.AddObject(object(2, "Orders", {link(1, 1, false)}));
    store.AddObject(object(3, "Goods"));
    store.AddObject(object(4, "Notes"));
    store.AddObject(object(5, "Tags"));
    omObject *notesTags = object(6, "Notes-Tags", {link(1, 4, true), link(2, 5, true)});
    notesTags->type = Enums::OT_Link;
    notesTags->prefix = "~";
    store.AddObject(notesTags);
    store.AddObject(object(7, "Plain"));
    store.AddObject(object(8, "Messages"));
    store.AddObject(object(9, "People"));
    omObject *smsLink = object(12, "People-Messages", {link(1, 9, true), link(2, 8, true)});
    smsLink->type = Enums::OT_Link;
    store.AddObject(smsLink);
    store.AddObject(object(14, "Free"));

    auto *notes = new omFormLink(10, "Notes list", 4);
    auto *tab = new omFormChild;
    tab->childObjectId = 5;
    tab->relation = Enums::Rel_Equal;
    notes->children.append(tab);
    store.AddForm(notes);
    auto *plain = new omFormLink(11, "Plain list", 7);
    plain->prefix = "p.";
    store.AddForm(plain);
    auto *sms = new omFormSMS(13, "Mailing", 8);
    sms->recipientObjectId = 9;
    store.AddForm(sms);

    auto *goods = new omOperation(1, "Reprice");
    goods->ownerId = 3;
    store.AddMacro(goods);
    auto *plainOp = new omOperation(2, "Stamp");
    plainOp->prefix = "x";
    plainOp->ownerId = 11;
    store.AddMacro(plainOp);
}
} // namespace

class tst_DeletionGuards : public QObject
{
    Q_OBJECT
private slots:
    void objectInUse_data();
    void objectInUse();
    void formInUse_data();
    void formInUse();
    void elementFolder_data();
    void elementFolder();
    void moveById_data();
    void moveById();
};

void tst_DeletionGuards::objectInUse_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("box");
    QTest::newRow("linked from another object")
        << 1 << "Cannot be removed: the object <b>Clients</b> is used in other objects (Orders)."
        << false;
    QTest::newRow("end of a link object")
        << 5 << "Cannot be removed: the object <b>Tags</b> is used in other objects (~Notes-Tags)."
        << false;
    QTest::newRow("owns an operation")
        << 3 << "Cannot be removed: the object <b>Goods</b> is used in operations (Reprice)."
        << false;
    QTest::newRow("object of a form")
        << 7 << "Cannot be removed: the object <b>Plain</b> is used in forms (p.Plain list)."
        << false;
    QTest::newRow("link used by an equal-link tab")
        << 6 << "Object is used in forms (Notes list)" << true;
    QTest::newRow("link used by an SMS form") << 12 << "Object is used in forms (Mailing)" << true;
    QTest::newRow("free") << 14 << QString() << false;
}

void tst_DeletionGuards::objectInUse()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, box);
    structureStore store;
    build(store);
    const deletionGuards::refusal refusal = deletionGuards::ObjectInUse(store, store.FindObj(id));
    QCOMPARE(refusal.text, text);
    QCOMPARE(refusal.box, box);
}

void tst_DeletionGuards::formInUse_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("owns an operation")
        << 11 << "Cannot be removed: the form <b>Plain list</b> is used in operations (xStamp).";
    QTest::newRow("free") << 10 << QString();
}

void tst_DeletionGuards::formInUse()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    structureStore store;
    build(store);
    QCOMPARE(deletionGuards::FormInUse(store, store.FindForm(id)).text, text);
}

void tst_DeletionGuards::elementFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("named");
    QTest::newRow("plain") << "Clients" << true;
    QTest::newRow("with prefix and blank") << "~x Clients" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("self") << "." << false;
    QTest::newRow("nested") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("link out") << "out" << false;
    // Deleting or renaming the element must not take the project's own folders along.
    QTest::newRow("attached files") << "_files" << false;
    QTest::newRow("images") << "_resource" << false;
    QTest::newRow("import work folder") << "_import" << false;
    QTest::newRow("underscore name") << "_Clients" << true;
}

void tst_DeletionGuards::elementFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, named);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("project/a"));
    QVERIFY(QFile::link(dir.path(), dir.filePath("project/out")));
    const QString found = deletionGuards::ElementFolder(dir.filePath("project"), name);
    QCOMPARE(found.isEmpty(), !named);
    if (named)
        QCOMPARE(QFileInfo(found).absolutePath(),
                 QFileInfo(dir.filePath("project")).canonicalFilePath());
}

void tst_DeletionGuards::moveById_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("up before") << 4 << 2 << false << QList<int>{1, 4, 2, 3, 5};
    QTest::newRow("down before") << 1 << 4 << false << QList<int>{2, 3, 1, 4, 5};
    QTest::newRow("after the last") << 2 << 5 << true << QList<int>{1, 3, 4, 5, 2};
    QTest::newRow("onto itself") << 3 << 3 << false << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("unknown target") << 3 << 9 << false << QList<int>{1, 2, 3, 4, 5};
}

void tst_DeletionGuards::moveById()
{
    QFETCH(int, id);
    QFETCH(int, target);
    QFETCH(bool, after);
    QFETCH(QList<int>, order);
    const QList<int> start{1, 2, 3, 4, 5};
    QList<int> current = start;
    const bool moved = orderMove::Move(current, id, target, after);
    QCOMPARE(moved, order != start);
    QCOMPARE(current, order);
}

QTEST_GUILESS_MAIN(tst_DeletionGuards)
#include "tst_deletionguards.moc"
