#include "runtime/arealistbase.h"

#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omhintfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "runtime/listanswer.h"
#include "runtime/listmodel.h"
#include "runtime/listpaint.h"
#include "runtime/listrequest.h"
#include "runtime/listtotals.h"
#include "runtime/modaldocuments.h"
#include "ui_arealistbase.h"
#include "widgets/hintwidget.h"
#include "widgets/modalnetworkjournal.h"
#include "widgets/paintdelegate.h"
#include "widgets/smartcontextmenu.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace {
constexpr int DefaultRowHeight = 36;
constexpr int LongTextLimit = 1000;

int rowHeight()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    return useful && useful->ControlHeight() > 0 ? useful->ControlHeight() : DefaultRowHeight;
}

bool isImageSwitch(const omField *field)
{
    const auto *radio = dynamic_cast<const omRadioField *>(field);
    return radio && radio->style == Enums2::RS_Images;
}

QString suffixOf(const omField *field)
{
    return listTotals::Suffix(field);
}
} // namespace

areaListBase::areaListBase(windowHost *host, const omObject *object, QWidget *parent)
    : QWidget(parent), ui(new Ui_areaListBase), m_host(host), m_object(object),
      m_model(new listModel(this)), m_paging(host ? host->PageSize() : listPaging::DefaultPageSize),
      m_sort([host](int id) { return host ? host->FindObj(id) : nullptr; }),
      m_hint(new hintWidget(
          usefulFunctions::s_pInstance ? usefulFunctions::s_pInstance->BgColor() : QString(), this))
{
    setUp(nullptr);
}

areaListBase::areaListBase(windowHost *host, const omObject *object, const QList<int> &fieldIds,
                           QWidget *parent)
    : QWidget(parent), ui(new Ui_areaListBase), m_host(host), m_object(object),
      m_model(new listModel(this)), m_paging(host ? host->PageSize() : listPaging::DefaultPageSize),
      m_sort([host](int id) { return host ? host->FindObj(id) : nullptr; }),
      m_hint(new hintWidget(
          usefulFunctions::s_pInstance ? usefulFunctions::s_pInstance->BgColor() : QString(), this))
{
    setUp(&fieldIds);
}

void areaListBase::setUp(const QList<int> *fieldIds)
{
    windowHost *host = m_host;
    const omObject *object = m_object;
    ui->setupUi(this);
    objId = object ? object->id : -1;
    if (object)
        ui->tab_List->setTabText(0, object->name);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        ui->tab_List->setIconSize(useful->IconSize());

    QTableView *table = ui->tbl_List;
    table->setModel(m_model);
    table->setItemDelegate(new PaintDelegate(table));
    table->verticalHeader()->setDefaultSectionSize(rowHeight());
    table->verticalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setSectionsClickable(true);

    ui->btn_Refresh->setText(Translator::Tr(QStringLiteral("Refresh")));
    ui->btn_Journal->setText(Translator::Tr(QStringLiteral("Journal")));
    ui->btn_Prev->setText(Translator::Tr(QStringLiteral("Backward")));
    ui->btn_Next->setText(Translator::Tr(QStringLiteral("Forward")));
    ui->btn_Journal->setIcon(QIcon(QStringLiteral(":/tool/img/tool/journal.png")));
    ui->btn_Prev->setIcon(QIcon(QStringLiteral(":/tool/img/tool/left.png")));
    ui->btn_Next->setIcon(QIcon(QStringLiteral(":/tool/img/tool/right.png")));
    ui->btn_Refresh->hide();
    ui->btn_Journal->hide();
    ui->btn_Prev->hide();
    ui->btn_Next->hide();
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->AdjustButtons({ui->btn_Refresh, ui->btn_Journal}, true, false);
        useful->AdjustButtons({ui->btn_Prev, ui->btn_Next}, true, false);
    }
    ui->modalTop->hide();

    buildColumns(fieldIds);
    InitPaintFields();

    // A list without record columns may still list the project's objects and forms.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &areaListBase::listSelectionChanged);
    if (colFieldIds.isEmpty()) {
        ui->btn_Next->setEnabled(false);
        return;
    }
    connect(table, &QTableView::doubleClicked, this, &areaListBase::listDoubleClicked);
    connect(table, &QTableView::customContextMenuRequested, this, &areaListBase::listContextMenu);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &areaListBase::headerClicked);
    connect(ui->btn_Prev, &QToolButton::clicked, this, &areaListBase::gotoPreviousPage);
    connect(ui->btn_Next, &QToolButton::clicked, this, &areaListBase::gotoNextPage);
    connect(ui->btn_Refresh, &QToolButton::clicked, this, &areaListBase::btnRefreshClicked);
    connect(ui->btn_Journal, &QToolButton::clicked, this, &areaListBase::btnJournalClicked);
    ui->btn_Prev->setShortcut(QKeySequence(Qt::Key_PageUp));
    ui->btn_Next->setShortcut(QKeySequence(Qt::Key_PageDown));
    ui->btn_Refresh->setShortcut(QKeySequence(Qt::Key_F5));
    table->installEventFilter(this);
    if (m_hasHints) {
        table->viewport()->installEventFilter(this);
        connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &areaListBase::addHintButtons);
    }
    if (QObject *eater = host ? host->GetListEventFilter() : nullptr) {
        table->installEventFilter(eater);
        table->viewport()->installEventFilter(eater);
    }
}

areaListBase::~areaListBase()
{
    delete m_documentsDialog;
    delete ui;
}

QToolButton *areaListBase::addDocumentsButton(const omForm *form)
{
    m_documentsForm = form;
    m_documentsId = form ? form->id : objId;
    m_documents = addTopButton(QStringLiteral("btn_Documents"), QStringLiteral("Documents"),
                               QStringLiteral(":/tool/img/tool/letter.png"));
    m_documents->hide();
    connect(m_documents, &QToolButton::clicked, this, &areaListBase::btnDocumentsClicked);
    return m_documents;
}

modalDocuments *areaListBase::DocumentsDialog() const
{
    return m_documentsDialog;
}

void areaListBase::ShowDocumentsButton(bool show)
{
    if (m_documents)
        m_documents->setVisible(show);
}

void areaListBase::documentsDialogMade(modalDocuments *) {}

QString areaListBase::documentsSubFolder() const
{
    return QString();
}

void areaListBase::documentsNotMadeHere()
{
    if (!m_host)
        return;
    QWidget *over = m_documentsDialog && m_documentsDialog->isVisible()
                        ? static_cast<QWidget *>(m_documentsDialog)
                        : this;
    m_host->msgBox(Translator::Tr(QStringLiteral("Documents are not made from this window.")),
                   Enums::MT_Info, over);
}

void areaListBase::btnDocumentsClicked()
{
    if (!m_host || !m_object)
        return;
    if (!m_documentsDialog) {
        m_documentsDialog = new modalDocuments(m_host, m_object, m_documentsForm);
        documentsDialogMade(m_documentsDialog);
    }
    modalDocuments *dialog = m_documentsDialog;
    dialog->subDir = documentsSubFolder();
    dialog->AdjustSize();
    if (m_host->WorkLocal(false)) {
        dialog->ShowLocalTemplates();
    } else if (m_templatesReceived) {
        dialog->ShowRemoteTemplates();
    } else {
        dialog->WaitRemoteTemplates();
        emit RequestData(Enums::RC_Templates, QByteArray::number(m_documentsId));
    }
    m_host->RegisterDialog(dialog);
    dialog->Open();
}

void areaListBase::ProcessTemplatesList(const QByteArray &answer)
{
    m_templatesReceived = true;
    m_templates = answer;
    if (m_documentsDialog)
        m_documentsDialog->HandleAnswer(answer);
}

void areaListBase::RequestFailed()
{
    if (m_documentsDialog)
        m_documentsDialog->RequestFailed();
}

void areaListBase::buildColumns(const QList<int> *fieldIds)
{
    if (!m_object)
        return;
    QStringList headers;
    QVector<int> alignments;
    QHash<int, QString> tips;
    QList<omField *> candidates;
    if (fieldIds) {
        for (int id : *fieldIds) {
            if (omField *field = omObject::FindField(m_object, id))
                candidates << field;
        }
    } else {
        candidates = m_object->fields;
    }
    for (omField *field : qAsConst(candidates)) {
        const auto type = Enums::FieldType(field->type);
        if (!omField::CanBeInList(type))
            continue;
        const auto *text = dynamic_cast<const omStringField *>(field);
        if (text && text->subtype == Enums::ST_Password)
            continue;
        if (type == Enums::FT_Hint) {
            m_hasHints = true;
            m_listFields << field;
            headers << field->name;
            alignments << int(Qt::AlignCenter);
            continue;
        }
        omField *shown = field;
        if (type == Enums::FT_FieldLink) {
            shown = m_host ? m_host->GetFLinkInnerField(m_object, field) : nullptr;
            if (!shown)
                continue;
        }
        const QString request =
            m_host ? m_host->GetFieldRequest(const_cast<omObject *>(m_object), field, QString())
                   : QString();
        // A link to a missing object has no column to read.
        if (request.isEmpty())
            continue;
        if (!fieldIds && field->display != Enums::FD_ListAndTab) {
            otherFieldIds << field->id;
            otherRequests << request;
            continue;
        }
        const QString suffix = suffixOf(shown);
        headers << (suffix.isEmpty() ? field->name
                                     : QStringLiteral("%1\n%2").arg(field->name, suffix));
        alignments << (m_host ? m_host->GetFieldAlignment(m_object, field)
                              : int(Qt::AlignLeft | Qt::AlignVCenter));
        m_listFields << field;
        colFieldIds << field->id;
        colRequests << request;
    }

    for (int column = 0; column < m_listFields.size(); ++column) {
        omField *field = m_listFields.at(column);
        bool picture = false;
        if (const auto *text = dynamic_cast<const omStringField *>(field)) {
            if (text->columnWidth > 0)
                m_widths.insert(column, text->columnWidth);
        } else if (const auto *link = dynamic_cast<const omObjLinkField *>(field)) {
            omObject *linked = m_host ? m_host->FindObj(link->objectId) : nullptr;
            omField *first = omObject::GetFirstField(linked);
            if (const auto *text = dynamic_cast<const omStringField *>(first)) {
                if (text->columnWidth > 0)
                    m_widths.insert(column, text->columnWidth);
            }
            picture = isImageSwitch(first);
        } else if (field->type == Enums::FT_Switch) {
            picture = isImageSwitch(field);
        } else if (field->type == Enums::FT_FieldLink) {
            picture = isImageSwitch(m_host ? m_host->GetFLinkInnerField(m_object, field) : nullptr);
        }
        if (!picture)
            continue;
        m_pictureColumns.insert(column);
        if (headers.at(column).size() > 2)
            headers[column] = headers.at(column).left(1);
        tips.insert(column, field->name);
    }
    m_model->SetColumns(headers, alignments, m_pictureColumns);
    for (auto it = tips.cbegin(); it != tips.cend(); ++it)
        m_model->SetHeaderToolTip(it.key(), it.value());
    ui->tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tbl_List->setColumnWidth(m_listFields.size(), 1);
}

void areaListBase::InitPaintFields()
{
    m_paint = MakeListPaint(m_object, m_host, paintFieldOperands);
    extraRequests = m_paint->ExtraRequests();
}

QString areaListBase::GetPagingStr()
{
    if (m_host)
        m_paging.SetPageSize(m_host->PageSize());
    return m_paging.GetPagingStr();
}

QString areaListBase::GetSortStr() const
{
    return m_sort.GetSortStr(m_object);
}

void areaListBase::ClearPaging()
{
    m_paging.Clear();
}

void areaListBase::FillData(const QString &part, int rIdToSel, int fallbackRecId,
                            bool warnOnNavFail)
{
    const listAnswer answer = listAnswer::Parse(part, QStringLiteral("L"), acceptTotals);
    if (!answer.valid)
        return;
    setPageCounts(answer.total, answer.filtered, answer.page);

    const int keys = m_paint ? m_paint->KeyCount() : 0;
    const int expected = 1 + colFieldIds.size() + keys + trailingCells;
    QVector<listModel::Row> rows;
    rows.reserve(answer.rows.size());
    for (const QString &rowText : answer.rows) {
        listModel::Row row;
        const QStringList cells = listAnswer::Cells(rowText);
        if (cells.size() != expected) {
            rows << row;
            continue;
        }
        row.complete = true;
        row.recId = cells.at(0).toInt();
        row.texts.reserve(m_listFields.size());
        int next = 1;
        for (omField *field : qAsConst(m_listFields)) {
            if (field->type == Enums::FT_Hint) {
                row.texts << QString();
                continue;
            }
            QString text = m_host ? m_host->GetFormattedValueForField(cells.at(next), m_object,
                                                                      field, true, false)
                                  : cells.at(next);
            ++next;
            if ((field->type == Enums::FT_Text || field->type == Enums::FT_Executable) &&
                text.contains(QLatin1Char('\n'))) {
                text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
                text.truncate(LongTextLimit);
            }
            row.texts << text;
        }
        if (keys > 0) {
            QStringList values;
            for (int key = 0; key < keys; ++key) {
                const QString value = cells.at(next + key);
                values << (m_host ? m_host->GetFormattedValueForField(
                                        value, m_object, m_paint->KeyField(key), false, false)
                                  : value);
            }
            // Each row is coloured from its own values, so a broken row above cannot shift
            // the colours of the rows below it.
            row.colour = m_paint->RowColour(values);
        }
        row.extra = cells.mid(next + keys);
        rows << row;
    }
    showPage(rows, rIdToSel, fallbackRecId, warnOnNavFail);
    totalsRead(answer.totals);
}

void areaListBase::setPageCounts(int total, int filtered, int page)
{
    listFilled = false;
    const bool network = m_host && !m_host->WorkLocal(false);
    ui->btn_Refresh->setVisible(network);
    ui->btn_Journal->setVisible(network);
    m_paging.SetCounts(total, filtered, page);
    recordCount = total;
}

void areaListBase::showPage(const QVector<listModel::Row> &rows, int rIdToSel, int fallbackRecId,
                            bool warnOnNavFail)
{
    QTableView *table = ui->tbl_List;
    m_filling = true;
    table->setUpdatesEnabled(false);
    // Hidden, the Hint buttons of the new rows are made without being shown one by one.
    table->hide();
    table->clearSelection();
    m_model->SetRows(rows, m_pictureColumns.isEmpty() ? QHash<QString, QPixmap>()
                                                      : loadPictures(rowHeight()));
    addHintButtons();
    // Sized once shown: a shown table measures only the rows in view.
    table->show();
    table->resizeColumnsToContents();
    PaintDelegate::CapColumnWidths(table);
    for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it)
        table->setColumnWidth(it.key(), it.value());
    table->setColumnWidth(m_model->columnCount() - 1, 1);
    updatePaging();
    rowsChanged(m_model->rowCount() > 0);
    // Templates made or deleted in the designer show with the next page.
    if (m_documents && m_host)
        m_documents->setVisible(m_host->GetOFTemplates().contains(m_documentsId));

    int row = m_model->RowOf(rIdToSel);
    const bool missed = rIdToSel != -1 && row < 0;
    if (row < 0)
        row = m_model->RowOf(fallbackRecId);
    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    selectRow(row);
    table->setUpdatesEnabled(true);
    m_filling = false;
    listFilled = true;
    if (missed && warnOnNavFail && m_host)
        m_host->msgBox(Translator::Tr(QStringLiteral("Record is out of filter range.")),
                       Enums::MT_Warning, this);
    if (signalOnFill)
        emit SelRecordChanged(recId, prevRecId, false);
}

void areaListBase::selectRow(int row)
{
    QTableView *table = ui->tbl_List;
    if (row < 0 || row >= m_model->rowCount()) {
        recId = -1;
        prevRecId = -1;
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    table->scrollTo(index);
    recId = m_model->RecId(row);
    prevRecId = m_model->RecId(row - 1);
}

void areaListBase::addHintButtons()
{
    if (!m_hasHints || m_model->rowCount() == 0)
        return;
    QTableView *table = ui->tbl_List;
    // A page of hundreds of rows shows a few dozen: buttons are made for the rows in view, and
    // for more as they scroll or the table grows. Unshown, the list makes them all.
    int first = 0;
    int last = m_model->rowCount() - 1;
    if (isVisible()) {
        const QHeaderView *rows = table->verticalHeader();
        first = qMax(0, rows->visualIndexAt(0));
        const int bottom = rows->visualIndexAt(table->viewport()->height());
        if (bottom >= 0)
            last = bottom;
    }
    for (int column = 0; column < m_listFields.size(); ++column) {
        const auto *hint = dynamic_cast<const omHintField *>(m_listFields.at(column));
        if (!hint)
            continue;
        for (int row = first; row <= last; ++row) {
            const int id = m_model->RecId(row);
            if (!m_model->RowAt(row).complete || table->indexWidget(m_model->index(row, column)))
                continue;
            auto *button = new QPushButton(table);
            button->setAccessibleName(QStringLiteral("hint"));
            button->setObjectName(QStringLiteral("btn_%1_%2").arg(hint->id).arg(id));
            button->setFocusPolicy(Qt::NoFocus);
            button->setEnabled(!hint->formula.isEmpty());
            connect(button, &QPushButton::pressed, this, &areaListBase::btnHintClicked);
            table->setIndexWidget(m_model->index(row, column), button);
        }
    }
}

QHash<QString, QPixmap> areaListBase::loadPictures(int height) const
{
    QHash<QString, QPixmap> pictures;
    if (!m_host || m_host->CurrentProject().isEmpty())
        return pictures;
    QDir folder = m_host->Dir(m_host->CurrentProject(), false);
    if (!folder.cd(Str::dirResource()))
        return pictures;
    const int width = int(0.9 * height);
    const QStringList files = folder.entryList(
        {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files);
    for (const QString &file : files) {
        QString key = QFileInfo(file).completeBaseName().toLower();
        if (key.startsWith(QLatin1Char('~')))
            key.remove(0, 1);
        if (pictures.contains(key))
            continue;
        QPixmap picture(folder.filePath(file));
        if (!picture.isNull())
            picture = picture.scaledToWidth(qMax(1, width), Qt::SmoothTransformation);
        pictures.insert(key, picture);
    }
    return pictures;
}

void areaListBase::Clear()
{
    m_filling = true;
    m_model->Clear();
    recId = -1;
    updatePaging();
    rowsChanged(false);
    m_filling = false;
}

bool areaListBase::IsEmpty() const
{
    return m_model->rowCount() == 0;
}

QString areaListBase::GetFirstFidValue() const
{
    const int row = ui->tbl_List->currentIndex().row();
    if (row < 0)
        return QString();
    for (int column = 0; column < m_listFields.size(); ++column) {
        const QString text = m_model->index(row, column).data(Qt::DisplayRole).toString();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

int areaListBase::GetCurrentRecId() const
{
    const QModelIndexList rows = ui->tbl_List->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : m_model->RecId(rows.first().row());
}

QString areaListBase::GetCurrentDisplayName() const
{
    const QModelIndexList rows = ui->tbl_List->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data(Qt::DisplayRole).toString();
}

void areaListBase::SelectFirst()
{
    if (m_model->rowCount() > 0)
        selectRow(0);
}

QList<int> areaListBase::PageRecIds() const
{
    QList<int> ids;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->RowAt(row).complete)
            ids << m_model->RecId(row);
    }
    return ids;
}

void areaListBase::ActivateUpdateButton(bool on)
{
    ui->btn_Refresh->setEnabled(on);
    ui->btn_Journal->setEnabled(on);
}

void areaListBase::EnableNavigation(bool on)
{
    ui->tbl_List->setEnabled(on);
}

void areaListBase::AddFilterTab(QWidget *panel)
{
    if (!panel)
        return;
    ui->tab_List->addTab(panel, QIcon(QStringLiteral(":/tool/img/tool/search.png")),
                         Translator::Tr(QStringLiteral("Filter")));
    // Filter panels of objects apply with a flag, those of forms without.
    if (panel->metaObject()->indexOfSignal("ApplyClicked(bool)") >= 0)
        connect(panel, SIGNAL(ApplyClicked(bool)), this, SLOT(activateFirstTab()));
    else if (panel->metaObject()->indexOfSignal("ApplyClicked()") >= 0)
        connect(panel, SIGNAL(ApplyClicked()), this, SLOT(activateFirstTab()));
}

void areaListBase::activateFirstTab()
{
    ui->tab_List->setCurrentIndex(0);
}

void areaListBase::HandleAnswer(int code, const QString &text)
{
    if (code != Enums::RC_FieldHint)
        return;
    if (m_host)
        m_host->HideProgress();
    if (!text.isEmpty())
        m_hint->Show(text, m_hintAnchor, false);
}

QTableView *areaListBase::Table() const
{
    return ui->tbl_List;
}

QToolButton *areaListBase::addTopButton(const QString &name, const QString &text,
                                        const QString &icon)
{
    auto *button = new QToolButton(ui->modalTop);
    button->setObjectName(name);
    button->setText(Translator::Tr(text));
    button->setAccessibleName(QStringLiteral("menu"));
    button->setFocusPolicy(Qt::NoFocus);
    if (!icon.isEmpty()) {
        button->setIcon(QIcon(icon));
        button->setProperty("iconSource", icon);
    }
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui->hl_ControlButtonsList->addWidget(button);
    m_topButtons << button;
    ui->modalTop->show();
    return button;
}

QToolButton *areaListBase::addCreateButton()
{
    QToolButton *button = addTopButton(QStringLiteral("btn_Create"), QStringLiteral("Create"),
                                       QStringLiteral(":/tool/img/tool/add.png"));
    button->setShortcut(QKeySequence(Qt::Key_Insert));
    return button;
}

QToolButton *areaListBase::addEditButton()
{
    QToolButton *button = addTopButton(QStringLiteral("btn_Edit"), QStringLiteral("Edit"),
                                       QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    button->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
    return button;
}

QToolButton *areaListBase::addCopyButton()
{
    return addTopButton(QStringLiteral("btn_Copy"), QStringLiteral("Copy"),
                        QStringLiteral(":/ctrl/img/ctrl/copy.png"));
}

void areaListBase::finishTopButtons()
{
    ui->hl_ControlButtonsList->addStretch(1);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons(m_topButtons, false, false);
}

int areaListBase::columnOfField(int fieldId) const
{
    for (int column = 0; column < m_listFields.size(); ++column) {
        if (m_listFields.at(column)->id == fieldId)
            return column;
    }
    return -1;
}

smartContextMenu *areaListBase::ensureContextMenu()
{
    if (!m_menu)
        m_menu = new smartContextMenu(this);
    return m_menu;
}

void areaListBase::totalsRead(const QString &) {}

bool areaListBase::addGotoAction(int fieldId, int targetId, int extraCell)
{
    QString name;
    if (const omForm *form = m_host ? m_host->FindForm(targetId) : nullptr)
        name = form->name;
    else if (const omObject *target = m_host ? m_host->FindObj(targetId) : nullptr)
        name = target->name;
    else
        return false;
    auto *action = new QAction(QIcon(QStringLiteral(":/tool/img/tool/right.png")), name, this);
    action->setObjectName(QStringLiteral("goto_%1").arg(fieldId));
    connect(action, &QAction::triggered, this, [this, targetId, extraCell] {
        const int row = ui->tbl_List->currentIndex().row();
        if (row < 0 || row >= m_model->rowCount())
            return;
        bool ok = false;
        const int linked = m_model->RowAt(row).extra.value(extraCell).toInt(&ok);
        if (ok && linked > 0)
            emit Goto(targetId, linked);
    });
    ensureContextMenu()->addAction(action);
    return true;
}

void areaListBase::addDeleteAction()
{
    ensureContextMenu();
    auto *action =
        new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                    Translator::Tr(QStringLiteral("Delete")) + QStringLiteral(" ?"), m_menu);
    action->setObjectName(QStringLiteral("actionDelete"));
    action->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(action, &QAction::triggered, this, [this] { deleteOne(!m_menu->IsShift()); });
    m_menu->addAction(action);
    m_menu->SetActionDel(action);
}

void areaListBase::deleteOne(bool) {}

void areaListBase::rowsChanged(bool) {}

void areaListBase::setCheckable(bool on)
{
    m_model->SetCheckable(on);
}

bool areaListBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tbl_List->viewport()) {
        // Grown, the table shows rows that may have no Hint button yet.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            addHintButtons();
        return false;
    }
    if (watched != ui->tbl_List)
        return QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool pageKey = key->modifiers() == Qt::NoModifier &&
                         (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp);
    if (event->type() == QEvent::ShortcutOverride) {
        // Over the table the page keys turn the page at once rather than through the paging
        // buttons' shortcuts, which click a moment later.
        if (pageKey)
            event->accept();
        return pageKey;
    }
    if (key->key() == Qt::Key_Shift && m_menu && !key->isAutoRepeat())
        m_menu->SetShift(event->type() == QEvent::KeyPress);
    // The table would move its current row a screen; in a list the keys turn the page.
    if (event->type() == QEvent::KeyPress && pageKey) {
        if (key->key() == Qt::Key_PageDown)
            gotoNextPage();
        else
            gotoPreviousPage();
        return true;
    }
    if (event->type() == QEvent::KeyPress && (key->modifiers() & Qt::ControlModifier) &&
        (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
        // The host's splitter keys: the table must not move its cell, the parents get them.
        key->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyRelease)
        DeleteKey(key);
    return false;
}

bool areaListBase::DeleteKey(const QKeyEvent *key)
{
    // Only a list that offers deletion deletes: a menu of go-to actions alone does not.
    if (key->key() != Qt::Key_Delete || key->isAutoRepeat() || !m_menu || !m_menu->ActionDel() ||
        recId == -1)
        return false;
    deleteOne(!(key->modifiers() & Qt::ShiftModifier));
    return true;
}

void areaListBase::listSelectionChanged()
{
    const QModelIndexList rows = ui->tbl_List->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        recId = -1;
        return;
    }
    const int row = rows.first().row();
    recId = m_model->RecId(row);
    if (recId == -1 || m_filling)
        return;
    prevRecId = m_model->RecId(row - 1);
    emit SelRecordChanged(recId, prevRecId, true);
}

void areaListBase::showWideTextTips()
{
    m_model->SetWidthTips(m_widths, ui->tbl_List->font());
}

void areaListBase::listDoubleClicked(const QModelIndex &index)
{
    const int id = m_model->RecId(index.row());
    if (id == -1 || !doubleClickOpens)
        return;
    recId = id;
    emit DoubleClick(id);
}

void areaListBase::listContextMenu(const QPoint &pos)
{
    if (!m_menu || m_menu->actions().isEmpty())
        return;
    const QModelIndex index = ui->tbl_List->indexAt(pos);
    if (!index.isValid() || m_model->RecId(index.row()) == -1)
        return;
    m_menu->popup(ui->tbl_List->viewport()->mapToGlobal(pos));
}

void areaListBase::updatePaging()
{
    if (!m_countHidden)
        ui->labelRecCount->setText(Translator::Tr(QStringLiteral("%1 of %2"))
                                       .arg(m_model->rowCount())
                                       .arg(m_paging.Total()));
    m_updating = true;
    ui->btn_Prev->setEnabled(m_paging.HasPrevious());
    ui->btn_Next->setEnabled(m_paging.HasNext());
    const bool paged = m_paging.PagesTotal() > 1;
    ui->btn_Prev->setVisible(paged);
    ui->btn_Next->setVisible(paged);
    m_updating = false;
}

void areaListBase::gotoNextPage()
{
    if (!m_paging.HasNext())
        return;
    m_paging.Next();
    pageChanged();
}

void areaListBase::gotoPreviousPage()
{
    if (!m_paging.HasPrevious())
        return;
    m_paging.Previous();
    pageChanged();
}

void areaListBase::pageChanged()
{
    if (m_updating)
        return;
    ui->btn_Prev->setEnabled(m_paging.HasPrevious());
    ui->btn_Next->setEnabled(m_paging.Page() < m_paging.PagesTotal());
    emit PageChanged();
}

void areaListBase::btnRefreshClicked()
{
    ActivateUpdateButton(false);
    emit RefreshData(recId);
}

void areaListBase::btnJournalClicked()
{
    if (!m_host)
        return;
    auto *dialog = new modalNetworkJournal(m_host->Journal(), m_host);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_host->RegisterDialog(dialog);
    dialog->Open();
}

void areaListBase::btnHintClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    m_hintAnchor = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    const QStringList parts = button->objectName().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return;
    if (m_host)
        m_host->ShowProgress(false, false, false);
    emit RequestData(
        Enums::RC_FieldHint,
        listRequest::HintRequest(objId, parts.at(1).toInt(), parts.at(2).toInt()).toUtf8());
}

void areaListBase::headerClicked(int section)
{
    omField *field = m_listFields.value(section);
    if (!field || !m_sort.Click(m_object, field->id))
        return;
    QHeaderView *header = ui->tbl_List->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(section,
                             m_sort.ClickedAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    emit RefreshData(recId);
}
