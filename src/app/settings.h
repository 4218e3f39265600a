#pragma once

#include "core/filestorage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QVariant>

// Program-wide settings from the global settings file beside the program, and the per-project
// memory of form sizes, splitter states and file storages from a project's settings file.
// Every settings file written here is made owner-only: they hold the proxy password, the saved
// login password and cloud tokens.
class Settings : public QObject
{
    Q_OBJECT
public:
    explicit Settings(QObject *parent = nullptr);
    // Copies everything but the form sizes, the splitter states, the priority, the size unit
    // and the icon size.
    Settings &operator=(const Settings &other);

    void Read(const QString &path);
    // Writes what the settings dialog edits; false when the file could not be written.
    bool WriteSettings(const QString &path);

    static QVariant ReadKey(const QString &path, const QString &key, const QString &def);
    // True when the value read back from the file equals the value written.
    static bool WriteKey(const QString &path, const QString &key, const QVariant &value);

    // "Tirn6_1.ini" beside the program.
    static QString GetGlobalIniPath();
    // "Tirn6_1.ini" of the project folder `name` under "Project" beside the program.
    static QString ProjectIniPath(const QString &name);

    void ReadStorages(const QString &projectIni);
    // Decodes the "Storage" text of a login answer.
    static fileStorage ParseStorage(const QString &text);
    // The storage of that exact name, else a local-drive storage with empty texts.
    fileStorage FindStorage(const QString &name) const;

    void ReadSizeSplitters(const QString &projectIni);
    void WriteSizes(const QString &projectIni) const;
    void WriteSplitters(const QString &projectIni) const;

    void SetAppProxy() const;
    // The application style sheet for the current font, colour and density.
    QString getStyle() const;
    // Also recomputes the size unit and the icon size; the font height stays.
    void SetFontSize(unsigned int size);
    // Height of list rows and single-line controls.
    int RowHeight() const { return fontHeight + 2 * density + 4; }

    QString lang;
    QString fontFamily = QStringLiteral("Ubuntu");
    quint8 fontSize = 10;
    int fontHeight = 0;
    int sizeUnit = 0;
    int iconSize = 0;
    int buttonStyle = 3;
    QString color = QStringLiteral("#b0c4de");
    QString background;
    quint8 density = 1;
    quint8 blur = 0;
    int proxyType = 2;
    QString proxyHost;
    quint16 proxyPort = 0;
    QString proxyLogin;
    QString proxyPwd;
    QString lastProject;
    QByteArray geometry;
    QRect normalRect;
    bool maximized = false;
    QString lastFolder;
    bool templateDlg = false;
    bool printerDlg = false;
    QString csvSeparator = QStringLiteral(";");
    QHash<QString, QSize> formSizes;
    QHash<QString, QByteArray> splitterStates;
    QList<int> mapTypes;
    QList<fileStorage> storages;
    bool log = false;
    QString logPath;
    bool logUser = false;
    int priority = 6;
    bool inet = false;
    bool tcp = false;
    int buffer = 0;
    quint16 ups = 1000;
    quint16 udpPort = 91;
    // The "DF" text: spaces stand for the locale's date separator. Empty when never set.
    QString dateFormatIni;
    // Addresses of the outside web services the macros call ("MorpherUrl", "DadataUrl").
    QString morpherAddress = DefaultMorpherAddress();
    QString dadataAddress = DefaultDadataAddress();
    // SMS gateway endpoints given by "SmsUrl_<identifier>", which replace the built-in ones,
    // and the wait for a gateway's reply ("SmsTimeout", seconds, 1 to 600).
    QHash<QString, QString> smsGatewayAddresses;
    static constexpr int DefaultSmsReplyTimeout = 60000;
    int smsReplyTimeout = DefaultSmsReplyTimeout;
    static QString DefaultMorpherAddress() { return QStringLiteral("https://ws3.morpher.ru"); }
    static QString DefaultDadataAddress()
    {
        return QStringLiteral("https://suggestions.dadata.ru");
    }
    // The value when it is an HTTPS address with a host, else the default: a key or token is
    // never sent in the clear.
    static QString HttpsAddress(const QString &value, const QString &fallback);

private:
    // Line height in pixels of the interface font.
    int lineHeight() const;
    // Hands the display values to the utility singleton, which every window reads.
    void handOver() const;
};
