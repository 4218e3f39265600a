#include "core/window/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>

Settings::Settings(QObject *parent) : QObject(parent)
{
    lastFolder = QDir::rootPath();
    mapTypes = {5, 1};
}

Settings &Settings::operator=(const Settings &other)
{
    const auto sizes = formSizes;
    const auto states = splitterStates;
    const int unit = sizeUnit;
    const int icon = iconSize;
    const int prio = priority;
    lang = other.lang;
    fontFamily = other.fontFamily;
    fontSize = other.fontSize;
    fontHeight = other.fontHeight;
    buttonStyle = other.buttonStyle;
    color = other.color;
    background = other.background;
    density = other.density;
    blur = other.blur;
    proxyType = other.proxyType;
    proxyHost = other.proxyHost;
    proxyPort = other.proxyPort;
    proxyLogin = other.proxyLogin;
    proxyPwd = other.proxyPwd;
    lastProject = other.lastProject;
    geometry = other.geometry;
    normalRect = other.normalRect;
    maximized = other.maximized;
    lastFolder = other.lastFolder;
    templateDlg = other.templateDlg;
    printerDlg = other.printerDlg;
    csvSeparator = other.csvSeparator;
    mapTypes = other.mapTypes;
    storages = other.storages;
    log = other.log;
    logPath = other.logPath;
    logUser = other.logUser;
    inet = other.inet;
    tcp = other.tcp;
    buffer = other.buffer;
    ups = other.ups;
    udpPort = other.udpPort;
    formSizes = sizes;
    splitterStates = states;
    sizeUnit = unit;
    iconSize = icon;
    priority = prio;
    return *this;
}

void Settings::Read(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    if (ini.contains(QStringLiteral("Lg")))
        lang = ini.value(QStringLiteral("Lg")).toString();
    if (ini.contains(QStringLiteral("DB")))
        lastProject = ini.value(QStringLiteral("DB")).toString();
    if (ini.contains(QStringLiteral("Si")))
        geometry = ini.value(QStringLiteral("Si")).toByteArray();
    if (ini.contains(QStringLiteral("Pgm")))
        normalRect = ini.value(QStringLiteral("Pgm")).toRect();
    if (ini.contains(QStringLiteral("Pst")))
        maximized = ini.value(QStringLiteral("Pst")).toBool();
    if (ini.contains(QStringLiteral("LP")))
        lastFolder = ini.value(QStringLiteral("LP")).toString();
    if (ini.contains(QStringLiteral("log")))
        log = ini.value(QStringLiteral("log")).toInt() == 1;
    if (ini.contains(QStringLiteral("logPath")))
        logPath = ini.value(QStringLiteral("logPath")).toString();
}

void Settings::WriteSettings(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Lg"), lang);
    ini.sync();
}

QVariant Settings::ReadKey(const QString &path, const QString &key, const QString &def)
{
    QSettings ini(path, QSettings::IniFormat);
    return ini.value(key, def);
}

bool Settings::WriteKey(const QString &path, const QString &key, const QVariant &value)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
    return ini.status() == QSettings::NoError && ini.value(key) == value;
}

QString Settings::GetGlobalIniPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tirn6_1.ini"));
}
