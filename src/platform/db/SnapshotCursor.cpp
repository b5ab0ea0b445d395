/*
 * Runs a Jet query once, copies its rows into packed memory and moves over that copy by place. The
 * constructor translates the query, settles whether row numbers of the base tables can be read
 * along with it, and calls run(), which requery() repeats. Each run builds a new Rows object, so
 * clones share one until one of them requeries. Reading locates the current row in the packed rows
 * and makes Values of it; bookmarks combine the run, the place and the row numbers. The first find
 * copies the rows into a temporary table, and every write raises ReadOnly.
 */
#include "platform/db/SnapshotCursor.h"

#include <algorithm>
#include <limits>

#include <sqlite3.h>

#include <QSet>

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"
#include "platform/db/Storage.h"
#include "platform/db/TextCollation.h"

namespace vesk::db {

namespace {

// Stands in an identity for a row number that is Null, as on the unmatched side of an outer join,
// so that such rows still compare by plain integers.
constexpr qint64 NoRow = std::numeric_limits<qint64>::min();

// The query with the row numbers of its tables as hidden columns after its own, when its rows are
// rows of base tables; empty otherwise.
QString identityQuery(Connection& connection, const QString& jetSql, int& width)
{
    const std::optional<jet::SelectStatement> select = jet::analyzeSelect(jetSql, &connection.schema());
    // With DISTINCT or an aggregate a result row may stand for many base rows, so no single row
    // number belongs to it. The text built below carries no limit, so a TOP query would give more
    // rows than it should.
    if (!select || select->distinct || select->distinctRow || select->aggregate || select->top >= 0 ||
        select->tables.empty())
        return QString();
    QStringList items;
    // The alias keeps each column's name as the plain query gives it, which sameColumns()
    // compares. A star stands for many columns and can take no alias.
    for (const jet::SelectItem& item : select->items)
        items << (item.star ? item.expression
                            : item.expression + QStringLiteral(" AS ") + quoteIdentifier(item.name));
    // The instance name, not the table's, qualifies the row number: a table joined to itself gives
    // two columns, "~row 0" and "~row 1", one for each side.
    for (std::size_t i = 0; i < select->tables.size(); ++i) {
        if (!connection.table(select->tables[i].table))
            return QString();
        items << quoteIdentifier(select->tables[i].instance) + QStringLiteral(".rowid AS ") +
                     quoteIdentifier(QStringLiteral("~row %1").arg(i));
    }
    // Set only on success; the caller reads it only when the text returned is not empty.
    width = int(select->tables.size());
    return QStringLiteral("SELECT %1 FROM %2").arg(items.join(QStringLiteral(", ")), select->from) +
           (select->where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + select->where) +
           (select->orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + select->orderBy);
}

// Whether `identified` gives the columns of `plain` (and the hidden ones after them) from the same
// placeholders: then its rows are the query's rows.
bool sameColumns(const Statement& plain, const Statement& identified, int width)
{
    // A query of three fields over two tables must give five columns here. A different number of
    // placeholders would make the same parameters bind differently.
    if (identified.columnCount() != plain.columnCount() + width ||
        identified.parameterCount() != plain.parameterCount())
        return false;
    for (int i = 0; i < plain.columnCount(); ++i) {
        if (identified.columnName(i) != plain.columnName(i) ||
            identified.columnDeclaredType(i) != plain.columnDeclaredType(i) ||
            identified.columnTable(i) != plain.columnTable(i) ||
            identified.columnOrigin(i) != plain.columnOrigin(i))
            return false;
    }
    return true;
}

} // namespace

// The rows, shared with clones. Finding copies them once into a temporary table, so that a
// criterion is judged by SQLite exactly as in a statement.
struct SnapshotCursor::Rows {
    // The parameter is moved from in the first initializer, so the scratch number is taken through
    // the member. This needs `connection` to stay declared before `generation`, as members are
    // initialized in the order of their declaration.
    Rows(std::shared_ptr<Connection> connection, int columns, int fields, int identityWidth)
        : connection(std::move(connection)), packed(columns), fields(fields), identityWidth(identityWidth),
          generation(this->connection->nextScratchNumber())
    {
    }
    ~Rows()
    {
        // The statements that read the table are let go before it is dropped. A failing drop is
        // caught because an exception that leaves a destructor ends the program.
        finds.clear();
        if (!findTable.isEmpty() && connection->isOpen()) {
            try {
                connection->run(
                    QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quoteIdentifier(findTable)));
            } catch (const RuntimeError&) {
                // A temporary table goes with the connection anyway.
            }
        }
    }

    // Held here as well as by the cursor, since the destructor needs it to drop the table.
    std::shared_ptr<Connection> connection;
    PackedRows packed;
    // The query's own columns; the hidden row numbers follow from this index on.
    int fields;
    int identityWidth;
    // Tells the rows of one run from those of another: a bookmark of this run names its row by place.
    qint64 generation;
    // The places of the rows by a hash of their identity, sorted; made when a bookmark of an earlier
    // run is first looked up.
    std::vector<std::pair<size_t, qint64>> byIdentity;
    // Empty until a find has made the table, and again once the table is found to be gone.
    QString findTable;
    qint64 findTableCatalogue = -1;        // the catalogue's version when the table was last known to exist
    QHash<QString, CachedStatement> finds; // by direction and criterion
};

SnapshotCursor::SnapshotCursor(std::shared_ptr<Connection> connection, QString name, QString jetSql,
                               std::vector<Value> parameters, RecordsetType type)
    : PositionalCursor(std::move(connection), std::move(name), type), m_jetSql(jetSql),
      m_parameters(std::move(parameters))
{
    // The parameter `connection` has been moved into the base class by now, so the member function
    // gives it.
    Connection& database = *this->connection();
    jet::TranslatedStatement translated = database.translate(jetSql);
    m_sql = std::move(translated.sql);
    m_columns = std::move(translated.columns);
    // A remembered shape spares preparing the query twice. Its columns may still be null, when no
    // run has described them yet; run() then does so.
    if (const Connection::SnapshotShape* shape = database.snapshotShape(jetSql)) {
        m_identitySql = shape->identitySql;
        m_identityWidth = shape->identityWidth;
        m_described = shape->columns;
        m_describedAt = database.catalogueVersion();
    } else {
        const Statement plain(database, m_sql);
        int width = 0;
        const QString identified = identityQuery(database, jetSql, width);
        if (!identified.isEmpty()) {
            try {
                if (sameColumns(plain, Statement(database, identified), width)) {
                    m_identitySql = identified;
                    m_identityWidth = width;
                }
            } catch (const DbError&) {
                // The query's own text works (it prepared above): its rows are read without identity.
            }
        }
        // Remembered also when the identity is empty, so that the outcome of the trial is kept
        // either way. The columns are null until run() fills them in.
        database.rememberSnapshotShape(jetSql, {m_identitySql, m_identityWidth, nullptr});
    }
    run();
}

// Reads all rows into a new Rows object and puts it in place at the end: when a step fails, the
// cursor still has its former rows and place.
void SnapshotCursor::run()
{
    // The statement is the connection's kept one: every snapshot of the query, and each requery,
    // reads through it, reset when done whatever happens.
    const std::shared_ptr<Statement> kept =
        connection()->cached(m_identitySql.isEmpty() ? m_sql : m_identitySql);
    Statement& statement = *kept;
    // Declared after `kept`, so it is destroyed first, while the statement is still held.
    const struct ResetWhenDone {
        Statement& statement;
        ~ResetWhenDone() { statement.reset(); }
    } resetWhenDone{statement};
    statement.bindAll(m_parameters);
    // Two fields over one table give three columns with an identity width of one, which leaves
    // two.
    const int columns = statement.columnCount() - m_identityWidth;
    // A changed catalogue may have changed declared types, so a description from an earlier
    // version is not used again.
    if (m_describedAt != connection()->catalogueVersion())
        m_described.reset();
    if (!m_described) {
        m_describedAt = connection()->catalogueVersion();
        auto described = std::make_shared<SnapshotColumns>();
        for (int i = 0; i < columns; ++i) {
            const QString declared = statement.columnDeclaredType(i);
            // A column with no known type is described as Memo for now; the search for its first
            // value below may correct that for this run.
            const std::optional<FieldType> type =
                queryColumnType(m_columns, statement.columnName(i), declared);
            described->types.push_back(type);
            described->fields.push_back({statement.columnName(i), type.value_or(FieldType::Memo),
                                         storage::sizeOf(declared), statement.columnTable(i),
                                         statement.columnOrigin(i), false});
        }
        m_described = std::move(described);
        connection()->rememberSnapshotShape(m_jetSql, {m_identitySql, m_identityWidth, m_described});
    }
    std::vector<FieldInfo> fields = m_described->fields;
    std::vector<std::optional<FieldType>> types = m_described->types;
    auto rows = std::make_shared<Rows>(connection(), columns + m_identityWidth, columns, m_identityWidth);
    // The hidden columns get no type, so their row numbers are packed by the kind SQLite gives
    // them.
    std::vector<std::optional<FieldType>> packedTypes = types;
    packedTypes.resize(columns + m_identityWidth);
    while (statement.step())
        rows->packed.append(statement.handle(), packedTypes);
    // Columns without a declared type take the kind of their first value that is not Null.
    std::vector<const unsigned char*> values;
    // Only the field's description changes, in this run's copy: types[i] stays empty, so each
    // value is still read by its own kind. A column holding Null and then a Long is described as
    // Long, and one with nothing but Null stays Memo.
    for (int i = 0; i < columns; ++i) {
        if (types[i])
            continue;
        for (qint64 row = 0; row < rows->packed.size(); ++row) {
            rows->packed.locate(row, values);
            const Value value = PackedRows::read(values[i], std::nullopt);
            if (value.isNull())
                continue;
            fields[i].type = untypedColumnType(value, fields[i].type);
            break;
        }
    }
    // The name lookup is taken over from an earlier run when there is one. Otherwise setFields()
    // makes it, and it goes into a copy of the description, since the described columns are shared
    // and const.
    if (m_described->names) {
        setFields(std::move(fields), m_described->names);
    } else {
        setFields(std::move(fields));
        auto described = std::make_shared<SnapshotColumns>(*m_described);
        described->names = fieldNames();
        m_described = std::move(described);
        connection()->rememberSnapshotShape(m_jetSql, {m_identitySql, m_identityWidth, m_described});
    }
    m_types = std::move(types);
    m_rows = std::move(rows);
    // The located row is recognized by the address of its Rows, and a later object could get the
    // address of a freed one, so the mark is cleared with every change.
    m_locatedRows = nullptr;
    setPlace(0);
}

// Texts and dates fall under `otherwise`, which run() passes as the type already described.
FieldType untypedColumnType(const Value& value, FieldType otherwise)
{
    switch (value.type()) {
    case ValueType::Long:
        return FieldType::Long;
    case ValueType::Double:
        return FieldType::Double;
    default:
        return otherwise;
    }
}

// The declared type wins over the translation's. Names are compared without case, and the first
// column of that name decides when several share it.
std::optional<FieldType> queryColumnType(const std::vector<jet::ColumnType>& columns, const QString& name,
                                         const QString& declared)
{
    if (const std::optional<FieldType> type = storage::fieldTypeOf(declared))
        return type;
    for (const jet::ColumnType& column : columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return column.type;
    return std::nullopt;
}

qint64 SnapshotCursor::rowCount() const
{
    return m_rows->packed.size();
}

// Locates the current row once and keeps the pointers while rows and place stay the same, so
// reading ten fields of a row searches for it once. Raises NoCurrentRecord off the rows. The
// pointers lead into the packed rows and must not be used after m_rows is replaced.
const std::vector<const unsigned char*>& SnapshotCursor::located()
{
    checkOpen();
    if (!onRow())
        throw DbError::of(dberr::NoCurrentRecord);
    if (m_locatedRows != m_rows.get() || m_locatedPlace != place()) {
        m_rows->packed.locate(place(), m_located);
        m_locatedRows = m_rows.get();
        m_locatedPlace = place();
    }
    return m_located;
}

// The flag is ignored, as the rows of a run do not change. The result is one buffer that the next
// call overwrites, and it leaves out the hidden row numbers.
const std::vector<Value>& SnapshotCursor::currentRow(bool)
{
    const std::vector<const unsigned char*>& values = located();
    m_row.clear();
    for (int i = 0; i < m_rows->fields; ++i)
        m_row.push_back(PackedRows::read(values[i], m_types[i]));
    return m_row;
}

// Makes one Value without building the whole row. `position` counts from 0 and must be below the
// number of fields.
Value SnapshotCursor::currentValue(int position)
{
    return PackedRows::read(located()[position], m_types[position]);
}

// Locates into a vector of its own, so that reading the identity of other rows leaves the current
// row's pointers alone.
std::vector<qint64> SnapshotCursor::identityAt(qint64 place)
{
    std::vector<const unsigned char*> values;
    m_rows->packed.locate(place, values);
    std::vector<qint64> identity;
    for (int i = m_rows->fields; i < m_rows->fields + m_rows->identityWidth; ++i)
        identity.push_back(PackedRows::integer(values[i]).value_or(NoRow));
    return identity;
}

QByteArray SnapshotCursor::bookmark()
{
    // Called for its checks: a closed cursor or one without a current row raises here.
    located();
    // Run 12, place 4 and a single base table at row 97 give the numbers 12, 4, 97.
    std::vector<qint64> ids{m_rows->generation, place()};
    if (m_rows->identityWidth > 0) {
        const std::vector<qint64> identity = identityAt(place());
        ids.insert(ids.end(), identity.begin(), identity.end());
    }
    return encodeRowIds(ids.data(), int(ids.size()));
}

void SnapshotCursor::setBookmark(const QByteArray& bookmark)
{
    checkOpen();
    Rows& rows = *m_rows;
    const std::vector<qint64> ids = decodeRowIds(bookmark);
    // The byte length is checked too, as a remainder after the last whole number would not show in
    // the count. With one base table a bookmark is three numbers, 24 bytes.
    if (bookmark.size() % qsizetype(sizeof(qint64)) != 0 || ids.size() != std::size_t(2 + rows.identityWidth))
        throw DbError::of(dberr::InvalidBookmark);
    // The same run, perhaps through a clone: the place is enough, once it is known to be in range.
    if (ids[0] == rows.generation) {
        if (ids[1] < 0 || ids[1] >= rowCount())
            throw DbError::of(dberr::InvalidBookmark);
        setPlace(ids[1]);
        return;
    }
    // A bookmark of an earlier run: its row is the one with the same identity, if any.
    if (rows.identityWidth == 0)
        throw DbError::of(dberr::InvalidBookmark);
    const std::vector<qint64> identity(ids.begin() + 2, ids.end());
    auto hashOf = [](const std::vector<qint64>& key) {
        return size_t(qHashBits(key.data(), key.size() * sizeof(qint64)));
    };
    // Built once for each Rows object, so many old bookmarks cost one pass over the rows and a
    // search each.
    if (rows.byIdentity.empty()) {
        rows.byIdentity.reserve(rowCount());
        for (qint64 place = 0; place < rowCount(); ++place)
            rows.byIdentity.emplace_back(hashOf(identityAt(place)), place);
        std::sort(rows.byIdentity.begin(), rows.byIdentity.end());
    }
    const size_t hash = hashOf(identity);
    // Place -1 sorts before every real place, so the search starts at the first entry with this
    // hash. Different identities can share a hash, which is why each candidate is compared in
    // full.
    for (auto it = std::lower_bound(rows.byIdentity.begin(), rows.byIdentity.end(),
                                    std::make_pair(hash, qint64(-1)));
         it != rows.byIdentity.end() && it->first == hash; ++it) {
        if (identityAt(it->second) == identity) {
            setPlace(it->second);
            return;
        }
    }
    throw DbError::of(dberr::InvalidBookmark);
}

// Runs again with the same parameters and stands on the first row. Clones keep the rows they had,
// and bookmarks taken before are looked up by identity from now on.
void SnapshotCursor::requery()
{
    checkOpen();
    run();
}

// The copy shares the rows, so bookmarks of either cursor name the same places in the other. It
// starts at place -1, before the first row.
std::shared_ptr<RecordsetImpl> SnapshotCursor::clone()
{
    checkOpen();
    auto copy = std::shared_ptr<SnapshotCursor>(new SnapshotCursor(*this));
    copy->setPlace(-1);
    return copy;
}

// The temporary table that finds read: made at the first find, and again when a rollback or a change
// of the schema took it away.
void SnapshotCursor::makeFindTable()
{
    Rows& rows = *m_rows;
    const qint64 catalogue = connection()->catalogueVersion();
    if (!rows.findTable.isEmpty()) {
        // With the catalogue unchanged the table must still be there, so a loop of finds does not
        // ask SQLite each time.
        if (rows.findTableCatalogue == catalogue)
            return;
        const auto exists = connection()->cached(
            QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?"));
        exists->bind(1, Value(rows.findTable));
        const bool found = exists->step();
        exists->reset();
        if (found) {
            rows.findTableCatalogue = catalogue;
            return;
        }
        // These statements name the lost table; the new one gets another name.
        rows.finds.clear();
        rows.findTable.clear();
    }

    const QString table = QStringLiteral("snapshot find %1").arg(connection()->nextScratchNumber());
    QStringList columns;
    QSet<QString> seen;
    // A query may give several columns one name, which a table cannot have: a second Id becomes
    // "Id~", a third "Id~~", and a criterion on Id reads the first. SQLite ignores case in column
    // names, hence the lower case.
    for (const FieldInfo& field : m_fields) {
        QString name = field.name;
        while (seen.contains(name.toLower()))
            name += u'~';
        seen.insert(name.toLower());
        // Declaring the column as a stored field of its type gives it the same affinity, so
        // comparisons convert values alike.
        FieldDef def;
        def.name = name;
        def.type = field.type;
        def.size = field.size;
        QString column = quoteIdentifier(name) + u' ' + storage::declaredType(def);
        if (field.type == FieldType::Text || field.type == FieldType::Memo)
            column += collateText();
        columns << column;
    }
    QStringList placeholders;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        placeholders << QStringLiteral("?");
    // One savepoint for the whole copy: a transaction of its own for each row would write the
    // temporary file's journal for each.
    connection()->run(QStringLiteral("SAVEPOINT snapshot_find"));
    try {
        connection()->run(QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                              .arg(quoteIdentifier(table), columns.join(QStringLiteral(", "))));
        Statement insert(*connection(), QStringLiteral("INSERT INTO temp.%1 VALUES (%2)")
                                            .arg(quoteIdentifier(table), placeholders.join(u',')));
        std::vector<const unsigned char*> values;
        std::vector<Value> row(m_fields.size());
        // Rows go into the empty table in order, so SQLite numbers them from 1: place 0 becomes
        // rowid 1. findPlace() relies on this.
        for (qint64 place = 0; place < rowCount(); ++place) {
            rows.packed.locate(place, values);
            for (int i = 0; i < rows.fields; ++i)
                row[i] = PackedRows::read(values[i], m_types[i]);
            insert.execute(row);
        }
        connection()->run(QStringLiteral("RELEASE snapshot_find"));
    } catch (...) {
        // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE then closes it.
        connection()->run(QStringLiteral("ROLLBACK TO snapshot_find"));
        connection()->run(QStringLiteral("RELEASE snapshot_find"));
        throw;
    }
    // Set only after the whole copy succeeded, so a failed one is tried afresh at the next find.
    rows.findTable = table;
    rows.findTableCatalogue = catalogue;
}

// Each find reads from the place it starts at until the first row that meets the criterion, so a
// loop of finds reads the rows once.
std::optional<qint64> SnapshotCursor::findPlace(qint64 from, bool forwards, const QString& criteria)
{
    makeFindTable();
    Rows& rows = *m_rows;
    const QString key = (forwards ? u'>' : u'<') + criteria;
    auto known = rows.finds.find(key);
    if (known == rows.finds.end()) {
        // The parentheses keep an OR inside the criterion from escaping the bound on rowid. LIMIT
        // 1 with the order gives the nearest match in the direction asked for.
        const QString sql = forwards
                                ? QStringLiteral("SELECT rowid - 1 FROM temp.%1 WHERE rowid >= ? AND (%2) "
                                                 "ORDER BY rowid LIMIT 1")
                                : QStringLiteral("SELECT rowid - 1 FROM temp.%1 WHERE rowid <= ? AND (%2) "
                                                 "ORDER BY rowid DESC LIMIT 1");
        CachedStatement made(sql.arg(quoteIdentifier(rows.findTable), jet::translateExpression(criteria)));
        // Prepared before it is kept, so a criterion that cannot be prepared raises here and
        // leaves no entry.
        made.get(*connection());
        known = rows.finds.insert(key, made);
    }
    const std::shared_ptr<Statement> statement = known->get(*connection());
    // Checked after preparing, so a faulty criterion raises even when there is no row to search.
    if (from < 0 || from >= rowCount())
        return std::nullopt;
    // From place 4 forwards the search begins at rowid 5; a match at rowid 7 comes back as place
    // 6. The starting row itself is included.
    statement->bindInteger(1, from + 1);
    std::optional<qint64> found;
    try {
        if (statement->step())
            found = statement->columnInteger(0);
    } catch (...) {
        statement->reset();
        throw;
    }
    statement->reset();
    return found;
}

// This and the three writes below raise ReadOnly whatever they are given.
std::vector<Value> SnapshotCursor::newRowValues()
{
    throw DbError::of(dberr::ReadOnly);
}

void SnapshotCursor::writeEdit(const std::vector<Value>&, const std::vector<bool>&)
{
    throw DbError::of(dberr::ReadOnly);
}

void SnapshotCursor::writeAddNew(const std::vector<Value>&, const std::vector<bool>&)
{
    throw DbError::of(dberr::ReadOnly);
}

void SnapshotCursor::writeDelete()
{
    throw DbError::of(dberr::ReadOnly);
}

} // namespace vesk::db
