#include "../data/csv/otherprograms.h"
#include "app/mainwindow.h"
#include "core/translator.h"
#include "filechoice.h"
#include "projectfixture.h"
#include "requestlog.h"
#include "runtime/arealist.h"
#include "runtime/modalimportcsv.h"
#include "runtime/sdi/formsdi.h"
#include "windowtest.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("ImportCsv");
constexpr int Clients = 5;
constexpr int Items = 30;

// Clients with the importable Name and Phone and a Label, holding Ann; Items with the five
// text fields that the CSV files of other programs in tests/data/csv carry.
void makeProject()
{
    QVERIFY(execute(Project, {"CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                              "INSERT INTO t5 (f1, f2) VALUES ('Ann', '111')",
                              "CREATE TABLE t30 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, "
                              "f3 TEXT, f4 TEXT, f5 TEXT)"}));
    QJsonObject json =
        structure(QJsonArray{object(Clients, "Clients",
                                    QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}}),
                                               field(2, Enums::FT_String, "Phone", {{"d", 1}}),
                                               field(3, Enums::FT_Label, "Caption")}),
                             object(Items, "Items",
                                    QJsonArray{field(1, Enums::FT_String, "Field 1", {{"d", 1}}),
                                               field(2, Enums::FT_String, "Field 2", {{"d", 1}}),
                                               field(3, Enums::FT_String, "Field 3", {{"d", 1}}),
                                               field(4, Enums::FT_String, "Field 4", {{"d", 1}}),
                                               field(5, Enums::FT_Text, "Field 7", {{"d", 1}})})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "5,30");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

QStringList rows(const QString &sql)
{
    QStringList all;
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db")));
    q.exec(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        all << cells.join(QLatin1Char('|'));
    }
    return all;
}
} // namespace

// The CSV import dialog as the object window opens it: its encodings, its preview of the file
// and the import it starts.
class tst_ImportCsv : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void importReplacesDuplicates();
    void encodings_data();
    void encodings();
    void encodingChangeReadsAgain();
    void preview_data();
    void preview();
    void otherPrograms_data();
    void otherPrograms();
    void blankLinesBetweenRecords();

private:
    formSdi *open(int objectId);
    // The dialog that the window's Import opens on the file.
    modalImportCsv *importFile(formSdi *window, const QString &path);
    QString write(const QString &name, const QByteArray &data);
    static void chooseEncoding(modalImportCsv *dialog, const QString &name);
    // The headers of the columns the user sees.
    static QStringList shownHeaders(modalImportCsv *dialog);
    // The rows the user sees, the cells of the visible columns joined by "|"; a row aligned
    // other than its line breaks ask ends in its alignment.
    static QStringList shownRows(modalImportCsv *dialog);
    static QToolButton *importButton(modalImportCsv *dialog)
    {
        return dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
    }

    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<requestLog> m_log;
};

void tst_ImportCsv::initTestCase()
{
    setUpOnce();
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_ImportCsv::init()
{
    m_translator->SetCurrentLanguage(QStringLiteral("en"));
    openFresh(Project, makeProject);
}

void tst_ImportCsv::cleanup()
{
    m_log.reset();
    closeWindow();
}

formSdi *tst_ImportCsv::open(int objectId)
{
    m_window->openSdiForm(objectId, -1, QString(), false);
    auto *window = qobject_cast<formSdi *>(m_window->formWindows.value(objectId));
    if (window)
        m_log = std::make_unique<requestLog>(window);
    return window;
}

modalImportCsv *tst_ImportCsv::importFile(formSdi *window, const QString &path)
{
    chooseFile(window, path);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("btn_Import")),
                      Qt::LeftButton);
    // A dialog closed before may wait for its deletion.
    auto shown = [this]() -> modalImportCsv * {
        for (modalImportCsv *dialog : m_window->findChildren<modalImportCsv *>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    };
    return QTest::qWaitFor([&] { return shown() != nullptr; }, TIRN_TRY_MS) ? shown() : nullptr;
}

QString tst_ImportCsv::write(const QString &name, const QByteArray &data)
{
    const QString path = m_data.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(data);
    return path;
}

void tst_ImportCsv::chooseEncoding(modalImportCsv *dialog, const QString &name)
{
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("boxEncoding"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != name; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), name);
}

QStringList tst_ImportCsv::shownHeaders(modalImportCsv *dialog)
{
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Preview"));
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column) {
        QTableWidgetItem *item = table->horizontalHeaderItem(column);
        if (!table->isColumnHidden(column) && item && !item->text().isEmpty())
            headers << item->text();
    }
    return headers;
}

QStringList tst_ImportCsv::shownRows(modalImportCsv *dialog)
{
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Preview"));
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        bool lines = false;
        for (int column = 0; column < table->columnCount(); ++column) {
            QTableWidgetItem *item = table->item(row, column);
            if (!item)
                continue;
            lines = lines || item->text().contains(QLatin1Char('\n'));
            if (!table->isColumnHidden(column))
                cells << item->text();
        }
        // A row with a line break is read from its top left, any other as usual.
        for (int column = 0; column < table->columnCount(); ++column) {
            QTableWidgetItem *item = table->item(row, column);
            if (item && (item->textAlignment() == int(Qt::AlignLeft | Qt::AlignTop)) != lines)
                cells << QStringLiteral("<alignment %1>").arg(item->textAlignment());
        }
        shown << cells.join(QLatin1Char('|'));
    }
    return shown;
}

// Ann's record is replaced, the others are added, and the list shows them all.
void tst_ImportCsv::importReplacesDuplicates()
{
    QByteArray data("Name;Phone;Note\n");
    QStringList expected;
    for (int i = 1; i <= 25; ++i) {
        const QByteArray name = i == 7 ? QByteArray("Ann") : "client " + QByteArray::number(i);
        data += name + ";" + QByteArray::number(1000 + i) + ";note " + QByteArray::number(i) + "\n";
        if (i <= 10)
            expected << QString::fromUtf8(name) + QStringLiteral("|%1").arg(1000 + i);
    }
    const QString path = write(QStringLiteral("clients.csv"), data);
    formSdi *window = open(Clients);
    QVERIFY(window);
    modalImportCsv *dialog = importFile(window, path);
    QVERIFY(dialog);

    QCOMPARE(shownHeaders(dialog), (QStringList{"Name", "Phone"}));
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Preview"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Note"));
    QVERIFY(table->isColumnHidden(2));
    QCOMPARE(table->rowCount(), 11);
    QCOMPARE(shownRows(dialog), expected + QStringList{"...|..."});
    QVERIFY(importButton(dialog)->isEnabled());

    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("radio_Replace")),
                      Qt::LeftButton);
    QTest::mouseClick(importButton(dialog), Qt::LeftButton);
    QCOMPARE(m_log->of(Enums::RC_ImportCsv),
             QStringList{QStringLiteral("5||;t5||;1||;UTF-8||;;||;") + path});
    QTRY_COMPARE(window->findChild<areaList *>()->Table()->model()->rowCount(), 25);
    QCOMPARE(rows("SELECT COUNT(*) FROM t5"), QStringList{"25"});
    QCOMPARE(rows("SELECT f0, f2 FROM t5 WHERE f1 = 'Ann'"), QStringList{"1|1007"});
    QCOMPARE(rows("SELECT f2 FROM t5 WHERE f1 = 'client 25'"), QStringList{"1025"});
}

void tst_ImportCsv::encodings_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("encodings");

    QTest::newRow("en") << "en" << QStringList{"UTF-8", "ASCII 8", "CP437",      "CP850",
                                               "CP860", "CP1252",  "ISO-8859-1", "ISO-8859-15"};
    QTest::newRow("lt") << "lt" << QStringList{"UTF-8", "CP1257", "ISO-8859-4", "ISO-8859-13"};
    QTest::newRow("ru") << "ru" << QStringList{"UTF-8",  "CP866",  "ISO-8859-5",
                                               "KOI8-R", "KOI8-U", "Windows-1251"};
    QTest::newRow("de") << "de" << QStringList{"UTF-8",  "CP866",  "ISO-8859-5",
                                               "KOI8-R", "KOI8-U", "Windows-1251"};
}

void tst_ImportCsv::encodings()
{
    QFETCH(QString, language);
    QFETCH(QStringList, encodings);
    m_translator->SetCurrentLanguage(language);
    const QString path = write(QStringLiteral("plain.csv"), "Name;Phone\nBob;222\n");
    modalImportCsv *dialog = importFile(open(Clients), path);
    QVERIFY(dialog);
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("boxEncoding"));
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    QCOMPARE(offered, encodings);
    QCOMPARE(box->currentText(), QStringLiteral("UTF-8"));
    QCOMPARE(shownRows(dialog), QStringList{"Bob|222"});
}

// A Windows-1251 file shows its Cyrillic in its encoding and is read again at every change; an
// encoding without a codec empties the preview and allows no import, without a message.
void tst_ImportCsv::encodingChangeReadsAgain()
{
    const QString path = QStringLiteral(TIRN_TEST_DATA "/csv/python_cp1251.csv");
    m_translator->SetCurrentLanguage(QStringLiteral("ru"));
    boxAnswerer answers({});
    formSdi *window = open(Items);
    modalImportCsv *dialog = importFile(window, path);
    QVERIFY(dialog);
    const QString cyrillic = QStringLiteral("Кириллица Ёж");
    QCOMPARE(shownRows(dialog).size(), 4);
    QVERIFY(!shownRows(dialog).at(1).startsWith(cyrillic));

    chooseEncoding(dialog, QStringLiteral("Windows-1251"));
    QCOMPARE(shownRows(dialog).size(), 4);
    QCOMPARE(shownRows(dialog).at(1), cyrillic + QStringLiteral("|-1234,5||17:30|two\nlines"));
    QVERIFY(importButton(dialog)->isEnabled());

    chooseEncoding(dialog, QStringLiteral("UTF-8"));
    QVERIFY(!shownRows(dialog).at(1).startsWith(cyrillic));
    QCOMPARE(shownRows(dialog).at(0), QStringLiteral("Plain|1,5|01.02.2021|09:05|one line"));
    dialog->close();

    m_translator->SetCurrentLanguage(QStringLiteral("en"));
    dialog = importFile(window, path);
    QVERIFY(dialog);
    chooseEncoding(dialog, QStringLiteral("ASCII 8"));
    QCOMPARE(shownRows(dialog), QStringList{});
    QVERIFY(!importButton(dialog)->isEnabled());
    QTest::qWait(50);
    QCOMPARE(answers.seen, QStringList{});
    // Back to an encoding that reads, the preview and the import return.
    chooseEncoding(dialog, QStringLiteral("CP1252"));
    QCOMPARE(shownRows(dialog).size(), 4);
    QVERIFY(importButton(dialog)->isEnabled());
}

void tst_ImportCsv::preview_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("importable");
    // The message box's text; "%1" stands for the file's path.
    QTest::addColumn<QString>("message");

    const QStringList both{"Name", "Phone"};
    QTest::newRow("quoted header name holding the separator")
        << QByteArray("\"Note;long\";Name;Phone\n\"a;b\";Ann;111\nc;Bob;222\n") << both
        << QStringList{"Ann|111", "Bob|222"} << true << QString();
    QTest::newRow("empty header name") << QByteArray("Name;;Phone\nAnn;x;111\n") << both
                                       << QStringList{"Ann|111"} << true << QString();
    QTest::newRow("quoted cell with a line break")
        << QByteArray("Name;Phone\nAnn;111\n\"two\r\nlines\";222\n") << both
        << QStringList{"Ann|111", "two\nlines|222"} << true << QString();
    QTest::newRow("lone CR in the first record")
        << QByteArray("Name;Phone\nAnn\r;111\nBob;222\n") << both << QStringList{} << false
        << "Invalid CSV file (line 2)";
    QTest::newRow("text after a closing quote in the third record")
        << QByteArray("Name;Phone\nAnn;1\nBob;2\n\"Cy\"x;3\n") << both
        << QStringList{"Ann|1", "Bob|2"} << false << "Invalid CSV file (line 4)";
    // A header that names a column twice leaves the preview empty; the import takes the first
    // of the repeated columns.
    QTest::newRow("repeated header names")
        << QByteArray("Name;Phone;Name\nAnn;1;Ann\n") << QStringList{"Name", "Phone", "Name"}
        << QStringList{} << true << QString();
    QTest::newRow("no importable column")
        << QByteArray("Caption;Note\nx;y\n") << QStringList{"Caption", "Note"} << QStringList{}
        << false << QString();
    QTest::newRow("unreadable") << QByteArray() << QStringList{} << QStringList{} << false
                                << "Unable to open file %1";
}

// What the preview shows of a file, whether it lets the user import it, and what it says.
void tst_ImportCsv::preview()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, shown);
    QFETCH(bool, importable);
    QFETCH(QString, message);

    QString path;
    if (message.startsWith(QLatin1String("Unable"))) {
        // A folder passes the window's test for an existing file but cannot be read.
        path = m_data.filePath(QStringLiteral("folder.csv"));
        QVERIFY(QDir().mkpath(path));
        message = message.arg(path);
    } else {
        path = write(QStringLiteral("preview.csv"), data);
    }
    boxAnswerer answers({QStringLiteral("OK")});
    modalImportCsv *dialog = importFile(open(Clients), path);
    QVERIFY(dialog);
    QCOMPARE(shownHeaders(dialog), headers);
    QCOMPARE(shownRows(dialog), shown);
    QCOMPARE(importButton(dialog)->isEnabled(), importable);
    QTest::qWait(50);
    QStringList texts;
    for (const QString &box : qAsConst(answers.seen))
        texts << box.section(QLatin1Char('|'), 1);
    QCOMPARE(texts, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_ImportCsv::otherPrograms_data()
{
    addOtherProgramRows();
}

// Files of other programs preview as they import: the rows shown are the records stored.
void tst_ImportCsv::otherPrograms()
{
    QFETCH(QString, fixture);
    QFETCH(QString, codec);
    m_translator->SetCurrentLanguage(QStringLiteral("ru"));
    modalImportCsv *dialog =
        importFile(open(Items), QStringLiteral(TIRN_TEST_DATA "/csv/") + fixture);
    QVERIFY(dialog);
    chooseEncoding(dialog, codec);
    QCOMPARE(shownHeaders(dialog),
             (QStringList{"Field 1", "Field 2", "Field 3", "Field 4", "Field 7"}));
    const QStringList shown = shownRows(dialog);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(1), QStringLiteral("Кириллица Ёж|-1234,5||17:30|two\nlines"));

    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("radio_DontCheck")),
                      Qt::LeftButton);
    QTest::mouseClick(importButton(dialog), Qt::LeftButton);
    QCOMPARE(m_log->of(Enums::RC_ImportCsv).size(), 1);
    QVERIFY(m_log->of(Enums::RC_ImportCsv)
                .at(0)
                .startsWith(QStringLiteral("30||;t30||;-1||;%1||;").arg(codec)));
    QTRY_COMPARE(rows("SELECT COUNT(*) FROM t30"), QStringList{"4"});
    QCOMPARE(rows("SELECT f1, f2, f3, f4, f5 FROM t30 ORDER BY f0"), shown);
}

// A file from Python's csv module with blank lines between records: each value is what that
// module reads back, in the preview and in the database.
void tst_ImportCsv::blankLinesBetweenRecords()
{
    // csv.reader(open(path, newline=""), delimiter=";"), blank rows left out.
    const QStringList python{
        QStringLiteral("Plain|1,5|01.02.2021|09:05|one line"),
        QStringLiteral("Кириллица Ёж|-1234,5||17:30|two\nlines"),
        QStringLiteral("Quote \"inside\"|0|01.01.2000||a;b"),
        QStringLiteral("Blank inside|3|||gap\n\nkept"),
        QStringLiteral("Last|2.25|01.02.2021|00:00|"),
    };
    modalImportCsv *dialog =
        importFile(open(Items), QStringLiteral(TIRN_TEST_DATA "/csv/python_blank.csv"));
    QVERIFY(dialog);
    QCOMPARE(shownRows(dialog), python);

    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("radio_DontCheck")),
                      Qt::LeftButton);
    QTest::mouseClick(importButton(dialog), Qt::LeftButton);
    QTRY_COMPARE(rows("SELECT COUNT(*) FROM t30"), QStringList{"5"});
    QCOMPARE(rows("SELECT f1, f2, f3, f4, f5 FROM t30 ORDER BY f0"), python);
}

QTEST_MAIN(tst_ImportCsv)
#include "tst_importcsv.moc"
