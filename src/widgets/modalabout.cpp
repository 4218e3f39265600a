#include "widgets/modalabout.h"
#include "ui_modalabout.h"

#include "widgets/windowhost.h"

#include "core/const.h"
#include "core/translator.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"

namespace {
const char *const SiteAddress = "https://tirnbase.org";
const char *const Copyright = "© 2012–2022 TirnBase. All rights reserved.";
} // namespace

modalAbout::modalAbout(windowHost *window, const projectInfo &project)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalAbout)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    translateUi();
    const int iconSide = fontMetrics().height() + 6;
    ui->tabWidget->setIconSize(QSize(iconSide, iconSide));
    ui->labelTirnVersion->setText(
        QStringLiteral("%1 %2 %3")
            .arg(Const::AppName(), Translator::Tr(QStringLiteral("from")), ReleaseDateText()));
    ui->labelCopyright->setText(QString::fromUtf8(Copyright));
    ui->labelSiteTirn->setText(
        QStringLiteral("<a href=\"%1\">%1</a>").arg(QLatin1String(SiteAddress)));
    ui->lineProjectName->setText(project.name);
    ui->editRemarks->setPlainText(project.remarks);
    ui->editRemarks->setStyleSheet(
        QStringLiteral("QWidget { background: transparent; border: none }"));
    ui->ctrl_Close->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Close}, true, false);
    connect(ui->ctrl_Close, &QToolButton::clicked, this, &QDialog::accept);
}

modalAbout::~modalAbout()
{
    delete ui;
}

void modalAbout::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("About")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("About")));
    ui->ctrl_Close->setText(Translator::Tr(QStringLiteral("Close")));
    ui->labelProject->setText(Translator::Tr(QStringLiteral("Project")) + QLatin1Char(':'));
    ui->labelRemarks->setText(Translator::Tr(QStringLiteral("Remarks")) + QLatin1Char(':'));
    ui->labelAttention->setText(Translator::Tr(QStringLiteral(
        "This program is provided as is, without warranty of any kind. Use it at your own "
        "risk.")));
}

QString modalAbout::ReleaseDateText()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QString format = useful ? useful->DateFormat() : QStringLiteral("dd.MM.yyyy");
    const Translator *translator = Translator::instance();
    const QString lang = translator ? translator->CurrentLanguage() : QStringLiteral("en");
    TextFunc words;
    return words.DateAsText(lang, Const::ReleaseDate().toString(format), format, false, false);
}
