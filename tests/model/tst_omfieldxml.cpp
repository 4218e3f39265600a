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

#include "core/str2.h"

#include <QDomDocument>
#include <QTest>

#include <memory>

namespace {

// Reads a field as the object's XML reader does.
std::unique_ptr<omField> readXml(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    QDomNode node = doc.documentElement();
    const QDomElement e = node.toElement();
    std::unique_ptr<omField> f(omField::createField(
        Enums::FieldType(e.attribute(QStringLiteral("t")).toInt()),
        e.attribute(QStringLiteral("id")).toInt(), e.attribute(QStringLiteral("n"))));
    f->LoadCommon(&node);
    f->Load(&node);
    return f;
}

} // namespace

class tst_omFieldXml : public QObject
{
    Q_OBJECT
private slots:
    void xmlCommon();
    void xmlClasses();
};

void tst_omFieldXml::xmlCommon()
{
    // "VGlwIMOk" is Base64 of "Tip ä"; "NOTE" passes the Base64 test too.
    std::unique_ptr<omField> f = readXml(
        QStringLiteral(R"(<f t="2" id="3" n="N" tip="VGlwIMOk" pr="P" gr="x" sl="0" f="1"/>)"));
    QCOMPARE(f->tooltip, QStringLiteral("Tip ä"));
    QCOMPARE(f->display, 2);
    QCOMPARE(f->tab, 0);
    QCOMPARE(f->prefix, QStringLiteral("P"));
    QCOMPARE(f->group, 0);
    QVERIFY(f->sameLine);
    QCOMPARE(f->filter, 1);
    f = readXml(QStringLiteral(R"(<f t="2" id="3" n="N" tip="a tip" d="3" tab="2"/>)"));
    QCOMPARE(f->tooltip, QStringLiteral("a tip"));
    QCOMPARE(f->display, 3);
    QCOMPARE(f->tab, 2);
    QCOMPARE(f->group, -1);
    QVERIFY(!f->sameLine);
    f = readXml(QStringLiteral(R"(<f t="2" id="3" n="N" tip="NOTE"/>)"));
    QCOMPARE(f->tooltip, Str2::FromBase64(QStringLiteral("NOTE")));
}

void tst_omFieldXml::xmlClasses()
{
    // "YSxiLGM=" is "a,b,c"; "w6Rt" is "äm"; "TWFzaw==" is "Mask".
    std::unique_ptr<omField> f = readXml(QStringLiteral(
        R"(<f t="1" id="1" n="S" def="w6Rt" sub="6" mask="TWFzaw==" regex="TWFzaw==" unq="" afit="" cw="80" f="1" copy="[A]"/>)"));
    auto *s = static_cast<omStringField *>(f.get());
    QCOMPARE(s->initialValue, QStringLiteral("äm"));
    QCOMPARE(s->mask, QStringLiteral("Mask"));
    QVERIFY(s->unique);
    QVERIFY(!s->autofit);
    QCOMPARE(s->columnWidth, quint16(80));
    QCOMPARE(s->filter, 1); // taken by the common reader even for passwords
    QCOMPARE(s->copyFrom, QStringLiteral("[A]"));

    f = readXml(QStringLiteral(
        R"(<f t="8" id="1" n="R" var="YSxiLGM=" v="1" stl="1" f="1" ini="w6Rt" p_in="pi" p_out="po"/>)"));
    auto *r = static_cast<omRadioField *>(f.get());
    QCOMPARE(r->variants, (QStringList{"a", "b", "c"}));
    QCOMPARE(r->filterInitialValue, QStringLiteral("äm"));
    QVERIFY(r->initialValue.isEmpty());
    QCOMPARE(r->paramIn, QStringLiteral("pi"));
    QCOMPARE(r->paramOut, QStringLiteral("po"));

    f = readXml(QStringLiteral(R"(<f t="21" id="1" n="C" var="a,,b" f="1" ini="x"/>)"));
    auto *c = static_cast<omCombiField *>(f.get());
    QCOMPARE(c->variants, (QStringList{"a", "b"}));
    QVERIFY(!c->filterLogic);

    f = readXml(QStringLiteral(R"(<f t="20" id="1" n="w6Rt" col="#123456"/>)"));
    QCOMPARE(f->name, QStringLiteral("äm"));
    QCOMPARE(static_cast<omLabelField *>(f.get())->color, QStringLiteral("#123456"));

    f = readXml(QStringLiteral(
        R"(<f t="10" id="1" n="O" oid="4" in_link="0" def="w6Rt" bl_fid="2" ini="x" p_out="po"/>)"));
    auto *o = static_cast<omObjLinkField *>(f.get());
    QCOMPARE(o->objectId, 4);
    QVERIFY(o->innerLink);
    QCOMPARE(o->initialValue, QStringLiteral("äm"));
    QCOMPARE(o->backLinkFid, 2);
    QVERIFY(o->filterInitialValue.isEmpty());

    f = readXml(QStringLiteral(R"(<f t="23" id="1" n="P" cond="2" val="100" fla="w6Rt"/>)"));
    auto *p = static_cast<omPaintField *>(f.get());
    QCOMPARE(p->conditionFid, -1);
    QCOMPARE(p->conditionOperator, 5);
    QVERIFY(p->conditionValue.isEmpty());
    QCOMPARE(p->conditions, QStringLiteral("äm"));
    f = readXml(QStringLiteral(R"(<f t="23" id="1" n="P" fid="7" cond="2" val="100"/>)"));
    p = static_cast<omPaintField *>(f.get());
    QCOMPARE(p->conditionFid, 7);
    QCOMPARE(p->conditionOperator, 2);
    QCOMPARE(p->conditionValue, QStringLiteral("100"));

    f = readXml(QStringLiteral(R"(<f t="24" id="1" n="K" res="2" dec="2" fla="w6Rt" sc=""/>)"));
    auto *k = static_cast<omCalcField *>(f.get());
    QCOMPARE(k->resultType, 2);
    QCOMPARE(k->formula, QStringLiteral("äm"));
    QVERIFY(k->showCalculation);

    f = readXml(QStringLiteral(
        R"(<f t="5" id="1" n="T" v="2" min="0800" max="1700" ivl="10" ini="09:00" copy="[A]"/>)"));
    auto *t = static_cast<omTimeField *>(f.get());
    QCOMPARE(t->minimum, QTime(8, 0));
    QCOMPARE(t->interval, 10);
    QVERIFY(t->initialValue.isEmpty());
    QVERIFY(t->copyFrom.isEmpty());

    f = readXml(QStringLiteral(R"(<f t="4" id="1" n="X" def="ABCD" lc="3"/>)"));
    QCOMPARE(static_cast<omTextField *>(f.get())->initialValue, Str2::FromBase64("ABCD"));
    QCOMPARE(static_cast<omTextField *>(f.get())->lineCount, 3);

    f = readXml(QStringLiteral(R"(<f t="28" id="1" n="E" lc="2" mode="1"/>)"));
    QVERIFY(!static_cast<omExecField *>(f.get())->console);
    QCOMPARE(static_cast<omExecField *>(f.get())->mode, 1);

    f = readXml(QStringLiteral(R"(<f t="29" id="1" n="H" fla="w6Rt"/>)"));
    QCOMPARE(static_cast<omHintField *>(f.get())->formula, QStringLiteral("äm"));

    f = readXml(QStringLiteral(
        R"(<f t="30" id="1" n="C" fla="QUJDRA==" a="0" et="2" ass_to="[A]" b_m="Stop"/>)"));
    auto *cond = static_cast<omConditionField *>(f.get());
    QCOMPARE(cond->condition, QStringLiteral("ABCD"));
    QVERIFY(!cond->active);
    QCOMPARE(cond->message, QStringLiteral("Stop"));
    QVERIFY(cond->assignTo.isEmpty());

    f = readXml(QStringLiteral(R"(<f t="31" id="1" n="G" col="#fff" cnd_hd="[A]=1"/>)"));
    QCOMPARE(static_cast<omGroupField *>(f.get())->hideCondition, QStringLiteral("[A]=1"));

    f = readXml(QStringLiteral(
        R"(<f t="27" id="1" n="M" rp="[P]" rg="[G]" ttf="2" dateFid="3" timeFid="4" resFid="5"/>)"));
    QCOMPARE(static_cast<omSMSField *>(f.get())->resultFid, 5);

    f = readXml(
        QStringLiteral(R"(<f t="25" id="1" n="P" df1="2" df2="~today" perd="3" neg="-"/>)"));
    QCOMPARE(static_cast<omPeriodField *>(f.get())->secondDate, QStringLiteral("~today"));
    QCOMPARE(static_cast<omPeriodField *>(f.get())->periodDisplay, 3);

    f = readXml(QStringLiteral(R"(<f t="26" id="1" n="L" olfid="2" fidlo="3"/>)"));
    QCOMPARE(static_cast<omFieldLinkField *>(f.get())->linkedFid, 3);
}

QTEST_GUILESS_MAIN(tst_omFieldXml)
#include "tst_omfieldxml.moc"
