#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/TableDef.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

namespace vesk::db {

class Connection;
class Recordset;

enum class RecordsetType {
    Table,      // one table in the order of a chosen index, with seek; sees every change at once
    Dynaset,    // any query; updatable where it reads base tables; rows fixed at opening, values current
    Snapshot,   // any query; read-only; rows and values as they were when opened
    ForwardOnly // any query; read-only; each row read as the cursor moves on to it, none kept behind
};

// How execute() treats rows that break a rule of the table (a duplicate key, a required field ...).
enum class OnRowError {
    Skip, // leave those rows out and go on, as a statement run without "fail on error"
    Fail  // raise the error and undo the whole statement
};

class Database;

// How Database::open treats a file beyond opening it.
struct OpenOptions {
    // Looks at the file before anything is written into it, on a connection that only reads, and
    // raises the DbError that refuses it (a file of another program, a damaged one): a refused file is
    // never written into. Empty: every database is taken.
    std::function<void(Database& reading)> admit;
    // Keeps the file only for reading: nothing is ever written into it, and writing raises 3027.
    bool readOnly = false;
    // With readOnly: reads the file as it is, taking no lock and writing nothing beside it (no log, no
    // log index), for a file nobody changes while it is read and whose log holds nothing (a backup).
    bool asItIs = false;
    // Keeps every other connection, of this program or another, out of the file while it is open:
    // they are answered 3000 (the file is in use). The lock is taken before the first read.
    bool exclusive = false;
    // Shows the renewal of a file of an earlier layout (which rebuilds its indexes: seconds on a long
    // history) and keeps the window that shows it alive; nothing when the file needs none.
    Progress* progress = nullptr;
};

// An open database file, with the vocabulary the program's procedures use. Copies share one
// connection; the file closes when the last copy (and the last recordset on it) is gone, or on close().
// Every failure raises DbError with the engine's number.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&);
    Database& operator=(const Database&);
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    // Opens an existing database file for shared reading and writing; never creates one.
    // 3024 when the file is missing, 3343 when it is no database or one a newer version of the program
    // wrote (nothing is written into it then), 3049 when it is damaged,
    // 3000 when another program holds it exclusively, 3026 when the disk has no room for what opening
    // writes, 3027 when it is to be held exclusively and the file may only be read. A file that cannot
    // be written otherwise (its folder may only be read, or it could not be brought up to date) opens
    // for reading, and whyReadOnly() says why.
    static Database open(const QString& path, const OpenOptions& options = {});
    // Creates a new, empty database file; 3204 when the file exists.
    static Database create(const QString& path);
    // Creates a new database file holding the database of `image`, the bytes of a database file made
    // by this layer (a compacted copy, without a write-ahead log), copied page by page with SQLite's
    // backup: 3204 when the file exists, 3343 when the image is no database. A failure leaves no file
    // (nor its journal); a program killed while it writes leaves a part-written one, so a caller that
    // must never leave one writes it under a scratch name and renames it.
    static Database createFromImage(const QString& path, const QByteArray& image);

    bool isOpen() const;
    void close();
    QString name() const;
    // Why a database opened for writing can only be read, in words for the user that name the file or
    // its folder: the file or its folder may not be written, or the file could not be brought up to
    // date (and is read in its earlier layout). Empty when it can be written, or was opened for reading.
    QString whyReadOnly() const;

    // Runs one Jet SQL statement and answers the number of rows it changed. Without "fail on error"
    // (the default) rows that break a rule are left out and the count says how many went in; with
    // OnRowError::Fail the first such row raises its error and the statement changes nothing.
    qint64 execute(const QString& jetSql, OnRowError onRowError = OnRowError::Skip);
    // The same with values bound to the "?" placeholders of the text.
    qint64 execute(const QString& jetSql, const std::vector<Value>& parameters,
                   OnRowError onRowError = OnRowError::Skip);

    // Opens a recordset on a table name, a stored query name or a Jet SQL text.
    Recordset openRecordset(const QString& source, RecordsetType type = RecordsetType::Dynaset);
    Recordset openRecordset(const QString& source, RecordsetType type, const std::vector<Value>& parameters);

    // Transactions nest; an inner commit only keeps its changes for the outer one to commit. The
    // outermost one takes the file's write lock at once (waiting up to five seconds while another
    // connection writes), so that its writes never fail on a lock after it has read.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionDepth() const;

    // The catalogue.
    QStringList tableNames() const;
    bool tableExists(const QString& table) const;
    TableDef tableDef(const QString& table) const;
    std::vector<FieldDef> fields(const QString& table) const;
    std::optional<FieldDef> field(const QString& table, const QString& fieldName) const;
    std::vector<IndexDef> indexes(const QString& table) const;

    void createTable(const TableDef& table);
    void dropTable(const QString& table);
    void addField(const QString& table, const FieldDef& field);
    // Changes a field's properties (size, required, zero length, default, rule) keeping its data.
    void alterField(const QString& table, const QString& fieldName, const FieldDef& field);
    void deleteField(const QString& table, const QString& fieldName);
    void createIndex(const QString& table, const IndexDef& index);
    void dropIndex(const QString& table, const QString& indexName);

    // Stored queries, kept with their Jet SQL text exactly as given.
    QStringList queryNames() const;
    bool queryExists(const QString& name) const;
    QString querySql(const QString& name) const;                  // 3265 when there is no such query
    void setQuerySql(const QString& name, const QString& jetSql); // creates or replaces
    void deleteQuery(const QString& name);

    // A compacted copy of the whole database in a new file.
    void compactInto(const QString& path);
    // The same, quickly also from a connection that only reads. SQLite leaves out a table's CHECK rules
    // where it may not write the file, and VACUUM INTO from such a connection then cannot move a table's
    // rows and index entries in bulk into a copy that has them: it rebuilds every index row by row (ten
    // times the time, and a looser file). So the file's pages (with what its log holds) are first copied
    // as they are into the new file `pages` (SQLite's backup), compacted from there by a connection that
    // writes it, and `pages` is removed, also when the work fails. The source is never written. From a
    // connection that writes this is compactInto(path).
    void compactInto(const QString& path, const QString& pages);
    // The engine's check of the whole file: "ok", or the first problem it found.
    QString integrityCheck();
    // Builds every index again from its table's rows.
    void reindex();
    // Writes every committed transaction from the write-ahead log into the database file and empties
    // the log: until the next write the file alone is the whole database, and a copy of the file is
    // a copy of the database. 3050 when an open transaction or a reader keeps the log in use.
    void checkpoint();

    // Counts every row written through this connection; unchanged means nothing was written.
    qint64 changeCount() const;

    // The connection itself, for the database layer's own classes.
    const std::shared_ptr<Connection>& connection() const { return m_connection; }
    static Database fromConnection(std::shared_ptr<Connection> connection);

private:
    explicit Database(std::shared_ptr<Connection> connection);
    Connection& checkedConnection() const;

    std::shared_ptr<Connection> m_connection;
};

// Why a file cannot be written where its folder may not be written, in the words whyReadOnly() gives:
// "Vesk cannot write in the folder '...' that holds '...'.".
QString folderRefusesWriting(const QString& path);

// Whether the rollback journal beside the file `path` holds a change left half made (SQLite's "hot"
// journal: a write stopped by a kill or a power cut, to be undone before the file is read). A journal
// whose header is zeroed, an empty one and one a writer is using now hold none.
bool journalHoldsHalfMadeChange(const QString& path);

// Undoes the change left half made in the file `path` (see journalHoldsHalfMadeChange), as opening it
// does; nothing where there is none. Where Vesk may not write the file, its folder or the journal it
// raises 3027, naming the journal and what to allow: the file and its journal stay together as they are.
void undoHalfMadeChange(const QString& path);

// Whether the engine left a journal or log beside the scratch file `path`, one this run made as its own
// (scratch::OwnFile, beside which the engine keeps them in files of no name), that it could not write
// into the file when the file was closed (a full disk): the file then lacks what they hold.
bool logLeftBeside(const QString& path);

// A table, field or index name as SQL names it, in brackets ("Item Name" -> "[Item Name]"), whatever
// characters it holds. Every name put into an SQL text goes through here; values are bound.
QString quoteIdentifier(QStringView name);

// Begins a transaction that rolls back unless commit() is called; nests inside an open one.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_database;
    bool m_open = true;
};

} // namespace vesk::db
