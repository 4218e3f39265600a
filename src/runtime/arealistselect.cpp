#include "runtime/arealistselect.h"

#include "runtime/listshared.h"

#include <QToolButton>

areaListSelect::areaListSelect(windowHost *host, const omObject *object, bool recordButtons,
                               QWidget *parent)
    : areaListBase(host, object, parent)
{
    setObjectName(QStringLiteral("areaListSelect"));
    if (!recordButtons || colFieldIds.isEmpty())
        return;
    QToolButton *create = addTopButton(QStringLiteral("btn_Create"), QStringLiteral("Create"),
                                       QStringLiteral(":/tool/img/tool/add.png"));
    m_copy = addTopButton(QStringLiteral("btn_Copy"), QStringLiteral("Copy"),
                          QStringLiteral(":/ctrl/img/ctrl/copy.png"));
    m_edit = addTopButton(QStringLiteral("btn_Edit"), QStringLiteral("Edit"),
                          QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    finishTopButtons();
    connect(create, &QToolButton::clicked, this,
            [this] { emit OpenModal(objId, -1, CardFirstTab, false); });
    connect(m_copy, &QToolButton::clicked, this, [this] {
        if (recId != -1)
            emit OpenModal(objId, recId, CardFirstTab, true);
    });
    connect(m_edit, &QToolButton::clicked, this, [this] {
        if (recId != -1)
            emit Edit(recId);
    });
    rowsChanged(false);
}

void areaListSelect::rowsChanged(bool hasRows)
{
    if (!m_edit)
        return;
    m_edit->setEnabled(hasRows);
    m_copy->setEnabled(hasRows);
}
