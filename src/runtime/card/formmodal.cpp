// The record card's construction, laying out of its pages, sizing, focus and closing.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omformlinknumberfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "runtime/card/cardrequest.h"
#include "runtime/card/ui_formmodal.h"
#include "widgets/ctrldatecalendar.h"
#include "widgets/ctrldatestring.h"
#include "widgets/formmodalpage.h"
#include "widgets/panelprogress.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QSpacerItem>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {
usefulFunctions *modalUseful()
{
    return usefulFunctions::s_pInstance;
}

QIcon tabIcon(const QHash<QString, QString> &images, const QString &title)
{
    const QString path = images.value(title.toLower());
    if (path.isEmpty())
        return QIcon(QStringLiteral(":/tool/img/tool/detail.png"));
    const int height = modalUseful() ? modalUseful()->IconSize().height() : 16;
    return QIcon(QPixmap(path).scaledToHeight(height > 0 ? height : 16, Qt::SmoothTransformation));
}

// Calls pressed once, at the first key pressed in the card or the first mouse button pressed
// into one of its controls. It watches the whole application: a control gets its events before
// the card could see them.
class userInputWatch : public QObject
{
public:
    userInputWatch(QWidget *card, std::function<void()> pressed)
        : QObject(card), card(card), pressed(std::move(pressed))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool key = type == QEvent::KeyPress;
        if (!key && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        if (!pressed || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget != card && !card->isAncestorOf(widget))
            return false;
        if (key || placesFocus(widget))
            std::exchange(pressed, nullptr)();
        return false;
    }

private:
    // A press puts the focus where Qt gives it for a click: on the first widget from the
    // pressed one up that takes it by click. Tabs, scroll bars and the pages' background take
    // none, so a press there only looks around and leaves the first focus to come.
    bool placesFocus(QWidget *pressed) const
    {
        for (QWidget *widget = pressed; widget && widget != card; widget = widget->parentWidget()) {
            const QWidget *proxy = widget;
            while (proxy->focusProxy())
                proxy = proxy->focusProxy();
            if (widget->isEnabled() && takesClickFocus(widget) && takesClickFocus(proxy))
                return true;
            if (widget->isWindow())
                break;
        }
        return false;
    }

    static bool takesClickFocus(const QWidget *widget)
    {
        return (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
    }

    QWidget *card;
    std::function<void()> pressed;
};
} // namespace

formModal::formModal(windowHost *host, int formId, int objId, const QList<int> &tabIds,
                     int activeTab, bool hiddenAutoSave, bool returnValuesOnly, bool fileSubObject)
    : recordCard(host ? host->HostWidget() : nullptr), ui(new Ui_formModal), host(host),
      activeTab(activeTab), hiddenAutoSave(hiddenAutoSave), returnValuesOnly(returnValuesOnly),
      fileSubObject(fileSubObject)
{
    QElapsedTimer timer;
    timer.start();
    ui->setupUi(this);
    setObjectName(QStringLiteral("formModal_%1").arg(objId));
    // Inside the card's side margins; painted at once.
    progress = new progressOverlay(this, {9, progressOverlay::Events::Posted});
    progress->Panel()->setObjectName(QStringLiteral("cardProgress"));
    setMW(host);
    if (hiddenAutoSave)
        setWindowOpacity(0.0);
    locale = modalUseful() ? modalUseful()->SystemLocale() : QLocale::system();
    translateUi();

    if (formId != -1)
        form = host->FindForm(formId);
    object = host->FindObj(objId);
    if (!object) {
        usable = false;
        return;
    }
    setWindowTitle(form ? form->name : object->name);

    if (fileSubObject) {
        const QList<omField *> files = omObject::FindFieldsByType(object, Enums::FT_File);
        if (files.size() != 1) {
            usable = false;
            return;
        }
        fileFieldId = files.first()->id;
    }

    catalogue = new ExportHelper([host](int id) { return host->FindObj(id); }, this);
    initFiles();
    tableName = omObject::TableName(object);
    this->tabIds = tabIds;
    if (modalUseful() && modalUseful()->IconSize().isValid())
        ui->tabWidget->setIconSize(modalUseful()->IconSize());

    const QString project = host->CurrentProject();
    if (!project.isEmpty()) {
        QDir dir = host->Dir(project, false);
        if (dir.dirName() == project) {
            dir.mkdir(QStringLiteral("_resource"));
            if (dir.cd(QStringLiteral("_resource"))) {
                const QFileInfoList files = dir.entryInfoList(
                    {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                    QDir::Files, QDir::NoSort);
                for (const QFileInfo &file : files) {
                    QString key = file.completeBaseName().toLower();
                    if (key.startsWith(QLatin1Char('~')))
                        key.remove(0, 1);
                    resourceImages.insert(key, file.absoluteFilePath());
                }
            }
        }
    }

    const QStringList titles = omObject::GetDetailTabs(object);
    for (int i = 0; i < titles.size() && i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabText(i, titles.at(i));

    for (omField *field : object->fields) {
        fieldNames.insert(field->id, field->PrefixedName());
        tabFieldIds.insert(field->tab, field->id);
        tabFields[field->tab].append(field);
    }
    selectTabs();

    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (modalUseful()) {
        modalUseful()->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
        modalUseful()->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        modalUseful()->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
    }
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    ui->ctrl_Cancel->setShortcut(QKeySequence(Qt::SHIFT + Qt::Key_Escape));
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &formModal::saveClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &formModal::cancelClicked);
    connect(this, &QDialog::rejected, this, &formModal::unlockIfNeeded);
    ui->ctrl_Save->setEnabled(false);
    initAutogenRequests();

    if (timer.elapsed() > 50 && host->LogOn() && logger::instance())
        logger::instance()->Write(QStringLiteral("+fm %1: %2").arg(objId).arg(timer.elapsed()));
}

formModal::~formModal()
{
    if (host && host->LogOn() && logger::instance())
        logger::instance()->Write(QStringLiteral("~ %1").arg(objectName()));
    delete ui;
}

void formModal::translateUi()
{
    ui->ctrl_Save->setText(Translator::Tr(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
}

void formModal::selectTabs()
{
    for (int i = 0; i < 8; ++i)
        shownTabs.insert(i);
    for (int i = 7; i >= 0; --i) {
        const int n = i + 1;
        const QList<omField *> fields = tabFields.value(n);
        bool allHidden = true;
        for (const omField *field : fields)
            allHidden = allHidden && field->display == Enums::FD_Hidden;
        if (!tabIds.contains(n) || fields.isEmpty() || allHidden) {
            ui->tabWidget->removeTab(ui->tabWidget->indexOf(getTabWidget(n)));
            shownTabs.remove(i);
        }
    }
    for (int i : shownTabs) {
        QWidget *page = getTabWidget(i + 1);
        const int at = ui->tabWidget->indexOf(page);
        tabWidgets.insert(i, page);
        tabTexts.insert(i, ui->tabWidget->tabText(at));
        ui->tabWidget->setTabIcon(at, tabIcon(resourceImages, ui->tabWidget->tabText(at)));
    }
    if (!tabIds.isEmpty()) {
        const int current = ui->tabWidget->indexOf(tabWidgets.value(activeTab - 1));
        ui->tabWidget->setCurrentIndex(current < 0 ? 0 : current);
    }
    initialShownTabs = shownTabs.values();
    std::sort(initialShownTabs.begin(), initialShownTabs.end());
}

void formModal::Init(int recId, bool copy, bool innerLinksEditable, bool applyDefaults,
                     QHash<int, QString> defaults)
{
    if (!object || !usable)
        return;
    QElapsedTimer timer;
    timer.start();
    this->innerLinksEditable = innerLinksEditable;
    if (copy) {
        mode = 3;
        copySourceId = recId;
        recordId = -1;
        setWindowIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/copy.png")));
    } else if (recId == -1) {
        mode = 1;
        recordId = -1;
        setWindowIcon(QIcon(QStringLiteral(":/tool/img/tool/add.png")));
    } else {
        mode = 2;
        recordId = recId;
        setWindowIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/edit.png")));
    }
    // The designer's card loads nothing, so nothing else would ever make it ready.
    if (returnValuesOnly)
        ui->ctrl_Save->setEnabled(true);

    bool anyField = false;
    for (auto it = tabFields.cbegin(); it != tabFields.cend(); ++it)
        anyField = anyField || (it.key() >= 1 && it.key() <= 8 && !it.value().isEmpty());
    if (!anyField)
        return;

    const auto *linkForm = dynamic_cast<const omFormLink *>(form);
    if (linkForm && form->type == Enums::FormT_List) {
        QStringList totalNames;
        const QList<omFormLinkField *> columns =
            omFormLink::FindFieldsByType(linkForm, Enums::FT_Number);
        for (omFormLinkField *column : columns) {
            const auto *number = dynamic_cast<omFormLinkNumberField *>(column);
            if (!number || number->sumObjectId == -1)
                continue;
            const omObject *source = host->FindObj(number->sumObjectId);
            omField *own = omObject::FindField(object, number->id);
            if (!source || !omObject::FindField(source, number->sumFid) || !own)
                continue;
            childTotalNumbers.append(own->id);
            totalNames << QLatin1Char('[') + own->PrefixedName() + QLatin1Char(']');
        }
        for (omField *field : omObject::FindFieldsByType(object, Enums::FT_Calculation)) {
            const QStringList names = static_cast<omCalcField *>(field)->GetFieldsList();
            for (const QString &name : names) {
                if (totalNames.contains(name) || totalNames.contains('[' + name + ']')) {
                    calcsOverChildTotals.append(field->id);
                    break;
                }
            }
        }
    }

    initExportHelper();
    hasFileField = false;
    hasTextField = false;
    for (int i : qAsConst(initialShownTabs))
        layOutTab(i);

    readSize(host->GetSavedFormSize(objectName()), Enums::DRM_Large);

    for (int n = 0; n <= 8; ++n) {
        if (n >= 1 && shownTabs.contains(n - 1))
            continue;
        for (omField *field : tabFields.value(n)) {
            if (omField::IsDBField(field->type)) {
                hiddenFields.insert(field->id, field->PrefixedName());
                hiddenFieldsAndLinks.insert(field->id, field->PrefixedName());
            } else if (field->type == Enums::FT_FieldLink) {
                omField *end = host->GetFLinkInnerField(object, field);
                if (end && omField::IsDBField(end->type))
                    hiddenFieldsAndLinks.insert(field->id, field->PrefixedName());
            }
        }
    }

    if (hasFileField && !host->CurrentProject().isEmpty()) {
        QDir dir = host->Dir(host->CurrentProject(), false);
        if (dir.dirName() == host->CurrentProject())
            dir.mkdir(Str::dirFiles());
    }

    // The catalogue name of each field the card holds without a control.
    ExportHelper catalogue([this](int id) { return host->FindObj(id); }, nullptr);
    for (auto it = tabFields.cbegin(); it != tabFields.cend(); ++it) {
        const bool tabHidden = it.key() < 1 || !shownTabs.contains(it.key() - 1);
        for (omField *field : it.value()) {
            const bool hiddenLink = field->type == Enums::FT_Object &&
                                    field->display == Enums::FD_Hidden &&
                                    !omField::IsInnerLink(field) && !tabHidden;
            if (!tabHidden && !hiddenLink)
                continue;
            catalogue.Clear();
            catalogue.processField4Export(object->id, field, QString(), QString(), -1, false,
                                          tabHidden ? 8 : 6, {Enums::FT_FieldLink});
            if (!catalogue.names.isEmpty())
                hiddenFieldPaths.insert(field->id, catalogue.names.value(0));
        }
    }

    initPassParamFields();
    initObjLinkFields();
    if (mode == 1 && applyDefaults)
        ProcessDefaults(false, defaults);
    initCalcFields();
    initCompositeFields();
    initPeriodFields();
    initCopyFields();
    initFieldLinkFields();
    initGroupFields();
    initConditionFields();
    // The linked-field requests also fetch what the macros' names reach.
    initMacros();
    initExtraFieldRequests();
    adjustUI();

    // The first field is selected once the values set above are in: started while the pages
    // were laid out, the timers could fire in the sizing's event flush on a slow machine and
    // select a field that the defaults or the caller's values then fill anew. A user quicker
    // than these timers, as on a slow machine, keeps the field chosen and the text typed.
    if ((focusControl || focusSpin) && !inputWatch && !userActed)
        inputWatch = new userInputWatch(this, [this] {
            userActed = true;
            inputWatch->deleteLater();
            inputWatch = nullptr;
        });
    if (focusSpin) {
        spinFocusPending = true;
        QTimer::singleShot(100, focusSpin, [this] {
            spinFocusPending = false;
            if (!userActed) {
                focusSpin->selectAll();
                focusSpin->setFocus();
            }
            settleFirstFocus();
        });
    }
    if (focusControl) {
        // Named and kept: while it runs, the card's first focus is still to come.
        auto *focusTimer = new QTimer(this);
        focusTimer->setObjectName(QStringLiteral("focusTimer"));
        focusTimer->setSingleShot(true);
        focusTimer->setTimerType(Qt::PreciseTimer);
        connect(focusTimer, &QTimer::timeout, this, &formModal::setFocusDelayed);
        focusTimer->start(host->WorkLocal(false) ? 50 : 500);
    }

    if (timer.elapsed() > 500 && host->LogOn() && logger::instance())
        logger::instance()->Write(
            QStringLiteral("  fm::Init %1: %2").arg(object->id).arg(timer.elapsed()));
}

void formModal::layOutTab(int tabIndex)
{
    const int n = tabIndex + 1;
    auto *page = new formModalPage(this);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    page->setObjectName(QStringLiteral("page_%1").arg(n));
    QBoxLayout *scroll = getScrollLayout(tabIndex);
    if (!scroll) {
        delete page;
        return;
    }
    pages.insert(n, page);
    QList<QList<int>> &fieldsOfRows = rowFields[n];
    QList<QList<bool>> &stretchOfRows = rowStretch[n];
    QList<QList<Enums::FieldType>> &typesOfRows = rowTypes[n];

    int row = 0;
    bool rowStretches = false;
    bool pageHasText = false;
    QWidget *rowWidget = nullptr;
    for (omField *field : tabFields.value(n)) {
        if (!omField::CanBeInDetail(field->type) || field->type == Enums::FT_SMS)
            continue;
        if (field->display == Enums::FD_Hidden) {
            if (omField::IsDBField(field->type)) {
                hiddenFields.insert(field->id, field->PrefixedName());
                hiddenFieldsAndLinks.insert(field->id, field->PrefixedName());
            }
            continue;
        }
        if (field->type == Enums::FT_File)
            hasFileField = true;
        bool readOnly = childTotalNumbers.contains(field->id);
        if (omField::IsInnerLink(field)) {
            const int target = static_cast<omObjLinkField *>(field)->objectId;
            if (target == parentObjId && parentObjId != -1)
                continue;
            if (!innerLinksEditable) {
                if (target == object->id)
                    continue;
                readOnly = true;
            }
        }
        if (row != 0 && !field->sameLine && rowWidget) {
            if (!rowStretches)
                page->AddStretchToPrevRow(typesOfRows.last());
            page->SetupPrevRow(stretchOfRows.last());
        }
        bool stretch = omField::StretchField(field, true);
        bool isText = omField::IsText(field);
        if (field->type == Enums::FT_FieldLink) {
            readOnly = true;
            if (omField *end = host->GetFLinkInnerField(object, field)) {
                stretch = end->type == Enums::FT_Switch || omField::StretchField(end, true);
                isText = omField::IsText(end);
            }
        }
        if (field->type == Enums::FT_Number && !readOnly &&
            static_cast<omNumberField *>(field)->initialType == Enums::NI_MaxPlusOne)
            readOnly = true;
        if (pageHasText || isText) {
            hasTextField = true;
            pageHasText = true;
        }
        if (row != 0 && field->sameLine && rowWidget) {
            --row;
            fillRowWidget(rowWidget, field, tabIndex, readOnly, false);
            stretchOfRows.last().append(stretch);
            typesOfRows.last().append(field->type);
            rowStretches = stretchOfRows.last().contains(true);
            fieldsOfRows.last().append(field->id);
        } else {
            rowWidget = new QWidget(this);
            rowWidget->setObjectName(QStringLiteral("RowWidget_%1").arg(row));
            fillRowWidget(rowWidget, field, tabIndex, readOnly, true);
            page->AddWidget(rowWidget);
            stretchOfRows.append({stretch});
            typesOfRows.append({field->type});
            fieldsOfRows.append({field->id});
            rowStretches = stretch;
        }
        ++row;
    }
    if (rowWidget) {
        if (!rowStretches)
            page->AddStretchToPrevRow(typesOfRows.last());
        page->SetupPrevRow(stretchOfRows.last());
    }
    page->AddItem(new QSpacerItem(20, 0, QSizePolicy::Minimum,
                                  pageHasText ? QSizePolicy::Minimum : QSizePolicy::Expanding));
    scroll->addWidget(page);
    if (modalUseful()) {
        const QList<QWidget *> rows = page->findChildren<QWidget *>(
            QRegularExpression(QStringLiteral("^RowWidget_")), Qt::FindDirectChildrenOnly);
        for (QWidget *rowItem : rows) {
            if (rowItem->layout())
                modalUseful()->InstallWheelEater(rowItem->layout());
        }
    }
}

void formModal::adjustUI()
{
    checkTabsVisibility();
    adjustContentHeight();
    updateLabelWidthes();
}

void formModal::checkTabsVisibility()
{
    // A tab whose rows are all hidden by groups goes; the others come back in their places.
    QList<int> removed;
    for (int i : qAsConst(initialShownTabs)) {
        if (!tabWidgets.contains(i))
            continue;
        bool anyRow = false;
        bool allHidden = true;
        for (const QList<int> &row : rowFields.value(i + 1)) {
            for (int id : row) {
                anyRow = true;
                allHidden = allHidden && fieldsHiddenByGroups.contains(id);
            }
        }
        if (anyRow && allHidden) {
            removed.append(i);
            continue;
        }
        if (shownTabs.contains(i))
            continue;
        int at = 0;
        for (int shown : qAsConst(initialShownTabs)) {
            if (shown < i && shownTabs.contains(shown))
                ++at;
        }
        const int index = ui->tabWidget->insertTab(at, tabWidgets.value(i), tabTexts.value(i));
        ui->tabWidget->setTabIcon(index, tabIcon(resourceImages, tabTexts.value(i)));
        shownTabs.insert(i);
    }
    for (int i : qAsConst(removed)) {
        shownTabs.remove(i);
        const int at = ui->tabWidget->indexOf(tabWidgets.value(i));
        if (at >= 0)
            ui->tabWidget->removeTab(at);
    }
}

void formModal::adjustContentHeight()
{
    if (sizeRestored || !host)
        return;
    QWidget *main = host->HostWidget();
    if (!main)
        return;
    // The layouts get their sizes without showing the card: a window shown and hidden once
    // comes back at its first size.
    ensurePolished();
    if (layout())
        layout()->activate();
    const QRect frame = main->geometry();
    const int width = frame.width() * 6 / 10;
    const int top = host->GetTopMargin();
    if (hasTextField) {
        for (int i = 0; i < 4 && i < ui->workLayout->count(); ++i)
            ui->workLayout->setStretch(i, (i == 1 || i == 2) ? 1 : 0);
        resize(width, frame.height() - 2 * top);
        move((frame.left() + frame.right()) / 2 - this->width() / 2, y());
        return;
    }
    int tallest = 0;
    for (int i : qAsConst(shownTabs)) {
        formModalPage *page = pages.value(i + 1);
        if (!page)
            continue;
        page->layout()->invalidate();
        page->layout()->update();
        page->layout()->activate();
        page->adjustSize();
        page->updateGeometry();
        tallest = qMax(tallest, qMax(page->height(), page->sizeHint().height()));
    }
    if (pages.isEmpty() || tallest == 0)
        return;
    const int content =
        tallest + ui->controlPanel->height() + ui->tabWidget->tabBar()->height() + 47;
    if (content + 45 + top < frame.height()) {
        resize(width, content);
        return;
    }
    resize(width, int(frame.height() * 0.9 - top));
    move((frame.left() + frame.right()) / 2 - this->width() / 2, frame.top() + top);
}

void formModal::setFocusDelayed()
{
    if (!focusControl || userActed)
        return;
    // Filling the fields clears a selection: the focus waits for the loaded values.
    if (loading) {
        focusAfterLoading = true;
        return;
    }
    settleFirstFocus();
    const QString name = focusControl->objectName();
    if (name.startsWith(QLatin1String("ctrlDateCalendar"))) {
        static_cast<ctrlDateCalendar *>(focusControl)->SetFocus();
        return;
    }
    if (name.startsWith(QLatin1String("ctrlDateString"))) {
        static_cast<ctrlDateString *>(focusControl)->SetFocus();
        return;
    }
    focusControl->setFocus(Qt::OtherFocusReason);
    if (QString::fromLatin1(focusControl->metaObject()->className()) == QLatin1String("QLineEdit"))
        static_cast<QLineEdit *>(focusControl)->selectAll();
}

void formModal::settleFirstFocus()
{
    if (!inputWatch || loading || loadStep < 1 || spinFocusPending)
        return;
    auto *timer = findChild<QTimer *>(QStringLiteral("focusTimer"), Qt::FindDirectChildrenOnly);
    if (timer && timer->isActive())
        return;
    delete inputWatch;
    inputWatch = nullptr;
}

bool formModal::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && edit->objectName().startsWith(QLatin1String("edit_"))) {
        // A password shows while it is being typed and is masked otherwise.
        if (event->type() == QEvent::FocusIn)
            edit->setEchoMode(QLineEdit::Normal);
        else if (event->type() == QEvent::FocusOut)
            edit->setEchoMode(QLineEdit::Password);
    }
    return recordCard::eventFilter(watched, event);
}

void formModal::cancelClicked()
{
    reject();
    emit Cancel(object ? object->id : -1, recordId);
}

void formModal::unlockIfNeeded()
{
    if (fileSubObject || !object || !host)
        return;
    if (host->WorkLocal(false) || mode != 2 || !locked || returnValuesOnly)
        return;
    if (host->LogOn() && logger::instance())
        logger::instance()->Write(QStringLiteral("UNLOCK %1").arg(recordId));
    emit RequestData(Enums::RC_Unlock, cardRequest::Unlock(object->id, recordId).toUtf8(), false);
    locked = false;
}

QWidget *formModal::getTabWidget(int tabNumber) const
{
    switch (tabNumber) {
    case 2:
        return ui->tab2;
    case 3:
        return ui->tab3;
    case 4:
        return ui->tab4;
    case 5:
        return ui->tab5;
    case 6:
        return ui->tab6;
    case 7:
        return ui->tab7;
    case 8:
        return ui->tab8;
    default:
        return ui->tab1;
    }
}

QBoxLayout *formModal::getTabLayout(int tabIndex) const
{
    return qobject_cast<QBoxLayout *>(getTabWidget(tabIndex + 1)->layout());
}

QBoxLayout *formModal::getScrollLayout(int tabIndex) const
{
    const int n = (tabIndex >= 0 && tabIndex <= 7) ? tabIndex + 1 : 1;
    auto *contents = findChild<QWidget *>(QStringLiteral("scrollDetailWidgetContents%1").arg(n));
    return contents ? qobject_cast<QBoxLayout *>(contents->layout()) : nullptr;
}

formModalPage *formModal::getTabPage(int tabNumber) const
{
    return pages.value(tabNumber);
}

QWidget *formModal::findControl(int tabNumber, const QString &name) const
{
    if (!tabIds.contains(tabNumber))
        return nullptr;
    formModalPage *page = pages.value(tabNumber);
    if (!page)
        return nullptr;
    // The control built for the field, when it is the one the page's search would find: the
    // search walks every row and is asked for each value a change reads or sets.
    bool number = false;
    QWidget *built = controls.value(name.toInt(&number));
    return number && page->IsControl(built, name) ? built : page->FindControl(name);
}

ctrlObjSet *formModal::findSelectCtrl(int fieldId) const
{
    return linkControls.value(fieldId);
}

void formModal::log(const QString &line) const
{
    if (host && host->LogOn() && logger::instance())
        logger::instance()->Write(line);
}
