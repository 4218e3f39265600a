#include "runtime/link/avdetail.h"

#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omformemailfield.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformlink.h"
#include "model/omformlinkobjfield.h"
#include "model/omobject.h"
#include "widgets/windowhost.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

avDetail::avDetail(windowHost *host, omForm *form, const omObject *object, QWidget *parent)
    : detailPanel(host, object, true, parent), form(form)
{
    setObjectName(QStringLiteral("avDetail"));
    formId = form ? form->id : -1;
    QList<int> formTabs;
    QHash<int, int> gotoTargets;
    if (auto *linkForm = dynamic_cast<omFormLink *>(form)) {
        formTabs = linkForm->tabs;
        const QList<omFormLinkField *> columns =
            omFormLink::FindFieldsByType(linkForm, Enums::FT_Object);
        for (omFormLinkField *column : columns) {
            const auto *objColumn = dynamic_cast<omFormLinkObjField *>(column);
            if (objColumn && objColumn->gotoId != -1)
                gotoTargets.insert(objColumn->id, objColumn->gotoId);
        }
    } else if (auto *emailForm = dynamic_cast<omFormEmailNotify *>(form)) {
        formTabs = emailForm->tabs;
        const QList<omFormEmailField *> columns =
            omFormEmailNotify::FindFieldsByType(emailForm, Enums::FT_Object);
        for (omFormEmailField *column : columns) {
            const auto *objColumn = dynamic_cast<omFormEmailObjField *>(column);
            if (objColumn && objColumn->gotoId != -1)
                gotoTargets.insert(objColumn->id, objColumn->gotoId);
        }
    }
    build(formTabs, gotoTargets, form ? formId : -1);
    if (dynamic_cast<omFormEmailNotify *>(form) && !shownTabs.isEmpty() && host &&
        !host->WorkLocal(false))
        addSendButton();
}

int avDetail::GetTabsCount() const
{
    return tabs->count();
}

void avDetail::SetRecId(int id)
{
    recId = id;
    if (objId != 0 || !host)
        return;
    QString name;
    if (const omObject *element = host->FindObj(id))
        name = element->name;
    else if (const omForm *element = host->FindForm(id))
        name = element->name;
    findControlSetValue(0, name);
}

void avDetail::sendRequest(Enums::RCode code, const QByteArray &data)
{
    emit RequestData(code, data, true);
}

void avDetail::addSendButton()
{
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("btn_Send"));
    button->setText(Translator::Tr(QStringLiteral("Send")));
    button->setIcon(QIcon(QStringLiteral(":/tool/img/tool/send.png")));
    connect(button, &QToolButton::clicked, this, &avDetail::sendEmailClicked);
    if (auto *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({button}, false, false);
    button->setMinimumWidth(button->sizeHint().height());
    QHBoxLayout *buttons = buttonLayouts.at(shownTabs.first());
    buttons->insertWidget(0, button);
    buttons->addStretch(1);
}

void avDetail::sendEmailClicked()
{
    emit RequestData(Enums::RC_EmailNotify,
                     (QString::number(formId) + Str::Sep2() + QString::number(recId)).toUtf8(),
                     false);
    if (host)
        host->msgBox(Translator::Tr(QStringLiteral("Email notification accepted for sending.")),
                     Enums::MT_Info, nullptr);
}
