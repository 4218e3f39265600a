#include "runtime/modalimportcsv.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "ui_modalimportcsv.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QEvent>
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
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui_modalImportCsv)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("modalImportCsv"));
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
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
    if (usefulFunctions *adjuster = usefulFunctions::s_pInstance)
        adjuster->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);

    ui->label_File->installEventFilter(this);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalImportCsv::importClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    // An encoding this system cannot read would only fail inside the engine.
    connect(ui->boxEncoding, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        ui->ctrl_Ok->setEnabled(QTextCodec::codecForName(name.toLatin1()) != nullptr);
    });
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
    ui->boxEncoding->clear();
    ui->boxEncoding->addItem(QStringLiteral("UTF-8"));
    ui->boxEncoding->addItems(
        encodingsFor(translator ? translator->CurrentLanguage() : QStringLiteral("en")));
    ui->boxEncoding->setCurrentIndex(0);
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

void modalImportCsv::importClicked()
{
    const QString codec = ui->boxEncoding->currentText();
    if (!ui->ctrl_Ok->isEnabled())
        return;
    const Enums::ImportMode mode = ui->radio_Skip->isChecked()      ? Enums::IM_Skip
                                   : ui->radio_Replace->isChecked() ? Enums::IM_Replace
                                                                    : Enums::IM_NoCheck;
    accept();
    emit ImportFile(mode, codec, m_path);
}
