#pragma once

#include "storage/tirnzip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>

#include <functional>

// Project folders under "Project" beside the test program, built the way the program keeps
// them: a settings file, a structure file and a database.
namespace projectFixture {
inline QString root()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Project"));
}

inline QString folder(const QString &name)
{
    return root() + QLatin1Char('/') + name;
}

inline void makeFolder(const QString &name)
{
    QDir().mkpath(folder(name));
}

inline void writeProperties(const QString &name, const QVariantHash &properties)
{
    makeFolder(name);
    QSettings ini(folder(name) + QStringLiteral("/Tirn6_1.ini"), QSettings::IniFormat);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        ini.setValue(QStringLiteral("Properties/") + it.key(), it.value());
}

inline QJsonObject field(int id, int type, const QString &name,
                         const QJsonObject &extra = QJsonObject())
{
    QJsonObject json = extra;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("t"), type);
    json.insert(QStringLiteral("n"), name);
    return json;
}

inline QJsonObject object(int id, const QString &name, const QJsonArray &fields)
{
    return QJsonObject{{"id", id},
                       {"n", name},
                       {"t", 1},
                       {"FF", QJsonObject{{"nid", fields.size() + 1}, {"FL", fields}}}};
}

inline QJsonObject structure(const QJsonArray &objects, const QJsonArray &forms = QJsonArray())
{
    return QJsonObject{{"ver", "6.1"},
                       {"pname", "Test"},
                       {"OO", QJsonObject{{"nid", 100}, {"seq", ""}, {"OL", objects}}},
                       {"VF", forms}};
}

inline bool writeStructure(const QString &name, const QJsonObject &json)
{
    makeFolder(name);
    return tirnZip::ZipFile(folder(name) + QStringLiteral("/Tirn6_1.tst"),
                            QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// Runs the statements on the project's database, creating it.
inline bool execute(const QString &name, const QStringList &statements,
                    const QString &key = QString())
{
    makeFolder(name);
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(folder(name) + QStringLiteral("/Tirn6_1.tdb"));
        if (!key.isEmpty()) {
            db.setPassword(key);
            db.setConnectOptions(QStringLiteral("QSQLITE_CREATE_KEY"));
        }
        ok = db.open();
        QSqlQuery query(db);
        for (const QString &statement : statements)
            ok = ok && query.exec(statement);
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// Answers the message boxes that come up, in order, with the texts of the buttons to click
// ("OK" for the plain box); records every box as its title, "|" and its text. A box beyond
// the answers is rejected, so that a test never hangs.
class boxAnswerer : public QObject
{
public:
    explicit boxAnswerer(const QStringList &answers) : m_answers(answers)
    {
        connect(&m_poll, &QTimer::timeout, this, &boxAnswerer::poll);
        m_poll.start(10);
    }

    QStringList seen;
    // Runs once for each box, before it is answered.
    std::function<void()> onBox;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_last)
            return;
        m_last = box;
        seen << box->windowTitle() + QLatin1Char('|') + box->text();
        if (onBox)
            onBox();
        const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        QAbstractButton *button = nullptr;
        if (answer == QLatin1String("OK"))
            button = box->button(QMessageBox::Ok);
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *candidate : buttons) {
            if (!button && !answer.isEmpty() && candidate->text() == answer)
                button = candidate;
        }
        if (button)
            button->click();
        else
            box->reject();
    }

    QStringList m_answers;
    QTimer m_poll;
    QPointer<QMessageBox> m_last;
};
// Runs `act` once on the named dialog as soon as it runs modally, then rejects it if it is
// still open (a failed check must not leave the test hanging). Dialogs settle their size while
// they are built, which runs a zero-delay timer early; this waits for the dialog itself.
inline void whenModal(const QString &name, const std::function<void(QDialog *)> &act)
{
    // Owned by the application, so a dialog that never comes leaves no timer behind.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, name, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->objectName() != name)
            return;
        poll->stop();
        poll->deleteLater();
        // A dialog that closes inside act may delete itself there.
        const QPointer<QDialog> guard(dialog);
        act(dialog);
        if (guard && guard->isVisible())
            guard->reject();
    });
    poll->start(10);
}
} // namespace projectFixture
