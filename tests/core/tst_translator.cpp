#include "core/str2.h"
#include "core/translator.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

class tst_Translator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileFormat();
    void markInsideAKey_data();
    void markInsideAKey();
    void everyLanguageFileIsBuiltIn();
    void englishFile_data();
    void englishFile();
    void lookup_data();
    void lookup();
    void emptyCodeMeansCurrentLanguage();
    void withoutInstanceTheKeyComesBack();
    void missingFileLeavesTheKeys();
    void recordsKeysATableLacks();
    void langCode_data();
    void langCode();
    void localeLangName_data();
    void localeLangName();
    void nearestLang_data();
    void nearestLang();
};

void tst_Translator::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
}

void tst_Translator::fileFormat()
{
    QHash<QString, QString> table;
    Translator::loadLanguage(table, QStringLiteral("fmt"));

    // The byte-order mark is not part of the first key.
    QCOMPARE(table.value(QStringLiteral("alpha")), QStringLiteral("Alpha"));
    QVERIFY(!table.contains(QStringLiteral("a")));
    QCOMPARE(table.value(QStringLiteral(" spaced")),
             QStringLiteral("Leading space of the key kept"));
    QVERIFY(!table.contains(QStringLiteral("spaced")));
    QCOMPARE(table.value(QStringLiteral("trim")), QStringLiteral("Trimmed text"));
    QCOMPARE(table.value(QStringLiteral("dup")), QStringLiteral("second"));
    QVERIFY(table.contains(QStringLiteral("empty")));
    QCOMPARE(table.value(QStringLiteral("empty")), QString());
    QCOMPARE(table.value(QStringLiteral("%1 %2, %3.")), QStringLiteral("%2 %1 %3 г."));
    QCOMPARE(table.value(QStringLiteral("lf")), QStringLiteral("Lone line feed"));
    QCOMPARE(table.value(QStringLiteral("last")), QStringLiteral("No line end"));
    // Separators, notes and three-part lines are no entries.
    QCOMPARE(table.size(), 8);

    QHash<QString, QString> missing;
    Translator::loadLanguage(missing, QStringLiteral("xx"));
    QVERIFY(missing.isEmpty());
}

void tst_Translator::markInsideAKey_data()
{
    QTest::addColumn<int>("at");

    // The file is decoded in pieces of 16 KiB; before the mark there is only ASCII.
    const int piece = 1 << 14;
    QTest::newRow("inside the first piece") << piece - 3;
    QTest::newRow("two bytes in the first piece") << piece - 2;
    QTest::newRow("one byte in the first piece") << piece - 1;
    QTest::newRow("at the start of the second piece") << piece;
}

// Only a byte-order mark at the very start of a file is one: a U+FEFF inside a key is part of
// it, wherever the file's pieces are cut.
void tst_Translator::markInsideAKey()
{
    QFETCH(int, at);
    QByteArray data;
    for (int i = 0; data.size() < at - 40; ++i)
        data += "key" + QByteArray::number(i) + "|text\n";
    data += QByteArray(at - data.size() - 2, '-') + "\n";
    data += "a\xef\xbb\xbf"
            "b|Mark inside\r\nlast|Last\n";
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QHash<QString, QString> table;
    Translator::readLanguage(&buffer, table);
    QCOMPARE(table.value(QStringLiteral("key0")), QStringLiteral("text"));
    QCOMPARE(table.value(QStringLiteral("a\ufeffb")), QStringLiteral("Mark inside"));
    QVERIFY(!table.contains(QStringLiteral("ab")));
    QCOMPARE(table.value(QStringLiteral("last")), QStringLiteral("Last"));
}

void tst_Translator::everyLanguageFileIsBuiltIn()
{
    Translator tr(QStringLiteral("en"));
    tr.LoadLanguages();
    const QStringList expected = {"en", "ru",  "by", "kz", "uz", "uzl", "de", "fr",
                                  "es", "esl", "ua", "ro", "lt", "pl",  "cn"};
    QCOMPARE(tr.Languages(), expected);
    for (const QString &code : expected) {
        QFile file(QStringLiteral(":/lang/lang/%1.lng").arg(code));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(code));
        // Every line of a shipped file is an entry or a line of dashes.
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (QByteArray line : lines) {
            line = line.trimmed();
            QVERIFY2(line.isEmpty() || line.count('|') == 1 || line.count('-') == line.size(),
                     qPrintable(code + QStringLiteral(": ") + QString::fromUtf8(line)));
        }
    }
}

void tst_Translator::englishFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("variant N") << "onN"
                               << "on";
    QTest::newRow("variant P") << "EmptyP"
                               << "Empty";
    QTest::newRow("genitive month") << "DecemberG"
                                    << "December";
    QTest::newRow("genitive ordinal") << "thirty-firstG"
                                      << "thirty-first";
    QTest::newRow("genitive tens") << "ninetiethG"
                                   << "ninetieth";
    QTest::newRow("genitive hundreds") << "nineHundredG"
                                       << "nine hundredth";
    QTest::newRow("year 2000") << "twoThousandthG"
                               << "two thousandth";
    QTest::newRow("main unit, one") << "senior1"
                                    << "dollar";
    QTest::newRow("main unit, many") << "senior5"
                                     << "dollars";
    QTest::newRow("subunit, one") << "junior1"
                                  << "cent";
    QTest::newRow("subunit, few") << "junior234"
                                  << "cents";
    QTest::newRow("thousand") << "thousand234"
                              << "thousand";
    QTest::newRow("period month, one") << "months1"
                                       << "month";
    QTest::newRow("period years") << "years234"
                                  << "years";
    QTest::newRow("money") << "%1 sen. %2 jun."
                           << "$%1.%2";
    QTest::newRow("subunits only") << "%1 jun."
                                   << "%1 cents.";
    QTest::newRow("euro") << "%1 euro"
                          << "€%1";
    QTest::newRow("not in the file") << "Projects"
                                     << "Projects";
}

void tst_Translator::englishFile()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    Translator tr(QStringLiteral("en"));
    tr.LoadLanguages();
    QCOMPARE(Translator::Tr(key), text);
}

void tst_Translator::lookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("code is lower-cased") << "EN"
                                         << "JanuaryG"
                                         << "January";
    QTest::newRow("key missing from a table") << "ru"
                                              << "No such key"
                                              << "No such key";
    QTest::newRow("Polish is listed") << "pl"
                                      << "JanuaryG"
                                      << "stycznia";
    QTest::newRow("unlisted code") << "it"
                                   << "JanuaryG"
                                   << "JanuaryG";
    QTest::newRow("codes are exact") << "en "
                                     << "JanuaryG"
                                     << "JanuaryG";
}

void tst_Translator::lookup()
{
    QFETCH(QString, code);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    Translator tr(QStringLiteral("ru"));
    tr.LoadLanguages();
    QCOMPARE(Translator::Tr(key, code), expected);
}

void tst_Translator::emptyCodeMeansCurrentLanguage()
{
    Translator tr(QStringLiteral("it"));
    tr.LoadLanguages();
    QCOMPARE(Translator::Tr(QStringLiteral("JanuaryG")), QStringLiteral("JanuaryG"));
    tr.SetCurrentLanguage(QStringLiteral("de"));
    QCOMPARE(Translator::Tr(QStringLiteral("JanuaryG"), QString()), QStringLiteral("Januar"));
}

void tst_Translator::withoutInstanceTheKeyComesBack()
{
    {
        Translator tr(QStringLiteral("en"));
        tr.LoadLanguages();
        QCOMPARE(Translator::instance(), &tr);
    }
    QVERIFY(!Translator::instance());
    QCOMPARE(Translator::Tr(QStringLiteral("JanuaryG")), QStringLiteral("JanuaryG"));
}

void tst_Translator::missingFileLeavesTheKeys()
{
    // Without the built-in files every listed language shows the English keys, and looking
    // again does not try to read the file again.
    Q_CLEANUP_RESOURCE(tirn);
    {
        Translator tr(QStringLiteral("de"));
        tr.LoadLanguages();
        QCOMPARE(tr.Languages().size(), 15);
        QCOMPARE(Translator::Tr(QStringLiteral("JanuaryG")), QStringLiteral("JanuaryG"));
        QCOMPARE(Translator::Tr(QStringLiteral("%1 sen. %2 jun."), QStringLiteral("ru")),
                 QStringLiteral("%1 sen. %2 jun."));
        Q_INIT_RESOURCE(tirn);
        QCOMPARE(Translator::Tr(QStringLiteral("JanuaryG")), QStringLiteral("JanuaryG"));
    }
    Translator tr(QStringLiteral("de"));
    tr.LoadLanguages();
    QCOMPARE(Translator::Tr(QStringLiteral("JanuaryG")), QStringLiteral("Januar"));
}

void tst_Translator::recordsKeysATableLacks()
{
    Translator tr(QStringLiteral("ru"));
    tr.LoadLanguages();
    QCOMPARE(Translator::Tr(QStringLiteral("Not recorded yet")), QStringLiteral("Not recorded yet"));
    QVERIFY(tr.MissingKeys().isEmpty());

    tr.SetRecordMissing(true);
    QCOMPARE(Translator::Tr(QStringLiteral("Zeta key")), QStringLiteral("Zeta key"));
    QCOMPARE(Translator::Tr(QStringLiteral("Alpha key")), QStringLiteral("Alpha key"));
    QCOMPARE(Translator::Tr(QStringLiteral("Zeta key")), QStringLiteral("Zeta key"));
    // A key the table holds, English, whose keys are mostly their own texts, and a language
    // read for the first time.
    QCOMPARE(Translator::Tr(QStringLiteral("JanuaryG")), QStringLiteral("января"));
    QCOMPARE(Translator::Tr(QStringLiteral("English key"), QStringLiteral("en")),
             QStringLiteral("English key"));
    QCOMPARE(Translator::Tr(QStringLiteral("German key"), QStringLiteral("de")),
             QStringLiteral("German key"));
    QCOMPARE(tr.MissingKeys(),
             (QStringList{"Alpha key", "German key", "Zeta key"}));

    tr.ClearMissingKeys();
    tr.SetRecordMissing(false);
    Translator::Tr(QStringLiteral("After"));
    QVERIFY(tr.MissingKeys().isEmpty());
}

void tst_Translator::langCode_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("code");
    QTest::newRow("Belarusian") << QLocale::Belarusian << "by";
    QTest::newRow("Chinese") << QLocale::Chinese << "cn";
    QTest::newRow("German") << QLocale::German << "de";
    QTest::newRow("Kazakh") << QLocale::Kazakh << "kz";
    QTest::newRow("Spanish") << QLocale::Spanish << "es";
    QTest::newRow("Ukrainian") << QLocale::Ukrainian << "ua";
    QTest::newRow("Uzbek") << QLocale::Uzbek << "uz";
    QTest::newRow("Italian") << QLocale::Italian << "en";
    QTest::newRow("C") << QLocale::C << "en";
}

void tst_Translator::langCode()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, code);
    QCOMPARE(Str2::LangCode(language), code);
}

void tst_Translator::localeLangName_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << QLocale::English << "English";
    QTest::newRow("Russian") << QLocale::Russian << "Русский";
    QTest::newRow("German") << QLocale::German << "Deutsch";
    QTest::newRow("French") << QLocale::French << "Français";
}

void tst_Translator::localeLangName()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, name);
    QCOMPARE(Str2::LocaleLangName(language), name);
}

void tst_Translator::nearestLang_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("nearest");
    for (const char *code : {"ru", "by", "ua", "kz", "ro"})
        QTest::newRow(code) << code << "ru";
    for (const char *code : {"uz", "uzl", "en", "de", "RU", ""})
        QTest::newRow(*code ? code : "empty") << code << "en";
}

void tst_Translator::nearestLang()
{
    QFETCH(QString, code);
    QFETCH(QString, nearest);
    QCOMPARE(Str2::GetNearestLang(code), nearest);
}

QTEST_GUILESS_MAIN(tst_Translator)
#include "tst_translator.moc"
