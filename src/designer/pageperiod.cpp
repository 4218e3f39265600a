#include "designer/pageperiod.h"
#include "ui_pageperiod.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omperiodfield.h"

pagePeriod::pagePeriod(QWidget *parent)
    : pageField(Enums::FT_Period, parent), ui(new Ui::pagePeriod)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_Period);
    connectSignalsToSlots();
}

pagePeriod::~pagePeriod()
{
    delete ui;
}

void pagePeriod::setupControls()
{
    commonRows rows;
    rows.name = ui->editPeriodName;
    rows.prefix = ui->editPeriodPrefix;
    rows.display = {{ui->radio_PeriodDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_PeriodDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_PeriodTab1, ui->radio_PeriodTab2, ui->radio_PeriodTab3,
                 ui->radio_PeriodTab4, ui->radio_PeriodTab5, ui->radio_PeriodTab6,
                 ui->radio_PeriodTab7, ui->radio_PeriodTab8};
    rows.newLine = ui->radio_PeriodNewLineYes;
    rows.sameLine = ui->radio_PeriodNewLineNo;
    rows.group = ui->boxPeriodGroup;
    rows.groupSection = {ui->label_PeriodGroupTitle, ui->label_PeriodGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Period);
    // translator keys: 1
    const QList<QPair<const char *, Enums::PeriodDisplay>> formats{
        {"Years months days", Enums::PD_YMD},
        {"Years months", Enums::PD_YM},
        {"Years", Enums::PD_Years},
        {"Days", Enums::PD_Days}};
    for (const auto &format : formats)
        ui->boxPeriodFormat->addItem(Translator::Tr(QString::fromLatin1(format.first)),
                                     int(format.second));
}

void pagePeriod::translateUi()
{
    translateTexts();
    ui->label_PeriodDate1->setText(ui->label_PeriodDate1->text() + QStringLiteral(" 1"));
    ui->label_PeriodDate2->setText(ui->label_PeriodDate2->text() + QStringLiteral(" 2"));
    ui->label_PeriodNeg->setText(ui->label_PeriodNeg->text() + QStringLiteral(" -"));
    const QString hint = Translator::Tr(QStringLiteral("if the result is negative"));
    ui->editPeriodNegString->setToolTip(hint);
    ui->editPeriodNegString->setPlaceholderText(hint);
}

void pagePeriod::connectSignalsToSlots()
{
    connect(ui->boxPeriodDate1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pagePeriod::periodDate1Changed);
    connect(ui->boxPeriodDate2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pagePeriod::periodDate2Changed);
    connect(ui->boxPeriodFormat, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pagePeriod::periodDisplayChanged);
    connect(ui->editPeriodNegString, &QLineEdit::textEdited, this,
            &pagePeriod::periodNegStringEdited);
}

void pagePeriod::updateDateBoxes()
{
    loading = true;
    const QList<idEntry> dates = FieldEntries(ownerObject, {Enums::FT_Date});
    for (QComboBox *box : {ui->boxPeriodDate1, ui->boxPeriodDate2}) {
        const int current = box->currentData().isValid() ? box->currentData().toInt() : -1;
        FillIdCombo(box, dates, IC_Today);
        if (current != -1)
            SelectId(box, current);
    }
    loading = false;
}

void pagePeriod::Load(omField *field)
{
    auto *period = static_cast<omPeriodField *>(field);
    loadCommonTop(field);
    loading = true;
    SelectData(ui->boxPeriodDate1, period->firstDate);
    SelectData(ui->boxPeriodDate2, period->secondDate);
    const int format = ui->boxPeriodFormat->findData(period->periodDisplay);
    if (format >= 0)
        ui->boxPeriodFormat->setCurrentIndex(format);
    ui->editPeriodNegString->setText(period->negativeText);
    loadCommonBottom();
    loading = false;
}

void pagePeriod::storeDates(const QString &first, const QString &second)
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    const bool same = first == second && !first.isEmpty();
    if (useful) {
        useful->PinkStylesheet(ui->boxPeriodDate1, false);
        useful->PinkStylesheet(ui->boxPeriodDate2, false);
        if (same) {
            useful->PinkStylesheet(ui->boxPeriodDate1, true);
            useful->PinkStylesheet(ui->boxPeriodDate2, true);
        }
    }
    if (same)
        return;
    auto *period = static_cast<omPeriodField *>(editedField);
    period->firstDate = first;
    period->secondDate = second;
}

void pagePeriod::periodDate1Changed(int idx)
{
    if (loading || !editedField)
        return;
    storeDates(ui->boxPeriodDate1->itemData(idx).toString(),
               ui->boxPeriodDate2->currentData().toString());
}

void pagePeriod::periodDate2Changed(int idx)
{
    if (loading || !editedField)
        return;
    storeDates(ui->boxPeriodDate1->currentData().toString(),
               ui->boxPeriodDate2->itemData(idx).toString());
}

void pagePeriod::periodDisplayChanged(int idx)
{
    if (loading || !editedField)
        return;
    static_cast<omPeriodField *>(editedField)->periodDisplay =
        ui->boxPeriodFormat->itemData(idx).toInt();
}

void pagePeriod::periodNegStringEdited(QString negString)
{
    if (editedField)
        static_cast<omPeriodField *>(editedField)->negativeText = negString;
}
