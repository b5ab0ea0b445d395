/*
 * Keeps one SQLite connection together with what is worked out from it: table definitions,
 * translations of Jet SQL, prepared statements and counters that tell when cached rows are stale.
 * Jet text goes through translate(), which asks ConnectionSchema for columns, which in turn reads
 * tables through table() and stored queries through the catalogue. These caches depend on the
 * schema, so forgetCatalogue() empties them together and moves the version numbers. SQLite's hooks
 * feed the row counters and end the reuse of a file version, and tableVersion() combines those
 * numbers. Failures pass through raise(), which turns a result code and message into a DbError.
 */
#include "platform/db/Connection.h"

#include <cerrno>

#include <sqlite3.h>

#include <QByteArray>
#include <QSet>

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"

namespace vesk::db {

namespace {

// The prefix may stand anywhere, since SQLite puts the kind of constraint before it: "CHECK
// constraint failed: Items|Price|range" with the prefix "constraint failed:" gives
// "Items|Price|range". Without the prefix the answer is empty.
QString afterPrefix(const QString& text, QStringView prefix)
{
    const qsizetype at = text.indexOf(prefix);
    return at < 0 ? QString() : text.mid(at + prefix.size()).trimmed();
}

} // namespace

// Works only while the keys of fieldPositions are lower case, as the name is lowered before the
// lookup; -1 means no such field.
int TableInfo::position(QStringView fieldName) const
{
    return fieldPositions.value(fieldName.toString().toLower(), -1);
}

// The pointer leads into def.fields, so it lasts no longer than this TableInfo and its field list.
const FieldDef* TableInfo::field(QStringView fieldName) const
{
    const int at = position(fieldName);
    return at < 0 ? nullptr : &def.fields[at];
}

const IndexDef* TableInfo::index(QStringView indexName) const
{
    for (const IndexDef& index : def.indexes)
        if (index.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &index;
    return nullptr;
}

// Only a weak reference is kept, so the connection's cache decides how long the statement lives.
// Once the cache has dropped it and nobody else holds it, the lock fails and the same text is
// fetched from the cache again. The caller's shared pointer keeps it alive during use.
std::shared_ptr<Statement> CachedStatement::get(Connection& connection)
{
    if (auto statement = m_statement.lock())
        return statement;
    auto statement = connection.cached(m_sql);
    m_statement = statement;
    return statement;
}

// The columns of tables from the catalogue, those of stored queries from their translation; each
// name is worked out once until the schema changes.
class ConnectionSchema : public jet::Schema {
public:
    explicit ConnectionSchema(Connection& connection) : m_connection(connection) {}

    // An empty optional means the columns are unknown, and that answer is remembered too, so a
    // name that failed once is not tried again until forget().
    std::optional<std::vector<jet::ColumnType>> columns(const QString& name) const override
    {
        const QString key = name.toLower();
        const auto found = m_columns.constFind(key);
        if (found != m_columns.constEnd())
            return *found;
        std::optional<std::vector<jet::ColumnType>> columns;
        if (const TableInfo* table = m_connection.table(name)) {
            columns.emplace();
            for (const FieldDef& field : table->def.fields)
                columns->push_back({field.name, field.type});
        } else if (!m_inProgress.contains(key)) {
            // A query that reads itself, directly or through others, has no columns to give.
            if (const std::optional<QString> sql = catalogue::storedQueryText(m_connection, name)) {
                // Marks the query while its text is translated, because the translation calls
                // columns() again for the names it reads. If A reads B and B reads A, the inner
                // call for A finds the mark and answers with no columns instead of recursing
                // without end. That inner call also stores an empty entry for A, which the outer
                // call overwrites when it finishes.
                m_inProgress.insert(key);
                try {
                    columns = jet::translateStatement(*sql, *this).columns;
                } catch (const DbError&) {
                    // A query that does not translate says nothing of its columns.
                }
                // Reached after a failed translation as well, since the DbError is caught above; a
                // mark left behind would make the query look like one that reads itself.
                m_inProgress.remove(key);
            }
        }
        m_columns.insert(key, columns);
        return columns;
    }

    void forget() { m_columns.clear(); }

private:
    Connection& m_connection;
    mutable QHash<QString, std::optional<std::vector<jet::ColumnType>>> m_columns;
    mutable QSet<QString> m_inProgress;
};

// The schema object only stores the reference to this connection while it is being built, so
// handing it over before construction ends does no harm. The hooks and the SQL function hold the
// same address, which is why a Connection can't be copied or moved.
Connection::Connection(sqlite3* handle, QString path)
    : m_handle(handle), m_path(std::move(path)), m_schema(std::make_unique<ConnectionSchema>(*this))
{
    if (m_handle)
        sqlite3_create_function_v2(
            m_handle, "vesk_skip_rows", 0, SQLITE_UTF8, this,
            [](sqlite3_context* context, int, sqlite3_value**) {
                // The flag is read at each call, so setting skipRowErrors affects statements
                // already prepared.
                sqlite3_result_int(
                    context, static_cast<Connection*>(sqlite3_user_data(context))->skipRowErrors ? 1 : 0);
            },
            nullptr, nullptr, nullptr);
    if (m_handle) {
        sqlite3_update_hook(m_handle, &Connection::rowWritten, this);
        // A write transaction that ends lets other connections write the file again.
        sqlite3_commit_hook(
            m_handle,
            [](void* connection) {
                static_cast<Connection*>(connection)->m_fileVersionKept = false;
                // Zero lets the commit go on; any other value would make SQLite turn it into a
                // rollback.
                return 0;
            },
            this);
        sqlite3_rollback_hook(
            m_handle,
            [](void* connection) { static_cast<Connection*>(connection)->m_fileVersionKept = false; }, this);
    }
}

Connection::~Connection()
{
    close();
}

// Statements are released before the handle, because sqlite3_close_v2 keeps the database open
// until its last statement is finalized. A second call, such as the destructor's, finds a null
// handle and closes nothing.
void Connection::close()
{
    baseTableUpdates.clear();
    m_statements.clear();
    m_tables.clear();
    m_tablesAsNamed.clear();
    m_translations.clear();
    m_snapshotShapes.clear();
    // A kept statement that reads "*" would give the columns it was prepared with until its next step.
    m_statements.clear();
    m_schema->forget();
    if (m_handle) {
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
    }
}

qint64 Connection::changeCount() const
{
    return (m_handle ? sqlite3_total_changes64(m_handle) : 0) + m_invisibleChanges;
}

namespace {

// Folds only A to Z and leaves the bytes of other UTF-8 characters alone, as SQLite does when it
// compares names.
std::string lowerAscii(const char* name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

} // namespace

// SQLite calls this for each row in the middle of a statement, so it must only count and never use
// the connection to run SQL.
void Connection::rowWritten(void* connection, int, const char*, const char* table, long long)
{
    auto* self = static_cast<Connection*>(connection);
    ++self->m_rowsReported;
    if (!self->m_lastTableWrites || qstricmp(self->m_lastTableWritten.c_str(), table) != 0) {
        self->m_lastTableWritten = table;
        // The address stays good when the map grows, since an unordered_map doesn't move its
        // elements. The pointers handed out by tableWrites() rely on the same rule, so entries
        // must not be erased.
        self->m_lastTableWrites = &self->m_tableWrites[lowerAscii(table)];
    }
    ++*self->m_lastTableWrites;
}

// A table not yet written gets an entry of zero here, which rowWritten() later counts up in place.
const qint64* Connection::tableWrites(const QString& table)
{
    return &m_tableWrites[lowerAscii(table.toUtf8().constData())];
}

std::vector<bool>& Connection::fieldsRead(const QString& table)
{
    return m_fieldsRead[lowerAscii(table.toUtf8().constData())];
}

Connection::TableVersion Connection::tableVersion(const qint64* tableWrites, bool lookAtFile)
{
    // SQLite counts a statement's rows when it ends and reports each as it goes; between statements
    // the two agree, but for the rows of a table emptied at once (counted, not reported) and of a
    // statement that failed (reported, not counted). Either moves the difference.
    const qint64 unreported = (m_handle ? sqlite3_total_changes64(m_handle) : 0) - m_rowsReported;
    // Say 12 rows are counted and 12 reported: the difference is 0. Emptying a table of 5 rows at
    // once makes it 17 against 12, so the difference becomes 5 and the moves grow by one. The
    // moves are used rather than the difference itself, which could return to an earlier value and
    // make stale rows look current.
    if (unreported != m_unreportedSeen) {
        m_unreportedSeen = unreported;
        ++m_unreportedMoves;
    }
    return {*tableWrites, m_unreportedMoves + m_invisibleChanges, fileVersion(lookAtFile)};
}

qint64 Connection::fileVersion(bool lookAtFile)
{
    if (m_heldAlone || !m_handle)
        return 0;
    // While this connection writes, no other can: the version asked once serves to the commit or rollback.
    if (m_fileVersionKept)
        return m_fileVersionSeen;
    // Outside a transaction the file may have changed since this connection last read it: a statement
    // that reads has SQLite look (within one, it reads the file as it looked when the transaction began).
    // Its own commits move the number too, which only makes a row be read again.
    const int transaction = sqlite3_txn_state(m_handle, "main");
    if (transaction == SQLITE_TXN_NONE) {
        if (!lookAtFile)
            return m_fileVersionSeen;
        try {
            m_lookAtFile.get(*this)->runAndReset();
        } catch (const DbError&) {
            // Without a successful look a change can't be ruled out, so the failure itself must
            // alter the version.
            ++m_unseenFileVersions;
        }
    }
    unsigned int version = 0;
    sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    // SQLite's 32-bit number fills the lower half and the failed looks the upper: version 7 after
    // one failure gives 4294967303, which no plain version can equal.
    m_fileVersionSeen = qint64(version) + (m_unseenFileVersions << 32);
    // Only a write transaction shuts out other writers, so only then may the next call skip the
    // question. The commit and rollback hooks clear the flag.
    m_fileVersionKept = transaction == SQLITE_TXN_WRITE;
    return m_fileVersionSeen;
}

// Call it straight after the failure, while the handle still holds that error. The code and
// message are copied first because looking up a table below may run other statements, which
// replace them.
void Connection::raise(int resultCode, const QString& statement)
{
    const int extended = m_handle ? sqlite3_extended_errcode(m_handle) : resultCode;
    const QString message = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QString();

    // Errors of the registered functions carry the runtime's number: "vesk:13:Type mismatch".
    if (message.startsWith(u"vesk:")) {
        const QStringList parts = message.split(u':');
        const int number = parts.value(1).toInt();
        // The text may contain colons of its own, so everything after the number is joined again.
        const QString text = parts.mid(2).join(u':');
        if (number == errors::TypeMismatch)
            throw DbError::of(dberr::CriteriaTypeMismatch, statement);
        throw DbError(number, text, statement);
    }

    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        throw DbError::of(dberr::DuplicateKey, statement);
    case SQLITE_CONSTRAINT_NOTNULL: {
        // SQLite names the column as "Items.Number"; the part before the dot finds the table and
        // the rest the field. A null in a field of the primary index is reported as an index
        // error, elsewhere as a missing required value.
        const QString field = afterPrefix(message, u"constraint failed:");
        if (const TableInfo* info = this->table(field.section(u'.', 0, 0))) {
            for (const IndexDef& index : info->def.indexes)
                if (index.primary && index.fields.contains(field.section(u'.', 1), Qt::CaseInsensitive))
                    throw DbError::of(dberr::NullInIndex, statement);
        }
        throw DbError(
            dberr::RequiredField,
            QStringLiteral("The field '%1' can't contain a Null value because the Required property for "
                           "this field is set to True.  Enter a value in this field.")
                .arg(field),
            statement);
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        throw DbError::of(dberr::RelatedRecordRequired, statement);
    case SQLITE_CONSTRAINT_CHECK: {
        // A constraint named otherwise leaves some of these parts empty, matches no kind and ends
        // with SQLite's own message.
        const QStringList name = afterPrefix(message, u"constraint failed:").split(u'|');
        const QString table = name.value(0);
        const QString field = name.value(1);
        const QString kind = name.value(2);
        const QString qualified = table + u'.' + field;
        if (kind == u"azl")
            throw DbError(dberr::ZeroLengthString,
                          QStringLiteral("Field '%1' can't be a zero-length string.").arg(qualified),
                          statement);
        if (kind == u"size")
            throw DbError::of(dberr::FieldTooSmall, statement);
        if (kind == u"range")
            throw DbError::of(dberr::NumericOverflow, statement);
        if (kind == u"rule") {
            const TableInfo* info = this->table(table);
            const FieldDef* definition = info ? info->field(field) : nullptr;
            if (definition && !definition->validationText.isEmpty())
                throw DbError(dberr::ValidationRule, definition->validationText, statement);
            throw DbError(
                dberr::ValidationRule,
                QStringLiteral("One or more values are prohibited by the validation rule '%1' set for "
                               "'%2'.  Enter a value that the expression for this field can accept.")
                    .arg(definition ? definition->validationRule : QString(), qualified),
                statement);
        }
        throw DbError(dberr::ValidationRule, message, statement);
    }
    default:
        break;
    }

    // The low byte is the primary code: 2067, a unique violation, becomes 19, SQLITE_CONSTRAINT.
    // So this works whether or not extended codes were passed in.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
        throw DbError::of(dberr::FileLocked, statement);
    case SQLITE_LOCKED:
        throw DbError::of(dberr::TableLocked, statement);
    case SQLITE_READONLY:
        if (!whyReadOnly.isEmpty())
            throw DbError(dberr::ReadOnly,
                          DbError::of(dberr::ReadOnly).description() + QStringLiteral("  ") + whyReadOnly,
                          statement);
        throw DbError::of(dberr::ReadOnly, statement);
    case SQLITE_CORRUPT:
        throw DbError::of(dberr::DatabaseDamaged, statement);
    case SQLITE_NOTADB:
        throw DbError::of(dberr::UnrecognizedFormat, statement);
    case SQLITE_CANTOPEN:
        throw DbError::of(dberr::FileNotFound, statement);
    case SQLITE_FULL:
        throw DbError::of(dberr::DiskFull, statement);
    case SQLITE_IOERR:
        if (extended == SQLITE_IOERR_READ || extended == SQLITE_IOERR_SHORT_READ ||
            extended == SQLITE_IOERR_FSTAT || extended == SQLITE_IOERR_MMAP)
            throw DbError::of(dberr::DiskReadError, statement);
        // A write that found no room: growing the log's index on a full disk is reported as an I/O
        // error, with the system's own "no space left" beside it.
        if (m_handle &&
            (sqlite3_system_errno(m_handle) == ENOSPC || sqlite3_system_errno(m_handle) == EDQUOT))
            throw DbError::of(dberr::DiskFull, statement);
        throw DbError::of(dberr::DiskWriteError, statement);
    // Takes the constraint kinds not singled out above, such as a trigger's RAISE, whose text is
    // the message.
    case SQLITE_CONSTRAINT:
        throw DbError(dberr::ValidationRule, message, statement);
    case SQLITE_MISMATCH:
        throw DbError::of(dberr::ConversionError, statement);
    default:
        break;
    }

    // These failures share the general SQLITE_ERROR code, so only the message tells them apart.
    // From "main.Items" the last section, "Items", is taken as the name.
    if (message.startsWith(u"no such table:"))
        throw DbError::objectNotFound(afterPrefix(message, u"no such table:").section(u'.', -1), statement);
    // Jet treats a name it can't resolve as a parameter without a value, hence this error for an
    // unknown column.
    if (message.startsWith(u"no such column:"))
        throw DbError::of(dberr::TooFewParameters, statement);
    if (message.contains(u"syntax error"))
        throw DbError(dberr::SqlSyntaxError,
                      QStringLiteral("Syntax error in SQL statement (%1).").arg(message), statement);
    throw DbError(dberr::InvalidArgument, message, statement);
}

// The count is that of the last INSERT, UPDATE or DELETE, without rows changed by triggers. After
// a statement such as BEGIN it is still the number of an earlier one, so it means something only
// for those three.
qint64 Connection::run(const QString& sqliteSql)
{
    Statement statement(*this, sqliteSql);
    statement.run();
    return sqlite3_changes64(m_handle);
}

void Connection::runKept(const QString& sqliteSql)
{
    const std::shared_ptr<Statement> statement = cached(sqliteSql);
    statement->runAndReset();
}

void Connection::beginWriting()
{
    // sqlite3_db_readonly answers 0 for a writable database, 1 for a read-only one and -1 for an
    // unknown name, so only 0 may ask for the write lock.
    run(m_handle && sqlite3_db_readonly(m_handle, "main") == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                                               : QStringLiteral("BEGIN"));
}

std::shared_ptr<Statement> Connection::cached(const QString& sqliteSql)
{
    auto found = m_statements.find(sqliteSql);
    if (found != m_statements.end())
        return *found;
    // Emptying the cache doesn't break a statement in use, because its user holds a shared
    // pointer; others are finalized and prepared again when next asked for.
    if (m_statements.size() > 500)
        m_statements.clear();
    auto statement = std::make_shared<Statement>(*this, sqliteSql);
    m_statements.insert(sqliteSql, statement);
    return statement;
}

// Looks first by the exact spelling, then by the lower-case name, so "Items" and "ITEMS" share one
// TableInfo. A name that is no table is remembered as null, which is why creating a table must be
// followed by forgetCatalogue(). The pointer belongs to the cache and is valid until that call or
// close().
const TableInfo* Connection::table(QStringView name)
{
    QString spelled = name.toString();
    if (const auto named = m_tablesAsNamed.constFind(spelled); named != m_tablesAsNamed.cend())
        return named->get();
    const QString key = spelled.toLower();
    auto found = m_tables.find(key);
    if (found == m_tables.end())
        found = m_tables.insert(key, catalogue::loadTable(*this, name));
    m_tablesAsNamed.insert(std::move(spelled), *found);
    return found->get();
}

std::pair<qint64, qint64> Connection::schemaVersions()
{
    std::pair<qint64, qint64> versions;
    for (const bool temporary : {false, true}) {
        const auto statement = cached(temporary ? QStringLiteral("PRAGMA temp.schema_version")
                                                : QStringLiteral("PRAGMA main.schema_version"));
        statement->step();
        (temporary ? versions.second : versions.first) = statement->columnInteger(0);
        // A statement left on its row would keep a read transaction open.
        statement->reset();
    }
    return versions;
}

// Pointers obtained from table() or snapshotShape() are dead after this, so callers must fetch
// them again. Row counts and reserved numbers stay: the counts are pointed to by others, and
// forgetting the numbers could hand one out twice.
void Connection::forgetCatalogue()
{
    baseTableUpdates.clear();
    m_tables.clear();
    m_tablesAsNamed.clear();
    m_translations.clear();
    m_snapshotShapes.clear();
    // A kept statement that reads "*" would give the columns it was prepared with until its next step.
    m_statements.clear();
    m_schema->forget();
    ++m_catalogueVersion;
    // Moves changeCount() and the version of each table, so rows cached under the old schema are
    // read again.
    noteInvisibleChange();
}

// The pointer leads into the hash, so use it before the next shape is remembered or the catalogue
// is forgotten.
const Connection::SnapshotShape* Connection::snapshotShape(const QString& jetSql) const
{
    const auto found = m_snapshotShapes.constFind(jetSql);
    return found == m_snapshotShapes.constEnd() ? nullptr : &*found;
}

void Connection::rememberSnapshotShape(const QString& jetSql, SnapshotShape shape)
{
    if (m_snapshotShapes.size() > 500)
        m_snapshotShapes.clear();
    m_snapshotShapes.insert(jetSql, std::move(shape));
}

jet::TranslatedStatement Connection::translate(const QString& jetSql)
{
    const auto found = m_translations.constFind(jetSql);
    if (found != m_translations.constEnd())
        return *found;
    // Texts with appended values make many distinct keys: past a limit the cache starts over.
    if (m_translations.size() >= 4096)
        m_translations.clear();
    // A text that fails to translate throws here and is not cached, so it is tried afresh next
    // time.
    jet::TranslatedStatement translated = jet::translateStatement(jetSql, *m_schema);
    m_translations.insert(jetSql, translated);
    return translated;
}

const jet::Schema& Connection::schema()
{
    return *m_schema;
}

// Needs a table that has an auto-increment field, since the position is used unchecked. The number
// is the highest of three sources plus one: with 7 in sqlite_sequence, 9 in the rows and 12
// already reserved, the query gives 10 and the reservation lifts it to 13. A reserved number whose
// row is never saved leaves a gap.
qint64 Connection::reserveAutoNumber(const TableInfo& table)
{
    const FieldDef& field = table.def.fields[table.autoIncrementField];
    qint64 next = 0;
    {
        // The coalesce calls matter because SQLite's max() of several arguments is null if one of
        // them is; an empty table thus counts as 0 and its first number is 1.
        const auto statement =
            cached(QStringLiteral("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = "
                                  "?), 0), coalesce((SELECT max(%1) FROM %2), 0))")
                       .arg(quoteIdentifier(field.name), quoteIdentifier(table.def.name)));
        statement->bindAll({Value(table.def.name)});
        statement->step();
        next = statement->columnInteger(0) + 1;
        statement->reset();
    }
    const QString key = table.def.name.toLower();
    next = std::max(next, m_reservedNumbers.value(key, 0) + 1);
    m_reservedNumbers.insert(key, next);
    return next;
}

} // namespace vesk::db
