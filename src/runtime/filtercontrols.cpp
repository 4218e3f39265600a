#include "runtime/filtercontrols.h"

#include "core/enums2.h"
#include "core/filterstring.h"
#include "core/str.h"
#include "core/str2.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "runtime/formselect.h"
#include "runtime/selectobjform.h"
#include "widgets/ctrlcombi.h"
#include "widgets/ctrlfilternumber.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStringList>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {
constexpr int MaxVisibleItems = 50;
constexpr double SwitchIconShare = 0.8;
} // namespace

bool filterControls::IsTags(const omField *field)
{
    const auto *string = dynamic_cast<const omStringField *>(field);
    return string && string->subtype == Enums::ST_Tags;
}

QString filterControls::KeyOf(const omField *field)
{
    return IsTags(field) ? filterString::Key(Enums::FT_String, Enums::ST_Tags)
                         : filterString::Key(field->type);
}

QMultiHash<QString, QString> filterControls::Collect(QList<int> ids,
                                                     const QHash<int, omField *> &fields,
                                                     const std::function<QString(int)> &valueOf)
{
    QMultiHash<QString, QString> filter;
    std::sort(ids.begin(), ids.end());
    for (int fid : qAsConst(ids)) {
        const QString value = valueOf(fid);
        if (!value.isEmpty())
            filter.insert(KeyOf(fields.value(fid)), filterString::Value(fid, value));
    }
    return filter;
}

void filterControls::SetUpButtons(QToolButton *apply, QToolButton *clear)
{
    apply->setText(Translator::Tr(QStringLiteral("Apply")));
    clear->setText(Translator::Tr(QStringLiteral("Clear")));
    const QString okIcon = QStringLiteral(":/ctrl/img/ctrl/ok.png");
    const QString cancelIcon = QStringLiteral(":/tool/img/tool/cancel.png");
    apply->setIcon(QIcon(okIcon));
    apply->setProperty("iconSource", okIcon);
    clear->setIcon(QIcon(cancelIcon));
    clear->setProperty("iconSource", cancelIcon);
}

void filterControls::SetUpScrolling(Enums::FilterType placement, bool scrollable, QLayout *main,
                                    QScrollArea *area, QWidget *contents)
{
    if (placement == Enums::Filter_Tab)
        main->setContentsMargins(TabMargin, TabMargin, TabMargin, TabMargin);
    if (scrollable)
        return;
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    contents->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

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

void filterControls::Mark(QWidget *widget, bool on)
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->PinkStylesheet(widget, on);
}

QString filterControls::DateFormat()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful ? useful->DateFormat() : QStringLiteral("dd.MM.yyyy");
}

QString filterControls::DayOf(const QLineEdit *edit)
{
    const QDate date = edit ? QDate::fromString(edit->text().trimmed(), DateFormat()) : QDate();
    return date.isValid() ? QString::number(date.toJulianDay()) : QString();
}

QString filterControls::ValueOf(QWidget *control)
{
    if (auto *tags = qobject_cast<ctrlFilterStringTags *>(control))
        return filterString::TagsValue(filterString::Tags(tags->GetValue()));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return filterString::TextValue(edit->text());
    if (auto *number = qobject_cast<ctrlFilterNumber *>(control))
        return filterString::NumberValue(number->GetValue1(true), number->GetValue2(true));
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    if (auto *link = qobject_cast<ctrlObjSet *>(control)) {
        if (link->EmptyChosen())
            return QStringLiteral("-1");
        return link->recId != -1 ? QString::number(link->recId) : QString();
    }
    return QString();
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
    } else if (auto *number = qobject_cast<ctrlFilterNumber *>(control)) {
        number->Clear();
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

bool filterControls::ValidatePeriod(QLineEdit *begin, QLineEdit *end, bool required)
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    for (QLineEdit *edit : {begin, end}) {
        if (!edit)
            continue;
        if (edit->text().trimmed().isEmpty()) {
            if (!required)
                continue;
            Mark(edit, true);
            edit->setFocus();
            return false;
        }
        const QString completed = useful ? useful->GetDateHint(edit->text()) : edit->text();
        if (completed == QLatin1String("?") ||
            !QDate::fromString(completed, DateFormat()).isValid()) {
            Mark(edit, true);
            edit->setFocus();
            return false;
        }
        edit->setText(completed);
    }
    if (begin && end && !begin->text().isEmpty() && !end->text().isEmpty() &&
        DayOf(end).toLongLong() < DayOf(begin).toLongLong()) {
        Mark(begin, true);
        Mark(end, true);
        end->setFocus();
        return false;
    }
    return true;
}

void filterControls::PickRecord(windowHost *host, ctrlObjSet *link, int linkedObjId,
                                QObject *receiver,
                                const std::function<void(int, int, QString)> &picked)
{
    if (!host || !link)
        return;
    if (linkedObjId == 0) {
        auto *picker = new selectObjForm(host, link->fid);
        picker->setAttribute(Qt::WA_DeleteOnClose);
        // The control holds one record: the first entry chosen.
        QObject::connect(picker, &selectObjForm::SelectMulti, receiver,
                         [picked](int key, QList<int> orderedIds, QHash<int, QString> ofIds) {
                             if (!orderedIds.isEmpty())
                                 picked(key, orderedIds.first(), ofIds.value(orderedIds.first()));
                         });
        host->RegisterDialog(picker);
        if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
            picker->setStyleSheet(useful->StyleSheet());
        picker->open();
        return;
    }
    const omObject *linked = host->FindObj(linkedObjId);
    if (!linked)
        return;
    formSelect *picker = formSelect::Create(host, link->fid, linked, false, link->recId, false);
    QObject::connect(
        picker, &formSelect::SelectOne, receiver,
        [picked](int sn, int recId, QString displayName) { picked(sn, recId, displayName); });
    picker->Open();
}

QString filterControls::SeparatorsMessage()
{
    return Translator::Tr(
        QStringLiteral("A filter cannot hold two vertical bars in a row or end with one."));
}

bool filterControls::RefuseSeparators(const QList<QLineEdit *> &edits)
{
    for (QLineEdit *edit : edits) {
        if (!edit || !filterString::HoldsSeparator(edit->text()))
            continue;
        usefulFunctions *useful = usefulFunctions::s_pInstance;
        if (useful)
            useful->PinkStylesheet(edit, true);
        const QString message = SeparatorsMessage();
        edit->setToolTip(message);
        edit->setFocus();
        if (edit->isVisible())
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), message, edit);
        // The next edit takes the mark and the message away, once.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, once] {
            QObject::disconnect(*once);
            edit->setToolTip(QString());
            if (usefulFunctions *useful = usefulFunctions::s_pInstance)
                useful->PinkStylesheet(edit, false);
        });
        return false;
    }
    return true;
}

QString filterControls::PresetObjectLink(windowHost *host, ctrlObjSet *link, int fid,
                                         int linkedObjId, const QString &preset)
{
    if (preset.isEmpty() || !host)
        return QString();
    link->SetDisplayName(preset);
    if (linkedObjId == 0) {
        if (const omObject *named = host->FindObjByName(preset, false))
            link->recId = named->id;
        else if (const omForm *form = host->FindFormByName(preset, false))
            link->recId = form->id;
        return QString();
    }
    const omObject *linked = host->FindObj(linkedObjId);
    if (!linked)
        return QString();
    bool send = true;
    const QString text =
        filterString::PresetLinkText(preset, host->WorkLocal(false), host->UserData(), &send);
    if (!send) {
        if (text.isEmpty())
            link->Clear();
        return QString();
    }
    link->SetDisplayName(text);
    // Such a text cannot travel in request 8; like a text that names no record, it is shown
    // and filters nothing.
    if (filterString::HoldsSeparator(text))
        return QString();
    return filterString::ValueRequest(fid, linkedObjId, omObject::GetFirstFid(linked), text);
}
