#include "runtime/filterpanel.h"

#include "core/filterstring.h"
#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/filtercontrols.h"
#include "widgets/ctrlfilterstringtags.h"
#include "widgets/ctrlobjset.h"
#include "widgets/windowhost.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>

namespace {
// Room a panel below the list keeps under its rows.
constexpr int BelowExtra = 9;
// What a date edit accepts: day, month (digits or letters) and year with or without
// separators; completion to a full date happens on Apply.
const char *DatePattern = "\\d{1,4}[ /.,-]{0,1}([\\da-zA-Z]{1,3})[ /.,-]{0,1}\\d{1,4}$";
} // namespace

filterPanel::filterPanel(windowHost *window)
    : QWidget(window ? window->HostWidget() : nullptr), mainWindow(window)
{}

filterPanel::~filterPanel() = default;

void filterPanel::setUpButtons(QToolButton *apply, QToolButton *clear)
{
    applyButton = apply;
    clearButton = clear;
    filterControls::SetUpButtons(apply, clear);
    AdjustButtons();
    connect(apply, &QToolButton::clicked, this, &filterPanel::btnApplyClicked);
    connect(clear, &QToolButton::clicked, this, &filterPanel::btnClearClicked);
}

void filterPanel::AdjustButtons()
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful && applyButton && clearButton)
        useful->AdjustButtons({applyButton, clearButton}, false, false);
}

QWidget *filterPanel::controlOf(int fid) const
{
    return controls.value(fid);
}

const omField *filterPanel::fieldOf(int fid) const
{
    return controls.contains(fid) ? fields.value(fid) : nullptr;
}

QList<QWidget *> filterPanel::rowWidgets() const
{
    return controls.values();
}

QString filterPanel::GetFilterRequest() const
{
    return valueRequests.join(Str::Sep2());
}

QString filterPanel::PresetsRequest(std::initializer_list<const filterPanel *> panels)
{
    QStringList parts;
    for (const filterPanel *panel : panels) {
        const QString request = panel ? panel->GetFilterRequest() : QString();
        if (!request.isEmpty())
            parts << request;
    }
    return parts.join(Str::Sep1());
}

QString filterPanel::FilterString(std::initializer_list<const filterPanel *> panels,
                                  int recordToSelect)
{
    QList<filterString::Filter> filters;
    for (const filterPanel *panel : panels) {
        if (panel)
            filters << panel->filter;
    }
    return filterString::Build(filters, recordToSelect);
}

void filterPanel::FillData(const QString &data)
{
    const QList<QPair<int, int>> entries = filterString::FilterDataAnswer(data);
    for (const auto &entry : entries) {
        if (auto *link = qobject_cast<ctrlObjSet *>(controlOf(entry.first)))
            link->recId = entry.second;
    }
}

void filterPanel::TagResponse(const QString &data)
{
    int fid = -1;
    QString tags;
    if (!filterString::TagAnswer(data, &fid, &tags))
        return;
    if (auto *control = qobject_cast<ctrlFilterStringTags *>(controlOf(fid)))
        control->TagsReady(tags);
}

QList<QLineEdit *> filterPanel::typedEdits() const
{
    QList<QLineEdit *> edits;
    const QList<QWidget *> widgets = rowWidgets();
    for (QWidget *widget : widgets) {
        if (auto *tags = qobject_cast<ctrlFilterStringTags *>(widget))
            edits << tags->LineEdit();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edits << edit;
    }
    return edits;
}

bool filterPanel::refuseSeparators() const
{
    return filterControls::RefuseSeparators(typedEdits());
}

void filterPanel::btnClearClicked()
{
    const QList<QWidget *> widgets = rowWidgets();
    for (QWidget *widget : widgets)
        filterControls::Clear(widget);
}

void filterPanel::objFilterClicked()
{
    auto *link = qobject_cast<ctrlObjSet *>(sender());
    if (!link)
        return;
    const auto *field = dynamic_cast<const omObjLinkField *>(fieldOf(link->fid));
    if (!field)
        return;
    filterControls::PickRecord(mainWindow, link, field->objectId, this,
                               [this](int sn, int recId, const QString &displayName) {
                                   linkObjSelect(sn, recId, displayName);
                               });
}

void filterPanel::linkObjSelect(int sn, int recId, QString displayName)
{
    filterControls::ShowRecord(controlOf(sn), recId, displayName);
}

void filterPanel::enterPressed()
{
    btnApplyClicked();
}

bool filterPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == applyKeyEvent) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed();
            if (applyKeyEvent == QEvent::KeyPress)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *filterPanel::textControl(QWidget *parent, int fid, const omField *field,
                                  const omObject *tagsOwner, const QString &name)
{
    switch (field->type) {
    case Enums::FT_String:
    case Enums::FT_Text:
    case Enums::FT_Composite:
    case Enums::FT_File:
        break;
    default:
        return nullptr;
    }
    if (tagsOwner && filterControls::IsTags(field)) {
        ctrlFilterStringTags *tags =
            filterControls::TagControl(mainWindow, fid, tagsOwner->id, name);
        connect(tags, &ctrlFilterStringTags::RequestData, this, &filterPanel::RequestData);
        QLineEdit *edit = tags->LineEdit();
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [edit] { filterControls::Mark(edit, false); });
        return tags;
    }
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("filterString_%1").arg(fid));
    edit->setClearButtonEnabled(true);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [edit] { filterControls::Mark(edit, false); });
    return edit;
}

QLineEdit *filterPanel::dateEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setClearButtonEnabled(true);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(DatePattern)), edit));
    const int width = mainWindow ? mainWindow->GetDateWidth(true) : 0;
    if (width > 0)
        edit->setFixedWidth(width);
    edit->installEventFilter(this);
    return edit;
}

QFrame *filterPanel::periodFrame(QWidget *parent, const QString &name, QLineEdit **begin,
                                 QLineEdit **end, QHBoxLayout **layout)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QLineEdit *first = dateEdit(frame, QString());
    row->addWidget(first);
    auto *dash = new QLabel(QStringLiteral("-"), frame);
    dash->setAlignment(Qt::AlignCenter);
    dash->setMinimumWidth(dash->fontMetrics().horizontalAdvance(QStringLiteral(" - ")));
    row->addWidget(dash);
    QLineEdit *second = dateEdit(frame, QString());
    row->addWidget(second);
    // Both edits are marked when the period runs backwards: editing one clears both.
    for (QLineEdit *edit : {first, second}) {
        connect(edit, &QLineEdit::textEdited, this, [first, second] {
            filterControls::Mark(first, false);
            filterControls::Mark(second, false);
        });
    }
    *begin = first;
    *end = second;
    if (layout)
        *layout = row;
    else
        row->addStretch();
    return frame;
}

ctrlObjSet *filterPanel::objectControl(QWidget *parent, int fid, bool picks)
{
    auto *link = new ctrlObjSet(parent, fid, true);
    link->setObjectName(QStringLiteral("ctrlObjSet_%1").arg(fid));
    if (picks)
        connect(link, &ctrlObjSet::Click, this, &filterPanel::objFilterClicked);
    return link;
}

void filterPanel::setUpRows(Enums::FilterType placement, bool scrollable, QLayout *main,
                            QWidget *top, QScrollArea *area, QWidget *contents)
{
    filterControls::SetUpScrolling(placement, scrollable, main, area, contents);
    buttonBar = top;
    rowArea = area;
    rowContents = contents;
    rowPlacement = placement;
}

void filterPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!buttonBar || !rowArea || !rowContents)
        return;
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 0;
    const int height = qMax(buttonBar->height(), buttonBar->sizeHint().height());
    buttonBar->setFixedHeight(height);
    rowArea->setMinimumHeight(unit);
    rowContents->adjustSize();
    setMinimumHeight(height + unit);
    if (rowPlacement == Enums::Filter_Below)
        setMaximumHeight(height + rowContents->sizeHint().height() + BelowExtra);
}
