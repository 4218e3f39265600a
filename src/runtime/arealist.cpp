#include "runtime/arealist.h"

#include "core/translator.h"
#include "runtime/listmodel.h"
#include "runtime/listshared.h"
#include "runtime/modaldocuments.h"
#include "widgets/smartcontextmenu.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QMessageBox>
#include <QToolButton>

areaList::areaList(windowHost *host, const omObject *object, bool objectWindow, QWidget *parent)
    : areaListBase(host, object, parent)
{
    setObjectName(QStringLiteral("areaList"));
    if (colFieldIds.isEmpty())
        return;
    m_create = addCreateButton();
    m_edit = addEditButton();
    m_copy = addCopyButton();
    addDocumentsButton(nullptr);
    connect(m_create, &QToolButton::clicked, this,
            [this] { emit OpenModal(objId, -1, CardFirstTab, false); });
    connect(m_copy, &QToolButton::clicked, this, [this] {
        if (recId != -1)
            emit OpenModal(objId, recId, CardFirstTab, true);
    });
    connect(m_edit, &QToolButton::clicked, this, [this] {
        if (recId != -1)
            emit Edit(recId);
    });
    const bool full = objectWindow && host && host->WorkLocal(false);
    if (full) {
        QToolButton *exportButton =
            addTopButton(QStringLiteral("btn_Export"), QStringLiteral("Export"),
                         QStringLiteral(":/tool/img/tool/export.png"));
        QToolButton *importButton =
            addTopButton(QStringLiteral("btn_Import"), QStringLiteral("Import"),
                         QStringLiteral(":/tool/img/tool/import.png"));
        connect(exportButton, &QToolButton::clicked, this, &areaList::Export);
        connect(importButton, &QToolButton::clicked, this, &areaList::Import);
    }
    finishTopButtons();
    rowsChanged(false);

    addDeleteAction();
    if (full) {
        auto *all =
            new QAction(Translator::Tr(QStringLiteral("Delete visible records")), contextMenu());
        all->setObjectName(QStringLiteral("actionDeleteVisible"));
        connect(all, &QAction::triggered, this, &areaList::deleteVisible);
        contextMenu()->addAction(all);
    }
}

void areaList::EnableControlButtons(bool editCopy, bool create)
{
    if (!m_create)
        return;
    m_edit->setEnabled(editCopy);
    m_copy->setEnabled(editCopy);
    documentsButton()->setEnabled(editCopy);
    m_create->setEnabled(create);
}

void areaList::documentsDialogMade(modalDocuments *dialog)
{
    connect(dialog, &modalDocuments::ExportToOffice, this,
            [this](const QString &name, bool printOrSend) {
                emit ExportToOffice(name, printOrSend);
                documentsNotMadeHere();
            });
}

void areaList::deleteOne(bool confirm)
{
    if (recId != -1)
        emit DeleteRecord(recId, confirm);
}

void areaList::rowsChanged(bool hasRows)
{
    if (!m_edit)
        return;
    m_edit->setEnabled(hasRows);
    m_copy->setEnabled(hasRows);
}

void areaList::deleteVisible()
{
    const QList<int> ids = PageRecIds();
    if (ids.isEmpty() || !host())
        return;
    const QString question = Translator::Tr(QStringLiteral("Delete visible records?"));
    if (host()->Question(Translator::Tr(QStringLiteral("Delete")), question,
                         Translator::Tr(QStringLiteral("Yes")),
                         Translator::Tr(QStringLiteral("No")), false, this) != QMessageBox::Yes)
        return;
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids)
        texts << QString::number(id);
    emit DeleteRecords(texts.join(QStringLiteral(", ")));
}
