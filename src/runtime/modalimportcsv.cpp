#include "runtime/modalimportcsv.h"

#include "core/str.h"
#include "core/translator.h"
#include "engine/csvpreview.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "ui_modalimportcsv.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QTextCodec>

namespace {
// The encodings offered after UTF-8, by interface language.
QStringList encodingsFor(const QString &language)
{
    if (language == QLatin1String("en"))
        return {QStringLiteral("ASCII 8"),    QStringLiteral("CP437"),
                QStringLiteral("CP850"),      QStringLiteral("CP860"),
                QStringLiteral("CP1252"),     QStringLiteral("ISO-8859-1"),
                QStringLiteral("ISO-8859-15")};
    if (language == QLatin1String("lt"))
        return {QStringLiteral("CP1257"), QStringLiteral("ISO-8859-4"),
                QStringLiteral("ISO-8859-13")};
    return {QStringLiteral("CP866"), QStringLiteral("ISO-8859-5"), QStringLiteral("KOI8-R"),
            QStringLiteral("KOI8-U"), QStringLiteral("Windows-1251")};
}
} // namespace

modalImportCsv::modalImportCsv(windowHost *window, const omObject *object)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui_modalImportCsv),
      m_object(object)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("modalImportCsv"));
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    layout()->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(Translator::Tr(QStringLiteral("Data import")) + QStringLiteral(": ") +
                   object->name);
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Data import")));
    ui->label_FileEncoding->setText(Translator::Tr(QStringLiteral("Encoding")));
    ui->label_Action->setText(Translator::Tr(QStringLiteral("Action")));
    ui->label_ReplaceDupl->setText(
        Translator::Tr(QStringLiteral("Records with duplicate first field")));
    ui->radio_Skip->setText(Translator::Tr(QStringLiteral("skip")));
    ui->radio_Replace->setText(Translator::Tr(QStringLiteral("replace")));
    ui->radio_DontCheck->setText(Translator::Tr(QStringLiteral("don't check")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Import")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Ok->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/ok.png"));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->ctrl_Cancel->setProperty("iconSource", QStringLiteral(":/tool/img/tool/cancel.png"));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        ui->tabWidget->setIconSize(useful->IconSize());
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);
    }
    ui->tbl_Preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    ui->label_File->installEventFilter(this);
}

modalImportCsv::~modalImportCsv()
{
    delete ui;
}

void modalImportCsv::ProcessFile(const QString &path)
{
    m_path = path;
    ui->label_File->setToolTip(QDir::toNativeSeparators(path));
    showPath();
    const Translator *translator = Translator::instance();
    {
        const QSignalBlocker quiet(ui->boxEncoding);
        ui->boxEncoding->clear();
        ui->boxEncoding->addItem(QStringLiteral("UTF-8"));
        ui->boxEncoding->addItems(
            encodingsFor(translator ? translator->CurrentLanguage() : QStringLiteral("en")));
        ui->boxEncoding->setCurrentIndex(0);
    }
    m_codec = ui->boxEncoding->currentText().toUtf8();
    // Connected once, however often a file is taken.
    connect(ui->boxEncoding, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalImportCsv::encodingChanged, Qt::UniqueConnection);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalImportCsv::importClicked,
            Qt::UniqueConnection);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject, Qt::UniqueConnection);
    applyCodec();
}

bool modalImportCsv::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_File && event->type() == QEvent::Resize)
        showPath();
    return sizeSavingDialog::eventFilter(watched, event);
}

void modalImportCsv::showPath()
{
    QLabel *label = ui->label_File;
    label->setText(label->fontMetrics().elidedText(label->toolTip(), Qt::ElideMiddle,
                                                   label->contentsRect().width()));
}

void modalImportCsv::encodingChanged()
{
    m_codec = ui->boxEncoding->currentText().toUtf8();
    applyCodec();
}

void modalImportCsv::applyCodec()
{
    if (!QTextCodec::codecForName(m_codec)) {
        ui->tbl_Preview->setRowCount(0);
        ui->ctrl_Ok->setEnabled(false);
        return;
    }
    loadTable();
}

void modalImportCsv::loadTable()
{
    QTableWidget *table = ui->tbl_Preview;
    table->setUpdatesEnabled(false);
    // Repainting comes back on every way out.
    struct repaint
    {
        QTableWidget *table;
        ~repaint() { table->setUpdatesEnabled(true); }
    } const restore{table};
    table->verticalHeader()->setMinimumSectionSize(1);
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        table->verticalHeader()->setDefaultSectionSize(useful->ControlHeight());
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    m_header.clear();
    m_columnFields.clear();
    m_columnFieldIds.clear();

    const QString separator = mainWindow ? mainWindow->CsvSeparator() : QString();
    const csvPreview preview = csvPreview::Load(
        m_path, m_codec, separator.isEmpty() ? Str::Semicolon().at(0) : separator.at(0), m_object);
    if (preview.outcome == csvPreview::Unopened) {
        // Nothing to import from a file that cannot be read.
        ui->ctrl_Ok->setEnabled(false);
        if (mainWindow)
            mainWindow->msgBox(Translator::Tr(QStringLiteral("Unable to open file")) +
                                   Str::Space() + m_path,
                               Enums::MT_Error, this);
        return;
    }
    if (preview.outcome == csvPreview::NoCodec)
        return;

    // A column for every header cell, so that a cell stands under the name it belongs to.
    table->setColumnCount(preview.header.size());
    for (int column = 0; column < preview.header.size(); ++column) {
        const QString &name = preview.header.at(column);
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(name));
        if (!name.isEmpty() && !m_header.contains(name))
            m_header << name;
    }
    for (auto i = preview.fields.cbegin(); i != preview.fields.cend(); ++i) {
        m_columnFields.insert(i.key(), i.value());
        m_columnFieldIds.insert(i.key(), i.value()->id);
    }
    ui->ctrl_Ok->setEnabled(!m_columnFields.isEmpty());
    if (m_columnFields.isEmpty() || !preview.repeats.isEmpty())
        return;

    table->setRowCount(preview.records.size() + (preview.more ? 1 : 0));
    for (int row = 0; row < preview.records.size(); ++row)
        fillTableRow(row, preview.records.at(row));
    if (preview.more) {
        QStringList more;
        for (int column = 0; column < preview.header.size(); ++column)
            more << QStringLiteral("...");
        fillTableRow(preview.records.size(), more);
    }
    for (int column = 0; column < preview.header.size(); ++column)
        table->setColumnHidden(column, !m_columnFields.contains(column));
    // A narrow last column takes what the header would stretch.
    const int last = table->columnCount();
    table->setColumnCount(last + 1);
    table->setHorizontalHeaderItem(last, new QTableWidgetItem(QString()));
    table->resizeRowsToContents();
    table->resizeColumnsToContents();
    table->horizontalHeader()->setSectionResizeMode(last, QHeaderView::Fixed);
    table->setColumnWidth(last, 1);

    const bool valid = preview.outcome != csvPreview::Invalid;
    ui->ctrl_Ok->setEnabled(valid);
    if (!valid && mainWindow) {
        table->setUpdatesEnabled(true);
        mainWindow->msgBox(
            Translator::Tr(QStringLiteral("Invalid CSV file (line %1)")).arg(preview.invalidLine),
            Enums::MT_Error);
    }
}

void modalImportCsv::fillTableRow(int row, const QStringList &cells)
{
    bool lines = false;
    for (const QString &cell : cells)
        lines = lines || cell.contains(QLatin1Char('\n'));
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells.at(column));
        if (lines)
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui->tbl_Preview->setItem(row, column, item);
    }
}

void modalImportCsv::importClicked()
{
    if (!ui->ctrl_Ok->isEnabled())
        return;
    const Enums::ImportMode mode = ui->radio_Skip->isChecked()      ? Enums::IM_Skip
                                   : ui->radio_Replace->isChecked() ? Enums::IM_Replace
                                                                    : Enums::IM_NoCheck;
    accept();
    // The name as a C string: whatever follows a zero byte is not part of it.
    emit ImportFile(mode, QString::fromLatin1(m_codec.constData()), m_path);
}
