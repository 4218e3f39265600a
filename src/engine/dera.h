#pragma once

#include "core/enums.h"
#include "core/requestengine.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class omObject;
class projectStructure;
class sqlClause;

// The local request engine: serves the windows' requests against the open project's database
// and answers through the responder it is handed, never to a window. Failures are answered
// with the negative request code and the message as text; a page that fails inside a batch
// is reported that way and keeps an empty place in the batch's answer.
class Dera : public QObject, public requestEngine
{
    Q_OBJECT
public:
    using DatabaseProvider = std::function<QSqlDatabase()>;

    // The structure is not owned and must outlive the engine; the provider hands the working
    // connection of the open project, opened on demand.
    Dera(const projectStructure *structure, DatabaseProvider database, QObject *parent = nullptr);
    ~Dera() override;

    void RunBatch(Enums::RCode code, const QStringList &requests,
                  const Responder &respond) override;
    void ProcessRequest(Enums::RCode code, const QByteArray &data,
                        const Responder &respond) override;

    // The debug-log switch, asked before every log line.
    void SetLogSwitch(std::function<bool()> logOn);

    // The progress overlay of a long request (the CSV import); parts left empty do nothing.
    // `update` lets pending events through, so that the title timer and Cancel can act.
    struct progressHooks
    {
        std::function<void()> show;
        std::function<void(const QString &title)> setTitle;
        std::function<void()> update;
    };
    void SetProgressHooks(progressHooks hooks);
    // The date format and the locale of numbers that imported cells are read with; by default
    // those of the utility singleton, else the system's.
    void SetImportFormats(const QString &dateFormat, const QLocale &locale);

public slots:
    // Puts the import counter into the progress title while an import reads its file.
    void importProgressTimeout();
    // Stops the import before its next record; what it read is not written.
    void importProgressCanceled();

public:
    // Pieces of page requests as the page handlers pass them around. One step of a column
    // chain: an object and one of its fields.
    struct columnStep
    {
        int objectId;
        int fieldId;
    };
    using columnChain = QList<columnStep>;

    // The rows of a page: record ids, and the cells in the order of the request's columns.
    struct pageRows
    {
        QStringList recordIds;
        QVector<QStringList> grid;
    };

private:
    bool serveBatchRequest(const QStringList &fields, QString *answer);
    bool servePage(const QStringList &fields, QString *answer);

    // Pages (view codes "L", "SL" and "D").
    QString LoadList(const QString &view, const QStringList &fields);
    QString LoadDetail(const QString &view, const QString &columns);
    bool parseListColumns(const QString &text, const omObject *object, QList<columnChain> *columns);
    bool readOrderedIds(const QString &table, const sqlClause &tail,
                        std::optional<qlonglong> stopAt, QVector<qlonglong> *ids);
    bool readPage(const QString &table, const QList<columnChain> &columns, const sqlClause &tail,
                  int pageSize, int offset, pageRows *rows);
    bool readRecords(const QString &table, const QList<columnChain> &columns,
                     const QVector<qlonglong> &ids, pageRows *rows);
    bool fillChainedColumns(const QList<columnChain> &columns, pageRows *rows);

    // Single codes 8, 30 and 26.
    void GetFilterData(const QByteArray &data);
    void GetTagsList(const QByteArray &data);
    void CalcSum(const QByteArray &data);

    // Filter and ordering SQL. Each returns false when the request names something the model
    // does not have or holds an operator, direction or number that is not one of the fixed
    // ones; the request is then refused and nothing runs.
    bool processFilters(const QString &filter, int *positionFlag, int *positionRecordId,
                        const QString &table, sqlClause *condition) const;
    bool getFilterStatement(Enums::FieldType type, int fieldId, const QString &value,
                            const QString &table, sqlClause *condition) const;
    bool getWhereOrderByStr(const QString &table, const QString &sort, const sqlClause &where,
                            sqlClause *tail) const;
    bool fieldLinkStatement(const QString &value, const QString &table, sqlClause *condition) const;

    // Names checked against the model: only these reach SQL text.
    const omObject *tableObject(const QString &table) const;
    const omObject *listObject(int objectId) const;
    const omObject *listObject(const QString &objectId) const;
    static bool isColumn(const omObject *object, int fieldId);
    static bool isColumn(const omObject *object, const QString &fieldId);

    // CSV import (13) and export (14), office-document data (15 to 18).
    QString ImportCSV(const QStringList &fields);
    void ExportCSV(const QByteArray &data);
    struct exportCursor;
    bool readExportColumns(const QString &text, const omObject *object, exportCursor *cursor);
    bool readExportRows(exportCursor *cursor, qlonglong offset, qlonglong count);
    void ExportOffice(const QByteArray &data);
    void ExportOfficeList(const QByteArray &data);
    void ExportOfficeChildList(const QByteArray &data);
    void ExportOfficeFilters(const QByteArray &data);
    bool officeRecord(const QString &objectId, const QString &recordId, const QString &list,
                      QString *answerItems);
    bool officeList(const QString &objectId, const QString &table, const QString &list,
                    const QString &filter, const QString &sort, bool child, QString *answerItems);
    QString importDateFormat() const;
    QLocale importLocale() const;
    void progressUpdate();
    friend class csvImport;

    // Tells the asker about a failure under the negative of the code being served.
    void report(const QString &message) const;
    void answer(int code, const QString &text) const;
    void log(const QString &line) const;
    QSqlDatabase db() const { return m_database(); }

    const projectStructure *m_structure;
    DatabaseProvider m_database;
    std::function<bool()> m_logOn;

    // State of the request being served; saved and restored around every call, so a request
    // that arrives while a message box of another one is open cannot disturb it.
    Enums::RCode currentCode = Enums::RC_None;
    const Responder *currentResponder = nullptr;
    int currentObjectId = -1;
    int currentRecordId = -1;

    // The import's progress title and cancelling.
    progressHooks m_progress;
    QElapsedTimer m_progressThrottle;
    QString importTitleFormat;
    QString importCounter;
    QString importCounter2;
    bool importCanceled = false;
    QString m_importDateFormat;
    std::optional<QLocale> m_importLocale;
    // The list being exported, kept while its chunks follow one another: its ordered record
    // ids and the rows read ahead, so no chunk counts or skips the records before it again.
    std::shared_ptr<exportCursor> m_exportCursor;
};
