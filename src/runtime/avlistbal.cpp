#include "runtime/avlistbal.h"

#include "core/str.h"
#include "model/omformbal.h"
#include "ui_arealistbase.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

avListBal::avListBal(windowHost *host, const omFormBal *form, const omObject *mainObject,
                     QWidget *parent)
    : areaListBase(host, mainObject, parent)
{
    setObjectName(QStringLiteral("avListBal"));
    // The view asks for the card once the page is in, so a fill reports no selection.
    signalOnFill = false;
    setCountHidden(form && form->hideRecordCount);
    Table()->horizontalHeader()->setSectionsClickable(false);
    const QString iconFile = TabIconFile(host, form ? form->name : QString());
    QPixmap icon(iconFile.isEmpty() ? QStringLiteral(":/ctrl/img/ctrl/form_balance.png")
                                    : iconFile);
    if (!iconFile.isEmpty() && !icon.isNull() && host)
        icon = icon.scaledToHeight(host->TabIconSize().height(), Qt::SmoothTransformation);
    ui->tab_List->setTabIcon(0, QIcon(icon));
    if (host)
        ui->tab_List->setIconSize(host->TabIconSize());
}

QString avListBal::TabIconFile(windowHost *host, const QString &formName)
{
    if (!host || formName.isEmpty() || host->CurrentProject().isEmpty())
        return QString();
    QDir folder = host->Dir(host->CurrentProject(), false);
    if (!folder.cd(Str::dirResource()))
        return QString();
    const QString wanted = formName.toLower();
    const QStringList files = folder.entryList(
        {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files,
        QDir::Name);
    for (const QString &file : files) {
        QString key = QFileInfo(file).completeBaseName().toLower();
        if (key.startsWith(QLatin1Char('~')))
            key.remove(0, 1);
        if (key == wanted)
            return folder.filePath(file);
    }
    return QString();
}

QString avListBal::GetSortStr() const
{
    return Sort().ObjectSortStr(object());
}

void avListBal::FillData(const QString &part, int rIdToSel, bool warnOnNavFail)
{
    areaListBase::FillData(part, rIdToSel, -1, warnOnNavFail);
}
