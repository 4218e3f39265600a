#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Chooses the item of that text the way the user does: opens the list and clicks the item.
inline bool pick(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index < 0)
        return false;
    box->showPopup();
    QAbstractItemView *view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, TIRN_TRY_MS))
        return false;
    const QModelIndex item = view->model()->index(index, box->modelColumn());
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }, 200)) {
        // Some lists take no click soon after they opened: the keys then.
        view->setCurrentIndex(item);
        // The press alone: the list closes on it and takes no release.
        QTest::keyPress(view, Qt::Key_Return);
    }
    return QTest::qWaitFor([view] { return !view->isVisible(); }, TIRN_TRY_MS) &&
           box->currentIndex() == index;
}
