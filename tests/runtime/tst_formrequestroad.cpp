// The form views' request road: every way a request ends takes the overlay away, a deletion's
// answer decides its records' files, a page answer splits into its pieces, and a filter
// applied on one panel takes the other's along.
#include "../widgets/fakehost.h"
#include "core/enums.h"
#include "core/str.h"
#include "runtime/formrequestroad.h"

#include <QMultiHash>
#include <QTest>

namespace {
// The main window as the road sees it, counting what it is told.
class countingHost : public fakeHost
{
public:
    void ResetWaitUrgentCode() override { ++resets; }
    void ClearJournal() override { ++journalClears; }
    int resets = 0;
    int journalClears = 0;
};

// A filter panel as FilterApplied reads it.
struct panel : QObject
{
    QMultiHash<QString, QString> filter;
    QMultiHash<QString, QString> typed;
    int collected = 0;
    void CollectFilters(bool signal)
    {
        QVERIFY(!signal);
        ++collected;
        filter = typed;
    }
};

// How a request ends in a row of the table.
enum class ending {
    PageAnswered,
    DeletionRefused,
    DeletionDone,
    SubDeletionRefused,
    SubDeletionNotANumber,
    SubDeletionDone,
    PageFailed,
    PresetsFailed,
    DeletionFailed,
    Unexpected,
    HintAnswered,
    HintForNobody,
    ChangeNotice,
    TagsAnswered,
};
} // namespace

Q_DECLARE_METATYPE(ending)

class tst_FormRequestRoad : public QObject
{
    Q_OBJECT
private slots:
    void pieces_data();
    void pieces();
    void endings_data();
    void endings();
    void beginLoad();
    void overlayForRecord_data();
    void overlayForRecord();
    void filterApplied_data();
    void filterApplied();
    void firstHintTargetKeepsItsAnswers();
};

void tst_FormRequestRoad::pieces_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("bodies");
    const QString s1 = Str::Sep1();
    const QString s2 = Str::Sep2();
    QTest::newRow("list and detail") << "L" + s2 + "3" + s2 + "1" + s1 + "D" + s2 + "x"
                                     << QStringList{"L", "D"} << QStringList{"3", "x"};
    QTest::newRow("piece without body left out")
        << "L" + s1 + "C" + s2 + "card" << QStringList{"C"} << QStringList{"card"};
    QTest::newRow("empty body kept") << "D" + s2 << QStringList{"D"} << QStringList{""};
    QTest::newRow("sub-list code whole")
        << "SL.4" + s2 + "rows" << QStringList{"SL.4"} << QStringList{"rows"};
    QTest::newRow("empty answer") << QString() << QStringList() << QStringList();
}

void tst_FormRequestRoad::pieces()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, bodies);
    QStringList gotCodes;
    QStringList gotBodies;
    for (const formRequestRoad::piece &piece : formRequestRoad::Pieces(answer)) {
        gotCodes << piece.code;
        gotBodies << piece.body;
        QVERIFY(piece.text.startsWith(piece.code + Str::Sep2()));
    }
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotBodies, bodies);
}

void tst_FormRequestRoad::endings_data()
{
    QTest::addColumn<ending>("how");
    QTest::addColumn<bool>("overlayAfter");
    QTest::addColumn<int>("resets");
    QTest::addColumn<bool>("result");
    // The overlay stays only where the view goes on with a request of its own.
    QTest::newRow("page answered") << ending::PageAnswered << false << 1 << false;
    QTest::newRow("deletion refused") << ending::DeletionRefused << false << 1 << false;
    QTest::newRow("deletion done, the view reloads") << ending::DeletionDone << true << 0 << true;
    QTest::newRow("sub-list deletion refused") << ending::SubDeletionRefused << false << 1 << false;
    QTest::newRow("sub-list deletion answered with text")
        << ending::SubDeletionNotANumber << false << 1 << false;
    QTest::newRow("sub-list deletion done") << ending::SubDeletionDone << true << 0 << true;
    QTest::newRow("page failed") << ending::PageFailed << false << 0 << false;
    QTest::newRow("presets failed, the page is owed")
        << ending::PresetsFailed << false << 0 << true;
    QTest::newRow("deletion failed") << ending::DeletionFailed << false << 0 << false;
    QTest::newRow("answer the view does not expect") << ending::Unexpected << false << 1 << false;
    QTest::newRow("hint answered") << ending::HintAnswered << false << 1 << true;
    QTest::newRow("hint for no list of the view") << ending::HintForNobody << false << 1 << false;
    QTest::newRow("change notice, the load goes on") << ending::ChangeNotice << true << 0 << false;
    QTest::newRow("tag lookup amid a load") << ending::TagsAnswered << true << 1 << false;
}

void tst_FormRequestRoad::endings()
{
    QFETCH(ending, how);
    QFETCH(bool, overlayAfter);
    QFETCH(int, resets);
    QFETCH(bool, result);
    countingHost host;
    formRequestRoad road(&host);
    QString shown;
    road.AddHintTarget(7, [&shown](const QString &hint) { shown = hint; });
    road.DeletionSent(7, {"3"});
    host.ShowProgress(false, false, false);
    bool got = false;
    int objId = -1;
    switch (how) {
    case ending::PageAnswered:
        road.End();
        break;
    case ending::DeletionRefused:
        got = road.DeletionAnswered("The record is in use");
        break;
    case ending::DeletionDone:
        got = road.DeletionAnswered(QByteArray());
        break;
    case ending::SubDeletionRefused:
        got = road.SubDeletionAnswered("-1", &objId);
        break;
    case ending::SubDeletionNotANumber:
        got = road.SubDeletionAnswered("in use", &objId);
        break;
    case ending::SubDeletionDone:
        got = road.SubDeletionAnswered("12", &objId) && objId == 12;
        break;
    case ending::PageFailed:
        got = road.Failed(-Enums::RC_List);
        break;
    case ending::PresetsFailed:
        got = road.Failed(-Enums::RC_FilterData);
        break;
    case ending::DeletionFailed:
        got = road.Failed(Enums::RC_DeleteFailed);
        break;
    case ending::Unexpected:
        road.TakeOther(Enums::RC_Select, "1");
        break;
    case ending::HintAnswered:
        road.TakeOther(Enums::RC_FieldHint, "7" + Str::baSep2() + "Ann is here");
        got = shown == QLatin1String("Ann is here");
        break;
    case ending::HintForNobody:
        road.TakeOther(Enums::RC_FieldHint, "8" + Str::baSep2() + "Not ours");
        got = !shown.isEmpty();
        break;
    case ending::ChangeNotice:
        road.TakeOther(Enums::RC_ChangeNotice, "2");
        break;
    case ending::TagsAnswered:
        road.TakeOther(Enums::RC_Tags, "5");
        break;
    }
    QCOMPARE(host.progressShown, overlayAfter);
    QCOMPARE(host.resets, resets);
    QCOMPARE(got, result);
    if (how != ending::SubDeletionDone)
        QCOMPARE(objId, -1);
}

void tst_FormRequestRoad::beginLoad()
{
    countingHost host;
    formRequestRoad road(&host);
    // Without panels there are no presets to ask for, now or later.
    QCOMPARE(road.BeginLoad({nullptr, nullptr}, false), QString());
    QVERIFY(host.progressShown);
    QCOMPARE(host.journalClears, 0);
    road.End();
    QCOMPARE(road.BeginLoad({nullptr}, true), QString());
    QVERIFY(host.progressShown);
    QCOMPARE(host.journalClears, 1);
}

void tst_FormRequestRoad::overlayForRecord_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("shown");
    QTest::newRow("local engine answers at once") << true << false;
    QTest::newRow("network work") << false << true;
}

void tst_FormRequestRoad::overlayForRecord()
{
    QFETCH(bool, local);
    QFETCH(bool, shown);
    countingHost host;
    host.local = local;
    formRequestRoad road(&host);
    road.ShowOverlayUnlessLocal();
    QCOMPARE(host.progressShown, shown);
}

void tst_FormRequestRoad::filterApplied_data()
{
    QTest::addColumn<bool>("fromBelow");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("otherTyped");
    QTest::addColumn<bool>("loads");
    QTest::newRow("changed below") << true << true << false << true;
    QTest::newRow("changed on the tab") << false << true << false << true;
    QTest::newRow("unchanged, the other panel's typed value counts")
        << true << false << true << true;
    QTest::newRow("nothing changed anywhere") << true << false << false << false;
    QTest::newRow("nothing changed, from the tab") << false << false << false << false;
}

void tst_FormRequestRoad::filterApplied()
{
    QFETCH(bool, fromBelow);
    QFETCH(bool, changed);
    QFETCH(bool, otherTyped);
    QFETCH(bool, loads);
    countingHost host;
    formRequestRoad road(&host);
    host.ShowProgress(false, false, false);
    panel below;
    panel tab;
    panel &other = fromBelow ? tab : below;
    if (otherTyped)
        other.typed.insert(QStringLiteral("1"), QStringLiteral("Ann"));
    const QObject *applied = fromBelow ? &below : &tab;
    QCOMPARE(road.FilterApplied(applied, &below, &tab, changed), loads);
    QCOMPARE(other.collected, 1);
    QCOMPARE((fromBelow ? below : tab).collected, 0);
    QCOMPARE(other.filter, other.typed);
    // Nothing to load: the overlay shown for the first load ends here.
    QCOMPARE(host.progressShown, loads);
}

void tst_FormRequestRoad::firstHintTargetKeepsItsAnswers()
{
    countingHost host;
    formRequestRoad road(&host);
    QStringList seen;
    road.AddHintTarget(4, [&seen](const QString &hint) { seen << "first " + hint; });
    road.AddHintTarget(4, [&seen](const QString &hint) { seen << "second " + hint; });
    road.TakeOther(Enums::RC_FieldHint, "4" + Str::baSep2() + "text");
    QCOMPARE(seen, QStringList{"first text"});
}

QTEST_MAIN(tst_FormRequestRoad)
#include "tst_formrequestroad.moc"
