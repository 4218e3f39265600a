#include "app/modaloptions.h"
#include "ui_modaloptions.h"

#include "core/str2.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/optionschoices.h"
#include "app/wallpaperstore.h"
#include "formulas/usefulfunctions.h"
#include "widgets/ctrlcolor.h"
#include "widgets/modallist.h"
#include "widgets/multibox.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QRegExpValidator>
#include <QScreen>

namespace {
QString optionsText(const char *key)
{
    return Translator::Tr(QString::fromUtf8(key));
}

// The rows of the proxy tab that follow the type.
QList<QWidget *> proxyRows(Ui::modalOptions *ui)
{
    return {ui->labelProxyHost,  ui->editProxyHost,  ui->labelProxyPort, ui->spinProxyPort,
            ui->labelProxyLogin, ui->editProxyLogin, ui->labelProxyPass, ui->editProxyPass};
}
} // namespace

modalOptions::modalOptions(MainWindow *window, Settings *settings)
    : sizeSavingDialog(window), ui(new Ui::modalOptions), window(window), settings(settings)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("modalOptions"));
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);

    ui->tabWidget->setCurrentIndex(0);
    for (QWidget *hidden :
         {static_cast<QWidget *>(ui->sliderFontSize), static_cast<QWidget *>(ui->sliderDensity),
          static_cast<QWidget *>(ui->labelOpenDocument),
          static_cast<QWidget *>(ui->labelTemplatesWindow),
          static_cast<QWidget *>(ui->radio_TemplateClose),
          static_cast<QWidget *>(ui->radio_TemplateLeave), static_cast<QWidget *>(ui->labelPrint),
          static_cast<QWidget *>(ui->radio_PrintDefault),
          static_cast<QWidget *>(ui->radio_PrintSelect)})
        hidden->hide();

    working = *settings;
    sizeGuard = false;

    makePair(ui->radio_TextUnder, ui->radio_TextBeside);
    makePair(ui->radio_TemplateClose, ui->radio_TemplateLeave);
    makePair(ui->radio_PrintDefault, ui->radio_PrintSelect);
    makePair(ui->radio_AdminLogYes, ui->radio_AdminLogNo);
    makePair(ui->radio_LogYes, ui->radio_LogNo);

    translateUi();
    initUi();
    loadSettings();
    connectSignalsToSlots();
}

modalOptions::~modalOptions()
{
    delete ui;
}

QButtonGroup *modalOptions::makePair(QAbstractButton *first, QAbstractButton *second)
{
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(first);
    group->addButton(second);
    return group;
}

void modalOptions::translateUi()
{
    setWindowTitle(optionsText("Settings"));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabAppearance), optionsText("Appearance"));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabAdditional), optionsText("AdditionalP"));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabProxy), optionsText("Proxy"));
    ui->labelLanguage->setText(optionsText("Language"));
    ui->labelColor->setText(optionsText("Color"));
    ui->labelBackground->setText(optionsText("Background"));
    ui->labelBlur->setText(optionsText("Blur"));
    ui->labelFont->setText(optionsText("Font"));
    ui->labelSize->setText(optionsText("Size"));
    ui->labelDensity->setText(optionsText("Density"));
    ui->labelButtonStyle->setText(optionsText("Button style"));
    ui->radio_TextUnder->setText(optionsText("text under icon"));
    ui->radio_TextBeside->setText(optionsText("text beside icon"));
    ui->labelDateFormat->setText(optionsText("Date format"));
    ui->labelMaps->setText(optionsText("Maps"));
    ui->labelOpenDocument->setText(optionsText("When opening a document"));
    ui->labelTemplatesWindow->setText(optionsText("Templates window"));
    ui->radio_TemplateClose->setText(optionsText("close"));
    ui->radio_TemplateLeave->setText(optionsText("leave"));
    ui->labelPrint->setText(optionsText("Print"));
    ui->radio_PrintDefault->setText(optionsText("default printer"));
    ui->radio_PrintSelect->setText(optionsText("select dialog"));
    ui->labelSeparator->setText(optionsText("CSV separator"));
    ui->labelAdminLog->setText(optionsText("Admin log"));
    ui->labelDebugMode->setText(optionsText("Debug mode"));
    ui->radio_AdminLogYes->setText(optionsText("yes"));
    ui->radio_AdminLogNo->setText(optionsText("no"));
    ui->radio_LogYes->setText(optionsText("yes"));
    ui->radio_LogNo->setText(optionsText("no"));
    ui->labelLogFile->setText(optionsText("Log file"));
    ui->labelProxyType->setText(optionsText("Type"));
    ui->labelProxyHost->setText(optionsText("Host"));
    ui->labelProxyPort->setText(optionsText("Port"));
    ui->labelProxyLogin->setText(optionsText("Login"));
    ui->labelProxyPass->setText(optionsText("Password"));
    ui->ctrl_Save->setText(optionsText("Save"));
    ui->ctrl_Cancel->setText(optionsText("Cancel"));
}

void modalOptions::initUi()
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful)
        ui->tabWidget->setIconSize(useful->IconSize());
    ui->tabWidget->setTabIcon(ui->tabWidget->indexOf(ui->tabAppearance),
                              QIcon(QStringLiteral(":/tool/img/tool/painting.png")));
    ui->tabWidget->setTabIcon(ui->tabWidget->indexOf(ui->tabAdditional),
                              QIcon(QStringLiteral(":/tool/img/tool/toolbox.png")));
    ui->tabWidget->setTabIcon(ui->tabWidget->indexOf(ui->tabProxy),
                              QIcon(QStringLiteral(":/tool/img/tool/proxy.png")));

    ui->boxLanguage->clear();
    const int flagWidth = useful && useful->ControlHeight() > 0 ? useful->ControlHeight() : 24;
    for (const optionsChoices::language &language : optionsChoices::Languages()) {
        const QPixmap flag(optionsChoices::FlagPath(language));
        ui->boxLanguage->addItem(
            QIcon(flag.isNull() ? flag : flag.scaledToWidth(flagWidth, Qt::SmoothTransformation)),
            optionsChoices::LanguageName(language), language.code);
    }
    const int flagSide =
        int(0.8 * QFontMetrics(QFont(settings->fontFamily, settings->fontSize)).height());
    ui->boxLanguage->setIconSize(QSize(flagSide, flagSide));

    colorControl = new ctrlColor(this, true);
    colorControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(colorControl, &ctrlColor::Color, this, &modalOptions::bgColorChanged);
    ui->layoutColor->addWidget(colorControl, 1);

    // Measured before the first layout, as a widget not yet laid out.
    const int fieldWidth = 3 * ui->spinBlur->height();
    for (QWidget *field : {static_cast<QWidget *>(ui->spinBlur),
                           static_cast<QWidget *>(ui->boxFontSize),
                           static_cast<QWidget *>(ui->spinDensity),
                           static_cast<QWidget *>(ui->spinProxyPort)})
        field->setMinimumWidth(fieldWidth);

    mapIds = optionsChoices::MapIds();
    mapBox = new MultiBox(nullptr);
    mapBox->setObjectName(QStringLiteral("boxMaps"));
    ui->layoutMaps->addWidget(mapBox, 1);
    for (const int id : qAsConst(mapIds)) {
        mapNames.insert(id, Str2::MapName(Enums::MapType(id)));
        mapIcons.insert(id, optionsChoices::MapIcon(id));
        mapBox->addItem(QIcon(mapIcons.value(id)), mapNames.value(id), id);
    }

    ui->boxDateFormat->addItems(
        optionsChoices::DateFormats(useful ? useful->DateSeparator() : QStringLiteral(".")));
    if (window)
        ui->boxDateFormat->setFixedWidth(window->GetDateWidth(true));
    for (const int type : optionsChoices::ProxyTypes())
        ui->boxProxyType->addItem(optionsChoices::ProxyTypeName(type), type);

    ui->editBgImage->setClearButtonEnabled(true);
    // A read-only line switches its clear button off; here it is the way to drop the picture.
    if (auto *clear =
            ui->editBgImage->findChild<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        clear->setEnabled(true);
        connect(clear, &QAction::triggered, ui->editBgImage, &QLineEdit::clear);
    }
    ui->tabWidget->setCurrentIndex(0);
    ui->editSeparator->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("([|;,:.]+$)")), ui->editSeparator));
    ui->ctrl_Save->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Save->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/ok.png"));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->ctrl_Cancel->setProperty("iconSource", QStringLiteral(":/tool/img/tool/cancel.png"));
    if (useful) {
        useful->AdjustButtons({ui->ctrl_Save, ui->ctrl_Cancel}, true, false);
        useful->InstallWheelEater(ui->layoutAppearance);
        useful->InstallWheelEater(ui->layoutProxy);
    }
}

void modalOptions::loadSettings()
{
    const int language = ui->boxLanguage->findData(working.lang);
    if (language >= 0)
        ui->boxLanguage->setCurrentIndex(language);

    ui->editFontName->setText(working.fontFamily);
    ui->boxFontSize->setValue(working.fontSize);
    ui->sliderFontSize->setValue(working.fontSize);

    // The control answers at once with the canonical name, or an empty one.
    colorControl->setColorOrClear(QColor(working.color));

    ui->editBgImage->setText(working.background);
    ui->editBgImage->setCursorPosition(0);
    ui->spinBlur->setEnabled(!working.background.isEmpty());
    if (!working.background.isEmpty())
        chosenPicture = QDir(QDir::current().filePath(QStringLiteral("wp")))
                            .absoluteFilePath(working.background);

    (working.buttonStyle == Qt::ToolButtonTextBesideIcon ? ui->radio_TextBeside
                                                         : ui->radio_TextUnder)
        ->setChecked(true);

    ui->spinDensity->setValue(working.density);
    ui->sliderDensity->setValue(working.density);
    ui->spinBlur->setValue(working.blur);

    QStringList maps;
    for (const int id : qAsConst(working.mapTypes))
        maps << Str2::MapName(Enums::MapType(id));
    mapBox->setCheckedItems(maps);

    if (const usefulFunctions *useful = usefulFunctions::s_pInstance) {
        const int format = ui->boxDateFormat->findText(
            useful->DateFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (format >= 0)
            ui->boxDateFormat->setCurrentIndex(format);
    }

    const int proxy = ui->boxProxyType->findData(working.proxyType);
    if (proxy >= 0)
        ui->boxProxyType->setCurrentIndex(proxy);
    proxyTypeChanged();
    ui->spinProxyPort->setValue(working.proxyPort);
    ui->editProxyHost->setText(working.proxyHost);
    ui->editProxyLogin->setText(working.proxyLogin);
    ui->editProxyPass->setText(working.proxyPwd);

    (working.logUser ? ui->radio_AdminLogYes : ui->radio_AdminLogNo)->setChecked(true);
    (working.log ? ui->radio_LogYes : ui->radio_LogNo)->setChecked(true);
    ui->editLogPath->setText(working.logPath);
    ui->editLogPath->setCursorPosition(0);
    ui->btn_ChooseLogFile->setEnabled(working.log);

    ui->editSeparator->setText(working.csvSeparator);
    (working.templateDlg ? ui->radio_TemplateLeave : ui->radio_TemplateClose)->setChecked(true);
    (working.printerDlg ? ui->radio_PrintSelect : ui->radio_PrintDefault)->setChecked(true);
}

void modalOptions::connectSignalsToSlots()
{
    connect(ui->boxLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalOptions::languageChanged);
    connect(ui->editBgImage, &QLineEdit::textChanged, this, &modalOptions::bgImageTextChanged);
    connect(ui->btn_ChooseImage, &QPushButton::clicked, this, &modalOptions::btnImageClicked);
    connect(ui->btn_ChooseFont, &QPushButton::clicked, this, &modalOptions::btnFontClicked);
    connect(ui->boxFontSize, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &modalOptions::fontSizeChanged);
    connect(ui->sliderFontSize, &QSlider::valueChanged, this,
            &modalOptions::sliderFontSizeChanged);
    connect(ui->boxDateFormat, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalOptions::dateFormatChanged);
    connect(ui->spinDensity, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &modalOptions::densityChanged);
    connect(ui->sliderDensity, &QSlider::valueChanged, this, &modalOptions::densityChanged);
    connect(ui->boxProxyType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modalOptions::proxyTypeChanged);
    connect(ui->editProxyHost, &QLineEdit::textEdited, this, &modalOptions::proxySettingsChanged);
    connect(ui->editProxyLogin, &QLineEdit::textEdited, this,
            &modalOptions::proxySettingsChanged);
    connect(ui->editProxyPass, &QLineEdit::textEdited, this, &modalOptions::proxySettingsChanged);
    connect(ui->spinProxyPort, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &modalOptions::proxySettingsChanged);
    connect(ui->radio_AdminLogYes, &QPushButton::clicked, this, &modalOptions::adminLogChanged);
    connect(ui->radio_AdminLogNo, &QPushButton::clicked, this, &modalOptions::adminLogChanged);
    connect(ui->radio_LogYes, &QPushButton::clicked, this, &modalOptions::logModeChanged);
    connect(ui->radio_LogNo, &QPushButton::clicked, this, &modalOptions::logModeChanged);
    connect(ui->btn_ChooseLogFile, &QPushButton::clicked, this,
            &modalOptions::chooseLogFileClicked);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalOptions::saveAndExit);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
        useful->BindShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
        useful->InstallWheelEater(layout());
    }
}

void modalOptions::languageChanged(int index)
{
    const QString code = ui->boxLanguage->itemData(index).toString();
    working.lang = code;
    if (window)
        window->msgBox(
            Translator::Tr(QStringLiteral("Information"), code),
            Translator::Tr(
                QStringLiteral("Changing the language will take effect after restart of the program."),
                code),
            Enums::MT_Info, nullptr);
    // The news of the next start comes in the new language, even on the same day.
    const QString ini = window ? window->GetGlobalIniPath() : Settings::GetGlobalIniPath();
    Settings::WriteKey(ini, QStringLiteral("PC"), QStringLiteral(""));
    Settings::WriteKey(ini, QStringLiteral("LU"), QStringLiteral(""));
}

void modalOptions::fontChanged(QString family)
{
    working.fontFamily = family;
}

void modalOptions::fontSizeChanged(int size)
{
    sizeGuard = true;
    ui->sliderFontSize->setValue(size);
    sizeGuard = false;
    working.SetFontSize(unsigned(size));
}

void modalOptions::btnFontClicked()
{
    QFontDatabase fonts;
    const QStringList families =
        fonts.families(QFontDatabase::WritingSystem(Str2::WritingSystem(working.lang)));
    auto *list = new modalList(window, optionsText("Font"), families, working.fontFamily);
    list->setAttribute(Qt::WA_DeleteOnClose);
    if (window)
        window->RegisterDialog(list);
    connect(list, &modalList::Select, this, &modalOptions::fontNameChanged);
    list->Open();
}

void modalOptions::fontNameChanged(QString name)
{
    ui->editFontName->setText(name);
    working.fontFamily = name;
}

void modalOptions::sliderFontSizeChanged(int value)
{
    if (!sizeGuard)
        ui->boxFontSize->setValue(value);
}

void modalOptions::bgColorChanged(QString color)
{
    working.color = color;
}

void modalOptions::densityChanged(int value)
{
    if (sender() == ui->spinDensity)
        ui->sliderDensity->setValue(value);
    else
        ui->spinDensity->setValue(value);
    working.density = quint8(value);
}

void modalOptions::bgImageTextChanged(QString text)
{
    if (!text.isEmpty())
        return;
    chosenPicture.clear();
    ui->spinBlur->setEnabled(false);
}

void modalOptions::btnImageClicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, optionsText("Choose a file"), window ? window->LastFolder() : QString(),
        QStringLiteral("Images(*.png *.jpg *.jpeg)"));
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    ui->spinBlur->setEnabled(true);
    chosenPicture = info.absoluteFilePath();
    if (window)
        window->SetLastFolder(info.absolutePath());
    ui->editBgImage->setText(info.fileName());
}

void modalOptions::dateFormatChanged()
{
    // The parsing format follows at once (usefulFunctions::SetDateFormat derives it).
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetDateFormat(ui->boxDateFormat->currentText());
}

void modalOptions::proxyTypeChanged()
{
    working.proxyType = ui->boxProxyType->currentData().toInt();
    const bool on = working.proxyType != optionsChoices::NoProxy;
    for (QWidget *row : proxyRows(ui))
        row->setEnabled(on);
}

void modalOptions::proxySettingsChanged()
{
    working.proxyHost = ui->editProxyHost->text().trimmed();
    working.proxyPort = quint16(ui->spinProxyPort->value());
    working.proxyLogin = ui->editProxyLogin->text().trimmed();
    working.proxyPwd = ui->editProxyPass->text();
}

void modalOptions::adminLogChanged()
{
    working.logUser = ui->radio_AdminLogYes->isChecked();
}

void modalOptions::logModeChanged()
{
    working.log = ui->radio_LogYes->isChecked();
    ui->btn_ChooseLogFile->setEnabled(working.log);
}

void modalOptions::chooseLogFileClicked()
{
    const QString start =
        ui->editLogPath->text().isEmpty()
            ? QDir(window ? window->LastFolder() : QDir::currentPath())
                  .filePath(QStringLiteral("tlog.txt"))
            : ui->editLogPath->text();
    const QString path = QFileDialog::getSaveFileName(
        this, optionsText("Choose a file"), start, QStringLiteral("Log file (*.txt)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    if (window)
        window->SetLastFolder(QFileInfo(path).absolutePath());
    ui->editLogPath->setText(path);
    ui->editLogPath->setCursorPosition(0);
    working.logPath = path;
}

bool modalOptions::saveBgImage()
{
    working.background.clear();
    if (chosenPicture.isEmpty())
        return true;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    QString name;
    QString error;
    if (wallpaperStore::Store(chosenPicture, QDir::current().filePath(QStringLiteral("wp")),
                              available, &name, &error)) {
        working.background = name;
        return true;
    }
    // The picture in use stays.
    working.background = settings->background;
    return false;
}

void modalOptions::saveAndExit()
{
    working.buttonStyle = ui->radio_TextBeside->isChecked() ? Qt::ToolButtonTextBesideIcon
                                                            : Qt::ToolButtonTextUnderIcon;
    working.blur = quint8(ui->spinBlur->value());
    working.csvSeparator = ui->editSeparator->text().trimmed();
    working.templateDlg = ui->radio_TemplateLeave->isChecked();
    working.printerDlg = ui->radio_PrintSelect->isChecked();
    working.mapTypes = optionsChoices::MapTypesFromNames(mapBox->getCheckedItems());
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful)
        working.dateFormatIni = useful->GetDateFormatForIni();

    const bool pictureStored = saveBgImage();

    const bool backgroundChanged =
        working.background != settings->background || working.blur != settings->blur;
    const bool colorChanged = working.color != settings->color;
    const bool styleChanged = working.fontFamily != settings->fontFamily ||
                              working.fontSize != settings->fontSize ||
                              working.density != settings->density || colorChanged;

    *settings = working;
    settings->SetFontSize(settings->fontSize);
    const QString ini = window ? window->GetGlobalIniPath() : Settings::GetGlobalIniPath();
    const bool written = settings->WriteSettings(ini);
    settings->SetAppProxy();

    accept();

    if (useful) {
        useful->SetIconSize(QSize(settings->iconSize, settings->iconSize));
        useful->SetToolButtonStyle(settings->buttonStyle);
    }
    if (styleChanged && window) {
        if (useful)
            qApp->setStyleSheet(useful->StyleSheet());
        window->UpdateAppStyle();
        window->UpdateButtons();
    }
    if ((backgroundChanged || colorChanged || styleChanged) && window)
        window->SetBgImage(settings->background);

    if (!pictureStored && window)
        window->Error(optionsText("The background picture could not be saved."));
    if (!written && window)
        window->Error(optionsText("Error writing to configuration file"));
}

void modalOptions::showEvent(QShowEvent *event)
{
    sizeSavingDialog::showEvent(event);
    ui->tabProxy->adjustSize();
    ui->tabWidget->setMinimumHeight(ui->tabProxy->height() + ui->tabWidget->tabBar()->height());
    setMinimumHeight(ui->tabWidget->minimumHeight() + ui->bottomBar->height() + 27);
}
