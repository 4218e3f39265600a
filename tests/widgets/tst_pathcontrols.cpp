#include "widgets/ctrldirset.h"
#include "widgets/ctrlfile.h"
#include "widgets/ctrlfileset.h"
#include "widgets/programfolderpath.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Paths relative to the program's folder, and the file and path controls of the record card.
class tst_PathControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void expand_data();
    void expand();
    void shorten_data();
    void shorten();
    void readOnlyFile();
    void editableFile();
    void trimmedPath();
    void chooserOutside();
    void chooserCancelled();
};

void tst_PathControls::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void tst_PathControls::expand_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened");
    QTest::newRow("the folder itself") << ".."
                                       << "/opt/app";
    QTest::newRow("below it") << "../docs/a.pdf"
                              << "/opt/app/docs/a.pdf";
    QTest::newRow("dots later in the path stay") << "../docs/a..b.pdf"
                                                 << "/opt/app/docs/a..b.pdf";
    QTest::newRow("a name beginning with two dots stays") << "..hidden/x"
                                                          << "..hidden/x";
    QTest::newRow("absolute") << "/home/u/x.txt"
                              << "/home/u/x.txt";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_PathControls::expand()
{
    QFETCH(QString, stored);
    QTEST(programFolderPath::Expand(stored, QStringLiteral("/opt/app")), "opened");
}

void tst_PathControls::shorten_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::newRow("inside") << "/opt/app/docs"
                            << "../docs";
    QTest::newRow("the folder itself") << "/opt/app"
                                       << "..";
    QTest::newRow("sibling with a longer name") << "/opt/app2/x"
                                                << "/opt/app2/x";
    QTest::newRow("folder text later in the path") << "/home/opt/app/x"
                                                   << "/home/opt/app/x";
    QTest::newRow("inside, folder text repeated") << "/opt/app/opt/app"
                                                  << "../opt/app";
}

void tst_PathControls::shorten()
{
    QFETCH(QString, chosen);
    QTEST(programFolderPath::Shorten(chosen, QStringLiteral("/opt/app")), "stored");
}

void tst_PathControls::readOnlyFile()
{
    QWidget host;
    auto *control = new ctrlFile(&host, 7, true);
    host.show();
    QSignalSpy add(control, &ctrlFile::Add);
    auto *button = control->findChild<QPushButton *>("obj_Add");
    QVERIFY(button && !button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(add.isEmpty());
    control->SetName("a.pdf", true);
    control->SetName("b.pdf", false);
    QCOMPARE(control->loadedName, QStringLiteral("a.pdf"));
    QCOMPARE(control->currentName, QStringLiteral("b.pdf"));
    QCOMPARE(control->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("b.pdf"));
}

void tst_PathControls::editableFile()
{
    QWidget host;
    auto *control = new ctrlFile(&host, 7, false);
    host.show();
    QSignalSpy add(control, &ctrlFile::Add);
    auto *button = control->findChild<QPushButton *>("obj_Add");
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(add.size(), 1);
}

void tst_PathControls::trimmedPath()
{
    ctrlDirSet dir(nullptr, 3, "  /tmp/x  ");
    ctrlFileSet file(nullptr, 4, " a.txt");
    QCOMPARE(dir.GetDir(), QStringLiteral("/tmp/x"));
    QCOMPARE(dir.findChild<QLineEdit *>("editDir")->text(), QStringLiteral("  /tmp/x  "));
    QCOMPARE(file.GetFile(), QStringLiteral("a.txt"));
    QSignalSpy edited(&file, &ctrlFileSet::FileEdited);
    file.SetFile("b.txt");
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.first().at(0).toInt(), 4);
}

namespace {
// Answers the next file dialog once it shows with the path, or cancels it when the path is
// empty; records the folder it opened in.
void answerChooser(const QString &path, QString *openedIn)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, path, openedIn] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        *openedIn = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Through the folder rather than a selection: the dialog lists its folder on another
        // thread, and a name it has not listed yet is not taken.
        dialog->setDirectory(path);
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->clear();
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    poll->start(20);
}
} // namespace

void tst_PathControls::chooserOutside()
{
    QTemporaryDir outside;
    QVERIFY(QDir(outside.path()).mkdir("sub"));
    ctrlDirSet control(nullptr, 3, outside.path());
    QSignalSpy edited(&control, &ctrlDirSet::DirEdited);
    QString openedIn;
    answerChooser(outside.filePath("sub"), &openedIn);
    control.btnDirClicked();
    QCOMPARE(openedIn, outside.path());
    QCOMPARE(control.GetDir(), outside.filePath("sub"));
    // Once through the text, once more on purpose.
    QCOMPARE(edited.size(), 2);
}

void tst_PathControls::chooserCancelled()
{
    ctrlFileSet control(nullptr, 3, "kept.txt");
    QSignalSpy edited(&control, &ctrlFileSet::FileEdited);
    QString openedIn;
    answerChooser(QString(), &openedIn);
    control.btnFileClicked();
    QCOMPARE(control.GetFile(), QStringLiteral("kept.txt"));
    QVERIFY(edited.isEmpty());
}

QTEST_MAIN(tst_PathControls)
#include "tst_pathcontrols.moc"
