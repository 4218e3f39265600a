#include "runtime/link/avsublistsub.h"

#include "core/res.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omhintfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "ui_avsublistsub.h"
#include "widgets/contextmenu.h"
#include "widgets/hintwidget.h"
#include "widgets/windowhost.h"

#include <QPushButton>

namespace {
constexpr int HintNameParts = 3;
}

avSublistSub::avSublistSub(windowHost *mainWindow, const omForm *form, const omFormChild *child,
                           QWidget *parent)
    : avSublist(mainWindow, Enums::Rel_Subordinated, parent), ui(new Ui_avSublistSub), child(child),
      m_hint(new hintWidget(
          usefulFunctions::s_pInstance ? usefulFunctions::s_pInstance->BgColor() : QString(), this))
{
    ui->setupUi(this);
    setWidgets(ui->tbl_List, ui->listFiles, ui->modalTop, ui->framePaging, ui->labelRecCount);
    setObjects(form, mainWindow ? mainWindow->FindObj(child->childObjectId) : nullptr,
               child->childObjectId);
    createButtons();
    adjustButtons({btnCreate, btnEdit, btnCopy, ui->btn_Prev, ui->btn_Next});
    ui->btn_Prev->hide();
    ui->btn_Next->hide();
    prepareFiles();
    if (singleFile) {
        btnCreate->setText(Translator::Tr(QStringLiteral("Add")));
        btnEdit->hide();
        btnCopy->hide();
    }
    buildColumns();
    if (valueFields.isEmpty()) {
        btnCreate->hide();
        btnEdit->hide();
        btnCopy->hide();
        return;
    }
    buildMenus();
    installListFilter();
}

avSublistSub::~avSublistSub()
{
    delete ui;
}

void avSublistSub::createButtons()
{
    btnCreate = createButton(Translator::Tr(QStringLiteral("Create")),
                             QStringLiteral(":/tool/img/tool/add.png"));
    btnCreate->setObjectName(QStringLiteral("btn_Create"));
    btnEdit = createButton(Translator::Tr(QStringLiteral("Edit")),
                           QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    btnEdit->setObjectName(QStringLiteral("btn_Edit"));
    btnCopy = createButton(Translator::Tr(QStringLiteral("Copy")),
                           QStringLiteral(":/ctrl/img/ctrl/copy.png"));
    btnCopy->setObjectName(QStringLiteral("btn_Copy"));
    for (QToolButton *button : {btnCreate, btnEdit, btnCopy})
        ui->hl_ControlButtons->addWidget(button, 1);
    ui->hl_ControlButtons->addStretch(0);
    equalWidths({btnCreate, btnEdit, btnCopy}, true);
}

void avSublistSub::buildColumns()
{
    if (!listObject || !form || form->type != Enums::FormT_List) {
        finishColumns(listObject);
        return;
    }
    addFieldColumns(listObject, [this](omObjLinkField *link) {
        const omObject *linked = mainWindow ? mainWindow->FindObj(link->objectId) : nullptr;
        omField *first = omObject::GetFirstField(linked);
        if (link->objectId == form->objectId || link->display != Enums::FD_ListAndTab || !first)
            return;
        addValueColumn(first, linked->name, linkedRequest(link, linked, first));
    });
    finishColumns(listObject);
}

void avSublistSub::buildMenus()
{
    if (child->manageRecords) {
        connect(btnCreate, &QToolButton::clicked, this, &avSublistSub::btnCreateClicked);
        connect(btnCopy, &QToolButton::clicked, this, &avSublistSub::btnCopyClicked);
        connect(btnEdit, &QToolButton::clicked, this, &avSublistSub::btnEditClicked);
        connect(ui->tbl_List, &QTableWidget::itemDoubleClicked, this,
                &avSublistSub::listItemDoubleClicked);
        listMenu = new ContextMenu(this, true);
        if (child->gotoId != -1 && mainWindow) {
            QAction *action = nullptr;
            if (const omObject *object = mainWindow->FindObj(child->gotoId)) {
                QString icon;
                if (object->type == Enums::OT_List)
                    icon = QStringLiteral(":/ctrl/img/ctrl/obj_list.png");
                else if (object->type == Enums::OT_Link)
                    icon = QStringLiteral(":/ctrl/img/ctrl/obj_link.png");
                action = listMenu->addAction(QIcon(icon), object->name);
            } else if (const omForm *target = mainWindow->FindForm(child->gotoId)) {
                const auto *list = dynamic_cast<const omFormLink *>(target);
                action = listMenu->addAction(
                    QIcon(Res::FormIcon(target->type, list && list->view == 2)), target->name);
            }
            if (action) {
                action->setObjectName(QStringLiteral("act_Goto"));
                connect(action, &QAction::triggered, this, &avSublistSub::gotoActionTriggered);
            }
        }
        addDeleteAction();
    } else {
        ui->modalTop->hide();
    }
    connectTable();
}

void avSublistSub::FillData(const QString &answer, int recIdToSelect)
{
    if (mainWindow && mainWindow->LogOn())
        qDebug().noquote() << QStringLiteral("   avSS %1/%2").arg(answer.size()).arg(recIdToSelect);
    QStringList rows;
    if (!answerRows(answer, &rows))
        return;
    adjustButtons({btnCreate, btnEdit, btnCopy, ui->btn_Prev, ui->btn_Next});
    fillTable(rows, recIdToSelect, false);
    if (mainWindow && mainWindow->LogOn())
        qDebug().noquote() << QStringLiteral("   END avSS");
}

void avSublistSub::hintCell(int row, int column, omField *hint, int rowRecId)
{
    auto *button = new QPushButton;
    button->setAccessibleName(QStringLiteral("hint"));
    const auto *hintField = static_cast<const omHintField *>(hint);
    button->setEnabled(!hintField->formula.isEmpty());
    button->setObjectName(QStringLiteral("btn_%1_%2").arg(hint->id).arg(rowRecId));
    connect(button, &QPushButton::pressed, this, &avSublistSub::btnHintClicked);
    table->setCellWidget(row, column, button);
}

void avSublistSub::btnHintClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    QRect anchor = button->rect();
    anchor.moveTopLeft(button->mapToGlobal(QPoint(0, 0)));
    hintAnchor = anchor;
    const QStringList parts = button->objectName().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (parts.size() != HintNameParts)
        return;
    if (mainWindow && mainWindow->LogOn())
        qDebug().noquote() << QStringLiteral("avs:hintClick");
    if (mainWindow)
        mainWindow->ShowProgress(false, false, false);
    emit RequestData(Enums::RC_FieldHint,
                     QStringList{QString::number(listObjId), parts.at(1), parts.at(2)}
                         .join(Str::Sep2())
                         .toUtf8());
}

void avSublistSub::HandleAnswer(int code, const QString &text)
{
    if (code != Enums::RC_FieldHint)
        return;
    if (mainWindow)
        mainWindow->HideProgress();
    if (!text.isEmpty())
        m_hint->Show(text, hintAnchor, true);
}

void avSublistSub::enableRowButtons(bool hasRows)
{
    btnEdit->setEnabled(hasRows);
    btnCopy->setEnabled(hasRows);
}

void avSublistSub::EnableControlButtons(bool enable)
{
    btnCreate->setEnabled(enable);
    if (!singleFile) {
        btnEdit->setEnabled(enable);
        btnCopy->setEnabled(enable);
    }
}

void avSublistSub::btnCreateClicked()
{
    emit OpenModalSub(listObjId, -1, false, singleFile);
}

void avSublistSub::btnCopyClicked()
{
    if (recId != -1)
        emit OpenModalSub(listObjId, recId, true, false);
}

void avSublistSub::btnEditClicked()
{
    if (recId != -1)
        emit OpenModalSub(listObjId, recId, false, false);
}

void avSublistSub::listItemDoubleClicked(QTableWidgetItem *item)
{
    recId = item->data(Qt::UserRole).toInt();
    emit DoubleClick(listObjId, recId);
}

void avSublistSub::gotoActionTriggered()
{
    emit Goto(child->gotoId, recId);
}
