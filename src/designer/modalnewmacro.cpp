#include "designer/modalnewmacro.h"
#include "ui_modalnewmacro.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "widgets/listdelegate.h"
#include "widgets/windowhost.h"

#include <QKeySequence>
#include <QListWidget>
#include <QPair>

namespace {
struct kindChoice
{
    Enums::MacroType type;
    QLocale::Language lang;
};

// What each row of each page creates, by page language ("" the general page).
kindChoice choiceAt(const QString &page, int row)
{
    const kindChoice none{Enums::MacroType(0), QLocale::AnyLanguage};
    if (page.isEmpty()) {
        switch (row) {
        case 0:
            return {Enums::MacroT_SetValue, QLocale::AnyLanguage};
        case 1:
            return {Enums::MacroT_RunMacro, QLocale::AnyLanguage};
        case 3:
            return {Enums::MacroT_PrevValue, QLocale::AnyLanguage};
        case 4:
            return {Enums::MacroT_UrlEncode, QLocale::AnyLanguage};
        default:
            return none;
        }
    }
    if (page == QLatin1String("ru") && row == 1)
        return {Enums::MacroT_Organization, QLocale::AnyLanguage};
    if (row != 0)
        return none;
    if (page == QLatin1String("ru"))
        return {Enums::MacroT_Declension, QLocale::Russian};
    if (page == QLatin1String("ua"))
        return {Enums::MacroT_Declension, QLocale::Ukrainian};
    if (page == QLatin1String("kz"))
        return {Enums::MacroT_Declension, QLocale::Kazakh};
    return none;
}

// The general page's descriptions are translated; the language pages speak their language.
QString descriptionAt(const QString &page, int row)
{
    // translator keys
    static const char *const general[] = {
        "Assign a fixed value to a field or a value from another field in the object. A "
        "condition can be specified for the assignment. It is possible to specify information "
        "about the result of assignment.",
        "Perform another operation when the specified field is changed. Can be used for group "
        "operations.",
        "Fast formation or printing of the specified document without opening the form of "
        "templates. The name must contain the name of the file with the extension and must be "
        "allowed for access.",
        "Retrieving data from the specified field of the last record created, regardless of the "
        "sort set in the object.",
        "Convert string for URL."};
    if (page.isEmpty())
        return row >= 0 && row < 5 ? Translator::Tr(QLatin1String(general[row])) : QString();
    if (page == QLatin1String("ru") && row == 0)
        return QStringLiteral(
            "Склонение по падежам через веб-сервис склонения. Пользователя можно "
            "информировать всегда или только при неудачном выполнении операции. Для платного "
            "доступа указывается токен.");
    if (page == QLatin1String("ru") && row == 1)
        return QStringLiteral(
            "Реквизиты организации по ИНН или ОГРН через веб-сервис поиска организаций. "
            "Пользователя можно информировать всегда или только при неудаче. Необходима "
            "регистрация в сервисе и API-ключ из личного кабинета.");
    if (page == QLatin1String("ua") && row == 0)
        return QStringLiteral(
            "Відмінювання за відмінками через веб-сервіс відмінювання. Користувача можна "
            "інформувати завжди або лише у разі невдалого виконання операції. Для платного "
            "доступу вказується токен.");
    if (page == QLatin1String("kz") && row == 0)
        return QStringLiteral(
            "Септіктер бойынша септеу септеу веб-қызметі арқылы орындалады. Пайдаланушыға "
            "әрдайым немесе тек операция сәтсіз болғанда хабарлауға болады. Ақылы қол жеткізу "
            "үшін токен көрсетіледі.");
    return QString();
}
} // namespace

modalNewMacro::modalNewMacro(windowHost *window)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalNewMacro)
{
    ui->setupUi(this);
    setMW(window);
    readSize(window ? window->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    layout()->setContentsMargins(0, 0, 0, 0);
    ui->hl_Kinds->setStretch(0, 1);
    ui->hl_Kinds->setStretch(1, 1);

    translateUi();

    for (QListWidget *list : {ui->listToolboxCommon, ui->listToolboxRussian,
                              ui->listToolboxUkrainian, ui->listToolboxKazakh})
        list->setItemDelegate(new ListDelegate(list));
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful)
        ui->tabWidget->setIconSize(useful->IconSize());
    ui->tabWidget->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/macro.png")));
    ui->toolBox->setItemIcon(0, QIcon(QStringLiteral(":/tool/img/tool/net.png")));
    ui->toolBox->setItemIcon(1, QIcon(QStringLiteral(":/emb/img/emb/countries/Russia.png")));
    ui->toolBox->setItemIcon(2, QIcon(QStringLiteral(":/emb/img/emb/countries/Ukraine.png")));
    ui->toolBox->setItemIcon(3, QIcon(QStringLiteral(":/emb/img/emb/countries/Kazakhstan.png")));

    ui->toolBox->setCurrentWidget(ui->page_Common);
    ui->listToolboxCommon->setCurrentRow(0);
    ui->listToolboxCommon->item(0)->setSelected(true);
    selectedToolItemChanged();

    connect(ui->toolBox, &QToolBox::currentChanged, this, &modalNewMacro::toolboxPageChanged);
    for (QListWidget *list : {ui->listToolboxCommon, ui->listToolboxRussian,
                              ui->listToolboxUkrainian, ui->listToolboxKazakh}) {
        connect(list, &QListWidget::itemSelectionChanged, this,
                &modalNewMacro::selectedToolItemChanged);
        connect(list, &QListWidget::itemDoubleClicked, this, &modalNewMacro::createClicked);
    }
    connect(ui->radio_OtherLanguagesHide, &QRadioButton::clicked, this,
            &modalNewMacro::hideOtherLanguages);
    connect(ui->radio_OtherLanguagesShow, &QRadioButton::clicked, this,
            &modalNewMacro::showOtherLanguages);
    if (useful) {
        useful->BindShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Enter));
        useful->BindShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Return));
    }
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalNewMacro::createClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (useful)
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);

    languagePages.insert(QStringLiteral("ru"), ui->page_Russian);
    languagePages.insert(QStringLiteral("ua"), ui->page_Ukrainian);
    languagePages.insert(QStringLiteral("kz"), ui->page_Kazakh);
    chosenType = Enums::MacroType(0);
    chosenLanguage = QLocale::AnyLanguage;
    ui->radio_OtherLanguagesShow->setChecked(true);
    otherLanguagesShown = true;
}

modalNewMacro::~modalNewMacro()
{
    delete ui;
}

void modalNewMacro::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("Create")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("Operation")));
    for (int page = 0; page < ui->toolBox->count(); ++page)
        ui->toolBox->setItemText(page, Translator::Tr(ui->toolBox->itemText(page)));
    for (QListWidget *list : {ui->listToolboxCommon, ui->listToolboxRussian,
                              ui->listToolboxUkrainian, ui->listToolboxKazakh})
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setText(Translator::Tr(list->item(row)->text()));
    ui->labelHintLanguages->setText(Translator::Tr(ui->labelHintLanguages->text()));
    ui->radio_OtherLanguagesHide->setText(Translator::Tr(QStringLiteral("hide")));
    ui->radio_OtherLanguagesShow->setText(Translator::Tr(QStringLiteral("show")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Create")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
}

QString modalNewMacro::pageLanguage(const QWidget *page) const
{
    if (page == ui->page_Russian)
        return QStringLiteral("ru");
    if (page == ui->page_Ukrainian)
        return QStringLiteral("ua");
    if (page == ui->page_Kazakh)
        return QStringLiteral("kz");
    return QString();
}

QListWidget *modalNewMacro::pageList(const QWidget *page) const
{
    if (page == ui->page_Russian)
        return ui->listToolboxRussian;
    if (page == ui->page_Ukrainian)
        return ui->listToolboxUkrainian;
    if (page == ui->page_Kazakh)
        return ui->listToolboxKazakh;
    return ui->listToolboxCommon;
}

void modalNewMacro::selectedToolItemChanged()
{
    ui->labelOFComment->clear();
    const QWidget *page = ui->toolBox->currentWidget();
    ui->labelOFComment->setText(descriptionAt(pageLanguage(page), pageList(page)->currentRow()));
}

void modalNewMacro::toolboxPageChanged(int idx)
{
    Q_UNUSED(idx)
    QListWidget *list = pageList(ui->toolBox->currentWidget());
    list->setFocus();
    if (list->count() > 0) {
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
    }
    selectedToolItemChanged();
}

void modalNewMacro::createClicked()
{
    const QWidget *page = ui->toolBox->currentWidget();
    const kindChoice choice = choiceAt(pageLanguage(page), pageList(page)->currentRow());
    // A row without kind leaves the choice as it was.
    if (choice.type != Enums::MacroType(0)) {
        chosenType = choice.type;
        chosenLanguage = choice.lang;
    }
    emit NewMacro(chosenType, chosenLanguage);
    accept();
}

namespace {
// The pages an interface language keeps, and the other two in the order they come back.
QPair<QString, QStringList> languageOrder(const QString &code)
{
    if (code == QLatin1String("ru"))
        return {code, {QStringLiteral("ua"), QStringLiteral("kz")}};
    if (code == QLatin1String("ua"))
        return {code, {QStringLiteral("ru"), QStringLiteral("kz")}};
    if (code == QLatin1String("kz"))
        return {code, {QStringLiteral("ua"), QStringLiteral("ru")}};
    return {};
}

QString interfaceLanguage()
{
    const Translator *translator = Translator::instance();
    return translator ? translator->CurrentLanguage() : QString();
}
} // namespace

void modalNewMacro::hideOtherLanguages()
{
    if (!otherLanguagesShown)
        return;
    otherLanguagesShown = false;
    const QStringList others = languageOrder(interfaceLanguage()).second;
    const QWidget *current = ui->toolBox->currentWidget();
    if (others.contains(pageLanguage(current)))
        ui->toolBox->setCurrentWidget(ui->page_Common);
    for (int i = others.size() - 1; i >= 0; --i) {
        QWidget *page = languagePages.value(others.at(i));
        const int index = ui->toolBox->indexOf(page);
        if (index < 0)
            continue;
        ui->toolBox->removeItem(index);
        page->hide();
    }
}

void modalNewMacro::appendPage(const QString &code)
{
    QWidget *page = languagePages.value(code);
    if (!page || ui->toolBox->indexOf(page) >= 0)
        return;
    // translator keys: 1
    static const QHash<QString, QPair<const char *, const char *>> looks{
        {QStringLiteral("ru"), {"Russian", ":/emb/img/emb/countries/Russia.png"}},
        {QStringLiteral("ua"), {"Ukrainian", ":/emb/img/emb/countries/Ukraine.png"}},
        {QStringLiteral("kz"), {"Kazakh", ":/emb/img/emb/countries/Kazakhstan.png"}}};
    const auto look = looks.value(code);
    ui->toolBox->addItem(page, QIcon(QLatin1String(look.second)),
                         Translator::Tr(QLatin1String(look.first)));
}

void modalNewMacro::showOtherLanguages()
{
    if (otherLanguagesShown)
        return;
    otherLanguagesShown = true;
    for (const QString &code : languageOrder(interfaceLanguage()).second)
        appendPage(code);
}
