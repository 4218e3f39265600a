#include "designer/modalobjlist.h"
#include "ui_modalobjlist.h"

#include "core/res.h"
#include "core/str2.h"
#include "core/translator.h"
#include "designer/pagefield.h"
#include "designer/propfield.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "structure/compositeapplyworker.h"
#include "structure/objecteditorrules.h"
#include "widgets/contextmenu.h"
#include "widgets/listdelegate.h"
#include "widgets/panelprogress.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeySequence>
#include <QRegExpValidator>
#include <QTimer>

namespace {
constexpr int FirstHintMs = 5000;

QStringList tabTitles(const QString &text)
{
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}
} // namespace

modalObjList::modalObjList(sdiObjects *designer, QStringList existingNames, bool isNew)
    : sizeSavingDialog(designer && designer->m_window ? designer->m_window->HostWidget() : nullptr),
      ui(new Ui::modalObjList), designer(designer), object(-1, QString(), -1),
      existingNames(std::move(existingNames))
{
    ui->setupUi(this);
    setUpdatesEnabled(false);
    windowHost *window = designer ? designer->m_window : nullptr;
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Tall);
    layout()->setContentsMargins(0, 0, 0, 0);
    object.id = designer ? designer->nextOFId : 1;
    object.type = Enums::OT_List;
    translateUi();
    setupControls();
    if (isNew)
        ui->editTabs->setText(Translator::Tr(QStringLiteral("Detail")));

    fieldMenu = new ContextMenu(this, true);
    fieldMenu->setObjectName(QStringLiteral("fieldMenu"));
    fieldMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                         Translator::Tr(QStringLiteral("Delete")), this,
                         &modalObjList::deleteFieldClicked);

    panel = new propField(this, designer, &object);
    connect(panel, &propField::NameEdited, this, &modalObjList::fieldNameEdited);
    connect(panel, &propField::ApplyCompositeFormula, this, &modalObjList::applyCompositeFormula);
    panel->LoadEmpty();
    ui->vl_Detail->addWidget(panel);

    // The dialog takes no input while the overlay covers it.
    progress = new progressOverlay(this, {0, progressOverlay::Events::Posted, true});
    progress->Panel()->setObjectName(QStringLiteral("panelProgress"));
    applyWorker = new compositeApplyWorker(this);
    connect(applyWorker, &compositeApplyWorker::finished, this, &modalObjList::applyFinished);
    progressTimer.setInterval(1000);
    connect(&progressTimer, &QTimer::timeout, this, &modalObjList::progressTimeout);

    ui->boxSort1->addItem(QString(), -1);
    ui->boxSort2->addItem(QString(), -1);
    sortField1Changed(0);
    readSplitters();
    connectSignalsToSlots();
    QTimer::singleShot(100, this, &modalObjList::setFocusDelayed);
    if (window && window->ShowsFirstHints())
        QTimer::singleShot(0, this, &modalObjList::showFirstHint);
    setUpdatesEnabled(true);
}

void modalObjList::showFirstHint()
{
    if (!mainWindow)
        return;
    const QRect tools = ui->listToolbox->geometry();
    mainWindow->ShowHint(
        Translator::Tr(QStringLiteral("Use double click or drag/drop<br/>to add "
                                      "the field of the desired type.")),
        this, ui->listToolbox->parentWidget()->mapTo(this, QPoint(tools.left(), tools.bottom())),
        FirstHintMs);
}

modalObjList::~modalObjList()
{
    delete ui;
}

void modalObjList::translateUi()
{
    setWindowTitle(Translator::Tr(windowTitle()));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Properties")));
    for (QLabel *label : {ui->label_Name, ui->label_InMenu, ui->label_Tabs, ui->label_Group})
        label->setText(Translator::Tr(label->text()));
    ui->label_Sort->setText(Translator::Tr(QStringLiteral("Sort")));
    ui->label_Sort2->setText(Translator::Tr(QStringLiteral("Sort")) + QStringLiteral(" 2"));
    ui->radio_Show->setText(Translator::Tr(ui->radio_Show->text()));
    ui->radio_Hide->setText(Translator::Tr(ui->radio_Hide->text()));
    ui->tabWidget_Toolbox->setTabText(0, Translator::Tr(QStringLiteral("Toolbox")));
    ui->tabWidget_Fields->setTabText(0, Translator::Tr(QStringLiteral("Field list")));
    ui->tabWidget_Detail->setTabText(0, Translator::Tr(QStringLiteral("Detail")));
    ui->ctrl_Save->setText(Translator::Tr(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(Translator::Tr(ui->ctrl_Cancel->text()));
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->editPrefix, ui->editGroup,
                                                            ui->editTabs, ui->tabWidget_Toolbox})
        widget->setToolTip(Translator::Tr(widget->toolTip()));
}

void modalObjList::setupControls()
{
    ui->listFields->setItemDelegate(new ListDelegate(this));
    setPropertiesIcon();
    ui->tabWidget_Toolbox->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/types.png")));
    ui->tabWidget_Fields->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_Detail->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/detail.png")));
    ui->tabWidget_Fields->setMinimumWidth(200);
    ui->tabWidget_Detail->setMinimumWidth(200);
    if (designer && designer->m_window) {
        for (QTabWidget *tabs :
             {ui->tabWidget, ui->tabWidget_Toolbox, ui->tabWidget_Fields, ui->tabWidget_Detail})
            tabs->setIconSize(designer->m_window->TabIconSize());
    }
    for (QComboBox *box : {ui->boxSort1, ui->boxSort2}) {
        box->view()->setTextElideMode(Qt::ElideRight);
        box->setMinimumContentsLength(10);
    }
    ui->radio_Sort1Asc->setIcon(QIcon(Res::SortIcon(true)));
    ui->radio_Sort2Asc->setIcon(QIcon(Res::SortIcon(true)));
    ui->radio_Sort1Desc->setIcon(QIcon(Res::SortIcon(false)));
    ui->radio_Sort2Desc->setIcon(QIcon(Res::SortIcon(false)));
    // The three pairs share a parent: as auto-exclusive buttons they would form one group, so
    // that only one of the six stayed pressed. Each pair gets a group of its own.
    pageField::MakeChoiceGroup(this, {{ui->radio_Show, 1}, {ui->radio_Hide, 0}});
    pageField::MakeChoiceGroup(this, {{ui->radio_Sort1Asc, 1}, {ui->radio_Sort1Desc, 0}});
    pageField::MakeChoiceGroup(this, {{ui->radio_Sort2Asc, 1}, {ui->radio_Sort2Desc, 0}});
    (object.inMenu ? ui->radio_Show : ui->radio_Hide)->setChecked(true);
    (object.sortAscending ? ui->radio_Sort1Asc : ui->radio_Sort1Desc)->setChecked(true);
    (object.sortAscending2 ? ui->radio_Sort2Asc : ui->radio_Sort2Desc)->setChecked(true);
    buildToolbox();
    ui->editName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("([^|<>()=\"&:*?\\\\/\\[\\]]+$)")), this));
    ui->editPrefix->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("([^|<>()=\"&.+-]+$)")), this));
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
}

void modalObjList::setPropertiesIcon()
{
    ui->tabWidget->setTabIcon(
        0, QIcon(Res::ObjIcon(object.type == Enums::OT_Link ? Enums::OT_Link : Enums::OT_List)));
}

void modalObjList::connectSignalsToSlots()
{
    ui->listToolbox->viewport()->installEventFilter(this);
    ui->listFields->viewport()->installEventFilter(this);
    ui->listFields->installEventFilter(this);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalObjList::objectNameEdited);
    connect(ui->editPrefix, &QLineEdit::textChanged, this, &modalObjList::objectPrefixChanged);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalObjList::objectPrefixEdited);
    connect(ui->editTabs, &QLineEdit::textEdited, this, &modalObjList::objectTabsEdited);
    connect(ui->listToolbox, &QListWidget::itemSelectionChanged, this,
            &modalObjList::selectedToolFieldChanged);
    connect(ui->listToolbox, &QListWidget::itemDoubleClicked, this, &modalObjList::appendField);
    connect(ui->listFields, &QListWidget::itemSelectionChanged, this,
            &modalObjList::selectedFieldChanged);
    connect(ui->listFields, &QWidget::customContextMenuRequested, this,
            &modalObjList::fieldContextMenu);
    connect(ui->boxSort1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalObjList::sortField1Changed);
    connect(ui->boxSort2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalObjList::sortField2Changed);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence::Save);
    }
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalObjList::saveAndClose);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &modalObjList::saveSplitters);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

void modalObjList::setFocusDelayed()
{
    ui->editName->setFocus();
}

void modalObjList::Init(const omObject &stored, QString lastFieldName)
{
    // The panel lets go of the field it shows before the fields are replaced.
    panel->LoadEmpty();
    object = stored;
    editing = true;
    // The names Save refuses leave out the object's own, so that it keeps its name and prefix.
    existingNames.removeAll(object.PrefixedName());
    ui->editName->setText(object.name);
    ui->editName->selectAll();
    panel->SetObject(&object);

    QListWidgetItem *current = nullptr;
    for (const omField *field : qAsConst(object.fields)) {
        QListWidgetItem *item = makeEntry(field, field->PrefixedName());
        if (omField::IsInnerLink(field)) {
            item->setForeground(QColor(QStringLiteral("#aaa")));
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
        }
        ui->listFields->addItem(item);
        if (!current && field->PrefixedName() == lastFieldName)
            current = item;
        addSortEntries(field, field->PrefixedName());
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(ui->listFields);
    if (current) {
        current->setSelected(true);
        ui->listFields->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }

    if (object.sortField != -1) {
        const int first = ui->boxSort1->findData(object.sortField);
        if (first >= 0)
            ui->boxSort1->setCurrentIndex(first);
        (object.sortAscending ? ui->radio_Sort1Asc : ui->radio_Sort1Desc)->setChecked(true);
        if (object.sortField2 != -1) {
            const int second = ui->boxSort2->findData(object.sortField2);
            if (second >= 0)
                ui->boxSort2->setCurrentIndex(second);
            (object.sortAscending2 ? ui->radio_Sort2Asc : ui->radio_Sort2Desc)->setChecked(true);
        }
    }
    (object.inMenu ? ui->radio_Show : ui->radio_Hide)->setChecked(true);
    ui->editTabs->setText(object.detailTabs);
    ui->editPrefix->setText(object.prefix);
    ui->editGroup->setText(object.group);
    setPropertiesIcon();
}

void modalObjList::markName(const QString &prefixedName)
{
    usefulFunctions::Pink(ui->editName, prefixedName.isEmpty() ||
                                            existingNames.contains(prefixedName) ||
                                            objectEditorRules::FolderUnsafe(prefixedName));
}

void modalObjList::objectNameEdited(QString name)
{
    markName(ui->editPrefix->text().simplified() + name.simplified());
}

void modalObjList::objectPrefixEdited(QString prefix)
{
    markName(prefix + ui->editName->text().trimmed());
}

void modalObjList::objectPrefixChanged(QString prefix)
{
    pageField::FitPrefixEdit(ui->editPrefix, prefix);
}

void modalObjList::objectTabsEdited(QString tabstr)
{
    usefulFunctions::Pink(ui->editTabs, Str2::ContainsDublicates(tabTitles(tabstr)));
}

void modalObjList::sortField1Changed(int idx)
{
    const bool on = idx > 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->radio_Sort1Asc, ui->radio_Sort1Desc,
                                                            ui->label_Sort2, ui->boxSort2})
        widget->setEnabled(on);
    // The second pair follows its own box, and only while the second sort is open.
    sortField2Changed(on ? ui->boxSort2->currentIndex() : 0);
}

void modalObjList::sortField2Changed(int idx)
{
    const bool on = idx > 0 && ui->boxSort2->isEnabled();
    ui->radio_Sort2Asc->setEnabled(on);
    ui->radio_Sort2Desc->setEnabled(on);
}

bool modalObjList::save()
{
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    const bool badName = name.isEmpty() || objectEditorRules::FolderUnsafe(prefix + name) ||
                         existingNames.contains(prefix + name);
    if (badName) {
        usefulFunctions::Pink(ui->editName, true);
        ui->editName->setFocus();
        return false;
    }
    for (const omField *field : qAsConst(object.fields)) {
        QString error;
        if (field->name.isEmpty())
            error = Translator::Tr(QStringLiteral("The object contains an empty field names."));
        else
            error = objectEditorRules::FieldError(field);
        if (!error.isEmpty()) {
            if (mainWindow)
                mainWindow->Error(error, this);
            return false;
        }
    }
    if (!updateCalcFieldsResultTypes())
        return false;
    if (Str2::ContainsDublicates(tabTitles(ui->editTabs->text()))) {
        usefulFunctions::Pink(ui->editTabs, true);
        ui->editTabs->setFocus();
        return false;
    }

    // Objects and forms draw their ids from one counter; a new object takes the next.
    if (!editing && designer) {
        object.id = designer->nextOFId++;
        editing = true;
    }
    object.name = name;
    object.sortField =
        ui->boxSort1->currentData().isNull() ? -1 : ui->boxSort1->currentData().toInt();
    object.sortField2 =
        ui->boxSort2->currentData().isNull() ? -1 : ui->boxSort2->currentData().toInt();
    object.sortAscending = ui->radio_Sort1Asc->isChecked();
    object.sortAscending2 = ui->radio_Sort2Asc->isChecked();
    object.inMenu = ui->radio_Show->isChecked();
    object.detailTabs = ui->editTabs->text();
    object.prefix = prefix;
    object.group = ui->editGroup->text().trimmed();
    return true;
}

void modalObjList::saveAndClose()
{
    if (IsApplying())
        return;
    if (mainWindow)
        mainWindow->HideHint();
    if (!save())
        return;
    saveSplitters();
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    const QString lastFieldName = selected.isEmpty() ? QString() : selected.first()->text();
    object.RebuildFieldIds();
    taken = false;
    emit SaveObject(object, lastFieldName);
    // Refused by the designer (a deletion declined, a database error): the edits stay.
    if (!taken)
        return;
    accept();
}

void modalObjList::ObjectTaken()
{
    taken = true;
}

void modalObjList::readSplitters()
{
    const int q = width() / 4;
    const auto restore = [this](QSplitter *splitter, const QList<int> &sizes) {
        const QByteArray state = mainWindow
                                     ? mainWindow->GetSplitterState(
                                           objectName() + QLatin1Char('_') + splitter->objectName())
                                     : QByteArray();
        splitter->setOrientation(Qt::Horizontal);
        if (!state.isEmpty() && splitter->restoreState(state))
            return;
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 3);
        splitter->setSizes(sizes);
    };
    restore(ui->splitter_Fields, {2 * q, 4 * q});
    restore(ui->splitter_Toolbox, {q, 3 * q});
}

void modalObjList::saveSplitters()
{
    if (!mainWindow || mainWindow->IsClosing())
        return;
    const QString key = objectName() + QLatin1Char('_');
    mainWindow->SaveSplitterState(key + ui->splitter_Toolbox->objectName(),
                                  ui->splitter_Toolbox->saveState());
    mainWindow->SaveSplitterState(key + ui->splitter_Fields->objectName(),
                                  ui->splitter_Fields->saveState());
}

void modalObjList::closeEvent(QCloseEvent *event)
{
    if (IsApplying()) {
        event->ignore();
        return;
    }
    saveSplitters();
    // Closing rejects, which drops the working copy as Cancel does.
    sizeSavingDialog::closeEvent(event);
}
