#include "jsontestutil.h"
#include "model/omoperationcase.h"
#include "model/omoperationdadatainn.h"
#include "model/omoperationdocument.h"
#include "model/omoperationprevrecdata.h"
#include "model/omoperationrunmacro.h"
#include "model/omoperationsetvalue.h"
#include "model/omoperationurlencode.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

QJsonObject json(const QString &text)
{
    return JsonTestUtil::json(text.toUtf8());
}

std::unique_ptr<omOperation> make(int kind)
{
    return std::unique_ptr<omOperation>(omOperation::createMacro(Enums::MacroType(kind)));
}

// A macro of the kind with every member away from its default.
std::unique_ptr<omOperation> filled(int kind)
{
    std::unique_ptr<omOperation> macro = make(kind);
    macro->id = 40 + kind;
    macro->name = QStringLiteral("Macro \u00e4 %1").arg(kind);
    macro->prefix = QStringLiteral("p.");
    macro->active = false;
    macro->execType = Enums::MET_AutoOpenEdit;
    macro->ownerId = 12;
    macro->tabs = {4, 2};
    if (auto *m = dynamic_cast<omOperationSetValue *>(macro.get())) {
        m->targetFid = 3;
        m->value = QStringLiteral("[Name] [~today]");
        m->condition = QStringLiteral("[Sum]>5");
        m->messageOk = QStringLiteral("set");
        m->messageRefused = QStringLiteral("refused");
    } else if (auto *m = dynamic_cast<omOperationRunMacro *>(macro.get())) {
        m->watchedFid = 5;
        m->macroId = 9;
    } else if (auto *m = dynamic_cast<omOperationDocument *>(macro.get())) {
        m->templateName = QStringLiteral("invoice.odt");
        m->print = true;
    } else if (auto *m = dynamic_cast<omOperationCase *>(macro.get())) {
        m->language = 129;
        m->sourceFid = 6;
        m->caseType = Enums::Case_Instrumental;
        m->token = QStringLiteral("tok-123");
        m->resultFid = 7;
        m->notify = Enums::MN_Always;
    } else if (auto *m = dynamic_cast<omOperationDadataINN *>(macro.get())) {
        m->sourceFid = 2;
        m->apiKey = QStringLiteral("api");
        m->secretKey = QStringLiteral("sec");
        m->shortNameFid = 11;
        m->fullNameFid = 12;
        m->bareNameFid = 13;
        m->legalFormFid = 14;
        m->kppFid = 15;
        m->ogrnFid = 16;
        m->addressFid = 17;
        m->postalCodeFid = 18;
        m->managerFid = 19;
        m->managerPostFid = 20;
        m->notify = Enums::MN_Always;
    } else if (auto *m = dynamic_cast<omOperationPrevRecData *>(macro.get())) {
        m->sourceFid = 3;
        m->resultFid = 4;
        m->dependencyFid = 8;
    } else if (auto *m = dynamic_cast<omOperationUrlEncode *>(macro.get())) {
        m->encoding = QByteArrayLiteral("KOI8-R");
        m->sourceFid = 1;
        m->resultFid = 2;
    }
    return macro;
}

template <class Kind> void checkCopies(omOperation *source)
{
    const auto *typed = dynamic_cast<const Kind *>(source);
    QVERIFY(typed);
    const QJsonObject expected = source->ToJsonObject();
    Kind copied = Kind::Copy(*typed);
    QCOMPARE(copied.ToJsonObject(), expected);
    QVERIFY(!copied.parent());
    Kind constructed(*typed);
    QCOMPARE(constructed.ToJsonObject(), expected);
    Kind assigned;
    assigned = *typed;
    QCOMPARE(assigned.ToJsonObject(), expected);
    assigned.tabs.append(7);
    assigned.name = QStringLiteral("changed");
    QCOMPARE(source->ToJsonObject(), expected);
}

} // namespace

class tst_omOperation : public QObject
{
    Q_OBJECT
private slots:
    void newMacros_data();
    void newMacros();
    void roundTrip_data();
    void roundTrip();
    void copies_data();
    void copies();
    void noKind();
    void reading_data();
    void reading();
    void xml_data();
    void xml();
    void maskedSecret_data();
    void maskedSecret();

private:
    void kinds();
};

void tst_omOperation::kinds()
{
    QTest::addColumn<int>("kind");
    for (const int kind : {1, 2, 3, 4, 5, 6, 10})
        QTest::newRow(qPrintable(QString::number(kind))) << kind;
}

void tst_omOperation::newMacros_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    const QString common = QStringLiteral(R"("id":1,"n":"","a":1,"tabs":"","ofid":-1,)");
    QTest::newRow("set value") << 1 << R"({"t":1,"et":1,)" + common.chopped(1) + "}";
    QTest::newRow("run macro") << 2 << R"({"t":2,"et":1,)" + common.chopped(1) + "}";
    QTest::newRow("document, no et") << 3 << R"({"t":3,)" + common.chopped(1) + "}";
    QTest::newRow("declension") << 4
                                << R"({"t":4,"et":1,)" + common +
                                       R"("lang":96,"case":2,"sfid":-1,"rfid":-1,"notif":1})";
    QTest::newRow("organisation") << 5 << R"({"t":5,"et":1,)" + common + R"("sfid":-1,"notif":1})";
    QTest::newRow("previous record") << 6 << R"({"t":6,"et":1,)" + common.chopped(1) + "}";
    QTest::newRow("url encoding") << 10
                                  << R"({"t":10,"et":1,)" + common +
                                         R"("sfid":-1,"rfid":-1,"enc":"UTF-8"})";
}

void tst_omOperation::newMacros()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    std::unique_ptr<omOperation> macro = make(kind);
    QVERIFY(macro);
    QCOMPARE(int(macro->type), kind);
    QVERIFY(!macro->parent());
    QVERIFY(macro->IsObjFormMacro());
    QCOMPARE(int(macro->execType), kind == 3 ? 2 : 1);
    QCOMPARE(macro->ToJsonObject(), json(expected));
}

void tst_omOperation::roundTrip_data()
{
    kinds();
}

void tst_omOperation::roundTrip()
{
    QFETCH(int, kind);
    std::unique_ptr<omOperation> source = filled(kind);
    const QJsonObject written = source->ToJsonObject();
    std::unique_ptr<omOperation> read = make(written.value(QLatin1String("t")).toInt());
    read->LoadJson(written);
    QCOMPARE(read->ToJsonObject(), written);
    QCOMPARE(read->PrefixedName(), QStringLiteral("p.Macro \u00e4 %1").arg(kind));
    QVERIFY(!read->active);
    QCOMPARE(read->tabs, (QList<int>{4, 2}));
    // The make-document macro keeps its execution type whatever is stored.
    QCOMPARE(int(read->execType), kind == 3 ? 2 : 5);
}

void tst_omOperation::copies_data()
{
    kinds();
}

void tst_omOperation::copies()
{
    QFETCH(int, kind);
    std::unique_ptr<omOperation> source = filled(kind);
    std::unique_ptr<omOperation> copy(omOperation::createMacro(source.get()));
    QVERIFY(copy);
    QVERIFY(copy.get() != source.get());
    QCOMPARE(copy->ToJsonObject(), source->ToJsonObject());
    switch (kind) {
    case 1:
        checkCopies<omOperationSetValue>(source.get());
        break;
    case 2:
        checkCopies<omOperationRunMacro>(source.get());
        break;
    case 3:
        checkCopies<omOperationDocument>(source.get());
        break;
    case 4:
        checkCopies<omOperationCase>(source.get());
        break;
    case 5:
        checkCopies<omOperationDadataINN>(source.get());
        break;
    case 6:
        checkCopies<omOperationPrevRecData>(source.get());
        break;
    case 10:
        checkCopies<omOperationUrlEncode>(source.get());
        break;
    }
}

void tst_omOperation::noKind()
{
    for (const int kind : {0, 7, 8, 9, 11, -1})
        QVERIFY(!make(kind));
    omOperation base(-1, QStringLiteral("b"));
    QCOMPARE(base.id, 1);
    QVERIFY(!omOperation::createMacro(&base));
    // A type member that does not match the class gives no copy rather than a wrong one.
    omOperationCase mislabelled;
    mislabelled.type = Enums::MacroT_Organization;
    QVERIFY(!omOperation::createMacro(&mislabelled));
}

void tst_omOperation::reading_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("expected");
    QTest::newRow("document ignores et, a 0 is active")
        << 3 << R"({"id":5,"n":"D","t":3,"et":1,"a":0,"p":0})"
        << R"({"id":5,"n":"D","t":3,"a":1,"p":1,"tabs":"","ofid":-1})";
    QTest::newRow("company with only r_pos")
        << 5 << R"({"n":"C","t":5,"r_pos":9})"
        << R"({"id":1,"n":"C","t":5,"et":1,"tabs":"","ofid":-1,"sfid":-1,"notif":1,"r_pos":9})";
    QTest::newRow("wrong value types read as 0 and empty")
        << 4 << R"({"n":"K","t":4,"lang":"ru","tk":5,"case":3})"
        << R"({"id":1,"n":"K","t":4,"et":1,"tabs":"","ofid":-1,"lang":0,"case":3,"sfid":-1,
               "rfid":-1,"notif":1})";
    QTest::newRow("tabs repeated, empty, not a number")
        << 6 << R"({"n":"P","t":6,"tabs":"3,1,,3,x","a":true,"dep":4})"
        << R"({"id":1,"n":"P","t":6,"et":1,"a":1,"tabs":"3,1","ofid":-1,"dep":4})";
}

void tst_omOperation::reading()
{
    QFETCH(int, kind);
    QFETCH(QString, element);
    QFETCH(QString, expected);
    std::unique_ptr<omOperation> macro = make(kind);
    macro->LoadJson(json(element));
    QCOMPARE(macro->ToJsonObject(), json(expected));
}

void tst_omOperation::xml_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("expected");
    // "TmFtZQ==" is Base64 of "Name", "b2s=" of "ok" and "bm8=" of "no".
    QTest::newRow("set value: Base64 texts decoded")
        << 1 << R"(<m id="4" n="S" pr="x" a="1" et="4" ofid="2" tabs="2,2,1" sfid="6"
                      val="TmFtZQ==" cond="[A]=1" m_ok="b2s=" m_fail="bm8="/>)"
        << R"({"id":4,"n":"S","pr":"x","t":1,"a":1,"et":4,"ofid":2,"tabs":"2,1","sfid":6,
               "val":"Name","cond":"[A]=1","m_ok":"ok","m_fail":"no"})";
    QTest::newRow("set value: no condition drops the messages")
        << 1 << R"(<m n="S" val="1 2" m_ok="done" m_fail="not done"/>)"
        << R"({"id":1,"n":"S","t":1,"a":1,"et":0,"ofid":0,"tabs":"","val":"1 2"})";
    QTest::newRow("set value: a 0 is inactive")
        << 1 << R"(<m n="S" a="0" et="1" ofid="3"/>)"
        << R"({"id":1,"n":"S","t":1,"et":1,"ofid":3,"tabs":""})";
    QTest::newRow("run macro: no tabs")
        << 2 << R"(<m n="R" et="6" ofid="1" sfid="3" mid="8" tabs="1"/>)"
        << R"({"id":1,"n":"R","t":2,"a":1,"et":6,"ofid":1,"tabs":"","sfid":3,"mid":8})";
    QTest::newRow("document: p present, et ignored")
        << 3 << R"(<m n="D" et="1" ofid="1" tabs="3" tmpl="a.odt" p="0"/>)"
        << R"({"id":1,"n":"D","t":3,"a":1,"ofid":1,"tabs":"3","tmpl":"a.odt","p":1})";
    QTest::newRow("declension: missing case, ids read as 0")
        << 4 << R"(<m n="K" et="1" ofid="1" lang="63"/>)"
        << R"({"id":1,"n":"K","t":4,"a":1,"et":1,"ofid":1,"tabs":"","lang":63,"case":0,
               "sfid":0,"rfid":0,"notif":1})";
    QTest::newRow("declension: full")
        << 4 << R"(<m n="K" et="1" ofid="1" case="3" sfid="2" rfid="5" tk="t" notif="2"/>)"
        << R"({"id":1,"n":"K","t":4,"a":1,"et":1,"ofid":1,"tabs":"","lang":96,"case":3,
               "sfid":2,"rfid":5,"tk":"t","notif":2})";
    QTest::newRow("company: r_sn is the bare name")
        << 5 << R"(<m n="C" et="1" ofid="1" sfid="2" apik="k" r_sn="7" r_lfs="8" r_ad_pc="9"
                      r_fn="3" r_kpp="4" r_ogrn="5" r_ad="6" r_per="10" r_pos="11"/>)"
        << R"({"id":1,"n":"C","t":5,"a":1,"et":1,"ofid":1,"tabs":"","sfid":2,"notif":1,
               "apik":"k","r_short":7,"r_fn":3,"r_kpp":4,"r_ogrn":5,"r_ad":6,"r_per":10,
               "r_pos":11})";
    QTest::newRow("previous record: no dependency")
        << 6 << R"(<m n="P" et="4" ofid="1" sfid="2" rfid="3" dep="4"/>)"
        << R"({"id":1,"n":"P","t":6,"a":1,"et":4,"ofid":1,"tabs":"","sfid":2,"rfid":3})";
    QTest::newRow("url encoding reads nothing")
        << 10 << R"(<m n="U" et="6" ofid="1" sfid="2" rfid="3" enc="KOI8-R"/>)"
        << R"({"id":1,"n":"","t":10,"a":1,"et":1,"ofid":-1,"tabs":"","sfid":-1,"rfid":-1,
               "enc":"UTF-8"})";
}

void tst_omOperation::xml()
{
    QFETCH(int, kind);
    QFETCH(QString, element);
    QFETCH(QString, expected);
    QDomDocument doc;
    QVERIFY(doc.setContent(element));
    QDomNode node = doc.documentElement();
    std::unique_ptr<omOperation> macro = make(kind);
    macro->Load(&node);
    QCOMPARE(macro->ToJsonObject(), json(expected));
    macro->Load(nullptr);
    QCOMPARE(macro->ToJsonObject(), json(expected));
}

void tst_omOperation::maskedSecret_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("shown");
    const QString dots(8, QChar(0x2022));
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("short hides all") << QStringLiteral("abc") << dots;
    QTest::newRow("15 characters hide all") << QStringLiteral("0123456789abcde") << dots;
    QTest::newRow("long shows the tail")
        << QStringLiteral("0123456789abcdefXYZW") << dots + QStringLiteral("XYZW");
}

void tst_omOperation::maskedSecret()
{
    QFETCH(QString, secret);
    QFETCH(QString, shown);
    QCOMPARE(omOperation::MaskedSecret(secret), shown);
}

QTEST_GUILESS_MAIN(tst_omOperation)
#include "tst_omoperation.moc"
