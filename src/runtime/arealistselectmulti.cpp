#include "runtime/arealistselectmulti.h"

#include "runtime/listmodel.h"
#include "widgets/checkboxheader.h"
#include "widgets/windowhost.h"

#include <QFontMetrics>
#include <QTableView>

areaListSelectMulti::areaListSelectMulti(windowHost *host, const omObject *object,
                                         bool recordButtons, QWidget *parent)
    : areaListSelect(host, object, recordButtons, parent)
{
    setObjectName(QStringLiteral("areaListSelectMulti"));
    setCheckable(true);
    QTableView *table = Table();
    const QFont font = host ? host->GetFont() : this->font();
    auto *header = new CheckBoxHeader(Qt::Horizontal, QFontMetrics(font).height(), table);
    table->setHorizontalHeader(header);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(true);
    connect(header, &CheckBoxHeader::checkBoxClicked, this,
            [this](bool checked) { model()->SetAllChecked(checked); });
    connect(header, &QHeaderView::sectionClicked, this, &areaListSelectMulti::headerClicked);
}

QHash<int, QString> areaListSelectMulti::GetCheckedRecIdsNames() const
{
    QHash<int, QString> result;
    for (int row : model()->CheckedRows())
        result.insert(model()->RecId(row), model()->index(row, 0).data().toString());
    if (result.isEmpty() && recId != -1)
        result.insert(recId, GetCurrentDisplayName());
    return result;
}
