#pragma once

#include <QDir>
#include <QString>

class QSqlDatabase;
class QWidget;

// What windows and pages ask of the main window. The main window implements it at the top of
// the libraries; the windows below it see only this.
class windowHost
{
public:
    virtual ~windowHost() = default;

    // The open working connection, opened when needed; null when it does not open or another
    // process holds the database.
    virtual QSqlDatabase *GetDB(bool showErrors) = 0;
    // The project folder; the projects root when there is none and create is false.
    virtual QDir Dir(const QString &name, bool create) const = 0;
    virtual void Error(const QString &text, QWidget *parent = nullptr) = 0;
    // Records per list page.
    virtual int PageSize() const = 0;
    // A window has handled the answer it waited for.
    virtual void ResetWaitUrgentCode() = 0;
};
