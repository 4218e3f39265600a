#include "runtime/filtercontrols.h"

#include "core/enums2.h"
#include "core/str.h"
#include "core/str2.h"
#include "formulas/usefulfunctions.h"
#include "model/omradiofield.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QStringList>

namespace {
constexpr int MaxVisibleItems = 50;
constexpr double SwitchIconShare = 0.8;
} // namespace

QComboBox *filterControls::SwitchBox(windowHost *host, const omRadioField *field, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("radio_%1").arg(field->id));
    box->setAccessibleName(QStringLiteral("combo"));
    box->setMaxVisibleItems(MaxVisibleItems);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->addItem(QString());
    if (field->style != Enums2::RS_Images) {
        box->addItems(field->variants);
        return box;
    }
    const QFont font = host ? host->GetFont() : box->font();
    const int side = int(QFontMetrics(font).height() * SwitchIconShare);
    box->setIconSize(QSize(side, side));
    QFileInfoList images;
    if (host) {
        QDir folder = host->Dir(host->CurrentProject(), false);
        if (folder.cd(Str::dirResource()))
            images = folder.entryInfoList(Str2::FileType_ResourceImages(), QDir::Files, QDir::Name);
    }
    for (const QString &variant : field->variants) {
        QString path = QStringLiteral(":/img/img/empty16.png");
        for (const QFileInfo &image : qAsConst(images)) {
            if (image.baseName().toLower() == variant.toLower()) {
                path = image.filePath();
                break;
            }
        }
        box->addItem(QIcon(path), variant);
    }
    return box;
}

void filterControls::SelectPreset(QComboBox *box, const QString &preset)
{
    if (preset.isEmpty())
        return;
    const int index = box->findText(preset, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index > 0 ? index : 0);
}

ctrlFilterStringTags *filterControls::TagControl(windowHost *host, int fid, int objId,
                                                 const QString &name)
{
    const QByteArray request =
        QStringList{QString::number(fid), QString::number(objId), QString::number(fid)}
            .join(Str::Semicolon())
            .toUtf8();
    auto *tags = new ctrlFilterStringTags(host, name, request);
    tags->setObjectName(QStringLiteral("ctrlFilterStringTags_%1").arg(fid));
    return tags;
}

void filterControls::Clear(QWidget *control)
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    QLineEdit *typed = nullptr;
    if (auto *tags = qobject_cast<ctrlFilterStringTags *>(control)) {
        tags->Clear();
        typed = tags->LineEdit();
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->clear();
        typed = edit;
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
        box->setCurrentIndex(0);
    } else if (auto *link = qobject_cast<ctrlObjSet *>(control)) {
        link->Clear();
    } else if (auto *combi = qobject_cast<ctrlCombi *>(control)) {
        combi->Clear();
    }
    if (typed && useful)
        useful->PinkStylesheet(typed, false);
}

void filterControls::ShowRecord(QWidget *control, int recId, const QString &displayName)
{
    auto *link = qobject_cast<ctrlObjSet *>(control);
    if (!link)
        return;
    link->recId = recId;
    link->SetDisplayName(displayName);
}
