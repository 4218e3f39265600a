#pragma once

#include "designer/sdiobjects.h"
#include "structure/structurefile.h"
#include "projectfixture.h"
#include "storage/db.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <functional>

// What the designer's command tests share: creating through the chooser, and reading back
// from a project folder after a change.
namespace projectChecks {
// Opens the chooser, picks the row and runs act on the editor that follows.
inline void create(sdiObjects *page, int row, const QString &editor,
                   const std::function<void(QDialog *)> &act)
{
    bool edited = false;
    projectFixture::whenModal("modalNewObjForm", [row](QDialog *chooser) {
        chooser->findChild<QListWidget *>("listKinds")->setCurrentRow(row);
        chooser->findChild<QToolButton *>("ctrl_Create")->click();
    });
    projectFixture::whenModal(editor, [&](QDialog *dialog) {
        act(dialog);
        edited = true;
    });
    page->btnOFCreate->click();
    QTRY_VERIFY(edited);
    QTRY_VERIFY(!page->dialogOpen);
}

// Selects the element in the designer's list, opens its editor and runs act on it once the
// editor is the active window.
inline void edit(sdiObjects *page, int id, const QString &editor,
                 const std::function<void(QDialog *)> &act)
{
    auto *list = page->findChild<QListWidget *>(QStringLiteral("listObjForm"));
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == id)
            list->setCurrentRow(i);
    QCOMPARE(page->selectedOFId, id);
    bool done = false;
    projectFixture::whenModal(editor, [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        act(dialog);
        done = true;
    });
    page->btnOFEdit->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(!page->dialogOpen);
}

// A structure file that cannot be written.
class unwritableFile : public structureFile
{
protected:
    QString writeBeside(const QString &, const QByteArray &) override { return QString(); }
};

// The columns of a table of the project's database, in their order; empty for no table.
inline QStringList tableColumns(const QString &project, const QString &table)
{
    QStringList columns;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("TSQLITE", "check");
        db.setDatabaseName(projectFixture::folder(project) + "/Tirn6_1.tdb");
        if (db.open()) {
            QSqlQuery query(QStringLiteral("PRAGMA table_info(%1)").arg(table), db);
            while (query.next())
                columns << query.value(1).toString();
        }
    }
    QSqlDatabase::removeDatabase("check");
    return columns;
}

inline QJsonObject storedStructure(const QString &project)
{
    return QJsonDocument::fromJson(DB::GetStructText(projectFixture::folder(project)).toUtf8())
        .object();
}

inline QString lastAdminLine()
{
    QFile log(QDir(QCoreApplication::applicationDirPath()).filePath("admin_log.txt"));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    return QString::fromUtf8(lines.last());
}
} // namespace projectChecks
