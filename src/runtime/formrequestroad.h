#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QObject;
class areaListBase;
class ctrlFilter;
class ctrlFilterLink;
class detailPanel;
class filterPanel;
class windowHost;

// The request road of the form views and the object window: the overlay a load shows and the
// answer, refusal or failure of its request ends, the filter panels' presets asked for once
// before the first page, the deletion that waits for its answer, the pieces of a page answer
// and a Hint button's answer. A window keeps one and sends the requests itself; every view
// takes the same road, so a mend lands in all of them.
class formRequestRoad
{
public:
    explicit formRequestRoad(windowHost *host);

    // The view's list of records of objId and its filter panels (null ones left out): the
    // road takes their change notices, Hint answers and tag lookups.
    void Attach(int objId, areaListBase *list, std::initializer_list<filterPanel *> panels);
    // Another list whose Hint buttons ask through the view (a sub-list of objId).
    void AddHintTarget(int objId, std::function<void(const QString &)> show);
    // The view's detail of the selected record and how the view asks for it again.
    void AttachDetail(detailPanel *detail, std::function<void()> askAgain);
    // The answers every view takes alike: a change notice, a tag lookup (code 30), a Hint
    // button's text (code 42), the detail's SMS dialog reading values (code 36) and its message
    // sent (code 37, after which the detail shows what the sending stored). Any other code is
    // one the view does not expect, and ends its request all the same.
    void TakeOther(int code, const QByteArray &answer);

    // Request 4 for a page of the attached list: its columns, the filter, its paging and sort.
    QString ListPage(const QString &table, const QString &filter) const;

    // One piece of a page answer with at least a code and a body: "L" (the list page), "T"
    // (the date table), "D" (the detail), "C" (the balance card), "SL.<object id>" (a
    // sub-list).
    struct piece
    {
        QString code;
        QString body;
        // The whole piece, code included, as the list areas read it.
        QString text;
    };
    static QList<piece> Pieces(const QString &answer);

    // A load begins: the overlay shows and, with clearJournal, the change journal empties. On
    // the first load the panels' presets lookup comes back, to be sent before the page; empty
    // afterwards and when no panel has presets.
    QString BeginLoad(std::initializer_list<const filterPanel *> panels, bool clearJournal);
    // The overlay before a request about the selected record; the local engine answers at
    // once, so it shows in network work only.
    void ShowOverlayUnlessLocal();
    // The chain of requests ended, or had nothing to ask: the overlay goes and the main window
    // hands on the answers it held meanwhile.
    void End();
    // An answer was taken in the middle of a chain: the main window hands on what it held.
    void Taken();

    // A page was filled: the panels' buttons follow their filters.
    void AdjustButtons() const;

    // A page request went out.
    void PageAsked() { ++pagesAsked; }
    // The presets lookup's answer for object filter panels, which load only when their filter
    // changed: each part goes to both panels and the lower one applies. True when that asked
    // for no page: presets that name no record leave the filter as it was, and the first page
    // is owed all the same.
    bool TakePresets(const QByteArray &answer, ctrlFilter *below, ctrlFilter *tab);
    // The same for list-form panels, which apply every part of the answer.
    void TakePresets(const QByteArray &answer, ctrlFilterLink *below, ctrlFilterLink *tab);

    // A panel applied its filter and the other one's is rebuilt with it, unannounced. False
    // when neither changed: the overlay ends and nothing loads. Otherwise the list goes back
    // to its first page and the view loads.
    template <class Panel>
    bool FilterApplied(const QObject *applied, Panel *below, Panel *tab, bool changed = true)
    {
        Panel *other = applied == below ? tab : below;
        if (other) {
            const QMultiHash<QString, QString> before = other->filter;
            other->CollectFilters(false);
            changed = changed || other->filter != before;
        }
        return filterApplied(changed);
    }
    // A panel applied its filter alone: the list goes back to its first page.
    void FilterApplied() { filterApplied(true); }

    // A deletion of records of objId went out; their attached files wait for its answer.
    void DeletionSent(int objId, const QStringList &recIds);
    // The engine's answer to it, empty when the records went: only then do their files go to
    // the trash and the detail forgets the record. A refusal keeps both and ends the request.
    // True when deleted, after which the view loads again.
    bool DeletionAnswered(const QByteArray &answer);
    // The answer to a deletion of sub-list rows: the id of their object when they went (their
    // files go then), else a refusal that keeps both. True when deleted.
    bool SubDeletionAnswered(const QByteArray &answer, int *objId);

    // A request failed or was refused (code negative, as the main window passes it): the
    // overlay goes, the list's documents dialog and the detail's SMS dialog stop waiting, and a
    // deletion keeps its records. True when it was the presets lookup, after which the first
    // page is still owed.
    bool Failed(int code);

private:
    bool filterApplied(bool changed);
    bool finishDeletion(bool deleted);

    windowHost *host;
    bool presetsAsked = false;
    int pagesAsked = 0;
    int deletedObjId = -1;
    QStringList deletedRecIds;
    QPointer<areaListBase> list;
    QPointer<detailPanel> detail;
    std::function<void()> askDetail;
    QList<QPointer<filterPanel>> panels;
    QHash<int, std::function<void(const QString &)>> hintTargets;
};
