#include "runtime/avlistemail.h"

#include "core/res.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformemailfield.h"
#include "model/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/listshared.h"
#include "runtime/listmodel.h"
#include "ui_arealistbase.h"
#include "widgets/windowhost.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

namespace {
QList<int> listedEmailFieldIds(const omFormEmailNotify *form)
{
    QList<int> ids;
    if (!form)
        return ids;
    for (const QSharedPointer<omFormEmailField> &field : form->fields) {
        if (field && field->inList)
            ids << field->id;
    }
    return ids;
}
} // namespace

avListEmail::avListEmail(windowHost *host, omFormEmailNotify *form, const omObject *object,
                         const QString &iconSource, QWidget *parent)
    : areaListBase(host, object, listedEmailFieldIds(form), parent), m_form(form)
{
    setObjectName(QStringLiteral("avListEmail"));
    paintFieldOperands = true;
    InitPaintFields();
    setTab(iconSource);
    showWideTextTips();
    if (objId == 0) {
        listObjectsAndForms();
        return;
    }
    buildButtons();
}

void avListEmail::setTab(const QString &iconSource)
{
    QTabWidget *tabs = ui->tab_List;
    if (m_form)
        tabs->setTabText(0, m_form->name);
    QPixmap icon(iconSource.isEmpty() ? Res::FormIcon(Enums::FormT_EmailNotify, false)
                                      : iconSource);
    if (!iconSource.isEmpty() && !icon.isNull() && host())
        icon = icon.scaledToHeight(host()->TabIconSize().height(), Qt::SmoothTransformation);
    tabs->setTabIcon(0, QIcon(icon));
    if (host())
        tabs->setIconSize(host()->TabIconSize());
}

// The card opens only on tabs that hold a field of the object.
bool avListEmail::editable() const
{
    if (!m_form || m_form->editTabs.isEmpty() || !object())
        return false;
    for (const omField *field : object()->fields) {
        if (m_form->editTabs.contains(field->tab))
            return true;
    }
    return false;
}

void avListEmail::buildButtons()
{
    doubleClickOpens = false;
    if (!m_form || colFieldIds.isEmpty())
        return;
    const bool card = editable();
    if (card && m_form->buttons.contains(Enums::Btn_Create)) {
        m_create = addCreateButton();
        connect(m_create, &QToolButton::clicked, this,
                [this] { emit OpenModal(m_form->id, objId, -1, CardFirstTab, false, -1); });
    }
    if (card && m_form->buttons.contains(Enums::Btn_Edit)) {
        m_edit = addEditButton();
        connect(m_edit, &QToolButton::clicked, this, [this] {
            if (recId != -1)
                emit Edit(recId);
        });
        doubleClickOpens = true;
    }
    if (m_create) {
        m_copy = addCopyButton();
        connect(m_copy, &QToolButton::clicked, this, [this] {
            if (recId != -1)
                emit OpenModal(m_form->id, objId, recId, CardFirstTab, true, -1);
        });
    }
    if (m_create || m_edit)
        finishTopButtons();
    rowsChanged(false);
    if (m_form->buttons.contains(Enums::Btn_Delete))
        addDeleteAction();
}

void avListEmail::listObjectsAndForms()
{
    colFieldIds.clear();
    colRequests.clear();
    extraRequests.clear();
    ui->modalTop->hide();
    ui->framePaging->hide();
    ui->tab_List->setTabText(0, Translator::Tr(QStringLiteral("~Objects and forms")));
    model()->SetColumns({Translator::Tr(QStringLiteral("Name"))},
                        {int(Qt::AlignLeft | Qt::AlignVCenter)}, {});
    QVector<listModel::Row> rows;
    const QList<int> order = host() ? host()->GetOrder() : QList<int>();
    for (int id : order) {
        listModel::Row row;
        if (const omObject *element = host()->FindObj(id)) {
            if (element->type == Enums::OT_Link)
                continue;
            row.texts = {element->name};
            row.icon = QIcon(Res::ObjIcon(Enums::ObjectType(element->type)));
        } else if (const omForm *form = host()->FindForm(id)) {
            row.texts = {form->name};
            row.icon = QIcon(Res::FormIcon(form->type, false));
        } else {
            continue;
        }
        row.recId = id;
        row.complete = true;
        rows << row;
    }
    setPageCounts(rows.size(), rows.size(), 1);
    showPage(rows, -1, -1, false);
    Table()->resizeColumnsToContents();
    Table()->setColumnWidth(1, 1);
}

void avListEmail::FillDataList(const QString &part, int rIdToSel, int fallbackRecId,
                               bool warnOnNavFail)
{
    const bool signal = signalOnFill;
    signalOnFill = false;
    FillData(part, rIdToSel, fallbackRecId, warnOnNavFail);
    signalOnFill = signal;
    if (!listFilled)
        return;
    if (recId != -1 && recId != rIdToSel)
        prevRecId = recId;
    if (signal)
        emit SelRecordChanged(recId, prevRecId, false);
}

void avListEmail::deleteOne(bool confirm)
{
    if (recId != -1)
        emit DeleteRecord(objId, recId, confirm);
}

void avListEmail::rowsChanged(bool hasRows)
{
    if (m_edit)
        m_edit->setEnabled(hasRows);
    if (m_copy)
        m_copy->setEnabled(hasRows);
}
