#include "designer/pagemacro.h"

#include "core/str2.h"
#include "core/translator.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "structure/macroeditorrules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

pageMacro::pageMacro(QWidget *parent) : QWidget(parent) {}

void pageMacro::setupFrame(const frameWidgets &widgets)
{
    f = widgets;
    for (QLabel *label : qAsConst(f.labels))
        label->setText(Translator::Tr(label->text()));
    f.activeIcon->setPixmap(QPixmap(QStringLiteral(":/emb/img/emb/icons/check.png")));
    f.activeIcon->setScaledContents(false);
    if (f.gotoOwner)
        connect(f.gotoOwner, &QPushButton::clicked, this, &pageMacro::gotoObjFormClicked);
}

void pageMacro::Load(omOperation *macro, omObject *object, omForm *form)
{
    if (!macro || (!object && !form))
        return;
    f.name->setText(macro->PrefixedName());
    const int side = f.name->sizeHint().height();
    f.activeIcon->setMaximumSize(side, side);
    const QPixmap picture(macro->active ? QStringLiteral(":/ctrl/img/ctrl/ok.png")
                                        : QStringLiteral(":/tool/img/tool/cancel.png"));
    f.activeIcon->setPixmap(
        picture.scaled(side - 2, side - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    f.objectForm->setText(form ? form->PrefixedName() : object->PrefixedName());
    f.tabs->setText(macroEditorRules::TabsText(macro->tabs, object ? omObject::GetDetailTabs(object)
                                                                   : QStringList()));
    f.tabs->setCursorPosition(0);
    f.execution->setText(Str2::MacroExecType(macro->execType));
    loadOwn(macro, object, form);
}

void pageMacro::loadOwn(omOperation *macro, omObject *object, omForm *form)
{
    Q_UNUSED(macro)
    Q_UNUSED(object)
    Q_UNUSED(form)
}
