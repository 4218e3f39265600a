#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QTimer>

// Answers the next modal file dialog with the path.
inline void chooseFile(const QString &path)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    poll->start(10);
}
