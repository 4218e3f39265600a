// The built-in resources that the sources name: every picture exists, and every translator key
// that is not its own English text has one in the English file.
#include "core/enums.h"
#include "core/res.h"
#include "core/translator.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

namespace {
const QString Sources = QStringLiteral(TIRN_SOURCE_DIR);

// The pictures of the document kinds come with the document templates.
bool isLater(const QString &path)
{
    return path.startsWith(QLatin1String(":/img/img/doc/"));
}

// Each source file's text, by its path below src/.
QMap<QString, QString> sourceTexts()
{
    QMap<QString, QString> texts;
    QDirIterator it(Sources,
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            texts.insert(QDir(Sources).relativeFilePath(file.fileName()),
                         QString::fromUtf8(file.readAll()));
    }
    return texts;
}

// The string literals between the parentheses that open at from, nested ones included.
QStringList literalsOfCall(const QString &text, int from)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    int depth = 0;
    int end = from;
    for (; end < text.size(); ++end) {
        const QChar c = text.at(end);
        if (c == QLatin1Char('"')) {
            const QRegularExpressionMatch skip = literal.match(text, end);
            if (skip.hasMatch() && skip.capturedStart() == end)
                end = skip.capturedEnd() - 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            break;
        }
    }
    QStringList found;
    auto it = literal.globalMatch(text.mid(from, end - from));
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

// The keys the sources hand to the translator: the literals inside a call of Tr or of one of
// the helpers that pass their argument on, and every text of a form, which the windows
// translate when they are built.
QMap<QString, QString> translatorKeys()
{
    static const QRegularExpression call(QStringLiteral("\\b(?:Tr|tr|trKey|word|wordList)(?=\\()"));
    static const QRegularExpression uiText(QStringLiteral("<string(?: [^>]*)?>([^<]*)</string>"));
    QMap<QString, QString> keys;
    const QMap<QString, QString> texts = sourceTexts();
    for (auto file = texts.cbegin(); file != texts.cend(); ++file) {
        const QString &text = file.value();
        if (file.key().endsWith(QLatin1String(".ui"))) {
            auto it = uiText.globalMatch(text);
            while (it.hasNext())
                keys.insert(it.next().captured(1), file.key());
            continue;
        }
        auto it = call.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            for (const QString &key : literalsOfCall(text, match.capturedEnd()))
                keys.insert(key, file.key());
        }
    }
    return keys;
}
} // namespace

class tst_Builtins : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namedPicturesExist_data();
    void namedPicturesExist();
    void fieldIconsExist();
    void variantKeysHaveEnglishTexts_data();
    void variantKeysHaveEnglishTexts();

private:
    std::unique_ptr<Translator> m_translator;
};

void tst_Builtins::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY2(QDir(Sources).exists(), qPrintable(Sources));
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
}

void tst_Builtins::namedPicturesExist_data()
{
    QTest::addColumn<QString>("path");
    static const QRegularExpression named(
        QStringLiteral(":/[A-Za-z0-9_./ -]+\\.(?:png|ico|gif|jpg|svg)"));
    QMap<QString, QString> paths;
    const QMap<QString, QString> texts = sourceTexts();
    for (auto file = texts.cbegin(); file != texts.cend(); ++file) {
        auto it = named.globalMatch(file.value());
        while (it.hasNext())
            paths.insert(it.next().captured(0), file.key());
    }
    // A scan that finds next to nothing has looked in the wrong place.
    QVERIFY2(paths.size() > 80, qPrintable(QString::number(paths.size())));
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        if (!isLater(it.key()))
            QTest::newRow(qPrintable(it.key() + QStringLiteral(" in ") + it.value())) << it.key();
    }
}

void tst_Builtins::namedPicturesExist()
{
    QFETCH(QString, path);
    QVERIFY(QFile::exists(path));
}

void tst_Builtins::fieldIconsExist()
{
    for (int type = 0; type <= 40; ++type) {
        const QString icon = Res::FieldIcon(Enums::FieldType(type));
        if (!icon.isEmpty())
            QVERIFY2(QFile::exists(icon), qPrintable(icon));
    }
}

void tst_Builtins::variantKeysHaveEnglishTexts_data()
{
    QTest::addColumn<QString>("key");
    // A key with a variant letter ("visibleP", "allN", "JanuaryG") or a number form
    // ("days5") is no English text itself.
    static const QRegularExpression variant(
        QStringLiteral("^[A-Za-z][A-Za-z-]*[a-z](?:[WNPG]+|0|1|234|5)$"));
    const QMap<QString, QString> keys = translatorKeys();
    QVERIFY2(keys.size() > 300, qPrintable(QString::number(keys.size())));
    int variants = 0;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (!variant.match(it.key()).hasMatch())
            continue;
        ++variants;
        QTest::newRow(qPrintable(it.key() + QStringLiteral(" in ") + it.value())) << it.key();
    }
    QVERIFY(variants > 10);
}

void tst_Builtins::variantKeysHaveEnglishTexts()
{
    QFETCH(QString, key);
    const QString english = Translator::Tr(key, QStringLiteral("en"));
    QVERIFY(english != key);
    QVERIFY(!english.isEmpty());
}

QTEST_GUILESS_MAIN(tst_Builtins)
#include "tst_builtins.moc"
