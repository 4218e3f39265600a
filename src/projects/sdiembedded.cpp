#include "projects/sdiembedded.h"
#include "ui_sdiembedded.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "network/smsgateways.h"
#include "projects/modalembeddedobj.h"
#include "structure/resourcefiles.h"
#include "widgets/checkboxheader.h"
#include "widgets/listdelegate.h"
#include "widgets/windowhost.h"

#include <QDir>

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidgetItem>
#include <algorithm>

namespace {
// The icons offered, each the base name of its picture and the key of its display name.
// translator keys
const char *const EmbeddedIcons[] = {
    "check", "delete",      "plus",      "minus", "opened", "closed",  "active", "inactive",
    "help",  "information", "attention", "bonus", "man",    "woman",   "group",  "file",
    "clock", "calendar",    "lock",      "mail1", "mail2",  "options", "pencil", "search",
    "star1", "star2",       "star3",     "play",  "pause",  "stop"};

// The telephone codes of the catalogue's countries, in catalogue order.
const char *const CountryCodes[] = {"+375", "+7", "+370", "+48", "+40", "+7", "+380", "+86", "+44"};

constexpr int DefaultEmbeddedRowHeight = 36;

int embeddedRowHeight()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful && useful->ControlHeight() > 0 ? useful->ControlHeight()
                                                 : DefaultEmbeddedRowHeight;
}

QString embeddedSplitterKey(const QSplitter *splitter)
{
    return QStringLiteral("sdiEmbedded") + splitter->objectName();
}
} // namespace

sdiEmbedded::sdiEmbedded(windowHost *window, const embeddedCatalogue &catalogue,
                         const smsGatewayTable &gateways, QWidget *parent)
    : QWidget(parent), ui(new Ui::sdiEmbedded), m_window(window), m_catalogue(catalogue),
      m_gateways(gateways), m_icons(Translator::Tr(QStringLiteral("Icons"))),
      m_countries(Translator::Tr(QStringLiteral("Countries"))),
      m_smsGateways(Translator::Tr(QStringLiteral("SMS gateways")))
{
    ui->setupUi(this);
    translateUi();

    ui->btn_AddToBase->setProperty("iconSource", QStringLiteral(":/tool/img/tool/add.png"));
    ui->listObjects->setItemDelegate(new ListDelegate(ui->listObjects));
    if (m_window) {
        ui->tabs_Objects->setIconSize(m_window->TabIconSize());
        ui->tabs_Records->setIconSize(m_window->TabIconSize());
    }

    const QFont font = m_window ? m_window->GetFont() : this->font();
    auto *header =
        new CheckBoxHeader(Qt::Horizontal, QFontMetrics(font).height(), ui->tableRecords);
    ui->tableRecords->setHorizontalHeader(header);
    header->setHighlightSections(false);
    connect(header, &CheckBoxHeader::checkBoxClicked, this, &sdiEmbedded::toggleHeaderCheckbox);
    connect(ui->listObjects, &QListWidget::itemSelectionChanged, this,
            &sdiEmbedded::selectedObjChanged);
    connect(ui->tableRecords, &QTableWidget::itemSelectionChanged, this,
            &sdiEmbedded::selectedRecordChanged);
    connect(ui->tableRecords, &QTableWidget::itemClicked, this,
            &sdiEmbedded::tableRecordsItemClicked);

    for (const QString &id : m_gateways.smsGateways) {
        QFile help(smsGatewayTable::HelpResource(id));
        if (help.exists() && help.open(QIODevice::ReadOnly))
            m_help.insert(id, QString::fromUtf8(help.readAll()));
    }

    LoadObjects();
    readSplitters();
    connect(ui->btn_AddToBase, &QToolButton::clicked, this, &sdiEmbedded::btnAddToBaseClicked);
}

sdiEmbedded::~sdiEmbedded()
{
    delete ui;
}

void sdiEmbedded::translateUi()
{
    const QString add = Translator::Tr(QStringLiteral("Add to base"));
    ui->btn_AddToBase->setText(add);
    ui->btn_AddToBase->setToolTip(add);
    ui->tabs_Objects->setTabText(0, Translator::Tr(QStringLiteral("Embedded objects")));
    ui->tabs_Records->setTabText(0, Translator::Tr(QStringLiteral("Records")));
}

void sdiEmbedded::AdjustButtons()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->btn_AddToBase}, false, false);
}

void sdiEmbedded::LoadObjects()
{
    AdjustButtons();
    ui->listObjects->clear();
    ui->listObjects->addItems({m_icons, m_countries, m_smsGateways});
    ui->listObjects->item(0)->setSelected(true);
}

QString sdiEmbedded::selectedEntry() const
{
    const QList<QListWidgetItem *> selected = ui->listObjects->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// The table of an entry.

void sdiEmbedded::selectedObjChanged()
{
    const QString entry = selectedEntry();
    if (entry.isEmpty())
        return;
    QTableWidget *table = ui->tableRecords;
    const QSignalBlocker blocker(table);
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    const int rowHeight = embeddedRowHeight();
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->btn_AddToBase->setEnabled(false);
    ui->textBrowserComment->clear();
    ui->textBrowserComment->hide();

    const omObject *object = m_catalogue.objects.value(entry);
    if (!object)
        return;
    // The column of the check boxes; the header paints its select-all box there.
    addHeader(QString());
    bool built = false;
    if (entry == m_countries)
        built = buildCountries(object, rowHeight);
    else if (entry == m_smsGateways)
        built = buildGateways(object);
    else
        built = buildIcons(rowHeight);
    if (!built)
        return;
    addHeader(QString());
    table->setColumnWidth(table->columnCount() - 1, 1);
}

void sdiEmbedded::addHeader(const QString &text)
{
    const int column = ui->tableRecords->columnCount();
    ui->tableRecords->setColumnCount(column + 1);
    ui->tableRecords->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

bool sdiEmbedded::addFieldHeader(const omObject *object, const QString &key, const QString &text)
{
    const omField *field = omObject::FindFieldByPrefixedName(object, Translator::Tr(key));
    if (!field)
        return false;
    addHeader(text);
    QTableWidget *table = ui->tableRecords;
    table->horizontalHeaderItem(table->columnCount() - 1)->setData(Qt::UserRole, field->id);
    return true;
}

QTableWidgetItem *sdiEmbedded::checkItem(bool checked) const
{
    auto *item = new QTableWidgetItem();
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

bool sdiEmbedded::buildIcons(int rowHeight)
{
    QTableWidget *table = ui->tableRecords;
    addHeader(Translator::Tr(QStringLiteral("Icon")).left(1));
    addHeader(Translator::Tr(QStringLiteral("Name")));
    table->setIconSize(QSize(rowHeight, rowHeight));
    const int count = int(sizeof(EmbeddedIcons) / sizeof(EmbeddedIcons[0]));
    table->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const QString icon = QString::fromLatin1(EmbeddedIcons[row]);
        table->setItem(row, 0, checkItem(false));
        auto *picture = new QTableWidgetItem();
        picture->setData(Qt::DecorationRole,
                         QPixmap(QStringLiteral(":/emb/img/emb/icons/%1.png").arg(icon))
                             .scaledToWidth(rowHeight, Qt::SmoothTransformation));
        table->setItem(row, 1, picture);
        auto *name = new QTableWidgetItem(Translator::Tr(icon));
        name->setData(Qt::UserRole, icon);
        table->setItem(row, 2, name);
    }
    table->resizeColumnsToContents();
    return true;
}

bool sdiEmbedded::buildCountries(const omObject *object, int rowHeight)
{
    QTableWidget *table = ui->tableRecords;
    if (!addFieldHeader(object, QStringLiteral("Flag"),
                        Translator::Tr(QStringLiteral("Flag")).left(1)) ||
        !addFieldHeader(object, QStringLiteral("Name"), Translator::Tr(QStringLiteral("Name"))) ||
        !addFieldHeader(object, QStringLiteral("Code"), Translator::Tr(QStringLiteral("Code"))))
        return false;
    table->setIconSize(QSize(rowHeight, rowHeight));
    const int codes = int(sizeof(CountryCodes) / sizeof(CountryCodes[0]));
    const int count =
        std::min({int(m_catalogue.countries.size()), int(m_catalogue.countryTitles.size()), codes});
    table->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        table->setItem(row, 0, checkItem(false));
        auto *flag = new QTableWidgetItem();
        flag->setData(
            Qt::DecorationRole,
            QPixmap(
                QStringLiteral(":/emb/img/emb/countries/%1.png").arg(m_catalogue.countries.at(row)))
                .scaledToWidth(rowHeight, Qt::SmoothTransformation));
        table->setItem(row, 1, flag);
        table->setItem(row, 2, new QTableWidgetItem(m_catalogue.countryTitles.at(row)));
        table->setItem(row, 3, new QTableWidgetItem(QString::fromLatin1(CountryCodes[row])));
    }
    table->resizeColumnsToContents();
    table->sortItems(2, Qt::AscendingOrder);
    return true;
}

bool sdiEmbedded::buildGateways(const omObject *object)
{
    QTableWidget *table = ui->tableRecords;
    if (!addFieldHeader(object, QStringLiteral("Name"), Translator::Tr(QStringLiteral("Name"))) ||
        !addFieldHeader(object, QStringLiteral("Parameters"),
                        Translator::Tr(QStringLiteral("Parameters"))))
        return false;
    const QStringList &ids = m_gateways.smsGateways;
    table->setRowCount(ids.size());
    for (int row = 0; row < ids.size(); ++row) {
        table->setItem(row, 0, checkItem(row == 0));
        table->setItem(row, 1, new QTableWidgetItem(ids.at(row)));
        table->setItem(row, 2,
                       new QTableWidgetItem(m_gateways.smsGatewayTemplates.value(ids.at(row))));
    }
    ui->textBrowserComment->show();
    if (!ids.isEmpty()) {
        table->selectRow(0);
        table->setCurrentCell(0, 0, QItemSelectionModel::Current);
        ui->btn_AddToBase->setEnabled(true);
    }
    selectedRecordChanged();
    table->resizeColumnsToContents();
    return true;
}

void sdiEmbedded::selectedRecordChanged()
{
    ui->textBrowserComment->clear();
    if (selectedEntry() != m_smsGateways)
        return;
    const QTableWidgetItem *cell = ui->tableRecords->item(ui->tableRecords->currentRow(), 1);
    if (!cell)
        return;
    const QString id = cell->text();
    if (m_help.contains(id)) {
        ui->textBrowserComment->setHtml(m_help.value(id));
        return;
    }
    ui->textBrowserComment->setHtml(Translator::Tr(QStringLiteral("Processed parameters")) +
                                    QStringLiteral(":<br/><br/>") +
                                    m_gateways.AcceptedParams(id).join(QStringLiteral("<br/>")));
}

// Ticking.

bool sdiEmbedded::anyTicked() const
{
    for (int row = 0; row < ui->tableRecords->rowCount(); ++row) {
        const QTableWidgetItem *box = ui->tableRecords->item(row, 0);
        if (box && box->checkState() != Qt::Unchecked)
            return true;
    }
    return false;
}

void sdiEmbedded::tickAll(bool ticked)
{
    for (int row = 0; row < ui->tableRecords->rowCount(); ++row) {
        if (QTableWidgetItem *box = ui->tableRecords->item(row, 0))
            box->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void sdiEmbedded::tableRecordsItemClicked(QTableWidgetItem *item)
{
    if (item && item->column() == 0)
        ui->btn_AddToBase->setEnabled(anyTicked());
}

void sdiEmbedded::toggleHeaderCheckbox(bool checked)
{
    tickAll(checked);
    ui->btn_AddToBase->setEnabled(checked);
}

// Adding.

void sdiEmbedded::btnAddToBaseClicked()
{
    const QString entry = selectedEntry();
    if (entry == m_icons) {
        if (m_window->Question(Translator::Tr(QStringLiteral("Confirmation")),
                               Translator::Tr(QStringLiteral("Add selected icons to resources?")),
                               Translator::Tr(QStringLiteral("Yes")),
                               Translator::Tr(QStringLiteral("No")), true,
                               m_window->HostWidget()) != QMessageBox::Yes)
            return;
        QDir folder = m_window->Dir(m_window->CurrentProject(), true);
        if (m_window->CurrentProject().isEmpty())
            return;
        folder.mkdir(QStringLiteral("_resource"));
        if (!folder.cd(QStringLiteral("_resource")))
            return;
        QTableWidget *table = ui->tableRecords;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem *box = table->item(row, 0);
            const QTableWidgetItem *name = table->item(row, 2);
            if (!box || !name || box->checkState() == Qt::Unchecked)
                continue;
            const QString target = folder.filePath(name->text() + QStringLiteral(".png"));
            // A picture already there may be the user's own: it stays.
            if (!QFile::exists(target))
                resourceFiles::CopyReplacing(QStringLiteral(":/emb/img/emb/icons/%1.png")
                                                 .arg(name->data(Qt::UserRole).toString()),
                                             target);
        }
        tickAll(false);
        ui->btn_AddToBase->setEnabled(false);
        return;
    }
    if (entry != m_countries && entry != m_smsGateways)
        return;
    auto *dialog = new modalEmbeddedObj(m_window, entry, m_catalogue.objects);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &modalEmbeddedObj::AddObject, this, &sdiEmbedded::addEmbeddedObject);
    dialog->Open();
}

void sdiEmbedded::addEmbeddedObject(QString saveName)
{
    const QString entry = selectedEntry();
    QTableWidget *table = ui->tableRecords;
    // Column by column: the record value's column and the template field id of its header.
    QList<QPair<int, int>> columns;
    const auto headerId = [table](int column) {
        const QTableWidgetItem *header = table->horizontalHeaderItem(column);
        return header ? header->data(Qt::UserRole).toInt() : 0;
    };
    if (entry == m_countries)
        columns = {{2, headerId(1)}, {2, headerId(2)}, {3, headerId(3)}};
    else if (entry == m_smsGateways)
        columns = {{1, headerId(1)}, {2, headerId(2)}};
    else
        return;
    QList<QHash<int, QString>> records;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *box = table->item(row, 0);
        if (!box || box->checkState() == Qt::Unchecked)
            continue;
        QHash<int, QString> record;
        for (const auto &column : qAsConst(columns)) {
            const QTableWidgetItem *cell = table->item(row, column.first);
            record.insert(column.second, cell ? cell->text() : QString());
        }
        records << record;
    }
    emit AddEmbeddedObject(entry, saveName, records);
}

// Splitters.

void sdiEmbedded::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Measured once the style has given the tab its padding.
    ui->tabs_Objects->setMinimumWidth(std::max(ui->tabs_Objects->minimumWidth(),
                                               ui->tabs_Objects->tabBar()->sizeHint().width() + 4));
}

void sdiEmbedded::readSplitters()
{
    // The catalogue's pane never clips its tab or its entries.
    const int listWidth = ui->listObjects->sizeHintForColumn(0) +
                          2 * ui->listObjects->frameWidth() +
                          ui->listObjects->verticalScrollBar()->sizeHint().width();
    const QMargins margins = ui->vl_Objects->contentsMargins();
    ui->tabs_Objects->setMinimumWidth(std::max(listWidth, ui->btn_AddToBase->sizeHint().width()) +
                                      margins.left() + margins.right() + 4);
    for (QTabWidget *tabs : {ui->tabs_Objects, ui->tabs_Records}) {
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideNone);
    }
    bool recordsRestored = false;
    for (QSplitter *splitter : {ui->splitter, ui->splitterRecords}) {
        const QByteArray state =
            m_window ? m_window->GetSplitterState(embeddedSplitterKey(splitter)) : QByteArray();
        if (!state.isEmpty() && splitter->restoreState(state) && splitter == ui->splitterRecords)
            recordsRestored = true;
    }
    // The records' texts take more room than the help beside them.
    if (!recordsRestored) {
        ui->splitterRecords->setStretchFactor(0, 2);
        ui->splitterRecords->setStretchFactor(1, 1);
    }
    const QList<int> sizes = ui->splitter->sizes();
    if (sizes.size() == 2 && sizes.at(1) == 0 && sizes.at(0) > 0) {
        ui->splitter->setSizes({sizes.at(0), sizes.at(0)});
    } else {
        ui->splitter->setStretchFactor(0, 1);
        ui->splitter->setStretchFactor(1, 100);
    }
}

void sdiEmbedded::SaveSplitters()
{
    if (!m_window || m_window->CurrentProject().isEmpty())
        return;
    for (QSplitter *splitter : {ui->splitter, ui->splitterRecords})
        m_window->SaveSplitterState(embeddedSplitterKey(splitter), splitter->saveState());
}
