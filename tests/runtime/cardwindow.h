#pragma once

#include "cardworker.h"
#include "app/mainwindow.h"
#include "designer/sdiobjects.h"
#include "engine/dera.h"
#include "formulas/usefulfunctions.h"
#include "projectwindow.h"
#include "runtime/arealistbase.h"
#include "runtime/card/formmodal.h"
#include "runtime/formselect.h"
#include "runtime/workwindow.h"
#include "storage/sqlitecipherdriver.h"
#include "windowtest.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

// A card deletes itself once closed: it is looked up among the live widgets before it is
// read, so a closed card is never touched.
inline bool closedCard(QWidget *card)
{
    return !QApplication::allWidgets().contains(card) || !card->isVisible();
}

// True once the card has given its first field the focus it gives a moment after it is built,
// or has no such field.
inline bool firstFocusGiven(QWidget *card)
{
    auto *timer = card->findChild<QTimer *>(QStringLiteral("focusTimer"));
    return !timer || !timer->isActive();
}

// One row of the project's database, its columns joined by "|".
inline QString dbValue(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("db")));
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("<none>");
    QStringList values;
    for (int i = 0; i < query.record().count(); ++i)
        values << query.value(i).toString();
    return values.join('|');
}

// Record-card tests over the real main window on a project folder.
class cardWindowTest : public windowTest
{
protected:
    explicit cardWindowTest(const QString &project) : m_project(project) {}

    // Before each test: the project made afresh by makeProject, without the global settings
    // of an earlier test, and no requests noted yet.
    void startFresh(const std::function<void()> &makeProject)
    {
        QFile::remove(Settings::GetGlobalIniPath());
        remakeProjects(makeProject);
        m_log.clear();
    }

    // The main window over the project, with its requests noted in m_log; in network work the
    // worker serves them.
    void openWindow(bool network)
    {
        m_window = std::make_unique<MainWindow>();
        m_window->resize(1366, 768);
        m_window->show();
        m_window->Init(QString());
        QVERIFY(m_window->LoadProject(m_project));
        m_engine = std::make_unique<Dera>(m_window->findChild<sdiObjects *>(), [] {
            return QSqlDatabase::database(QStringLiteral("db"));
        });
        requestDispatcher *dispatcher = m_window->Dispatcher();
        if (network) {
            m_worker = std::make_unique<cardWorker>(dispatcher, m_engine.get(), &m_log);
            m_window->WorkThroughWorker(m_worker.get());
            QVERIFY(!m_window->WorkLocal(false));
        } else {
            dispatcher->SetEngine(std::make_unique<loggingEngine>(m_engine.get(), &m_log));
        }
    }

    // The main window over the project as the user has it: its own engine serves the requests.
    void openPlainWindow()
    {
        m_window = openProjectWindow(m_project);
        QVERIFY(m_window);
    }

    // The window of the object from its tool button, once it shows a record; null when it
    // shows none in time.
    workWindow *objectWindow(int objectId)
    {
        m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(objectId))->click();
        auto *window = qobject_cast<workWindow *>(m_window->formWindows.value(objectId));
        if (window &&
            !QTest::qWaitFor([window] { return window->CurrentRecordId() != -1; }, TIRN_TRY_MS))
            return nullptr;
        return window;
    }

    // The window of the object from its tool button, once it has loaded, with or without
    // records; null when it does not load in time.
    workWindow *loadedObjectWindow(int objectId)
    {
        m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(objectId))->click();
        auto *window = qobject_cast<workWindow *>(m_window->formWindows.value(objectId));
        if (window && !QTest::qWaitFor(
                          [this, window] {
                              auto *list = window->findChild<areaListBase *>();
                              return list && list->isVisible() && !m_window->IsProgressVisible() &&
                                     !m_window->Dispatcher()->IsWaiting();
                          },
                          TIRN_TRY_MS))
            return nullptr;
        return window;
    }

    // The window's record list: the first one, not a sub-list's.
    static QTableView *recordTable(workWindow *window)
    {
        auto *list = window->findChild<areaListBase *>();
        return list ? list->findChild<QTableView *>() : nullptr;
    }

    // The centre of the record's row in the window's list, once the row is on the page.
    static QPoint recordCell(workWindow *window, int recId)
    {
        QTableView *table = recordTable(window);
        if (!table)
            return QPoint(-1, -1);
        QModelIndex index;
        (void)QTest::qWaitFor(
            [table, recId, &index] {
                for (int row = 0; row < table->model()->rowCount(); ++row) {
                    if (table->model()->index(row, 0).data(Qt::UserRole).toInt() == recId)
                        index = table->model()->index(row, 0);
                }
                return index.isValid();
            },
            TIRN_TRY_MS);
        return index.isValid() ? table->visualRect(index).center() : QPoint(-1, -1);
    }

    // Selects the record as the user does: a click on its row.
    static void clickRecord(workWindow *window, int recId)
    {
        const QPoint cell = recordCell(window, recId);
        QVERIFY2(cell.x() >= 0, qPrintable(QStringLiteral("no row of record %1").arg(recId)));
        QWidget *viewport = recordTable(window)->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cell);
        QTRY_COMPARE(window->CurrentRecordId(), recId);
    }

    // Opens the record's card as the user does: a double click on its row. The view takes a
    // double click as one on the cell it was pressed on, so the row is pressed first.
    static void doubleClickRecord(workWindow *window, int recId)
    {
        const QPoint cell = recordCell(window, recId);
        QVERIFY2(cell.x() >= 0, qPrintable(QStringLiteral("no row of record %1").arg(recId)));
        QWidget *viewport = recordTable(window)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, cell);
    }

    // Clicks one of the buttons over the window's own list (btn_Create, btn_Edit, btn_Copy).
    static void clickListButton(workWindow *window, const QString &name)
    {
        auto *list = window->findChild<areaListBase *>();
        QVERIFY(list);
        auto *button = list->findChild<QToolButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QTRY_VERIFY(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Runs act on the card that open brings up, once the card has loaded (Save is enabled) or,
    // with m_actOnRequest, once it has asked for its data; then closes the card unless act did,
    // and returns after that.
    void withCard(const std::function<void(formModal *)> &act, const std::function<void()> &open)
    {
        bool seen = false;
        bool done = false;
        bool asked = false;
        QPointer<formModal> found;
        QMetaObject::Connection noted;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *card = qobject_cast<formModal *>(QApplication::activeModalWidget());
            if (!card || seen)
                return;
            if (m_actOnRequest && card != found) {
                found = card;
                noted = connect(card, &recordCard::RequestData, this, [&asked] { asked = true; });
            }
            // Not while the card is still starting to load (the overlay lets timers run).
            if (!asked && !card->findChild<QToolButton *>("ctrl_Save")->isEnabled())
                return;
            seen = true;
            poll.stop();
            // Enter and Return reach Save through the card's shortcuts.
            QApplication::setActiveWindow(card);
            act(card);
            if (!closedCard(card))
                card->reject();
            done = true;
        });
        poll.start(5);
        open();
        // The card opens window-modal and open returns at once: act runs while the test waits.
        QVERIFY(QTest::qWaitFor([&done] { return done; }, 20000));
        disconnect(noted);
        QVERIFY(seen);
    }

    // Picks a record for the card's object-link field through its picker: the row whose first
    // column reads name, or the picker's own choice when name is empty.
    void pickRecord(formModal *card, int fid, const QString &name = QString())
    {
        auto *link = card->findChild<QWidget *>(QStringLiteral("ctrlObjSet_%1").arg(fid));
        QVERIFY(link);
        QTest::mouseClick(link->findChild<QPushButton *>("obj_icon"), Qt::LeftButton);
        // The picker is named after the linked object, which need not share the field's id.
        QPointer<formSelect> picker;
        QTRY_VERIFY([&] {
            for (formSelect *shown : m_window->findChildren<formSelect *>()) {
                if (shown->isVisible())
                    picker = shown;
            }
            return !picker.isNull();
        }());
        auto *ok = picker->findChild<QToolButton *>("ctrl_Ok");
        QTRY_VERIFY(ok->isEnabled());
        if (!name.isEmpty()) {
            auto *view = picker->findChild<QTableView *>("tbl_List");
            QVERIFY(view);
            int row = -1;
            for (int r = 0; r < view->model()->rowCount(); ++r) {
                if (view->model()->index(r, 0).data().toString() == name)
                    row = r;
            }
            QVERIFY2(row != -1, qPrintable(name));
            view->selectRow(row);
        }
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(!picker || !picker->isVisible());
    }

    void closeWindow()
    {
        m_window.reset();
        m_worker.reset();
        m_engine.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("db"));
    }

    QString m_project;
    // Cards are acted on as soon as they ask for their data, while they may still load.
    bool m_actOnRequest = false;
    std::unique_ptr<Dera> m_engine;
    std::unique_ptr<cardWorker> m_worker;
    QStringList m_log;
};
