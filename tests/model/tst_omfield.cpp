#include "model/omcalcfield.h"
#include "model/omcombifield.h"
#include "model/omcompositefield.h"
#include "model/omconditionfield.h"
#include "model/omdatefield.h"
#include "model/omexecfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omfilefield.h"
#include "model/omgroupfield.h"
#include "model/omhintfield.h"
#include "model/omlabelfield.h"
#include "model/omnumberfield.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"
#include "model/omsmsfield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>
#include <typeinfo>

namespace {

const QList<int> kAllTypes = {1,  2,  3,  4,  5,  8,  9,  10, 20, 21,
                              22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QStringList keys(omField *field)
{
    return field->ToJsonObject().keys();
}

// A field of the type with every member it has set away from its default.
std::unique_ptr<omField> fullField(int type)
{
    std::unique_ptr<omField> f(
        omField::createField(Enums::FieldType(type), 17, QStringLiteral("Name")));
    f->prefix = QStringLiteral("p.");
    f->display = 3;
    f->tab = 4;
    f->tooltip = QStringLiteral("tip");
    f->sameLine = true;
    f->filter = 1;
    f->group = 9;
    if (auto *s = dynamic_cast<omStringField *>(f.get())) {
        s->initialValue = QStringLiteral("def");
        s->subtype = Enums::ST_Email;
        s->mask = QStringLiteral("000");
        s->regex = QStringLiteral("^a$");
        s->unique = true;
        s->autofit = true;
        s->columnWidth = 120;
        s->copyFrom = QStringLiteral("[A]");
    } else if (auto *n = dynamic_cast<omNumberField *>(f.get())) {
        n->initialType = Enums::NI_MaxPlusOne;
        n->maxDependency = 4;
        n->decimals = 2;
        n->suffix = QStringLiteral("kg");
        n->copyFrom = QStringLiteral("[B]");
    } else if (auto *d = dynamic_cast<omDateField *>(f.get())) {
        d->view = Enums2::DV_String;
        d->copyFrom = QStringLiteral("[C]");
    } else if (auto *r = dynamic_cast<omRadioField *>(f.get())) {
        r->view = 1;
        r->style = 1;
        r->variants = QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        r->initialValue = QStringLiteral("b");
        r->filterInitialValue = QStringLiteral("a");
        r->paramIn = QStringLiteral("in");
        r->paramOut = QStringLiteral("out");
        r->copyFrom = QStringLiteral("[D]");
    } else if (auto *c = dynamic_cast<omCombiField *>(f.get())) {
        c->variants = QStringList{QStringLiteral("x"), QStringLiteral("y")};
        c->filterInitialValue = QStringLiteral("x");
        c->filterLogic = false;
    } else if (auto *l = dynamic_cast<omLabelField *>(f.get())) {
        l->color = QStringLiteral("#ff0000");
    } else if (auto *o = dynamic_cast<omObjLinkField *>(f.get())) {
        o->objectId = 5;
        o->initialValue = QStringLiteral("12");
        o->backLinkFid = 6;
        o->filterInitialValue = QStringLiteral("[~User.Name]");
        o->innerLink = true;
        o->paramIn = QStringLiteral("in");
        o->paramOut = QStringLiteral("out");
        o->copyFrom = QStringLiteral("[E]");
    } else if (auto *cf = dynamic_cast<omCompositeField *>(f.get())) {
        cf->formula = QStringLiteral("[A] [B]");
    } else if (auto *p = dynamic_cast<omPaintField *>(f.get())) {
        p->color = QStringLiteral("#00ff00");
        p->conditions = QStringLiteral("[A]>1");
        p->conditionFid = 3;
    } else if (auto *calc = dynamic_cast<omCalcField *>(f.get())) {
        calc->decimals = 3;
        calc->suffix = QStringLiteral("$");
        calc->formula = QStringLiteral("[A]*2");
        calc->showCalculation = true;
    } else if (auto *t = dynamic_cast<omTimeField *>(f.get())) {
        t->view = Enums2::TimeV_List;
        t->minimum = QTime(8, 0);
        t->maximum = QTime(18, 30);
        t->list = QStringList{QStringLiteral("08:00"), QStringLiteral("12:30")};
        t->initialValue = QStringLiteral("09:15");
        t->copyFrom = QStringLiteral("[F]");
    } else if (auto *tx = dynamic_cast<omTextField *>(f.get())) {
        tx->initialValue = QStringLiteral("text");
        tx->lineCount = 4;
        tx->copyFrom = QStringLiteral("[G]");
    } else if (auto *h = dynamic_cast<omHintField *>(f.get())) {
        h->formula = QStringLiteral("Hint [A]");
    } else if (auto *e = dynamic_cast<omExecField *>(f.get())) {
        e->console = false;
        e->lineCount = 2;
        e->mode = Enums2::EM_PrevFailed;
    } else if (auto *pe = dynamic_cast<omPeriodField *>(f.get())) {
        pe->periodDisplay = Enums::PD_Days;
        pe->firstDate = QStringLiteral("3");
        pe->secondDate = QStringLiteral("~today");
        pe->negativeText = QStringLiteral("late");
    } else if (auto *fl = dynamic_cast<omFieldLinkField *>(f.get())) {
        fl->linkFid = 10;
        fl->linkedFid = 2;
        fl->paramOut = QStringLiteral("out");
    } else if (auto *sms = dynamic_cast<omSMSField *>(f.get())) {
        sms->phoneSource = QStringLiteral("[Client.Phone]");
        sms->gatewaySource = QStringLiteral("[Gateway]");
        sms->textFid = 1;
        sms->dateFid = 2;
        sms->timeFid = 3;
        sms->resultFid = 4;
    } else if (auto *cond = dynamic_cast<omConditionField *>(f.get())) {
        cond->active = false;
        cond->condition = QStringLiteral("[A]=1");
        cond->execution = Enums2::CE_Block;
        cond->message = QStringLiteral("No");
    } else if (auto *g = dynamic_cast<omGroupField *>(f.get())) {
        g->color = QStringLiteral("#0000ff");
        g->bgCondition = QStringLiteral("[A]=1");
        g->blockCondition = QStringLiteral("[A]=2");
        g->hideCondition = QStringLiteral("[A]=3");
    }
    return f;
}

// Reads a field as the object reader does.
std::unique_ptr<omField> readBack(const QJsonObject &element)
{
    int type = element.value(QLatin1String("t")).toInt();
    if (type == 1 && element.value(QLatin1String("sub")).toInt() == 2)
        type = 4;
    std::unique_ptr<omField> f(omField::createField(Enums::FieldType(type),
                                                    element.value(QLatin1String("id")).toInt(),
                                                    element.value(QLatin1String("n")).toString()));
    if (f) {
        f->LoadCommon(element);
        f->LoadJson(element);
    }
    return f;
}

} // namespace

class tst_omField : public QObject
{
    Q_OBJECT
private slots:
    void createField_data();
    void createField();
    void capabilities_data();
    void capabilities();
    void copyWritesSameJson_data();
    void copyWritesSameJson();
    void roundTrip_data();
    void roundTrip();
    void copiesDropUnstoredMembers();
    void loadCommon();
    void nameQuotes();
    void prefixedName();
    void fieldPredicates();
    void stringSubtypes();
    void numberInitialKinds();
    void switchAndCombination();
    void labelName();
    void objectLink();
    void calculation();
    void getFieldsList_data();
    void getFieldsList();
    void timeField();
    void textExecHint();
    void periodLinkSms();
    void conditionField();
    void groupField();
};

void tst_omField::createField_data()
{
    QTest::addColumn<int>("type");
    for (int type = -1; type <= 33; ++type)
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void tst_omField::createField()
{
    QFETCH(int, type);
    std::unique_ptr<omField> f(
        omField::createField(Enums::FieldType(type), 7, QStringLiteral("F")));
    if (!kAllTypes.contains(type)) {
        QVERIFY(!f);
        return;
    }
    QVERIFY(f);
    QCOMPARE(int(f->type), type);
    QCOMPARE(f->id, 7);
    QCOMPARE(f->name, QStringLiteral("F"));
    QCOMPARE(f->tab, 1);
    QCOMPARE(f->group, -1);
    const bool onTabOnly = type == 20 || type == 27 || type == 28 || type == 30 || type == 31;
    QCOMPARE(f->display, onTabOnly ? 2 : 1);
    QVERIFY(!f->parent());
    // One meta-object for every field class.
    QCOMPARE(f->metaObject(), &omField::staticMetaObject);

    std::unique_ptr<omField> copy(omField::createFieldCopy(f.get()));
    QVERIFY(copy);
    QVERIFY(copy.get() != f.get());
    const omField &copied = *copy, &original = *f;
    QCOMPARE(typeid(copied).name(), typeid(original).name());
}

void tst_omField::capabilities_data()
{
    // Columns: IsDBField, CanBeExported, CanBeInList, CanBeInTable, CanBeInDetail,
    // CanBeSortField, CanBeImported, CanBeInCalcFormula, CanBeInGroup, CanHaveFocus,
    // CanBeFieldLinkField, CanBeInResultCondition.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 String") << 1 << "YYYYYYYNYYYY";
    QTest::newRow("2 Number") << 2 << "YYYYYYYYYYYY";
    QTest::newRow("3 Date") << 3 << "YYYYYYYYYYYY";
    QTest::newRow("4 Text") << 4 << "YYYNYNYNYYYN";
    QTest::newRow("5 Time") << 5 << "YYYYYYYYYYYN";
    QTest::newRow("8 Switch") << 8 << "YYYYYYYNYNYY";
    QTest::newRow("9 Composite") << 9 << "YYYYYYNNYNYY";
    QTest::newRow("10 Object") << 10 << "YYYYYYYYYNYY";
    QTest::newRow("20 Label") << 20 << "NNNNYNNNYNNN";
    QTest::newRow("21 Combination") << 21 << "YYYYYNYNYNYN";
    QTest::newRow("22 File") << 22 << "YYYNYYNNNNNN";
    QTest::newRow("23 Paint") << 23 << "NNNNNNNNNNNN";
    QTest::newRow("24 Calculation") << 24 << "YYYYYYNYYNYN";
    QTest::newRow("25 Period") << 25 << "YYYYYNNNYNYN";
    QTest::newRow("26 Link to field") << 26 << "NYYYYNNNYNYN";
    QTest::newRow("27 SMS") << 27 << "NNNYYNNNYNYN";
    QTest::newRow("28 Executable") << 28 << "YYYYYNNNYNYN";
    QTest::newRow("29 Hint") << 29 << "NNYNNNNNNNNN";
    QTest::newRow("30 Condition") << 30 << "NNNNNNNNNNNN";
    QTest::newRow("31 Group") << 31 << "NNNNNNNNNNNN";
    QTest::newRow("7 unknown") << 7 << "YYYYYNNNYNYN";
}

void tst_omField::capabilities()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    const auto t = Enums::FieldType(type);
    omField probe(1, QString());
    probe.type = t;
    const bool answers[] = {
        omField::IsDBField(t),     omField::CanBeExported(t),      omField::CanBeInList(t),
        omField::CanBeInTable(t),  omField::CanBeInDetail(t),      omField::CanBeSortField(t),
        omField::CanBeImported(t), omField::CanBeInCalcFormula(t), omField::CanBeInGroup(t),
        omField::CanHaveFocus(t),  probe.CanBeFieldLinkField(),    probe.CanBeInResultCondition()};
    QString actual;
    for (const bool answer : answers)
        actual.append(answer ? QLatin1Char('Y') : QLatin1Char('N'));
    QCOMPARE(actual, expected);
}

void tst_omField::copyWritesSameJson_data()
{
    QTest::addColumn<int>("type");
    for (const int type : kAllTypes)
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void tst_omField::copyWritesSameJson()
{
    QFETCH(int, type);
    std::unique_ptr<omField> source = fullField(type);
    std::unique_ptr<omField> copy(omField::createFieldCopy(source.get()));
    QVERIFY(copy);
    QCOMPARE(copy->ToJsonObject(), source->ToJsonObject());
    // The copy is independent of its source.
    copy->name = QStringLiteral("Other");
    QCOMPARE(source->name, QStringLiteral("Name"));
}

void tst_omField::roundTrip_data()
{
    copyWritesSameJson_data();
}

void tst_omField::roundTrip()
{
    QFETCH(int, type);
    std::unique_ptr<omField> source = fullField(type);
    const QJsonObject written = source->ToJsonObject();
    std::unique_ptr<omField> read = readBack(written);
    QVERIFY(read);
    QCOMPARE(read->ToJsonObject(), written);
}

void tst_omField::copiesDropUnstoredMembers()
{
    // Hint, condition and group fields store no tooltip, same line, filter or group, and an
    // SMS field no same line; their copies start those from the defaults.
    for (const int type : {29, 30, 31, 27}) {
        std::unique_ptr<omField> source = fullField(type);
        std::unique_ptr<omField> copy(omField::createFieldCopy(source.get()));
        QCOMPARE(copy->sameLine, false);
        QCOMPARE(copy->display, 3);
        QCOMPARE(copy->tab, 4);
        if (type == 27) {
            QCOMPARE(copy->group, 9);
            QCOMPARE(copy->tooltip, QStringLiteral("tip"));
            continue;
        }
        QCOMPARE(copy->group, -1);
        QCOMPARE(copy->tooltip, QString());
        QCOMPARE(copy->filter, 0);
    }
    // Other classes keep everything, the File field's filter included.
    std::unique_ptr<omField> file = fullField(22);
    std::unique_ptr<omField> fileCopy(omField::createFieldCopy(file.get()));
    QCOMPARE(fileCopy->filter, 1);
    QCOMPARE(fileCopy->tooltip, QStringLiteral("tip"));
    QVERIFY(!omField::createFieldCopy(nullptr));
    omField unknown(1, QString());
    QVERIFY(!omField::createFieldCopy(&unknown));
}

void tst_omField::loadCommon()
{
    omStringField f(1, QStringLiteral("A"));
    f.prefix = QStringLiteral("old");
    f.tooltip = QStringLiteral("kept");
    f.filter = 3;
    f.LoadCommon(json(R"({"id":1,"t":1,"n":"A","sl":false})"));
    QCOMPARE(f.display, 2);
    QCOMPARE(f.tab, 0);
    QCOMPARE(f.prefix, QString());
    QCOMPARE(f.tooltip, QStringLiteral("kept"));
    QCOMPARE(f.filter, 3);
    QCOMPARE(f.group, -1);
    QVERIFY(f.sameLine);

    f.LoadCommon(json(R"({"d":3,"tab":"x","pr":"P","gr":4,"tip":"new","f":1})"));
    QCOMPARE(f.display, 3);
    QCOMPARE(f.tab, 0);
    QCOMPARE(f.prefix, QStringLiteral("P"));
    QCOMPARE(f.group, 4);
    QCOMPARE(f.tooltip, QStringLiteral("new"));
    QCOMPARE(f.filter, 1);
    QVERIFY(!f.sameLine);
}

void tst_omField::nameQuotes()
{
    for (const int type : kAllTypes) {
        std::unique_ptr<omField> f(
            omField::createField(Enums::FieldType(type), 1, QStringLiteral("a\"b\"")));
        const QJsonObject first = f->ToJsonObject();
        QCOMPARE(first.value(QLatin1String("n")).toString(), QStringLiteral("a''b''"));
        QCOMPARE(f->name, QStringLiteral("a''b''"));
        QCOMPARE(f->ToJsonObject(), first);
    }
}

void tst_omField::prefixedName()
{
    omNumberField f(1, QStringLiteral("Sum"));
    QCOMPARE(f.PrefixedName(), QStringLiteral("Sum"));
    f.prefix = QStringLiteral("1.");
    QCOMPARE(f.PrefixedName(), QStringLiteral("1.Sum"));
}

void tst_omField::fieldPredicates()
{
    omRadioField radio(1, QString());
    QVERIFY(!omField::StretchField(&radio, true));
    QVERIFY(omField::StretchField(&radio, false));
    radio.view = Enums2::RV_List;
    radio.sameLine = true;
    QVERIFY(omField::StretchField(&radio, true));
    QVERIFY(!omField::StretchField(&radio, false));
    for (const int type : kAllTypes) {
        std::unique_ptr<omField> f(omField::createField(Enums::FieldType(type), 1, QString()));
        const bool stretch = QList<int>{1, 4, 9, 10, 21, 22, 25, 27, 28}.contains(type);
        if (type != 8) {
            QCOMPARE(omField::StretchField(f.get(), true), stretch);
            QCOMPARE(omField::StretchField(f.get(), false), stretch);
        }
        const bool color = QList<int>{2, 8, 9, 10, 24}.contains(type);
        QCOMPARE(omField::CanBeColorField(f.get()), color);
        QCOMPARE(omField::IsText(f.get()), type == 4 || type == 28);
        QVERIFY(!omField::IsInnerLink(f.get()));
    }
    omCalcField calc(1, QString());
    calc.resultType = Enums2::CR_Date;
    QVERIFY(!omField::CanBeColorField(&calc));
    omTextField text(1, QString());
    text.lineCount = 3;
    QVERIFY(!omField::IsText(&text));
    omExecField exec(1, QString());
    exec.lineCount = 1;
    QVERIFY(!omField::IsText(&exec));
    omObjLinkField link(1, QString());
    link.innerLink = true;
    QVERIFY(omField::IsInnerLink(&link));
    QVERIFY(!omField::IsText(nullptr));
    QVERIFY(!omField::StretchField(nullptr, true));
}

void tst_omField::stringSubtypes()
{
    omStringField text(1, QStringLiteral("S"));
    text.subtype = Enums::ST_Text;
    text.mask = QStringLiteral("m");
    text.regex = QStringLiteral("r");
    text.unique = true;
    text.autofit = true;
    text.filter = 1;
    QStringList k = keys(&text);
    QVERIFY(!k.contains(QStringLiteral("mask")) && !k.contains(QStringLiteral("regex")));
    QVERIFY(!k.contains(QStringLiteral("unq")) && !k.contains(QStringLiteral("afit")));
    QVERIFY(k.contains(QStringLiteral("f")));

    omStringField readText(1, QString());
    readText.subtype = Enums::ST_Text;
    readText.LoadJson(json(R"({"mask":"m","regex":"r","unq":1,"afit":true})"));
    QVERIFY(readText.mask.isEmpty() && readText.regex.isEmpty());
    QVERIFY(!readText.unique && !readText.autofit);

    omStringField password(1, QStringLiteral("P"));
    password.subtype = Enums::ST_Password;
    password.filter = 1;
    password.autofit = true;
    password.unique = true;
    k = keys(&password);
    QVERIFY(!k.contains(QStringLiteral("f")));
    QVERIFY(!k.contains(QStringLiteral("afit")));
    QCOMPARE(password.ToJsonObject().value(QLatin1String("unq")), QJsonValue(QStringLiteral("1")));

    omStringField readPassword(1, QString());
    const QJsonObject element = json(R"({"sub":6,"afit":true,"f":1,"unq":false})");
    readPassword.LoadCommon(element);
    readPassword.LoadJson(element);
    QVERIFY(!readPassword.autofit);
    QCOMPARE(readPassword.filter, 1);
    QVERIFY(readPassword.unique);

    omStringField plain(1, QStringLiteral("S"));
    const QJsonObject written = plain.ToJsonObject();
    QCOMPARE(written.value(QLatin1String("sub")).toInt(), 1);
    for (const char *key :
         {"def", "mask", "regex", "unq", "afit", "cw", "copy", "f", "gr", "tip", "sl", "pr"})
        QVERIFY2(!written.contains(QLatin1String(key)), key);
}

void tst_omField::numberInitialKinds()
{
    omNumberField n(1, QStringLiteral("N"));
    QJsonObject j = n.ToJsonObject();
    QVERIFY(j.contains(QLatin1String("niv")));
    QCOMPARE(j.value(QLatin1String("niv")).toDouble(), 0.0);
    QVERIFY(!j.contains(QLatin1String("ni")));
    QVERIFY(!j.contains(QLatin1String("f")));

    n.initialType = Enums::NI_Last;
    n.maxDependency = 3;
    n.initialValue = 5;
    j = n.ToJsonObject();
    QCOMPARE(j.value(QLatin1String("ni")).toInt(), 2);
    QVERIFY(!j.contains(QLatin1String("niv")));
    QVERIFY(!j.contains(QLatin1String("max_dep")));

    omNumberField r(1, QString());
    r.LoadJson(json(R"({"ni":1,"niv":4.5,"max_dep":7})"));
    QCOMPARE(r.maxDependency, 7);
    QCOMPARE(r.initialValue, 0.0);
    omNumberField v(1, QString());
    v.LoadJson(json(R"({"niv":4.5,"max_dep":7})"));
    QCOMPARE(v.initialValue, 4.5);
    QCOMPARE(v.maxDependency, -1);
}

void tst_omField::switchAndCombination()
{
    omRadioField r(1, QString());
    r.LoadJson(json(R"({"var":"a,,b"})"));
    QCOMPARE(r.variants, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    QCOMPARE(r.ToJsonObject().value(QLatin1String("var")).toString(), QStringLiteral("a,,b"));
    omRadioField missing(1, QString());
    missing.LoadJson(QJsonObject());
    QCOMPARE(missing.variants, QStringList{QString()});

    omCombiField c(1, QString());
    c.LoadJson(json(R"({"var":"a,,b"})"));
    QCOMPARE(c.variants, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    omCombiField noVar(1, QString());
    noVar.LoadJson(QJsonObject());
    QVERIFY(noVar.variants.isEmpty());
    QVERIFY(noVar.filterLogic);

    // Filter 0: the filter keys are not written; the switch's own initial value is.
    r.initialValue = QStringLiteral("a");
    r.filterInitialValue = QStringLiteral("b");
    r.paramIn = QStringLiteral("p");
    QStringList k = keys(&r);
    QVERIFY(k.contains(QStringLiteral("ini")));
    QVERIFY(!k.contains(QStringLiteral("f")) && !k.contains(QStringLiteral("fini")) &&
            !k.contains(QStringLiteral("p_in")));
    r.filter = 1;
    r.filterInitialValue.clear();
    k = keys(&r);
    QVERIFY(k.contains(QStringLiteral("fini")) && k.contains(QStringLiteral("p_in")));

    c.filterInitialValue = QStringLiteral("a");
    c.filterLogic = false;
    k = keys(&c);
    QVERIFY(!k.contains(QStringLiteral("f")) && !k.contains(QStringLiteral("ini")) &&
            !k.contains(QStringLiteral("logic")));
    c.filter = 1;
    QCOMPARE(c.ToJsonObject().value(QLatin1String("logic")), QJsonValue(false));

    omRadioField noFilter(1, QString());
    noFilter.LoadJson(json(R"({"var":"a","fini":"a","p_in":"x"})"));
    QVERIFY(noFilter.filterInitialValue.isEmpty() && noFilter.paramIn.isEmpty());
    omCombiField logic(1, QString());
    logic.LoadJson(json(R"({"var":"a","f":1})"));
    QCOMPARE(logic.filter, 1);
    QVERIFY(!logic.filterLogic);
}

void tst_omField::labelName()
{
    omLabelField label(1, QStringLiteral("NOTE"));
    const std::unique_ptr<omField> read = readBack(label.ToJsonObject());
    QCOMPARE(read->name, QStringLiteral("NOTE"));
    QCOMPARE(read->display, 2);
    label.tooltip = QStringLiteral("t");
    label.filter = 1;
    QVERIFY(!keys(&label).contains(QStringLiteral("tip")));
    QVERIFY(!keys(&label).contains(QStringLiteral("f")));
}

void tst_omField::objectLink()
{
    omObjLinkField o(1, QString());
    o.initialValue = QStringLiteral("5");
    o.filterInitialValue = QStringLiteral("x");
    o.paramIn = QStringLiteral("p");
    QStringList k = keys(&o);
    QVERIFY(!k.contains(QStringLiteral("oid")) && !k.contains(QStringLiteral("def")));
    QVERIFY(!k.contains(QStringLiteral("ini")) && !k.contains(QStringLiteral("p_in")));
    o.objectId = 3;
    o.initialValue.clear();
    const QJsonObject j = o.ToJsonObject();
    QCOMPARE(j.value(QLatin1String("def")), QJsonValue(QString()));

    omObjLinkField r(1, QString());
    r.LoadJson(json(R"({"in_link":0,"ini":"x"})"));
    QVERIFY(r.innerLink);
    QVERIFY(r.filterInitialValue.isEmpty());
    r.innerLink = true;
    QCOMPARE(r.ToJsonObject().value(QLatin1String("in_link")), QJsonValue(1));
}

void tst_omField::calculation()
{
    omCalcField c(1, QString());
    c.decimals = 2;
    QCOMPARE(c.ToJsonObject().value(QLatin1String("dec")).toInt(), 2);
    c.resultType = Enums2::CR_Date;
    QVERIFY(!keys(&c).contains(QStringLiteral("dec")));
    QCOMPARE(c.ToJsonObject().value(QLatin1String("res")).toInt(), 2);
    c.filter = 1;
    QVERIFY(!keys(&c).contains(QStringLiteral("f")));
    omCalcField r(1, QString());
    r.LoadJson(json(R"({"sc":0})"));
    QVERIFY(r.showCalculation);
}

void tst_omField::getFieldsList_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("repeats, function, open end")
        << "[A]+[B]*[A]+[Round(x)]+[C" << QStringList{"A", "B"};
    QTest::newRow("object fields") << "[Obj.Price]*[Qty]" << QStringList{"Obj.Price", "Qty"};
    QTest::newRow("none") << "1+2" << QStringList();
    QTest::newRow("empty brackets") << "[]+[A]" << QStringList{"", "A"};
    QTest::newRow("closing first") << "]x[A]" << QStringList{"A"};
}

void tst_omField::getFieldsList()
{
    QFETCH(QString, formula);
    QFETCH(QStringList, expected);
    omCalcField c(1, QString());
    c.formula = formula;
    QCOMPARE(c.GetFieldsList(), expected);
}

void tst_omField::timeField()
{
    omTimeField t(1, QString());
    t.interval = 15;
    t.list = QStringList{QStringLiteral("08:00"), QStringLiteral("12:30")};
    QJsonObject j = t.ToJsonObject();
    QCOMPARE(j.value(QLatin1String("min")).toString(), QStringLiteral("0000"));
    QCOMPARE(j.value(QLatin1String("max")).toString(), QStringLiteral("2359"));
    QVERIFY(!j.contains(QLatin1String("ivl")) && !j.contains(QLatin1String("list")));
    std::unique_ptr<omField> read = readBack(j);
    auto *rt = static_cast<omTimeField *>(read.get());
    QCOMPARE(rt->interval, 5);
    QVERIFY(rt->list.isEmpty());

    t.view = Enums2::TimeV_List;
    j = t.ToJsonObject();
    QCOMPARE(j.value(QLatin1String("list")).toString(), QStringLiteral("08:00,12:30"));
    QVERIFY(!j.contains(QLatin1String("ivl")));
    t.view = Enums2::TimeV_Interval;
    QCOMPARE(t.ToJsonObject().value(QLatin1String("ivl")).toInt(), 15);

    omTimeField r(1, QString());
    r.LoadJson(json(R"({"v":3,"min":"0930","max":"9:30","ini":" 10:00 ","list":"08:00,,09:00"})"));
    QCOMPARE(r.minimum, QTime(9, 30));
    QVERIFY(!r.maximum.isValid());
    QCOMPARE(r.initialValue, QStringLiteral("10:00"));
    QCOMPARE(r.list, (QStringList{QStringLiteral("08:00"), QStringLiteral("09:00")}));
}

void tst_omField::textExecHint()
{
    omTextField t(1, QString());
    QVERIFY(!keys(&t).contains(QStringLiteral("lc")));

    omExecField e(1, QString());
    QCOMPARE(e.ToJsonObject().value(QLatin1String("cons")), QJsonValue(1));
    e.console = false;
    QVERIFY(!keys(&e).contains(QStringLiteral("cons")));
    QCOMPARE(e.ToJsonObject().value(QLatin1String("mode")).toInt(), 0);
    std::unique_ptr<omField> read = readBack(e.ToJsonObject());
    QVERIFY(!static_cast<omExecField *>(read.get())->console);
    omExecField cons(1, QString());
    cons.LoadJson(json(R"({"cons":false})"));
    QVERIFY(cons.console);
    e.tooltip = QStringLiteral("t");
    e.filter = 1;
    QVERIFY(!keys(&e).contains(QStringLiteral("tip")) && !keys(&e).contains(QStringLiteral("f")));

    std::unique_ptr<omField> hint = fullField(29);
    const QJsonObject hj = hint->ToJsonObject();
    for (const char *key : {"gr", "tip", "sl", "f"})
        QVERIFY2(!hj.contains(QLatin1String(key)), key);
    read = readBack(hj);
    QCOMPARE(read->group, -1);
    QVERIFY(read->tooltip.isEmpty());
    QVERIFY(!read->sameLine);
}

void tst_omField::periodLinkSms()
{
    omPeriodField p(1, QString());
    QStringList k = keys(&p);
    QVERIFY(!k.contains(QStringLiteral("df1")) && !k.contains(QStringLiteral("df2")));
    QCOMPARE(p.ToJsonObject().value(QLatin1String("perd")).toInt(), 1);
    p.filter = 1;
    QVERIFY(!keys(&p).contains(QStringLiteral("f")));

    omFieldLinkField fl(1, QString());
    fl.linkFid = 4;
    k = keys(&fl);
    QVERIFY(!k.contains(QStringLiteral("olfid")) && !k.contains(QStringLiteral("fidlo")));
    std::unique_ptr<omField> read = readBack(fl.ToJsonObject());
    QCOMPARE(static_cast<omFieldLinkField *>(read.get())->linkFid, -1);

    omSMSField sms(1, QString());
    sms.sameLine = true;
    sms.tooltip = QStringLiteral("t");
    k = keys(&sms);
    for (const char *key : {"ttf", "dateFid", "timeFid", "resFid", "rp", "rg", "sl", "tip"})
        QVERIFY2(!k.contains(QLatin1String(key)), key);
}

void tst_omField::conditionField()
{
    omConditionField c(1, QString());
    c.assignTo = QStringLiteral("[A]");
    c.message = QStringLiteral("m");
    QJsonObject j = c.ToJsonObject();
    QCOMPARE(j.value(QLatin1String("a")), QJsonValue(true));
    QVERIFY(j.contains(QLatin1String("ass_to")) && j.contains(QLatin1String("ass_val")));
    QVERIFY(!j.contains(QLatin1String("b_m")) && !j.contains(QLatin1String("cond")));
    c.execution = Enums2::CE_Message;
    c.active = false;
    j = c.ToJsonObject();
    QCOMPARE(j.value(QLatin1String("a")), QJsonValue(false));
    QVERIFY(j.contains(QLatin1String("b_m")) && !j.contains(QLatin1String("ass_to")));
    std::unique_ptr<omField> read = readBack(j);
    auto *rc = static_cast<omConditionField *>(read.get());
    QVERIFY(!rc->active);
    QVERIFY(rc->assignTo.isEmpty());
    QCOMPARE(rc->message, QStringLiteral("m"));

    omConditionField absent(1, QString());
    absent.LoadJson(json(R"({"et":1})"));
    QVERIFY(absent.active);
}

void tst_omField::groupField()
{
    omGroupField g(1, QString());
    g.color = QStringLiteral("#fff");
    g.tooltip = QStringLiteral("t");
    g.group = 3;
    QCOMPARE(keys(&g), (QStringList{"col", "d", "id", "n", "t", "tab"}));
}

QTEST_GUILESS_MAIN(tst_omField)
#include "tst_omfield.moc"
