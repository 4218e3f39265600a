// Copies of forms of every kind, the link object that a new SMS-mailing form asks for, and
// the e-mail notification designer's rules.
#include "structure/emailformrules.h"
#include "structure/formcopy.h"
#include "structure/smslinkobject.h"
#include "structure/structurestore.h"
#include "model/omfield.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailstringfield.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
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
    void emailAccounts_data();
    void emailAccounts();
    void emailTabNames_data();
    void emailTabNames();
    void emailServiceFields_data();
    void emailServiceFields();
    void emailNameTaken_data();
    void emailNameTaken();
    void emailWorkingCopyOwnsItsFields();
};

namespace {
omStringField *emailString(int id, const QString &name, int kind)
{
    auto *field = new omStringField(id, name);
    field->subtype = kind;
    return field;
}

// Clients (1: Name, Mail as Email, Web as web link) and Tasks (2: Title, Body, Due, At,
// Sent, Client linking to Clients, Summary, Result, Amount, Mail as Email).
void fillEmailStore(structureStore &store)
{
    auto *clients = new omObject(1, "Clients", 1);
    clients->AppendField(emailString(1, "Name", Enums::ST_String));
    clients->AppendField(emailString(2, "Mail", Enums::ST_Email));
    clients->AppendField(emailString(3, "Web", Enums::ST_Web));
    store.AddObject(clients);
    auto *tasks = new omObject(2, "Tasks", 1);
    tasks->AppendField(emailString(1, "Title", Enums::ST_String));
    tasks->AppendField(omField::createField(Enums::FT_Text, 2, "Body"));
    tasks->AppendField(omField::createField(Enums::FT_Date, 3, "Due"));
    tasks->AppendField(omField::createField(Enums::FT_Time, 4, "At"));
    tasks->AppendField(omField::createField(Enums::FT_Switch, 5, "Sent"));
    auto *client = new omObjLinkField(6, "Client");
    client->objectId = 1;
    tasks->AppendField(client);
    tasks->AppendField(omField::createField(Enums::FT_Composite, 7, "Summary"));
    tasks->AppendField(emailString(8, "Result", Enums::ST_String));
    tasks->AppendField(omField::createField(Enums::FT_Number, 9, "Amount"));
    tasks->AppendField(emailString(10, "Mail", Enums::ST_Email));
    store.AddObject(tasks);
}

QStringList emailNames(const QList<const omField *> &fields)
{
    QStringList names;
    for (const omField *field : fields)
        names << field->name;
    return names;
}
} // namespace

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
    const omForm &copied = *copy, &original = *form;
    QCOMPARE(typeid(copied), typeid(original));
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

void tst_FormStoreHelpers::emailAccounts_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("accounts");
    const auto packed = [](const char *json) { return QVariant(qCompress(QByteArray(json))); };
    QTest::newRow("one account")
        << true << packed(R"({"EE":[{"email":"a@x","smtp":"s","p":"-","port":25}]})")
        << QStringList{"", "a@x"};
    QTest::newRow("two, in order")
        << true << packed(R"({"EE":[{"email":"b@x"},{"email":"a@x","p":"secret"}]})")
        << QStringList{"", "b@x", "a@x"};
    QTest::newRow("no file") << false << QVariant() << QStringList();
    QTest::newRow("no key") << true << QVariant() << QStringList();
    // Its first bytes declare about 1.7 GB unpacked.
    QTest::newRow("huge declared size") << true << QVariant(QByteArray("garbage data"))
                                        << QStringList();
    QTest::newRow("not compressed") << true << QVariant(QByteArray("\0\0\0\x10garbage", 11))
                                    << QStringList();
    QTest::newRow("too short") << true << QVariant(QByteArray("ab")) << QStringList();
    QTest::newRow("not JSON") << true << packed("{EE:") << QStringList();
    QTest::newRow("no EE") << true << packed(R"({"XX":[{"email":"a@x"}]})") << QStringList();
    QTest::newRow("empty EE") << true << packed(R"({"EE":[]})") << QStringList();
}

void tst_FormStoreHelpers::emailAccounts()
{
    QFETCH(bool, file);
    QFETCH(QVariant, value);
    QFETCH(QStringList, accounts);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Tirn6_1.ini");
    if (file) {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("lang", "en");
        if (value.isValid())
            ini.setValue("EA", value);
    }
    QCOMPARE(emailFormRules::Accounts(path), accounts);
}

void tst_FormStoreHelpers::emailTabNames_data()
{
    QTest::addColumn<QString>("detailTabs");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("none") << QString() << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
    QTest::newRow("three") << "Main, Notes,Files"
                           << QStringList{"Main", "Notes", "Files", "4", "5", "6", "7", "8"};
    QTest::newRow("more than eight")
        << "a,b,c,d,e,f,g,h,i,j" << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"};
}

void tst_FormStoreHelpers::emailTabNames()
{
    QFETCH(QString, detailTabs);
    QFETCH(QStringList, names);
    omObject object(2, "Tasks", 1);
    object.detailTabs = detailTabs;
    const QList<QPair<int, QString>> tabs = emailFormRules::TabNames(&object);
    QStringList shown;
    for (int i = 0; i < tabs.size(); ++i) {
        QCOMPARE(tabs.at(i).first, i + 1);
        shown << tabs.at(i).second;
    }
    QCOMPARE(shown, names);
}

void tst_FormStoreHelpers::emailServiceFields_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("recipient") << int(emailFormRules::SF_Recipient) << QStringList{"Client"};
    // Plain strings first, then Composite; other string kinds never.
    QTest::newRow("subject") << int(emailFormRules::SF_Subject)
                             << QStringList{"Title", "Result", "Summary"};
    QTest::newRow("content") << int(emailFormRules::SF_Content) << QStringList{"Body"};
    QTest::newRow("done") << int(emailFormRules::SF_Done) << QStringList{"Sent"};
    QTest::newRow("condition") << int(emailFormRules::SF_Condition)
                               << QStringList{"Title", "Result"};
    QTest::newRow("date") << int(emailFormRules::SF_Date) << QStringList{"Due"};
    QTest::newRow("time") << int(emailFormRules::SF_Time) << QStringList{"At"};
    QTest::newRow("result") << int(emailFormRules::SF_Result) << QStringList{"Title", "Result"};
}

void tst_FormStoreHelpers::emailServiceFields()
{
    QFETCH(int, service);
    QFETCH(QStringList, names);
    structureStore store;
    fillEmailStore(store);
    QCOMPARE(emailNames(emailFormRules::ServiceFields(store.FindObj(2),
                                                      emailFormRules::Service(service))),
             names);
    QVERIFY(emailFormRules::ServiceFields(nullptr, emailFormRules::Service(service)).isEmpty());
}

void tst_FormStoreHelpers::emailNameTaken_data()
{
    QTest::addColumn<QString>("prefixedName");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("taken");
    QTest::newRow("free") << "_Notes" << QString() << false;
    QTest::newRow("taken") << "_Tasks" << QString() << true;
    QTest::newRow("other case is free") << "_tasks" << QString() << false;
    QTest::newRow("own stored name") << "_Tasks" << "_Tasks" << false;
    // A new prefix alone can make a name that another element bears.
    QTest::newRow("new prefix, kept name") << "_Tasks" << "xTasks" << true;
}

void tst_FormStoreHelpers::emailNameTaken()
{
    QFETCH(QString, prefixedName);
    QFETCH(QString, loaded);
    QFETCH(bool, taken);
    QCOMPARE(emailFormRules::NameTaken({"Clients", "_Tasks"}, prefixedName, loaded), taken);
}

// The recipient's e-mail fields, and a working copy whose field edits stay its own.
void tst_FormStoreHelpers::emailWorkingCopyOwnsItsFields()
{
    structureStore store;
    fillEmailStore(store);
    const omObject *tasks = store.FindObj(2);
    const omObject *clients = emailFormRules::RecipientObject(store, tasks, 6);
    QCOMPARE(clients, store.FindObj(1));
    QCOMPARE(emailNames(emailFormRules::EmailFields(clients)), QStringList{"Mail"});
    QVERIFY(!emailFormRules::RecipientObject(store, tasks, 1));
    QVERIFY(!emailFormRules::RecipientObject(store, tasks, 42));

    omFormEmailNotify stored(20, "Notify", 2);
    auto *title = new omFormEmailStringField(1);
    title->initialFilter = "open";
    stored.fields.append(QSharedPointer<omFormEmailField>(title));
    stored.fields.append(QSharedPointer<omFormEmailField>(new omFormEmailObjField(6)));
    stored.emailServer = "a@x";
    stored.tabs = {1, 2};
    omFormEmailNotify working = emailFormRules::WorkingCopy(stored);
    QCOMPARE(working.fields.size(), 2);
    QCOMPARE(working.emailServer, stored.emailServer);
    QCOMPARE(working.tabs, stored.tabs);
    QVERIFY(working.fields.at(0).data() != stored.fields.at(0).data());
    auto *copied = qobject_cast<omFormEmailStringField *>(working.fields.at(0).data());
    QVERIFY(copied);
    QCOMPARE(copied->initialFilter, QStringLiteral("open"));
    copied->inList = false;
    copied->initialFilter = "closed";
    working.fields.removeLast();
    QVERIFY(stored.fields.at(0)->inList);
    QCOMPARE(title->initialFilter, QStringLiteral("open"));
    QCOMPARE(stored.fields.size(), 2);
}

QTEST_MAIN(tst_FormStoreHelpers)
#include "tst_formstorehelpers.moc"
