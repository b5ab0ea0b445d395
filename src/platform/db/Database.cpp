#include "platform/db/Database.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/db/Catalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Layout.h"
#include "platform/db/OwnFileLayer.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Statement.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/Replacement.h"

namespace vesk::db {

namespace {

constexpr int BusyTimeoutMs = 5000;
// While a file is opened: long enough for another connection's commit, short enough that a file
// another program keeps locked is reported soon.
constexpr int OpenBusyTimeoutMs = 1000;

// A connection serves one thread, so SQLite's own locking of every call is left out (NOMUTEX).
// `sqliteName` names the file for SQLite when it is not the path itself (a URI).
std::shared_ptr<Connection> openConnection(const QString& path, int flags, const QString& sqliteName = {})
{
    useOwnFileLayer();
    sqlite3* handle = nullptr;
    const QByteArray name = (sqliteName.isEmpty() ? QFileInfo(path).absoluteFilePath() : sqliteName).toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    auto connection = std::make_shared<Connection>(handle, path);
    if (rc != SQLITE_OK) {
        if (!handle)
            throw DbError(dberr::DatabaseDamaged, QStringLiteral("Can't open database '%1'.").arg(path));
        connection->raise(rc, QString());
    }
    sqlite3_extended_result_codes(handle, 1);
    connection->run(QStringLiteral("PRAGMA recursive_triggers = OFF"));
    jet::registerFunctions(handle);
    return connection;
}

// SQLite's backup: every page of `source`'s file, with what its log holds, into `target`'s.
void copyEveryPage(Connection& source, Connection& target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        target.raise(sqlite3_errcode(target.handle()), QString());
    sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (finished != SQLITE_OK)
        target.raise(finished, QString());
}

// Whether a new database may not be made at `path`: anything stands there (a link that leads nowhere
// too), other than this run's own scratch file as it was made, empty (scratch::OwnFile).
bool occupied(const QString& path)
{
    if (const std::optional<scratch::OwnFile::Found> own = scratch::OwnFile::find(path)) {
        struct stat status = {};
        return ::fstat(own->descriptor, &status) != 0 || status.st_size > 0;
    }
    return scratch::nameTaken(path);
}

// Whether this run may write `place` (a file or a folder), by the rights it acts with (its effective
// user) and the file system's flags (a file or folder nobody may change, a medium that is read only).
bool mayWrite(const QString& place)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(place).constData(), W_OK, AT_EACCESS) == 0;
}

// Every connection writes through a write-ahead log synced at each commit (synchronous FULL): a
// committed transaction survives a power loss, and a commit costs one sync of the log where a
// rollback journal needs several (measured: 200 us a commit against 800 us; NORMAL would take 35 us
// but may lose the last commits). Adding rows in bulk costs about a tenth more, as each page is
// written to the log and later into the file. False when the folder refuses the log's file: then no
// journal can be made there either, and the database cannot be written. A file not yet in that mode is
// not switched where its folder may not be written: the switch writes the file through a journal, and
// would leave a journal kept beside it in persistent mode holding the switch, half made.
bool setWriteMode(Connection& connection)
{
    if (!sqlite3_db_readonly(connection.handle(), "main")) {
        if (!mayWrite(QFileInfo(connection.path()).absolutePath())) {
            Statement mode(connection, QStringLiteral("PRAGMA main.journal_mode"));
            if (!mode.step() || mode.column(0).toText().compare(u"wal", Qt::CaseInsensitive) != 0)
                return false;
        }
        try {
            connection.run(QStringLiteral("PRAGMA journal_mode = WAL"));
        } catch (const DbError& error) {
            if (error.number() == dberr::FileNotFound)
                return false;
            // Another connection is writing: this one keeps the journal the file has for now.
        }
    }
    connection.run(QStringLiteral("PRAGMA synchronous = FULL"));
    return true;
}

// The first read tells whether a file is a database at all, and whether another program has it.
void readSchema(Connection& connection)
{
    Statement statement(connection, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    statement.step();
}

QString journalOf(const QString& path)
{
    return path + QStringLiteral("-journal");
}

DbError openError(const DbError& error, const QString& path);
DbError halfMadeChangeInAFileOnlyRead(const QString& path);
bool holdsFileAlone(Connection& connection);

// Whether a connection, of this program or another, holds the file's reserved lock: it is writing the
// file now. Asked of SQLite's own file layer, which knows the locks this program's connections hold and
// keeps open a descriptor whose closing would drop them; a file it cannot open is taken as unlocked.
bool writerHoldsFile(const QString& path)
{
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(),
                                       &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    int held = 0;
    sqlite3_file* file = nullptr;
    if (opened == SQLITE_OK &&
        sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
        file->pMethods && file->pMethods->xCheckReservedLock(file, &held) != SQLITE_OK)
        held = 0;
    sqlite3_close_v2(handle);
    return held != 0;
}

// SQLite's rule for a rollback journal left "hot" by a write that a kill or a power cut stopped, whose
// change must be undone before the file is read: the journal is there, its first byte is not zero (an
// empty journal holds nothing, and one kept in persistent journal mode has its header zeroed once its
// change is committed; one that cannot be read is taken as hot, as SQLite takes it), the file is not
// empty, and no connection holds the file's reserved lock (one that does is writing now, and its
// journal is live, not left). A scratch file of this run's own (scratch::OwnFile) has its journal in a
// file of no name, and no change a kill left in it: what stands under its journal's name beside it is
// no journal of it (another user's file), and is left as it is.
bool journalIsHot(const QString& path)
{
    if (scratch::OwnFile::find(path))
        return false;
    const QString journal = journalOf(path);
    if (!QFileInfo::exists(journal) || QFileInfo(path).size() == 0)
        return false;
    QFile header(journal);
    if (header.open(QIODevice::ReadOnly)) {
        char first = 0;
        if (header.read(&first, 1) != 1 || first == 0)
            return false;
    }
    return !writerHoldsFile(path);
}

QString folderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

} // namespace

QString folderRefusesWriting(const QString& path)
{
    return QStringLiteral("Vesk cannot write in the folder '%1' that holds '%2'.")
        .arg(folderOf(path), QDir::toNativeSeparators(path));
}

namespace {

QString fileRefusesWriting(const QString& path)
{
    return QStringLiteral("Vesk cannot write to the file '%1'.").arg(QDir::toNativeSeparators(path));
}

// The log or the journal beside the file that holds what reading the file alone (immutable) would miss:
// transactions in the log, or one to be undone from the journal. Empty when neither holds any.
QString logHoldingTransactions(const QString& path)
{
    const QString log = path + QStringLiteral("-wal");
    if (QFileInfo(log).size() > 0)
        return log;
    return journalIsHot(path) ? journalOf(path) : QString();
}

bool logHoldsTransactions(const QString& path)
{
    return !logHoldingTransactions(path).isEmpty();
}

// A file whose log holds transactions is read with them or not at all: where SQLite cannot open the log
// and its index (it would write beside the file, in a folder it may not), reading the file alone would
// miss them. The refusal names the log.
DbError logCannotBeTakenIn(const QString& path)
{
    const QString log = logHoldingTransactions(path);
    const bool writeAhead = log.endsWith(u"-wal");
    const QString kind = writeAhead ? QStringLiteral("log") : QStringLiteral("journal");
    const QString holds = writeAhead ? QStringLiteral("holds changes not yet written into it")
                                     : QStringLiteral("holds a change to be undone");
    return DbError(
        dberr::ReadOnly,
        QStringLiteral("Vesk cannot read '%1' without its %2 '%3', which %4, and cannot take that "
                       "%2 in without writing in the folder '%5', which it may not.  Copy the file "
                       "together with its %2 into a folder Vesk may write in, or allow writing in "
                       "that folder.")
            .arg(QDir::toNativeSeparators(path), kind, QDir::toNativeSeparators(log), holds, folderOf(path)));
}

// Whether `error`, raised opening `path` on a connection that only reads, is the refusal of a log that
// holds transactions which that connection cannot take in (logCannotBeTakenIn).
bool cannotTakeInLog(const DbError& error, const QString& path)
{
    return error.number() == dberr::ReadOnly && logHoldsTransactions(path) &&
           error.description() == logCannotBeTakenIn(path).description();
}

// A connection that reads the file as it is (immutable): no lock, nothing written beside it.
std::shared_ptr<Connection> connectionAsItIs(const QString& path)
{
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?immutable=1");
    auto connection = openConnection(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, uri);
    sqlite3_busy_timeout(connection->handle(), OpenBusyTimeoutMs);
    try {
        readSchema(*connection);
    } catch (const DbError& error) {
        throw openError(error, path);
    }
    layout::readInItsOrder(*connection);
    return connection;
}

// A connection that only reads the file. A file kept with a write-ahead log in a folder where the
// log's index cannot be made (SQLite answers that it cannot open it, or, on a connection that only
// reads, that it cannot make it: a folder the user may only read) is read as it is (immutable): no one
// can write it there. Not while a log beside it holds transactions, which that reading would miss: such
// a file is refused, naming its log.
std::shared_ptr<Connection> readingConnection(const QString& path, bool asItIs = false)
{
    if (asItIs)
        return connectionAsItIs(path);
    auto connection = openConnection(path, SQLITE_OPEN_READONLY);
    sqlite3_busy_timeout(connection->handle(), OpenBusyTimeoutMs);
    try {
        readSchema(*connection);
        layout::readInItsOrder(*connection);
        return connection;
    } catch (const DbError& error) {
        // A journal to be undone, which a connection that only reads cannot.
        if ((error.number() == dberr::ReadOnly || error.number() == dberr::FileNotFound) &&
            journalIsHot(path))
            throw halfMadeChangeInAFileOnlyRead(path);
        const bool noLogIndex = error.number() == dberr::FileNotFound ||
                                (error.number() == dberr::ReadOnly && !logHoldsTransactions(path));
        if (!noLogIndex)
            throw openError(error, path);
        if (logHoldsTransactions(path))
            throw logCannotBeTakenIn(path);
    }
    return connectionAsItIs(path);
}

DbError openError(const DbError& error, const QString& path)
{
    switch (error.number()) {
    case dberr::UnrecognizedFormat:
        return DbError(dberr::UnrecognizedFormat,
                       QStringLiteral("Unrecognized database format '%1'.").arg(path));
    case dberr::FileLocked:
    case dberr::TableLocked:
        return DbError(dberr::ExclusiveUse,
                       QStringLiteral("Could not use '%1'; file already in use.").arg(path));
    // SQLite cannot read the file without writing to it or beside it (a log or a journal to take in),
    // and it may only be read where it is.
    case dberr::ReadOnly:
        return DbError(
            dberr::ReadOnly,
            QStringLiteral("Vesk cannot read '%1' without writing to it or beside it in the folder "
                           "'%2', which it may not.")
                .arg(QDir::toNativeSeparators(path), folderOf(path)));
    // The disk failed, not the file: its own words, which callers compare.
    case dberr::DiskFull:
    case dberr::DiskReadError:
    case dberr::DiskWriteError:
        return error;
    default:
        return DbError(
            dberr::DatabaseDamaged,
            QStringLiteral("Can't open database '%1'.  It may not be a database that your application "
                           "recognizes, or the file may be corrupt.")
                .arg(path));
    }
}

bool startsWithWord(const QString& sql, QStringView word)
{
    const QString trimmed = sql.trimmed();
    return trimmed.startsWith(word, Qt::CaseInsensitive) &&
           (trimmed.size() == word.size() || !trimmed[word.size()].isLetterOrNumber());
}

// A statement run without "fail on error" leaves out the rows that break a rule.
QString skippingRowErrors(const QString& sqliteSql)
{
    for (QStringView verb : {QStringView(u"INSERT"), QStringView(u"UPDATE")}) {
        if (startsWithWord(sqliteSql, verb)) {
            const QString trimmed = sqliteSql.trimmed();
            const QString rest = trimmed.mid(verb.size());
            if (rest.trimmed().startsWith(u"OR ", Qt::CaseInsensitive))
                return sqliteSql;
            return verb.toString() + QStringLiteral(" OR IGNORE") + rest;
        }
    }
    return sqliteSql;
}

// An update through a stored query writes the query's base tables: SQLite cannot update a view.
QString updateOfBaseTables(Connection& connection, const QString& jetSql)
{
    const auto known = connection.baseTableUpdates.constFind(jetSql);
    if (known != connection.baseTableUpdates.constEnd())
        return *known;
    QString update = jetSql;
    for (const jet::TableReference& table : jet::referencedNames(jetSql).tables) {
        if (catalogue::storedQueryText(connection, table.table)) {
            update = jet::flattenStoredQueries(
                jetSql, [&](const QString& name) { return catalogue::storedQueryText(connection, name); });
            break;
        }
    }
    if (connection.baseTableUpdates.size() > 500)
        connection.baseTableUpdates.clear();
    connection.baseTableUpdates.insert(jetSql, update);
    return update;
}

// A replacement of the file a kill stopped on its way is finished or undone first: until then its log
// may lie aside, or the log beside it be the old file's (platform/runtime/Replacement.h). One that
// another run is making now leaves the file in use.
void settleReplacement(const QString& path)
{
    const replacement::Settling settling = replacement::settle(path);
    if (settling.inUse)
        throw DbError(dberr::ExclusiveUse, settling.words);
    if (!settling.settled())
        throw DbError(dberr::ReadOnly, settling.words);
}

void requireFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists() || file.isDir())
        throw DbError(dberr::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    // A file there that its user may not read is said to be so, not to be missing; the number stays the
    // engine's for a file it cannot open.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) != 0 && errno == EACCES)
        throw DbError(
            dberr::FileNotFound,
            QStringLiteral("Vesk may not read the file '%1': allow your user to read it, then try again.")
                .arg(QDir::toNativeSeparators(path)));
}

// Whether this run may write the file and in its folder.
bool mayWriteFileAndFolder(const QString& path)
{
    const QFileInfo file(path);
    return mayWrite(file.absoluteFilePath()) && mayWrite(file.absolutePath());
}

// What undoing a change left half made needs to write and may not: the file or its folder, the journal.
struct UndoRefused {
    bool fileOrFolder = false;
    bool journal = false;
};

// The words that open every refusal of a file left with a change half made in it.
QString changeLeftHalfMade(const QString& path)
{
    return QStringLiteral("A change to '%1' was left half made (Vesk or another program was stopped while "
                          "writing it); its journal '%2' holds what undoes the change, ")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(journalOf(path)));
}

// The change cannot be undone where it must be written: the words name what Vesk may not write and what
// to allow, under 3027, the refusal of a file Vesk can only read, never of a damaged one.
DbError halfMadeChange(const QString& path, UndoRefused refused)
{
    QString what;
    QString allow;
    if (refused.fileOrFolder && refused.journal) {
        what = QStringLiteral("the file, its journal and in the folder '%1'").arg(folderOf(path));
        allow = QStringLiteral("the file, its journal and in that folder");
    } else if (refused.journal) {
        what = QStringLiteral("its journal");
        allow = QStringLiteral("the journal");
    } else {
        what = QStringLiteral("the file and in the folder '%1'").arg(folderOf(path));
        allow = QStringLiteral("the file and in that folder");
    }
    return DbError(
        dberr::ReadOnly,
        changeLeftHalfMade(path) +
            QStringLiteral("and Vesk cannot undo it without writing to %1, which it may not.  Allow "
                           "Vesk to write %2, and it undoes the change when it next opens the "
                           "file; keep the file and its journal together.")
                .arg(what, allow));
}

// A file opened only to be read, which SQLite would read only once the change a kill left half made in
// it is undone from its journal (see undoHalfMadeChange): it stays as it is.
DbError halfMadeChangeInAFileOnlyRead(const QString& path)
{
    return DbError(dberr::ReadOnly,
                   changeLeftHalfMade(path) +
                       QStringLiteral("which Vesk does not do in a file it only reads.  Keep "
                                      "the file and its journal together."));
}

} // namespace

bool journalHoldsHalfMadeChange(const QString& path)
{
    return journalIsHot(path);
}

// A write in rollback-journal mode that a kill or a power cut stopped (a copy made by VACUUM INTO is
// in that mode until its first opening) leaves its journal beside the file, and the file half
// changed. A connection that only reads cannot undo it and refuses the file, so where the file, its
// folder and the journal may be written a connection that writes has SQLite undo it first, and the
// file is read with every committed row; where they may not, the file is refused saying so. A journal
// that is not hot holds no change and is left to SQLite. Without a journal beside the file this is one
// look at the folder.
void undoHalfMadeChange(const QString& path)
{
    if (!journalIsHot(path))
        return;
    const UndoRefused refused{!mayWriteFileAndFolder(path), !mayWrite(journalOf(path))};
    if (refused.fileOrFolder || refused.journal)
        throw halfMadeChange(path, refused);
    auto connection = openConnection(path, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(connection->handle(), OpenBusyTimeoutMs);
    try {
        readSchema(*connection);
    } catch (const DbError& error) {
        connection->close();
        // The engine could not undo it after all (it could not open the journal to write, or the file):
        // the change is still there to undo, and the file is no more damaged than it was.
        if ((error.number() == dberr::FileNotFound || error.number() == dberr::ReadOnly) &&
            journalIsHot(path))
            throw DbError(
                dberr::ReadOnly,
                changeLeftHalfMade(path) +
                    QStringLiteral("and Vesk could not undo it (%1).  Keep the file and its journal "
                                   "together; Vesk tries again when it next opens the file.")
                        .arg(error.description()));
        throw openError(error, path);
    }
    connection->close();
}

namespace {

// The admission (OpenOptions::admit) on a connection that only reads, and the connection itself for a
// file kept for reading. Empty where the file is to be admitted on the connection that holds it alone
// (`admitWhenHeld`): a log holding transactions beside a file in a folder where its index cannot be
// made, which a connection that only reads cannot take in, and one that holds the file alone can
// (SQLite keeps the index in its memory) where the file and its log may be written.
std::shared_ptr<Connection> admittedOnReading(const QString& path, const OpenOptions& options,
                                              bool& admitWhenHeld)
{
    std::shared_ptr<Connection> reading;
    try {
        reading = readingConnection(path, options.readOnly && options.asItIs);
    } catch (const DbError& error) {
        if (options.readOnly || !options.exclusive || !cannotTakeInLog(error, path))
            throw;
        admitWhenHeld = true;
        return nullptr;
    }
    Database admitted = Database::fromConnection(reading);
    layout::refuseNewer(*reading, path);
    if (options.admit)
        options.admit(admitted);
    return reading;
}

// The connection that writes the file, and why it can only read where it cannot.
struct WritingConnection {
    std::shared_ptr<Connection> connection;
    QString whyReadOnly;
};

// Until the file is known, closing the connection must not fold the log into the file, which SQLite
// does when the last connection to a file closes.
void foldLogAtClose(Connection& connection, bool fold)
{
    sqlite3_db_config(connection.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, fold ? 0 : 1, nullptr);
}

WritingConnection connectionForWriting(const QString& path, const OpenOptions& options, bool admitWhenHeld)
{
    std::shared_ptr<Connection> connection = openConnection(path, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(connection->handle(), OpenBusyTimeoutMs);
    foldLogAtClose(*connection, false);
    if (options.exclusive)
        connection->run(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    try {
        readSchema(*connection);
        return {connection, QString()};
    } catch (const DbError& error) {
        // A file this program may only read, taken for itself: the system refuses the write lock on it,
        // which is no failure of the disk.
        if (options.exclusive && error.number() == dberr::DiskWriteError &&
            sqlite3_db_readonly(connection->handle(), "main") == 1)
            throw DbError(dberr::ReadOnly, fileRefusesWriting(path));
        if (error.number() != dberr::FileNotFound && error.number() != dberr::ReadOnly)
            throw openError(error, path);
        if (admitWhenHeld)
            throw logCannotBeTakenIn(path);
    }
    // Kept with a write-ahead log in a folder where the log or its index cannot be made (SQLite cannot
    // open them, or answers that the folder may only be read): no one can write it there, so nothing
    // changes it while it is read. A connection held exclusively keeps its lock until it closes.
    connection->close();
    return {readingConnection(path), folderRefusesWriting(path)};
}

// A file of a newer layout is refused, and one held alone admitted, before anything is written into
// it; only then may closing the connection fold the log into the file.
void knowBeforeWriting(const std::shared_ptr<Connection>& connection, const QString& path,
                       const OpenOptions& options, bool admitWhenHeld)
{
    layout::refuseNewer(*connection, path);
    if (admitWhenHeld) {
        Database admitted = Database::fromConnection(connection);
        options.admit(admitted);
    }
    foldLogAtClose(*connection, true);
}

// The file written through the log. A database that nobody can write where it is (a read-only folder
// or medium) is read as it is, and writing it raises 3027.
void takeWriteMode(WritingConnection& writing, const QString& path)
{
    if (!setWriteMode(*writing.connection)) {
        writing.connection->close();
        writing.connection = readingConnection(path);
        setWriteMode(*writing.connection);
        writing.whyReadOnly = folderRefusesWriting(path);
    }
    if (writing.whyReadOnly.isEmpty() && sqlite3_db_readonly(writing.connection->handle(), "main") == 1)
        writing.whyReadOnly = fileRefusesWriting(path);
}

// The file of an earlier layout renewed. One whose renewal failed keeps that layout, and is read in
// it: writing it in the program's order would put rows where its indexes do not look for them.
Database renewedOrRead(WritingConnection writing, const QString& path, const OpenOptions& options)
{
    sqlite3_busy_timeout(writing.connection->handle(), BusyTimeoutMs);
    Database database = Database::fromConnection(writing.connection);
    if (const std::optional<QString> failure = layout::renewIfOld(database, options.progress)) {
        database.close();
        writing.connection = readingConnection(path);
        sqlite3_busy_timeout(writing.connection->handle(), BusyTimeoutMs);
        database = Database::fromConnection(writing.connection);
        writing.whyReadOnly = *failure;
    }
    writing.connection->whyReadOnly = writing.whyReadOnly;
    return database;
}

} // namespace

Database::Database() = default;
Database::~Database() = default;
Database::Database(const Database&) = default;
Database& Database::operator=(const Database&) = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

Database Database::fromConnection(std::shared_ptr<Connection> connection)
{
    return Database(std::move(connection));
}

Database Database::open(const QString& path, const OpenOptions& options)
{
    settleReplacement(path);
    requireFile(path);
    if (!options.readOnly)
        undoHalfMadeChange(path);
    // Admitted on the connection that writes, before anything is written (knowBeforeWriting).
    bool admitWhenHeld = false;
    if (options.admit || options.readOnly) {
        std::shared_ptr<Connection> reading = admittedOnReading(path, options, admitWhenHeld);
        if (options.readOnly)
            return Database(reading);
        if (reading)
            reading->close();
    }
    WritingConnection writing = connectionForWriting(path, options, admitWhenHeld);
    knowBeforeWriting(writing.connection, path, options, admitWhenHeld);
    layout::readInItsOrder(*writing.connection);
    takeWriteMode(writing, path);
    Database opened = renewedOrRead(std::move(writing), path, options);
    // Only a connection that holds its file alone may take the file to change by its own writes alone.
    opened.m_connection->setHeldAlone(options.exclusive && holdsFileAlone(*opened.m_connection));
    return opened;
}

QString Database::whyReadOnly() const
{
    return m_connection ? m_connection->whyReadOnly : QString();
}

Database Database::create(const QString& path)
{
    if (occupied(path))
        throw DbError::of(dberr::DatabaseExists);
    std::shared_ptr<Connection> connection = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_busy_timeout(connection->handle(), BusyTimeoutMs);
    setWriteMode(*connection);
    catalogue::createMetadataTables(*connection);
    connection->run(QStringLiteral("PRAGMA user_version = %1").arg(layout::Version));
    return Database(connection);
}

Database Database::createFromImage(const QString& path, const QByteArray& image)
{
    if (occupied(path))
        throw DbError::of(dberr::DatabaseExists);
    // The image is read where it is: SQLite neither copies nor changes a read-only deserialized buffer.
    auto source = openConnection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY,
                                 QStringLiteral(":memory:"));
    const int deserialized = sqlite3_deserialize(
        source->handle(), "main", reinterpret_cast<unsigned char*>(const_cast<char*>(image.constData())),
        image.size(), image.size(), SQLITE_DESERIALIZE_READONLY);
    if (deserialized != SQLITE_OK)
        source->raise(deserialized, QString());
    try {
        readSchema(*source);
    } catch (const DbError& error) {
        throw openError(error, path);
    }
    std::shared_ptr<Connection> connection = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        copyEveryPage(*source, *connection);
        sqlite3_busy_timeout(connection->handle(), BusyTimeoutMs);
        setWriteMode(*connection);
    } catch (...) {
        // The journal of the failed copy goes with the file.
        connection->close();
        scratch::removeWithItsLogs(path);
        throw;
    }
    return Database(connection);
}

bool Database::isOpen() const
{
    return m_connection && m_connection->isOpen();
}

void Database::close()
{
    if (m_connection)
        m_connection->close();
    m_connection.reset();
}

QString Database::name() const
{
    return m_connection ? m_connection->path() : QString();
}

Connection& Database::checkedConnection() const
{
    if (!isOpen())
        throw DbError(dberr::InvalidOperation, QStringLiteral("Object invalid or no longer set."));
    return *m_connection;
}

qint64 Database::execute(const QString& jetSql, OnRowError onRowError)
{
    return execute(jetSql, {}, onRowError);
}

qint64 Database::execute(const QString& jetSql, const std::vector<Value>& parameters, OnRowError onRowError)
{
    Connection& connection = checkedConnection();
    auto run = [&](const QString& jet) {
        QString sqliteSql = connection.translate(jet).sql;
        if (onRowError == OnRowError::Skip)
            sqliteSql = skippingRowErrors(sqliteSql);
        const bool changesSchema = startsWithWord(sqliteSql, u"CREATE") ||
                                   startsWithWord(sqliteSql, u"DROP") || startsWithWord(sqliteSql, u"ALTER");
        // A statement that changes the schema runs once; any other stays prepared for the next run of
        // the same text, which procedures repeat row by row.
        const std::shared_ptr<Statement> statement =
            changesSchema ? std::make_shared<Statement>(connection, sqliteSql) : connection.cached(sqliteSql);
        const bool skipping = connection.skipRowErrors;
        connection.skipRowErrors = onRowError == OnRowError::Skip;
        try {
            statement->execute(parameters);
        } catch (...) {
            connection.skipRowErrors = skipping;
            throw;
        }
        connection.skipRowErrors = skipping;
        const qint64 changed = sqlite3_changes64(connection.handle());
        if (changesSchema)
            connection.forgetCatalogue();
        return changed;
    };
    const QString statement =
        startsWithWord(jetSql, u"UPDATE") ? updateOfBaseTables(connection, jetSql) : jetSql;
    try {
        return run(statement);
    } catch (const DbError& error) {
        if (error.number() != dberr::ObjectNotFound)
            throw;
        // A stored query whose view could not be made when it was saved may work now.
        catalogue::createMissingViews(connection);
        return run(statement);
    }
}

Recordset Database::openRecordset(const QString& source, RecordsetType type)
{
    return openRecordset(source, type, {});
}

Recordset Database::openRecordset(const QString& source, RecordsetType type,
                                  const std::vector<Value>& parameters)
{
    checkedConnection();
    return Recordset(RecordsetImpl::open(m_connection, source, type, parameters));
}

void Database::beginTrans()
{
    Connection& connection = checkedConnection();
    if (connection.transactionDepth == 0)
        connection.beginWriting();
    else
        connection.runKept(QStringLiteral("SAVEPOINT level_%1").arg(connection.transactionDepth));
    ++connection.transactionDepth;
    connection.catalogueAtLevel.push_back(connection.catalogueVersion());
}

void Database::commitTrans()
{
    Connection& connection = checkedConnection();
    if (connection.transactionDepth == 0)
        throw DbError(dberr::InvalidOperation, QStringLiteral("Commit or Rollback without BeginTrans."));
    --connection.transactionDepth;
    if (!connection.catalogueAtLevel.empty())
        connection.catalogueAtLevel.pop_back();
    if (connection.transactionDepth == 0)
        connection.run(QStringLiteral("COMMIT"));
    else
        connection.runKept(QStringLiteral("RELEASE level_%1").arg(connection.transactionDepth));
}

void Database::rollback()
{
    Connection& connection = checkedConnection();
    if (connection.transactionDepth == 0)
        throw DbError(dberr::InvalidOperation, QStringLiteral("Commit or Rollback without BeginTrans."));
    --connection.transactionDepth;
    const qint64 catalogueAtBegin =
        connection.catalogueAtLevel.empty() ? -1 : connection.catalogueAtLevel.back();
    if (!connection.catalogueAtLevel.empty())
        connection.catalogueAtLevel.pop_back();
    // Unread, the schema counts as changed: whatever stops the reading, the rollback goes on.
    std::optional<std::pair<qint64, qint64>> schemaBefore;
    try {
        schemaBefore = connection.schemaVersions();
    } catch (const DbError&) {
    }
    if (connection.transactionDepth == 0) {
        connection.run(QStringLiteral("ROLLBACK"));
    } else {
        connection.run(QStringLiteral("ROLLBACK TO level_%1").arg(connection.transactionDepth));
        connection.run(QStringLiteral("RELEASE level_%1").arg(connection.transactionDepth));
    }
    // The rows may have changed back: recordsets do not trust what they read before. What the
    // connection knows of the tables and the statements it keeps are forgotten only when the schema
    // went back too (the file's, the temporary one's, or the catalogue's tables written in the
    // transaction): most rollbacks undo rows alone, and the next run of the procedure finds its
    // statements prepared.
    bool schemaKept = schemaBefore && catalogueAtBegin == connection.catalogueVersion();
    try {
        schemaKept = schemaKept && connection.schemaVersions() == *schemaBefore;
    } catch (const DbError&) {
        schemaKept = false;
    }
    if (schemaKept)
        connection.noteInvisibleChange();
    else
        connection.forgetCatalogue();
}

int Database::transactionDepth() const
{
    return m_connection ? m_connection->transactionDepth : 0;
}

QStringList Database::tableNames() const
{
    return catalogue::tableNames(checkedConnection());
}

bool Database::tableExists(const QString& table) const
{
    return checkedConnection().table(table) != nullptr;
}

TableDef Database::tableDef(const QString& table) const
{
    const TableInfo* info = checkedConnection().table(table);
    if (!info)
        throw DbError::of(dberr::ItemNotFound);
    return info->def;
}

std::vector<FieldDef> Database::fields(const QString& table) const
{
    return tableDef(table).fields;
}

std::optional<FieldDef> Database::field(const QString& table, const QString& fieldName) const
{
    const TableInfo* info = checkedConnection().table(table);
    if (!info)
        throw DbError::of(dberr::ItemNotFound);
    const FieldDef* field = info->field(fieldName);
    return field ? std::optional<FieldDef>(*field) : std::nullopt;
}

std::vector<IndexDef> Database::indexes(const QString& table) const
{
    return tableDef(table).indexes;
}

void Database::createTable(const TableDef& table)
{
    catalogue::createTable(checkedConnection(), table);
}

void Database::dropTable(const QString& table)
{
    catalogue::dropTable(checkedConnection(), table);
}

void Database::addField(const QString& table, const FieldDef& field)
{
    catalogue::addField(checkedConnection(), table, field);
}

void Database::alterField(const QString& table, const QString& fieldName, const FieldDef& field)
{
    catalogue::alterField(checkedConnection(), table, fieldName, field);
}

void Database::deleteField(const QString& table, const QString& fieldName)
{
    catalogue::deleteField(checkedConnection(), table, fieldName);
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    catalogue::createIndex(checkedConnection(), table, index);
}

void Database::dropIndex(const QString& table, const QString& indexName)
{
    catalogue::dropIndex(checkedConnection(), table, indexName);
}

QStringList Database::queryNames() const
{
    return catalogue::queryNames(checkedConnection());
}

bool Database::queryExists(const QString& name) const
{
    return catalogue::querySql(checkedConnection(), name).has_value();
}

QString Database::querySql(const QString& name) const
{
    if (auto sql = catalogue::querySql(checkedConnection(), name))
        return *sql;
    throw DbError::of(dberr::ItemNotFound);
}

void Database::setQuerySql(const QString& name, const QString& jetSql)
{
    catalogue::setQuerySql(checkedConnection(), name, jetSql);
}

void Database::deleteQuery(const QString& name)
{
    catalogue::deleteQuery(checkedConnection(), name);
}

namespace {

// A pragma of the connection set for one piece of work, and set back after it.
class PragmaForTheWork {
public:
    PragmaForTheWork(Connection& connection, const char* pragma, qint64 value)
        : m_connection(connection), m_pragma(QString::fromLatin1(pragma))
    {
        Statement current(connection, QStringLiteral("PRAGMA ") + m_pragma);
        m_before = current.step() ? current.columnInteger(0) : 0;
        current.reset();
        set(value);
    }
    ~PragmaForTheWork()
    {
        try {
            set(m_before);
        } catch (const DbError&) {
            // The connection reports its state on its next use.
        }
    }
    PragmaForTheWork(const PragmaForTheWork&) = delete;
    PragmaForTheWork& operator=(const PragmaForTheWork&) = delete;

private:
    void set(qint64 value)
    {
        Statement statement(m_connection, QStringLiteral("PRAGMA %1 = %2").arg(m_pragma).arg(value));
        while (statement.step()) {
        }
    }

    Connection& m_connection;
    QString m_pragma;
    qint64 m_before = 0;
};

// The check of a whole file reads it through a memory map rather than in a system call for each 4 KB
// page, where the connection holds the file alone (measured at 1,000,000 records: 2.1-2.2 s against
// 3.0-3.3 s). A file others may change or cut short (a backup, a file on a medium that fails) is never
// mapped: reading a mapped page the file no longer has ends the process, where a read of it by a system
// call is a read error, told in words. The compacted copy gains nothing from a map and reads by calls.
constexpr qint64 WholeFileMapBytes = qint64(1) << 30;

// Whether the connection holds its file alone: it may write the file and keeps its lock (exclusive
// locking), so no connection that keeps to the locks changes the file while it is read. A connection
// that reads a file as it is also answers "exclusive", taking no lock at all.
bool holdsFileAlone(Connection& connection)
{
    if (sqlite3_db_readonly(connection.handle(), "main") != 0)
        return false;
    Statement statement(connection, QStringLiteral("PRAGMA main.locking_mode"));
    return statement.step() && statement.column(0).toText().compare(u"exclusive", Qt::CaseInsensitive) == 0;
}

qint64 pragmaNumber(Connection& connection, const char* pragma)
{
    Statement statement(connection, QStringLiteral("PRAGMA main.") + QLatin1String(pragma));
    return statement.step() ? statement.columnInteger(0) : 0;
}

// A file cut short while it was read (a backup overwritten in place, a medium that failed) reads as
// pages of zeros beyond its end, which SQLite takes for no error: work that read the whole file counts
// only while the file still holds every page it has. Pages a log beside it holds are not in the file.
void requireEveryPage(Connection& connection)
{
    const QString file = connection.path();
    if (QFileInfo(file + QStringLiteral("-wal")).size() > 0)
        return;
    if (QFileInfo(file).size() <
        pragmaNumber(connection, "page_count") * pragmaNumber(connection, "page_size"))
        throw DbError::of(dberr::DiskReadError);
}

} // namespace

void Database::compactInto(const QString& path)
{
    Connection& connection = checkedConnection();
    if (occupied(path))
        throw DbError::of(dberr::DatabaseExists);
    Statement statement(connection, QStringLiteral("VACUUM INTO ?"));
    statement.bind(1, Value(QFileInfo(path).absoluteFilePath()));
    statement.run();
}

void Database::compactInto(const QString& path, const QString& pages)
{
    Connection& connection = checkedConnection();
    if (!sqlite3_db_readonly(connection.handle(), "main")) {
        compactInto(path);
        return;
    }
    if (occupied(path) || occupied(pages))
        throw DbError::of(dberr::DatabaseExists);
    std::shared_ptr<Connection> copy = openConnection(pages, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        // A scratch file, which nothing needs after a kill or a power cut: no journal, no sync.
        copy->run(QStringLiteral("PRAGMA journal_mode = OFF"));
        copy->run(QStringLiteral("PRAGMA synchronous = OFF"));
        copyEveryPage(connection, *copy);
        requireEveryPage(connection);
        layout::readInItsOrder(*copy);
        Statement statement(*copy, QStringLiteral("VACUUM INTO ?"));
        statement.bind(1, Value(QFileInfo(path).absoluteFilePath()));
        statement.run();
    } catch (...) {
        copy->close();
        scratch::removeWithItsLogs(pages);
        throw;
    }
    copy->close();
    scratch::removeWithItsLogs(pages);
}

QString Database::integrityCheck()
{
    Connection& connection = checkedConnection();
    std::optional<PragmaForTheWork> mapped;
    if (holdsFileAlone(connection))
        mapped.emplace(connection, "mmap_size", WholeFileMapBytes);
    Statement statement(connection, QStringLiteral("PRAGMA integrity_check(1)"));
    const QString finding = statement.step() ? statement.column(0).toText() : QString();
    statement.reset();
    requireEveryPage(connection);
    return finding;
}

void Database::reindex()
{
    Connection& connection = checkedConnection();
    Statement statement(connection, QStringLiteral("REINDEX"));
    statement.run();
}

void Database::checkpoint()
{
    Connection& connection = checkedConnection();
    Statement statement(connection, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The first column tells whether a reader or a writer kept the log from being emptied.
    if (statement.step() && statement.columnInteger(0) != 0)
        throw DbError(dberr::FileLocked,
                      QStringLiteral("Couldn't write the log of '%1' into the file; it is in use.")
                          .arg(connection.path()));
}

qint64 Database::changeCount() const
{
    return m_connection ? m_connection->changeCount() : 0;
}

Transaction::Transaction(Database& database) : m_database(database)
{
    m_database.beginTrans();
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            m_database.rollback();
        } catch (const RuntimeError&) {
            // Nothing more can be undone; the connection reports the state on its next use.
        }
    }
}

void Transaction::commit()
{
    m_database.commitTrans();
    m_open = false;
}

} // namespace vesk::db
