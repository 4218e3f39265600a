#include "widgets/hintwidget.h"
#include "widgets/safelinks.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>

// Stands in for the desktop: notes every link it is asked to open.
class desktopStandIn : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

class tst_SafeLinks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rule_data();
    void rule();
    void hintOpensOnlySafeLinks_data();
    void hintOpensOnlySafeLinks();

private:
    desktopStandIn m_desktop;
    const QStringList m_schemes{"http", "https", "mailto", "file", "evil-app"};
};

void tst_SafeLinks::initTestCase()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, &m_desktop, "open");
}

void tst_SafeLinks::cleanupTestCase()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void tst_SafeLinks::rule_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("safe");
    QTest::newRow("http") << "http://www.x.org" << true;
    QTest::newRow("https") << "HTTPS://x.org" << true;
    QTest::newRow("mailto") << "mailto:a@b.c" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("custom handler") << "evil-app://run?x" << false;
    QTest::newRow("relative") << "x" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_SafeLinks::rule()
{
    QFETCH(QString, url);
    QFETCH(bool, safe);
    QCOMPARE(safeLinks::IsSafe(QUrl(url)), safe);
}

void tst_SafeLinks::hintOpensOnlySafeLinks_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opens");
    QTest::newRow("web page") << "https://x.org/page" << true;
    QTest::newRow("e-mail") << "mailto:a@b.c" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("custom handler") << "evil-app://run?x" << false;
}

// A link inside a record's hint, clicked by the user.
void tst_SafeLinks::hintOpensOnlySafeLinks()
{
    QFETCH(QString, url);
    QFETCH(bool, opens);
    m_desktop.opened.clear();
    hintWidget hint(QStringLiteral("#ffffff"));
    hint.Show(QStringLiteral("<a href=\"%1\">open this link now</a>").arg(url),
              QRect(100, 100, 20, 20), false);
    QVERIFY(QTest::qWaitForWindowExposed(&hint));
    auto *label = hint.findChild<QLabel *>(QStringLiteral("hintText"));
    QVERIFY(label);
    const QPoint onLink(label->contentsRect().left() + 8, label->contentsRect().center().y());
    QTest::mouseClick(label, Qt::LeftButton, {}, onLink);
    QCOMPARE(m_desktop.opened, opens ? QList<QUrl>{QUrl(url)} : QList<QUrl>());
}

QTEST_MAIN(tst_SafeLinks)
#include "tst_safelinks.moc"
