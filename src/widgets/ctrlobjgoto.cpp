#include "widgets/ctrlobjgoto.h"

#include "core/str2.h"
#include "widgets/compoundcontrol.h"
#include "widgets/contextmenu.h"
#include "widgets/programfolderpath.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>

ctrlObjGoto::ctrlObjGoto(QWidget *parent, int fid, QList<Enums::MapType> *mapTypes)
    : QWidget(parent), fid(fid), mapTypes(mapTypes)
{
    setObjectName(QStringLiteral("ctrlObjGoto"));
    resize(255, 34);
    lineEdit = compoundControl::LineEdit(this, QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(true);
    button =
        compoundControl::Row(this, lineEdit, QStringLiteral("obj_Right"), QStringLiteral("right"));
    button->setEnabled(false);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    lineEdit->adjustSize();
    connect(lineEdit, &QLineEdit::textChanged, this, &ctrlObjGoto::ctrlTextChanged);
    connect(button, &QPushButton::clicked, this, &ctrlObjGoto::btnRightClicked);
}

void ctrlObjGoto::SetGotoObjId(int objId)
{
    gotoObjId = objId;
    button->setObjectName(QStringLiteral("goto_Obj"));
}

void ctrlObjGoto::SetStringSubtype(Enums::StringType subtype)
{
    kind = subtype;
    switch (subtype) {
    case Enums::ST_Email:
        button->setAccessibleDescription(QStringLiteral("email"));
        break;
    case Enums::ST_Web:
        button->setAccessibleDescription(QStringLiteral("web"));
        break;
    case Enums::ST_Folder:
        button->setAccessibleDescription(QStringLiteral("dir"));
        break;
    case Enums::ST_File:
        button->setAccessibleDescription(QStringLiteral("file"));
        break;
    case Enums::ST_SMS:
        button->setAccessibleDescription(QStringLiteral("sms"));
        break;
    case Enums::ST_Map: {
        const bool any = mapTypes && !mapTypes->isEmpty();
        button->setVisible(any);
        if (!any || mapMenu)
            break;
        button->setAccessibleDescription(QStringLiteral("map"));
        mapMenu = new ContextMenu(this, true);
        connect(mapMenu, &QMenu::triggered, this, &ctrlObjGoto::mapActionTriggered);
        connect(button, &QPushButton::customContextMenuRequested, this,
                &ctrlObjGoto::mapContextMenu);
        const QList<std::pair<Enums::MapType, const char *>> services = {
            {Enums::Map_Bing, ":/map/img/map/bing.png"},
            {Enums::Map_Google, ":/map/img/map/google.png"},
            {Enums::Map_MapQuest, ":/map/img/map/mapquest.png"},
            {Enums::Map_Yandex, ":/map/img/map/yandex.png"}};
        for (const auto &service : services) {
            auto *action = new QAction(QIcon(QLatin1String(service.second)),
                                       Str2::MapName(service.first), this);
            action->setData(int(service.first));
            mapMenu->addAction(action);
        }
        break;
    }
    default:
        break;
    }
}

QUrl ctrlObjGoto::MapUrl(int service, const QString &text)
{
    QString host;
    QString path;
    QString query;
    switch (service) {
    case Enums::Map_Google:
        host = QStringLiteral("www.google.com");
        path = QStringLiteral("/maps");
        query = QStringLiteral("q=%1&ie=UTF8");
        break;
    case Enums::Map_Bing:
        host = QStringLiteral("www.bing.com");
        path = QStringLiteral("/maps/");
        query = QStringLiteral("v=2&where1=%1");
        break;
    case Enums::Map_MapQuest:
        host = QStringLiteral("www.mapquest.com");
        path = QStringLiteral("/");
        query = QStringLiteral("q=%1");
        break;
    case Enums::Map_Yandex:
        host = QStringLiteral("yandex.com");
        path = QStringLiteral("/maps/");
        query = QStringLiteral("text=%1&l=map");
        break;
    default:
        return QUrl();
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(path);
    // Encoded whole, so that "&", "#" or "=" in the text stay part of the search.
    url.setQuery(query.arg(QString::fromLatin1(QUrl::toPercentEncoding(text))), QUrl::StrictMode);
    return url;
}

void ctrlObjGoto::ctrlTextChanged(QString text)
{
    button->setEnabled(!text.isEmpty());
}

void ctrlObjGoto::btnRightClicked()
{
    if (gotoObjId != -1) {
        emit Goto(fid, gotoObjId);
        return;
    }
    const QString text = lineEdit->text().trimmed();
    switch (kind) {
    case Enums::ST_Email:
        QDesktopServices::openUrl(QUrl::fromUserInput(QStringLiteral("mailto:") + text));
        break;
    case Enums::ST_Web:
        QDesktopServices::openUrl(
            QUrl::fromUserInput(QString(text).replace(QStringLiteral("%26"), QStringLiteral("&"))));
        break;
    case Enums::ST_Folder:
    case Enums::ST_File:
        QDesktopServices::openUrl(QUrl::fromUserInput(programFolderPath::Expand(text)));
        break;
    case Enums::ST_Map:
        if (mapTypes && mapTypes->size() == 1 && mapMenu) {
            const QList<QAction *> actions = mapMenu->actions();
            for (QAction *action : actions) {
                if (action->data().toInt() == int(mapTypes->first()))
                    mapActionTriggered(action);
            }
        } else {
            mapContextMenu(QPoint());
        }
        break;
    case Enums::ST_SMS:
        emit SMS(fid, lineEdit->text());
        break;
    default:
        break;
    }
}

void ctrlObjGoto::mapContextMenu(QPoint)
{
    if (!mapMenu)
        return;
    const QList<QAction *> actions = mapMenu->actions();
    for (QAction *action : actions)
        action->setVisible(mapTypes && mapTypes->contains(Enums::MapType(action->data().toInt())));
    const QRect area = button->geometry();
    mapMenu->exec(mapToGlobal(QPoint(area.right() - mapMenu->sizeHint().width(), area.bottom())));
}

void ctrlObjGoto::mapActionTriggered(QAction *action)
{
    const QUrl url = MapUrl(action->data().toInt(), lineEdit->text().trimmed());
    if (url.isValid())
        QDesktopServices::openUrl(url);
}
