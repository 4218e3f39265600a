#pragma once

#include <QList>
#include <QMetaType>
#include <QSqlDriver>

struct sqlite3;
struct sqlite3_stmt;
class SQLiteResult;

Q_DECLARE_OPAQUE_POINTER(sqlite3 *)
Q_DECLARE_METATYPE(sqlite3 *)
Q_DECLARE_OPAQUE_POINTER(sqlite3_stmt *)
Q_DECLARE_METATYPE(sqlite3_stmt *)

// Qt SQL driver for SQLite databases with page encryption. The password of a connection is
// the key; connect options can encrypt, re-key or decrypt the database while opening.
class SQLiteCipherDriver : public QSqlDriver
{
    Q_OBJECT
    friend class SQLiteResult;

public:
    explicit SQLiteCipherDriver(QObject *parent = nullptr);
    ~SQLiteCipherDriver() override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlIndex primaryIndex(const QString &tableName) const override;
    QSqlRecord record(const QString &tableName) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;
    bool hasFeature(DriverFeature feature) const override;
    void close() override;
    QSqlResult *createResult() const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host,
              int port, const QString &connOpts) override;
    // Whether a transaction is open on the connection.
    bool insideTransaction() const;

private:
    enum class KeyAction { None, Create, Update, Remove };

    bool usable() const { return isOpen() && !isOpenError(); }
    QSqlIndex tableInfo(const QString &tableName, bool onlyPrimaryKey) const;
    bool runTransactionStatement(const QString &statement, const char *failure);
    bool openConnection();
    bool applyKey(const QByteArray &key, KeyAction action, const QByteArray &newKey);
    bool checkKey(const QByteArray &key);
    bool encrypt(const QByteArray &key);
    bool exportTo(const QByteArray &key, const char *failure);
    int copyHeaderValues();
    bool reopen(const char *failure);
    bool failOpen(const QString &text, const QString &databaseText);

    sqlite3 *m_access = nullptr;
    mutable QList<SQLiteResult *> m_results;
    // What open was given, for opening the same database again after re-encrypting it.
    QByteArray m_name;
    int m_openFlags = 0;
    int m_busyTimeout = 5000;
};

// Registers the collations "LOCALE" (UTF-16 and UTF-8) and "NOCASE" (UTF-16) on one
// connection.
void installSQLiteExtension(sqlite3 *db);
int localeCompare(void *, int length1, const void *text1, int length2, const void *text2);
int localeCompareUtf8(void *, int length1, const void *text1, int length2, const void *text2);
int nocaseCompare(void *, int length1, const void *text1, int length2, const void *text2);
