#include "app/settings.h"

#include "core/str.h"
#include "core/str2.h"
#include "app/style.h"
#include "formulas/usefulfunctions.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkProxy>
#include <QSettings>
#include <QUrl>

namespace {
const QString IniName = QStringLiteral("Tirn6_1.ini");

// First entry of the "Geometry" and "Splitters" texts written by this version: names are
// escaped and splitter states base64-encoded, so that "|" and "=" in them survive. Readers of
// the older form skip this entry (it holds no "=").
const QByteArray EscapedForm = QByteArrayLiteral("#2");

// Done before every write: the settings files hold the proxy password, the saved login
// password and cloud tokens. An existing file keeps its mode when QSettings rewrites it.
void makeOwnerOnly(const QString &path)
{
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray escapeName(const QString &name)
{
    QByteArray out;
    for (const char c : name.toUtf8()) {
        if (c == '%' || c == '|' || c == '=')
            out += '%' + QByteArray::number(uchar(c), 16).toUpper();
        else
            out += c;
    }
    return out;
}

// Splits an uncompressed "Geometry" or "Splitters" text into its entries; `escaped` tells
// whether it was written in the escaped form.
QList<QByteArray> splitEntries(const QByteArray &compressed, bool &escaped)
{
    QList<QByteArray> items = qUncompress(compressed).split('|');
    escaped = !items.isEmpty() && items.first() == EscapedForm;
    if (escaped)
        items.removeFirst();
    return items;
}

QString entryName(const QByteArray &name, bool escaped)
{
    return QString::fromUtf8(escaped ? QByteArray::fromPercentEncoding(name) : name);
}

void writeEntries(const QString &path, const QString &key, const QList<QByteArray> &entries)
{
    QByteArray text = EscapedForm;
    for (const QByteArray &entry : entries)
        text += '|' + entry;
    makeOwnerOnly(path);
    QSettings ini(path, QSettings::IniFormat);
    ini.remove(key);
    ini.setValue(key, qCompress(text));
    ini.sync();
}

QString base64Text(const QJsonValue &value)
{
    return QString::fromUtf8(QByteArray::fromBase64(value.toString().toLatin1()));
}

// `typeAsText`: the project file stores the type as a decimal string, the login answer as a
// JSON number.
fileStorage storageFromJson(const QByteArray &compressed, bool typeAsText)
{
    const QJsonObject json = QJsonDocument::fromJson(qUncompress(compressed)).object();
    fileStorage storage;
    storage.name = json.value(QStringLiteral("n")).toString();
    storage.type = typeAsText ? json.value(QStringLiteral("t")).toString().toInt()
                              : json.value(QStringLiteral("t")).toInt();
    if (storage.type == 2) {
        storage.cloudUser = base64Text(json.value(QStringLiteral("yu")));
        storage.cloudToken = base64Text(json.value(QStringLiteral("ya")));
        storage.cloudFolder = json.value(QStringLiteral("yd")).toString();
    }
    return storage;
}
} // namespace

Settings::Settings(QObject *parent) : QObject(parent)
{
    lang = Str2::LangCode(QLocale::system().language());
    lastFolder = QDir::rootPath();
    mapTypes = {5, 1};
}

Settings &Settings::operator=(const Settings &other)
{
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
    dateFormatIni = other.dateFormatIni;
    morpherAddress = other.morpherAddress;
    dadataAddress = other.dadataAddress;
    return *this;
}

int Settings::lineHeight() const
{
    return QFontMetrics(QFont(fontFamily, fontSize)).height();
}

void Settings::Read(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    const auto has = [&ini](const char *key) { return ini.contains(QLatin1String(key)); };
    const auto text = [&ini](const char *key) { return ini.value(QLatin1String(key)).toString(); };

    if (has("FF"))
        fontFamily = text("FF");
    int size = has("FS") ? text("FS").toInt() : fontSize;
    fontSize = quint8(qBound(8, size, 24));

    fontHeight = lineHeight();
    sizeUnit = fontHeight + 6;
    iconSize = fontHeight + 6;

    if (has("Color"))
        color = text("Color");
    if (has("Bg"))
        background = text("Bg");
    if (has("Density"))
        density = quint8(text("Density").toInt());
    if (has("Blur"))
        blur = quint8(text("Blur").toInt());
    if (has("IStyle"))
        buttonStyle = text("IStyle").toInt();
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetStyleSheet(getStyle());

    bool writeBack = false;
    if (has("Lg")) {
        lang = text("Lg");
    } else {
        lang = Str2::LangCode(QLocale::system().language());
        ini.setValue(QStringLiteral("Lg"), lang);
        writeBack = true;
    }
    // Older versions wrote these codes; the file keeps them until the dialog saves.
    if (lang.isEmpty())
        lang = QStringLiteral("ru");
    else if (lang == QLatin1String("es2"))
        lang = QStringLiteral("esl");
    else if (lang == QLatin1String("uz_l"))
        lang = QStringLiteral("uzl");

    if (has("Se")) {
        csvSeparator = text("Se");
    } else {
        csvSeparator = QStringLiteral(";");
        ini.setValue(QStringLiteral("Se"), csvSeparator);
        writeBack = true;
    }

    if (has("TemplateDlg"))
        templateDlg = ini.value(QStringLiteral("TemplateDlg")).toBool();
    if (has("PrinterDlg"))
        printerDlg = ini.value(QStringLiteral("PrinterDlg")).toBool();
    if (has("DF"))
        dateFormatIni = text("DF");

    mapTypes.clear();
    if (has("MT")) {
        const QStringList parts = text("MT").split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            const int type = part.toInt();
            if (!mapTypes.contains(type))
                mapTypes.append(type);
        }
    } else {
        mapTypes = {5, 1};
    }

    if (has("ProxyType")) {
        proxyType = ini.value(QStringLiteral("ProxyType"), 2).toInt();
        proxyHost = text("ProxyHost");
        proxyPort = quint16(ini.value(QStringLiteral("ProxyPort"), 0).toInt());
        proxyLogin = text("ProxyLogin");
        proxyPwd = text("ProxyPwd");
    }

    if (has("DB"))
        lastProject = text("DB");
    if (has("Si"))
        geometry = ini.value(QStringLiteral("Si")).toByteArray();
    if (has("Pgm"))
        normalRect = ini.value(QStringLiteral("Pgm")).toRect();
    if (has("Pst"))
        maximized = ini.value(QStringLiteral("Pst")).toBool();
    if (has("LP"))
        lastFolder = text("LP");

    if (has("log"))
        log = ini.value(QStringLiteral("log")).toInt() == 1;
    if (has("logPath"))
        logPath = text("logPath");
    if (has("logUser"))
        logUser = ini.value(QStringLiteral("logUser")).toInt() == 1;

    if (has("priority"))
        priority = ini.value(QStringLiteral("priority")).toInt();
    if (priority < 1 || priority > 6)
        priority = 6;

    inet = has("inet");
    tcp = has("tcp");
    if (has("buffer"))
        buffer = text("buffer").toInt();
    if (has("ups"))
        ups = quint16(ini.value(QStringLiteral("ups")).toUInt());
    if (has("udp"))
        udpPort = quint16(ini.value(QStringLiteral("udp"), udpPort).toString().toInt());

    morpherAddress = HttpsAddress(text("MorpherUrl"), DefaultMorpherAddress());
    dadataAddress = HttpsAddress(text("DadataUrl"), DefaultDadataAddress());
    smsGatewayAddresses.clear();
    for (const QString &id :
         {Str::GW_SMSRU(), Str::GW_SMSC(), Str::GW_BYTEHAND(), Str::GW_EPOCHTA(), Str::GW_MAINSMS(),
          Str::GW_SMSASSISTENT(), Str::GW_SMSPILOT(), Str::GW_UNISENDER(), Str::GW_TARGETSMS(),
          Str::GW_TEXTLOCAL()}) {
        const QString address = ini.value(QStringLiteral("SmsUrl_") + id).toString().trimmed();
        if (!address.isEmpty())
            smsGatewayAddresses.insert(id, address);
    }
    smsReplyTimeout = DefaultSmsReplyTimeout;
    if (has("SmsTimeout")) {
        bool ok = false;
        const int seconds = ini.value(QStringLiteral("SmsTimeout")).toString().toInt(&ok);
        if (ok && seconds >= 1 && seconds <= 600)
            smsReplyTimeout = seconds * 1000;
    }

    if (writeBack) {
        makeOwnerOnly(path);
        ini.sync();
    }

    handOver();

    if (!lastProject.isEmpty())
        ReadStorages(ProjectIniPath(lastProject));
}

bool Settings::WriteSettings(const QString &path)
{
    makeOwnerOnly(path);
    bool written = false;
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("log"), log ? QVariant(1) : QVariant(QString()));
        ini.setValue(QStringLiteral("logPath"), logPath);
        ini.setValue(QStringLiteral("logUser"), logUser ? QVariant(1) : QVariant(QString()));
        ini.setValue(QStringLiteral("priority"), priority);
        ini.setValue(QStringLiteral("Lg"), lang);
        ini.setValue(QStringLiteral("FF"), fontFamily);
        ini.setValue(QStringLiteral("FS"), int(fontSize));
        ini.setValue(QStringLiteral("IStyle"), buttonStyle);
        ini.setValue(QStringLiteral("Color"), color);
        ini.setValue(QStringLiteral("Bg"), background);
        ini.setValue(QStringLiteral("Density"), int(density));
        ini.setValue(QStringLiteral("Blur"), int(blur));
        if (!dateFormatIni.isEmpty())
            ini.setValue(QStringLiteral("DF"), dateFormatIni);
        ini.setValue(QStringLiteral("ProxyType"), proxyType);
        ini.setValue(QStringLiteral("ProxyHost"), proxyHost);
        ini.setValue(QStringLiteral("ProxyPort"), int(proxyPort));
        ini.setValue(QStringLiteral("ProxyLogin"), proxyLogin);
        ini.setValue(QStringLiteral("ProxyPwd"), proxyPwd);
        ini.setValue(QStringLiteral("Se"), csvSeparator);
        ini.setValue(QStringLiteral("TemplateDlg"), templateDlg);
        ini.setValue(QStringLiteral("PrinterDlg"), printerDlg);
        QStringList types;
        for (const int type : qAsConst(mapTypes))
            types << QString::number(type);
        ini.setValue(QStringLiteral("MT"), types.join(QLatin1Char(';')));
        ini.sync();
        written = ini.status() == QSettings::NoError;
    }

    fontHeight = lineHeight();
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->SetDensity(density);
        useful->SetControlHeight(RowHeight());
        useful->SetStyleSheet(getStyle());
    }
    return written;
}

QString Settings::HttpsAddress(const QString &value, const QString &fallback)
{
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        return url.toString();
    return fallback;
}

QString Settings::getStyle() const
{
    // An invalid colour name counts as black.
    const QColor base(color);
    const int red = base.isValid() ? base.red() : 0;
    const int green = base.isValid() ? base.green() : 0;
    const int blue = base.isValid() ? base.blue() : 0;
    const QString light = QColor((red + 255) / 2, (green + 255) / 2, (blue + 255) / 2).name();
    return Style::GlobalStyle(fontFamily, fontSize, color, fontHeight, density, light, light);
}

void Settings::handOver() const
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful)
        return;
    useful->SetIconSize(QSize(iconSize, iconSize));
    useful->SetToolButtonStyle(buttonStyle);
    useful->SetBgColor(color);
    useful->SetBlur(blur);
    useful->SetDensity(density);
    useful->SetControlHeight(RowHeight());
    useful->SetUdpPieceSize(ups);
}

QVariant Settings::ReadKey(const QString &path, const QString &key, const QString &def)
{
    return QSettings(path, QSettings::IniFormat).value(key, def);
}

bool Settings::WriteKey(const QString &path, const QString &key, const QVariant &value)
{
    makeOwnerOnly(path);
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(key, value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    return QSettings(path, QSettings::IniFormat).value(key) == value;
}

QString Settings::GetGlobalIniPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(IniName);
}

QString Settings::ProjectIniPath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("Project/%1/%2").arg(name, IniName));
}

void Settings::ReadStorages(const QString &projectIni)
{
    storages.clear();
    QSettings ini(projectIni, QSettings::IniFormat);
    if (ini.contains(QStringLiteral("SF")))
        storages.append(storageFromJson(ini.value(QStringLiteral("SF")).toByteArray(), true));
}

fileStorage Settings::ParseStorage(const QString &text)
{
    return storageFromJson(QByteArray::fromBase64(text.toLatin1()), false);
}

fileStorage Settings::FindStorage(const QString &name) const
{
    for (const fileStorage &storage : storages) {
        if (storage.name == name)
            return storage;
    }
    fileStorage local;
    local.type = 1;
    return local;
}

void Settings::ReadSizeSplitters(const QString &projectIni)
{
    formSizes.clear();
    splitterStates.clear();
    QSettings ini(projectIni, QSettings::IniFormat);

    const QByteArray splitters = ini.value(QStringLiteral("Splitters")).toByteArray();
    if (!splitters.isEmpty()) {
        bool escaped = false;
        const QList<QByteArray> items = splitEntries(splitters, escaped);
        for (const QByteArray &item : items) {
            const int eq = item.indexOf('=');
            if (eq < 0)
                continue;
            const QByteArray state = item.mid(eq + 1);
            splitterStates.insert(entryName(item.left(eq), escaped),
                                  escaped ? QByteArray::fromBase64(state) : state);
        }
    }

    const QByteArray sizes = ini.value(QStringLiteral("Geometry")).toByteArray();
    if (!sizes.isEmpty()) {
        bool escaped = false;
        const QList<QByteArray> items = splitEntries(sizes, escaped);
        for (const QByteArray &item : items) {
            const QList<QByteArray> parts = item.split('=');
            if (parts.size() != 2)
                continue;
            const QByteArray &value = parts.at(1);
            const int open = value.indexOf('(');
            const int comma = open < 0 ? -1 : value.indexOf(',', open + 1);
            const int close = comma < 0 ? -1 : value.indexOf(')', comma + 1);
            if (close < 0)
                continue;
            bool wOk = false;
            bool hOk = false;
            const int w = value.mid(open + 1, comma - open - 1).toInt(&wOk);
            const int h = value.mid(comma + 1, close - comma - 1).toInt(&hOk);
            if (wOk && hOk)
                formSizes.insert(entryName(parts.at(0), escaped), QSize(w, h));
        }
    }
}

void Settings::WriteSizes(const QString &projectIni) const
{
    QList<QByteArray> entries;
    for (auto it = formSizes.cbegin(); it != formSizes.cend(); ++it) {
        entries << escapeName(it.key()) + '=' +
                       QStringLiteral("(%1,%2)")
                           .arg(it.value().width())
                           .arg(it.value().height())
                           .toUtf8();
    }
    writeEntries(projectIni, QStringLiteral("Geometry"), entries);
}

void Settings::WriteSplitters(const QString &projectIni) const
{
    QList<QByteArray> entries;
    for (auto it = splitterStates.cbegin(); it != splitterStates.cend(); ++it)
        entries << escapeName(it.key()) + '=' + it.value().toBase64();
    writeEntries(projectIni, QStringLiteral("Splitters"), entries);
}

void Settings::SetAppProxy() const
{
    QNetworkProxy proxy;
    if (proxyType == QNetworkProxy::NoProxy) {
        proxy.setType(QNetworkProxy::NoProxy);
    } else {
        proxy = QNetworkProxy(QNetworkProxy::ProxyType(proxyType), proxyHost, proxyPort);
        if (!proxyLogin.isEmpty()) {
            proxy.setUser(proxyLogin);
            proxy.setPassword(proxyPwd);
        }
    }
    QNetworkProxy::setApplicationProxy(proxy);
}

void Settings::SetFontSize(unsigned int size)
{
    fontSize = quint8(size);
    sizeUnit = lineHeight() + 6;
    iconSize = sizeUnit;
}
