// Record cards: created for the window, picker or designer that asks, connected to it and to
// the request traffic, put on the view stack and shown window-modal (no nested event loop);
// hidden batch cards create a new main record's initial child records one after another.
#include "app/mainwindow.h"

#include "core/enums2.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "app/escapekeyeater.h"
#include "designer/sdiobjects.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "runtime/recordcard.h"
#include "runtime/windowfactory.h"
#include "runtime/workwindow.h"

#include <QApplication>
#include <QTimer>

namespace {
const char *const UpdateCaller3 = SIGNAL(UpdateCaller(bool, int, int));
const char *const UpdateCaller4 = SIGNAL(UpdateCaller(bool, int, int, int));
const char *const AfterAddEdit3 = SLOT(AfterAddEdit(bool, int, int));
const char *const AfterAddEdit4 = SLOT(AfterAddEdit(bool, int, int, int));

bool startsWith(const QObject *window, const char *prefix)
{
    return window && window->objectName().startsWith(QLatin1String(prefix));
}
} // namespace

QObject *MainWindow::EscapeFilter() const
{
    return escapeEater.get();
}

bool MainWindow::connectCardToAsker(QObject *card, QObject *asker, int objId)
{
    const int kind = asker ? requestDispatcher::KindOfName(asker->objectName()) : 0;
    switch (kind) {
    case Enums2::VT_Sdi:
    case Enums2::VT_Select:
        connect(card, UpdateCaller3, asker, AfterAddEdit3);
        return objId == idOfName(asker->objectName());
    case Enums2::VT_Form: {
        connect(card, UpdateCaller3, asker, AfterAddEdit3);
        const omForm *form = FindForm(idOfName(asker->objectName()));
        if (form && form->type == Enums::FormT_List)
            connect(card, SIGNAL(Cancel(int, int)), asker, SLOT(cancelModal(int, int)));
        return true;
    }
    default:
        return false;
    }
}

void MainWindow::openModal(int formId, int objId, int recId, QList<int> tabs, int activeTab,
                           bool copy, int mainObjId, int mainRecId, bool autoSave,
                           QHash<int, QString> fieldValues)
{
    const omObject *object = FindObj(objId);
    if (!object)
        return;
    QObject *asker = sender();
    recordCard *card =
        windowFactory::Card(this, object, formId, tabs, activeTab, autoSave, false, false);
    connect(card, &recordCard::RequestData, this, &MainWindow::sendRequest);

    if (autoSave) {
        // Only a view hears of the saved record; for anyone else the card would sit idle.
        if (!startsWith(asker, "viewForm")) {
            delete card;
            return;
        }
        connect(card, UpdateCaller3, asker, AfterAddEdit3);
        connect(card, &QDialog::finished, card, &QObject::deleteLater);
        card->SetMainObjRecId(mainObjId, mainRecId);
        card->Init(recId, copy, false, true, QHash<int, QString>());
        card->LoadData();
        return;
    }

    connect(card, &QDialog::finished, card, &QObject::deleteLater);
    RegisterDialog(card);
    pushView(card, Enums2::VT_Modal);
    const bool showOwnInnerLinks = connectCardToAsker(card, asker, objId);
    if (mainObjId != -1)
        card->SetMainObjRecId(mainObjId, mainRecId);
    card->Init(recId, copy, showOwnInnerLinks, true, fieldValues);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The card loads once it shows; this returns at once, so an answer that opened the card
    // ends and the card's requests are served.
    QTimer::singleShot(1, card, &recordCard::LoadData);
    card->Open();
}

void MainWindow::openModalConstructor(int objId, QHash<int, QString> fidsValues, int idx)
{
    const omObject *object = FindObj(objId);
    if (!objectsPage || sender() != objectsPage || !object)
        return;
    // Every detail tab shows: a field on a later tab takes its initial value too.
    recordCard *card = windowFactory::Card(this, object, -1, QList<int>{1, 2, 3, 4, 5, 6, 7, 8}, 1,
                                           false, true, false);
    card->Init(idx, false, false, true, QHash<int, QString>());
    card->InitWithValues(fidsValues);
    connect(card, &QDialog::finished, card, &QObject::deleteLater);
    RegisterDialog(card);
    pushView(card, Enums2::VT_Modal);
    connect(card, &recordCard::ReturnValues, objectsPage,
            &sdiObjects::objInitialRecord_ModalResult);
    connect(card, &recordCard::RequestData, this, &MainWindow::sendRequest);
    card->Open();
}

void MainWindow::openModalSub(int formId, int objId, int recId, QList<int> tabs, int activeTab,
                              bool copy, int mainObjId, int mainRecId, bool isSingleFile)
{
    const omObject *object = FindObj(objId);
    if (!object)
        return;
    QObject *asker = sender();
    recordCard *card =
        windowFactory::Card(this, object, formId, tabs, activeTab, false, false, isSingleFile);
    // A file card needs exactly one File field; any other card would stand unusable.
    if (!card->IsUsable()) {
        if (LogOn() && logger::instance())
            logger::instance()->Write(
                QStringLiteral("No file card for object %1: not one File field").arg(objId));
        delete card;
        return;
    }
    connect(card, &recordCard::RequestData, this, &MainWindow::sendRequest);
    connect(card, &QDialog::finished, card, &QObject::deleteLater);
    RegisterDialog(card);
    pushView(card, Enums2::VT_Modal);
    if (startsWith(asker, "formSdi"))
        connect(card, UpdateCaller3, asker, AfterAddEdit3);
    else if (startsWith(asker, "viewForm"))
        connect(card, UpdateCaller4, asker, AfterAddEdit4);
    card->Init(recId, copy, true, true, QHash<int, QString>());
    if (mainObjId != -1)
        card->SetMainObjRecId(mainObjId, mainRecId);
    if (isSingleFile) {
        card->OpenMultiFileDialog();
        return;
    }
    card->LoadData();
    card->Open();
}

void MainWindow::openModalSubBatch(QList<int> childObjIds, int mainObjId, int mainRecId)
{
    QObject *asker = sender();
    // Only a view hears of the records made; for anyone else the batch would run unseen.
    if (!startsWith(asker, "viewForm"))
        return;
    const QList<cardBatch::card> cards =
        cardBatch::Plan(childObjIds, [this](int id) { return FindObj(id); });
    // Initial records without values make no card, but the view still waits to hear.
    if (cards.isEmpty() && !childObjIds.isEmpty()) {
        if (auto *view = qobject_cast<workWindow *>(asker))
            view->AfterAddEdit(false, childObjIds.first(), -1);
        return;
    }
    for (const cardBatch::card &card : cards)
        batchRuns.append({asker, mainObjId, mainRecId, card});
    runBatchCard();
}

void MainWindow::runBatchCard()
{
    while (!batchCard && !batchRuns.isEmpty()) {
        const batchRun run = batchRuns.takeFirst();
        const omObject *object = FindObj(run.card.objectId);
        auto *view = qobject_cast<workWindow *>(run.asker.data());
        if (!object || !view)
            continue;
        UpdateProgress();
        recordCard *card = windowFactory::Card(this, object, -1, QList<int>{1, 2, 3, 4, 5, 6, 7, 8},
                                               1, true, false, false);
        connect(card, &recordCard::RequestData, this, &MainWindow::sendRequest);
        connect(card, &QDialog::finished, card, &QObject::deleteLater);
        const QPointer<workWindow> asker = view;
        // A hidden card finishes once it has saved, or, having failed, told the user so; it is
        // never shown and runs no loop of its own, so its requests are served like any other.
        connect(card, &QDialog::finished, this, [this, card, asker, run] {
            if (batchCard != card)
                return;
            batchCard = nullptr;
            // Told whether or not the record was made, so that the view leaves its overlay.
            if (run.card.lastOfObject && asker)
                asker->AfterAddEdit(false, run.card.objectId, -1);
            // The next card starts after the answer that ended this one has been handled.
            QTimer::singleShot(0, this, &MainWindow::runBatchCard);
        });
        batchCard = card;
        card->SetMainObjRecId(run.mainObjId, run.mainRecId);
        card->Init(-1, false, false, false, QHash<int, QString>());
        card->InitWithValues(run.card.values);
        card->ProcessDefaults(true, QHash<int, QString>());
        card->LoadData();
    }
}
