// The work windows: the window of an object or the view of a form, created once per id on
// first opening, kept while hidden and reloaded when shown again; HTML forms that open as
// windows of their own remember their geometry in the project settings file.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "core/enums2.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/res.h"
#include "core/translator.h"
#include "app/settings.h"
#include "model/omform.h"
#include "model/omformhtml.h"
#include "model/omobject.h"
#include "runtime/windowfactory.h"
#include "runtime/workwindow.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QToolButton>

namespace {
const QString GeometryGroup = QStringLiteral("Fgm/");

struct connection
{
    const char *signal;
    const char *slot;
};

// The seven-argument form leaves the sub-record arguments at their defaults.
const connection OpenModalShort{SIGNAL(OpenModal(int, int, int, QList<int>, int, bool, int)),
                                SLOT(openModal(int, int, int, QList<int>, int, bool, int))};
const connection OpenModalFull{
    SIGNAL(OpenModal(int, int, int, QList<int>, int, bool, int, int, bool, QHash<int, QString>)),
    SLOT(openModal(int, int, int, QList<int>, int, bool, int, int, bool, QHash<int, QString>))};
const connection OpenModalSub{
    SIGNAL(OpenModalSub(int, int, int, QList<int>, int, bool, int, int, bool)),
    SLOT(openModalSub(int, int, int, QList<int>, int, bool, int, int, bool))};
const connection OpenModalSubBatch{SIGNAL(OpenModalSubBatch(QList<int>, int, int)),
                                   SLOT(openModalSubBatch(QList<int>, int, int))};
const connection OpenSdiLink{SIGNAL(OpenSdi(int, int)), SLOT(openSdi(int, int))};
const connection Request{SIGNAL(RequestData(Enums::RCode, QByteArray)),
                         SLOT(sendRequest(Enums::RCode, QByteArray))};
const connection RequestUrgent{SIGNAL(RequestData(Enums::RCode, QByteArray, bool)),
                               SLOT(sendRequest(Enums::RCode, QByteArray, bool))};

// What the main window hears of a work window, by form type (0 for an object window).
QList<connection> connectionsOf(int formType)
{
    switch (formType) {
    case 0:
    case Enums::FormT_Result:
    case Enums::FormT_SMS:
        return {OpenModalShort, OpenSdiLink, Request};
    case Enums::FormT_List:
        return {OpenModalFull, OpenModalSub, OpenModalSubBatch, OpenSdiLink, Request};
    case Enums::FormT_Balance:
        return {Request, OpenSdiLink};
    case Enums::FormT_EmailNotify:
        return {OpenModalShort, RequestUrgent, OpenSdiLink};
    default:
        return {};
    }
}

// The pictures every object or form of a kind shows; only a project's own picture is handed
// to the views.
bool isStandardIcon(const QString &icon)
{
    const QStringList standard{Res::ObjIcon(Enums::OT_List),
                               Res::ObjIcon(Enums::OT_Link),
                               Res::FormIcon(Enums::FormT_List, false),
                               Res::FormIcon(Enums::FormT_List, true),
                               Res::FormIcon(Enums::FormT_Result, false),
                               Res::FormIcon(Enums::FormT_Balance, false),
                               Res::FormIcon(Enums::FormT_Html, false),
                               Res::FormIcon(Enums::FormT_SMS, false),
                               Res::FormIcon(Enums::FormT_EmailNotify, false)};
    return standard.contains(icon);
}
} // namespace

void MainWindow::connectWorkWindow(QWidget *window, int formType)
{
    const QList<connection> links = connectionsOf(formType);
    for (const connection &link : links) {
        if (!connect(window, link.signal, this, link.slot) && logger::instance())
            logger::instance()->Write(
                QStringLiteral("MW no connection %1 %2")
                    .arg(window->objectName(), QString::fromLatin1(link.signal)));
    }
}

void MainWindow::ConnectPicker(QDialog *picker)
{
    for (const connection &link : {Request, OpenModalShort}) {
        if (!connect(picker, link.signal, this, link.slot) && logger::instance())
            logger::instance()->Write(
                QStringLiteral("MW no connection %1 %2")
                    .arg(picker->objectName(), QString::fromLatin1(link.signal)));
    }
    RegisterDialog(picker);
    pushView(picker, Enums2::VT_Select);
}

void MainWindow::pushView(QWidget *window, int kind)
{
    viewStack.append(window);
    viewTypeStack.append(kind);
}

void MainWindow::openSdiForm(int objFormId, int rIdToSel, QString iconSource, bool warnOnNavFail)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    const auto step = [&](const char *line) {
        if (settings->log && logger::instance())
            logger::instance()->Write(QString::fromLatin1(line).arg(stopwatch.elapsed()));
    };
    step("MW openSdiForm1 %1");
    SetBgImage(settings->background);
    step("MW openSdiForm2 %1");
    if (isStandardIcon(iconSource))
        iconSource.clear();

    omObject *object = FindObj(objFormId);
    omForm *form = object ? nullptr : FindForm(objFormId);
    if (!object && !form)
        return;
    // A link object without its two links has no table to list.
    if (object && object->type == Enums::OT_Link && omObject::TableName(object).isEmpty()) {
        msgBox(Translator::Tr(QStringLiteral("The link object \"%1\" does not link exactly two "
                                             "objects and cannot be opened."))
                   .arg(object->name),
               Enums::MT_Warning);
        return;
    }
    const auto *html = dynamic_cast<const omFormHtml *>(form);
    const bool embedded = !html || html->view == Enums2::HV_Usual;

    step("MW openSdiForm3 %1");
    if (embedded) {
        hideWidgets();
        currentSdiId = objFormId;
    } else {
        imitateCheckToolButton(currentSdiId);
    }
    step("MW openSdiForm4 %1");

    // The pause the window used to take before showing is gone: the GUI thread never sleeps.
    auto *window = qobject_cast<workWindow *>(formWindows.value(objFormId));
    const auto load = [&] {
        window->LoadData(rIdToSel == -1 ? window->CurrentRecordId() : rIdToSel,
                         rIdToSel == -1 ? false : warnOnNavFail);
    };
    if (object) {
        if (!window) {
            window = windowFactory::ObjectWindow(this, object, pageArea());
            connectWorkWindow(window, 0);
            formWindows.insert(objFormId, window);
            ui->mainLayout->addWidget(window, 1);
        }
        dispatcher->SetCurrentObjectId(object->id);
        window->show();
        load();
    } else if (html) {
        dispatcher->SetCurrentObjectId(-1);
        if (!window) {
            window = windowFactory::FormView(this, form, iconSource, this);
            if (!window) {
                currentSdiId = -1;
                return;
            }
            connect(window, &workWindow::OpenSdiByName, this, &MainWindow::OpenSdi);
            formWindows.insert(objFormId, window);
            if (embedded)
                ui->mainLayout->addWidget(window, 1);
        }
        window->show();
        if (!embedded) {
            const QByteArray geometry =
                Settings::ReadKey(GetProjectIniPath(QString()),
                                  GeometryGroup + window->objectName(), QString())
                    .toByteArray();
            if (!geometry.isEmpty())
                window->restoreGeometry(geometry);
            window->raise();
            window->activateWindow();
            connect(window, &workWindow::Close, this, &MainWindow::formWindowClosed,
                    Qt::UniqueConnection);
        }
        window->LoadData(-1, false);
    } else {
        dispatcher->SetCurrentObjectId(form->objectId);
        if (!window) {
            window = windowFactory::FormView(this, form, iconSource, pageArea());
            if (!window) {
                currentSdiId = -1;
                return;
            }
            connectWorkWindow(window, form->type);
            formWindows.insert(objFormId, window);
            ui->mainLayout->addWidget(window, 1);
            if (form->type == Enums::FormT_SMS && !smsFormIds.contains(objFormId))
                smsFormIds.append(objFormId);
        }
        step("MW openSdiForm bshow %1");
        window->show();
        step("MW openSdiForm ashow %1");
        load();
    }

    if (embedded) {
        viewStack.clear();
        viewTypeStack.clear();
        pushView(window, object ? Enums2::VT_Sdi : Enums2::VT_Form);
    }
    step("END MW openSdiForm %1");
}

void MainWindow::formToolClicked(bool pressed)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("MW formToolClicked"));
    ui->toolConstructor->setChecked(false);
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!pressed || !button || !button->objectName().contains(QLatin1Char('_')))
        return;
    button->setChecked(true);
    openSdiForm(idOfName(button->objectName()), -1, button->property("iconSource").toString(),
                false);
}

void MainWindow::groupedFormClicked()
{
    uncheckToolButtons(QString());
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !action->objectName().contains(QLatin1Char('_')))
        return;
    openSdiForm(idOfName(action->objectName()), -1, action->property("iconSource").toString(),
                false);
    action->setCheckable(true);
    action->setChecked(true);
}

void MainWindow::OpenSdi(QString ofName)
{
    int id = -1;
    if (const omObject *object = FindObjByName(ofName, true))
        id = object->id;
    else if (const omForm *form = FindFormByName(ofName, true))
        id = form->id;
    if (id == -1 || !GetOrder().contains(id))
        return;
    imitateCheckToolButton(id);
    openSdiForm(id, -1, QString(), false);
}

void MainWindow::openSdi(int objFormId, int rIdToSel)
{
    if (!FindObj(objFormId) && !FindForm(objFormId))
        return;
    uncheckToolButtons(QString());
    imitateCheckToolButton(objFormId);
    openSdiForm(objFormId, rIdToSel, QString(), true);
}

void MainWindow::formWindowClosed(int formId)
{
    QWidget *window = formWindows.take(formId);
    if (!window)
        return;
    Settings::WriteKey(GetProjectIniPath(QString()), GeometryGroup + window->objectName(),
                       window->saveGeometry());
    window->deleteLater();
}

void MainWindow::delayedOpenLastForm()
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("MW delayedOpenLastForm"));
    if (currentSdiId != -1)
        openSdiForm(currentSdiId, -1, QString(), false);
}
