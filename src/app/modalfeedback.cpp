#include "app/modalfeedback.h"
#include "ui_modalfeedback.h"

#include "core/const.h"
#include "core/translator.h"
#include "app/feedbackmail.h"
#include "app/mainwindow.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"

#include <QDesktopServices>

namespace {
// The version with its release date in words in the interface language.
QString versionLine()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QString format = useful ? useful->DateFormat() : QStringLiteral("dd.MM.yyyy");
    const QString lang =
        Translator::instance() ? Translator::instance()->CurrentLanguage() : QString();
    TextFunc words;
    QString date =
        words.DateAsText(lang, Const::ReleaseDate().toString(format), format, false, false);
    if (date.isEmpty())
        date = Const::ReleaseDate().toString(format);
    return QStringLiteral("%1 %2 %3")
        .arg(Const::Version(), Translator::Tr(QStringLiteral("from")), date);
}
} // namespace

modalFeedback::modalFeedback(MainWindow *window)
    : sizeSavingDialog(window), ui(new Ui::modalFeedback)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("modalFeedback"));
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    layout()->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(Translator::Tr(QStringLiteral("Feedback")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Feedback")));
    ui->ctrl_Email->setText(Translator::Tr(QStringLiteral("Make email")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->ctrl_Email->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Email->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/ok.png"));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->ctrl_Cancel->setProperty("iconSource", QStringLiteral(":/tool/img/tool/cancel.png"));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Email, ui->ctrl_Cancel}, false, false);

    ui->plainTextEdit->setPlainText(
        feedbackMail::Template(versionLine(), feedbackMail::UserName()));
    connect(ui->ctrl_Email, &QToolButton::clicked, this, &modalFeedback::makeEmail);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalFeedback::~modalFeedback()
{
    delete ui;
}

void modalFeedback::makeEmail()
{
    // Whether a mail client took the link cannot be told; the dialog closes either way.
    QDesktopServices::openUrl(feedbackMail::MailtoLink(feedbackMail::SupportAddress(),
                                                       Translator::Tr(QStringLiteral("Feedback")),
                                                       ui->plainTextEdit->toPlainText()));
    accept();
}
