#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QUrl;
class windowHost;

namespace Ui {
class sdiPromo;
}

// The start page's news: the feed's page for the interface language, fetched at most once a
// day (cached in the global settings file as "LU" and "PC"), or the start page a server
// sends. The pictures of the page are fetched once and kept in a private cache folder.
class sdiPromo : public QWidget
{
    Q_OBJECT
public:
    explicit sdiPromo(windowHost *window, QWidget *parent = nullptr);
    ~sdiPromo() override;

    void SetTirnPromo();
    void SetCustomPromo(const QString &html);

    // For tests: the feed's address with %1 for the language (empty: the built-in one), and
    // how long a news request may take.
    static void SetFeedAddress(const QString &addressTemplate);
    static void SetReplyTimeout(int milliseconds);
    // The feed's address for the language.
    static QString getNewsUrl(const QString &lang);
    // Where the pictures of the pages are kept.
    static QString PictureFolder();

private slots:
    void timerReplyTimeout();
    void downloadFinished(QNetworkReply *reply);
    void downloadImageFinished(QNetworkReply *reply);

private:
    void getPromo();
    void savePromo();
    void processImages();
    void fetchPicture(int index);
    void relayout();
    // What the page shows when no news could be fetched.
    void showOffline();
    void glowText();
    void linkClicked(const QUrl &url);

    Ui::sdiPromo *ui;
    windowHost *m_window;
    QString news;
    bool showWhenFetched = false;
    QNetworkAccessManager *pictures = nullptr;
    QNetworkReply *newsReply = nullptr;
    QTimer *replyTimer = nullptr;
    // Address (the page's "src" text) to its cache file, and the order they are fetched in.
    QHash<QString, QString> pendingPictures;
    QStringList pendingOrder;
    int pictureIndex = 0;
    quint8 attempts = 0;
    // Which shown page the picture replies belong to.
    int pageNumber = 0;
};
