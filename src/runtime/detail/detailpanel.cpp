#include "runtime/detail/detailpanel.h"

#include "core/str.h"
#include "core/str2.h"
#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omstringfield.h"
#include "runtime/detail/modalsmsone.h"
#include "widgets/formmodalpage.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int TabCount = 8;
constexpr int ObjectCatalogueDepth = 4;
constexpr int FormSMSDepth = 6;
constexpr int FieldsPaneStretch = 100;
} // namespace

detailPanel::detailPanel(windowHost *host, const omObject *object, bool formPanel, QWidget *parent)
    : QWidget(parent), host(host), object(object), formPanel(formPanel)
{
    objId = object ? object->id : -1;
    buildTree();
}

detailPanel::~detailPanel() = default;

void detailPanel::buildTree()
{
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("vl_Main"));
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs_Detail"));
    main->addWidget(tabs);
    for (int i = 0; i < TabCount; ++i) {
        const int n = i + 1;
        auto *tab = new QWidget(tabs);
        tab->setObjectName(QStringLiteral("tab_Det%1").arg(n));
        auto *tabBox = new QHBoxLayout(tab);
        tabBox->setSpacing(formPanel ? -1 : 9);
        if (formPanel)
            tabBox->setContentsMargins(9, 9, 9, 9);
        else
            tabBox->setContentsMargins(9, 8, 7, 8);
        auto *splitter = new QSplitter(Qt::Horizontal, tab);
        splitter->setObjectName(QStringLiteral("splitter%1").arg(n));
        splitter->setChildrenCollapsible(false);
        if (formPanel)
            splitter->setHandleWidth(9);
        tabBox->addWidget(splitter);

        auto *fieldsPane = new QWidget(splitter);
        auto *tabLayout = new QVBoxLayout(fieldsPane);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea(fieldsPane);
        scroll->setObjectName(QStringLiteral("scrollArea%1").arg(n));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setAccessibleName(QStringLiteral("transparent"));
        auto *contents = new QWidget(scroll);
        contents->setObjectName(n == 1 ? QStringLiteral("scrollDetailWidgetContents")
                                       : QStringLiteral("scrollDetailWidgetContents%1").arg(n));
        contents->setAccessibleName(QStringLiteral("transparent"));
        auto *inner = new QVBoxLayout(contents);
        inner->setObjectName(QStringLiteral("innerLayout%1").arg(n));
        inner->setContentsMargins(0, 0, 0, 0);
        if (formPanel) {
            inner->setSpacing(9);
            auto *buttons = new QHBoxLayout();
            buttons->setObjectName(QStringLiteral("hl_Buttons_%1").arg(n));
            buttons->setSpacing(3);
            inner->addLayout(buttons);
            buttonLayouts << buttons;
        }
        scroll->setWidget(contents);
        tabLayout->addWidget(scroll);

        auto *filesPane = new QWidget(splitter);
        auto *files = new QVBoxLayout(filesPane);
        files->setObjectName(QStringLiteral("filesLayout%1").arg(n));
        if (formPanel)
            files->setContentsMargins(0, 0, 0, 0);
        else
            files->setContentsMargins(4, 1, 2, 2);
        // No file list is shown yet: the files pane takes no room.
        filesPane->hide();
        splitter->addWidget(fieldsPane);
        splitter->addWidget(filesPane);

        tabs->addTab(tab, QIcon(QStringLiteral(":/tool/img/tool/detail.png")), QString::number(n));
        tabWidgets << tab;
        tabTexts << QString::number(n);
        tabLayouts << tabLayout;
        innerLayouts << inner;
        filesLayouts << files;
        splitters << splitter;
    }
}

void detailPanel::build(const QList<int> &formTabs, const QHash<int, int> &gotoTargets,
                        int macroOwner)
{
    gotoElements = gotoTargets;
    initFiles();
    if (!object)
        return;
    bool hasSMS = false;
    bool hasGroup = false;
    for (const omField *field : object->fields) {
        hasSMS = hasSMS || field->type == Enums::FT_SMS;
        hasGroup = hasGroup || field->type == Enums::FT_Group;
    }
    auto finder = [h = host](int id) { return h ? h->FindObj(id) : nullptr; };
    if (hasSMS) {
        smsCatalogue = new ExportHelper(finder, this);
        for (omField *field : object->fields) {
            if (field->type == Enums::FT_String || field->type == Enums::FT_Composite ||
                field->type == Enums::FT_Number || field->type == Enums::FT_Object)
                smsCatalogue->processField4Export(objId, field, QString(), QString(), -1, false,
                                                  formPanel ? FormSMSDepth : ObjectCatalogueDepth,
                                                  {Enums::FT_FieldLink});
        }
    }
    if (hasGroup) {
        groupCatalogue = new ExportHelper(finder, this);
        static const QList<Enums::FieldType> objectTypes{
            Enums::FT_String,      Enums::FT_Number,     Enums::FT_Date,      Enums::FT_Text,
            Enums::FT_Time,        Enums::FT_Switch,     Enums::FT_Composite, Enums::FT_Object,
            Enums::FT_Combination, Enums::FT_Calculation};
        static const QList<Enums::FieldType> formExcluded{Enums::FT_File, Enums::FT_Period,
                                                          Enums::FT_Executable};
        for (omField *field : object->fields) {
            if (formPanel ? formExcluded.contains(field->type) : !objectTypes.contains(field->type))
                continue;
            groupCatalogue->processField4Export(
                objId, field, QString(), QString(), -1, false, ObjectCatalogueDepth,
                formPanel ? formExcluded : QList<Enums::FieldType>{Enums::FT_FieldLink});
        }
    }
    if (host)
        tabs->setIconSize(host->TabIconSize());
    loadTabImages();
    setTabTitles();

    for (omField *field : object->fields) {
        if (formPanel && !omField::CanBeInDetail(field->type)) {
            if (field->type == Enums::FT_Group)
                allGroupFields << field;
            continue;
        }
        tabFields[field->tab] << field;
        tabFieldIds.insert(field->tab, field->id);
    }
    if (tabFields.isEmpty()) {
        // Nothing to show: one empty page.
        while (tabs->count() > 1)
            tabs->removeTab(1);
        innerLayouts.first()->addWidget(new QWidget(this));
        return;
    }
    QList<bool> taken;
    for (int i = 0; i < TabCount; ++i) {
        const bool shown = !formPanel || formTabs.contains(i + 1);
        taken << !shown;
        if (!shown) {
            tabs->removeTab(tabs->indexOf(tabWidgets.at(i)));
            tabWidgets.at(i)->deleteLater();
        }
    }
    initMacros(macroOwner);
    for (int i = 0; i < TabCount; ++i) {
        if (!taken.at(i))
            shownTabs << i;
    }
    for (int i = TabCount - 1; i >= 0; --i) {
        tabWidgets[i] = taken.at(i) ? nullptr : tabWidgets.at(i);
        if (!taken.at(i))
            buildTab(i);
    }
    builtTabs = shownTabs;
    if (formPanel)
        collectExtraValues(allGroupFields);
    updateLabelWidthes();
    if (formPanel)
        collectSMSSources();
    for (QSplitter *splitter : qAsConst(splitters)) {
        splitter->setStretchFactor(0, FieldsPaneStretch);
        splitter->setStretchFactor(1, 1);
    }
}

void detailPanel::loadTabImages()
{
    if (!host)
        return;
    const QString project = host->CurrentProject();
    if (project.isEmpty())
        return;
    QDir dir = host->Dir(project, false);
    if (dir.dirName() != project)
        return;
    dir.mkpath(Str::dirResource());
    if (!dir.cd(Str::dirResource()))
        return;
    const QStringList files = dir.entryList(Str2::FileType_ResourceImages(), QDir::Files);
    for (const QString &file : files) {
        QString base = QFileInfo(file).completeBaseName().toLower();
        if (base.startsWith(QLatin1Char('~')))
            base.remove(0, 1);
        tabImages.insert(base, dir.absoluteFilePath(file));
    }
}

void detailPanel::setTabTitles()
{
    const QStringList names = omObject::GetDetailTabs(object);
    const int height = host ? host->TabIconSize().height() : 16;
    for (int i = 0; i < names.size() && i < TabCount; ++i) {
        tabTexts[i] = names.at(i);
        tabs->setTabText(i, names.at(i));
        const QString image = tabImages.value(names.at(i).toLower());
        if (!image.isEmpty())
            tabs->setTabIcon(
                i, QIcon(QPixmap(image).scaledToHeight(height, Qt::SmoothTransformation)));
    }
    tabs->setCurrentIndex(0);
}

void detailPanel::removeTab(int index)
{
    tabs->removeTab(tabs->indexOf(tabWidgets.at(index)));
    shownTabs.removeAll(index);
}

void detailPanel::buildTab(int index)
{
    const int n = index + 1;
    const QList<omField *> fields = tabFields.value(n);
    if (fields.isEmpty()) {
        removeTab(index);
        return;
    }
    auto *page = new formModalPage(this);
    page->setObjectName(QStringLiteral("page_%1").arg(n));
    pages.insert(n, page);
    bool filesOnly = true;
    bool textLike = false;
    bool lastRowStretches = false;
    bool lastRowFinished = true;
    int placed = 0;
    int rowCount = 0;
    QWidget *lastRow = nullptr;
    for (omField *field : fields) {
        if (!omField::CanBeInDetail(field->type))
            continue;
        if (field->type == Enums::FT_String &&
            static_cast<omStringField *>(field)->subtype == Enums::ST_Password)
            continue;
        if (field->type != Enums::FT_File)
            filesOnly = false;
        if (field->display == Enums::FD_Hidden)
            continue;
        ++placed;
        const bool startsRow = !lastRow || !field->sameLine;
        if (startsRow && rowCount > 0 && !lastRowFinished) {
            finishRow(page, n, rowCount - 1, lastRowStretches);
            lastRowFinished = true;
        }
        omField *shown = field;
        if (field->type == Enums::FT_FieldLink && host) {
            if (omField *inner = host->GetFLinkInnerField(object, field))
                shown = inner;
        }
        const bool stretch = omField::StretchField(shown, false);
        textLike = textLike || omField::IsText(shown);
        if (startsRow && field->type != Enums::FT_File) {
            auto *row = new QWidget(page);
            row->setObjectName(QStringLiteral("RowWidget_%1").arg(rowCount));
            fillRowWidget(row, field, index, true);
            page->AddWidget(row);
            rowFields[n].insert(rowCount, field->id);
            rowFieldLists[n][rowCount] = {field->id};
            rowStretches[n][rowCount] = {stretch};
            rowTypes[n][rowCount] = {field->type};
            lastRowStretches = stretch;
            lastRowFinished = false;
            lastRow = row;
            ++rowCount;
        } else if (startsRow) {
            lastRowStretches = stretch;
            fillRowWidget(nullptr, field, index, true);
        } else {
            fillRowWidget(field->type == Enums::FT_File ? nullptr : lastRow, field, index, false);
            const int row = rowCount - 1;
            rowFields[n].insert(row, field->id);
            rowFieldLists[n][row] << field->id;
            rowStretches[n][row] << stretch;
            rowTypes[n][row] << field->type;
            lastRowStretches = rowStretches[n][row].contains(true);
        }
    }
    if (placed == 0) {
        pages.remove(n);
        delete page;
        removeTab(index);
        return;
    }
    if (rowCount > 0 && !lastRowFinished)
        finishRow(page, n, rowCount - 1, lastRowStretches);
    if (!formPanel) {
        QList<omField *> groupFields;
        for (omField *field : fields) {
            if (field->type == Enums::FT_Group)
                groupFields << field;
        }
        collectExtraValues(groupFields);
    }
    page->AddItem(new QSpacerItem(20, 0, QSizePolicy::Minimum,
                                  textLike ? QSizePolicy::Minimum : QSizePolicy::Expanding));
    enableFilesSplitter(index, host && host->CanWorkWithFiles() &&
                                   !tabFileFields.value(index).isEmpty() && !filesOnly);
    innerLayouts.at(index)->addWidget(page, formPanel || !filesOnly ? 1 : 0);
}

void detailPanel::finishRow(formModalPage *page, int tab, int row, bool stretches)
{
    if (!stretches)
        page->AddStretchToPrevRow(rowTypes[tab][row]);
    page->SetupPrevRow(rowStretches[tab][row]);
}

QStringList detailPanel::RequestItems() const
{
    return fieldRequests + linkRequests + smsSourceRequests + extraRequests;
}

void detailPanel::FillData(const QByteArray &cells)
{
    clearFileCtrls();
    fileValues.clear();
    if (cells.isEmpty()) {
        Clear();
        return;
    }
    const QStringList pieces = QString::fromUtf8(cells).split(Str::Sep4());
    const int expected = fieldRequests.size() + linkRequests.size() + smsSourceRequests.size() +
                         extraRequests.size();
    if (pieces.size() != expected) {
        Clear();
        return;
    }
    int k = 0;
    for (int id : qAsConst(requestedFields)) {
        const QString &value = pieces.at(k++);
        detailValues.insert({-1, objId, id}, value);
        findControlSetValue(id, value);
    }
    for (int id : qAsConst(linkRequestIds)) {
        bool ok = false;
        const int linked = pieces.at(k++).toInt(&ok);
        linkedRecIds.insert(id, ok ? linked : -1);
    }
    for (int textId : qAsConst(smsSourceFields)) {
        const QString &text = pieces.at(k++);
        const QList<int> smsIds = smsTexts.values(textId);
        for (int smsId : smsIds)
            findControlSetValue(smsId, text);
    }
    for (const linkFieldInfo &key : qAsConst(extraKeys))
        detailValues.insert(key, pieces.at(k++));
    setFileValues();
    processGroupFields();
}

void detailPanel::Clear()
{
    clearFileCtrls();
    for (int id : qAsConst(requestedFields))
        findControlSetValue(id, QString());
}

int detailPanel::GetCurrentTab() const
{
    const int index = tabWidgets.indexOf(tabs->currentWidget());
    return index < 0 ? 0 : index + 1;
}

omField *detailPanel::fieldById(int fieldId) const
{
    if (!object)
        return nullptr;
    for (omField *field : object->fields) {
        if (field->id == fieldId)
            return field;
    }
    return nullptr;
}

QWidget *detailPanel::findControl(int fieldId) const
{
    for (auto it = tabFieldIds.cbegin(); it != tabFieldIds.cend(); ++it) {
        if (it.value() != fieldId)
            continue;
        formModalPage *page = pages.value(it.key());
        return page ? page->FindControl(QString::number(fieldId)) : nullptr;
    }
    return nullptr;
}
