// The designer's structure store: lookups, counters and what becomes of elements that leave it.
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omoperation.h"
#include "storage/structurereader.h"
#include "structure/macroeditorrules.h"
#include "structure/servicemacrorules.h"
#include "structure/structurestore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

Q_DECLARE_METATYPE(QList<Enums::FieldType>)

namespace {
omObject *object(int id, const QString &name, const QString &prefix = QString())
{
    auto *result = new omObject(id, name, 1);
    result->id = id;
    result->prefix = prefix;
    result->AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
    return result;
}

void innerLink(omObject *link, int fid, int objectId)
{
    auto *field =
        static_cast<omObjLinkField *>(omField::createField(Enums::FT_Object, fid, "Link"));
    field->objectId = objectId;
    field->innerLink = true;
    link->AppendField(field);
}

omFormLink *listForm(int id, const QList<QPair<int, int>> &children)
{
    auto *form = static_cast<omFormLink *>(
        omForm::createForm(Enums::FormT_List, id, QStringLiteral("Form %1").arg(id), 1));
    for (const auto &child : children) {
        auto *tab = new omFormChild;
        tab->childObjectId = child.first;
        tab->relation = child.second;
        form->children << tab;
    }
    return form;
}

QByteArray structureText(const QJsonObject &objects, const QJsonObject &macros)
{
    return QJsonDocument(QJsonObject{{"ver", "6.1"}, {"OO", objects}, {"MM", macros}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

class tst_StructureStore : public QObject
{
    Q_OBJECT
private slots:
    void clearedStoreFindsNothing();
    void lookups();
    void counters_data();
    void counters();
    void elementsOutliveTheirPlace_data();
    void elementsOutliveTheirPlace();
    void sharesOutliveTheStore();
    void macroNamesAndOwners();
    void kindFields_data();
    void kindFields();
    void runnableMacros();
    void encodingNames_data();
    void encodingNames();
    void macroTabTitles_data();
    void macroTabTitles();
    void setValueFields();
    void serviceFields();
    void secretEntries_data();
    void secretEntries();
};

void tst_StructureStore::clearedStoreFindsNothing()
{
    structureStore store;
    store.AddObject(object(0, "~Objects and forms"));
    store.AddObject(object(4, "Clients"));
    store.AddForm(listForm(5, {}));
    store.nextOFId = 6;
    store.ofOrder = {4, 5};
    store.projectConstants.insert("Tax", "20");
    store.clearStruct();
    for (const int id : {0, 4, 5})
        QVERIFY(!store.FindObj(id) && !store.FindForm(id));
    QVERIFY(store.getExistingOFNames().isEmpty());
    QVERIFY(store.ofOrder.isEmpty());
    QVERIFY(store.projectConstants.isEmpty());
    QCOMPARE(store.nextOFId, 1);
    QCOMPARE(store.nextMacroId, 1);
}

void tst_StructureStore::lookups()
{
    structureStore store;
    store.AddObject(object(1, "Clients", "c."));
    store.AddObject(object(2, "Goods"));
    omObject *link = object(3, "Link");
    link->type = Enums::OT_Link;
    innerLink(link, 2, 2);
    innerLink(link, 3, 1);
    store.AddObject(link);
    omObject *three = object(4, "Three links");
    three->type = Enums::OT_Link;
    innerLink(three, 2, 1);
    innerLink(three, 3, 2);
    innerLink(three, 4, 2);
    store.AddObject(three);
    store.AddForm(listForm(5, {{1, Enums::Rel_Equal}, {2, Enums::Rel_Equal}, {2, 1}}));

    QCOMPARE(store.FindObjByName("Clients", false), store.objList.at(0));
    QCOMPARE(store.FindObjByName("c.Clients", true), store.objList.at(0));
    QVERIFY(!store.FindObjByName("clients", false));
    QVERIFY(!store.FindObjByName("Clients", true));
    QCOMPARE(store.FindLinkObj(1, 2), link);
    QCOMPARE(store.FindLinkObj(2, 1), link);
    QCOMPARE(store.FindEqualLinkForms(1, 2).size(), 2);
    QCOMPARE(store.FindObjForms(1).size(), 1);
    QCOMPARE(store.getExistingOFNames(),
             (QStringList{"c.Clients", "Goods", "Link", "Three links", "Form 5"}));
}

void tst_StructureStore::counters_data()
{
    QTest::addColumn<QJsonValue>("objectsNid");
    QTest::addColumn<QJsonValue>("macrosNid");
    QTest::addColumn<int>("nextOFId");
    QTest::addColumn<int>("nextMacroId");
    // Objects 0 and 7, form 9, macro 4.
    QTest::newRow("as written") << QJsonValue(12) << QJsonValue(6) << 12 << 6;
    QTest::newRow("no nid") << QJsonValue(QJsonValue::Undefined)
                            << QJsonValue(QJsonValue::Undefined) << 10 << 5;
    QTest::newRow("below the ids in use") << QJsonValue(3) << QJsonValue(2) << 10 << 5;
    QTest::newRow("negative") << QJsonValue(-5) << QJsonValue(-1) << 10 << 5;
}

// A new element never takes an id in use, nor 0, the system object's.
void tst_StructureStore::counters()
{
    QFETCH(QJsonValue, objectsNid);
    QFETCH(QJsonValue, macrosNid);
    QFETCH(int, nextOFId);
    QFETCH(int, nextMacroId);
    QJsonObject objects{{"seq", "7,9"},
                        {"OL", QJsonArray{QJsonObject{{"id", 0}, {"n", "~Objects and forms"}},
                                          QJsonObject{{"id", 7}, {"n", "Clients"}}}}};
    QJsonObject macros{{"seq", "4"}, {"ML", QJsonArray{QJsonObject{{"t", 1}, {"id", 4}}}}};
    if (!objectsNid.isUndefined())
        objects.insert("nid", objectsNid);
    if (!macrosNid.isUndefined())
        macros.insert("nid", macrosNid);
    QJsonObject root = QJsonDocument::fromJson(structureText(objects, macros)).object();
    root.insert("VF", QJsonArray{QJsonObject{{"t", 1}, {"id", 9}, {"n", "List"}, {"oid", 7}}});

    structureReader reader;
    QCOMPARE(reader.ReadText(QJsonDocument(root).toJson(), "P"), structureReader::Loaded);
    structureStore store;
    store.TakeRead(reader);
    QCOMPARE(store.nextOFId, nextOFId);
    QCOMPARE(store.nextMacroId, nextMacroId);

    // Empty, the counters start at 1.
    structureStore empty;
    empty.nextOFId = 0;
    empty.nextMacroId = -3;
    empty.FixCounters();
    QCOMPARE(empty.nextOFId, 1);
    QCOMPARE(empty.nextMacroId, 1);
}

void tst_StructureStore::elementsOutliveTheirPlace_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("replaced") << "replace";
    QTest::newRow("removed") << "remove";
    QTest::newRow("cleared") << "clear";
    QTest::newRow("objects and constants cleared") << "close";
}

// What a window got from a lookup stays usable whatever happens to it in the store; ASan
// with leak detection shows that nothing is lost either.
void tst_StructureStore::elementsOutliveTheirPlace()
{
    QFETCH(QString, change);
    structureStore store;
    store.AddObject(object(1, "Clients"));
    store.AddForm(listForm(2, {{1, Enums::Rel_Equal}}));
    store.AddMacro(omOperation::createMacro(Enums::MacroType(1)));
    omObject *held = store.FindObj(1);
    omForm *heldForm = store.FindForm(2);
    omOperation *heldMacro = store.macroList.first();

    if (change == "replace") {
        QVERIFY(store.ReplaceObject(held, object(1, "Customers")));
        QVERIFY(store.ReplaceForm(heldForm, listForm(2, {})));
        QVERIFY(store.ReplaceMacro(heldMacro, omOperation::createMacro(Enums::MacroType(1))));
        QCOMPARE(store.FindObj(1)->name, QStringLiteral("Customers"));
        QVERIFY(store.FindForm(2) != heldForm);
        // A replacement of something the store does not list is not taken.
        omObject stranger(9, "Stranger", 1);
        QVERIFY(!store.ReplaceObject(&stranger, nullptr));
    } else if (change == "remove") {
        QVERIFY(store.RemoveObject(held));
        QVERIFY(store.RemoveForm(heldForm));
        QVERIFY(store.RemoveMacro(heldMacro));
        QVERIFY(!store.RemoveObject(held));
        QVERIFY(!store.FindObj(1));
    } else if (change == "clear") {
        store.clearStruct();
    } else {
        store.ClearObjectsAndConstants();
        QVERIFY(store.FindForm(2));
    }
    QCOMPARE(store.RetiredCount(), change == "close" ? 1 : 3);
    QCOMPARE(held->name, QStringLiteral("Clients"));
    QCOMPARE(omObject::FindField(held, 1)->name, QStringLiteral("Name"));
    QCOMPARE(heldForm->id, 2);
    QCOMPARE(static_cast<omFormLink *>(heldForm)->children.size(), 1);
    QCOMPARE(int(heldMacro->type), 1);

    // Put back, a held element belongs to the store again, once.
    store.AddObject(held);
    QCOMPARE(store.FindObj(1), change == "replace" ? store.objList.first() : held);
}

void tst_StructureStore::sharesOutliveTheStore()
{
    std::shared_ptr<omObject> share;
    {
        structureStore store;
        store.AddObject(object(1, "Clients"));
        share = store.Share(store.FindObj(1));
        QVERIFY(share);
        omObject outside(2, "Outside", 1);
        QVERIFY(!store.Share(&outside));
        store.clearStruct();
        QCOMPARE(store.Share(share.get()), share);
    }
    QCOMPARE(share->name, QStringLiteral("Clients"));
}

void tst_StructureStore::macroNamesAndOwners()
{
    structureStore store;
    QVERIFY(store.getExistingMacroNames().isEmpty());
    omOperation *first = omOperation::createMacro(Enums::MacroT_SetValue);
    first->id = 1;
    first->prefix = "a_";
    first->name = "Price";
    omOperation *second = omOperation::createMacro(Enums::MacroT_RunMacro);
    second->id = 2;
    second->name = "Run";
    store.AddMacro(first);
    store.AddMacro(second);
    // The prefixed names, so that a new operation cannot take one of them.
    QCOMPARE(store.getExistingMacroNames(), (QStringList{"a_Price", "Run"}));
    QVERIFY(macroEditorRules::NameRefused("a_Price", store.getExistingMacroNames()));
    QVERIFY(!macroEditorRules::NameRefused("a_price", store.getExistingMacroNames()));
    QVERIFY(macroEditorRules::NameRefused(macroEditorRules::TypedName("  ", " "), {}));
    QCOMPARE(macroEditorRules::TypedName(" b_ ", " New   name "), QString("b_New name"));

    // A form's id names its object, and wins over an object of the same number.
    store.AddObject(object(3, "Goods"));
    store.AddObject(object(7, "Orders"));
    store.AddForm(omForm::createForm(Enums::FormT_List, 3, "Goods list", 7));
    QCOMPARE(macroEditorRules::OwnerObject(store, 3)->name, QString("Orders"));
    QCOMPARE(macroEditorRules::OwnerObject(store, 7)->name, QString("Orders"));
    QCOMPARE(macroEditorRules::OwnerObject(store, 9), nullptr);
    QCOMPARE(macroEditorRules::OwnerObject(store, -1), nullptr);
}

void tst_StructureStore::kindFields_data()
{
    using Types = QList<Enums::FieldType>;
    QTest::addColumn<Types>("types");
    QTest::addColumn<Types>("later");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("run another") << Types{Enums::FT_String, Enums::FT_Number, Enums::FT_Switch,
                                          Enums::FT_Object}
                                 << Types{}
                                 << QStringList{"Alpha", "Beta", "Flag", "Link", "alpha", "b"}
                                 << QList<int>{4, 3, 10, 6, 2, 7};
    QTest::newRow("previous source")
        << Types{Enums::FT_String, Enums::FT_Number} << Types{Enums::FT_Calculation}
        << QStringList{"Alpha", "Beta", "Total", "alpha", "b"} << QList<int>{4, 3, 8, 2, 7};
    QTest::newRow("previous result")
        << Types{Enums::FT_String, Enums::FT_Number} << Types{}
        << QStringList{"Alpha", "Beta", "alpha", "b"} << QList<int>{4, 3, 2, 7};
    // The composite "b" is met after the string "b", though it stands before it.
    QTest::newRow("encoding source") << Types{Enums::FT_String} << Types{Enums::FT_Composite}
                                     << QStringList{"Alpha", "alpha", "b"} << QList<int>{4, 2, 1};
    QTest::newRow("encoding result") << Types{Enums::FT_String} << Types{}
                                     << QStringList{"Alpha", "alpha", "b"} << QList<int>{4, 2, 7};
}

void tst_StructureStore::kindFields()
{
    using Types = QList<Enums::FieldType>;
    QFETCH(Types, types);
    QFETCH(Types, later);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, ids);
    omObject owner(1, "Owner", 1);
    const QList<QPair<Enums::FieldType, QString>> fields{
        {Enums::FT_Composite, "b"},  {Enums::FT_String, "alpha"},      {Enums::FT_Number, "Beta"},
        {Enums::FT_String, "Alpha"}, {Enums::FT_Date, "Day"},          {Enums::FT_Object, "Link"},
        {Enums::FT_String, "b"},     {Enums::FT_Calculation, "Total"}, {Enums::FT_Text, "Text"},
        {Enums::FT_Switch, "Flag"}};
    int id = 1;
    for (const auto &field : fields)
        owner.AppendField(omField::createField(field.first, id++, field.second));
    QStringList shown;
    QList<int> shownIds;
    for (const omField *field : macroEditorRules::FieldsByName(&owner, types, later)) {
        shown << field->PrefixedName();
        shownIds << field->id;
    }
    QCOMPARE(shown, names);
    QCOMPARE(shownIds, ids);
    QVERIFY(macroEditorRules::FieldsByName(nullptr, types, later).isEmpty());
}

void tst_StructureStore::runnableMacros()
{
    QList<omOperation *> macros;
    const auto add = [&](int id, Enums::MacroType kind, const QString &prefix,
                         const QString &name) {
        omOperation *macro = omOperation::createMacro(kind);
        macro->id = id;
        macro->prefix = prefix;
        macro->name = name;
        macros << macro;
    };
    add(1, Enums::MacroT_SetValue, "", "beta");
    add(2, Enums::MacroT_RunMacro, "", "Another run");
    add(3, Enums::MacroT_Document, "", "A document");
    add(4, Enums::MacroT_PrevValue, "x_", "Same");
    add(5, Enums::MacroT_UrlEncode, "", "Alpha");
    add(6, Enums::MacroT_Declension, "x_", "Same");
    add(7, Enums::MacroT_SetValue, "", "alpha");
    // Ignoring case, in list order where names tie; each item keeps its own id.
    const QList<QPair<QString, int>> expected{
        {"Alpha", 5}, {"alpha", 7}, {"beta", 1}, {"x_Same", 4}, {"x_Same", 6}};
    QCOMPARE(macroEditorRules::RunnableMacros(macros), expected);
    QVERIFY(macroEditorRules::RunnableMacros({}).isEmpty());
    qDeleteAll(macros);
}

void tst_StructureStore::encodingNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QList<QByteArray>>("available");
    QTest::addColumn<QStringList>("names");
    const QList<QByteArray> platform{"UTF-8",        "ISO-8859-1", "KOI8-R",
                                     "windows-1251", "utf-8",      "IBM866"};
    QTest::newRow("ru") << "ru" << platform
                        << QStringList{"windows-1251", "KOI8-R", "IBM866", "UTF-8"};
    QTest::newRow("ru without codecs") << "ru" << QList<QByteArray>{} << QStringList{};
    QTest::newRow("en") << "en" << platform << QStringList{"UTF-8",        "ISO-8859-1", "KOI8-R",
                                                           "windows-1251", "utf-8",      "IBM866"};
    QTest::newRow("ua") << "ua" << QList<QByteArray>{"IBM866", "UTF-8", "IBM866"}
                        << QStringList{"IBM866", "UTF-8"};
}

void tst_StructureStore::encodingNames()
{
    QFETCH(QString, language);
    QFETCH(QList<QByteArray>, available);
    QFETCH(QStringList, names);
    QCOMPARE(macroEditorRules::EncodingNames(language, available), names);
}

void tst_StructureStore::macroTabTitles_data()
{
    QTest::addColumn<QString>("detailTabs");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << QString() << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
                          << QList<int>{2, 8} << "2, 8";
    QTest::newRow("three") << "Main,,Files ,Notes"
                           << QStringList{"Main", "Files", "Notes", "4", "5", "6", "7", "8"}
                           << QList<int>{1, 3} << "Main, Notes";
    QTest::newRow("past eight") << "a,b,c,d,e,f,g,h,i"
                                << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}
                                << QList<int>{9, 1} << "i, a";
    QTest::newRow("two of a title")
        << "Main,Main" << QStringList{"Main", "Main", "3", "4", "5", "6", "7", "8"} << QList<int>{2}
        << "Main";
}

void tst_StructureStore::macroTabTitles()
{
    QFETCH(QString, detailTabs);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, tabs);
    QFETCH(QString, shown);
    omObject owner(1, "Owner", 1);
    owner.detailTabs = detailTabs;
    QCOMPARE(macroEditorRules::TabTitles(&owner), titles);
    QCOMPARE(macroEditorRules::TabsText(tabs, omObject::GetDetailTabs(&owner)), shown);
    QCOMPARE(macroEditorRules::TabTitles(nullptr).size(), macroEditorRules::TabCount);
}

void tst_StructureStore::setValueFields()
{
    omObject owner(1, "Owner", 1);
    const QList<QPair<Enums::FieldType, QString>> fields{
        {Enums::FT_String, "b"},         {Enums::FT_Text, "Text"},   {Enums::FT_Number, "B"},
        {Enums::FT_Composite, "C"},      {Enums::FT_Date, "a"},      {Enums::FT_Time, "t"},
        {Enums::FT_Switch, "s"},         {Enums::FT_Object, "Link"}, {Enums::FT_File, "File"},
        {Enums::FT_Calculation, "Calc"}, {Enums::FT_String, "a"}};
    int id = 1;
    for (const auto &field : fields)
        owner.AppendField(omField::createField(field.first, id++, field.second));
    QStringList names;
    QList<int> ids;
    for (const omField *field : macroEditorRules::SetValueFields(&owner)) {
        names << field->PrefixedName();
        ids << field->id;
    }
    // Code-unit order; of the two named "a" the later one.
    QCOMPARE(names, (QStringList{"B", "Link", "a", "b", "s", "t"}));
    QCOMPARE(ids, (QList<int>{3, 8, 11, 1, 7, 6}));
    QVERIFY(macroEditorRules::SetValueFields(nullptr).isEmpty());
}

void tst_StructureStore::serviceFields()
{
    omObject owner(1, "Owner", 1);
    const QList<QPair<Enums::FieldType, QString>> fields{
        {Enums::FT_String, "b"},    {Enums::FT_Composite, "C"}, {Enums::FT_Number, "N"},
        {Enums::FT_String, "B"},    {Enums::FT_Text, "Text"},   {Enums::FT_String, "a"},
        {Enums::FT_Composite, "A"}, {Enums::FT_String, "B"}};
    int id = 1;
    for (const auto &field : fields)
        owner.AppendField(omField::createField(field.first, id++, field.second));
    const auto ids = [](const QList<omField *> &list) {
        QList<int> result;
        for (const omField *field : list)
            result << field->id;
        return result;
    };
    // Texts to send: String and Composite in the object's order.
    QCOMPARE(ids(serviceMacroRules::TextSources(&owner)), (QList<int>{1, 2, 4, 6, 7, 8}));
    QCOMPARE(ids(serviceMacroRules::StringFields(&owner)), (QList<int>{1, 4, 6, 8}));
    // Capitals first; the two named "B" both stay, in the object's order.
    QCOMPARE(ids(serviceMacroRules::StringFieldsByName(&owner)), (QList<int>{4, 8, 6, 1}));
    QVERIFY(serviceMacroRules::TextSources(nullptr).isEmpty());
    QVERIFY(serviceMacroRules::StringFieldsByName(nullptr).isEmpty());
}

void tst_StructureStore::secretEntries_data()
{
    QTest::addColumn<QString>("stored");
    // Edits in order, each the field's new text and the selection before it.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("saved");

    const QString dots(8, QChar(0x2022));
    const QString longKey = "0123456789abcdefWXYZ";
    const QString longMask = dots + "WXYZ";
    QTest::newRow("untouched short") << "tok" << QStringList() << QList<int>() << QList<int>()
                                     << QStringList() << "tok";
    QTest::newRow("untouched long") << longKey << QStringList() << QList<int>() << QList<int>()
                                    << QStringList() << longKey;
    // The mask selected and typed over: only the typed text, trimmed when saved.
    QTest::newRow("typed over all") << "tok" << QStringList{" n"} << QList<int>{0}
                                    << QList<int>{8} << QStringList{" n"} << "n";
    // The typed text ends like the mask: still the typed text alone.
    QTest::newRow("typed over long") << longKey << QStringList{"newZ"} << QList<int>{0}
                                     << QList<int>{12} << QStringList{"newZ"} << "newZ";
    // Typed at the end of the mask, then on: the mask goes at the first key.
    QTest::newRow("appended") << "tok" << QStringList{dots + "x", "xy"} << QList<int>{8, 1}
                              << QList<int>{0, 0} << QStringList{"x", "xy"} << "xy";
    QTest::newRow("inside long") << longKey << QStringList{dots.left(3) + "q" + dots.mid(3) + "WXYZ"}
                                 << QList<int>{3} << QList<int>{0} << QStringList{"q"} << "q";
    // Any deletion from the mask clears the secret.
    QTest::newRow("backspace") << longKey << QStringList{longMask.left(11)} << QList<int>{12}
                               << QList<int>{0} << QStringList{QString()} << QString();
    QTest::newRow("delete") << "tok" << QStringList{dots.left(7)} << QList<int>{0}
                            << QList<int>{0} << QStringList{QString()} << QString();
    QTest::newRow("cut all") << "tok" << QStringList{QString()} << QList<int>{0} << QList<int>{8}
                             << QStringList{QString()} << QString();
    // Nothing stored: no mask, what is typed is taken.
    QTest::newRow("none stored") << QString() << QStringList{"  abc "} << QList<int>{0}
                                 << QList<int>{0} << QStringList{"  abc "} << "abc";
}

void tst_StructureStore::secretEntries()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, lengths);
    QFETCH(QStringList, shown);
    QFETCH(QString, saved);
    secretEntry entry(stored);
    QCOMPARE(entry.Shown(), omOperation::MaskedSecret(stored));
    if (!stored.isEmpty())
        QVERIFY(!entry.Shown().contains(stored));
    QString text = entry.Shown();
    for (int i = 0; i < texts.size(); ++i) {
        text = entry.Edited(texts.at(i), starts.at(i), lengths.at(i));
        QCOMPARE(text, shown.at(i));
    }
    QCOMPARE(entry.Touched(), !texts.isEmpty());
    QCOMPARE(entry.Value(text), saved);
}

QTEST_GUILESS_MAIN(tst_StructureStore)
#include "tst_structurestore.moc"
