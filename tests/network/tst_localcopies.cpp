// What is known of the local copies of attached files: edits told from fetched or sent
// content, kept in the project's folder across a new start, and a store that is missing,
// damaged or foreign read as far as it can be.
#include "core/const.h"
#include "network/localcopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray sha(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class tst_LocalCopies : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void editsAreToldAfterANewStart();
    void sentContentMatches();
    void projectOpenedWhileSending();
    void onlyCopiesInARecordFolder();
    void damagedOrMissingStore_data();
    void damagedOrMissingStore();
    void storeTextRoundTrip();

private:
    QString copy(const QString &relative) const
    {
        return m_dir.path() + QStringLiteral("/Shop/_files/") + relative;
    }
    QString store() const { return m_dir.path() + QStringLiteral("/Shop/") + Const::CopiesFile(); }

    QTemporaryDir m_dir;
};

void tst_LocalCopies::init()
{
    QVERIFY(m_dir.isValid());
    localCopies::Forget();
}

void tst_LocalCopies::cleanup()
{
    localCopies::Forget();
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
}

// A fetched copy edited here stays an edit after the run ends: the next run reads the
// project's store. A copy that is gone is dropped from the store.
void tst_LocalCopies::editsAreToldAfterANewStart()
{
    const QString edited = copy("2/5/a.pdf");
    const QString untouched = copy("2/6/b.pdf");
    const QString gone = copy("3/1/c.pdf");
    QVERIFY(write(edited, "fetched"));
    QVERIFY(write(untouched, "fetched too"));
    QVERIFY(write(gone, "soon gone"));
    localCopies::Remember(edited, "fetched");
    localCopies::Remember(untouched, "fetched too");
    localCopies::Remember(gone, "soon gone");
    QVERIFY(write(edited, "edited here"));
    QVERIFY(localCopies::Edited(edited));
    QVERIFY(!localCopies::Edited(untouched));

    localCopies::Forget();
    QVERIFY(QFile::remove(gone));
    QVERIFY(localCopies::Edited(edited));
    QVERIFY(!localCopies::Edited(untouched));
    QVERIFY(!localCopies::Edited(gone));
    // The next change writes the store without the copy that is gone.
    localCopies::Remember(untouched, "fetched too");
    QFile file(store());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QHash<QString, QByteArray> kept = localCopies::ParseStore(file.readAll());
    QCOMPARE(kept.keys().size(), 2);
    QCOMPARE(kept.value("2/5/a.pdf"), sha("fetched"));
    QCOMPARE(kept.value("2/6/b.pdf"), sha("fetched too"));
}

// What went back becomes the matching content, kept for the next run; what is still on its
// way does not.
void tst_LocalCopies::sentContentMatches()
{
    const QString path = copy("2/5/a.pdf");
    QVERIFY(write(path, "fetched"));
    localCopies::Remember(path, "fetched");
    QVERIFY(write(path, "first edit"));
    localCopies::Sending(path, "first edit");
    QVERIFY(localCopies::Edited(path));
    localCopies::Sent(path);
    QVERIFY(!localCopies::Edited(path));

    // A second edit on its way when the run ends is still an edit in the next one.
    QVERIFY(write(path, "second edit"));
    localCopies::Sending(path);
    localCopies::Forget();
    QVERIFY(localCopies::Edited(path));
    localCopies::Sent(path);
    QVERIFY(localCopies::Edited(path));
    QVERIFY(write(path, "first edit"));
    QVERIFY(!localCopies::Edited(path));
}

// A project opened anew while a copy is on its way reads its store again, and the copy's answer
// still makes what went back the matching content.
void tst_LocalCopies::projectOpenedWhileSending()
{
    const QString path = copy("2/5/a.pdf");
    QVERIFY(write(path, "fetched"));
    localCopies::Remember(path, "fetched");
    QVERIFY(write(path, "edited"));
    localCopies::Sending(path);
    localCopies::Reread();
    QVERIFY(localCopies::Edited(path));
    localCopies::Sent(path);
    QVERIFY(!localCopies::Edited(path));
    localCopies::Forget();
    QVERIFY(!localCopies::Edited(path));
}

// A file outside a record's folder is no copy: nothing is known of it, nothing is stored.
void tst_LocalCopies::onlyCopiesInARecordFolder()
{
    const QStringList paths{m_dir.path() + "/Shop/scan.pdf", m_dir.path() + "/Shop/_files/a.pdf",
                            m_dir.path() + "/Shop/_files/x/5/a.pdf",
                            m_dir.path() + "/Shop/files/2/5/a.pdf"};
    for (const QString &path : paths) {
        QVERIFY(write(path, "fetched"));
        localCopies::Remember(path, "fetched");
        localCopies::Sending(path, "edited");
        localCopies::Sent(path);
        QVERIFY(write(path, "changed"));
        QVERIFY2(!localCopies::Edited(path), qPrintable(path));
    }
    QVERIFY(!QFile::exists(store()));
}

void tst_LocalCopies::damagedOrMissingStore_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("known");
    const QByteArray hex = sha("fetched").toHex();
    QTest::newRow("whole line") << hex + "\t2\t5\ta.pdf\n" << true;
    QTest::newRow("last line without its end") << hex + "\t2\t5\ta.pdf" << true;
    QTest::newRow("among damaged lines")
        << QByteArray("garbage\n\x01\x02\xff\n") + hex + "\t2\t5\ta.pdf\n\t\t\t\n" << true;
    QTest::newRow("missing store") << QByteArray() << false;
    QTest::newRow("cut digest") << hex.left(40) + "\t2\t5\ta.pdf\n" << false;
    QTest::newRow("capital digest") << hex.toUpper() + "\t2\t5\ta.pdf\n" << false;
    QTest::newRow("not a digest") << QByteArray(64, 'z') + "\t2\t5\ta.pdf\n" << false;
    QTest::newRow("record id no number") << hex + "\t2\t5x\ta.pdf\n" << false;
    QTest::newRow("negative object") << hex + "\t-2\t5\ta.pdf\n" << false;
    QTest::newRow("a fifth field") << hex + "\t2\t5\ta.pdf\tmore\n" << false;
    QTest::newRow("name climbing out") << hex + "\t2\t5\t..%2F..%2Fa.pdf\n" << false;
    QTest::newRow("name not as written") << hex + "\t2\t5\ta%2Epdf\n" << false;
}

// Only whole lines in the form the program writes count; with no store, nothing is known and
// the copy is fetched as before.
void tst_LocalCopies::damagedOrMissingStore()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, known);
    const QString path = copy("2/5/a.pdf");
    QVERIFY(write(path, "edited here"));
    if (!text.isEmpty())
        QVERIFY(write(store(), text));
    QCOMPARE(localCopies::Edited(path), known);
}

void tst_LocalCopies::storeTextRoundTrip()
{
    QHash<QString, QByteArray> digests;
    digests.insert("2/5/a.pdf", sha("a"));
    digests.insert(QString::fromUtf8("12/340/Отчёт #1 & 100%.pdf"), sha("b"));
    digests.insert(QStringLiteral("7/1/tab\tand\nnew line\r.txt"), sha("c"));
    digests.insert(QStringLiteral("7/1/ leading space"), sha("d"));
    QCOMPARE(localCopies::ParseStore(localCopies::StoreText(digests)), digests);
    // One line per copy, nothing else.
    QCOMPARE(localCopies::StoreText(digests).count('\n'), 4);
}

QTEST_GUILESS_MAIN(tst_LocalCopies)
#include "tst_localcopies.moc"
