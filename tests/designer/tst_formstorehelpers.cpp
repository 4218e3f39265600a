// Copies of forms of every kind, and the link object that a new SMS-mailing form asks for.
#include "structure/formcopy.h"
#include "structure/smslinkobject.h"
#include "structure/structurestore.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QTest>

#include <memory>
#include <typeinfo>

class tst_FormStoreHelpers : public QObject
{
    Q_OBJECT
private slots:
    void copyKeepsKindAndMembers_data();
    void copyKeepsKindAndMembers();
    void listFormCopyOwnsItsColumns();
    void linkObject_data();
    void linkObject();
};

void tst_FormStoreHelpers::copyKeepsKindAndMembers_data()
{
    QTest::addColumn<int>("type");
    for (int type = 1; type <= 6; ++type)
        QTest::newRow(qPrintable(QString::number(type))) << type;
    QTest::newRow("unknown kind") << 9;
}

void tst_FormStoreHelpers::copyKeepsKindAndMembers()
{
    QFETCH(int, type);
    std::unique_ptr<omForm> form(omForm::createForm(Enums::FormType(type), 12, "Sheet", 3));
    if (!form) {
        QCOMPARE(formCopy::Of(nullptr), nullptr);
        return;
    }
    form->prefix = "x";
    form->hideRecordCount = true;
    std::unique_ptr<omForm> copy(formCopy::Of(form.get()));
    QVERIFY(copy);
    QVERIFY(copy.get() != form.get());
    QCOMPARE(int(copy->type), type);
    QCOMPARE(typeid(*copy), typeid(*form));
    QCOMPARE(copy->ToJsonObject(), form->ToJsonObject());
}

void tst_FormStoreHelpers::listFormCopyOwnsItsColumns()
{
    omFormLink form(10, "Orders list", 2);
    form.view = 2;
    form.columns.append(omFormLinkField::createField(Enums::FT_String, 1));
    std::unique_ptr<omForm> copy(formCopy::Of(&form));
    auto *link = dynamic_cast<omFormLink *>(copy.get());
    QVERIFY(link);
    QCOMPARE(link->view, 2);
    QCOMPARE(link->columns.size(), 1);
    QVERIFY(link->columns.first() != form.columns.first());
}

void tst_FormStoreHelpers::linkObject_data()
{
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("recipient");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("ends");
    QTest::newRow("message after recipient")
        << 7 << 3 << "Clients-Messages" << QList<int>{3, 7};
    QTest::newRow("message before recipient")
        << 3 << 7 << "Clients-Messages" << QList<int>{3, 7};
    QTest::newRow("one object for both") << 7 << 7 << "Messages-Messages" << QList<int>{7, 7};
    QTest::newRow("no recipient object") << 7 << 8 << QString() << QList<int>();
    QTest::newRow("linked already") << 3 << 5 << QString() << QList<int>();
}

void tst_FormStoreHelpers::linkObject()
{
    QFETCH(int, message);
    QFETCH(int, recipient);
    QFETCH(QString, name);
    QFETCH(QList<int>, ends);
    structureStore store;
    store.AddObject(new omObject(3, "Clients", 1));
    store.AddObject(new omObject(5, "Groups", 1));
    store.AddObject(new omObject(7, "Messages", 1));
    auto *existing = new omObject(9, "Clients-Groups", 3);
    existing->type = Enums::OT_Link;
    for (int fid : {1, 2}) {
        auto *end = new omObjLinkField(fid, QString());
        end->objectId = fid == 1 ? 5 : 3;
        end->innerLink = true;
        existing->AppendField(end);
    }
    store.AddObject(existing);
    omFormSMS form(20, "Mailing", message);
    form.recipientObjectId = recipient;

    const std::unique_ptr<omObject> link = smsLinkObject::Make(store, form);
    QCOMPARE(link == nullptr, name.isEmpty());
    if (!link)
        return;
    QCOMPARE(link->name, name);
    QCOMPARE(link->prefix, QStringLiteral("~"));
    QCOMPARE(link->type, int(Enums::OT_Link));
    QVERIFY(!link->inMenu);
    QCOMPARE(link->nextFieldId, 7);
    QCOMPARE(link->fieldIds, (QList<int>{1, 2, 3, 4, 5, 6}));
    const QList<omObjLinkField *> inner = omObject::FindInnerLinks(link.get());
    QCOMPARE(inner.size(), 2);
    QCOMPARE((QList<int>{inner.at(0)->objectId, inner.at(1)->objectId}), ends);
    QCOMPARE(inner.at(0)->display, int(Enums::FD_ListAndTab));
    QCOMPARE(omObject::TableName(link.get()),
             QStringLiteral("t%1_%2").arg(ends.at(0)).arg(ends.at(1)));

    smsLinkObject::Attach(form);
    for (int fid : {form.textFid, form.dateFid, form.timeFid, form.resultFid})
        QVERIFY(omObject::FindField(link.get(), fid));
    QCOMPARE((QList<int>{form.textFid, form.dateFid, form.timeFid, form.resultFid}),
             (QList<int>{3, 4, 5, 6}));
}

QTEST_MAIN(tst_FormStoreHelpers)
#include "tst_formstorehelpers.moc"
