#include "runtime/placeholdercard.h"

#include "core/str.h"
#include "core/translator.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "widgets/windowhost.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

placeholderCard::placeholderCard(windowHost *host, const omObject *object, int, bool autoSave,
                                 bool initialRecordMode, QWidget *parent)
    : recordCard(parent), m_host(host), m_object(object), m_autoSave(autoSave),
      m_initialRecordMode(initialRecordMode), m_fields(new QFormLayout)
{
    setObjectName(QStringLiteral("formModal_%1").arg(object->id));
    setWindowTitle(object->name);
    if (autoSave)
        setWindowOpacity(0.0);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *saveButton =
        buttons->addButton(Translator::Tr(QStringLiteral("Save")), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("buttonSave"));
    QPushButton *cancelButton =
        buttons->addButton(Translator::Tr(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("buttonCancel"));
    connect(saveButton, &QPushButton::clicked, this, &placeholderCard::save);
    connect(cancelButton, &QPushButton::clicked, this, &placeholderCard::cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

void placeholderCard::SetMainObjRecId(int mainObjId, int mainRecId)
{
    m_mainObjId = mainObjId;
    m_mainRecId = mainRecId;
}

void placeholderCard::Init(int recId, bool copy, bool showOwnInnerLinks, bool applyDefaults,
                           QHash<int, QString> values)
{
    m_recId = recId;
    m_copy = copy;
    m_showOwnInnerLinks = showOwnInnerLinks;
    for (omField *field : m_object->fields) {
        if (!omField::IsDBField(Enums::FieldType(field->type)))
            continue;
        const auto *link = dynamic_cast<const omObjLinkField *>(field);
        // The link to the main record is set by the card, not shown.
        if (link && m_mainObjId >= 0 && link->objectId == m_mainObjId)
            continue;
        if (link && link->innerLink && link->objectId == m_object->id && !showOwnInnerLinks)
            continue;
        auto *editor = new QLineEdit(this);
        editor->setObjectName(QStringLiteral("edit_%1").arg(field->id));
        m_fields->addRow(field->name, editor);
        m_editors.insert(field->id, editor);
    }
    if (applyDefaults && recId == -1)
        ProcessDefaults(false, values);
}

void placeholderCard::InitWithValues(QHash<int, QString> values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (QLineEdit *editor = m_editors.value(it.key()))
            editor->setText(it.value());
    }
}

void placeholderCard::ProcessDefaults(bool keepControls, QHash<int, QString> values)
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        if (keepControls && !it.value()->text().isEmpty())
            continue;
        omField *field = omObject::FindField(m_object, it.key());
        it.value()->setText(values.contains(it.key())
                                ? values.value(it.key())
                                : omObject::GetDefaultValueStr(field, true, true));
    }
}

void placeholderCard::LoadData()
{
    // Saving waits for the modal loop the card runs in, so that finishing ends it.
    if (m_autoSave)
        QTimer::singleShot(0, this, &placeholderCard::save);
}

void placeholderCard::OpenMultiFileDialog()
{
    // No files are chosen here: the card finishes at once.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void placeholderCard::save()
{
    QStringList items;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        if (m_initialRecordMode || !it.value()->text().isEmpty()) {
            QString value = it.value()->text();
            value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            items << QString::number(it.key()) + Str::Sep4() + value;
        }
    }
    if (m_initialRecordMode) {
        emit ReturnValues(m_recId, items);
        accept();
        return;
    }
    if (m_mainObjId >= 0) {
        for (const omObjLinkField *link : m_object->FindLinksToObject(m_mainObjId))
            items << QString::number(link->id) + Str::Sep4() + QString::number(m_mainRecId);
    }
    const bool edit = m_recId >= 0 && !m_copy;
    QStringList request{QString::number(m_object->id), omObject::TableName(m_object),
                        items.join(Str::Sep3()), QString(), QString()};
    if (edit)
        request << QString::number(m_recId);
    emit RequestData(edit ? Enums::RC_Edit : Enums::RC_Add, request.join(Str::Sep2()).toUtf8(),
                     true);
}

void placeholderCard::cancel()
{
    emit Cancel(m_object->id, m_recId);
    reject();
}

void placeholderCard::HandleAnswer(int code, const QByteArray &data)
{
    if (code != Enums::RC_Add && code != Enums::RC_Edit)
        return;
    m_host->ResetWaitUrgentCode();
    bool ok = false;
    const int id = QString::fromUtf8(data).split(Str::Sep1()).value(0).toInt(&ok);
    if (!ok)
        return;
    const bool added = code == Enums::RC_Add;
    emit UpdateCaller(added, m_object->id, id);
    emit UpdateCaller(added, m_object->id, id, -1);
    accept();
}
