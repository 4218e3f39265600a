#include "runtime/link/avsublistequal.h"

#include "core/res.h"
#include "core/str.h"
#include "core/translator.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "ui_avsublistequal.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QFontMetrics>
#include <QTableWidget>

namespace {
constexpr int GotoDataParts = 2;
} // namespace

avSublistEqual::avSublistEqual(windowHost *mainWindow, const omForm *form, int childObjId,
                               int gotoId, bool manage, QWidget *parent)
    : avSublist(mainWindow, Enums::Rel_Equal, parent), gotoId(gotoId), ui(new Ui_avSublistEqual)
{
    ui->setupUi(this);
    setWidgets(ui->tbl_List, ui->listFiles, ui->modalTop, ui->framePaging, ui->labelRecCount);
    setObjects(form, LinkObject(mainWindow, form->objectId, childObjId), childObjId);
    btnAdd = createButton(Translator::Tr(QStringLiteral("Create")),
                          QStringLiteral(":/tool/img/tool/add.png"));
    btnAdd->setObjectName(QStringLiteral("btn_Create"));
    btnEdit = createButton(Translator::Tr(QStringLiteral("Edit")),
                           QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    btnEdit->setObjectName(QStringLiteral("btn_Edit"));
    ui->hl_ControlButtons->addWidget(btnAdd, 1);
    ui->hl_ControlButtons->addWidget(btnEdit, 1);
    ui->hl_ControlButtons->addStretch(0);
    equalWidths({btnAdd, btnEdit}, false);
    adjustButtons({btnAdd, btnEdit, ui->btn_Prev, ui->btn_Next});
    ui->btn_Prev->hide();
    ui->btn_Next->hide();
    prepareFiles();
    buildColumns();
    buildSmsColumns();
    // Recipients carry no fields of their own to edit in a mailing.
    if (!smsKeys.isEmpty())
        btnEdit->hide();
    if (valueFields.isEmpty()) {
        ui->modalTop->hide();
        return;
    }
    buildMenus(manage);
    installListFilter();
}

avSublistEqual::~avSublistEqual()
{
    delete ui;
}

omObject *avSublistEqual::LinkObject(const windowHost *host, int first, int second)
{
    if (!host)
        return nullptr;
    const QList<int> order = host->GetOrder();
    for (int id : order) {
        omObject *object = host->FindObj(id);
        if (!object || object->type != Enums::OT_Link)
            continue;
        const QList<omObjLinkField *> links = omObject::FindInnerLinks(object);
        if (links.size() != omObject::InnerLinkCount)
            continue;
        const int a = links.at(0)->objectId;
        const int b = links.at(1)->objectId;
        if ((a == first && b == second) || (a == second && b == first))
            return object;
    }
    return nullptr;
}

void avSublistEqual::buildColumns()
{
    const omObject *child = mainWindow ? mainWindow->FindObj(childObjId) : nullptr;
    if (!listObject || !form ||
        (form->type != Enums::FormT_List && form->type != Enums::FormT_SMS)) {
        finishColumns(child);
        return;
    }
    // A pairing of an object with itself has both links to it: the first is the form's.
    bool formLinkSeen = false;
    addFieldColumns(child, [&](omObjLinkField *link) {
        if (link->objectId == form->objectId && (form->objectId != childObjId || !formLinkSeen)) {
            formLinkSeen = true;
            return;
        }
        if (link->display != Enums::FD_ListAndTab || !child)
            return;
        for (omField *shown : child->fields) {
            if (omField::CanBeInList(shown->type) && shown->display == Enums::FD_ListAndTab)
                addValueColumn(shown, columnHeader(shown, child),
                               linkedRequest(link, child, shown));
        }
    });
    finishColumns(child);
    if (gotoId == -1 || !mainWindow)
        return;
    const omForm *target = mainWindow->FindForm(gotoId);
    const int gotoObjId = target ? target->objectId : gotoId;
    omObjLinkField *link =
        gotoObjId != 0 ? omObject::FindInnerLink(const_cast<omObject *>(listObject), gotoObjId)
                       : nullptr;
    if (!link)
        return;
    QStringList parts =
        mainWindow->GetFieldRequest(const_cast<omObject *>(listObject), link, QString())
            .split(Str::Sep4(), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        parts.removeLast();
    extraIdFields << link->id;
    extraIdRequests << parts.join(Str::Sep4());
}

void avSublistEqual::buildSmsColumns()
{
    const auto *sms = dynamic_cast<const omFormSMS *>(form);
    const omObject *recipient = mainWindow ? mainWindow->FindObj(childObjId) : nullptr;
    if (!sms || !listObject || !recipient)
        return;
    omObjLinkField *inner =
        omObject::FindInnerLink(const_cast<omObject *>(listObject), recipient->id);
    omField *text = omObject::FindField(const_cast<omObject *>(listObject), sms->textFid);
    omField *phone = omObject::FindField(const_cast<omObject *>(recipient), sms->phoneFid);
    omField *gateway = omObject::FindField(const_cast<omObject *>(recipient), sms->gatewayFid);
    if (!inner || !text || !phone || !gateway)
        return;
    const auto key = [](int objId, int fid) { return QStringLiteral("%1:%2").arg(objId).arg(fid); };
    smsKeys << key(listObjId, text->id) << key(recipient->id, phone->id)
            << key(recipient->id, gateway->id);
    smsRequests << mainWindow->GetFieldRequest(const_cast<omObject *>(listObject), text, QString())
                << linkedRequest(inner, recipient, phone);
    // The gateway record's id, not the text it shows.
    QStringList toGateway =
        mainWindow->GetFieldRequest(const_cast<omObject *>(listObject), inner, QString())
            .split(Str::Sep4(), Qt::SkipEmptyParts);
    if (!toGateway.isEmpty())
        toGateway.removeLast();
    toGateway << QString::number(recipient->id) + Str::Sep5() + QString::number(gateway->id);
    smsRequests << toGateway.join(Str::Sep4());
}

QList<int> avSublistEqual::RowIds() const
{
    QList<int> ids;
    for (int id : rowIds) {
        if (id != -1)
            ids << id;
    }
    return ids;
}

void avSublistEqual::buildMenus(bool manage)
{
    if (!manage) {
        ui->modalTop->hide();
    } else {
        listMenu = new ContextMenu(this, true);
        if (!smsKeys.isEmpty()) {
            QAction *send = listMenu->addAction(QIcon(Res::FormIcon(Enums::FormT_SMS, false)),
                                                Translator::Tr(QStringLiteral("Send")));
            send->setObjectName(QStringLiteral("act_Send"));
            connect(send, &QAction::triggered, this, [this] {
                if (recId != -1)
                    emit SendOne(recId);
            });
        }
        btnAdd->setShortcut(QKeySequence(Qt::Key_Insert));
        connect(btnAdd, &QToolButton::clicked, this, &avSublistEqual::btnAddClicked);
        if (listObject->fields.size() <= omObject::InnerLinkCount) {
            btnEdit->hide();
        } else {
            connect(btnEdit, &QToolButton::clicked, this, &avSublistEqual::btnEditEqualClicked);
            connect(ui->tbl_List, &QTableWidget::itemDoubleClicked, this,
                    &avSublistEqual::listItemDoubleClicked);
        }
        if (!extraIdFields.isEmpty() && mainWindow) {
            QAction *action = nullptr;
            if (const omObject *object = mainWindow->FindObj(gotoId))
                action = listMenu->addAction(QIcon(Res::ObjIcon(Enums::ObjectType(object->type))),
                                             object->name);
            else if (const omForm *target = mainWindow->FindForm(gotoId))
                action =
                    listMenu->addAction(QIcon(Res::FormIcon(target->type, false)), target->name);
            if (action) {
                action->setObjectName(QStringLiteral("act_Goto"));
                action->setData(QStringLiteral("%2%1%3")
                                    .arg(QStringLiteral(":"))
                                    .arg(extraIdFields.constFirst())
                                    .arg(gotoId));
                connect(action, &QAction::triggered, this, &avSublistEqual::gotoActionTriggered);
            }
        }
        addDeleteAction();
    }
    connectTable();
}

void avSublistEqual::FillData(const QString &answer, int recIdToSelect)
{
    QStringList rows;
    if (!answerRows(answer, &rows))
        return;
    adjustButtons({btnAdd, btnEdit, ui->btn_Prev, ui->btn_Next});
    rowIds.clear();
    gotoIds.clear();
    smsRows.clear();
    const QList<bool> accepted = fillTable(rows, recIdToSelect, true);
    for (int i = 0; i < accepted.size(); ++i)
        rowIds << (accepted.at(i) ? rows.at(i).section(Str::Sep4(), 0, 0).toInt() : -1);
    if (singleFile)
        emit SelRecordChanged(recId);
}

void avSublistEqual::FillOne(int, const QString &answer)
{
    QStringList rows;
    if (!answerRows(answer, &rows) || rows.size() != 1)
        return;
    const QStringList values = rows.first().split(Str::Sep4());
    const int expected = 1 + valueFields.size() + paintDataFields.size() + fileFields.size() +
                         extraIdFields.size() + smsKeys.size();
    if (values.size() != expected)
        return;
    const int rowRecId = values.at(0).toInt();
    int row = rowIds.indexOf(rowRecId);
    const bool added = row < 0;
    if (added) {
        rowIds << rowRecId;
        row = rowIds.size() - 1;
        table->setRowCount(rowIds.size());
    }
    // Only the pictures this row shows are loaded.
    fillState state;
    state.rowHeight = rowHeight();
    state.paths = imageColumns.isEmpty() ? QHash<QString, QString>() : pictureMap();
    table->clearSelection();
    fillRow(row, rows.first(), rowRecId, &state, true);
    if (added) {
        table->resizeColumnsToContents();
    } else {
        // A refreshed row only widens its columns: measuring every row each time would make
        // a mailing through many rows quadratic.
        const QFontMetrics metrics = table->fontMetrics();
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *cell = table->item(row, column);
            if (!cell)
                continue;
            const int wanted = metrics.horizontalAdvance(cell->text()) + 2 * metrics.height();
            if (wanted > table->columnWidth(column))
                table->setColumnWidth(column, wanted);
        }
    }
    listSelectionChanged();
}

void avSublistEqual::itemMade(QTableWidgetItem *item, const QString &value) const
{
    if (childObjId != 0 || !mainWindow)
        return;
    const int id = value.toInt();
    if (const omForm *target = mainWindow->FindForm(id)) {
        const auto *list = dynamic_cast<const omFormLink *>(target);
        item->setIcon(QIcon(Res::FormIcon(target->type, list && list->view == 2)));
    } else if (const omObject *object = mainWindow->FindObj(id)) {
        item->setIcon(QIcon(Res::ObjIcon(Enums::ObjectType(object->type))));
    }
}

void avSublistEqual::extraValues(int rowRecId, const QStringList &values, int *next)
{
    for (int field : qAsConst(extraIdFields)) {
        bool ok = false;
        const int id = values.value((*next)++).toInt(&ok);
        gotoIds[field].insert(rowRecId, ok ? id : -1);
    }
    if (smsKeys.isEmpty())
        return;
    // Empty cells stay out: the sending loop tells a missing phone or text by the key.
    QHash<QString, QString> cells;
    for (const QString &key : qAsConst(smsKeys)) {
        const QString value = values.value((*next)++);
        if (!value.isEmpty())
            cells.insert(key, value);
    }
    smsRows.insert(rowRecId, cells);
}

void avSublistEqual::enableRowButtons(bool hasRows)
{
    btnEdit->setEnabled(hasRows);
}

void avSublistEqual::EnableControlButtons(bool enable)
{
    btnAdd->setEnabled(enable);
    btnEdit->setEnabled(enable);
}

void avSublistEqual::HandleAnswer(int code, const QString &)
{
    if (code == Enums::RC_FieldHint && mainWindow)
        mainWindow->HideProgress();
}

void avSublistEqual::btnAddClicked()
{
    emit OpenModalEqual(childObjId, -1);
}

void avSublistEqual::btnEditEqualClicked()
{
    emit OpenModalEqual(listObjId, recId);
}

void avSublistEqual::listItemDoubleClicked(QTableWidgetItem *item)
{
    recId = item->data(Qt::UserRole).toInt();
    btnEditEqualClicked();
}

void avSublistEqual::gotoActionTriggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    const QStringList parts =
        action ? action->data().toString().split(QLatin1Char(':'), Qt::SkipEmptyParts)
               : QStringList();
    if (parts.size() != GotoDataParts)
        return;
    const int id = gotoIds.value(parts.at(0).toInt()).value(recId, -1);
    emit Goto(parts.at(1).toInt(), id);
}
