#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QVariant>

// One place where a project's attached files are kept.
struct fileStorage
{
    QString name;
    int type = 1;
    QString cloudUser;
    QString cloudToken;
    QString cloudFolder;
};

// Program-wide settings read from the global settings file beside the program.
class Settings : public QObject
{
    Q_OBJECT
public:
    explicit Settings(QObject *parent = nullptr);
    Settings &operator=(const Settings &other);

    void Read(const QString &path);
    void WriteSettings(const QString &path);

    static QVariant ReadKey(const QString &path, const QString &key, const QString &def);
    static bool WriteKey(const QString &path, const QString &key, const QVariant &value);

    // Path of "Tirn6_1.ini" beside the program.
    static QString GetGlobalIniPath();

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
};
