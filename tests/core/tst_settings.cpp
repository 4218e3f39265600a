#include "core/str2.h"
#include "app/settings.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString member(const Settings &s, const QString &name)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    if (name == QLatin1String("fontSize"))
        return QString::number(s.fontSize);
    if (name == QLatin1String("priority"))
        return QString::number(s.priority);
    if (name == QLatin1String("mapTypes")) {
        QStringList types;
        for (const int t : s.mapTypes)
            types << QString::number(t);
        return types.join(QLatin1Char(','));
    }
    if (name == QLatin1String("log"))
        return flag(s.log);
    if (name == QLatin1String("logUser"))
        return flag(s.logUser);
    if (name == QLatin1String("inet"))
        return flag(s.inet);
    if (name == QLatin1String("tcp"))
        return flag(s.tcp);
    if (name == QLatin1String("lang"))
        return s.lang;
    if (name == QLatin1String("csvSeparator"))
        return s.csvSeparator;
    if (name == QLatin1String("proxyHost"))
        return s.proxyHost;
    if (name == QLatin1String("proxyPort"))
        return QString::number(s.proxyPort);
    if (name == QLatin1String("smsReplyTimeout"))
        return QString::number(s.smsReplyTimeout);
    if (name == QLatin1String("smsGatewayAddresses")) {
        QStringList pairs;
        for (auto it = s.smsGatewayAddresses.cbegin(); it != s.smsGatewayAddresses.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        pairs.sort();
        return pairs.join(QLatin1Char(' '));
    }
    if (name == QLatin1String("density"))
        return QString::number(s.density);
    if (name == QLatin1String("ups"))
        return QString::number(s.ups);
    if (name == QLatin1String("udpPort"))
        return QString::number(s.udpPort);
    if (name == QLatin1String("dateFormatIni"))
        return s.dateFormatIni;
    if (name == QLatin1String("morpherAddress"))
        return s.morpherAddress;
    if (name == QLatin1String("dadataAddress"))
        return s.dadataAddress;
    return QStringLiteral("unknown member ") + name;
}

bool ownerOnly(const QString &path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    const QFileDevice::Permissions perms = QFileInfo(path).permissions();
    return QFileInfo::exists(path) && (perms & others) == 0 && (perms & QFileDevice::ReadOwner) &&
           (perms & QFileDevice::WriteOwner);
}

QByteArray storageJson(const QJsonObject &object)
{
    return qCompress(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString b64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}
} // namespace

class tst_Settings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void readRules_data();
    void readRules();
    void missingLanguageAndSeparatorAreWrittenBack();
    void writeSettingsRoundTrip();
    void rowHeightStaysAfterSaving();
    void settingsFilesAreOwnerOnly_data();
    void settingsFilesAreOwnerOnly();
    void writeKey_data();
    void writeKey();
    void sizesAndSplittersRoundTrip();
    void olderSizesAndSplittersStillRead();
    void geometryEntries_data();
    void geometryEntries();
    void storages();
    void readTakesStoragesOfLastProject();
    void assignmentKeepsPerProjectMemory();
    void appProxy_data();
    void appProxy();

private:
    QString path(const char *name) const { return m_dir->filePath(QLatin1String(name)); }
    QString projectFolder() const
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Project"));
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Settings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_Settings::cleanupTestCase()
{
    QDir(projectFolder()).removeRecursively();
}

void tst_Settings::readRules_data()
{
    QTest::addColumn<QVariantMap>("keys");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *tag, const QVariantMap &keys, const char *name,
                        const char *expected) {
        QTest::newRow(tag) << keys << QString::fromLatin1(name) << QString::fromUtf8(expected);
    };
    row("FS missing", {}, "fontSize", "10");
    row("FS 5", {{"FS", "5"}}, "fontSize", "8");
    row("FS 30", {{"FS", "30"}}, "fontSize", "24");
    row("FS 260", {{"FS", "260"}}, "fontSize", "24");
    row("FS not a number", {{"FS", "big"}}, "fontSize", "8");
    row("FS 13", {{"FS", "13"}}, "fontSize", "13");
    row("priority missing", {}, "priority", "6");
    row("priority 0", {{"priority", "0"}}, "priority", "6");
    row("priority 7", {{"priority", "7"}}, "priority", "6");
    row("priority 3", {{"priority", "3"}}, "priority", "3");
    row("priority 1", {{"priority", "1"}}, "priority", "1");
    row("MT missing", {}, "mapTypes", "5,1");
    row("MT repeats and empty parts", {{"MT", "2;2;;4"}}, "mapTypes", "2,4");
    row("MT empty", {{"MT", ""}}, "mapTypes", "");
    row("MT keeps first-seen order", {{"MT", "3;1;3"}}, "mapTypes", "3,1");
    row("log 1", {{"log", "1"}}, "log", "true");
    row("log 2", {{"log", "2"}}, "log", "false");
    row("log empty", {{"log", ""}}, "log", "false");
    row("log true", {{"log", "true"}}, "log", "false");
    row("logUser 1", {{"logUser", "1"}}, "logUser", "true");
    row("logUser 0", {{"logUser", "0"}}, "logUser", "false");
    row("inet 0 still sets", {{"inet", "0"}}, "inet", "true");
    row("inet missing", {}, "inet", "false");
    row("tcp empty still sets", {{"tcp", ""}}, "tcp", "true");
    row("Lg empty", {{"Lg", ""}}, "lang", "ru");
    row("Lg es2", {{"Lg", "es2"}}, "lang", "esl");
    row("Lg uz_l", {{"Lg", "uz_l"}}, "lang", "uzl");
    row("Lg de", {{"Lg", "de"}}, "lang", "de");
    row("Se comma", {{"Se", ","}}, "csvSeparator", ",");
    row("ProxyHost without ProxyType", {{"ProxyHost", "proxy.lan"}}, "proxyHost", "");
    row("ProxyHost with ProxyType", {{"ProxyType", "3"}, {"ProxyHost", "proxy.lan"}}, "proxyHost",
        "proxy.lan");
    row("ProxyPort in 16 bits", {{"ProxyType", "3"}, {"ProxyPort", "65537"}}, "proxyPort", "1");
    row("Density 3", {{"Density", "3"}}, "density", "3");
    row("ups 1400", {{"ups", "1400"}}, "ups", "1400");
    row("udp 1234", {{"udp", "1234"}}, "udpPort", "1234");
    row("udp not a number", {{"udp", "x"}}, "udpPort", "0");
    row("DF kept", {{"DF", "dd MM yyyy"}}, "dateFormatIni", "dd MM yyyy");
    row("MorpherUrl missing", {}, "morpherAddress", "https://ws3.morpher.ru");
    row("MorpherUrl HTTPS", {{"MorpherUrl", "https://127.0.0.1:8443"}}, "morpherAddress",
        "https://127.0.0.1:8443");
    // A token or key never travels in the clear.
    row("MorpherUrl HTTP", {{"MorpherUrl", "http://ws3.morpher.ru"}}, "morpherAddress",
        "https://ws3.morpher.ru");
    row("DadataUrl missing", {}, "dadataAddress", "https://suggestions.dadata.ru");
    row("DadataUrl without host", {{"DadataUrl", "https://"}}, "dadataAddress",
        "https://suggestions.dadata.ru");
    row("DadataUrl HTTPS", {{"DadataUrl", "https://lookup.example:9443"}}, "dadataAddress",
        "https://lookup.example:9443");
    row("SmsTimeout missing", {}, "smsReplyTimeout", "60000");
    row("SmsTimeout 5", {{"SmsTimeout", "5"}}, "smsReplyTimeout", "5000");
    row("SmsTimeout 0", {{"SmsTimeout", "0"}}, "smsReplyTimeout", "60000");
    row("SmsTimeout not a number", {{"SmsTimeout", "x"}}, "smsReplyTimeout", "60000");
    row("SmsUrl of known gateways only",
        {{"SmsUrl_smsru", " http://127.0.0.1:81/smsru? "}, {"SmsUrl_nosuch", "http://a/"}},
        "smsGatewayAddresses", "smsru=http://127.0.0.1:81/smsru?");
}

void tst_Settings::readRules()
{
    QFETCH(QVariantMap, keys);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString ini = path("global.ini");
    {
        QSettings file(ini, QSettings::IniFormat);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            file.setValue(it.key(), it.value());
    }
    Settings settings;
    settings.Read(ini);
    QCOMPARE(member(settings, name), expected);
}

void tst_Settings::missingLanguageAndSeparatorAreWrittenBack()
{
    const QString ini = path("new.ini");
    Settings settings;
    settings.Read(ini);
    const QString system = Str2::LangCode(QLocale::system().language());
    QCOMPARE(settings.lang, system);
    QCOMPARE(Settings::ReadKey(ini, QStringLiteral("Lg"), QString()).toString(), system);
    QCOMPARE(Settings::ReadKey(ini, QStringLiteral("Se"), QString()).toString(),
             QStringLiteral(";"));

    // An older code is read under its new name; the file keeps it until the dialog saves.
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("Lg"), QStringLiteral("es2")));
    Settings older;
    older.Read(ini);
    QCOMPARE(older.lang, QStringLiteral("esl"));
    QCOMPARE(Settings::ReadKey(ini, QStringLiteral("Lg"), QString()).toString(),
             QStringLiteral("es2"));
    older.WriteSettings(ini);
    QCOMPARE(Settings::ReadKey(ini, QStringLiteral("Lg"), QString()).toString(),
             QStringLiteral("esl"));
}

void tst_Settings::writeSettingsRoundTrip()
{
    const QString ini = path("round.ini");
    Settings a;
    a.lang = QStringLiteral("de");
    a.fontFamily = QStringLiteral("Serif");
    a.SetFontSize(14);
    a.buttonStyle = 2;
    a.color = QStringLiteral("#112233");
    a.background = QStringLiteral("sea.jpg");
    a.density = 2;
    a.blur = 3;
    a.proxyType = QNetworkProxy::HttpProxy;
    a.proxyHost = QStringLiteral("proxy.lan");
    a.proxyPort = 3128;
    a.proxyLogin = QStringLiteral("me");
    a.proxyPwd = QStringLiteral("p|a=s;s");
    a.csvSeparator = QStringLiteral(",");
    a.templateDlg = true;
    a.printerDlg = true;
    a.mapTypes = {4, 2};
    a.log = true;
    a.logPath = QStringLiteral("/var/tmp/t.txt");
    a.priority = 4;
    a.dateFormatIni = QStringLiteral("dd MM yyyy");
    a.lastProject = QStringLiteral("Shop");
    a.inet = true;
    a.buffer = 7;
    a.ups = 1200;
    a.udpPort = 99;
    a.WriteSettings(ini);

    QSettings raw(ini, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("log")).toString(), QStringLiteral("1"));
    QVERIFY(raw.contains(QStringLiteral("logUser")));
    QCOMPARE(raw.value(QStringLiteral("logUser")).toString(), QString());
    QCOMPARE(raw.value(QStringLiteral("MT")).toString(), QStringLiteral("4;2"));
    for (const char *key : {"DB", "Si", "Pgm", "Pst", "LP", "inet", "tcp", "buffer", "ups", "udp"})
        QVERIFY2(!raw.contains(QLatin1String(key)), key);

    Settings b;
    b.Read(ini);
    QCOMPARE(b.lang, a.lang);
    QCOMPARE(b.fontFamily, a.fontFamily);
    QCOMPARE(b.fontSize, quint8(14));
    QCOMPARE(b.buttonStyle, 2);
    QCOMPARE(b.color, a.color);
    QCOMPARE(b.background, a.background);
    QCOMPARE(b.density, a.density);
    QCOMPARE(b.blur, a.blur);
    QCOMPARE(b.proxyType, a.proxyType);
    QCOMPARE(b.proxyHost, a.proxyHost);
    QCOMPARE(b.proxyPort, a.proxyPort);
    QCOMPARE(b.proxyLogin, a.proxyLogin);
    QCOMPARE(b.proxyPwd, a.proxyPwd);
    QCOMPARE(b.csvSeparator, a.csvSeparator);
    QCOMPARE(b.templateDlg, true);
    QCOMPARE(b.printerDlg, true);
    QCOMPARE(b.mapTypes, a.mapTypes);
    QCOMPARE(b.log, true);
    QCOMPARE(b.logPath, a.logPath);
    QCOMPARE(b.logUser, false);
    QCOMPARE(b.priority, 4);
    QCOMPARE(b.dateFormatIni, a.dateFormatIni);
    QVERIFY(b.lastProject.isEmpty());
    QCOMPARE(b.inet, false);
    QCOMPARE(b.ups, quint16(1000));
}

void tst_Settings::rowHeightStaysAfterSaving()
{
    const QString ini = path("rows.ini");
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("Density"), 2));
    Settings settings;
    settings.Read(ini);
    const int afterStart = settings.RowHeight();
    QCOMPARE(afterStart, QFontMetrics(QFont(settings.fontFamily, settings.fontSize)).height() + 8);
    QCOMPARE(settings.sizeUnit, settings.fontHeight + 6);
    settings.WriteSettings(ini);
    QCOMPARE(settings.RowHeight(), afterStart);
    settings.WriteSettings(ini);
    QCOMPARE(settings.RowHeight(), afterStart);
    Settings again;
    again.Read(ini);
    QCOMPARE(again.RowHeight(), afterStart);
}

void tst_Settings::settingsFilesAreOwnerOnly_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("write");
    for (const char *write : {"WriteSettings", "WriteKey"}) {
        QTest::addRow("%s, new file", write) << false << write;
        QTest::addRow("%s, readable file", write) << true << write;
    }
    QTest::newRow("WriteSplitters") << true << "WriteSplitters";
    QTest::newRow("WriteSizes") << false << "WriteSizes";
    QTest::newRow("Read writing Lg back") << true << "Read";
}

void tst_Settings::settingsFilesAreOwnerOnly()
{
    QFETCH(bool, existing);
    QFETCH(QString, write);
    const QString ini = path("modes.ini");
    if (existing) {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nDB=Shop\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    Settings s;
    s.proxyPwd = QStringLiteral("secret");
    s.splitterStates.insert(QStringLiteral("a"), "b");
    if (write == QLatin1String("WriteSettings"))
        s.WriteSettings(ini);
    else if (write == QLatin1String("WriteKey"))
        QVERIFY(Settings::WriteKey(ini, QStringLiteral("Properties/Dw"), qCompress("secret")));
    else if (write == QLatin1String("WriteSplitters"))
        s.WriteSplitters(ini);
    else if (write == QLatin1String("WriteSizes"))
        s.WriteSizes(ini);
    else
        s.Read(ini);
    QVERIFY(ownerOnly(ini));
    if (existing)
        QCOMPARE(Settings::ReadKey(ini, QStringLiteral("DB"), QString()).toString(),
                 QStringLiteral("Shop"));
}

void tst_Settings::writeKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("bool") << "Pst" << QVariant(true);
    QTest::newRow("rectangle") << "Pgm" << QVariant(QRect(10, 20, 300, 200));
    QTest::newRow("bytes") << "MSS" << QVariant(QByteArray("\0\x01|=\xff", 5));
    QTest::newRow("text") << "LP" << QVariant(QStringLiteral("/home/ann/Документы"));
    QTest::newRow("group key") << "Properties/Login" << QVariant(QStringLiteral("ann"));
}

void tst_Settings::writeKey()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    const QString ini = path("keys.ini");
    QVERIFY(Settings::WriteKey(ini, key, value));
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value(key), value);
    QCOMPARE(Settings::ReadKey(path("none.ini"), key, QStringLiteral("def")).toString(),
             QStringLiteral("def"));
    // A file where the folder should be: nothing can be written.
    QFile blocker(path("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!Settings::WriteKey(path("blocker/keys.ini"), key, value));
}

void tst_Settings::sizesAndSplittersRoundTrip()
{
    const QString ini = path("project.ini");
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("Properties/Type"), 1));
    Settings a;
    a.formSizes.insert(QStringLiteral("dialogName"), QSize(640, 480));
    a.formSizes.insert(QStringLiteral("odd|na=me%7C"), QSize(1, 2));
    a.splitterStates.insert(QStringLiteral("formSdi_5_splitter"),
                            QByteArray("\0\0\0\xff|=|==", 10));
    a.splitterStates.insert(QStringLiteral("sdiEmbedded=split|ter"), QByteArray("="));
    a.splitterStates.insert(QStringLiteral("окно"), QByteArray());
    a.WriteSizes(ini);
    a.WriteSplitters(ini);

    Settings b;
    b.formSizes.insert(QStringLiteral("stale"), QSize(5, 5));
    b.ReadSizeSplitters(ini);
    QCOMPARE(b.formSizes, a.formSizes);
    QCOMPARE(b.splitterStates, a.splitterStates);
    QCOMPARE(Settings::ReadKey(ini, QStringLiteral("Properties/Type"), QString()).toInt(), 1);

    // Writing an emptied memory leaves nothing behind.
    b.splitterStates.clear();
    b.WriteSplitters(ini);
    b.ReadSizeSplitters(ini);
    QVERIFY(b.splitterStates.isEmpty());
    QCOMPARE(b.formSizes.size(), 2);
}

void tst_Settings::olderSizesAndSplittersStillRead()
{
    const QString ini = path("older.ini");
    const QByteArray splitters = QByteArrayLiteral("first=") + QByteArray("\0\0\0\xff\x01", 5) +
                                 QByteArrayLiteral("|no separator|second=a=b|first=again");
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("Splitters"), qCompress(splitters)));
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("Geometry"),
                               qCompress("dialogName=(300,200)|other=(10,20)")));
    Settings s;
    s.ReadSizeSplitters(ini);
    QCOMPARE(s.splitterStates.size(), 2);
    QCOMPARE(s.splitterStates.value(QStringLiteral("first")), QByteArray("again"));
    QCOMPARE(s.splitterStates.value(QStringLiteral("second")), QByteArray("a=b"));
    QCOMPARE(s.formSizes.value(QStringLiteral("dialogName")), QSize(300, 200));
    QCOMPARE(s.formSizes.value(QStringLiteral("other")), QSize(10, 20));
}

void tst_Settings::geometryEntries_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QSize>("size");
    QTest::newRow("plain") << QByteArray("w=(300,200)") << QSize(300, 200);
    QTest::newRow("semicolon") << QByteArray("w=(300;200)") << QSize();
    QTest::newRow("not a number") << QByteArray("w=(3x,200)") << QSize();
    QTest::newRow("two =") << QByteArray("w=x=(300,200)") << QSize();
    QTest::newRow("no closing bracket") << QByteArray("w=(300,200") << QSize();
    QTest::newRow("text around") << QByteArray("w=size(300,200)px") << QSize(300, 200);
}

void tst_Settings::geometryEntries()
{
    QFETCH(QByteArray, entry);
    QFETCH(QSize, size);
    const QString ini = path("geometry.ini");
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("Geometry"), qCompress(entry)));
    Settings s;
    s.ReadSizeSplitters(ini);
    QCOMPARE(s.formSizes.contains(QStringLiteral("w")), size.isValid());
    QCOMPARE(s.formSizes.value(QStringLiteral("w"), QSize()), size);
}

void tst_Settings::storages()
{
    const QString ini = path("storage.ini");
    Settings s;
    s.ReadStorages(ini);
    QVERIFY(s.storages.isEmpty());

    QJsonObject cloud{
        {"n", "Cloud"}, {"t", "2"}, {"yu", b64("ann")}, {"ya", b64("tok=en|x")}, {"yd", "/files"}};
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("SF"), storageJson(cloud)));
    s.ReadStorages(ini);
    QCOMPARE(s.storages.size(), 1);
    fileStorage found = s.FindStorage(QStringLiteral("Cloud"));
    QCOMPARE(found.type, 2);
    QCOMPARE(found.cloudUser, QStringLiteral("ann"));
    QCOMPARE(found.cloudToken, QStringLiteral("tok=en|x"));
    QCOMPARE(found.cloudFolder, QStringLiteral("/files"));

    found = s.FindStorage(QStringLiteral("cloud"));
    QCOMPARE(found.type, 1);
    QVERIFY(found.name.isEmpty() && found.cloudToken.isEmpty());

    // The cloud keys count only for a cloud storage.
    QJsonObject local = cloud;
    local.insert(QStringLiteral("t"), QStringLiteral("1"));
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("SF"), storageJson(local)));
    s.ReadStorages(ini);
    QCOMPARE(s.storages.value(0).type, 1);
    QVERIFY(s.storages.value(0).cloudToken.isEmpty());

    QVERIFY(Settings::WriteKey(ini, QStringLiteral("SF"), QByteArray("not compressed")));
    s.ReadStorages(ini);
    QCOMPARE(s.storages.size(), 1);
    QCOMPARE(s.storages.value(0).type, 0);
    QVERIFY(s.storages.value(0).name.isEmpty());

    // The login answer carries the type as a number.
    QJsonObject answer = cloud;
    answer.insert(QStringLiteral("t"), 2);
    fileStorage parsed =
        Settings::ParseStorage(QString::fromLatin1(storageJson(answer).toBase64()));
    QCOMPARE(parsed.name, QStringLiteral("Cloud"));
    QCOMPARE(parsed.type, 2);
    QCOMPARE(parsed.cloudToken, QStringLiteral("tok=en|x"));
    parsed = Settings::ParseStorage(QStringLiteral("@@@"));
    QCOMPARE(parsed.type, 0);
    QVERIFY(parsed.name.isEmpty());
}

void tst_Settings::readTakesStoragesOfLastProject()
{
    const QString projectIni = Settings::ProjectIniPath(QStringLiteral("Shop"));
    QVERIFY(QDir().mkpath(QFileInfo(projectIni).path()));
    QVERIFY(Settings::WriteKey(projectIni, QStringLiteral("SF"),
                               storageJson({{"n", "Disk"}, {"t", "1"}})));
    const QString ini = path("last.ini");
    QVERIFY(Settings::WriteKey(ini, QStringLiteral("DB"), QStringLiteral("Shop")));
    Settings s;
    s.Read(ini);
    QCOMPARE(s.lastProject, QStringLiteral("Shop"));
    QCOMPARE(s.storages.size(), 1);
    QCOMPARE(s.storages.value(0).name, QStringLiteral("Disk"));
}

void tst_Settings::assignmentKeepsPerProjectMemory()
{
    Settings source;
    source.lang = QStringLiteral("fr");
    source.SetFontSize(20);
    source.fontHeight = 33;
    source.proxyPwd = QStringLiteral("pwd");
    source.priority = 2;
    source.formSizes.insert(QStringLiteral("f"), QSize(1, 1));
    source.splitterStates.insert(QStringLiteral("s"), "x");
    source.storages.append(fileStorage{QStringLiteral("n"), 1, {}, {}, {}});
    source.udpPort = 5;
    source.dateFormatIni = QStringLiteral("yyyy MM dd");

    Settings target;
    target.sizeUnit = 11;
    target.iconSize = 12;
    target.priority = 3;
    target.formSizes.insert(QStringLiteral("g"), QSize(2, 2));
    target = source;
    QCOMPARE(target.lang, source.lang);
    QCOMPARE(target.fontSize, quint8(20));
    QCOMPARE(target.fontHeight, 33);
    QCOMPARE(target.proxyPwd, source.proxyPwd);
    QCOMPARE(target.storages.size(), 1);
    QCOMPARE(target.udpPort, quint16(5));
    QCOMPARE(target.dateFormatIni, source.dateFormatIni);
    QCOMPARE(target.sizeUnit, 11);
    QCOMPARE(target.iconSize, 12);
    QCOMPARE(target.priority, 3);
    QCOMPARE(target.formSizes.keys(), QStringList{QStringLiteral("g")});
    QVERIFY(target.splitterStates.isEmpty());
}

void tst_Settings::appProxy_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("login");
    QTest::newRow("no proxy") << int(QNetworkProxy::NoProxy) << "ann";
    QTest::newRow("HTTP with login") << int(QNetworkProxy::HttpProxy) << "ann";
    QTest::newRow("SOCKS without login") << int(QNetworkProxy::Socks5Proxy) << "";
}

void tst_Settings::appProxy()
{
    QFETCH(int, type);
    QFETCH(QString, login);
    Settings s;
    s.proxyType = type;
    s.proxyHost = QStringLiteral("proxy.lan");
    s.proxyPort = 3128;
    s.proxyLogin = login;
    s.proxyPwd = QStringLiteral("pwd");
    s.SetAppProxy();
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QCOMPARE(int(proxy.type()), type);
    if (type == QNetworkProxy::NoProxy) {
        QVERIFY(proxy.hostName().isEmpty());
        QCOMPARE(proxy.port(), quint16(0));
        QVERIFY(proxy.user().isEmpty());
        return;
    }
    QCOMPARE(proxy.hostName(), s.proxyHost);
    QCOMPARE(proxy.port(), s.proxyPort);
    QCOMPARE(proxy.user(), login);
    QCOMPARE(proxy.password(), login.isEmpty() ? QString() : s.proxyPwd);
}

QTEST_MAIN(tst_Settings)
#include "tst_settings.moc"
