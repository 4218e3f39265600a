#include "widgets/sizesavingdialog.h"

#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLayout>
#include <QScrollArea>
#include <QTimer>

sizeSavingDialog::sizeSavingDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    connect(this, &QDialog::finished, this, &sizeSavingDialog::writeSize);
}

void sizeSavingDialog::setMW(windowHost *window)
{
    mainWindow = window;
}

void sizeSavingDialog::readSize(QSize saved, Enums::DialogResizeMode mode)
{
    setMinimumSize(400, 300);
    QWidget *host = mainWindow ? mainWindow->HostWidget() : nullptr;
    const QRect frame = host ? host->geometry() : QRect();
    if (saved.width() > 0 && saved.height() > 0) {
        // The toolkit places a restored dialog over its parent when it is shown.
        if (host)
            saved = saved.boundedTo(frame.size());
        resize(saved);
        sizeRestored = true;
        return;
    }
    switch (mode) {
    case Enums::DRM_Content:
        // Runs in the flush below, so that the fitted size is the one that gets centred.
        QTimer::singleShot(0, this, &sizeSavingDialog::adjustSlot);
        break;
    // Shares in whole numbers: 700 * 0.7 in floating point truncates to 489.
    case Enums::DRM_Large:
        resize(frame.width() * 6 / 10, frame.height() * 7 / 10);
        break;
    case Enums::DRM_Tall:
        // Wide enough for the designer editors' three panes in any language.
        resize(frame.width() * 9 / 10, frame.height() - 63);
        break;
    default:
        resize(500, 500);
        break;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!host)
        return;
    const int x = (frame.left() + frame.right()) / 2 - width() / 2;
    const int y = frame.top() + (mode == Enums::DRM_Tall ? 9 : mainWindow->GetTopMargin());
    move(x, y);
}

void sizeSavingDialog::AdjustContentHeight(QWidget *content, QScrollArea *scroll, int extra,
                                           bool full)
{
    QWidget *host = mainWindow ? mainWindow->HostWidget() : nullptr;
    if (!host || !content || !scroll)
        return;
    const int cap = host->height() * 8 / 10;
    if (full) {
        resize(width(), cap);
        return;
    }
    // Shown once so that the layouts have their sizes.
    show();
    hide();
    content->setUpdatesEnabled(false);
    scroll->setUpdatesEnabled(false);
    const int contentWidth = content->width();
    const int scrollWidth = scroll->width();
    scroll->adjustSize();
    content->resize(contentWidth, scroll->height());
    scroll->resize(scrollWidth, scroll->height());
    // The scroll area's own hint stops at a few dozen lines of text; the content's layout
    // tells what it needs at its width.
    int needed = content->height();
    if (const QLayout *rows = content->layout())
        needed = qMax(needed, rows->hasHeightForWidth() ? rows->totalHeightForWidth(contentWidth)
                                                         : rows->totalSizeHint().height());
    resize(width(), qMin(extra + needed + 18, cap));
    content->setUpdatesEnabled(true);
    scroll->setUpdatesEnabled(true);
}

void sizeSavingDialog::applyStyleSheet()
{
    // The same sheet set on the application already applies: set again on the dialog it would
    // only make every widget in it match each rule twice.
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful && useful->StyleSheet() != qApp->styleSheet())
        setStyleSheet(useful->StyleSheet());
}

int sizeSavingDialog::Show()
{
    applyStyleSheet();
    return exec();
}

void sizeSavingDialog::Open()
{
    applyStyleSheet();
    open();
}

void sizeSavingDialog::adjustSlot()
{
    adjustSize();
}

void sizeSavingDialog::writeSize()
{
    if (mainWindow)
        mainWindow->SaveFormSize(objectName(), QSize(geometry().width(), geometry().height()));
}
