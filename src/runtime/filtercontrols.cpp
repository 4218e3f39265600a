#include "runtime/filtercontrols.h"

#include "core/enums2.h"
#include "core/str.h"
#include "core/str2.h"
#include "model/omradiofield.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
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
