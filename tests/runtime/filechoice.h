#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QTimer>
#include <QWidget>

// Answers the next file dialog of the window with the path.
inline void chooseFile(QWidget *window, const QString &path)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, window, path] {
        auto *dialog = window->findChild<QFileDialog *>();
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    poll->start(10);
}
