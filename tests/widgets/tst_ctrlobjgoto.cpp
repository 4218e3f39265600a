#include "widgets/ctrlobjgoto.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

// Records the addresses the desktop would open.
class urlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// The go-to button: where each kind of value leads.
class tst_CtrlObjGoto : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opens_data();
    void opens();
    void objectLink();
    void sms();
    void emptyLine();
    void oneMapService();
    void mapMenu();
    void mapQuery_data();
    void mapQuery();

private:
    urlRecorder m_recorder;
};

void tst_CtrlObjGoto::init()
{
    m_recorder.opened.clear();
    for (const char *scheme : {"mailto", "http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "open");
}

void tst_CtrlObjGoto::cleanup()
{
    for (const char *scheme : {"mailto", "http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void tst_CtrlObjGoto::opens_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("opened");
    const QString app = QCoreApplication::applicationDirPath();
    QTest::newRow("e-mail, trimmed") << int(Enums::ST_Email) << "  a@b.org "
                                     << "mailto:a@b.org";
    QTest::newRow("web link with %26") << int(Enums::ST_Web) << "http://x.org/?q=a%26b"
                                       << "http://x.org/?q=a&b";
    QTest::newRow("folder below the program")
        << int(Enums::ST_Folder) << "../docs" << QUrl::fromLocalFile(app + "/docs").toString();
    QTest::newRow("file: only the leading dots")
        << int(Enums::ST_File) << "../docs/a..b.pdf"
        << QUrl::fromLocalFile(app + "/docs/a..b.pdf").toString();
    QTest::newRow("absolute file") << int(Enums::ST_File) << "/tmp/a.txt"
                                   << "file:///tmp/a.txt";
}

void tst_CtrlObjGoto::opens()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    QList<Enums::MapType> maps;
    ctrlObjGoto control(nullptr, 3, &maps);
    control.SetStringSubtype(Enums::StringType(kind));
    control.findChild<QLineEdit *>("lineEdit")->setText(value);
    control.btnRightClicked();
    QCOMPARE(m_recorder.opened.size(), 1);
    QTEST(m_recorder.opened.first().toString(), "opened");
}

void tst_CtrlObjGoto::objectLink()
{
    QList<Enums::MapType> maps;
    ctrlObjGoto control(nullptr, 3, &maps);
    control.SetGotoObjId(12);
    control.SetStringSubtype(Enums::ST_Email);
    QVERIFY(control.findChild<QPushButton *>("goto_Obj"));
    QSignalSpy gotoSpy(&control, &ctrlObjGoto::Goto);
    control.findChild<QLineEdit *>("lineEdit")->setText("Acme");
    control.btnRightClicked();
    QCOMPARE(gotoSpy.size(), 1);
    QCOMPARE(gotoSpy.first().at(0).toInt(), 3);
    QCOMPARE(gotoSpy.first().at(1).toInt(), 12);
    QVERIFY(m_recorder.opened.isEmpty());
}

void tst_CtrlObjGoto::sms()
{
    QList<Enums::MapType> maps;
    ctrlObjGoto control(nullptr, 5, &maps);
    control.SetStringSubtype(Enums::ST_SMS);
    QSignalSpy spy(&control, &ctrlObjGoto::SMS);
    control.findChild<QLineEdit *>("lineEdit")->setText(" +123 ");
    control.btnRightClicked();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(1).toString(), QStringLiteral(" +123 "));
}

void tst_CtrlObjGoto::emptyLine()
{
    QList<Enums::MapType> maps;
    ctrlObjGoto control(nullptr, 5, &maps);
    auto *button = control.findChild<QPushButton *>("obj_Right");
    auto *line = control.findChild<QLineEdit *>("lineEdit");
    QVERIFY(!button->isEnabled());
    QVERIFY(line->isReadOnly());
    line->setText("x");
    QVERIFY(button->isEnabled());
    line->clear();
    QVERIFY(!button->isEnabled());
}

void tst_CtrlObjGoto::oneMapService()
{
    QList<Enums::MapType> maps{Enums::Map_MapQuest};
    ctrlObjGoto control(nullptr, 5, &maps);
    control.SetStringSubtype(Enums::ST_Map);
    control.findChild<QLineEdit *>("lineEdit")->setText(" Main St ");
    control.btnRightClicked();
    QCOMPARE(m_recorder.opened.size(), 1);
    const QUrl url = m_recorder.opened.first();
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(QUrlQuery(url).queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("Main St"));
}

void tst_CtrlObjGoto::mapMenu()
{
    QList<Enums::MapType> maps{Enums::Map_Google, Enums::Map_Yandex};
    QWidget host;
    auto *control = new ctrlObjGoto(&host, 5, &maps);
    control->SetStringSubtype(Enums::ST_Map);
    control->findChild<QLineEdit *>("lineEdit")->setText("Paris");
    host.show();
    QStringList shown;
    QTimer::singleShot(50, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            if (action->isVisible())
                shown << action->data().toString();
        menu->close();
    });
    control->btnRightClicked();
    QCOMPARE(shown, (QStringList{"1", "5"}));
    QVERIFY(m_recorder.opened.isEmpty());

    // No services: no button, no menu.
    QList<Enums::MapType> none;
    auto *bare = new ctrlObjGoto(&host, 6, &none);
    bare->SetStringSubtype(Enums::ST_Map);
    QVERIFY(!bare->findChild<QPushButton *>("obj_Right")->isVisible());
}

void tst_CtrlObjGoto::mapQuery_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("key");
    QTest::newRow("Google") << int(Enums::Map_Google) << "q";
    QTest::newRow("Bing") << int(Enums::Map_Bing) << "where1";
    QTest::newRow("MapQuest") << int(Enums::Map_MapQuest) << "q";
    QTest::newRow("Yandex") << int(Enums::Map_Yandex) << "text";
}

// The value is one query item whatever it holds.
void tst_CtrlObjGoto::mapQuery()
{
    QFETCH(int, service);
    QFETCH(QString, key);
    const QString value = QStringLiteral("A & B #2 = 5+1 ünï");
    const QUrl url = ctrlObjGoto::MapUrl(service, value);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QVERIFY(url.fragment().isEmpty());
    QCOMPARE(QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded), value);
    QVERIFY(!ctrlObjGoto::MapUrl(3, value).isValid());
}

QTEST_MAIN(tst_CtrlObjGoto)
#include "tst_ctrlobjgoto.moc"
