#pragma once

#include "runtime/viewform.h"

#include <QDir>
#include <QPointer>
#include <QString>
#include <QStringList>

class QImage;
class QNetworkAccessManager;
class QNetworkReply;
class Ui_viewFormHtml;
class omFormHtml;
class windowHost;

// The window of an HTML form: the stored page, read-only. Web and file links open in the
// desktop's handlers, any other link names an object or form whose window opens. Pictures
// come from the project's "_resource" folder, else from the user's cache, else from the web,
// one fetch at a time, each with a time-out. The view sits in the main window's form area or,
// by the form's view kind, is a window of its own that reports its closing.
class viewFormHtml : public viewForm
{
    Q_OBJECT
public:
    viewFormHtml(windowHost *mainWindow, const omFormHtml *form, QWidget *parent = nullptr);
    ~viewFormHtml() override;

    // Shows the stored page afresh and resolves its pictures.
    void LoadData();
    void LoadData(int rIdToSel, bool warnOnNavFail) override;

    // The folder fetched pictures are kept in.
    static QDir CacheFolder();
    // How long one picture fetch may go without data before it is given up.
    static void SetFetchTimeout(int ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void downloadImageFinished(QNetworkReply *reply);

private:
    void handleLinkClick(const QString &link);
    void processImages();
    void fetchNext();
    void showPicture(const QString &source, const QImage &image);
    void stopFetching();

    Ui_viewFormHtml *ui;
    windowHost *mainWindow;
    // The form id: the form itself is looked up at each showing.
    int windowKey;
    bool ownWindow;
    QNetworkAccessManager *network;
    // Addresses still to fetch, in the page's order.
    QStringList pending;
    int fetchIndex = 0;
    QPointer<QNetworkReply> current;
    QString pressedAnchor;
};
