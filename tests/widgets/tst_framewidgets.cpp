#include "widgets/alignedmenu.h"
#include "widgets/contextmenu.h"
#include "widgets/ctrlpopupworkinfo.h"
#include "widgets/modalprojecterrors.h"
#include "widgets/popup.h"

#include <QFile>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class tst_FrameWidgets : public QObject
{
    Q_OBJECT
private slots:
    void popUpFadesInAndOut();
    void popUpHidesAfterItsTime();
    void alignedMenuPlace_data();
    void alignedMenuPlace();
    void contextMenuStyles();
    void workInfoRows();
    void projectErrorsShowsUtf8Text();
    void projectErrorsDeletesReadOnlyFile();
    void projectErrorsWithoutFile();
};

void tst_FrameWidgets::popUpFadesInAndOut()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    PopUp hint(&window);
    hint.Show(QStringLiteral("Hint"), 10, 20, 60000);
    QVERIFY(hint.isVisible());
    QCOMPARE(hint.pos(), QPoint(10, 20));
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(hint.graphicsEffect());
    QVERIFY(effect);
    QVERIFY(effect->opacity() < 1.0);
    QTRY_COMPARE(effect->opacity(), 1.0);

    hint.Hide();
    // It fades before it goes.
    QVERIFY(hint.isVisible());
    QTRY_VERIFY(!hint.isVisible());
    QCOMPARE(effect->opacity(), 0.0);
    hint.Hide();
    QVERIFY(!hint.isVisible());
}

void tst_FrameWidgets::popUpHidesAfterItsTime()
{
    QWidget window;
    window.show();
    PopUp hint(&window);
    hint.Show(QStringLiteral("Short"), 0, 0, 50);
    QTRY_VERIFY(!hint.isVisible());
    // Shown again while fading out, it stays.
    hint.Show(QStringLiteral("Again"), 0, 0, 60000);
    hint.Hide();
    hint.Show(QStringLiteral("Back"), 0, 0, 60000);
    auto *fade = hint.findChild<QPropertyAnimation *>();
    QVERIFY(fade);
    QTRY_COMPARE_WITH_TIMEOUT(fade->state(), QAbstractAnimation::Stopped, 20000);
    QTest::qWait(2 * PopUp::FadeMs);
    QVERIFY(hint.isVisible());
    QCOMPARE(hint.text(), QStringLiteral("Back"));
}

void tst_FrameWidgets::alignedMenuPlace_data()
{
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QSize>("menu");
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<QPoint>("expected");
    const QRect button(1700, 10, 60, 40);
    QTest::newRow("left edges") << QRect(100, 10, 60, 40) << QSize(150, 200) << false
                                << QPoint(100, 50);
    QTest::newRow("right edges") << QRect(100, 10, 60, 40) << QSize(150, 200) << true
                                 << QPoint(10, 50);
    QTest::newRow("kept inside on the right")
        << button << QSize(300, 200) << false << QPoint(1620, 50);
    QTest::newRow("kept inside on the left")
        << QRect(5, 10, 60, 40) << QSize(150, 200) << true << QPoint(0, 50);
    QTest::newRow("above when no room below")
        << QRect(100, 1000, 60, 30) << QSize(150, 200) << false << QPoint(100, 800);
}

void tst_FrameWidgets::alignedMenuPlace()
{
    QFETCH(QRect, button);
    QFETCH(QSize, menu);
    QFETCH(bool, alignRight);
    QFETCH(QPoint, expected);
    QCOMPARE(AlignedMenu::Place(button, menu, QRect(0, 0, 1920, 1040), alignRight), expected);
}

void tst_FrameWidgets::contextMenuStyles()
{
    ContextMenu styled(nullptr, true);
    QVERIFY(styled.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(styled.windowFlags() & Qt::NoDropShadowWindowHint);
    QVERIFY(styled.testAttribute(Qt::WA_TranslucentBackground));
    ContextMenu plain(nullptr, false);
    QVERIFY(!(plain.windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(!plain.testAttribute(Qt::WA_TranslucentBackground));
}

void tst_FrameWidgets::workInfoRows()
{
    QWidget window;
    auto *info = new ctrlPopupWorkInfo(
        &window, {{QStringLiteral("User"), QStringLiteral("anna")},
                  {QStringLiteral("Connection"), QStringLiteral("work in LAN")}});
    auto *form = info->findChild<QFormLayout *>();
    QVERIFY(form);
    QCOMPARE(form->rowCount(), 2);
    const auto text = [form](int row, QFormLayout::ItemRole role) {
        return qobject_cast<QLabel *>(form->itemAt(row, role)->widget())->text();
    };
    QCOMPARE(text(0, QFormLayout::LabelRole), QStringLiteral("User"));
    QCOMPARE(text(0, QFormLayout::FieldRole), QStringLiteral("anna"));
    QCOMPARE(text(1, QFormLayout::FieldRole), QStringLiteral("work in LAN"));
    QVERIFY(info->width() >= info->sizeHint().width());
    QVERIFY(info->windowFlags() & Qt::Popup);
}

void tst_FrameWidgets::projectErrorsShowsUtf8Text()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("error.txt"));
    const QString text = QStringLiteral("Ошибка в поле «Сумма»\nline 2");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();

    modalProjectErrors errors(path);
    errors.show();
    QCOMPARE(errors.findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit"))->toPlainText(),
             text);
    QVERIFY(errors.isWindow());
    QVERIFY(errors.windowFlags() & Qt::WindowStaysOnTopHint);
    errors.findChild<QToolButton *>(QStringLiteral("ctrl_Close"))->click();
    QVERIFY(!errors.isVisible());
    QVERIFY(QFile::exists(path));
}

void tst_FrameWidgets::projectErrorsDeletesReadOnlyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("error.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    QPointer<modalProjectErrors> errors = new modalProjectErrors(path);
    errors->setAttribute(Qt::WA_DeleteOnClose);
    errors->show();
    errors->findChild<QToolButton *>(QStringLiteral("ctrl_Delete"))->click();
    QVERIFY(!QFile::exists(path));
    QTRY_VERIFY(errors.isNull());
}

void tst_FrameWidgets::projectErrorsWithoutFile()
{
    QTemporaryDir dir;
    modalProjectErrors errors(dir.filePath(QStringLiteral("error.txt")));
    errors.show();
    QVERIFY(errors.findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit"))
                ->toPlainText()
                .isEmpty());
    errors.findChild<QToolButton *>(QStringLiteral("ctrl_Delete"))->click();
    QVERIFY(!errors.isVisible());
}

QTEST_MAIN(tst_FrameWidgets)
#include "tst_framewidgets.moc"
