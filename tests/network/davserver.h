#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

// A real nginx WebDAV server on a free loopback port, with its configuration, files, logs and
// temporary folders in a temporary folder of its own. Requests need basic authorisation of
// the user "tirn" with the password given to Start. The access log names each request's
// method, encoded path, status and the "ETag", "Sha256" and "Destination" headers it carried.
class davServer
{
public:
    static QString Binary() { return QStringLiteral("/usr/sbin/nginx"); }
    static QString DavModule()
    {
        return QStringLiteral("/usr/lib/nginx/modules/ngx_http_dav_ext_module.so");
    }

    ~davServer() { Stop(); }

    // False, with the reason in Error(), when nginx or its module is missing or does not
    // start.
    bool Start(const QString &password = QStringLiteral("secret"))
    {
        if (!QFile::exists(Binary()) || !QFile::exists(DavModule())) {
            m_error = QStringLiteral("nginx or its WebDAV module is not installed");
            return false;
        }
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return false;
        }
        QDir(m_dir.path()).mkpath(QStringLiteral("root"));
        QDir(m_dir.path()).mkpath(QStringLiteral("temp"));
        writeFile(QStringLiteral("users"), "tirn:{PLAIN}" + password.toUtf8() + '\n');
        // nginx takes no port 0: a port is picked here and tried, again when taken meanwhile.
        for (int attempt = 0; attempt < 5; ++attempt) {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                continue;
            m_port = probe.serverPort();
            probe.close();
            writeFile(QStringLiteral("nginx.conf"), config());
            m_process.setProcessChannelMode(QProcess::MergedChannels);
            m_process.start(Binary(), {QStringLiteral("-p"), m_dir.path(), QStringLiteral("-c"),
                                       path(QStringLiteral("nginx.conf")), QStringLiteral("-e"),
                                       path(QStringLiteral("error.log"))});
            if (!m_process.waitForStarted(5000))
                break;
            for (int wait = 0; wait < 100; ++wait) {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, m_port);
                if (socket.waitForConnected(100))
                    return true;
                if (m_process.state() != QProcess::Running)
                    break;
                QThread::msleep(20);
            }
            Stop();
        }
        QFile log(path(QStringLiteral("error.log")));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("nginx did not start: ") + QString::fromUtf8(log.readAll()) +
                  QString::fromUtf8(m_process.readAll());
        return false;
    }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    QString Error() const { return m_error; }
    quint16 Port() const { return m_port; }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // The folder the server serves.
    QString Root() const { return path(QStringLiteral("root")); }
    QString RootFile(const QString &relative) const { return Root() + QLatin1Char('/') + relative; }
    // The authorisation value of the server's user.
    static QString Authorisation(const QString &password = QStringLiteral("secret"))
    {
        return QStringLiteral("Basic ") +
               QString::fromLatin1(("tirn:" + password.toUtf8()).toBase64());
    }

    // One line per request, oldest first: "METHOD path status etag=… sha256=… dest=…".
    QStringList Log() const
    {
        QFile file(path(QStringLiteral("access.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(file.readAll());
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The requests so far, "METHOD path status" only.
    QStringList Requests() const
    {
        QStringList result;
        for (const QString &line : Log())
            result << line.section(QLatin1Char(' '), 0, 2);
        return result;
    }
    void ClearLog() const
    {
        QFile file(path(QStringLiteral("access.log")));
        file.resize(0);
    }

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void writeFile(const QString &name, const QByteArray &text) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
    }

    QByteArray config() const
    {
        const QByteArray dir = m_dir.path().toUtf8();
        const QByteArray temp = dir + "/temp/";
        return "load_module " + DavModule().toUtf8() + ";\n"
               "daemon off;\nmaster_process off;\nworker_processes 1;\n"
               "pid " + dir + "/nginx.pid;\n"
               "error_log " + dir + "/error.log;\n"
               "events { worker_connections 64; }\n"
               "http {\n"
               "  client_body_temp_path " + temp + "body;\n"
               "  proxy_temp_path " + temp + "proxy;\n"
               "  fastcgi_temp_path " + temp + "fastcgi;\n"
               "  uwsgi_temp_path " + temp + "uwsgi;\n"
               "  scgi_temp_path " + temp + "scgi;\n"
               "  log_format dav '$request_method $request_uri $status etag=$http_etag "
               "sha256=$http_sha256 dest=$http_destination';\n"
               "  access_log " + dir + "/access.log dav;\n"
               "  client_max_body_size 0;\n"
               "  server {\n"
               "    listen 127.0.0.1:" + QByteArray::number(m_port) + ";\n"
               "    root " + dir + "/root;\n"
               "    location / {\n"
               "      auth_basic \"files\";\n"
               "      auth_basic_user_file " + dir + "/users;\n"
               "      dav_methods PUT DELETE MKCOL COPY MOVE;\n"
               "      dav_ext_methods PROPFIND OPTIONS;\n"
               "    }\n"
               "  }\n"
               "}\n";
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
