#include "designer/modalnewmacrostandin.h"
#include "ui_modalnewmacrostandin.h"

#include "core/translator.h"
#include "designer/standinchoices.h"
#include "widgets/windowhost.h"

#include <QListWidgetItem>

namespace {
constexpr int LanguageRole = Qt::UserRole + 1;

struct kindEntry
{
    int kind;
    QLocale::Language lang;
};
} // namespace

modalNewMacroStandIn::modalNewMacroStandIn(windowHost *window)
    : sizeSavingDialog(window ? window->HostWidget() : nullptr), ui(new Ui::modalNewMacroStandIn)
{
    ui->setupUi(this);
    standInChoices::Frame(this, window, "modalNewMacro", "New operation", ui->ctrl_Create,
                          ui->ctrl_Cancel);
    ui->ctrl_Create->setText(Translator::Tr(QStringLiteral("Create")));
    const QList<kindEntry> entries{
        {Enums::MacroT_SetValue, QLocale::AnyLanguage},
        {Enums::MacroT_RunMacro, QLocale::AnyLanguage},
        {Enums::MacroT_Document, QLocale::AnyLanguage},
        {Enums::MacroT_Declension, QLocale::Russian},
        {Enums::MacroT_Declension, QLocale::Ukrainian},
        {Enums::MacroT_Declension, QLocale::Kazakh},
        {Enums::MacroT_Organization, QLocale::AnyLanguage},
        {Enums::MacroT_PrevValue, QLocale::AnyLanguage},
        {Enums::MacroT_UrlEncode, QLocale::AnyLanguage},
    };
    for (const kindEntry &entry : entries) {
        QString text = standInChoices::MacroKindName(entry.kind);
        if (entry.lang != QLocale::AnyLanguage)
            text +=
                QStringLiteral(" (%1)").arg(Translator::Tr(QLocale::languageToString(entry.lang)));
        auto *item = new QListWidgetItem(text, ui->listKinds);
        // The make-document entry has no editor of its own: it goes out as kind 0.
        item->setData(Qt::UserRole, entry.kind == Enums::MacroT_Document ? 0 : entry.kind);
        item->setData(LanguageRole, int(entry.lang));
    }
    ui->listKinds->setCurrentRow(0);
    connect(ui->ctrl_Create, &QToolButton::clicked, this, &modalNewMacroStandIn::create);
    connect(ui->listKinds, &QListWidget::itemDoubleClicked, this, &modalNewMacroStandIn::create);
}

modalNewMacroStandIn::~modalNewMacroStandIn()
{
    delete ui;
}

void modalNewMacroStandIn::create()
{
    const QListWidgetItem *item = ui->listKinds->currentItem();
    if (!item)
        return;
    const auto kind = Enums::MacroType(item->data(Qt::UserRole).toInt());
    const auto lang = QLocale::Language(item->data(LanguageRole).toInt());
    accept();
    emit NewMacro(kind, lang);
}
