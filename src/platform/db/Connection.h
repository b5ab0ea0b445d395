#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

#include "platform/db/JetSql.h"
#include "platform/db/TableDef.h"

struct sqlite3;

namespace vesk::db {

class Connection;
class Statement;
class ConnectionSchema;
struct SnapshotColumns;

// A statement of a connection's cache that a cursor runs again and again without keeping it alive:
// closing the connection finalizes it (so the file closes at once), and a use after the cache let it
// go prepares it again.
class CachedStatement {
public:
    CachedStatement() = default;
    explicit CachedStatement(QString sqliteSql) : m_sql(std::move(sqliteSql)) {}

    bool isNull() const { return m_sql.isEmpty(); }
    std::shared_ptr<Statement> get(Connection& connection);

private:
    QString m_sql;
    std::weak_ptr<Statement> m_statement;
};

// What the layer knows of one table: its fields and indexes as the catalogue describes them.
struct TableInfo {
    TableDef def;
    QHash<QString, int> fieldPositions; // by lower-case name
    int autoIncrementField = -1;

    int position(QStringView fieldName) const;
    const FieldDef* field(QStringView fieldName) const;
    const IndexDef* index(QStringView indexName) const;
};

// One open SQLite connection with what the layer keeps beside it: the catalogue cache, cached
// statements, the transaction depth and the numbers handed out to rows still being added.
class Connection {
public:
    Connection(sqlite3* handle, QString path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_handle; }
    const QString& path() const { return m_path; }
    bool isOpen() const { return m_handle != nullptr; }
    void close();

    // Raises the DbError that an SQLite result code stands for, with the engine's numbers and texts.
    [[noreturn]] void raise(int resultCode, const QString& statement);

    // Runs SQLite SQL without rows; answers the rows changed.
    qint64 run(const QString& sqliteSql);
    // Runs a statement the connection keeps prepared: a savepoint taken and released around each
    // costing and posting step is not prepared again each time.
    void runKept(const QString& sqliteSql);
    // Begins a transaction that holds the file's write lock from its start, waiting for another
    // writer's commit as long as the busy timeout allows: a transaction that read first and then
    // wanted to write would fail at once if another connection had written in between. A file kept
    // only for reading gets a plain transaction.
    void beginWriting();
    // A statement prepared once and kept; callers bind, step and reset it before anything else runs it.
    std::shared_ptr<Statement> cached(const QString& sqliteSql);

    // The catalogue: nothing for a name that is no table.
    const TableInfo* table(QStringView name);
    // Forgets what the connection knows of tables and stored queries, and the translations made
    // with it; every change of the schema or of a stored query calls it.
    void forgetCatalogue();
    // Grows each time the catalogue is forgotten: what was worked out from a table's definition at
    // an earlier number may be out of date.
    qint64 catalogueVersion() const { return m_catalogueVersion; }

    // Jet SQL translated for this database: the types of its tables and stored queries decide date
    // and money arithmetic, and the types of a select's columns. Kept until the schema changes.
    jet::TranslatedStatement translate(const QString& jetSql);
    // The tables and stored queries of this database, as the translation sees them.
    const jet::Schema& schema();

    // How a snapshot of a Jet query reads its rows with their base-table identity: the statement
    // with the row numbers as hidden columns and their count, or no statement when its rows are not
    // rows of base tables. Worked out once per query text until the schema changes.
    struct SnapshotShape {
        QString identitySql;
        int identityWidth = 0;
        // The columns its statement gives, described at its first run.
        std::shared_ptr<const SnapshotColumns> columns;
    };
    const SnapshotShape* snapshotShape(const QString& jetSql) const;
    void rememberSnapshotShape(const QString& jetSql, SnapshotShape shape);

    // The next number of a table's auto-increment field, reserved so that it is never handed out twice.
    qint64 reserveAutoNumber(const TableInfo& table);

    // Updates as they run: the text of an update through a stored query made to write its base
    // tables, any other update as it is, by the text given. Kept until the catalogue is forgotten.
    QHash<QString, QString> baseTableUpdates;

    int transactionDepth = 0;
    // The catalogue's version as each open transaction level began.
    std::vector<qint64> catalogueAtLevel;
    // The schema's versions, of the file and of the temporary database: a rollback that moves either
    // took a change of the schema back.
    std::pair<qint64, qint64> schemaVersions();
    // Why the file can only be read, when it was opened for writing (Database::whyReadOnly): a write
    // refused raises 3027 with these words beside the engine's.
    QString whyReadOnly;
    // While set, rows that break a relation are left out instead of failing the statement; the
    // relation triggers read it through the SQL function vesk_skip_rows().
    bool skipRowErrors = false;
    // A number for naming a scratch object, unique while the connection is open.
    int nextScratchNumber() { return ++m_scratchNumbers; }
    // Grows with every row written, every rollback and every change of the schema: cached rows
    // read at an earlier count may be stale.
    qint64 changeCount() const;
    void noteInvisibleChange() { ++m_invisibleChanges; }

    // Where a table's rows stand: rows of the table written (by any statement, trigger or cursor of
    // the connection), the changes that no single table is known to have taken (a rollback, a change of
    // the schema, a table emptied at once), and the file's changes by other connections (fileVersion).
    // A row of the table read at one version is as the database holds it while the version stays:
    // writes to other tables leave it so.
    struct TableVersion {
        qint64 rows = -1;
        qint64 others = -1;
        qint64 file = -1;
        bool operator==(const TableVersion&) const = default;
    };
    // The count of rows written to a table, kept for the connection's life: a cursor asks once.
    const qint64* tableWrites(const QString& table);
    // With `lookAtFile` false, outside a transaction, the file's version is the one last looked at.
    TableVersion tableVersion(const qint64* tableWrites, bool lookAtFile = true);
    // Whether no other connection, of this program or another, can change the file while this one is
    // open: it holds the file alone (exclusive locking: its lock taken at its first read and kept to
    // its close), as the program holds its company.
    bool heldAlone() const { return m_heldAlone; }
    void setHeldAlone(bool alone) { m_heldAlone = alone; }
    // A number that moves whenever another connection has committed a change to the file: SQLite's data
    // version of the file, which it brings up to date as a transaction of this connection begins to read
    // (within a transaction, the file stands as it was then, and asking costs nothing: within a write
    // transaction, which keeps every other connection from writing, it is asked once). Between
    // transactions a statement that reads has SQLite look at the file first (a few microseconds), unless
    // `lookAtFile` is false: then the version last looked at. Always 0 on a connection that holds its
    // file alone.
    qint64 fileVersion(bool lookAtFile = true);
    // The fields of a table that its cursors on the connection have read one by one, by position:
    // a cursor on a wide table reads those alone, and adds a field when it is first asked for.
    std::vector<bool>& fieldsRead(const QString& table);

private:
    sqlite3* m_handle;
    QString m_path;
    QHash<QString, std::shared_ptr<TableInfo>> m_tables; // by lower-case name
    // The same tables by the names callers spelled them with: a cursor asks for its table at every row.
    QHash<QString, std::shared_ptr<TableInfo>> m_tablesAsNamed;
    std::unique_ptr<ConnectionSchema> m_schema;
    QHash<QString, jet::TranslatedStatement> m_translations;
    QHash<QString, SnapshotShape> m_snapshotShapes;
    QHash<QString, std::shared_ptr<Statement>> m_statements;
    QHash<QString, qint64> m_reservedNumbers;
    qint64 m_invisibleChanges = 0;
    // Rows written, by table (lower-case name), as SQLite reports each; the last table written is
    // found again without a lookup.
    static void rowWritten(void* connection, int, const char*, const char* table, long long);
    std::unordered_map<std::string, qint64> m_tableWrites;
    std::unordered_map<std::string, std::vector<bool>> m_fieldsRead; // by lower-case name
    std::string m_lastTableWritten;
    qint64* m_lastTableWrites = nullptr;
    qint64 m_rowsReported = 0;
    // Changes that no table took: what SQLite counted beyond the rows it reported, told apart by a
    // number that grows each time that difference is seen to move.
    mutable qint64 m_unreportedSeen = 0;
    mutable qint64 m_unreportedMoves = 0;
    qint64 m_catalogueVersion = 0;
    int m_scratchNumbers = 0;
    bool m_heldAlone = false;
    // Looks that failed, each counted as a change.
    qint64 m_unseenFileVersions = 0;
    qint64 m_fileVersionSeen = 0;
    bool m_fileVersionKept = false; // asked within the write transaction under way
    CachedStatement m_lookAtFile{QStringLiteral("PRAGMA main.data_version")};
};

} // namespace vesk::db
