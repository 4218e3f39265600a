#include "designer/standinchoices.h"

#include "core/translator.h"
#include "engine/projectstructure.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "widgets/sizesavingdialog.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>

void standInChoices::Frame(sizeSavingDialog *dialog, windowHost *window, const char *name,
                           const char *title, QToolButton *save, QToolButton *cancel)
{
    dialog->setObjectName(QLatin1String(name));
    dialog->setMW(window);
    dialog->readSize(window ? window->GetSavedFormSize(dialog->objectName()) : QSize(),
                     Enums::DRM_Content);
    dialog->setWindowTitle(Translator::Tr(QLatin1String(title)));
    save->setText(Translator::Tr(QStringLiteral("Save")));
    cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    QObject::connect(cancel, &QToolButton::clicked, dialog, &QDialog::reject);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(save, QKeySequence::Save);
        useful->AdjustButtons({save, cancel}, true, false);
    }
}

void standInChoices::Mark(QWidget *widget, bool wrong)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(widget, wrong);
}

void standInChoices::Captions(const QList<QPair<QWidget *, const char *>> &labels)
{
    for (const auto &label : labels) {
        if (auto *caption = qobject_cast<QLabel *>(label.first))
            caption->setText(Translator::Tr(QLatin1String(label.second)));
    }
}

void standInChoices::LinkingObjects(QComboBox *box, const projectStructure &structure, int target)
{
    box->clear();
    box->addItem(QString(), -1);
    QList<const omObject *> objects;
    const QList<omObject *> all = structure.Objects();
    for (const omObject *object : all) {
        if (object->id != 0 && !object->FindLinksToObject(target).isEmpty())
            objects << object;
    }
    std::sort(objects.begin(), objects.end(), [](const omObject *a, const omObject *b) {
        return a->PrefixedName().compare(b->PrefixedName(), Qt::CaseInsensitive) < 0;
    });
    for (const omObject *object : qAsConst(objects))
        box->addItem(object->PrefixedName(), object->id);
}

void standInChoices::Fields(QComboBox *box, const omObject *object, const QList<int> &types,
                            bool withEmpty)
{
    box->clear();
    if (withEmpty)
        box->addItem(QString(), -1);
    if (!object)
        return;
    for (const omField *field : object->fields) {
        if (types.isEmpty() || types.contains(field->type))
            box->addItem(field->PrefixedName(), field->id);
    }
}

void standInChoices::LinkFields(QComboBox *box, const omObject *object, int target)
{
    box->clear();
    box->addItem(QString(), -1);
    if (!object)
        return;
    const QList<omObjLinkField *> links = object->FindLinksToObject(target);
    for (const omObjLinkField *link : links)
        box->addItem(link->PrefixedName(), link->id);
}

void standInChoices::Choose(QComboBox *box, int id)
{
    const int index = box->findData(id);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

int standInChoices::Chosen(const QComboBox *box)
{
    bool ok = false;
    const int id = box->currentData().toInt(&ok);
    return ok && box->currentIndex() >= 0 ? id : -1;
}
